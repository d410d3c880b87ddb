/*
 * Builds the statement print options dialog from three stacked panels: paper and printer, the
 * option ticks, and the command buttons. The constructor builds all three, then load fills the
 * controls from the stored settings. From then on each change is stored as it happens, through
 * store or the bindings made by keepOptions and keepFixedDate. enableDependents keeps each
 * sub-option enabled only while the ticks it hangs on are on. closeWith hands the caller 1 to
 * number and print, 2 to number without printing, and 0 to cancel.
 */
#include "documents/statements/ui/FrmPrn_saleopt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/session.h"
#include "documents/statements/statement_options.h"
#include "printing/print_settings.h"
#include "printing/ui/document_option_parts.h"

namespace {

// Captions are written as UTF-8 literals, hence fromUtf8; the label is parented so the panel owns
// it.
QLabel* label(const char* caption, QWidget* parent) {
  return new QLabel(QString::fromUtf8(caption), parent);
}

}  // namespace

// The three panels are built before the layout takes them. F7 reaches the same onPrint as the
// print button. load runs last, once every control it fills exists.
FrmPrn_saleopt::FrmPrn_saleopt(QWidget* parent)
    : DocumentOptionsDialog(QStringLiteral("FrmPrn_saleopt"), QStringLiteral("거래명세표 발행"),
                            parent) {
  auto* layout = new QVBoxLayout(this);
  buildPaperPanel();
  buildOptionFrame();
  buildButtons();
  layout->addWidget(m_pnlPaper);
  layout->addWidget(m_fraOption);
  layout->addWidget(m_pnlButtons);
  // SetFixedSize makes the dialog exactly as large as its panels ask, and the user cannot resize
  // it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetFormLook(this, true);

  connect(FormKey(this, QKeySequence(Qt::Key_F7)), &QShortcut::activated, this,
          &FrmPrn_saleopt::onPrint);
  load();
}

void FrmPrn_saleopt::buildPaperPanel() {
  m_pnlPaper = RaisedPanel(QStringLiteral("pnlPaper"), this);
  auto* grid = new QGridLayout(m_pnlPaper);
  m_cmbPaperStyle = new QComboBox(m_pnlPaper);
  m_cmbPaperStyle->setObjectName(QStringLiteral("cmbPaperStyle"));
  // Each item keeps the style's caption as its text and the style's code as its data. The stored
  // setting is that code, and load finds the item by it, so reordering PaperStyles does not change
  // what a stored value means.
  for (const PaperStyle& style : PaperStyles())
    m_cmbPaperStyle->addItem(QString::fromUtf8(style.caption), style.code);
  auto* caption = label("용지선택:", m_pnlPaper);
  caption->setBuddy(m_cmbPaperStyle);
  // PrinterChoice, made for the deal list kind, supplies the sample, label, printer and margin
  // widgets that the grid places below the paper choice.
  m_printer = new PrinterChoice(m_pnlPaper, PrnKindDealList);
  grid->addWidget(caption, 0, 0);
  grid->addWidget(m_cmbPaperStyle, 0, 1, 1, 2);
  grid->addWidget(m_printer->sampleButton(), 0, 3);
  grid->addWidget(m_printer->label(), 1, 0, 1, 2);
  grid->addWidget(m_printer->printerButton(), 1, 2);
  grid->addWidget(m_printer->marginButton(), 1, 3);

  // Stores the selected item's code, not its index. A negative index, as while the combo is empty,
  // stores nothing.
  connect(m_cmbPaperStyle, &QComboBox::currentIndexChanged, this, [this] {
    if (m_cmbPaperStyle->currentIndex() >= 0)
      store(Setting::DealListPaperStyle, QString::number(m_cmbPaperStyle->currentData().toInt()));
  });
}

