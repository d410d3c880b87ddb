#pragma once

#include <QString>

// The two stores the settings dialog edits: this workstation's "Config"
// section and the shared `options` table, read as numbers the way the
// program always read them (the leading number of the text).
namespace settings_dialog {

QString configText(const QString& key, const QString& defaultValue);
int configNumber(const QString& key, const QString& defaultValue);
void saveConfig(const QString& key, const QString& value,
                const QString& section = QStringLiteral("Config"));
int optionNumber(const QString& key, const QString& defaultValue);

}  // namespace settings_dialog
