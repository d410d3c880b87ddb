#pragma once

#include <QString>

// Shared settings: rows of the `options` table, the same for every
// workstation. Reading a missing key stores its default.

// The stored value (an empty stored value stays empty), or the default,
// which is then stored. Never fails towards the caller.
QString GetOption(const QString& key, const QString& defaultValue);
// Stores the value; false when it could not be written (the box has been shown).
bool SetOption(const QString& key, const QString& value);
// The same write for use inside RunWriteAction: a failure is thrown
// (DbException) for the action's one box after its rollback, so that no box
// waits under the write lock and nothing after it is committed.
void SetOptionOrThrow(const QString& key, const QString& value);
// Copies the settings in constant use into the session values; false after
// the error box (start-up then ends).
bool ReadOptions();
