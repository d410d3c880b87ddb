/*
 * The estimate editor window: a header panel of fields and commands above a line grid, laid out
 * from twip constants and re-laid on each resize. Header fields are written one at a time: the
 * text a field has on focus-in is kept, and on focus-out a changed value goes to UpdateMaster
 * under the column its object name maps to. A refused write reads the stored value back into that
 * one field. m_loading keeps these writes off while the window fills fields from the store. An
 * estimate without a code writes no header field; choosing a customer opens the grid's entry row,
 * from which the first line is typed.
 */
#include "slips/estimates/ui/FrmSlip_esti.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QShortcut>

#include "business/ui/ucFindBox.h"
#include "common/numbers.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/estimates/ui/FrmEsti_sel.h"

using namespace estimate;

namespace {

// The design, in twips.
constexpr int kWidth = 12660;
constexpr int kHeight = 8400;
constexpr int kMinSize = 4500;
constexpr int kRowHeight = 330;
constexpr int kRowStep = 390;
constexpr int kTop = 90;
// The header panel's height: six row steps below the top margin plus 60, so 90 + 6 * 390 + 60 =
// 2490 twips.
constexpr int kTopHeight = kTop + 6 * kRowStep + 60;
constexpr int kLabelWidth = 1020;
// fieldLeft puts a field right after its caption: column 1 gives 3660 + 1020 + 30 = 4710 twips.
constexpr int kColumns[] = {90, 3660, 7290};  // where each column's caption stands
constexpr int kButtonsLeft = 10080;
constexpr int kButtonWidth = 1230;
constexpr int kGap = 45;

// Every geometry is designed in twips and goes through TwipsToPx only here and in twips().
int px(int twips) { return TwipsToPx(twips); }
QRect twips(int left, int top, int width, int height = kRowHeight) {
  return {px(left), px(top), px(width), px(height)};
}
// Row 2, for example, starts at 90 + 2 * 390 = 870 twips.
int rowTop(int row) { return kTop + row * kRowStep; }
int fieldLeft(int column) { return kColumns[column] + kLabelWidth + 30; }

}  // namespace

// The print checkboxes are set before connectHeader connects their toggled signals, so opening
// saves no option. btnNew_Click runs after InitSpread and LoadFormIni to leave a blank estimate.
// m_loading is cleared only as the last step, so filling the fields during construction writes
// nothing.
FrmSlip_esti::FrmSlip_esti(QWidget* parent) : FormBase(QStringLiteral("FrmSlip_esti"), parent) {
  setWindowTitle(QStringLiteral("견적서"));
  setMinimumSize(px(kMinSize), px(kMinSize));
  resize(px(kWidth), px(kHeight));
  buildTop();
  buildList();
  SetFormLook(this, true);
  fbCust->setFilterVal(QStringLiteral("1"));
  cboField[0]->addItems({QStringLiteral("현금"), QStringLiteral("어음")});
  cboField[1]->addItems(
      {QStringLiteral("1개월"), QStringLiteral("2개월"), QStringLiteral("3개월")});
  const PrintOptions options = ReadPrintOptions();
  chkNoPrnNorm->setChecked(options.hideNorm);
  chkPrnDate->setChecked(options.yearMonthOnly);
  chkPrnNo->setChecked(options.printNumber);
  // The option's text is read as its leading number, so "1" (the default) gives 1.
  m_iUseSpecPri =
      int(LeadingNumber(GetOption(QStringLiteral("특별단가사용"), QStringLiteral("1"))));
  InitSpread();
  LoadFormIni(this, false);
  buildKeys();
  connectHeader();
  installEventFilter(this);
  btnNew_Click();
  m_loading = false;
}

FrmSlip_esti::~FrmSlip_esti() = default;

QString FrmSlip_esti::code() const { return m_sCode; }

