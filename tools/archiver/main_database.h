#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db.h"

// The business's main database as the archiver sees it: an SQLite file, or
// (for an office whose workstations share a server) a PostgreSQL database.
// Backups take a consistent copy of it; a restore replaces its content with
// a checked copy while nobody else uses it.

// Pages or bytes done of a total; returning false cancels.
using StepProgress = std::function<bool(qint64 done, qint64 total)>;

class MainDatabase {
 public:
  enum class Take { Taken, InUse, Failed };

  virtual ~MainDatabase() = default;
  virtual QString engine() const = 0;     // "sqlite" or "postgresql"
  virtual QString entryName() const = 0;  // its name inside an archive
  virtual QString shownName() const = 0;  // where it is, for messages and the log
  // Whether there is a database to back up.
  virtual bool exists() const = 0;

  // A consistent copy into `file` (a new file), checked to be whole; the
  // structure version read from it.
  virtual bool snapshot(const QString& file, const StepProgress& progress, int* version,
                        QString* error) = 0;
  // A copy taken from an archive: whole and of this program; the structure
  // version it holds.
  virtual bool verify(const QString& file, int* version, QString* error) = 0;

  // Takes the database for the archiver alone: the program must not run on
  // this PC, nor hold it open elsewhere. InUse, with the reason, while it does.
  virtual Take take(QString* error) = 0;
  // With the database taken: its content becomes the copy's. A failure
  // leaves it as it was.
  virtual bool replace(const QString& file, const StepProgress& progress, QString* error) = 0;
  virtual void release() = 0;

  // The files kept as they are, before a restore, of a database that cannot
  // be read (a snapshot is not possible then).
  virtual QStringList rawFiles() const { return {}; }
};

// The program's own lock on this PC (platform/single_instance.h). A restore
// holds it, so the program cannot start until the restore is over.
class ProgramLock {
 public:
  ~ProgramLock() { release(); }
  // False, with the reason, while the program runs on this PC.
  bool take(QString* error);
  void release();

 private:
  bool m_held = false;
};

// The structure version a main database holds (its "main" row of dbversion);
// false, with the reason, when it cannot be read as a number.
bool ReadStoredVersion(db::Connection* conn, int* version, QString* error);

std::unique_ptr<MainDatabase> SqliteMainDatabase(const QString& path);
// The server's database through its own tools, pg_dump and pg_restore.
std::unique_ptr<MainDatabase> ServerMainDatabase(const db::ServerParams& server);
