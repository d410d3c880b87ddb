#pragma once

#include <QString>

// The main database file looked at before the session opens it, by reading
// only: a file that cannot be used gets one clear message before anything
// is written into it (opening a zero-length file for writing would make it
// an empty database; a damaged one would be written further).

enum class DbFileFault {
  None,          // usable (or missing: opening it reports that)
  ReadOnly,      // no write permission on the file or its folder
  Empty,         // zero bytes
  Damaged,       // not an SQLite file, cut short, or its schema unreadable
  OtherProgram,  // an SQLite file without this program's tables
  WalOnNetwork,  // made for one PC (WAL) but lying in a network folder
};

DbFileFault InspectDatabaseFile(const QString& path);

// Tells the user about the fault. True when the session may go on: only a
// read-only file, which is then opened for reading.
bool ReportDatabaseFault(DbFileFault fault, const QString& path);