void FrmPrn_saleopt::buildOptionFrame() {
  m_fraOption = new QFrame(this);
  m_fraOption->setObjectName(QStringLiteral("fraOption"));
  m_fraOption->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* grid = new QGridLayout(m_fraOption);
  QWidget* f = m_fraOption;

  // The first column: amounts and balances; the second: what the lines
  // and the header show.
  auto* chkVatDiv = tickBox("chkVatDiv", "[부가세]포함으로 발행(면세로 처리된 경우)", f);
  auto* chkPhone = tickBox("chk_Phone", "공급자/공급받는자 [전화번호, 팩스번호]", f);
  m_chkPrnBox = tickBox("chkPrnBox", "박스/낱개로 표시", f);
  m_ChkNonKum = tickBox("ChkNonKum", "미수금, 전미수", f);
  m_optPrevBalance[0] = new QRadioButton(QStringLiteral("전일기준 미수금"), f);
  m_optPrevBalance[0]->setObjectName(QStringLiteral("optPrevBalance(0)"));
  m_optPrevBalance[1] = new QRadioButton(QStringLiteral("(현미수) - (명세표합계)"), f);
  m_optPrevBalance[1]->setObjectName(QStringLiteral("optPrevBalance(1)"));
  auto* chkReceive = tickBox("chkReceive", "[입금내역] 인쇄", f);
  auto* chkDC = tickBox("chkDC", "[DC금액] 합계로 표시", f);
  auto* chkPrnQntTot = tickBox("chkPrnQntTot", "[수량합계] 인쇄", f);
  auto* chkCPPrn = tickBox("chkCPPrn", "공급자 정보 인쇄", f);
  m_chkPrnDate = tickBox("chkPrnDate", "[발행일자] 인쇄", f);
  m_chkPrnSerial = tickBox("chkPrnSerial", "[명세서 일련번호] 인쇄", f);
  m_chkPrnDateCust = tickBox("chkPrnDateCust", "[발행일자] 임의 지정:", f);
  m_hdDate = new DateField(QStringLiteral("hdDate(0)"), f);
  m_hdDate->setFixedWidth(TwipsToPx(1500));
  // The custom-date tick and its field are bound to their one setting here; onPrint writes them
  // out through storeFixedDate.
  keepFixedDate(Setting::DealListDateCust, m_chkPrnDateCust, m_hdDate);
  auto* chkPrnSEQ = tickBox("chkPrnSEQ", "[거래순번] 인쇄", f);
  auto* chkPrnBCode = tickBox("chkPrnBCode", "[바코드] 인쇄", f);
  auto* chkTwoCopy = tickBox("chkTwoCopy", "2부 인쇄", f);
  auto* chkSumProd = tickBox("chkSumProd", "동일상품 규격묶어 한줄에 인쇄(의류용)", f);
  m_chkSplitNorm = tickBox("chkSplitNorm", "상품명과 규격 분리(구분선 인쇄) - A4반장만", f);
  m_htNormLen = new TextField(QStringLiteral("htNormLen"), f);
  m_htNormLen->setAcceptType(TextField::AcceptNumber);
  m_htNormLen->setAlignment(Qt::AlignRight);
  m_htNormLen->setFixedWidth(TwipsToPx(600));
  m_htBBookNo = new TextField(QStringLiteral("htBBookNo"), f);
  // The seal picture writes its path through this dialog's store, the same way every other option
  // is written.
  m_seal =
      new SealPicture(f, Setting::DealListSealPath,
                      [this](Setting setting, const QString& value) { store(setting, value); });

  // Each tick is bound to its setting. After any of them toggles, enableDependents runs, so the
  // controls that hang on it follow at once.
  keepOptions({{chkVatDiv, Setting::DealListVatDiv},
               {chkPhone, Setting::DealListPhone},
               {m_chkPrnBox, Setting::DealListPrnBox},
               {m_ChkNonKum, Setting::DealListNonKum},
               {chkReceive, Setting::DealListReceive},
               {chkDC, Setting::DealListDCSum},
               {chkPrnQntTot, Setting::DealListQntTot},
               {chkCPPrn, Setting::DealListCPPrn},
               {m_chkPrnDate, Setting::DealListPrnDate},
               {m_chkPrnSerial, Setting::DealListPrnSerial},
               {chkPrnSEQ, Setting::DealListPrnSEQ},
               {chkPrnBCode, Setting::DealListPrnBCode},
               {chkTwoCopy, Setting::DealListTwoCopies},
               {chkSumProd, Setting::DealListSumProd},
               {m_chkSplitNorm, Setting::DealListSplitNorm}},
              [this] { enableDependents(); });

  auto* balanceRow = new QHBoxLayout;
  balanceRow->addSpacing(TwipsToPx(300));
  balanceRow->addWidget(label("- 전미수 계산방법:", f));
  balanceRow->addWidget(m_optPrevBalance[0]);
  balanceRow->addWidget(m_optPrevBalance[1]);
  balanceRow->addStretch();
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(m_chkPrnDateCust);
  dateRow->addWidget(m_hdDate);
  dateRow->addStretch();
  auto* normRow = new QHBoxLayout;
  normRow->addSpacing(TwipsToPx(300));
  normRow->addWidget(label("- 규격넓이(글자수):", f));
  normRow->addWidget(m_htNormLen);
  normRow->addWidget(label("(최소 2, 최대 40)", f));
  normRow->addStretch();
  auto* accountRow = new QHBoxLayout;
  auto* account = label("계좌번호:", f);
  account->setBuddy(m_htBBookNo);
  accountRow->addWidget(account);
  accountRow->addWidget(m_htBBookNo, 1);
  accountRow->addSpacing(TwipsToPx(300));
  accountRow->addWidget(m_seal->button());
  accountRow->addWidget(m_seal->thumbnail());

  // The left column fills rows 0 to 8 (four ticks, the balance row, four ticks). The right column
  // also fills rows 0 to 8 (two ticks, the date row, five ticks, the width row). That leaves row 9
  // free for the account row across both columns.
  int r = 0;
  for (QCheckBox* box : {chkVatDiv, chkPhone, m_chkPrnBox, m_ChkNonKum})
    grid->addWidget(box, r++, 0);
  grid->addLayout(balanceRow, r++, 0);
  for (QCheckBox* box : {chkReceive, chkDC, chkPrnQntTot, chkCPPrn}) grid->addWidget(box, r++, 0);
  r = 0;
  grid->addWidget(m_chkPrnDate, r++, 1);
  grid->addWidget(m_chkPrnSerial, r++, 1);
  grid->addLayout(dateRow, r++, 1);
  for (QCheckBox* box : {chkPrnSEQ, chkPrnBCode, chkTwoCopy, chkSumProd, m_chkSplitNorm})
    grid->addWidget(box, r++, 1);
  grid->addLayout(normRow, r++, 1);
  grid->addLayout(accountRow, 9, 0, 1, 2);

  // The custom-date tick is not among the keepOptions pairs, so it needs its own connection to
  // enable or disable the date field.
  connect(m_chkPrnDateCust, &QCheckBox::toggled, this, [this] { enableDependents(); });
  // Only the button that turns on stores, so one switch between the two writes the setting once,
  // with that button's index 0 or 1.
  for (int i = 0; i < 2; ++i)
    connect(m_optPrevBalance[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) store(Setting::DealListPrevBalance, QString::number(i));
    });
  // The width is stored only after it passes onNormLenValidate; a refused value sets cancel and
  // nothing is written.
  connect(m_htNormLen, &TextField::Validate, this,
          [this](int, bool& cancel) { onNormLenValidate(cancel); });
  // Stores the account number only when the field reports an edit, then clears the flag. Repeated
  // validation without a new edit therefore writes nothing.
  connect(m_htBBookNo, &TextField::Validate, this, [this](int, bool&) {
    if (!m_htBBookNo->changed()) return;
    store(Setting::DealListBBookNo, m_htBBookNo->text());
    m_htBBookNo->setChanged(false);
  });
}

