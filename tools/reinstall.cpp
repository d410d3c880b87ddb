/*
 * Copies an outside reinstall manager and its downloader out of the program folder into a folder
 * of their own and starts the copied manager there. ExecReInstall first checks that both programs
 * exist, then lets the caller release its files, empties or makes the folder, copies both files,
 * writes the manager's three settings and starts it. Each step that fails after the checks goes
 * through reInstallFault.
 */
#include "tools/reinstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/messages.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace {

// Empty means the default folder is used; it changes only through SetReInstallFolder.
QString g_reInstallFolder;

const QString kReInstModule = QStringLiteral("modReInst");
const QString kReInstProcedure = QStringLiteral("ExecReInstall");

// Always returns false, so a failing step can end with `return reInstallFault(...)`. The path is
// shown with native separators.
bool reInstallFault(const QString& what, const QString& path) {
  ShowModuleError({75, what + QStringLiteral(": ") + QDir::toNativeSeparators(path)},
                  kReInstProcedure, kReInstModule);
  return false;
}

// The folder emptied of its files (its subfolders stay), or made.
bool prepareFolder(const QString& folder) {
  QDir dir(folder);
  if (!dir.exists()) {
    if (!QDir().mkpath(folder))
      return reInstallFault(QStringLiteral("폴더를 만들 수 없습니다"), folder);
    return true;
  }
  // Hidden and system files are listed too, because QFile::copy does not overwrite an existing
  // file. Subfolders are not listed, so they stay.
  const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& name : files)
    if (!dir.remove(name))
      return reInstallFault(QStringLiteral("파일을 지울 수 없습니다"), dir.filePath(name));
  return true;
}

}  // namespace

QString ReInstallFolder() {
  if (g_reInstallFolder.isEmpty())
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/belmoor/ZODoza");
  return g_reInstallFolder;
}

void SetReInstallFolder(const QString& folder) { g_reInstallFolder = folder; }

bool ExecReInstall(const QString& sDBFoldName, const QString& sFileURL,
                   const std::function<bool()>& letGo) {
  const QString manager = QString::fromLatin1(kReInstallManager);
  const QString downloader = QString::fromLatin1(kReInstallDownloader);
  // Both checks come before letGo and before anything on disk is touched, so a missing program
  // leaves everything as it was.
  if (!QFileInfo(ProgramPath(manager)).isFile()) {
    Seam().messageBox(QStringLiteral("재설치관리자(Tarnwick.exe)를 찾을 수 없습니다."), g_sAppName,
                      vbOKOnly);
    return false;
  }
  if (!QFileInfo(ProgramPath(downloader)).isFile()) {
    Seam().messageBox(QStringLiteral("자동 다운로드(Fellgrove.exe)를 찾을 수 없습니다."),
                      g_sAppName, vbOKOnly);
    return false;
  }
  if (letGo && !letGo()) return false;
  const QString folder = ReInstallFolder();
  if (!prepareFolder(folder)) return false;
  const QDir target(folder);
  // The first file that cannot be copied stops the loop. A manager already copied stays in the
  // folder but is not started.
  for (const QString& name : {manager, downloader})
    if (!QFile::copy(ProgramPath(name), target.filePath(name)))
      return reInstallFault(QStringLiteral("파일을 복사할 수 없습니다"), target.filePath(name));

  const QString app = QStringLiteral("Tarnwick");
  const QString section = QStringLiteral("Config");
  // The || chain stops at the first setting that cannot be saved, so the keys after it are not
  // written.
  if (!SaveSetting(app, section, QStringLiteral("FileURL"), sFileURL) ||
      !SaveSetting(app, section, QStringLiteral("DestAppPath"), ProgramFolder()) ||
      !SaveSetting(app, section, QStringLiteral("DBFoldName"), sDBFoldName))
    return reInstallFault(QStringLiteral("설정을 저장할 수 없습니다"), SettingsFile(app));

  const QString copied = target.filePath(manager);
  // The copy in the reinstall folder is started, not the one in the program folder, and the
  // reinstall folder is its working folder.
  if (!Seam().startProgram(copied, {QStringLiteral("0")}, folder))
    return reInstallFault(QStringLiteral("프로그램을 시작할 수 없습니다"), copied);
  return true;
}
