#include "core/options.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/settings_table.h"

QString GetOption(const QString& key, const QString& defaultValue) {
  Recordset rs;
  if (OpenRecordset(rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {key}) >
      0)
    return rs.text(0);
  if (!rs.isOpen()) {
    // The read failed and has been reported; a write would fail the same way.
    return defaultValue;
  }
  bool ok = false;
  const int inserted = ExecuteSQL(
      QStringLiteral(
          "INSERT INTO options (optname, optvalue) VALUES (?, ?) ON CONFLICT (optname) DO NOTHING"),
      {key, defaultValue}, &ok);
  if (ok && inserted == 0) {
    // Another workstation stored the key in the meantime: its value counts.
    if (OpenRecordset(rs, QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"), {key}) >
        0)
      return rs.text(0);
  }
  return defaultValue;
}

namespace {

const QString& optionUpsert() {
  static const QString sql = QStringLiteral(
      "INSERT INTO options (optname, optvalue) VALUES (?, ?) "
      "ON CONFLICT (optname) DO UPDATE SET optvalue = excluded.optvalue");
  return sql;
}

}  // namespace

bool SetOption(const QString& key, const QString& value) {
  bool ok = false;
  ExecuteSQL(optionUpsert(), {key, value}, &ok);
  return ok;
}

void SetOptionOrThrow(const QString& key, const QString& value) {
  ExecOrThrow(optionUpsert(), {key, value});
}

bool ReadOptions() {
  // The table lists the settings in constant use in the order they are read:
  // after a failure the ones before hold their new values, the rest their old.
  for (const SettingEntry& e : AllSettings()) {
    if (e.store != SettingStore::Options || std::holds_alternative<std::monostate>(e.session))
      continue;
    if (!FillSessionValue(e.id)) {
      ShowModuleError({6, QStringLiteral("오버플로")}, QStringLiteral("ReadOptions"),
                      QStringLiteral("modMain"));
      return false;
    }
  }
  return true;
}
