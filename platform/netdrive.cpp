#include "platform/netdrive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString g_linkFolder;

// The drive letter a text starts with, upper-cased; a null character when
// there is none.
QChar driveLetter(const QString& drive) {
  if (drive.isEmpty()) return QChar();
  const QChar c = drive.at(0).toUpper();
  if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return QChar();
  if (drive.size() > 1 && drive.at(1) != QLatin1Char(':')) return QChar();
  return c;
}

// A link counts as present even when its target is gone (the share was
// unmounted): the letter stays taken, as a remembered Windows drive did.
bool linkPresent(const QString& path) {
  const QFileInfo info(path);
  return info.isSymLink() || info.exists();
}

}  // namespace

QString DriveLinkFolder() {
  if (g_linkFolder.isEmpty())
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/belmoor/drives");
  return g_linkFolder;
}

void SetDriveLinkFolder(const QString& folder) { g_linkFolder = folder; }

QString DriveLinkPath(const QString& drive) {
  const QChar letter = driveLetter(drive);
  if (letter.isNull()) return QString();
  return DriveLinkFolder() + QLatin1Char('/') + letter;
}

QString MapNetDrive(const QString& sharePath, const QString& password, const QString& drive) {
  QString letter;
  if (!drive.isEmpty()) {
    const QChar c = driveLetter(drive);
    if (c.isNull()) return QString();
    letter = c;
  } else {
    for (char c = 'H'; c <= 'Z'; ++c) {
      if (!linkPresent(DriveLinkPath(QString(QLatin1Char(c))))) {
        letter = QLatin1Char(c);
        break;
      }
    }
    if (letter.isEmpty()) return QString();
  }
  if (!AddNetConnection(letter, sharePath, password)) return QString();
  return letter + QLatin1Char(':');
}

bool AddNetConnection(const QString& drive, const QString& sharePath, const QString&,
                      const QString&) {
  const QString link = DriveLinkPath(drive);
  if (link.isEmpty() || linkPresent(link)) return false;
  // "\\server\share" and "//server/share" are folders the system has mounted.
  QString share = sharePath.trimmed();
  share.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (share.isEmpty()) return false;
  const QFileInfo target(share);
  if (!target.isDir()) return false;
  if (!QDir().mkpath(DriveLinkFolder())) return false;
  return QFile::link(QDir::cleanPath(target.absoluteFilePath()), link);
}

bool CancelNetConnection(const QString& drive) {
  const QString link = DriveLinkPath(drive);
  if (link.isEmpty() || !QFileInfo(link).isSymLink()) return false;
  return QFile::remove(link);
}