// "발행 넘김" and "취소" close the dialog at once with 2 and 0. Printing goes through onPrint, which can
// keep the dialog open.
void FrmPrn_saleopt::buildButtons() {
  m_pnlButtons = RaisedPanel(QStringLiteral("pnlButtons"), this);
  auto* row = StripRow(m_pnlButtons);
  m_btnPrint = StripButton(QStringLiteral("btnPrint"), QStringLiteral("발행 F7"), m_pnlButtons);
  m_btnIgnorePrint =
      StripButton(QStringLiteral("btnIgnorePrint"), QStringLiteral("발행 넘김"), m_pnlButtons);
  m_btnClose = StripButton(QStringLiteral("btnClose"), QStringLiteral("취소 &C"), m_pnlButtons);
  row->addStretch();
  row->addWidget(m_btnPrint);
  row->addWidget(m_btnIgnorePrint);
  row->addWidget(m_btnClose);
  connect(m_btnPrint, &QPushButton::clicked, this, &FrmPrn_saleopt::onPrint);
  connect(m_btnIgnorePrint, &QPushButton::clicked, this, [this] { closeWith(2); });
  connect(m_btnClose, &QPushButton::clicked, this, [this] { closeWith(0); });
}

// Setting the controls from the stored options writes nothing back.
void FrmPrn_saleopt::load() {
  m_loading = true;
  FindCmbItemData(m_cmbPaperStyle, StoredPaperStyle(ReadSetting(Setting::DealListPaperStyle)),
                  true);
  tickStoredOptions();
  // Without box management the box/piece quantity means nothing.
  m_chkPrnBox->setVisible(g_nBoxUse == 1);
  m_htNormLen->setText(ReadSetting(Setting::DealListNormLen));
  // A stored method other than 0 or 1 leaves both radio buttons unchecked.
  const int method = ReadSettingNumber(Setting::DealListPrevBalance);
  if (method == 0 || method == 1) m_optPrevBalance[size_t(method)]->setChecked(true);
  m_htBBookNo->setText(ReadSetting(Setting::DealListBBookNo));
  // Clearing the flag after setText keeps the loaded text from counting as an edit that the
  // validator would store again.
  m_htBBookNo->setChanged(false);
  showFixedDate();
  // Runs after every tick has its loaded state, so the enabled states match the stored options.
  enableDependents();
  m_seal->DispSealPicture();
  m_printer->DispDestPrinter();
  m_loading = false;
}

