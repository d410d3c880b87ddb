/*
 * Maps each application name to one INI file in a settings folder and routes every read and write
 * through the profile functions. Each read first passes its path to keepPrivate, which removes
 * group and other access from an existing file once per path and run. Writes create a missing
 * folder for the owner alone and write the file with ProfileAccess::OwnerOnly.
 */
#include "platform/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>

#include "platform/private_profile.h"

namespace {

QString g_folder;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A file left readable by others by an earlier version is closed to them at
// its first use: it may hold the remembered login. Every later file is
// written for the owner alone, so one look per file and run is enough.
void keepPrivate(const QString& path) {
  static QMutex lock;
  static QSet<QString> looked;
  QMutexLocker locked(&lock);
  // A missing file is not recorded, so a later call checks it again once it exists.
  if (looked.contains(path)) return;
  const QFileInfo info(path);
  if (!info.exists()) return;
  looked.insert(path);
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther;
  // Only a file with any group or other bit changes, to 0600; a 0700 file keeps its mode.
  if (info.permissions() & others) QFile::setPermissions(path, kOwnerOnly);
}

}  // namespace

QString SettingsFolder() {
  // An empty folder given to SetSettingsFolder also falls back to this default on the next call.
  if (g_folder.isEmpty())
    g_folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/belmoor");
  return g_folder;
}

void SetSettingsFolder(const QString& folder) { g_folder = folder; }

QString SettingsFile(const QString& appName) {
  // For example, "Backup" gives "<folder>/Backup.ini".
  return SettingsFolder() + QLatin1Char('/') + appName + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
  const QString path = SettingsFile(appName);
  keepPrivate(path);
  return ReadProfileString(path, section, key, defaultValue);
}

bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value) {
  const QString folder = SettingsFolder();
  if (!QFileInfo::exists(folder)) {
    if (!QDir().mkpath(folder)) return false;
    // ExeOwner lets the owner enter the folder. Only a folder this call creates gets 0700; an
    // existing one keeps its mode.
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
  }
  // The folder is made first so that WriteProfileString's own mkpath does not create it with the
  // usual mode.
  return WriteProfileString(SettingsFile(appName), section, key, value, ProfileAccess::OwnerOnly);
}

ProfileValues GetSettings(const QString& appName) {
  const QString path = SettingsFile(appName);
  keepPrivate(path);
  return ReadProfile(path);
}

bool HasSetting(const QString& appName, const QString& section, const QString& key) {
  const QString path = SettingsFile(appName);
  keepPrivate(path);
  return HasProfileKey(path, section, key);
}
