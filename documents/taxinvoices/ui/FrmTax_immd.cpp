/*
 * Edits a directly issued purchase or sales tax invoice: a header with customer, issue date,
 * serial, book and issue numbers, remark, tax-free box, VAT options and side, above a grid of
 * lines. Once an invoice has a code, each header edit is written at once through
 * UpdateDirectHeader, and the field is put back to its stored value when the write fails.
 * m_loading marks changes made by the code itself, so they write nothing. New clears the header
 * and proposes numbers, F3 picks an invoice that DispMaster loads, and print passes the invoice's
 * day and customer to FrmPrn_tax.
 */
#include "documents/taxinvoices/ui/FrmTax_immd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_look.h"
#include "common/ui/form_preset.h"
#include "common/ui/forms.h"
#include "common/ui/line_grid.h"
#include "core/messages.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/user_action.h"
#include "documents/taxinvoices/tax_numbers.h"
#include "documents/taxinvoices/ui/FrmTax_immd_sel.h"
#include "documents/taxinvoices/ui/tax_fields.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// All sizes are in twips and are converted with TwipsToPx. Every strip row is kImmdRowHeight high.
constexpr int kImmdGap = 45;         // twips between the controls of a row
constexpr int kImmdRowHeight = 315;  // twips

// The strips' rows are laid out: their panels keep the design's size.
CaptionPanel* labelPanel(const QString& caption, int widthTwips, QWidget* parent) {
  CaptionPanel* p = FieldCaptionPanel(caption, parent, QRect(), -1, Qt::AlignCenter);
  p->setFixedSize(TwipsToPx(widthTwips), TwipsToPx(kImmdRowHeight));
  return p;
}

CaptionPanel* totalPanel(const QString& name, QWidget* parent) {
  CaptionPanel* p = ValuePanel(name, parent, QRect(), Qt::AlignRight);
  // "0 " is the same text ClearMaster puts back on the three totals.
  p->setCaption(QStringLiteral("0 "));
  p->setFixedSize(TwipsToPx(1500), TwipsToPx(kImmdRowHeight));
  return p;
}

QHBoxLayout* immdRow() {
  auto* row = new QHBoxLayout;
  row->setSpacing(TwipsToPx(kImmdGap));
  row->setContentsMargins(0, 0, 0, 0);
  return row;
}

}  // namespace

// The header controls are created on pnlTop in the initializer list, and buildTop then arranges
// them into three rows.
FrmTax_immd::FrmTax_immd(QWidget* parent)
    : GridWindow({.name = QStringLiteral("FrmTax_immd"),
                  .caption = QStringLiteral("매출 계산서 임의발행"),
                  .widthTwips = 14400,
                  .heightTwips = 8400,
                  .topTwips = 1290},
                 parent),
      m_fbCust(new ucFindBox(QStringLiteral("fbCust"), pnlTop())),
      m_hdDate(new DateField(QStringLiteral("hdField(0)"), pnlTop())),
      m_htTaxSn(TaxNumberField("htTaxSn", 6, pnlTop())),
      m_htBookNo(TaxNumberField("htBookNo", 3, pnlTop())),
      m_htisueNo(TaxNumberField("htisueNo", 3, pnlTop())),
      m_pnlNumbers(new QFrame(pnlTop())),
      m_htBigo(new TextField(QStringLiteral("htField(5)"), pnlTop())),
      m_chkFreeTax(new QCheckBox(QStringLiteral("면세 계산서(&F)"), pnlTop())),
      m_pnlVat(new QFrame(pnlTop())),
      m_lblCode(new QLabel(pnlTop())) {
  m_chkFreeTax->setObjectName(QStringLiteral("chkFreeTax"));
  m_lblCode->setObjectName(QStringLiteral("lblCode"));
  m_pnlNumbers->setObjectName(QStringLiteral("pnlOptCtin(2)"));
  m_pnlVat->setObjectName(QStringLiteral("pnlVat"));
  // The VAT pair is parented to m_pnlVat, so disabling that panel covers the radios. The side pair
  // sits on pnlTop.
  const std::vector<QRadioButton*> vat =
      TaxOptionButtons("OptVat", {"부가세 포함", "부가세 별도"}, m_pnlVat);
  const std::vector<QRadioButton*> side =
      TaxOptionButtons("OptBMode", {"매입 계산서", "매출 계산서"}, pnlTop());
  for (int i = 0; i < 2; ++i) {
    m_optVat[i] = vat[i];
    m_optBMode[i] = side[i];
  }
  buildTop();
  InitSpread();
  SetFormLook(this, true);
  restoreLayout();

  // Filter value 1 goes with the sales side checked next. InitForm later sets both from its
  // busimode.
  m_fbCust->setFilterVal(QStringLiteral("1"));
  m_optBMode[1]->setChecked(true);
  // The window is not shown yet: the choice read is not written back.
  m_optVat[ReadSettingNumber(Setting::DirectTaxVatCalc) == 1 ? 1 : 0]->setChecked(true);
  connectHeader();
  // An empty code disables new and delete until an invoice is stored or loaded.
  setCode(QString());

  addKey(QKeySequence(Qt::Key_F3), [this] { btnFind_Click(); });
  // F7 follows its button: on the purchase side there is nothing to print.
  addKey(QKeySequence(Qt::Key_F7), [this] {
    if (button(QStringLiteral("btnPrint"))->isEnabled()) btnPrint_Click();
  });
}

