#include "documents/taxinvoices/ui/FrmPrn_tax.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "core/session.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "platform/ui/SpreadGrid.h"

namespace {

constexpr int kStripMargin = 45;  // twips

}  // namespace

FrmPrn_tax::FrmPrn_tax(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmPrn_tax"),
                  .caption = QStringLiteral("세금계산서 발행"),
                  .topTwips = 900,
                  .print = {.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}}},
                 parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_chkRePrn(new QCheckBox(QStringLiteral("발행내역(&L)"), pnlTop())),
      m_optPrnType(TaxOptionButtons("optPrnType", {"집계", "상세", "상품별"}, pnlTop())),
      m_optVat(TaxOptionButtons("optVat", {"전체", "과세", "면세"}, pnlTop())),
      m_hcmbBPlace(new CodeCombo(QStringLiteral("hcmbBPlace"), pnlTop())),
      m_htTaxSn(TaxNumberField("htTaxSn", 6, pnlTop())),
      m_htBookNo(TaxNumberField("htBookNo", 3, pnlTop())),
      m_htisueNo(TaxNumberField("htisueNo", 3, pnlTop())) {
  m_chkRePrn->setObjectName(QStringLiteral("chkRePrn"));
  addListGrid();
  m_ticks = new TickList(*spList(), pnlTop(),
                         {.keyCol = kTxKey,
                          .tickedColor = kTickedColor,
                          .blockCols = {kTxCustomer, kTxIssueDate, kTxSerial, kTxDealDate},
                          .doubleClick = [this](int row, int col) {
                            if (col != kTxRemark) return false;
                            if (!GetRowSlipNo(row).isEmpty()) InputRemark(row);
                            return true;
                          }});
  buildTop();
  SetFormLook(this, true);

  m_fbCust->setFilterVal(QStringLiteral("1"));
  m_fbCust->setText(QString());
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_hcmbBPlace->fill(FillOfficeCombo(false));
  m_optPrnType[0]->setChecked(true);
  m_optVat[1]->setChecked(true);
  InitSheet();
  restoreLayout();
  enableByMode();

  addKey(QKeySequence(Qt::Key_F3), [this] { m_fbCust->setFocus(Qt::ShortcutFocusReason); });
  addKey(QKeySequence(Qt::Key_F4), [this] { DeleteIssued(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F7), [this] { btnPrint_Click(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if ((e.key != Qt::Key_F4 && e.key != Qt::Key_Delete) || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    DeleteIssued();
  });
}

void FrmPrn_tax::buildTop() {
  const int m = TwipsToPx(kStripMargin);
  const int fieldHeight = TwipsToPx(kStripFieldHeight) + 2;
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setCodeShow(false);
  m_fbCust->setAutoTab(false);
  m_fbCust->setFixedSize(TwipsToPx(2600), fieldHeight);
  m_hcmbBPlace->setFixedWidth(TwipsToPx(1800));

  auto* filters = new QHBoxLayout;
  filters->setSpacing(m);
  filters->addWidget(FieldCaption(QStringLiteral("기간:"), pnlTop()));
  filters->addWidget(m_hmDate);
  filters->addSpacing(m);
  filters->addWidget(FieldCaption(QStringLiteral("거래처:"), pnlTop()));
  filters->addWidget(m_fbCust);
  filters->addSpacing(m);
  filters->addWidget(FieldCaption(QStringLiteral("사업장:"), pnlTop()));
  filters->addWidget(m_hcmbBPlace);
  filters->addSpacing(m);
  filters->addWidget(m_chkRePrn);
  filters->addStretch(1);
  filters->addWidget(m_ticks->allBox());
  filters->addSpacing(m);
  filters->addWidget(m_ticks->countCaption());
  filters->addWidget(m_ticks->countLabel());

  auto* commands = new QHBoxLayout;
  commands->setSpacing(m);
  for (QRadioButton* b : m_optPrnType) commands->addWidget(b);
  commands->addSpacing(2 * m);
  for (QRadioButton* b : m_optVat) commands->addWidget(b);
  commands->addSpacing(2 * m);
  commands->addWidget(FieldCaption(QStringLiteral("일련번호:"), pnlTop()));
  commands->addWidget(m_htTaxSn);
  commands->addWidget(FieldCaption(QStringLiteral("책번호:"), pnlTop()));
  commands->addWidget(m_htBookNo);
  commands->addWidget(FieldCaption(QStringLiteral("권"), pnlTop()));
  commands->addWidget(m_htisueNo);
  commands->addWidget(FieldCaption(QStringLiteral("호"), pnlTop()));
  commands->addStretch(1);
  AddStripButtons(commands, pnlTop(), this,
                  {{"btnQuery", "조회 F5", &FrmPrn_tax::Refresh_Sheet},
                   {"btnPrint", "발행 F7", &FrmPrn_tax::btnPrint_Click},
                   {"btnExcel", "엑셀 F8", &FrmPrn_tax::ExportList},
                   {"btnClose", "닫기 &C", &FrmPrn_tax::closeWindow}});
  LayOutConditionPanel(pnlTop(), filters, commands);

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
      if (isVisible()) Refresh_Sheet();
    });
  connect(m_hcmbBPlace, &QComboBox::activated, this, [this] { Refresh_Sheet(); });
  connect(button(QStringLiteral("btnQuery")), &QPushButton::clicked, this, [this] {
    if (spList()->sheet().rows() > 0) spList()->setFocus(Qt::OtherFocusReason);
  });
}

bool FrmPrn_tax::issuedMode() const { return m_chkRePrn->isChecked(); }

void FrmPrn_tax::enableByMode() {
  const bool issued = issuedMode();
  for (QRadioButton* b : m_optPrnType) b->setEnabled(!issued);
  for (TextField* f : {m_htTaxSn, m_htBookNo, m_htisueNo}) f->setEnabled(!issued);
  m_hcmbBPlace->setEnabled(issued);
}

TaxVatFilter FrmPrn_tax::vatFilter() const {
  if (m_optVat[0]->isChecked()) return TaxVatFilter::All;
  return m_optVat[2]->isChecked() ? TaxVatFilter::TaxFree : TaxVatFilter::Taxable;
}

TaxGrouping FrmPrn_tax::grouping() const {
  if (m_optPrnType[1]->isChecked()) return TaxGrouping::Detail;
  return m_optPrnType[2]->isChecked() ? TaxGrouping::Product : TaxGrouping::Summary;
}

TaxNumbers FrmPrn_tax::fields() const {
  return {m_htTaxSn->text(), m_htBookNo->text(), m_htisueNo->text()};
}

void FrmPrn_tax::setFields(const TaxNumbers& numbers) {
  m_htTaxSn->setText(numbers.serial);
  m_htBookNo->setText(numbers.book);
  m_htisueNo->setText(numbers.issue);
}

void FrmPrn_tax::focusWindow() {
  if (spList()->sheet().rows() > 0)
    spList()->setFocus(Qt::OtherFocusReason);
  else
    m_hmDate->startField()->setFocus(Qt::OtherFocusReason);
}

void FrmPrn_tax::setCalledSub(bool on) {
  m_bCalledSub = on;
  // Set on a window already on the screen: its next turn comes now.
  if (on && opened()) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

void FrmPrn_tax::firstShown() {
  if (m_bCalledSub) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

void FrmPrn_tax::runCalledSub() {
  if (!m_bCalledSub) return;
  m_bCalledSub = false;
  // Opened for the invoices written directly: they are printed, not issued.
  if (m_iImmdMode == 1) {
    m_chkRePrn->setChecked(true);
    m_chkRePrn->setEnabled(false);
    enableByMode();
  }
  Refresh_Sheet();
  m_ticks->allBox()->setChecked(true);
  m_ticks->setAll(true);
  if (m_ticks->count() == 0) return;
  btnPrint_Click();
}
