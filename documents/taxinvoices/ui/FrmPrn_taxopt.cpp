/*
 * Options dialog shown before tax invoices are issued or printed. It sets the paper and printer,
 * which parts the invoice shows, claim or receipt, how the issue date prints with an optional
 * fixed date, the place to issue under, and the seal. Radio choices and the paper style go to
 * their settings as they change. The fixed date and the place are written only on leaving through
 * 발행 F7 (result 1) or 재발행 넘김 (result 2); 취소 gives 0. load fills the controls last, under
 * m_loading, and hideIssueControls strips the issue-only parts for reprints.
 */
#include "documents/taxinvoices/ui/FrmPrn_taxopt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "business/lookups.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/form_look.h"
#include "core/session.h"
#include "documents/taxinvoices/tax_print.h"
#include "printing/print_settings.h"
#include "printing/ui/document_option_parts.h"

namespace {

// A radio button with its object name set, so it can be found by name like the other controls.
QRadioButton* option(const QString& name, const char* caption, QWidget* parent) {
  auto* b = new QRadioButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

FrmPrn_taxopt::FrmPrn_taxopt(QWidget* parent)
    : DocumentOptionsDialog(QStringLiteral("FrmPrn_taxopt"), QStringLiteral("세금계산서 발행"),
                            parent) {
  auto* layout = new QVBoxLayout(this);

  // The paper, the printer and the margins.
  QFrame* paper = RaisedPanel(QStringLiteral("pnlPaper"), this);
  auto* paperGrid = new QGridLayout(paper);
  m_cmbPaperStyle = new QComboBox(paper);
  m_cmbPaperStyle->setObjectName(QStringLiteral("cmbPaperStyle"));
  // The item data, not the index, is what gets stored and read back: 0 for printed form paper, 1
  // for blank paper with the form printed.
  m_cmbPaperStyle->addItem(QStringLiteral("『 A4 반장 』양식지"), 0);
  m_cmbPaperStyle->addItem(QStringLiteral("『 A4 반장 』백지(양식인쇄)"), 1);
  auto* paperCaption = new QLabel(QStringLiteral("용지선택:"), paper);
  paperCaption->setBuddy(m_cmbPaperStyle);
  m_printer = new PrinterChoice(paper, PrnKindTaxBill);
  paperGrid->addWidget(paperCaption, 0, 0);
  paperGrid->addWidget(m_cmbPaperStyle, 0, 1, 1, 2);
  paperGrid->addWidget(m_printer->sampleButton(), 0, 3);
  paperGrid->addWidget(m_printer->label(), 1, 0, 1, 2);
  paperGrid->addWidget(m_printer->printerButton(), 1, 2);
  paperGrid->addWidget(m_printer->marginButton(), 1, 3);

  // What the invoice shows.
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("fraOption"));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* grid = new QGridLayout(frame);
  auto* chkCPPrn = tickBox("chkCPPrn", "공급자 정보 인쇄", frame);
  auto* chkPrnBookNo = tickBox("chkPrnBookNo", "[책번호] 인쇄", frame);
  auto* chkPrnSerial = tickBox("chkPrnSerial", "[일련번호] 인쇄", frame);
  m_chkVatDiv = tickBox("chkVatDiv", "[부가세]포함으로 발행(면세로 처리된 경우)", frame);
  m_chkFreeTaxForm = tickBox("chkFreeTaxForm", "면세양식(양식을 직접인쇄할 때 사용)", frame);
  auto* chkPhone = tickBox("chk_Phone", "공급자/공급받는자 [전화번호, 팩스번호]", frame);
  // Each box is paired with its setting. options() returns them in this order, one grid row each,
  // and r counts the rows used.
  keepOptions({{chkCPPrn, Setting::TaxBillCPPrn},
               {chkPrnBookNo, Setting::TaxBillPrnBookNo},
               {chkPrnSerial, Setting::TaxBillPrnSerial},
               {m_chkVatDiv, Setting::TaxBillVatDiv},
               {m_chkFreeTaxForm, Setting::TaxBillFreeTaxForm},
               {chkPhone, Setting::TaxBillPhone}});
  int r = 0;
  for (const Option& o : options()) grid->addWidget(o.box, r++, 0, 1, 2);

  auto* billRow = new QHBoxLayout;
  // The bill type is stored as the button's caption. load treats any stored text other than 청구's
  // caption as 영수.
  m_optBillType[0] = option(QStringLiteral("optBillType(0)"), "청구", frame);
  m_optBillType[1] = option(QStringLiteral("optBillType(1)"), "영수", frame);
  auto* bills = new QButtonGroup(this);
  for (QRadioButton* b : m_optBillType) {
    bills->addButton(b);
    billRow->addWidget(b);
  }
  billRow->addStretch();
  grid->addLayout(billRow, r++, 0, 1, 2);

  auto* dates = new QGroupBox(QStringLiteral("발행일자"), frame);
  auto* dateLayout = new QGridLayout(dates);
  const char* dateCaptions[] = {"공란", "그대로 인쇄", "년월만 인쇄"};
  auto* dateGroup = new QButtonGroup(this);
  // The index is the stored date mode: 0 leaves the date blank, 1 prints it as is, 2 prints year
  // and month only.
  for (int i = 0; i < 3; ++i) {
    m_optPrnDate[size_t(i)] =
        option(QStringLiteral("optPrnDate(%1)").arg(i), dateCaptions[i], dates);
    dateGroup->addButton(m_optPrnDate[size_t(i)]);
    dateLayout->addWidget(m_optPrnDate[size_t(i)], 0, i);
  }
  m_chkPrnDateCust = tickBox("chkPrnDateCust", "[발행일자] 임의 지정:", dates);
  m_hdDate = new DateField(QStringLiteral("hdDate(0)"), dates);
  m_hdDate->setFixedWidth(TwipsToPx(1500));
  keepFixedDate(Setting::TaxBillDateCust, m_chkPrnDateCust, m_hdDate);
  dateLayout->addWidget(m_chkPrnDateCust, 1, 0, 1, 2);
  dateLayout->addWidget(m_hdDate, 1, 2);
  grid->addWidget(dates, r++, 0, 1, 2);

  m_hcmbBPlace = new CodeCombo(QStringLiteral("hcmbBPlace"), frame);
  m_lblBPlace = new QLabel(QStringLiteral("사업장:"), frame);
  m_lblBPlace->setBuddy(m_hcmbBPlace);
  grid->addWidget(m_lblBPlace, r, 0);
  grid->addWidget(m_hcmbBPlace, r++, 1);

  // The seal writes its path through the dialog's own store.
  m_seal =
      new SealPicture(frame, Setting::TaxBillSealPath,
                      [this](Setting setting, const QString& value) { store(setting, value); });
  auto* sealRow = new QHBoxLayout;
  sealRow->addWidget(m_seal->button());
  sealRow->addWidget(m_seal->thumbnail());
  sealRow->addStretch();
  grid->addLayout(sealRow, r++, 0, 1, 2);

  QFrame* buttons = RaisedPanel(QStringLiteral("pnlButtons"), this);
  auto* row = StripRow(buttons);
  m_btnPrint = StripButton(QStringLiteral("btnPrint"), QStringLiteral("발행 F7"), buttons);
  m_btnIgnorePrint =
      StripButton(QStringLiteral("btnIgnorePrint"), QStringLiteral("재발행 넘김"), buttons);
  m_btnClose = StripButton(QStringLiteral("btnClose"), QStringLiteral("취소 &C"), buttons);
  row->addStretch();
  row->addWidget(m_btnPrint);
  row->addWidget(m_btnIgnorePrint);
  row->addWidget(m_btnClose);

  layout->addWidget(paper);
  layout->addWidget(frame);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetFormLook(this, true);

  // An index of -1 is skipped so an emptied combo stores nothing.
  connect(m_cmbPaperStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (m_cmbPaperStyle->currentIndex() >= 0)
      store(Setting::TaxBillPaperStyle, QString::number(m_cmbPaperStyle->currentData().toInt()));
    enableDependents();
  });
  for (QRadioButton* b : m_optBillType)
    connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
      if (on) store(Setting::TaxBillBillType, b->text());
    });
  for (int i = 0; i < 3; ++i)
    connect(m_optPrnDate[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      store(Setting::TaxBillPrnDate, QString::number(i));
      enableDependents();
    });
  connect(m_chkPrnDateCust, &QCheckBox::toggled, this, [this] { enableDependents(); });
  connect(m_btnPrint, &QPushButton::clicked, this, [this] {
    // The dialog closes only when the fixed date and the place were stored.
    if (storeOnLeaving()) closeWith(1);
  });
  // F7 clicks the button, so it passes the same checks.
  connect(FormKey(this, QKeySequence(Qt::Key_F7)), &QShortcut::activated, m_btnPrint,
          &QPushButton::click);
  // The place chosen is the place issued under, printed or not.
  connect(m_btnIgnorePrint, &QPushButton::clicked, this, [this] {
    if (storeOnLeaving()) closeWith(2);
  });
  // Cancel stores nothing on leaving and returns 0, which stops the caller.
  connect(m_btnClose, &QPushButton::clicked, this, [this] { closeWith(0); });
  // Runs after every connection is in place, so the dependent enabling also follows the loaded
  // values.
  load();
}

