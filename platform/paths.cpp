/*
 * Works out the program folder, taken from the running application unless set, and turns stored
 * backslash paths into paths of this system, sending a leading drive letter through that drive's
 * link from DriveLinkPath.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/netdrive.h"

namespace {
QString g_programFolder;
}

QString ProgramFolder() {
  // Kept only once an application object exists; before that the result is empty and the lookup is
  // tried again on the next call.
  if (g_programFolder.isEmpty() && QCoreApplication::instance())
    g_programFolder = QCoreApplication::applicationDirPath();
  return g_programFolder;
}

void SetProgramFolder(const QString& folder) { g_programFolder = QDir::cleanPath(folder); }

QString ProgramPath(const QString& relative) {
  return ProgramFolder() + QLatin1Char('/') + relative;
}

QString ProgramExeName() {
  if (!QCoreApplication::instance()) return QStringLiteral("belmoor");
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString NativePath(const QString& storedPath) {
  QString p = storedPath;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  // "H:" and what follows it lie under the link of drive H.
  const bool drive = p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter() &&
                     p.at(0).unicode() < 128 && (p.size() == 2 || p.at(2) == QLatin1Char('/'));
  // "H:\DBS" becomes the link folder's "/H" followed by "/DBS"; "H:" alone becomes the link
  // itself.
  if (drive) p = DriveLinkPath(p.left(2)) + p.mid(2);
  return QDir::cleanPath(p);
}
