#pragma once

#include <QString>
#include <optional>

// Start-up and shut-down of a session: the steps between the process entry
// and the login window, and the release of everything at the end.

// The database password of the main database (kept for the report
// templates' connect text; SQLite files carry none).
inline constexpr const char* kDBPassword = "rq5183";

// Prepares the session: settings, database folder (remapping a client's
// share), main database, version check, report database, shared settings.
// False after the failure has been told to the user.
bool InitApp();
// Closes and deletes the report database, closes the main database and
// releases the notice component. Safe to call twice.
void DestroyApp();
// The stored database version: 5 goes on; lower runs the update program and
// reads again; higher stops.
bool ChkDBpatch();
bool OpenDB(const QString& path, const QString& password);
void CloseDB();
// The data layer's version ("3.40.1" for SQLite). Tests inject another.
QString GetMDACVersion();
void SetMDACVersionOverride(std::optional<QString> version);
// Sets g_sDBFolder and stores it as "Config"/"DB경로".
void SetDBPath(const QString& folder);
