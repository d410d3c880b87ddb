#pragma once

#include <QString>
#include <optional>

#include "platform/db.h"

// Start-up and shut-down of a session: the steps between the process entry
// and the login window, and the release of everything at the end.

// The database password of the main database (kept for the report
// templates' connect text; SQLite files carry none).
inline constexpr const char* kDBPassword = "rq5183";
// The database structure this program works with (dbversion.ver of 'main').
inline constexpr int kDBVersion = 5;
// The database-update program in the program folder (not shipped with us).
inline constexpr const char* kDBUpdateProgram = "Mossbeck.exe";

// Prepares the session: settings, database folder (remapping a client's
// share), main database, version check, report database, shared settings.
// False after the failure has been told to the user.
bool InitApp();
// Closes and deletes the report database, closes the main database and
// releases the notice component. Safe to call twice.
void DestroyApp();
// The stored database version: 5 goes on; lower runs the update program and
// reads again (still not 5 stops); higher stops.
bool ChkDBpatch();
// `path` as the settings hold it ("H:\DBS\dbMain.db" or a path of this system).
bool OpenDB(const QString& path, const QString& password);
// The main database on the server the workstation's settings name.
bool OpenServerDB(const db::ServerParams& server);
void CloseDB();
// The data layer's version ("3.40.1" for SQLite). Tests inject another.
QString GetMDACVersion();
void SetMDACVersionOverride(std::optional<QString> version);
// Sets g_sDBFolder and stores it as "Config"/"DB경로".
void SetDBPath(const QString& folder);