void FrmSlip_esti::buildTop() {
  pnlTop = RaisedPanel(QStringLiteral("pnlTop"), this);
  QWidget* p = pnlTop;
  // Caption panels are kept in pnlLabel under their own index, and these indexes do not follow row
  // order.
  const auto label = [&](int index, const QString& caption, int column, int row) {
    pnlLabel.insert(index, FieldCaptionPanel(
                               caption, p, {kColumns[column], rowTop(row), kLabelWidth, kRowHeight},
                               index, Qt::AlignCenter));
  };
  const auto valuePanel = [&](const QString& name, int left, int row, int width) {
    return ValuePanel(name, p, {left, rowTop(row), width, kRowHeight});
  };
  // The object name "htField(n)" matters: headerFocusOut maps it to the column that gets written.
  const auto text = [&](int index, int left, int row, int width) {
    auto* f = new TextField(QStringLiteral("htField(%1)").arg(index), p);
    f->setIndex(index);
    f->setGeometry(twips(left, rowTop(row), width));
    htField.insert(index, f);
    return f;
  };
  const auto check = [&](const QString& name, const QString& caption, int left, int row) {
    auto* c = new QCheckBox(caption, p);
    c->setObjectName(name);
    c->setGeometry(px(left), px(rowTop(row)), c->sizeHint().width(), px(kRowHeight));
    return c;
  };

  // Row 0: the number (and whether it prints), the customer.
  label(0, QStringLiteral("견적번호"), 0, 0);
  lblCode = valuePanel(QStringLiteral("lblCode"), fieldLeft(0), 0, 1650);
  chkPrnNo = check(QStringLiteral("chkPrnNo"), QStringLiteral("인쇄"), fieldLeft(0) + 1710, 0);
  label(1, QStringLiteral("*거래처명"), 1, 0);
  fbCust = new ucFindBox(QStringLiteral("fbCust"), p);
  fbCust->setFindType(FindCustomer);
  fbCust->setAddNew(true);
  fbCust->setAutoTab(false);
  fbCust->setGeometry(twips(fieldLeft(1), rowTop(0), 2520));
  // Row 1: the dates; the customer's telephone.
  label(2, QStringLiteral("견적일자"), 0, 1);
  hdField[0] = new DateField(QStringLiteral("hdField(0)"), p);
  hdField[0]->setGeometry(twips(fieldLeft(0), rowTop(1), 1650));
  label(4, QStringLiteral("납품예정일"), 1, 1);
  hdField[1] = new DateField(QStringLiteral("hdField(1)"), p);
  hdField[1]->setGeometry(twips(fieldLeft(1), rowTop(1), 1650));
  label(10, QStringLiteral("전    화"), 2, 0);
  pnlInfo[0] = valuePanel(QStringLiteral("pnlInfo(0)"), fieldLeft(2), 0, 1650);
  label(11, QStringLiteral("팩    스"), 2, 1);
  pnlInfo[1] = valuePanel(QStringLiteral("pnlInfo(1)"), fieldLeft(2), 1, 1650);
  // Row 2: the amount with its words.
  label(3, QStringLiteral("견적금액"), 0, 2);
  // htField[4] is the amount: whole numbers only, negatives allowed, with thousands separators.
  // Its text also drives lblHanKum.
  TextField* amount = text(4, fieldLeft(0), 2, 1650);
  amount->setAcceptType(TextField::AcceptNumber);
  amount->setThousandSep(true);
  amount->setDecimals(0);
  amount->setAllowNegative(true);
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblHanKum = new QLabel(QStringLiteral("원"), p);
  lblHanKum->setObjectName(QStringLiteral("lblHanKum"));
  // The words span from just after the amount field to the right end of the customer field: 4710 +
  // 2520 - 1140 - 1710 = 4380 twips.
  lblHanKum->setGeometry(
      twips(fieldLeft(0) + 1710, rowTop(2), fieldLeft(1) + 2520 - fieldLeft(0) - 1710));
  label(7, QStringLiteral("지불조건"), 2, 2);
  // Row 3: the content; the validity.
  label(8, QStringLiteral("견적내용"), 0, 3);
  text(3, fieldLeft(0), 3, fieldLeft(1) + 2520 - fieldLeft(0));
  label(6, QStringLiteral("유효기간"), 2, 3);
  // cboField[0] (row 2) is the payment terms and cboField[1] (row 3) is the validity. Both are
  // editable, so free text is kept.
  for (int i = 0; i < 2; ++i) {
    cboField[i] = new QComboBox(p);
    cboField[i]->setObjectName(QStringLiteral("cboField(%1)").arg(i));
    cboField[i]->setEditable(true);
    cboField[i]->setGeometry(twips(fieldLeft(2), rowTop(2 + i), 1650));
  }
  // Row 4: reference and remarks; the VAT.
  label(5, QStringLiteral("참    조"), 0, 4);
  text(0, fieldLeft(0), 4, 2520);
  label(9, QStringLiteral("비    고"), 1, 4);
  text(5, fieldLeft(1), 4, 2520);
  const QString vat[] = {QStringLiteral("부가세 포함"), QStringLiteral("부가세 별도")};
  for (int i = 0; i < 2; ++i) {
    OptVat[i] = new QRadioButton(vat[i], p);
    OptVat[i]->setObjectName(QStringLiteral("OptVat(%1)").arg(i));
    OptVat[i]->setGeometry(twips(kColumns[2] + 90 + i * 1380, rowTop(4), 1350));
  }
  // OptVat[0], prices including VAT, stands for vattype 1, the Header default.
  OptVat[0]->setChecked(true);
  // Row 5: the print options.
  chkNoPrnNorm = check(QStringLiteral("chkNoPrnNorm"), QStringLiteral("인쇄시 규격 숨김"),
                       kColumns[0] + 90, 5);
  chkPrnDate = check(QStringLiteral("chkPrnDate"), QStringLiteral("년월만 인쇄"), kColumns[1], 5);

  // The commands, two by two at the right.
  const auto button = [&](const QString& name, const QString& caption, int column, int row) {
    // Buttons are placed 45 twips apart across and 450 twips per row down.
    return new CommandButton(name, caption, p, kButtonsLeft + column * (kButtonWidth + 45),
                             rowTop(0) + row * 450, kButtonWidth, 405);
  };
  btnNew = button(QStringLiteral("btnNew"), QStringLiteral("새 견적서(&N)"), 0, 0);
  btnRecDel = button(QStringLiteral("btnRecDel"), QStringLiteral("전체삭제"), 1, 0);
  btnRecDel->setForeColor(Qt::red);
  btnFind = button(QStringLiteral("btnFind"), QStringLiteral("검색 F3"), 0, 1);
  btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7"), 1, 1);
  btnPrnSale = button(QStringLiteral("btnPrnSale"), QStringLiteral("납품서(&P)"), 0, 2);
  btnMoveSale = button(QStringLiteral("btnMoveSale"), QStringLiteral("매출로 넘김"), 1, 2);
  btnClose = button(QStringLiteral("btnClose"), CloseCaption(), 1, 3);
  // The transfer to sales writes no sales rows yet: it stays in view,
  // never enabled.
  btnMoveSale->setEnabled(false);
}

