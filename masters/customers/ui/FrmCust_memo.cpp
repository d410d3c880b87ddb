/*
 * Lets the user read and edit one customer's memo: choosing a customer in the find box loads its
 * memo into the text box, which stays read-only until a customer is loaded. Saving goes through
 * CustomerMemo::save and announces the change with AppEvents::custMemoChanged; the search looks
 * through every customer's memo and shows a chosen hit directly. m_changed follows edits and
 * decides whether closing asks to save, m_picking keeps the find box's callback from reloading
 * while a hit is shown, and m_placed centres the window once in the MDI area.
 */
#include "masters/customers/ui/FrmCust_memo.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QShortcut>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_ini.h"
#include "common/ui/form_look.h"
#include "core/app_events.h"
#include "core/messages.h"
#include "masterdata/master_store.h"
#include "masters/customers/customer_memo.h"
#include "masters/customers/ui/FrmCust_memoFind.h"
#include "platform/interaction.h"

namespace {

// Width and height alike; LoadFormIni may replace them with the stored place.
constexpr int kSize = 5000;        // twips, before the layout file
constexpr int kPanelHeight = 480;  // twips

QString searchPrompt() {
  return JoinLines({QStringLiteral("검색할 메모 내용을 입력하세요."),
                    QStringLiteral("모든 거래처를 대상으로 검색합니다."),
                    QStringLiteral("전체메모 조회는 *를 입력하세요.")});
}

}  // namespace

