/*
 * Backup and restore commands confirm with the user (always for a restore, for a backup unless
 * bNoAsk), close the other windows through the installed hook and check the archiver file. They
 * then only record the launch in g_oArchiverLaunch and set g_bBackUpStarted. LaunchPendingArchiver
 * later takes that record out and starts the program, reporting under the command's procedure name
 * when it fails. While g_bBackUpStarted is set, both commands return false without asking;
 * CancelPendingArchiver and ResetBackUpStarted clear it again.
 */
#include "tools/backup.h"

#include <QFileInfo>
#include <QStringList>
#include <utility>

#include "core/messages.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "core/session_run.h"
#include "platform/interaction.h"
#include "platform/paths.h"

namespace {

const QString kModule = QStringLiteral("mdlBackUp");

// Installed by the window library while static objects are made, so it
// must not depend on the order in which they are made.
std::function<void(const QString&)>& closeAllFormsHook() {
  // A function-local static is built on first use, so a hook installed from another static's
  // initializer finds it ready.
  static std::function<void(const QString&)> hook;
  return hook;
}

// Only 1 and 2 have their own word; 0, 3 and any other value get the hard-disk title.
QString backUpTitleWord(int nMode) {
  switch (nMode) {
    case 1:
      return QStringLiteral("서버");
    case 2:
      return QStringLiteral("AS");
    default:
      return QStringLiteral("하드");
  }
}

QStringList backUpArguments(int nMode) {
  switch (nMode) {
    case 1:
      return {QStringLiteral("SERVERUP")};
    case 2:
      return {QStringLiteral("AS")};
    case 3:
      return {QStringLiteral("HDDAUTO")};
    default:
      return {};
  }
}

// Only 1 and 3 get an argument; mode 0 or 2 starts the archiver with none.
QStringList restoreArguments(int nMode) {
  switch (nMode) {
    case 1:
      return {QStringLiteral("UNZIP")};
    case 3:
      return {QStringLiteral("HDDAUTO")};
    default:
      return {};
  }
}

// `opening` is "안전한 백업을 위하여" or "안전한 복구를 위하여".
QString closingQuestion(const QString& opening) {
  return JoinLines({opening + QStringLiteral(" 현재 사용중인 ") + g_sAppName +
                        QStringLiteral(" 프로그램을 종료합니다."),
                    QStringLiteral("계속하시겠습니까?")});
}

// Error 75 when the file exists but could not be started, 53 when it is absent.
ErrInfo cannotStart(const QString& program) {
  return QFileInfo::exists(program)
             ? ErrInfo{75, QStringLiteral("프로그램을 시작할 수 없습니다: ") + program}
             : ErrInfo{53, FileNotFoundText(program)};
}

// Closes the other windows when asked to and marks the archiver's start for
// the end of the run. A missing archiver gets the procedure's error box now,
// and nothing is marked.
bool armArchiver(const QStringList& arguments, const QString& sKeepForm, const QString& procedure) {
  // Windows are closed before the archiver is checked, so they stay closed when the check fails.
  if (!sKeepForm.isEmpty() && closeAllFormsHook()) closeAllFormsHook()(sKeepForm);
  const QString program = ArchiverPath();
  const QFileInfo file(program);
  if (!file.isFile() || !file.isExecutable()) {
    ShowModuleError(cannotStart(program), procedure, kModule);
    return false;
  }
  g_oArchiverLaunch = ArchiverLaunch{true, arguments, procedure};
  g_bBackUpStarted = true;
  return true;
}

}  // namespace

QString ArchiverPath() { return ProgramPath(QString::fromUtf8(kArchiverFile)); }

void SetCloseAllFormsHook(std::function<void(const QString&)> hook) {
  closeAllFormsHook() = std::move(hook);
}

bool ExecBackUp(int nMode, bool bNoAsk, const QString& sKeepForm) {
  if (g_bBackUpStarted) return false;
  if (!bNoAsk) {
    const QString title =
        QStringLiteral("데이터 백업(") + backUpTitleWord(nMode) + QStringLiteral(")");
    if (MsgYesNo(closingQuestion(QStringLiteral("안전한 백업을 위하여")), title) != vbYes)
      return false;
  }
  return armArchiver(backUpArguments(nMode), sKeepForm, QStringLiteral("ExecBackUp"));
}

bool ExecRestore(int nMode, const QString& sKeepForm) {
  if (g_bBackUpStarted) return false;
  if (MsgYesNo(closingQuestion(QStringLiteral("안전한 복구를 위하여")),
               QStringLiteral("데이터 내려받기")) != vbYes)
    return false;
  return armArchiver(restoreArguments(nMode), sKeepForm, QStringLiteral("ExecRestore"));
}

bool IsBackUpStarted() { return g_bBackUpStarted; }

void ResetBackUpStarted() {
  g_bBackUpStarted = false;
  g_oArchiverLaunch = ArchiverLaunch{};
}

bool LaunchPendingArchiver() {
  // std::exchange empties the record before the start is tried, so a second call returns false and
  // a failed start is not tried again.
  const ArchiverLaunch launch = std::exchange(g_oArchiverLaunch, ArchiverLaunch{});
  if (!launch.pending) return false;
  const QString program = ArchiverPath();
  if (Seam().startProgram(program, launch.arguments, ProgramFolder())) return true;
  ShowModuleError(cannotStart(program), launch.procedure, kModule);
  return false;
}

void CancelPendingArchiver() {
  // After LaunchPendingArchiver has taken the record this returns at once, and g_bBackUpStarted
  // stays set.
  if (!g_oArchiverLaunch.pending) return;
  g_oArchiverLaunch = ArchiverLaunch{};
  g_bBackUpStarted = false;
}
