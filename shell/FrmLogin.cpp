/*
 * Runs the login window: an ID box forced to capitals, a masked password box and a tick that
 * remembers the password. The constructor fills the boxes from the settings. An event filter on
 * all three controls turns Enter into a login try and Escape into the quit question. tryLogin
 * checks the pair against the database and counts the tries. Every way out goes through close(),
 * and closeEvent hands the result once to the outcome callback or to the program's flow.
 */
#include "shell/FrmLogin.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QValidator>

#include "common/base64.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "platform/interaction.h"
#include "shell/app_flow.h"
#include "shell/backgrounds.h"

namespace {

// Put in the password box when the ID has an empty password; typedPassword reads it back as empty
// text.
const QString kHint = QStringLiteral("엔터를 치세요");

// Every character typed into the login ID box becomes its capital.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Capitalises in place and never rejects, so typed or pasted "admin" is held as "ADMIN".
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// Positions come in twips and are turned to pixels; both login boxes share the bold font and the
// pale green base.
QLineEdit* makeField(QWidget* parent, const QString& name, int x, int y, int w, int h) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setGeometry(TwipsToPx(x), TwipsToPx(y), TwipsToPx(w), TwipsToPx(h));
  QFont font;
  font.setFamilies({QStringLiteral("굴림"), QString::fromLatin1(kScreenFontFamily)});
  font.setPointSizeF(9.75);
  font.setBold(true);
  field->setFont(font);
  QPalette pal = field->palette();
  pal.setColor(QPalette::Base, QColor(238, 255, 238));
  field->setPalette(pal);
  field->setTextMargins(1, 0, 1, 0);
  return field;
}

}  // namespace

QString EncodeRememberedPassword(const QString& password) {
  const QByteArray bytes = ToCp949(password);
  // The round trip catches characters the code page cannot hold: they come back different, the
  // compare fails and nothing is remembered.
  if (FromCp949(bytes) != password) return QString();
  bool ok = false;
  // Each byte becomes one Latin-1 character, so the encoder sees the raw code page bytes;
  // DecodeRememberedPassword reverses this with toLatin1.
  const QString encoded = Radix64Encode(QString::fromLatin1(bytes), &ok);
  return ok ? encoded : QString();
}

QString DecodeRememberedPassword(const QString& stored) {
  if (stored.isEmpty()) return QString();
  bool ok = false;
  const QString decoded = Radix64Decode(stored, &ok);
  return ok ? FromCp949(decoded.toLatin1()) : QString();
}

FrmLogin::FrmLogin(Outcome outcome)
    : FormBase(QStringLiteral("FrmLogin")), m_outcome(std::move(outcome)) {
  // Frameless, but still in the task bar: a login hidden behind another
  // window must stay reachable.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setFixedSize(TwipsToPx(5340), TwipsToPx(3450));
  setWindowTitle(g_sAppName);
  SetFormLook(this, true);
  LoadLoginBG(this);

  m_txtUser = makeField(this, QStringLiteral("txtUser"), 1305, 2340, 1335, 315);
  m_txtUser->setValidator(new UpperCaseValidator(m_txtUser));
  m_txtPass = makeField(this, QStringLiteral("txtPass"), 3435, 2340, 1650, 315);
  m_txtPass->setEchoMode(QLineEdit::Password);

  m_chkSavePwd = new QCheckBox(QStringLiteral("저장"), this);
  m_chkSavePwd->setObjectName(QStringLiteral("chkSavePwd"));
  m_chkSavePwd->setGeometry(TwipsToPx(3420), TwipsToPx(2700), TwipsToPx(690), TwipsToPx(225));
  m_chkSavePwd->setAutoFillBackground(true);
  QPalette white = m_chkSavePwd->palette();
  white.setColor(QPalette::Window, Qt::white);
  m_chkSavePwd->setPalette(white);
  m_chkSavePwd->setFocusPolicy(Qt::ClickFocus);

  // The password box comes first: the remembered ID is usually right.
  setTabOrder(m_txtPass, m_txtUser);
  // Filtering the tick box too lets Escape ask to quit from any of the three controls.
  for (QWidget* w : {static_cast<QWidget*>(m_txtUser), static_cast<QWidget*>(m_txtPass),
                     static_cast<QWidget*>(m_chkSavePwd)})
    w->installEventFilter(this);
  connect(m_chkSavePwd, &QCheckBox::clicked, this, &FrmLogin::savePasswordClicked);

  // Only a stored 1 ticks the box; a missing or other value leaves it clear.
  m_chkSavePwd->setChecked(int(LeadingNumber(ReadSetting(Setting::SavePWD))) == 1);
  QString id = ReadSetting(Setting::RecentID);
  if (id.isEmpty()) id = QStringLiteral("ADMIN");

  bool emptyPassword = false;
  // A database failure here is reported and then treated as a non-empty password, so the window
  // still opens.
  try {
    emptyPassword = IsEmptyPassword(id);
  } catch (const DbException& e) {
    ShowErrMsg(QStringLiteral("프로그램 수행도중 오류가 발생했습니다."), e.info());
  }
  if (emptyPassword) {
    // Shown in plain text; the box stays unmasked while the window is open.
    m_txtPass->setEchoMode(QLineEdit::Normal);
    m_txtPass->setText(kHint);
  } else if (m_chkSavePwd->isChecked()) {
    m_filledPassword = DecodeRememberedPassword(ReadSetting(Setting::RememberedPassword));
    m_txtPass->setText(m_filledPassword);
  }
  m_txtUser->setText(id.toUpper());
  // Read back after the upper-casing, so tryLogin compares like with like before storing a new
  // recent ID.
  m_openedId = m_txtUser->text();
  m_txtPass->setFocus();
}

