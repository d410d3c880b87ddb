/*
 * Builds the statement issue window on TickListWindow. The window has a tick list keyed by the
 * line code, a strip with the period, customer, reissue box and four commands, and F7 to print.
 * The constructor's order matters: the tick list exists before buildTop places it, the sheet is
 * set up before its saved layout is restored, and the supplier is read once for every statement
 * printed from this window. In automatic mode goOnTicked prints, then closes the window when the
 * list is empty.
 */
#include "documents/statements/ui/FrmPrn_sale.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "common/ui/strip_builder.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "platform/ui/SpreadGrid.h"

namespace {

constexpr sheet::Rgb kTickedColor = sheet::rgb(254, 255, 186);

}  // namespace

FrmPrn_sale::FrmPrn_sale(QWidget* parent)
    : TickListWindow({.name = QStringLiteral("FrmPrn_sale"),
                      .caption = QStringLiteral("거래명세표 발행"),
                      .issuedCaption = QStringLiteral("발행내역(&L)"),
                      .customerSide = QStringLiteral("1")},
                     parent) {
  // Double-clicks outside the remark column return false. On total and subtotal rows, whose line
  // code is empty, no remark is asked for.
  addTickList(pnlTop(), {.keyCol = kStCode,
                         .tickedColor = kTickedColor,
                         .blockCols = {kStCustomer, kStNumber, kStDate},
                         .doubleClick = [this](int row, int col) {
                           if (col != kStRemark) return false;
                           if (!GetLineCode(row).isEmpty()) InputRemark(row);
                           return true;
                         }});
  // Comes after addTickList because the strip takes *m_ticks.
  buildTop();
  SetFormLook(this, true);

  // The price-change setting is read once here, as is the supplier below.
  m_iPrnPriceChg = ReadSettingNumber(Setting::PreSPrice);
  InitSheet();
  restoreLayout();
  // The supplier of every statement printed from this window.
  if (!ReadDocumentParty(PartyTable::Office, int(g_iOCode), m_office))
    MsgInfo(QStringLiteral("공급자정보를 구할수 없습니다."));

  addKey(QKeySequence(Qt::Key_F7), [this] { btnPrint_Click(); });
}

void FrmPrn_sale::buildTop() {
  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.field(QStringLiteral("기간:"), m_hmDate)
      .gap()
      .field(QStringLiteral("거래처:"), m_fbCust)
      .gap()
      .add(m_chkRePrn)
      .stretch()
      .ticks(*m_ticks);
  top.commands().stretch().buttons(this, {{"btnQuery", "조회 F5", &FrmPrn_sale::Refresh_Sheet},
                                          {"btnPrint", "발행 F7", &FrmPrn_sale::btnPrint_Click},
                                          {"btnExcel", "엑셀 F8", &FrmPrn_sale::ExportList},
                                          {"btnClose", "닫기 &C", &FrmPrn_sale::closeWindow}});
  top.place();

  // Toggling the reissue box queries again at once, switching the list between unissued and issued
  // lines.
  connect(m_chkRePrn, &QCheckBox::clicked, this, [this] { Refresh_Sheet(); });
  queryLeadsIntoList();
}

void FrmPrn_sale::deleteKey() {
  // Delete does anything only in issued mode, where it withdraws numbers.
  if (issuedMode()) DeleteIssued();
}

void FrmPrn_sale::goOnTicked() {
  // Printing may issue every listed line; an empty list afterwards closes the window.
  btnPrint_Click();
  // Everything issued: nothing is left to do here.
  if (spList()->sheet().rows() == 0) closeWindow();
}
