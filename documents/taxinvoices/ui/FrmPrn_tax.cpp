/*
 * Builds the tax-invoice issuing window and ties its controls to the query. The constructor
 * creates the print-type and VAT option groups, the place combo and the three number fields on the
 * top panel, adds the tick list, lays everything out through buildTop, then sets the defaults, the
 * columns and the saved layout. The option groups, the reprint tick and the place combo each rerun
 * the query. enableByMode switches the controls between the unissued and the issued listing, and
 * the small accessors turn the buttons and fields into the filter, grouping and numbers that the
 * query and the issuing code read.
 */
#include "documents/taxinvoices/ui/FrmPrn_tax.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "common/ui/strip_builder.h"
#include "core/session.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "platform/ui/SpreadGrid.h"

FrmPrn_tax::FrmPrn_tax(QWidget* parent)
    : TickListWindow({.name = QStringLiteral("FrmPrn_tax"),
                      .caption = QStringLiteral("세금계산서 발행"),
                      .issuedCaption = QStringLiteral("발행내역(&L)"),
                      .customerSide = QStringLiteral("1")},
                     parent),
      m_optPrnType(TaxOptionButtons("optPrnType", {"집계", "상세", "상품별"}, pnlTop())),
      m_optVat(TaxOptionButtons("optVat", {"전체", "과세", "면세"}, pnlTop())),
      m_hcmbBPlace(new CodeCombo(QStringLiteral("hcmbBPlace"), pnlTop())),
      m_htTaxSn(TaxNumberField("htTaxSn", 6, pnlTop())),
      m_htBookNo(TaxNumberField("htBookNo", 3, pnlTop())),
      m_htisueNo(TaxNumberField("htisueNo", 3, pnlTop())) {
  // Other columns return false and are left to the tick list. On the remark column the box opens
  // only for rows with a key, so total and subtotal rows, whose key is empty, never get a remark.
  addTickList(pnlTop(), {.keyCol = kTxKey,
                         .tickedColor = kTickedColor,
                         .blockCols = {kTxCustomer, kTxIssueDate, kTxSerial, kTxDealDate},
                         .doubleClick = [this](int row, int col) {
                           if (col != kTxRemark) return false;
                           if (!GetRowSlipNo(row).isEmpty()) InputRemark(row);
                           return true;
                         }});
  buildTop();
  SetFormLook(this, true);

  m_hcmbBPlace->fill(FillOfficeCombo(false));
  // The grouping starts at 집계 and the VAT filter at index 1, 과세, not 전체.
  m_optPrnType[0]->setChecked(true);
  m_optVat[1]->setChecked(true);
  InitSheet();
  restoreLayout();
  // Runs once the defaults are set so the controls match the starting mode.
  enableByMode();

  addKey(QKeySequence(Qt::Key_F4), [this] { DeleteIssued(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { btnPrint_Click(); });
}

void FrmPrn_tax::buildTop() {
  m_hcmbBPlace->setFixedWidth(TwipsToPx(1800));
  StripBuilder top(pnlTop(), StripBuilder::Condition);
  top.field(QStringLiteral("기간:"), m_hmDate)
      .gap()
      .field(QStringLiteral("거래처:"), m_fbCust)
      .gap()
      .field(QStringLiteral("사업장:"), m_hcmbBPlace)
      .gap()
      .add(m_chkRePrn)
      .stretch()
      .ticks(*m_ticks);
  top.commands();
  for (QRadioButton* b : m_optPrnType) top.add(b);
  top.gap(2);
  for (QRadioButton* b : m_optVat) top.add(b);
  top.gap(2)
      .field(QStringLiteral("일련번호:"), m_htTaxSn)
      .field(QStringLiteral("책번호:"), m_htBookNo)
      .field(QStringLiteral("권"), m_htisueNo)
      .caption(QStringLiteral("호"))
      .stretch()
      .buttons(this, {{"btnQuery", "조회 F5", &FrmPrn_tax::Refresh_Sheet},
                      {"btnPrint", "발행 F7", &FrmPrn_tax::btnPrint_Click},
                      {"btnExcel", "엑셀 F8", &FrmPrn_tax::ExportList},
                      {"btnClose", "닫기 &C", &FrmPrn_tax::closeWindow}});
  top.place();

  // The tick changes the mode, so the controls are set for the new mode before the list is queried
  // again.
  connect(m_chkRePrn, &QCheckBox::clicked, this, [this] {
    enableByMode();
    Refresh_Sheet();
  });
  // The two groups are exclusive each by itself.
  auto* types = new QButtonGroup(this);
  for (QRadioButton* b : m_optPrnType) types->addButton(b);
  auto* vats = new QButtonGroup(this);
  for (QRadioButton* b : m_optVat) vats->addButton(b);
  for (QButtonGroup* group : {types, vats})
    connect(group, &QButtonGroup::buttonClicked, this, [this] {
      // Clicks while the window is hidden do not query.
      if (isVisible()) Refresh_Sheet();
    });
  // activated is emitted only on a user choice, so filling or selecting the combo in code does not
  // query.
  connect(m_hcmbBPlace, &QComboBox::activated, this, [this] { Refresh_Sheet(); });
  queryLeadsIntoList();
}

void FrmPrn_tax::deleteKey() { DeleteIssued(); }

// A reprint keeps the invoice's own grouping and numbers, so those controls are locked in issued
// mode. The place combo works only there; the unissued list uses the session place.
void FrmPrn_tax::enableByMode() {
  const bool issued = issuedMode();
  for (QRadioButton* b : m_optPrnType) b->setEnabled(!issued);
  for (TextField* f : {m_htTaxSn, m_htBookNo, m_htisueNo}) f->setEnabled(!issued);
  m_hcmbBPlace->setEnabled(issued);
}

TaxVatFilter FrmPrn_tax::vatFilter() const {
  // With none of the three checked this reads as taxable.
  if (m_optVat[0]->isChecked()) return TaxVatFilter::All;
  return m_optVat[2]->isChecked() ? TaxVatFilter::TaxFree : TaxVatFilter::Taxable;
}

TaxGrouping FrmPrn_tax::grouping() const {
  // Anything but the second or third button reads as the summary grouping.
  if (m_optPrnType[1]->isChecked()) return TaxGrouping::Detail;
  return m_optPrnType[2]->isChecked() ? TaxGrouping::Product : TaxGrouping::Summary;
}

TaxNumbers FrmPrn_tax::fields() const {
  // The numbers go out as typed, in serial, book, issue order; setFields writes them back in the
  // same order.
  return {m_htTaxSn->text(), m_htBookNo->text(), m_htisueNo->text()};
}

void FrmPrn_tax::setFields(const TaxNumbers& numbers) {
  m_htTaxSn->setText(numbers.serial);
  m_htBookNo->setText(numbers.book);
  m_htisueNo->setText(numbers.issue);
}

// Opened for the invoices written directly: they are printed, not issued.
void FrmPrn_tax::automaticStarts() {
  // Only mode 1, the directly written invoices, forces the issued listing; the other modes leave
  // the tick as the user set it.
  if (m_iImmdMode != 1) return;
  // setChecked does not emit clicked, so the mode switch is applied by hand below. The tick is
  // locked so the list cannot leave the issued mode.
  m_chkRePrn->setChecked(true);
  m_chkRePrn->setEnabled(false);
  enableByMode();
}

// The automatic run ends here after ticking every row, the same as pressing F7.
void FrmPrn_tax::goOnTicked() { btnPrint_Click(); }
