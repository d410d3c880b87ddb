#pragma once

#include <QString>

#include "platform/private_profile.h"

// The per-workstation settings store: one INI file per application name
// ("벨무어", "Backup", …) in the user's configuration folder, addressed by
// section and key as the program names them, Korean included. The files are
// plain UTF-8 INI (platform/private_profile.h), so the outside programs that
// share them read and write them too, and only the user may read them: the
// remembered login is kept there. Values are texts.

// Returns the stored text (an existing empty key gives the empty text), or
// `defaultValue` when the key is missing.
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// Creates section and key when needed and writes the file at once, so that
// another part of the program (or another program) reads the new value.
// False when the file could not be written.
bool SaveSetting(const QString& appName, const QString& section, const QString& key,
                 const QString& value);
bool HasSetting(const QString& appName, const QString& section, const QString& key);
// Every key of one application name's file at once, for a caller that
// reads several together.
ProfileValues GetSettings(const QString& appName);

// The folder holding the INI files; tests point it at a temporary folder.
QString SettingsFolder();
void SetSettingsFolder(const QString& folder);
// The file of one application name.
QString SettingsFile(const QString& appName);