// The grid's size is set only in resizeEvent.
void FrmSlip_esti::buildList() {
  pnlList = RaisedPanel(QStringLiteral("pnlList"), this);
  spList = new sheet::SpreadGrid(pnlList);
  spList->setObjectName(QStringLiteral("spList"));
}

void FrmSlip_esti::buildKeys() {
  // F3 and F7 do the same as btnFind and btnPrint.
  connect(FormKey(this, Qt::Key_F3), &QShortcut::activated, this, &FrmSlip_esti::btnFind_Click);
  connect(FormKey(this, Qt::Key_F7), &QShortcut::activated, this,
          [this] { PrintEstimate(PrintKind::Estimate); });
}

void FrmSlip_esti::connectHeader() {
  connect(btnNew, &QPushButton::clicked, this, &FrmSlip_esti::btnNew_Click);
  connect(btnRecDel, &QPushButton::clicked, this, &FrmSlip_esti::btnRecDel_Click);
  connect(btnFind, &QPushButton::clicked, this, &FrmSlip_esti::btnFind_Click);
  connect(btnPrint, &QPushButton::clicked, this, [this] { PrintEstimate(PrintKind::Estimate); });
  connect(btnPrnSale, &QPushButton::clicked, this,
          [this] { PrintEstimate(PrintKind::DeliveryNote); });
  connect(btnClose, &QPushButton::clicked, this, [this] { CloseChildForm(this); });
  connect(fbCust, &ucFindBox::FindComplete, this, &FrmSlip_esti::fbCust_FindComplete);
  // Separators are removed first, so "12,000" goes to AmountToKorean as "12000".
  connect(htField[4], &QLineEdit::textChanged, this, [this](const QString& t) {
    lblHanKum->setText(AmountToKorean(QString(t).remove(QLatin1Char(','))));
  });
  for (int i = 0; i < 2; ++i)
    connect(OptVat[i], &QRadioButton::clicked, this, [this, i] { OptVat_Click(i); });
  // Saved on every click while the window is shown; setting them at
  // opening writes nothing.
  const std::pair<QCheckBox*, PrintOption> options[] = {{chkNoPrnNorm, PrintOption::HideNorm},
                                                        {chkPrnDate, PrintOption::YearMonthOnly},
                                                        {chkPrnNo, PrintOption::PrintNumber}};
  for (const auto& [box, option] : options)
    connect(box, &QCheckBox::toggled, this, [this, option = option](bool on) {
      if (isVisible()) SavePrintOption(option, on);
    });
  // For the dates, their inner editors are watched, since those are what take the focus. The radio
  // buttons are watched for key navigation and focus-in only: no column is mapped to their names,
  // so leaving them writes nothing. The VAT is written on click instead.
  QList<QWidget*> watched{
      hdField[0]->editor(), hdField[1]->editor(), cboField[0], cboField[1], OptVat[0], OptVat[1]};
  for (int i : {0, 3, 4, 5}) watched << htField[i];
  for (QWidget* w : watched) w->installEventFilter(this);
}