QString FrmLogin::typedPassword() const {
  const QString text = m_txtPass->text();
  return text == kHint ? QString() : text;
}

bool FrmLogin::eventFilter(QObject* watched, QEvent* event) {
  // Focus on either box selects its whole text, so typing replaces it; returning false lets the
  // box still take the focus.
  if (event->type() == QEvent::FocusIn && (watched == m_txtUser || watched == m_txtPass)) {
    if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
      // The click that brought the focus places the caret after this event.
      QTimer::singleShot(0, this, [] { SelectAllText(); });
    else
      SelectAllText();
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    askQuit();
    return true;
  }
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // Enter in the password box tries the login; Enter, Up and Down in the ID box go to
  // KeyNavUpDown; other keys reach the box as usual.
  if (watched == m_txtPass && enter) {
    tryLogin();
    return true;
  }
  if (watched == m_txtUser && (enter || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
    KeyNavUpDown(key);
    return true;
  }
  return false;
}

// Handles Escape when focus is outside the filtered controls; inside them the filter consumes it,
// so the question comes once per key.
void FrmLogin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    askQuit();
    return;
  }
  FormBase::keyPressEvent(event);
}

void FrmLogin::showEvent(QShowEvent* event) {
  // Centred on the primary screen only at the first show, so showing again keeps where the user
  // moved it.
  if (!m_centred) {
    m_centred = true;
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  }
  FormBase::showEvent(event);
  m_txtPass->setFocus();
}

void FrmLogin::askQuit() {
  if (MsgYesNo(QuitQuestionText()) == vbYes) close();
}

void FrmLogin::savePasswordClicked(bool ticked) {
  // The tick set while loading is no click of the user's.
  if (!isVisible()) return;
  // Stores the encoding of the box's password as it stands at the moment of the click.
  WriteSetting(Setting::SavePWD, ticked ? QStringLiteral("1") : QStringLiteral("0"));
  WriteSetting(Setting::RememberedPassword,
               ticked ? EncodeRememberedPassword(typedPassword()) : QString());
}

void FrmLogin::tryLogin() {
  const QString id = m_txtUser->text();
  if (id.trimmed().isEmpty()) {
    MsgInfo(QStringLiteral("사용자 ID를 입력하세요."));
    m_txtUser->setFocus();
    return;
  }
  // Counted before the check. Wrong, wrong, wrong gives 1, 2, 3, and the third shows the limit
  // message and closes the window.
  ++m_tries;
  const QString password = typedPassword();

  bool matched = false;
  QString userCode;  // the row whose password matched is the session's user
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    matched = CheckLogin(id, password, &userCode);
  } catch (const DbException& e) {
    QApplication::restoreOverrideCursor();
    // The database failed, not the user: the try does not count.
    --m_tries;
    ShowErrMsg(QStringLiteral("프로그램 수행도중 오류가 발생했습니다."), e.info());
    m_txtPass->setFocus();
    return;
  }
  QApplication::restoreOverrideCursor();

  bool refused = false;
  if (matched) {
    g_sLoginID = id;
    // A user whose record cannot be read is refused (GetLoginUserInfo has
    // said why) rather than run with the administrator's code.
    if (!GetLoginUserInfo(id, userCode)) {
      refused = true;
      g_sLoginID.clear();
    }
  }
  m_success = matched && !refused;

  if (m_success) {
    if (id != m_openedId) WriteSetting(Setting::RecentID, id);
    // Written again only when it differs from the filled-in one, so an unchanged remembered
    // password is not rewritten.
    if (m_chkSavePwd->isChecked() && password != m_filledPassword)
      WriteSetting(Setting::RememberedPassword, EncodeRememberedPassword(password));
  } else if (m_tries >= 3) {
    MsgInfo(QStringLiteral("암호입력 제한 횟수를 초과하여, 프로그램이 종료됩니다."));
  } else {
    // Only a mismatch gets this text; a refused user has already had a message.
    if (!refused)
      MsgInfo(JoinLines({QStringLiteral("유저명과 암호가 일치하지 않습니다."), QString(),
                         QStringLiteral("존재하지 않는 유저명이거나,"),
                         QStringLiteral("암호가 잘못 입력되었습니다."), QString(),
                         QStringLiteral("※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요.")}));
    m_txtPass->setFocus();
  }
  // Success and the third failure both leave through closeEvent, which picks the next step.
  if (m_success || m_tries >= 3) close();
}

void FrmLogin::closeEvent(QCloseEvent* event) {
  // A window closed more than once hands over only the first time, so ContinueAfterLogin or
  // EndProgram runs once.
  if (!m_finished) {
    m_finished = true;
    // Out of sight before the start notice and the main window come up.
    hide();
    if (m_outcome)
      m_outcome(m_success);
    else if (m_success)
      ContinueAfterLogin();
    else
      EndProgram();
  }
  event->accept();
}
