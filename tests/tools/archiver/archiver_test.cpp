/*
 * Exercises the archiver's backup and restore against the fixture's database, which is an SQLite
 * file or, when TestOnServer() holds, a server database. Backups go through MakeBackup with no
 * progress callback. Restores follow the Restore job's order of check, take, apply and release, so
 * a refused archive never reaches the database. The fixture's seam.clock names each archive, so
 * tests advance it before a second archive would share a name, and rows() snapshots the data for
 * before-and-after comparisons. Later tests cover damaged inputs, each archive kind's folder and
 * name, failures to back up, and how program arguments pick the work.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <stdexcept>

#include "archiver_fixture.h"
#include "platform/sqlite_file.h"
#include "tools/archiver/archive_file.h"

namespace {

// Passes an empty progress callback, so nothing is reported while the backup runs.
BackupOutcome backUp(MainDatabase& database, ArchiveKind kind, const QString& folder) {
  return MakeBackup(database, kind, folder, {});
}

// check, take and apply as the window and the batch mode run them.
bool restore(MainDatabase& database, const QString& archive, QString* error,
             QString* kept = nullptr) {
  // check runs before take, so a refused archive never takes the database or keeps anything.
  // release follows apply whether or not apply succeeded, while a failed take returns without
  // releasing because nothing was taken. The archive of what was there before is passed out only
  // after the release.
  Restore job(database, archive);
  if (!job.check({}, error)) return false;
  if (database.take(error) != MainDatabase::Take::Taken) return false;
  QString before;
  const bool ok = job.apply({}, &before, error);
  database.release();
  if (kept) *kept = before;
  return ok;
}

TEST_F(ArchiverTest, BackupThenRestoreGivesTheSameRowsAndKeepsWhatWasThere) {
  change(
      QStringLiteral("UPDATE office SET compname = '우리상사' WHERE code = 1;"
                     "INSERT INTO app_menu (menuname, bigo) VALUES ('FRMX', '엑스');"));
  // The snapshot is taken after the change, so the restore must bring back these edited rows
  // rather than the fixture's original ones.
  const QStringList backedUp = rows();
  auto database = OpenArchiverDatabase();
  const BackupOutcome outcome = backUp(*database, ArchiveKind::HardDisk, backupFolder());
  ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
  // The name is the backup prefix plus the fixture clock's date and time to the second.
  EXPECT_EQ(QFileInfo(outcome.archive).fileName(), QStringLiteral("백업_20261212_103000.zip"));
  // 0x0077 covers the group and other bits of Qt's permission flags, so any access for them fails
  // the check.
  EXPECT_EQ(QFileInfo(outcome.archive).permissions() & 0x0077, 0);  // the owner's alone

  change(
      QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1;"
                     "DELETE FROM app_menu;"
                     "INSERT INTO storehouse (code, name) VALUES (7, '새창고');"));
  const QStringList later = rows();
  ASSERT_NE(later, backedUp);

  // One minute later, so the archive of the data before the restore is named 103100 and cannot
  // collide with the backup's 103000.
  seam.clock = seam.clock.addSecs(60);
  QString error;
  QString kept;
  ASSERT_TRUE(restore(*database, outcome.archive, &error, &kept)) << error.toStdString();
  EXPECT_EQ(rows(), backedUp);
  // A server database has no file here to inspect.
  if (!TestOnServer()) {
    // The file keeps its journal mode and carries no journal of its own.
    EXPECT_EQ(db::readSqliteHeader(mainFile()).journal, db::JournalMode::Wal);
    EXPECT_FALSE(QFile::exists(mainFile() + QStringLiteral("-wal")));
  }

  // What was there before is an archive of its own: restoring it undoes.
  EXPECT_EQ(QFileInfo(kept).fileName(), QStringLiteral("복구전_20261212_103100.zip"));
  // Restoring the kept archive goes through the same helper; the archive this second restore keeps
  // is not looked at.
  ASSERT_TRUE(restore(*database, kept, &error)) << error.toStdString();
  EXPECT_EQ(rows(), later);
}

// The archive is checked before take fails, and once take succeeds the same job is applied without
// a second check.
TEST_F(ArchiverTest, ARestoreWhileTheDatabaseIsInUseWaitsAndChangesNothing) {
  auto database = OpenArchiverDatabase();
  const BackupOutcome outcome = backUp(*database, ArchiveKind::HardDisk, backupFolder());
  ASSERT_TRUE(outcome.ok);
  change(QStringLiteral("UPDATE office SET compname = '나중상사' WHERE code = 1"));
  const QStringList now = rows();

  // Another workstation's program has the database open.
  auto other = otherWorkstation();
  ASSERT_TRUE(other);

  Restore job(*database, outcome.archive);
  QString error;
  ASSERT_TRUE(job.check({}, &error)) << error.toStdString();
  // InUse leaves the database untouched and makes no archive of the current data, hence one
  // archive in the folder below.
  EXPECT_EQ(database->take(&error), MainDatabase::Take::InUse);
  EXPECT_EQ(error, QStringLiteral("다른 컴퓨터에서 데이터베이스를 사용 중입니다"));
  EXPECT_EQ(rows(), now);
  EXPECT_TRUE(archivesIn(backupFolder()).size() == 1);

  // Once it has ended, the restore goes on.
  other.reset();
  ASSERT_EQ(database->take(&error), MainDatabase::Take::Taken) << error.toStdString();
  QString kept;
  EXPECT_TRUE(job.apply({}, &kept, &error)) << error.toStdString();
  database->release();
  // The rows differ now because the backup was taken before the compname update.
  EXPECT_NE(rows(), now);
}

// A crash of the program left committed pages in dbMain.db-wal that the
// database file itself does not have yet.
TEST_F(ArchiverTest, AWalLeftByACrashDoesNotUndoARestore) {
  if (TestOnServer()) GTEST_SKIP() << "the journal of an SQLite file";
  auto database = OpenArchiverDatabase();
  const QStringList backedUp = rows();
  const BackupOutcome outcome = backUp(*database, ArchiveKind::HardDisk, backupFolder());
  ASSERT_TRUE(outcome.ok);

  const QString wal = mainFile() + QStringLiteral("-wal");
  {
    // wal_autocheckpoint = 0 keeps the committed changes in the -wal file rather than moving them
    // into the database file.
    std::unique_ptr<db::Connection> crashing;
    ASSERT_TRUE(OpenConnection(crashing, mainFile(), QString()));
    ASSERT_TRUE(crashing->execScript(
        QStringLiteral("PRAGMA wal_autocheckpoint = 0;"
                       "UPDATE office SET compname = '충돌상사';"
                       "INSERT INTO storehouse (code, name) VALUES (8, '잃을창고');"),
        nullptr));
    // The files as the crash leaves them.
    QFile::remove(dir->filePath(QStringLiteral("crash.db")));
    QFile::remove(dir->filePath(QStringLiteral("crash.db-wal")));
    // The copies are made while the connection is still open, because closing the last connection
    // normally checkpoints the WAL into the file and deletes it.
    ASSERT_TRUE(QFile::copy(mainFile(), dir->filePath(QStringLiteral("crash.db"))));
    ASSERT_TRUE(QFile::copy(wal, dir->filePath(QStringLiteral("crash.db-wal"))));
  }
  // Putting the copies back after the connection has closed recreates the files as the crash left
  // them; the old -shm is removed as well.
  QFile::remove(mainFile());
  QFile::remove(wal);
  QFile::remove(mainFile() + QStringLiteral("-shm"));
  ASSERT_TRUE(QFile::copy(dir->filePath(QStringLiteral("crash.db")), mainFile()));
  ASSERT_TRUE(QFile::copy(dir->filePath(QStringLiteral("crash.db-wal")), wal));
  // A non-empty WAL shows there are committed pages a later open would replay over the restored
  // file.
  ASSERT_GT(QFileInfo(wal).size(), 0);

  QString error;
  ASSERT_TRUE(restore(*database, outcome.archive, &error)) << error.toStdString();
  // The restore removes the WAL, so its crash-time changes to office and storehouse cannot
  // reappear.
  EXPECT_FALSE(QFile::exists(wal));
  EXPECT_EQ(rows(), backedUp);
}

// The program cannot open a damaged or emptied database and offers this
// restore: the file is replaced whole, and what was left of it is kept.
TEST_F(ArchiverTest, ADamagedOrEmptiedDatabaseIsReplacedWholeAndItsFilesKept) {
  if (TestOnServer()) GTEST_SKIP() << "the SQLite file itself";
  auto database = OpenArchiverDatabase();
  const QStringList backedUp = rows();
  const BackupOutcome outcome = backUp(*database, ArchiveKind::HardDisk, backupFolder());
  ASSERT_TRUE(outcome.ok);
  // A database in a shared folder, open to the workstations' group.
  ASSERT_TRUE(QFile::setPermissions(
      mainFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
  // Runs once with the first 200 bytes overwritten and once with the file truncated to zero.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "emptied" : "damaged");
    // Each pass advances the clock so its kept archive gets a name of its own.
    seam.clock = seam.clock.addSecs(60);
    {
      QFile f(mainFile());
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      // 200 bytes of 0xff overwrite the 100-byte SQLite header, so the file no longer opens as a
      // database.
      if (empty)
        f.resize(0);
      else
        f.write(QByteArray(200, '\xff'));
    }
    QString error;
    QString kept;
    ASSERT_TRUE(restore(*database, outcome.archive, &error, &kept)) << error.toStdString();
    EXPECT_EQ(rows(), backedUp);
    EXPECT_EQ(db::readSqliteHeader(mainFile()).journal, db::JournalMode::Wal);
    // The new file is open to whom the one it replaced was.
    EXPECT_EQ(FileMode(mainFile()), 0660);
    // An empty file leaves nothing to archive, so kept stays empty; a damaged one is kept under
    // damaged/ inside the kept archive.
    if (empty) {
      EXPECT_TRUE(kept.isEmpty());  // nothing there to keep
    } else {
      QStringList names;
      ASSERT_TRUE(ListArchive(kept, &names, nullptr));
      EXPECT_TRUE(names.contains(QStringLiteral("damaged/dbMain.db")))
          << names.join(' ').toStdString();
    }
  }
}

// Damage of every kind is found before the database is touched.
TEST_F(ArchiverTest, ADamagedOrForeignArchiveIsRefusedAndNothingChanges) {
  auto database = OpenArchiverDatabase();
  const BackupOutcome good = backUp(*database, ArchiveKind::HardDisk, backupFolder());
  ASSERT_TRUE(good.ok);
  QByteArray goodBytes;
  {
    QFile f(good.archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    goodBytes = f.readAll();
  }
  // Each broken archive is written in the test folder, not the backup folder, so the folder check
  // at the end sees only the good archive.
  const auto writeBytes = [&](const QString& name, const QByteArray& bytes) {
    QString path = dir->filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  };
  QByteArray flipped = goodBytes;
  // Inverts 64 bytes starting a third of the way into the archive.
  for (int i = int(flipped.size() / 3); i < flipped.size() / 3 + 64; ++i) flipped[i] = ~flipped[i];

  struct Case {
    const char* name;
    QString archive;
    const char* reason;
  };
  // Each case pairs an archive with a piece of the error text its refusal must contain.
  QList<Case> cases = {
      {"bytes damaged", writeBytes(QStringLiteral("flipped.zip"), flipped), "손상"},
      {"cut short", writeBytes(QStringLiteral("cut.zip"), goodBytes.left(goodBytes.size() / 2)),
       "손상"},
      {"not an archive", writeBytes(QStringLiteral("text.zip"), "hello"), "백업 파일이 아닙니다"},
  };
  // These cases need the database as an SQLite file, which only the local setup has.
  if (!TestOnServer()) {
    // A database copy changed after the archive was made, another
    // program's database, and one of a newer structure.
    QByteArray manifest;
    ASSERT_TRUE(ReadEntry(good.archive, QStringLiteral("belmoor-backup.txt"), &manifest, nullptr));
    const QString work = dir->filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    ASSERT_TRUE(ExtractEntry(good.archive, QStringLiteral("dbMain.db"),
                             work + QStringLiteral("/db"), nullptr));
    // Copies the extracted database, runs sql on it and packs it with the manifest. fixSum
    // rewrites the 64 hex digits after sha256= with the copy's own hash, so only the changed case
    // fails on its sum while the foreign and newer ones pass it and are refused by later checks.
    const auto copyWith = [&](const char* name, const char* sql, bool fixSum) {
      const QString file = work + QLatin1Char('/') + QLatin1String(name);
      EXPECT_TRUE(QFile::copy(work + QStringLiteral("/db"), file));
      {
        std::unique_ptr<db::Connection> c;
        EXPECT_TRUE(OpenConnection(c, file, QString()));
        EXPECT_TRUE(c->execScript(QString::fromUtf8(sql), nullptr));
      }
      QByteArray m = manifest;
      if (fixSum) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        // indexOf plus 7 skips the text sha256= itself, and 64 hex digits make one SHA-256 value.
        m.replace(m.indexOf("sha256=") + 7, 64,
                  QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
      }
      QString path = dir->filePath(QLatin1String(name) + QStringLiteral(".zip"));
      EXPECT_TRUE(WriteArchive(
          path,
          {{QStringLiteral("belmoor-backup.txt"), {}, m}, {QStringLiteral("dbMain.db"), file, {}}},
          nullptr));
      return path;
    };
    // The newer case raises the stored version to 6 while this program expects 5, as the expected
    // message spells out.
    cases << Case{"database changed",
                  copyWith("changed", "UPDATE office SET compname = 'x'", false), "검사 값"}
          << Case{"another program", copyWith("foreign", "DROP TABLE local_user", true),
                  "이 프로그램의 데이터베이스가 아닙니다"}
          << Case{"newer structure", copyWith("newer", "UPDATE dbversion SET ver = 6", true),
                  "데이터베이스 버전(6)이 이 프로그램의 버전(5)과 다릅니다"};
  }
  // Every refused case is compared against this one snapshot.
  const QStringList before = rows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString error;
    EXPECT_FALSE(restore(*database, c.archive, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    EXPECT_EQ(rows(), before);
  }
  // Nothing was taken or kept for any of them.
  EXPECT_EQ(archivesIn(backupFolder()), QStringList{QFileInfo(good.archive).fileName()});
  // No folder, hidden ones included, is left in the backup folder by any refused restore.
  EXPECT_EQ(QDir(backupFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{});
}

// Where each kind of backup goes, under which name, and what it carries.
TEST_F(ArchiverTest, EachKindGoesToItsFolderWithTheSettingsButNotTheRememberedPassword) {
  // The remembered password is stored so the test can show it stays out of each archive's settings
  // yet remains on this workstation.
  ASSERT_TRUE(WriteSetting(Setting::RememberedPassword, QStringLiteral("U0VDUkVU")));
  ASSERT_TRUE(WriteSetting(Setting::RecentID, QStringLiteral("KIM")));
  const QString server = dir->filePath(QStringLiteral("share"));
  QDir().mkpath(server);
  auto database = OpenArchiverDatabase();
  struct Case {
    ArchiveKind kind;
    QString folder;
    const char* name;
  };
  // HardDisk and Automatic share a folder and the clock's same second, so the second archive gets
  // a _2 suffix; the A/S prefix differs and the server folder is another, so neither of those
  // needs one.
  const Case cases[] = {
      {ArchiveKind::HardDisk, backupFolder(), "백업_20261212_103000.zip"},
      {ArchiveKind::Automatic, backupFolder(), "백업_20261212_103000_2.zip"},
      {ArchiveKind::AfterService, backupFolder(), "AS접수_20261212_103000.zip"},
      {ArchiveKind::Server, server, "백업_20261212_103000.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BackupOutcome outcome = backUp(*database, c.kind, c.folder);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_EQ(outcome.archive, c.folder + QLatin1Char('/') + QString::fromUtf8(c.name));
    ArchiveInfo info;
    ASSERT_TRUE(ReadArchiveInfo(outcome.archive, &info, nullptr));
    EXPECT_EQ(info.manifest.kind, c.kind);
    // 5 is the database version this program expects.
    EXPECT_EQ(info.manifest.dbVersion, 5);
    EXPECT_EQ(info.manifest.engine, engine());
    QByteArray settings;
    ASSERT_TRUE(
        ReadEntry(outcome.archive, QStringLiteral("settings/program.ini"), &settings, nullptr));
    EXPECT_TRUE(settings.contains("RecentID=KIM"));
    EXPECT_FALSE(settings.contains("U0VDUkVU"));
    // Only the presence of Backup.ini is checked.
    ASSERT_TRUE(
        ReadEntry(outcome.archive, QStringLiteral("settings/Backup.ini"), &settings, nullptr));
  }
  // The restore list: newest first, the share's too, nothing else.
  QFile(backupFolder() + QStringLiteral("/notes.zip")).open(QIODevice::WriteOnly);
  // Five seconds on, the new backup is named 103005 and, being newest, heads the list.
  seam.clock = seam.clock.addSecs(5);
  ASSERT_TRUE(backUp(*database, ArchiveKind::HardDisk, backupFolder()).ok);
  const QList<ArchiveInfo> found = FindArchives({backupFolder(), server});
  // Four archives from the loop plus this one; notes.zip is left out.
  ASSERT_EQ(found.size(), 5);
  EXPECT_EQ(QFileInfo(found.first().path).fileName(), QStringLiteral("백업_20261212_103005.zip"));
  // The remembered password itself stays on this workstation.
  EXPECT_EQ(ReadSetting(Setting::RememberedPassword), QStringLiteral("U0VDUkVU"));
}

TEST_F(ArchiverTest, NoDatabaseOrNoWritableFolderMakesNoArchive) {
  auto database = OpenArchiverDatabase();
  const QString blocked = dir->filePath(QStringLiteral("blocked"));
  QFile(blocked).open(QIODevice::WriteOnly);  // a file where the folder should be
  BackupOutcome outcome = backUp(*database, ArchiveKind::HardDisk, blocked);
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("백업 폴더에 쓸 수 없습니다")));

  if (TestOnServer()) return;  // the file gone
  // Without the database file there is nothing to back up, and no partial archive is left behind.
  ASSERT_TRUE(QFile::remove(mainFile()));
  outcome = backUp(*database, ArchiveKind::HardDisk, backupFolder());
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("백업할 데이터베이스가 없습니다")));
  EXPECT_TRUE(archivesIn(backupFolder()).isEmpty());
}

// The window repaints while the server's dump runs, and a repaint late
// enough handles the dump's end itself: the backup goes on from there
// rather than waiting for an end it has already seen.
TEST_F(ArchiverTest, ABackupGoesOnWhenTheWindowHandledTheDumpsEndFirst) {
  if (!TestOnServer()) GTEST_SKIP() << "the server's dump tool";
  auto database = OpenArchiverDatabase();
  int copying = 0;
  BackupOutcome outcome;
  // The callback stands in for the window: on the first copying step it sleeps so the dump ends,
  // then processEvents lets the dump's end be handled inside the callback. The throw after 1000
  // calls turns a backup stuck waiting for that end into a failure instead of a hang.
  EXPECT_NO_THROW(outcome =
                      MakeBackup(*database, ArchiveKind::HardDisk, backupFolder(),
                                 [&](const QString& step, qint64, qint64) {
                                   // Steps other than copying the database pass straight through.
                                   if (!step.startsWith(QStringLiteral("데이터베이스를 복사")))
                                     return true;
                                   // The dump of the small test database has ended by then.
                                   if (++copying == 1) QThread::msleep(1500);
                                   if (copying > 1000)
                                     throw std::runtime_error("the dump's end was never seen");
                                   QCoreApplication::processEvents();
                                   return true;
                                 }));
  EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
}

// Only UNZIP picks a restore, in either letter case; an empty or unknown argument means a HardDisk
// backup.
TEST(ArchiverArguments, TheProgramsArgumentsChooseTheWork) {
  struct Case {
    const char* argument;
    bool restore;
    ArchiveKind kind;
  };
  const Case cases[] = {
      {"", false, ArchiveKind::HardDisk},       {"SERVERUP", false, ArchiveKind::Server},
      {"AS", false, ArchiveKind::AfterService}, {"HDDAUTO", false, ArchiveKind::Automatic},
      {"UNZIP", true, ArchiveKind::HardDisk},   {"unzip", true, ArchiveKind::HardDisk},
      {"OTHER", false, ArchiveKind::HardDisk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const ArchiverCommand command = ParseArchiverArgument(QString::fromUtf8(c.argument));
    EXPECT_EQ(command.restore, c.restore);
    EXPECT_EQ(command.kind, c.kind);
  }
}

}  // namespace