// Each event goes on to FormBase::eventFilter afterwards, except an up/down key on a radio button
// that KeyNavUpDown reports as handled. Left/right keys on the combos are never consumed.
bool FrmSlip_esti::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (watched == this && event->type() == QEvent::Show) {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // When FormPlaceChanged(this) is false, the window is centred across the MDI viewport at the
    // top: a 1000 px viewport and an 800 px window give x = 100, and a window wider than the
    // viewport gives x = 0.
    if (sub && MdiArea() && !FormPlaceChanged(this))
      sub->move(qMax(0, (MdiArea()->viewport()->width() - sub->width()) / 2), 0);
  } else if (event->type() == QEvent::KeyPress && (w == cboField[0] || w == cboField[1])) {
    KeyNavLeftRight(static_cast<QKeyEvent*>(event));
  } else if (event->type() == QEvent::KeyPress && (w == OptVat[0] || w == OptVat[1])) {
    if (KeyNavUpDown(static_cast<QKeyEvent*>(event))) return true;
  } else if (w && w != this && event->type() == QEvent::FocusIn) {
    headerFocusIn(w, static_cast<QFocusEvent*>(event)->reason());
  } else if (w && w != this && event->type() == QEvent::FocusOut) {
    // A combo's own list, or another window, taking the focus for a while
    // is no move between fields.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    auto* combo = qobject_cast<QComboBox*>(w);
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
        !(combo && combo->view()->isVisible()))
      headerFocusOut(w);
  }
  return FormBase::eventFilter(watched, event);
}

void FrmSlip_esti::showEvent(QShowEvent* event) {
  FormBase::showEvent(event);
  // Only a new estimate starts at the customer; a shown one keeps the focus wherever DispDetail
  // put it.
  if (m_sCode.isEmpty()) fbCust->nameBox()->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_esti::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  // A minimized window has no size to lay out by.
  if (isMinimized()) return;
  // The header across the top, the lines below it keeping their margin.
  const int w = width();
  pnlTop->setGeometry(0, 0, w, px(kTopHeight));
  const int listTop = pnlTop->height();
  pnlList->setGeometry(0, listTop, w, qMax(0, height() - listTop));
  const int m = px(kGap);
  // Each size is clamped at zero so a very small window gives no negative geometry.
  spList->setGeometry(m, m, qMax(0, pnlList->width() - 2 * m), qMax(0, pnlList->height() - 2 * m));
}

