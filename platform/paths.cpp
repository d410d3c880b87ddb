#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString g_programFolder;
}

QString ProgramFolder() {
  if (g_programFolder.isEmpty() && QCoreApplication::instance())
    g_programFolder = QCoreApplication::applicationDirPath();
  return g_programFolder;
}

void SetProgramFolder(const QString& folder) { g_programFolder = QDir::cleanPath(folder); }

QString ProgramPath(const QString& relative) { return ProgramFolder() + QLatin1Char('/') + relative; }

QString ProgramExeName() {
  if (!QCoreApplication::instance()) return QStringLiteral("belmoor");
  return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString NativePath(const QString& storedPath) {
  QString p = storedPath;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::cleanPath(p);
}