FrmCust_memo::FrmCust_memo(QWidget* parent)
    : FormBase(QStringLiteral("FrmCust_memo"), parent),
      fbCust(new ucFindBox(QStringLiteral("fbCust"), nullptr)),
      Text1(new QPlainTextEdit(this)),
      m_pnlTop(new QFrame(this)),
      m_btnSave(new CommandButton(QStringLiteral("btnSave"), QStringLiteral("저장 F2"), m_pnlTop, 0,
                                  0, 900, 375)),
      m_btnFind(new CommandButton(QStringLiteral("btnFind"), QStringLiteral("검색 F5"), m_pnlTop, 0,
                                  0, 900, 375)) {
  setWindowTitle(QStringLiteral("거래처별 메모"));
  resize(TwipsToPx(kSize), TwipsToPx(kSize));

  m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
  m_pnlTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
  auto* row = new QHBoxLayout(m_pnlTop);
  row->setContentsMargins(TwipsToPx(45), 0, TwipsToPx(45), 0);
  row->setSpacing(TwipsToPx(45));
  auto* label = new QLabel(QStringLiteral("거래처:"), m_pnlTop);
  label->setObjectName(QStringLiteral("Label1"));
  row->addWidget(label);
  // fbCust is created without a parent and moved into the top panel once the panel's row exists.
  fbCust->setParent(m_pnlTop);
  fbCust->setFindType(FindCustomer);
  fbCust->setCodeShow(false);
  fbCust->setAutoTab(false);
  fbCust->setAddNew(false);
  QFont bold = fbCust->nameFont();
  bold.setBold(true);
  fbCust->setNameFont(bold);
  fbCust->setMinimumWidth(TwipsToPx(1500));
  fbCust->setFixedHeight(TwipsToPx(345));
  // Stretch 1 gives the find box the width the label and buttons leave.
  row->addWidget(fbCust, 1);
  for (CommandButton* b : {m_btnSave, m_btnFind}) {
    b->setFixedSize(TwipsToPx(900), TwipsToPx(375));
    row->addWidget(b);
  }

  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(ScreenFont(9.75));
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Typing into the read-only text is caught in eventFilter to send the user to the customer box.
  Text1->installEventFilter(this);

  SetFormLook(this, true);
  m_changed = false;
  fbCust->setText(QString());
  setLocked(true);

  connect(Text1, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
  connect(fbCust, &ucFindBox::FindComplete, this, &FrmCust_memo::onFindComplete);
  connect(m_btnSave, &QPushButton::clicked, this, [this] { SaveMemo(); });
  connect(m_btnFind, &QPushButton::clicked, this, &FrmCust_memo::FindMemo);
  const std::pair<QKeySequence, std::function<void()>> keys[] = {
      {QKeySequence(Qt::Key_F2), [this] { SaveMemo(); }},
      {QKeySequence(Qt::Key_F5), [this] { FindMemo(); }},
      {QKeySequence(Qt::Key_Escape), [this] { CloseChildForm(this); }}};
  for (const auto& [key, action] : keys)
    connect(FormKey(this, key), &QShortcut::activated, this, action);
  // Cleared again after the connections, so the window opens with no pending change.
  m_changed = false;

  LoadFormIni(this, false);
  // Runs before the layout file's place is applied at the first showing.
  installEventFilter(this);
}

bool FrmCust_memo::locked() const { return Text1->isReadOnly(); }

void FrmCust_memo::setLocked(bool locked) { Text1->setReadOnly(locked); }

bool FrmCust_memo::Proc_Load() {
  Text1->setPlainText(CustomerMemo::load(fbCust->code()));
  // setPlainText fires textChanged, which sets m_changed, so the flag is cleared only after the
  // text is in.
  m_changed = false;
  setLocked(false);
  return true;
}

void FrmCust_memo::onFindComplete(bool found) {
  // A pick from the search shows its own memo.
  if (m_picking) return;
  // A customer not found empties and locks the text box.
  if (!found) {
    Text1->clear();
    setLocked(true);
    return;
  }
  if (Proc_Load()) Text1->setFocus(Qt::OtherFocusReason);
}

// The result tells queryUnload whether the window may close after a Yes.
bool FrmCust_memo::SaveMemo() {
  const QString code = fbCust->code();
  if (code.isEmpty()) {
    MsgInfo(QStringLiteral("거래처가 선택되지 않았습니다."));
    fbCust->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const QString memo = Text1->toPlainText();
  switch (CustomerMemo::save(code, memo)) {
    case CustomerMemo::SaveOutcome::Saved:
      m_changed = false;
      MyFloatMsg(SavedText(), 500, 1);
      // Listeners learn the code and whether the stored memo now counts as existing.
      emit AppEvents::instance().custMemoChanged(code, CustomerMemo::exists(memo));
      return true;
    case CustomerMemo::SaveOutcome::NoRow:
      MyFloatMsg(SaveFailedText(), 500, 1);
      return false;
    // No message is shown here for this outcome.
    case CustomerMemo::SaveOutcome::Failed:
      return false;
  }
  return false;
}

void FrmCust_memo::FindMemo() {
  // The box opens with "*", which lists every memo; Cancel or a blank word does nothing.
  QString word = QStringLiteral("*");
  if (!Seam().inputBox(searchPrompt(), QStringLiteral("메모검색"), &word)) return;
  if (word.trimmed().isEmpty()) return;
  const QList<CustomerMemo::Hit> hits = CustomerMemo::search(word);
  if (hits.isEmpty()) {
    MsgInfo(word == QLatin1String("*")
                ? QStringLiteral("메모가 기록된 거래처가 없습니다.")
                : QStringLiteral("검색어에 해당하는 메모를 찾을 수 없습니다."));
    return;
  }
  QStringList lines;
  for (const CustomerMemo::Hit& hit : hits) lines << CustomerMemo::hitLine(hit);
  FrmCust_memoFind list(this);
  list.setLines(lines);
  PositionFormAt(&list, this, 2, 5);
  ShowModal(&list);
  const QString chosen = list.Result();
  // An empty result leaves the memo shown as it is.
  if (chosen.isEmpty()) return;
  for (const CustomerMemo::Hit& hit : hits) {
    if (hit.code != chosen) continue;
    // Unsaved changes of the memo shown before are dropped.
    m_picking = true;
    fbCust->FindName(hit.code);
    m_picking = false;
    Text1->setPlainText(hit.note);
    m_changed = false;
    setLocked(false);
    return;
  }
  MsgInfo(QStringLiteral("메모를 찾을 수 없습니다."));
}

bool FrmCust_memo::queryUnload() {
  // The window's place is stored on every close attempt, even one cancelled below.
  if (FormPlaceChanged(this)) SaveFormIni(this);
  if (!m_changed) return true;
  // Yes closes only when SaveMemo succeeds, No closes dropping the edits, Cancel keeps the window
  // open.
  switch (
      MsgYesNoCancel(QStringLiteral("변경된 내용이 저장되지 않았습니다. 지금 저장하시겠습니까?"))) {
    case vbYes:
      // The typed memo is never lost: the window closes once it is stored.
      return SaveMemo();
    case vbNo:
      return true;
    default:
      return false;
  }
}

bool FrmCust_memo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this && event->type() == QEvent::Show && !m_placed) {
    m_placed = true;
    // In the middle of the main window's client area, unless the layout
    // file (applied right after) says otherwise.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // For a 1000×700 viewport and a 400×300 window the position is (300, 200); a window larger
    // than the area is pinned at 0.
    if (sub && MdiArea()) {
      const QSize area = MdiArea()->viewport()->size();
      sub->move(qMax(0, (area.width() - sub->width()) / 2),
                qMax(0, (area.height() - sub->height()) / 2));
    }
  }
  // While locked, only input that would enter text is refused: a printable character without Ctrl
  // or Alt, or an input method's committed text; arrows, Tab and Ctrl shortcuts pass on.
  if (watched == Text1 && locked()) {
    bool typing = false;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    } else if (event->type() == QEvent::InputMethod) {
      typing = !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty();
    }
    if (typing) {
      MsgInfo(QStringLiteral("거래처를 먼저 입력하세요."));
      fbCust->setFocus(Qt::OtherFocusReason);
      return true;
    }
  }
  return FormBase::eventFilter(watched, event);
}

void FrmCust_memo::resizeEvent(QResizeEvent* event) {
  FormBase::resizeEvent(event);
  // Skipped while minimized; the panel takes the full width and the text box the height below it.
  if (isMinimized()) return;
  const int top = TwipsToPx(kPanelHeight);
  m_pnlTop->setGeometry(0, 0, width(), top);
  Text1->setGeometry(0, top, m_pnlTop->width(), qMax(0, height() - top));
}

void FrmCust_memo::showEvent(QShowEvent* event) {
  FormBase::showEvent(event);
  // Focus starts in the customer box until a memo is open.
  if (locked()) fbCust->setFocus(Qt::OtherFocusReason);
}
