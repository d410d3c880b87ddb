/*
 * Builds the purchase invoice window. The top strip holds the period, the customer box, the
 * recorded-list check, and the query, export and close buttons. The bottom strip holds three VAT
 * radios, the tick controls, the serial and issue date fields, and the record and delete buttons.
 * Toggling the recorded-list check re-enables the buttons for that mode and lists again, and a VAT
 * radio click lists again while the window is shown. F2 and F4 call the same handlers as the
 * buttons, and those handlers test the buttons' enabled state first, so the keys obey the mode
 * too.
 */
#include "documents/taxinvoices/ui/FrmTax_buy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "common/ui/strip_builder.h"
#include "core/messages.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

FrmTax_buy::FrmTax_buy(QWidget* parent)
    : TickListWindow({.name = QStringLiteral("FrmTax_buy"),
                      .caption = QStringLiteral("매입 세금계산서 관리"),
                      .issuedCaption = QStringLiteral("처리내역(&L)"),
                      .customerSide = QStringLiteral("0"),
                      .bottomStrip = true},
                     parent),
      m_htTaxSn(new TextField(QStringLiteral("htTaxSn"), pnlBottom())),
      m_hdDate(new DateField(QStringLiteral("hdDate"), pnlBottom())) {
  // The radios must exist in m_optVat before buildStrips, which adds them to the bottom strip and
  // to the exclusive button group.
  int i = 0;
  // The index in m_optVat is the order vatFilter reads: 0 is all, 1 is taxable and 2 is tax-free.
  for (const char* caption : {"전체(&T)", "과세(&V)", "면세(&F)"}) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), pnlBottom());
    b->setObjectName(QStringLiteral("OptVat(%1)").arg(i++));
    m_optVat.push_back(b);
  }
  addTickList(pnlBottom(), {.keyCol = kBtKey,
                            .tickedColor = kTickedColor,
                            .blockCols = {kBtSupplier, kBtIssueDate, kBtSerial, kBtDealDate}});
  buildStrips();
  SetFormLook(this, true);

  // The serial starts as "0", which recording refuses because its value must be above zero, until
  // a query of the unissued list proposes one.
  m_hdDate->setToday();
  m_optVat[1]->setChecked(true);
  m_htTaxSn->setText(QStringLiteral("0"));
  InitSheet();
  restoreLayout();
  enableByMode();

  addKey(QKeySequence(Qt::Key_F2), [this] { btnRecAdd_Click(); });
  addKey(QKeySequence(Qt::Key_F4), [this] { btnRecDel_Click(); });
}

void FrmTax_buy::buildStrips() {
  // The serial takes digits only, up to six, the same width IssueBuyTax writes back into recorded
  // rows.
  m_htTaxSn->setAcceptType(TextField::AcceptNumber);
  m_htTaxSn->setMaxLength(6);
  m_htTaxSn->setAlignment(Qt::AlignCenter);
  m_htTaxSn->setFixedSize(TwipsToPx(900), StripFieldHeight());
  m_hdDate->setFixedSize(TwipsToPx(1500), StripFieldHeight());

  StripBuilder(pnlTop(), StripBuilder::Across)
      .fields({{QStringLiteral("기간:"), m_hmDate}, {QStringLiteral("거래처:"), m_fbCust}})
      .gap(2)
      .add(m_chkRePrn)
      .stretch()
      .buttons(this, {{"btnQuery", "조회 F5", &FrmTax_buy::Refresh_Sheet},
                      {"btnExcel", "엑셀 F8", &FrmTax_buy::ExportList},
                      {"btnClose", "닫기 &C", &FrmTax_buy::closeWindow}});

  StripBuilder bottom(pnlBottom(), StripBuilder::Across);
  for (QRadioButton* b : m_optVat) bottom.add(b);
  bottom.gap(4)
      .ticks(*m_ticks, 2)
      .gap(4)
      .fields({{QStringLiteral("일련번호:"), m_htTaxSn}, {QStringLiteral("발행일:"), m_hdDate}})
      .add(new QLabel(QStringLiteral("(계산서 처리시 적용)"), pnlBottom()))
      .stretch()
      .buttons(this, {{"btnRecAdd", "계산서 처리 F2", &FrmTax_buy::btnRecAdd_Click},
                      {"btnRecDel", "계산서 삭제 F4", &FrmTax_buy::btnRecDel_Click}});
  for (const char* name : {"btnRecAdd", "btnRecDel"})
    button(QLatin1String(name))->setFixedWidth(TwipsToPx(1400));

  // Switching between the unissued and recorded lists swaps which of record and delete is enabled,
  // then lists the new mode.
  connect(m_chkRePrn, &QCheckBox::toggled, this, [this] {
    enableByMode();
    Refresh_Sheet();
  });
  auto* vats = new QButtonGroup(this);
  for (QRadioButton* b : m_optVat) vats->addButton(b);
  connect(vats, &QButtonGroup::buttonClicked, this, [this] {
    if (isVisible()) Refresh_Sheet();
  });
}

void FrmTax_buy::deleteKey() { btnRecDel_Click(); }

// Recording applies only to the unissued list and deleting only to the recorded one. The click
// handlers return early when their button is disabled.
void FrmTax_buy::enableByMode() {
  const bool issued = issuedMode();
  button(QStringLiteral("btnRecAdd"))->setEnabled(!issued);
  button(QStringLiteral("btnRecDel"))->setEnabled(issued);
}

// Radio 0 gives All and radio 2 gives TaxFree. Anything else, radio 1 included, gives Taxable.
TaxVatFilter FrmTax_buy::vatFilter() const {
  if (m_optVat[0]->isChecked()) return TaxVatFilter::All;
  return m_optVat[2]->isChecked() ? TaxVatFilter::TaxFree : TaxVatFilter::Taxable;
}

// Opened from a purchase slip: that day's lines of its supplier, ticked,
// recorded once the user agrees.
void FrmTax_buy::goOnTicked() {
  // Any answer but yes leaves the ticks as they are and records nothing.
  if (MsgYesNo(QStringLiteral("선택된 자료를 계산서처리 하시겠습니까?"), QString(), true) != vbYes)
    return;
  btnRecAdd_Click();
}