void FrmTax_immd::buildTop() {
  m_fbCust->setFindType(FindCustomer);
  m_fbCust->setFixedSize(TwipsToPx(3300), TwipsToPx(kImmdRowHeight));
  m_hdDate->setFixedSize(TwipsToPx(1500), TwipsToPx(kImmdRowHeight));
  m_htBigo->setImeMode(10);
  m_htBigo->setMinimumWidth(TwipsToPx(3600));
  m_lblCode->setMinimumWidth(TwipsToPx(1300));

  auto* numbers = immdRow();
  m_pnlNumbers->setLayout(numbers);
  numbers->addWidget(labelPanel(QStringLiteral("계산서No"), 1200, m_pnlNumbers));
  numbers->addWidget(FieldCaption(QStringLiteral("일련번호:"), m_pnlNumbers));
  numbers->addWidget(m_htTaxSn);
  numbers->addSpacing(TwipsToPx(kImmdGap));
  numbers->addWidget(FieldCaption(QStringLiteral("책번호:"), m_pnlNumbers));
  numbers->addWidget(m_htBookNo);
  numbers->addWidget(FieldCaption(QStringLiteral("권"), m_pnlNumbers));
  numbers->addWidget(m_htisueNo);
  numbers->addWidget(FieldCaption(QStringLiteral("호"), m_pnlNumbers));
  // The number fields were created on pnlTop. Reparenting them into m_pnlNumbers lets sideChanged
  // hide them with the panel on the purchase side.
  for (TextField* f : {m_htTaxSn, m_htBookNo, m_htisueNo}) f->setParent(m_pnlNumbers);

  auto* vat = immdRow();
  m_pnlVat->setLayout(vat);
  for (QRadioButton* b : m_optVat) vat->addWidget(b);

  auto* first = immdRow();
  first->addWidget(labelPanel(QStringLiteral("*거래처명"), 1000, pnlTop()));
  first->addWidget(m_fbCust);
  first->addSpacing(TwipsToPx(kImmdGap * 3));
  first->addWidget(labelPanel(QStringLiteral("발행일자"), 1000, pnlTop()));
  first->addWidget(m_hdDate);
  first->addSpacing(TwipsToPx(kImmdGap * 3));
  first->addWidget(m_pnlNumbers);
  first->addStretch(1);

  auto* second = immdRow();
  second->addWidget(labelPanel(QStringLiteral("비    고"), 1000, pnlTop()));
  second->addWidget(m_htBigo, 1);
  second->addSpacing(TwipsToPx(kImmdGap * 3));
  second->addWidget(m_chkFreeTax);
  second->addWidget(m_pnlVat);
  second->addSpacing(TwipsToPx(kImmdGap * 3));
  // The two sides are exclusive apart from the VAT options.
  auto* sides = new QButtonGroup(this);
  for (QRadioButton* b : m_optBMode) {
    sides->addButton(b);
    second->addWidget(b);
  }

  auto* third = immdRow();
  const char* totals[] = {"공급가액", "세  액", "합계금액"};
  for (int i = 0; i < 3; ++i) {
    third->addWidget(labelPanel(QString::fromUtf8(totals[i]), 1000, pnlTop()));
    m_pnlTot[i] = totalPanel(QStringLiteral("pnlTot(%1)").arg(i), pnlTop());
    // The width 1300 replaces the 1500 that totalPanel set.
    m_pnlTot[i]->setFixedWidth(TwipsToPx(1300));
    third->addWidget(m_pnlTot[i]);
    third->addSpacing(TwipsToPx(kImmdGap));
  }
  third->addSpacing(TwipsToPx(kImmdGap * 2));
  third->addWidget(m_lblCode);
  third->addStretch(1);
  AddStripButtons(third, pnlTop(), this,
                  {{"btnNew", "새 계산서(&N)", &FrmTax_immd::btnNew_Click},
                   {"btnRecDel", "전체삭제", &FrmTax_immd::btnRecDel_Click},
                   {"btnPrint", "인쇄 F7", &FrmTax_immd::btnPrint_Click},
                   {"btnFind", "검색 F3", &FrmTax_immd::btnFind_Click},
                   {"btnClose", "닫기 &C", &FrmTax_immd::closeWindow}});
  button(QStringLiteral("btnNew"))->setFixedWidth(TwipsToPx(1300));
  button(QStringLiteral("btnRecDel"))->setForeColor(Qt::red);

  // The three rows stack vertically on pnlTop, with margins and spacing of two gaps.
  auto* rows = new QVBoxLayout(pnlTop());
  const int m = TwipsToPx(kImmdGap * 2);
  rows->setContentsMargins(m, m, m, m);
  rows->setSpacing(TwipsToPx(kImmdGap * 2));
  rows->addLayout(first);
  rows->addLayout(second);
  rows->addLayout(third);
}