bool FrmSlip_esti::queryUnload() {
  // Placement is saved only when it changed; closing is never refused.
  if (FormPlaceChanged(this)) SaveFormIni(this);
  return true;
}

// ---- the header -----------------------------------------------------------------

void FrmSlip_esti::ClearMaster(bool keepCust) {
  setShownCode(QString());
  hdField[0]->setToday();
  hdField[1]->setToday();
  for (QComboBox* c : cboField) c->setCurrentText(QString());
  for (auto it = htField.begin(); it != htField.end(); ++it)
    (*it)->setText(it.key() == 4 ? QStringLiteral("0") : QString());
  m_iState = 0;
  btnPrnSale->setEnabled(false);
  if (!keepCust) {
    fbCust->setText(QString());
    for (CaptionPanel* p : pnlInfo) p->setCaption(QString());
    m_terms = {};
  }
}

void FrmSlip_esti::btnNew_Click() {
  ClearMaster(false);
  m_lines->clear();
  if (isVisible()) fbCust->nameBox()->setFocus(Qt::OtherFocusReason);
}

// btnNew is enabled only while an estimate is shown, since a new one is already blank. The
// delivery-note print is turned on elsewhere, only by a stored state other than 0.
void FrmSlip_esti::setShownCode(const QString& code) {
  m_sCode = code;
  lblCode->setCaption(code);
  const bool shown = !code.trimmed().isEmpty();
  btnRecDel->setEnabled(shown);
  btnNew->setEnabled(shown);
  if (!shown) btnPrnSale->setEnabled(false);
}

void FrmSlip_esti::DispCustInfo() {
  // Clearing first means a failed or empty read shows nothing of the previous customer.
  for (CaptionPanel* p : pnlInfo) p->setCaption(QString());
  m_terms = {};
  try {
    if (const auto terms = ReadCustomerTerms(fbCust->code())) {
      m_terms = *terms;
      pnlInfo[0]->setCaption(terms->tel);
      pnlInfo[1]->setCaption(terms->fax);
    }
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispCustInfo"), objectName());
  }
}

