#include "platform/settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <map>
#include <memory>

namespace {

QString g_folder;
std::map<QString, std::unique_ptr<QSettings>> g_files;

QSettings& fileFor(const QString& appName) {
  auto it = g_files.find(appName);
  if (it == g_files.end()) {
    QDir().mkpath(SettingsFolder());
    auto settings = std::make_unique<QSettings>(SettingsFile(appName), QSettings::IniFormat);
    it = g_files.emplace(appName, std::move(settings)).first;
  }
  return *it->second;
}

QString keyPath(const QString& section, const QString& key) {
  // Sections and keys are names of the program; none holds a slash, which
  // the INI format would take for a nested group.
  return section + QLatin1Char('/') + key;
}

}  // namespace

QString SettingsFolder() {
  if (g_folder.isEmpty())
    g_folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/belmoor");
  return g_folder;
}

void SetSettingsFolder(const QString& folder) {
  g_files.clear();
  g_folder = folder;
}

QString SettingsFile(const QString& appName) {
  return SettingsFolder() + QLatin1Char('/') + appName + QStringLiteral(".ini");
}

QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue) {
  QSettings& s = fileFor(appName);
  s.sync();  // another program or store object may have written the file
  const QVariant v = s.value(keyPath(section, key));
  if (!v.isValid()) return defaultValue;
  return v.toString();
}

void SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value) {
  QSettings& s = fileFor(appName);
  s.setValue(keyPath(section, key), value);
  s.sync();
}

bool HasSetting(const QString& appName, const QString& section, const QString& key) {
  QSettings& s = fileFor(appName);
  s.sync();
  return s.contains(keyPath(section, key));
}