void FrmTax_immd::connectHeader() {
  connect(m_fbCust, &ucFindBox::FindComplete, this, &FrmTax_immd::fbCust_FindComplete);
  connect(m_hdDate, &DateField::Change, this, [this] {
    // Nothing is written while loading, with no stored invoice, or when the text already equals
    // the stored date.
    if (m_loading || m_code.isEmpty() || m_hdDate->text() == m_storedDate) return;
    // The stored date is captured before the write, because the restore callback puts it back.
    // m_storedDate moves to the new text only when the field still holds it after the write,
    // meaning the write was not refused.
    const QString stored = m_storedDate;
    writeHeader(DirectHeaderField::IssueDate, m_hdDate->text(), [this, stored] {
      m_loading = true;
      m_hdDate->setText(stored);
      m_loading = false;
    });
    if (m_hdDate->text() != stored) m_storedDate = m_hdDate->text();
  });
  struct Field {
    TextField* field;
    DirectHeaderField column;
    bool number;
  };
  // Numeric fields send TaxNumberValue of the text, and the remark sends the text as typed.
  for (const Field& f : {Field{m_htBigo, DirectHeaderField::Bigo, false},
                         Field{m_htTaxSn, DirectHeaderField::TaxSn, true},
                         Field{m_htBookNo, DirectHeaderField::BookNo, true},
                         Field{m_htisueNo, DirectHeaderField::IssueNo, true}}) {
    // The stored text, to come back when a write is refused.
    connect(f.field, &TextField::Validate, this, [this, f](int, bool&) {
      // The changed flag is cleared before the write, so a later validation without new typing
      // writes nothing again.
      if (m_loading || m_code.isEmpty() || !f.field->changed()) return;
      f.field->setChanged(false);
      const QString typed = f.field->text();
      // storedText is set by DispMaster after loading. A refused write restores it, and a kept
      // write replaces it with the typed text.
      const QString before = f.field->property("storedText").toString();
      const QVariant value = f.number ? QVariant(TaxNumberValue(typed)) : QVariant(typed);
      writeHeader(f.column, value, [this, f, before] {
        m_loading = true;
        f.field->setText(before);
        m_loading = false;
      });
      if (f.field->text() == typed) f.field->setProperty("storedText", typed);
    });
  }
  connect(m_chkFreeTax, &QCheckBox::clicked, this, &FrmTax_immd::chkFreeTax_Click);
  for (QRadioButton* b : m_optBMode)
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) sideChanged();
    });
  for (int i = 0; i < 2; ++i)
    connect(m_optVat[i], &QRadioButton::clicked, this, [i, this] {
      // Stores the clicked index, 0 or 1, which is the value the constructor reads back to choose
      // a radio.
      if (isVisible()) WriteSetting(Setting::DirectTaxVatCalc, QString::number(i));
    });
}

