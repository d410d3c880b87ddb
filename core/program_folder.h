#pragma once

#include <QString>

#include "platform/sqlite_file.h"

// Setting up a program folder: the data folders the program expects and,
// in DBS/, the databases built from the compiled-in schema when they are
// missing. Existing files are never overwritten.

inline const char* const kMainDbFile = "dbMain.db";
inline const char* const kPostDbFile = "dbPost.db";
// The archiver of backup and restore, our own program, in the program folder
// under the name the program has always started it by.
inline const char* const kArchiverFile = "Pellacomp.EXE";

// The name the business place 1 of the shipped sample database carries until
// the user gives the business its own (the main window's first-run check
// compares with it).
inline const char* const kSampleOfficeName = "다스트로Soft(본사)";

// Who opens the main database: this PC alone, or several workstations
// through a shared folder. It fixes the file's journal mode once, when the
// database is made (platform/sqlite_file.h): WAL for this PC, the rollback
// journal for a shared folder, where WAL does not work.
enum class DatabaseUse { ThisPC, SharedFolder };

bool SetupProgramFolder(const QString& folder, QString* error,
                        DatabaseUse use = DatabaseUse::ThisPC);

// The mode of the database files set-up makes: this PC's are its user's
// alone (the main database holds the password hashes); a main database for
// a shared folder is also its group's, the workstations that share it.
inline constexpr unsigned kOwnFileMode = 0600;
inline constexpr unsigned kSharedFileMode = 0660;

// Builds a database file from SQL scripts, atomically: the file appears only
// when every script ran, in the journal mode and with the file mode given.
// False (and the file untouched) when it exists.
bool BuildDatabaseFile(const QString& path, const QStringList& scripts, QString* error,
                       db::JournalMode journal = db::JournalMode::Rollback,
                       unsigned mode = kOwnFileMode);

// Adds the search index (schema/search.sql) to an existing main database
// file made before it had one, or builds it again (belmoor-setup
// --search-index), in one transaction. False with the reason.
bool AddSearchIndex(const QString& path, QString* error);

// Changes the journal mode of an existing database file for the use given
// (belmoor-setup --journal): only while no program has the file open, and
// never to WAL in a network folder. False with the reason.
bool ConvertDatabaseUse(const QString& path, DatabaseUse use, QString* error);