void FrmSlip_esti::fbCust_FindComplete(bool succ) {
  if (!succ) return;
  DispCustInfo();
  // A customer chosen while an estimate is shown starts a new estimate for
  // that customer: a stored estimate keeps its customer.
  if (!m_sCode.isEmpty()) {
    // The customer stays chosen; the shown estimate and its lines are cleared.
    ClearMaster(true);
    m_lines->clear();
  }
  // An empty grid gets its entry row so the first line can be typed there.
  if (spList->sheet().rows() == 0) m_lines->appendEntryRow();
  spList->setActiveCell(m_lines->entryRow(), 1);
  spList->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_esti::DispData(const QString& code) {
  if (!DispMaster(code)) return;
  DispDetail();
}

bool FrmSlip_esti::DispMaster(const QString& code) {
  // Everything is cleared first, so an empty code, a failed read or a missing estimate all leave a
  // blank new estimate.
  ClearMaster(false);
  m_lines->clear();
  if (code.isEmpty()) return false;
  std::optional<Header> h;
  try {
    h = ReadHeader(code);
    if (h) fbCust->FindName(h->ccode);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispMaster"), objectName());
    return false;
  }
  if (!h) {
    MsgInfo(EstimateMissingText(code));
    return false;
  }
  // Set for the whole fill so headerFocusOut writes nothing back.
  m_loading = true;
  setShownCode(h->code);
  DispCustInfo();
  hdField[0]->setText(h->estidate);
  hdField[1]->setText(h->derivedate);
  htField[3]->setText(h->title);
  htField[4]->setValue(h->amount);
  // vattype 0 selects "부가세 별도"; any other value selects "부가세 포함".
  OptVat[h->vattype == 0 ? 1 : 0]->setChecked(true);
  htField[0]->setText(h->refer);
  cboField[0]->setCurrentText(h->paytype);
  cboField[1]->setCurrentText(h->validate);
  htField[5]->setText(h->bigo);
  // The fields now match the store, so none counts as changed.
  for (TextField* f : htField) f->setChanged(false);
  m_iState = h->state;
  btnPrnSale->setEnabled(m_iState != 0);
  m_loading = false;
  return true;
}

void FrmSlip_esti::DispDetail() {
  std::vector<Line> lines;
  try {
    // After a failed read, lines stays empty and the grid is loaded with no lines.
    lines = ReadLines(m_sCode);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispDetail"), objectName());
  }
  if (lines.empty() && isVisible()) MyFloatMsg(QStringLiteral("검색된 결과가 없습니다."));
  // load gets the count and a callback that fills each grid row from lines by index.
  m_lines->load(int(lines.size()),
                [&](int row, int index) { showLine(row, lines[size_t(index)]); });
  spList->setActiveCell(m_lines->entryRow(), 1);
  if (isVisible()) spList->setFocus(Qt::OtherFocusReason);
}

// Collects the header as typed on screen; ocode and state keep their Header defaults, and code is
// empty for a new estimate.
Header FrmSlip_esti::typedHeader() const {
  Header h;
  h.code = m_sCode;
  h.ccode = fbCust->code();
  h.estidate = hdField[0]->text();
  h.derivedate = hdField[1]->text();
  h.title = htField[3]->text();
  h.amount = htField[4]->value();
  h.vattype = OptVat[0]->isChecked() ? 1 : 0;
  h.refer = htField[0]->text();
  h.validate = cboField[1]->currentText();
  h.paytype = cboField[0]->currentText();
  h.bigo = htField[5]->text();
  return h;
}

namespace {
// Any other widget, such as a radio button, compares as empty text.
QString fieldText(QWidget* field) {
  if (auto* c = qobject_cast<QComboBox*>(field)) return c->currentText();
  if (auto* e = qobject_cast<QLineEdit*>(field)) return e->text();
  return QString();
}
}  // namespace

void FrmSlip_esti::headerFocusIn(QWidget* field, Qt::FocusReason reason) {
  // Coming back from the field's own list keeps the text it had before.
  if (!m_focusText.contains(field)) m_focusText.insert(field, fieldText(field));
  auto* c = qobject_cast<QComboBox*>(field);
  // The list opens when the combo is entered by keyboard or mouse, but not when its list closes or
  // the window is reactivated.
  if (c && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) c->showPopup();
}

void FrmSlip_esti::headerFocusOut(QWidget* field) {
  if (m_loading || !m_focusText.contains(field)) return;
  // The kept text is taken out even when nothing is written, so a field typed before the first
  // line is saved is stored only by the header insert that SaveNewLine makes.
  const QString before = m_focusText.take(field);
  // Before the first line the fields wait for the header's insert.
  if (m_sCode.isEmpty()) return;
  const QString now = fieldText(field);
  if (now == before) return;
  static const QHash<QString, QString> columns{
      {QStringLiteral("hdField(0)"), QStringLiteral("estidate")},
      {QStringLiteral("hdField(1)"), QStringLiteral("derivedate")},
      {QStringLiteral("cboField(0)"), QStringLiteral("paytype")},
      {QStringLiteral("cboField(1)"), QStringLiteral("validate")},
      {QStringLiteral("htField(0)"), QStringLiteral("refer")},
      {QStringLiteral("htField(3)"), QStringLiteral("title")},
      {QStringLiteral("htField(4)"), QStringLiteral("amount")},
      {QStringLiteral("htField(5)"), QStringLiteral("bigo")}};
  // The date editors are inside their fields, which carry the names.
  QWidget* named = qobject_cast<DateField*>(field->parentWidget()) ? field->parentWidget() : field;
  const QString column = columns.value(named->objectName());
  if (column.isEmpty()) return;
  // The amount goes as the field's value with no decimals: a shown "1,234" is sent as "1234".
  // Other fields send their text unchanged.
  writeHeaderField(
      column,
      column == QLatin1String("amount") ? QString::number(htField[4]->value(), 'f', 0) : now,
      named);
}

void FrmSlip_esti::writeHeaderField(const QString& column, const QString& value, QWidget* field) {
  // UpdateMaster has already told the user of a refusal or failure, and nothing was written; the
  // field shows the stored value again.
  if (!UpdateMaster(m_sCode, column, value)) showStoredHeaderField(field);
}

void FrmSlip_esti::showStoredHeaderField(QWidget* field) {
  std::optional<Header> h;
  // A read failure is reported under "DispMaster" and leaves the field as typed.
  try {
    h = ReadHeader(m_sCode);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("DispMaster"), objectName());
  }
  if (!h) return;
  // Only the field passed in is refilled; for either VAT button the stored vattype selects the
  // button again.
  m_loading = true;
  if (field == hdField[0]) hdField[0]->setText(h->estidate);
  if (field == hdField[1]) hdField[1]->setText(h->derivedate);
  if (field == cboField[0]) cboField[0]->setCurrentText(h->paytype);
  if (field == cboField[1]) cboField[1]->setCurrentText(h->validate);
  if (field == htField[0]) htField[0]->setText(h->refer);
  if (field == htField[3]) htField[3]->setText(h->title);
  if (field == htField[4]) htField[4]->setValue(h->amount);
  if (field == htField[5]) htField[5]->setText(h->bigo);
  if (field == OptVat[0] || field == OptVat[1]) OptVat[h->vattype == 0 ? 1 : 0]->setChecked(true);
  m_loading = false;
}