void FrmTax_immd::writeHeader(DirectHeaderField field, const QVariant& value,
                              const std::function<void()>& restore) {
  // restore runs only when UpdateDirectHeader reports failure.
  if (!UpdateDirectHeader(m_code, field, value)) restore();
}

// Returns 0 when the purchase radio is on and 1 otherwise.
int FrmTax_immd::side() const { return m_optBMode[0]->isChecked() ? 0 : 1; }

void FrmTax_immd::setCode(const QString& code) {
  m_code = code;
  m_lblCode->setText(code);
  // A blank but non-empty code disables the buttons, yet m_code stays non-empty for the isEmpty
  // checks elsewhere.
  const bool stored = !code.trimmed().isEmpty();
  button(QStringLiteral("btnRecDel"))->setEnabled(stored);
  button(QStringLiteral("btnNew"))->setEnabled(stored);
}

void FrmTax_immd::InitForm(int busimode, int kind) {
  Q_UNUSED(kind);
  m_fbCust->setFilterVal(QString::number(busimode));
  m_fbCust->setText(QString());
  // busimode 0 chooses the purchase side, and any other value chooses sales. A new invoice is
  // started only when none is shown.
  if (busimode == 0) {
    setWindowTitle(QStringLiteral("매입 계산서 임의발행"));
    m_optBMode[0]->setChecked(true);
  } else {
    setWindowTitle(QStringLiteral("매출 계산서 임의발행"));
    m_optBMode[1]->setChecked(true);
  }
  sideChanged();
  if (m_code.isEmpty()) btnNew_Click();
}

void FrmTax_immd::sideChanged() {
  const bool sales = side() == 1;
  // Printing and the number panel apply only to the sales side.
  button(QStringLiteral("btnPrint"))->setEnabled(sales);
  m_pnlNumbers->setVisible(sales);
}

void FrmTax_immd::ClearMaster(bool keepCustomer) {
  // Runs under m_loading, so the date and remark changes here write nothing. m_storedDate is
  // cleared so the next loaded invoice sets it afresh.
  m_loading = true;
  setCode(QString());
  m_hdDate->setToday();
  m_storedDate.clear();
  if (!keepCustomer) m_fbCust->setText(QString());
  m_htBigo->clear();
  for (CaptionPanel* p : m_pnlTot) p->setCaption(QStringLiteral("0 "));
  m_loading = false;
}

void FrmTax_immd::proposeNumbers() {
  RunUserAction(
      QStringLiteral("btnNew_Click"), objectName(),
      [&] {
        // The year is the first four characters of the issue date text, and the side comes from
        // the radios. The fields are set under m_loading, so no write follows.
        const TaxNumbers n = ProposeTaxNumbers(g_iOCode, side(), m_hdDate->text().left(4));
        m_loading = true;
        m_htTaxSn->setText(n.serial);
        m_htBookNo->setText(n.book);
        m_htisueNo->setText(n.issue);
        m_loading = false;
      },
      ActionHolder::Form);
}

void FrmTax_immd::btnNew_Click() {
  // ClearMaster sets today's date first, so the proposed numbers use this year.
  ClearMaster(false);
  proposeNumbers();
  m_lines->clear();
  if (isVisible()) m_fbCust->setFocus(Qt::OtherFocusReason);
}

void FrmTax_immd::fbCust_FindComplete(bool succ) {
  if (!succ) return;
  // Another customer begins another invoice; the one shown keeps its own.
  if (!m_code.isEmpty()) {
    ClearMaster(true);
    proposeNumbers();
    m_lines->clear();
  }
  // An empty grid gets an entry row. The cursor goes to the item cell of the last row.
  if (spList()->sheet().rows() == 0) AddNewRow();
  spList()->setActiveCell(spList()->sheet().rows(), kImItem);
  spList()->setFocus(Qt::OtherFocusReason);
}

