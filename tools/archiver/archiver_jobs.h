#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "tools/archiver/archive_manifest.h"
#include "tools/archiver/main_database.h"

// What the archiver does, without windows: its window and its batch mode
// both drive these. Every file it writes appears whole or not at all.

// The argument the program starts the archiver with: none (hard-disk
// backup), "SERVERUP", "AS", "HDDAUTO" (automatic backup), "UNZIP" (restore).
struct ArchiverCommand {
  bool restore = false;
  ArchiveKind kind = ArchiveKind::HardDisk;  // of a backup
};
ArchiverCommand ParseArchiverArgument(const QString& argument);

// The database of the program folder the archiver is installed in: the
// server the workstation's settings name, or else the file in the program
// folder's DBS. The folder the program last left in "Backup"/"DB경로"/"경로"
// is a setting of the user, shared by every program folder of the account;
// it may name another folder's database and is never followed.
std::unique_ptr<MainDatabase> OpenArchiverDatabase();
// What the user is told when that setting names another database folder
// than this program folder's; empty when it names this one (or none, or the
// database is on a server).
QString OtherDatabaseFolderNote();
// Hard-disk, automatic and A/S archives, the log and the work files.
QString HardDiskBackupFolder();
// The server backup's folder on a mounted share; empty until chosen.
QString ServerBackupFolder();
bool SetServerBackupFolder(const QString& folder);
// The log a user can read: one line per backup or restore, in the
// hard-disk folder.
QString ArchiverLogFile();
void AppendArchiverLog(const QString& what, bool ok, const QString& detail);

// A step's name and its progress; returning false cancels.
using JobProgress = std::function<bool(const QString& step, qint64 done, qint64 total)>;

struct BackupOutcome {
  bool ok = false;
  QString archive;  // the file written
  QString error;
};
// A consistent copy of the database with the program's settings, in one
// dated archive in `folder`.
BackupOutcome MakeBackup(MainDatabase& database, ArchiveKind kind, const QString& folder,
                         const JobProgress& progress);

struct ArchiveInfo {
  QString path;
  qint64 size = 0;
  ArchiveManifest manifest;
};
bool ReadArchiveInfo(const QString& path, ArchiveInfo* info, QString* error);
// The archives of ours in the folders, newest first.
QList<ArchiveInfo> FindArchives(const QStringList& folders);

// A restore in its steps. check() needs nothing of the database; apply()
// runs with the database taken (MainDatabase::take), keeps the current
// database in an archive of its own first, then puts the archive's in.
class Restore {
 public:
  Restore(MainDatabase& database, QString archive);
  ~Restore();
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

  // The archive read, its database taken out and checked whole and of this
  // program's version. False with the reason; nothing has changed then.
  bool check(const JobProgress& progress, QString* error);
  // `kept` gets the archive of the database as it was before.
  bool apply(const JobProgress& progress, QString* kept, QString* error);

 private:
  MainDatabase& m_database;
  QString m_archive;
  QString m_work;  // the folder of the copy taken out
  QString m_copy;
};