void FrmSlip_esti::OptVat_Click(int index) {
  // A click while hidden, or before the first line gives a code, writes nothing.
  if (!isVisible() || m_sCode.isEmpty()) return;
  writeHeaderField(QStringLiteral("vattype"),
                   index == 0 ? QStringLiteral("1") : QStringLiteral("0"), OptVat[index]);
}

void FrmSlip_esti::btnRecDel_Click() {
  if (m_sCode.trimmed().isEmpty()) {
    MsgInfo(QStringLiteral("삭제할 자료를 먼저 검색하세요."));
    return;
  }
  const QString question = QStringLiteral(
      "현재 견적서를 삭제하시겠습니까?\r\n삭제시 모든 내역이 한꺼번에 삭제 됩니다.\r\n\r\n"
      "※한 줄만 삭제 할 경우는 삭제할 줄에 커서를 두고 [F4]키를 누르세요.      ");
  // The question defaults to No; declining returns the focus to the grid.
  if (MsgYesNo(question, QStringLiteral("견적서 삭제"), false) != vbYes) {
    spList->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The store reports its own refusals; only a deletion that went through clears to a new
  // estimate.
  if (DeleteEstimate(m_sCode)) btnNew_Click();
}

void FrmSlip_esti::btnFind_Click() {
  QString chosen;
  {
    FrmEsti_sel picker(this);
    // Rows are filled before the picker is placed under btnFind and shown modally.
    picker.DoReport();
    PositionFormAt(&picker, btnFind, 0, 3);
    ShowModal(&picker);
    chosen = picker.Result();
  }
  if (!chosen.isEmpty()) DispData(chosen);
}

void FrmSlip_esti::PrintEstimate(PrintKind kind) {
  // Printing uses the values as shown on screen and the checkboxes' current states, not values
  // read again from the store.
  const ShownEstimate shown{m_sCode, hdField[0]->text(), hdField[1]->text(), htField[4]->value(),
                            OptVat[0]->isChecked()};
  const PrintOptions options{chkNoPrnNorm->isChecked(), chkPrnDate->isChecked(),
                             chkPrnNo->isChecked()};
  estimate::PrintEstimate(kind, shown, options);
}
