#include "shell/app_flow.h"

#include <QApplication>

#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_run.h"
#include "core/settings_table.h"
#include "core/startup.h"
#include "platform/db.h"
#include "platform/single_instance.h"
#include "platform/ui/widget_interaction.h"
#include "shell/FrmLogin.h"
#include "shell/frmIntroMsg.h"
#include "shell/frmMain.h"
#include "tools/backup.h"

int RunProgram(int argc, char** argv, const std::function<void()>& registerWindows) {
  QApplication app(argc, argv);
  ApplyProgramLook();
  // Between the login and the main window no window is shown; the run ends
  // only through EndProgram.
  QApplication::setQuitOnLastWindowClosed(false);
  static WidgetInteraction seam;
  InstallSeam(&seam);
  // A save that waits for another workstation's long write shows that it
  // waits (the wait cursor) instead of looking frozen.
  db::SetLockWaitHook([](db::LockWaitState state) {
    if (state == db::LockWaitState::Began)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });

  const QString title = QString::fromUtf8(kAppTitle);
  if (!AcquireSingleInstance(title)) {
    MsgInfo(QStringLiteral("이미 프로그램이 실행 중입니다."), title);
    return 0;
  }
  g_sAppName = title;
  if (registerWindows) registerWindows();
  if (!InitApp()) return 1;

  auto* login = new FrmLogin();
  login->show();
  g_bEventLoopRuns = true;
  const int result = app.exec();
  g_bEventLoopRuns = false;
  return result;
}

void ContinueAfterLogin() {
  if (ReadSetting(Setting::NoMsg) == QLatin1String("0")) {
    frmIntroMsg intro;
    ShowModal(&intro);
  }
  auto* main = new frmMain();
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->ShowAndStart();
}

void EndProgram() {
  DestroyApp();
  // The archiver takes the database files: only now are they let go, and
  // it need not wait for this run's lock either.
  ReleaseSingleInstance(QString::fromUtf8(kAppTitle));
  LaunchPendingArchiver();
  if (g_bEventLoopRuns) QCoreApplication::quit();
}
