#pragma once

#include <QString>
#include <functional>

#include "platform/db.h"

// What an SQLite database file says of itself, read from its header without
// opening it, and the one journal mode each file keeps.
//
// The journal mode belongs to the file, not to the workstation that opens
// it: it is chosen when the database is made (WAL for a database that one PC
// uses, the rollback journal for one that several workstations open through
// a shared folder) and no connection switches it. WAL needs shared memory
// beside the file, which a network file system cannot give, so a WAL file
// found there is refused instead of being opened.
namespace db {

enum class JournalMode { Rollback, Wal };

struct SqliteFileHeader {
  bool isSqlite = false;  // starts with "SQLite format 3\0" and has a sane page size
  JournalMode journal = JournalMode::Rollback;
  qint64 pageSize = 0;
  qint64 pageCount = 0;  // 0 when the header does not vouch for it
};

// Reads the first 100 bytes. isSqlite is false for a missing, short or
// foreign file.
SqliteFileHeader readSqliteHeader(const QString& path);

// Sets the journal mode of a database the caller holds alone (set-up and
// conversion); the mode is kept in the file from then on. Refuses WAL on a
// network file system.
bool setJournalMode(Connection* conn, JournalMode mode, Error* error);
// The mode the open database is in.
JournalMode journalMode(Connection* conn);

// Copies every page of one open database into another through SQLite's
// online backup: the copy is one consistent state of `from` (never a file
// copy of a database in use), and `to` is replaced in one write transaction
// of its own, so a failure leaves it as it was. `progress` gets the pages
// done and their total after each slice; returning false cancels.
using BackupProgress = std::function<bool(qint64 done, qint64 total)>;
bool backupDatabase(Connection* from, Connection* to, const BackupProgress& progress, Error* error);

// Tests decide which paths count as network folders; an empty function
// puts the real check back.
void setNetworkFileSystemCheck(std::function<bool(const QString&)> check);

}  // namespace db