void FrmTax_immd::chkFreeTax_Click() {
  // The VAT options follow the box at once, even for an unsaved invoice.
  const bool free = m_chkFreeTax->isChecked();
  m_pnlVat->setEnabled(!free);
  for (QRadioButton* b : m_optVat) b->setEnabled(!free);
  // Only a stored invoice in a visible window writes TaxType: 0 for tax-free and 1 otherwise. A
  // failed write turns the box and the options back.
  if (m_loading || m_code.isEmpty() || !isVisible()) return;
  if (!UpdateDirectHeader(m_code, DirectHeaderField::TaxType, free ? 0 : 1)) {
    m_chkFreeTax->setChecked(!free);
    m_pnlVat->setEnabled(free);
    for (QRadioButton* b : m_optVat) b->setEnabled(free);
    return;
  }
  // Only row 1's tax sum is checked when warning about tax on a tax-free invoice.
  if (free && spList()->sheet().rows() > 0 && spList()->sheet().value(1, kImTaxSum) != 0)
    MsgInfo(JoinLines({QStringLiteral("면세계산서인데 세액이 입력되어 있습니다."),
                       QStringLiteral("이 세액은 합계표등에 적용되지 않을 수도 있습니다.")}));
}

DirectTaxHeader FrmTax_immd::headerNow() const {
  // Collects the header as shown, with the numbers as typed text and the side from the radios.
  DirectTaxHeader h;
  h.ccode = m_fbCust->code();
  h.issuedate = m_hdDate->text();
  h.bigo = m_htBigo->text();
  h.numbers = {m_htTaxSn->text(), m_htBookNo->text(), m_htisueNo->text()};
  h.ocode = g_iOCode;
  h.part = side();
  h.taxFree = m_chkFreeTax->isChecked();
  return h;
}

