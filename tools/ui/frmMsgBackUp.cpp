/*
 * Shows the exit-backup dialog and turns the user's choice into a backup run or a decision to
 * close. Each of the four buttons stores its own index as the result and accepts the dialog.
 * ExecBackUpAuto shows the dialog modally and reads that index before the dialog is destroyed. It
 * then starts the matching backup or reports whether the program may close.
 */
#include "tools/ui/frmMsgBackUp.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "tools/backup.h"

namespace {

// The backup module is logic and cannot close windows itself.
[[maybe_unused]] const bool g_closeAllFormsInstalled =
    (SetCloseAllFormsHook([](const QString& keepName) { CloseAllForms(keepName); }), true);

// Returns the top-level window that holds the MDI area when one exists, else whatever window is
// active. The dialog is parented to it.
QWidget* ownerWindow() {
  if (QMdiArea* area = MdiArea()) return area->window();
  return QApplication::activeWindow();
}

}  // namespace

frmMsgBackUp::frmMsgBackUp(QWidget* parent) : DialogBase(QStringLiteral("frmMsgBackUp"), parent) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("데이터 백업"));

  auto* text = new QPlainTextEdit(this);
  text->setObjectName(QStringLiteral("txtMsg"));
  text->setReadOnly(true);
  text->setFocusPolicy(Qt::NoFocus);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette white = text->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  text->setPalette(white);
  QFont textFont = text->font();
  textFont.setPointSizeF(9.75);
  text->setFont(textFont);
  const QString indent(3, QLatin1Char(' '));
  // Lays out the message as a blank line, a title indented by 28 spaces, and two notices indented
  // by 3 spaces with blank lines between them.
  text->setPlainText(QStringList{
      QString(), QString(28, QLatin1Char(' ')) + QStringLiteral("[데이터 백업]"), QString(),
      indent + QStringLiteral("※프로그램의 안전한 사용을 위하여 현재까지 작업한"),
      indent + QStringLiteral("데이터를 보관하세요."), QString(),
      indent + QStringLiteral("데이터 문제 발생시 보관한 파일로 복구가 가능합니다.")}
                         .join(QLatin1Char('\n')));

  auto* buttons = new QHBoxLayout;
  const QStringList captions = {QStringLiteral("서버백업"), QStringLiteral("하드백업"),
                                QStringLiteral("종료 &X"), QStringLiteral("취소 &C")};
  for (int i = 0; i < captions.size(); ++i) {
    auto* button = new QPushButton(captions[i], this);
    button->setObjectName(QStringLiteral("btnResult(%1)").arg(i));
    button->setMinimumHeight(30);
    // Only the two backup buttons, indexes 0 and 1, are bold.
    if (i < 2) {
      QFont bold = button->font();
      bold.setBold(true);
      button->setFont(bold);
    }
    connect(button, &QPushButton::clicked, this, [this, i] {
      m_result = i;
      accept();
    });
    buttons->addWidget(button);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text, 1);
  layout->addLayout(buttons);
  resize(430, 230);
}

// After the base handling of the show, the frame is centred on the available area of the dialog's
// current screen.
void frmMsgBackUp::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  if (const QScreen* s = screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
  }
}

bool ExecBackUpAuto(const QString& sKeepForm) {
  // A backup already under way lets the program close without asking again.
  if (IsBackUpStarted()) return true;
  int result = 3;
  {
    frmMsgBackUp dialog(ownerWindow());
    ShowModal(&dialog);
    result = dialog.Result();
  }
  switch (result) {
    // The server button passes mode 1 to ExecBackUp, while the hard-disk button passes mode 0.
    case 0:
      // Whether the archiver started or not, the user chose to close.
      ExecBackUp(1, true, sKeepForm);
      return true;
    case 1:
      ExecBackUp(0, true, sKeepForm);
      return true;
    case 2:
      return true;
    // Cancel (3) and any other value keep the program open.
    default:
      return false;
  }
}
