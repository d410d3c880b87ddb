#include "platform/private_profile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// Sections and keys are the program's names; none holds a slash, which the
// INI format would take for a nested group.
QString keyPath(const QString& section, const QString& key) {
  return section + QLatin1Char('/') + key;
}

QVariant readValue(const QString& filePath, const QString& section, const QString& key) {
  if (!QFileInfo::exists(filePath)) return {};
  QSettings file(filePath, QSettings::IniFormat);
  const QVariant v = file.value(keyPath(section, key));
  // A hand-edited value with unquoted commas reads back as a list.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
  return v;
}

}  // namespace

QString ReadProfileString(const QString& filePath, const QString& section, const QString& key,
                          const QString& defaultValue) {
  const QVariant v = readValue(filePath, section, key);
  return v.isValid() ? v.toString() : defaultValue;
}

void WriteProfileString(const QString& filePath, const QString& section, const QString& key,
                        const QString& value) {
  QDir().mkpath(QFileInfo(filePath).absolutePath());
  QSettings file(filePath, QSettings::IniFormat);
  file.setValue(keyPath(section, key), value);
  file.sync();
}

int ReadProfileInt(const QString& filePath, const QString& section, const QString& key,
                   int defaultValue) {
  const QVariant v = readValue(filePath, section, key);
  if (!v.isValid()) return defaultValue;
  const QString text = v.toString().trimmed();
  qsizetype end = 0;
  if (end < text.size() && (text.at(end) == QLatin1Char('-') || text.at(end) == QLatin1Char('+')))
    ++end;
  const qsizetype digitsFrom = end;
  while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
    ++end;
  if (end == digitsFrom) return defaultValue;
  bool ok = false;
  const int n = text.left(end).toInt(&ok);
  return ok ? n : defaultValue;
}

void WriteProfileInt(const QString& filePath, const QString& section, const QString& key,
                     int value) {
  WriteProfileString(filePath, section, key, QString::number(value));
}

bool HasProfileKey(const QString& filePath, const QString& section, const QString& key) {
  return readValue(filePath, section, key).isValid();
}