void FrmTax_immd::btnRecDel_Click() {
  // Only a stored invoice can be deleted. After DeleteDirectInvoice succeeds, the window starts a
  // new one.
  if (m_code.isEmpty()) {
    MsgInfo(QStringLiteral("삭제할 자료를 먼저 검색하세요."));
    return;
  }
  const QString question = JoinLines(
      {QStringLiteral("현재 계산서를 삭제하시겠습니까?"),
       QStringLiteral("삭제시 모든 내역이 한꺼번에 삭제 됩니다."), QString(),
       QStringLiteral("※한 줄만 삭제 할 경우는 삭제할 줄에 커서를 두고 [F4]키를 누르세요.      ")});
  if (MsgYesNo(question, QStringLiteral("계산서 삭제"), false) != vbYes) {
    spList()->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (DeleteDirectInvoice(m_code)) btnNew_Click();
}

void FrmTax_immd::btnPrint_Click() {
  // Needs the right for FrmPrn_tax. The print window is flagged with m_iImmdMode 1 and given the
  // issue date as both ends of its period.
  if (!PassAuthority(QStringLiteral("FrmPrn_tax"), QStringLiteral("세금계산서 발행"))) return;
  QWidget* print = ReopenForm(QStringLiteral("FrmPrn_tax"));
  if (!print) return;
  print->setProperty("m_iImmdMode", 1);
  // The invoice's day; with its customer the window lists it and goes on.
  FormPreset preset{.period = std::pair(m_hdDate->text(), m_hdDate->text())};
  // Automatic mode is set only when a customer code is known. A tax-free invoice also checks the
  // print window's optVat(2) radio.
  if (!m_fbCust->code().isEmpty()) {
    preset.customer = FormPreset::Customer{m_fbCust->text(), m_fbCust->code()};
    preset.automatic = true;
  }
  if (auto* form = qobject_cast<FormBase*>(print)) form->takePreset(preset);
  if (m_chkFreeTax->isChecked())
    if (auto* free = print->findChild<QRadioButton*>(QStringLiteral("optVat(2)")))
      free->setChecked(true);
  ShowChildForm(print);
}

void FrmTax_immd::btnFind_Click() {
  QString code;
  {
    // The picker is a scoped local, so it is destroyed before the chosen code is loaded. An empty
    // result loads nothing.
    FrmTax_immd_sel picker(this);
    picker.InitForm(side());
    picker.DoReport();
    PositionFormAt(&picker, button(QStringLiteral("btnFind")), 0, 3);
    ShowModal(&picker);
    code = picker.Result();
  }
  if (!code.isEmpty()) DispData(code);
}

bool FrmTax_immd::DispMaster(const QString& code) {
  // The header is cleared first, so an empty code, a failed load or a missing invoice leaves it
  // empty and returns false.
  ClearMaster(false);
  if (code.isEmpty()) return false;
  std::optional<DirectTaxInvoice> inv;
  if (!RunUserAction(
          QStringLiteral("DispMaster"), objectName(), [&] { inv = LoadDirectInvoice(code); },
          ActionHolder::Form))
    return false;
  if (!inv) {
    MsgInfo(QStringLiteral("계산서 자료를 찾을 수 없습니다.(코드:%1)").arg(code));
    return false;
  }
  const DirectTaxHeader& h = inv->header;
  // Everything set under m_loading writes nothing, and storedText is seeded from the loaded values
  // for later restores.
  m_loading = true;
  setCode(code);
  m_fbCust->FindName(h.ccode);
  m_hdDate->setText(h.issuedate);
  m_storedDate = m_hdDate->text();
  m_chkFreeTax->setChecked(h.taxFree);
  m_htTaxSn->setText(h.numbers.serial);
  m_htBookNo->setText(h.numbers.book);
  m_htisueNo->setText(h.numbers.issue);
  // A part of 0 selects the purchase radio, and any other part selects sales.
  m_optBMode[h.part == 0 ? 0 : 1]->setChecked(true);
  m_htBigo->setText(h.bigo);
  for (TextField* f : {m_htBigo, m_htTaxSn, m_htBookNo, m_htisueNo})
    f->setProperty("storedText", f->text());
  // Shown as stored: the box's handling enables the VAT options and writes
  // nothing.
  chkFreeTax_Click();
  m_loading = false;
  // sideChanged runs after loading ends, so printing and the numbers panel match the loaded side.
  sideChanged();

  // The lines, then the entry row dated as the last line or the remembered date.
  const std::vector<DirectTaxLine>& lines = inv->lines;
  // With no lines, the entry date is the issue date. With lines, the last line's deal date is used
  // only when no date is remembered yet, so a remembered date wins.
  if (lines.empty())
    m_sLineDate = h.issuedate;
  else if (m_sLineDate.isEmpty())
    m_sLineDate = lines.back().dealdate;
  sheet::Sheet& s = spList()->sheet();
  m_lines->load(int(lines.size()), [&](int row, int index) {
    const DirectTaxLine& l = lines[size_t(index)];
    s.setText(row, kImDate, l.dealdate);
    s.setText(row, kImItem, l.pname);
    s.setText(row, kImUnit, l.unit);
    s.setValue(row, kImQnt, l.qnt);
    s.setValue(row, kImPrice, l.price);
    s.setValue(row, kImAmount, l.amount);
    s.setValue(row, kImTax, l.tax);
    s.setValue(row, kImSeq, l.seq);
  });
  showTotals();
  // An invoice without lines still loads and returns true. The message is shown only while the
  // window is visible.
  if (lines.empty() && isVisible()) MyFloatMsg(NoSearchResultText(), 500, 1);
  if (isVisible()) spList()->setFocus(Qt::OtherFocusReason);
  return true;
}

void FrmTax_immd::DispData(const QString& code) { DispMaster(code); }

void FrmTax_immd::firstShown() {
  if (m_code.isEmpty()) m_fbCust->setFocus(Qt::OtherFocusReason);
}

// Focus goes to the grid when it has rows, and to the customer box otherwise.
void FrmTax_immd::focusWindow() {
  if (spList()->sheet().rows() > 0)
    spList()->setFocus(Qt::OtherFocusReason);
  else
    m_fbCust->setFocus(Qt::OtherFocusReason);
}
