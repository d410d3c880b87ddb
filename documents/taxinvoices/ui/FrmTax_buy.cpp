#include "documents/taxinvoices/ui/FrmTax_buy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "common/ui/TickList.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

FrmTax_buy::FrmTax_buy(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmTax_buy"),
                  .caption = QStringLiteral("매입 세금계산서 관리"),
                  .bottom = Bottom::UnderTop,
                  .print = {.orientation = 2, .margins = {0.4, 0.2, 0.5, 0.5}}},
                 parent),
      m_hmDate(new DateRange(QStringLiteral("hmDate"), pnlTop())),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_chkRePrn(new QCheckBox(QStringLiteral("처리내역(&L)"), pnlTop())),
      m_htTaxSn(new TextField(QStringLiteral("htTaxSn"), pnlBottom())),
      m_hdDate(new DateField(QStringLiteral("hdDate"), pnlBottom())) {
  m_chkRePrn->setObjectName(QStringLiteral("chkRePrn"));
  int i = 0;
  for (const char* caption : {"전체(&T)", "과세(&V)", "면세(&F)"}) {
    auto* b = new QRadioButton(QString::fromUtf8(caption), pnlBottom());
    b->setObjectName(QStringLiteral("OptVat(%1)").arg(i++));
    m_optVat.push_back(b);
  }
  addListGrid();
  m_ticks = new TickList(*spList(), pnlBottom(),
                         {.keyCol = kBtKey,
                          .tickedColor = kTickedColor,
                          .blockCols = {kBtSupplier, kBtIssueDate, kBtSerial, kBtDealDate}});
  buildStrips();
  SetFormLook(this, true);

  m_fbCust->setFilterVal(QStringLiteral("0"));
  m_fbCust->setText(QString());
  m_hmDate->applyPreset(DateRange::PresetCurrentMonth);
  m_hdDate->setToday();
  m_optVat[1]->setChecked(true);
  m_htTaxSn->setText(QStringLiteral("0"));
  InitSheet();
  restoreLayout();
  enableByMode();

  addKey(QKeySequence(Qt::Key_F2), [this] { btnRecAdd_Click(); });
  addKey(QKeySequence(Qt::Key_F3), [this] { m_fbCust->setFocus(Qt::ShortcutFocusReason); });
  addKey(QKeySequence(Qt::Key_F4), [this] { btnRecDel_Click(); });
  addKey(QKeySequence(Qt::Key_F5), [this] { Refresh_Sheet(); });
  addKey(QKeySequence(Qt::Key_F8), [this] { ExportList(); });
  connect(spList(), &sheet::SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    if ((e.key != Qt::Key_F4 && e.key != Qt::Key_Delete) || e.mods != Qt::NoModifier) return;
    e.consumed = true;
    btnRecDel_Click();
  });
}

void FrmTax_buy::buildStrips() {
  const int fieldHeight = TwipsToPx(kStripFieldHeight) + 2;
  m_hmDate->setFixedSize(TwipsToPx(3300), fieldHeight);
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setCodeShow(false);
  m_fbCust->setAutoTab(false);
  m_fbCust->setFixedSize(TwipsToPx(2600), fieldHeight);
  m_htTaxSn->setAcceptType(TextField::AcceptNumber);
  m_htTaxSn->setMaxLength(6);
  m_htTaxSn->setAlignment(Qt::AlignCenter);
  m_htTaxSn->setFixedSize(TwipsToPx(900), fieldHeight);
  m_hdDate->setFixedSize(TwipsToPx(1500), fieldHeight);

  QHBoxLayout* top = StripRow(pnlTop());
  AddStripFields(top, pnlTop(),
                 {{QStringLiteral("기간:"), m_hmDate}, {QStringLiteral("거래처:"), m_fbCust}});
  top->addSpacing(TwipsToPx(90));
  top->addWidget(m_chkRePrn);
  top->addStretch(1);
  AddStripButtons(top, pnlTop(), this,
                  {{"btnQuery", "조회 F5", &FrmTax_buy::Refresh_Sheet},
                   {"btnExcel", "엑셀 F8", &FrmTax_buy::ExportList},
                   {"btnClose", "닫기 &C", &FrmTax_buy::closeWindow}});

  QHBoxLayout* bottom = StripRow(pnlBottom());
  for (QRadioButton* b : m_optVat) bottom->addWidget(b);
  bottom->addSpacing(TwipsToPx(180));
  bottom->addWidget(m_ticks->allBox());
  bottom->addSpacing(TwipsToPx(90));
  bottom->addWidget(m_ticks->countCaption());
  bottom->addWidget(m_ticks->countLabel());
  bottom->addSpacing(TwipsToPx(180));
  AddStripFields(bottom, pnlBottom(),
                 {{QStringLiteral("일련번호:"), m_htTaxSn}, {QStringLiteral("발행일:"), m_hdDate}});
  bottom->addWidget(new QLabel(QStringLiteral("(계산서 처리시 적용)"), pnlBottom()));
  bottom->addStretch(1);
  AddStripButtons(bottom, pnlBottom(), this,
                  {{"btnRecAdd", "계산서 처리 F2", &FrmTax_buy::btnRecAdd_Click},
                   {"btnRecDel", "계산서 삭제 F4", &FrmTax_buy::btnRecDel_Click}});
  for (const char* name : {"btnRecAdd", "btnRecDel"})
    button(QLatin1String(name))->setFixedWidth(TwipsToPx(1400));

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

bool FrmTax_buy::issuedMode() const { return m_chkRePrn->isChecked(); }

void FrmTax_buy::enableByMode() {
  const bool issued = issuedMode();
  button(QStringLiteral("btnRecAdd"))->setEnabled(!issued);
  button(QStringLiteral("btnRecDel"))->setEnabled(issued);
}

TaxVatFilter FrmTax_buy::vatFilter() const {
  if (m_optVat[0]->isChecked()) return TaxVatFilter::All;
  return m_optVat[2]->isChecked() ? TaxVatFilter::TaxFree : TaxVatFilter::Taxable;
}

void FrmTax_buy::focusWindow() {
  if (spList()->sheet().rows() > 0)
    spList()->setFocus(Qt::OtherFocusReason);
  else
    m_hmDate->startField()->setFocus(Qt::OtherFocusReason);
}

void FrmTax_buy::setCalledSub(bool on) {
  m_bCalledSub = on;
  // Set on a window already on the screen: its next turn comes now.
  if (on && opened()) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

void FrmTax_buy::firstShown() {
  if (m_bCalledSub) QTimer::singleShot(0, this, [this] { runCalledSub(); });
}

// Opened from a purchase slip: that day's lines of its supplier, ticked,
// recorded once the user agrees.
void FrmTax_buy::runCalledSub() {
  if (!m_bCalledSub) return;
  m_bCalledSub = false;
  Refresh_Sheet();
  m_ticks->allBox()->setChecked(true);
  m_ticks->setAll(true);
  if (m_ticks->count() == 0) return;
  if (MsgYesNo(QStringLiteral("선택된 자료를 계산서처리 하시겠습니까?"), QString(), true) != vbYes)
    return;
  btnRecAdd_Click();
}
