#include <QCloseEvent>
#include <QTimer>

#include "common/ui/forms.h"
#include "common/ui/main_services.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/status.h"
#include "platform/interaction.h"
#include "shell/app_flow.h"
#include "shell/backgrounds.h"
#include "shell/frmMain.h"
#include "tools/backup.h"
#include "tools/ui/frmMsgBackUp.h"
#include "tools/ui/standby_calls.h"

void frmMain::closeEvent(QCloseEvent* event) {
  if (m_unloaded) {
    event->accept();
    return;
  }
  if (!confirmClose() || !unloadAll()) {
    // A window kept its unsaved input: the program stays as it was, and the
    // archiver asked for on the way is not started.
    CancelPendingArchiver();
    event->ignore();
    return;
  }
  event->accept();
  EndProgram();
}

bool frmMain::confirmClose() {
  if (m_bNoExitQuery) return true;
  if (g_iCSType != 0) {
    // Once the archiver runs, the user has already agreed to close.
    if (IsBackUpStarted()) return true;
    return MsgYesNo(QuitQuestionText(), QStringLiteral("프로그램 종료")) == vbYes;
  }
  return ExecBackUpAuto(QString());
}

bool frmMain::unloadAll() {
  CloseAllForms(objectName());
  // A window that keeps its unsaved input keeps the program open with it;
  // the windows that only hide themselves (the caller-ID lists) go below.
  for (QWidget* form : LoadedForms())
    if (form != this && form->isVisible()) return false;

  CloseSeeID();
  CloseStandbyWindows();
  FreeMainBG();
  m_clock->stop();
  SetStatusSink(nullptr);
  SetMainSeeIDActions({}, {});
  SetMainPickerAnchor(nullptr);
  m_unloaded = true;
  return true;
}