// The serial and custom-date ticks depend on the print-date tick; the date field needs both. For
// example, with print date off the date field is disabled even while the custom-date tick is on.
// The balance radios follow the unpaid tick, and the width field follows the split tick.
void FrmPrn_saleopt::enableDependents() {
  const bool date = m_chkPrnDate->isChecked();
  m_chkPrnSerial->setEnabled(date);
  m_chkPrnDateCust->setEnabled(date);
  m_hdDate->setEnabled(date && m_chkPrnDateCust->isChecked());
  for (QRadioButton* option : m_optPrevBalance) option->setEnabled(m_ChkNonKum->isChecked());
  m_htNormLen->setEnabled(m_chkSplitNorm->isChecked());
}

// If storeFixedDate refuses, the dialog stays open with no result.
void FrmPrn_saleopt::onPrint() {
  // The fixed date is the only option stored on the way out.
  if (storeFixedDate()) closeWith(1);
}

// Only whole numbers from 2 to 40 are accepted. For example, 12 stores "12", while 12.5, 1 and 41
// each show the message and cancel the validation.
void FrmPrn_saleopt::onNormLenValidate(bool& cancel) {
  const double width = m_htNormLen->value();
  if (width < 2 || width > 40 || width != std::floor(width)) {
    MsgInfo(QStringLiteral("입력된 규격길이가 범위를 벗어납니다. 2 ~ 40 사이의 값을 입력하세요."));
    cancel = true;
    return;
  }
  store(Setting::DealListNormLen, QString::number(int(width)));
}