void FrmPrn_taxopt::hideIssueControls() {
  // With the place combo hidden, storeOnLeaving no longer writes the place.
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_btnIgnorePrint, m_chkVatDiv, m_hcmbBPlace, m_lblBPlace})
    w->hide();
}

// Setting the controls from the stored options writes nothing back.
void FrmPrn_taxopt::load() {
  m_loading = true;
  // Any stored value other than 1 selects the form paper.
  FindCmbItemData(m_cmbPaperStyle, ReadSettingNumber(Setting::TaxBillPaperStyle) == 1 ? 1 : 0,
                  true);
  m_hcmbBPlace->fill(FillOfficeCombo(false));
  m_hcmbBPlace->selectCode(StoredTaxPlace());
  tickStoredOptions();
  const int dateMode = ReadSettingNumber(Setting::TaxBillPrnDate);
  // A stored mode outside 0 to 2 leaves no date button checked; the fixed-date tick then stays
  // enabled.
  if (dateMode >= 0 && dateMode <= 2) m_optPrnDate[size_t(dateMode)]->setChecked(true);
  showFixedDate();
  const bool claim = ReadSetting(Setting::TaxBillBillType) == m_optBillType[0]->text();
  // Claim is chosen only on an exact match with 청구's caption.
  m_optBillType[claim ? 0 : 1]->setChecked(true);
  enableDependents();
  m_seal->DispSealPicture();
  m_printer->DispDestPrinter();
  m_loading = false;
}

void FrmPrn_taxopt::enableDependents() {
  // The tax-free form applies only to blank paper, item data 1.
  m_chkFreeTaxForm->setEnabled(m_cmbPaperStyle->currentData().toInt() == 1);
  // A blank date cannot be fixed. The date field needs the tick both enabled and ticked.
  m_chkPrnDateCust->setEnabled(!m_optPrnDate[0]->isChecked());
  m_hdDate->setEnabled(m_chkPrnDateCust->isEnabled() && m_chkPrnDateCust->isChecked());
}

bool FrmPrn_taxopt::storeOnLeaving() {
  // A fixed date that cannot be stored keeps the dialog open.
  if (!storeFixedDate()) return false;
  // The place is written only while the combo is shown and holds a valid code, and the write's
  // result decides whether the dialog closes.
  if (m_hcmbBPlace->isVisibleTo(this) && m_hcmbBPlace->code().isValid())
    return WriteSetting(Setting::TaxBillBPlace, QString::number(m_hcmbBPlace->code().toInt()));
  return true;
}
