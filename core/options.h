#pragma once

#include <QString>

// Shared settings: rows of the `options` table, the same for every
// workstation. Reading a missing key stores its default.

// The stored value (an empty stored value stays empty), or the default,
// which is then stored. Never fails towards the caller.
QString GetOption(const QString& key, const QString& defaultValue);
// Stores the value; false when it could not be written (the box has been shown).
bool SetOption(const QString& key, const QString& value);
// Copies the settings in constant use into the session values; false after
// the error box (start-up then ends).
bool ReadOptions();
