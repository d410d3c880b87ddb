#pragma once

#include <QString>

// Setting up a program folder: the data folders the program expects and,
// in DBS/, the databases built from the compiled-in schema when they are
// missing. Existing files are never overwritten.

inline const char* const kMainDbFile = "dbMain.db";
inline const char* const kPostDbFile = "dbPost.db";

// The name the business place 1 of the shipped sample database carries until
// the user gives the business its own (the main window's first-run check
// compares with it).
inline const char* const kSampleOfficeName = "다스트로Soft(본사)";

bool SetupProgramFolder(const QString& folder, QString* error);

// Builds a database file from SQL scripts, atomically: the file appears only
// when every script ran. False (and the file untouched) when it exists.
bool BuildDatabaseFile(const QString& path, const QStringList& scripts, QString* error);
