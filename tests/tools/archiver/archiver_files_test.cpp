#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <random>
#include <stdexcept>

#include "archiver_fixture.h"
#include "print_qstring.h"
#include "tools/archiver/archive_file.h"
#include "tools/archiver/archive_manifest.h"
#include "tools/archiver/work_folder.h"

// What the archiver leaves on the disk while it works and after: who may
// read it, what is cleared, and what it refuses to read or write.

namespace {

// A umask that lets everybody read what is made, for the length of a scope.
class OpenUmask {
 public:
  OpenUmask() : m_old(::umask(0)) {}
  ~OpenUmask() { ::umask(m_old); }
  OpenUmask(const OpenUmask&) = delete;
  OpenUmask& operator=(const OpenUmask&) = delete;

 private:
  mode_t m_old;
};

int openDescriptors() {
  DIR* fds = ::opendir("/proc/self/fd");
  if (!fds) return -1;
  int n = 0;
  while (::readdir(fds)) ++n;
  ::closedir(fds);
  return n;
}

// What this thread has read from files so far.
qint64 bytesRead() {
  QFile io(QStringLiteral("/proc/thread-self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

const QString kDamaged = QStringLiteral("백업 파일이 손상되었습니다.");

TEST(ArchiveFile, ThePartFileIsTheOwnersAloneWhileItIsWritten) {
  QTemporaryDir dir;
  const OpenUmask umask;
  const QString path = dir.filePath(QStringLiteral("백업.zip"));
  const QString part = path + QStringLiteral(".part");
  QStringList written;
  QList<int> modes;
  QString error;
  ASSERT_TRUE(WriteArchive(
      path, {{QStringLiteral("a.txt"), {}, "a"}, {QStringLiteral("b.txt"), {}, "b"}}, &error,
      [&](const QString& name) {
        written << name;
        modes << FileMode(part);
      }))
      << error.toStdString();
  EXPECT_EQ(written, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
  EXPECT_EQ(modes, (QList<int>{0600, 0600}));
  EXPECT_EQ(FileMode(path), 0600);
  EXPECT_EQ(FileMode(part), -1);
}

TEST(ArchiveFile, AWriteThatFailsOrIsBrokenOffLeavesNoFileBehindOrOpen) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("백업.zip"));
  const QList<ArchiveEntry> entries{{QStringLiteral("a.txt"), {}, "a"},
                                    {QStringLiteral("dbMain.db"), dir.filePath("gone.db"), {}}};
  struct Case {
    const char* name;
    const char* error;
    std::function<bool(QString*)> write;
  };
  const Case cases[] = {
      {"a source file is missing", "파일을 읽을 수 없습니다",
       [&](QString* error) { return WriteArchive(path, entries, error); }},
      {"the caller breaks off", "",
       [&](QString* error) {
         return WriteArchive(path, entries.mid(0, 1), error,
                             [](const QString&) { throw std::runtime_error("broken off"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int descriptors = openDescriptors();
    QString error;
    bool written = true;
    try {
      written = c.write(&error);
    } catch (const std::runtime_error&) {
      written = false;
    }
    EXPECT_FALSE(written);
    const QString expected = QString::fromUtf8(c.error);
    EXPECT_EQ(error.left(expected.size()), expected);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{});
    EXPECT_EQ(openDescriptors(), descriptors);
  }
}

// A zip found in the backup folder may hold anything under the manifest's
// name; listing the folder reads no more of it than a manifest can be.
TEST(ArchiveFile, AManifestLongerThanTheLimitIsDamagedAndReadNoFurther) {
  QTemporaryDir dir;
  ArchiveManifest manifest;
  manifest.created = QDateTime(QDate(2026, 12, 12), QTime(10, 30));
  manifest.program = QStringLiteral("벨무어");
  manifest.engine = QStringLiteral("sqlite");
  manifest.database = QStringLiteral("dbMain.db");
  manifest.dbVersion = 5;
  // Bytes that do not pack away to nothing, on a line of their own with no
  // key in it, which the manifest's reader passes over.
  std::mt19937 random(7);
  const auto padded = [&](qsizetype size) {
    QByteArray bytes = manifest.toBytes() + '\n';
    while (bytes.size() < size) {
      const char c = char(random());
      if (c != '\n' && c != '=') bytes += c;
    }
    return bytes;
  };
  struct Case {
    const char* name;
    qsizetype size;
    bool fits;
  };
  const Case cases[] = {
      {"as long as the limit", kEntryInMemoryLimit, true},
      {"one byte longer", kEntryInMemoryLimit + 1, false},
      {"padded far beyond", 32 * kEntryInMemoryLimit, false},
  };
  QString fitting;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.filePath(QString::fromUtf8(c.name) + QStringLiteral(".zip"));
    ASSERT_TRUE(WriteArchive(
        path,
        {{QString::fromUtf8(kManifestEntry), {}, padded(c.size)}, {manifest.database, {}, "db"}},
        nullptr));
    QByteArray data;
    QString readError;
    bool damaged = false;
    const qint64 before = bytesRead();
    ASSERT_GE(before, 0);
    EXPECT_EQ(ReadEntry(path, QString::fromUtf8(kManifestEntry), &data, &readError, &damaged),
              c.fits);
    const qint64 read = bytesRead() - before;
    ArchiveInfo info;
    QString infoError;
    EXPECT_EQ(ReadArchiveInfo(path, &info, &infoError), c.fits);
    if (c.fits) {
      EXPECT_EQ(data.size(), c.size);
      fitting = path;
      continue;
    }
    EXPECT_TRUE(damaged);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(readError, kDamaged);
    EXPECT_EQ(infoError, kDamaged);
    // The limit and a few blocks of the zip's own directory and headers.
    EXPECT_LT(read, 8 * kEntryInMemoryLimit);
  }
  const QList<ArchiveInfo> listed = FindArchives({dir.path()});
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed.first().path, fitting);
}

// The database copy of a backup or a restore is taken out only where it
// fits: the disk is never filled with a copy that cannot be whole.
TEST_F(ArchiverTest, ADatabaseLargerThanTheFreeSpaceIsNotBegun) {
  auto database = OpenArchiverDatabase();
  const BackupOutcome backup = MakeBackup(*database, ArchiveKind::HardDisk, backupFolder(), {});
  ASSERT_TRUE(backup.ok) << backup.error.toStdString();
  ArchiveInfo info;
  ASSERT_TRUE(ReadArchiveInfo(backup.archive, &info, nullptr));
  const QString entry = info.manifest.database;
  const QString target = dir->filePath(QStringLiteral("copy"));
  ASSERT_TRUE(ExtractEntry(backup.archive, entry, target, nullptr));
  const qint64 size = QFileInfo(target).size();
  ASSERT_TRUE(QFile::remove(target));

  qint64 free = 0;
  QStringList asked;
  SetFreeSpaceReader([&](const QString& folder) {
    asked << folder;
    return free;
  });
  const auto realReader = qScopeGuard([] { SetFreeSpaceReader({}); });
  struct Case {
    qint64 free;
    bool fits;
  };
  for (const Case& c : {Case{size - 1, false}, Case{size, true}}) {
    SCOPED_TRACE(c.free);
    free = c.free;
    asked.clear();
    QString error;
    EXPECT_EQ(ExtractEntry(backup.archive, entry, target, &error), c.fits) << error.toStdString();
    EXPECT_EQ(asked, QStringList{dir->path()});
    EXPECT_EQ(QFileInfo::exists(target), c.fits);
    const QString refusal = QStringLiteral("디스크 공간이 모자라 ") + entry +
                            QStringLiteral("을(를) 풀어 놓을 수 없습니다");
    EXPECT_TRUE(error.startsWith(c.fits ? QString() : refusal)) << error.toStdString();
    QFile::remove(target);
  }

  // A restore stops there, and its work folder goes with nothing in it.
  free = size - 1;
  Restore job(*database, backup.archive);
  QString error;
  EXPECT_FALSE(job.check({}, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("디스크 공간이 모자라"))) << error.toStdString();
  EXPECT_EQ(entriesOf(backupFolder()), QStringList{QFileInfo(backup.archive).fileName()});
}

// An archiver killed in the middle leaves its work folder (the copy of the
// database it was making): the next run clears it, and leaves the folder
// of an archiver that still runs. Versions before read the name's prefix
// as Latin-1; what they left goes by the same rule.
TEST_F(ArchiverTest, WorkFoldersOfAKilledArchiverAreClearedByTheNext) {
  const qint64 gone = 999999999;  // above the kernel's largest process id
  const qint64 running = QCoreApplication::applicationPid();
  const auto earlier = [](qint64 pid) {
    return QLatin1String(".작업중_") + QStringLiteral("%1_0").arg(pid);
  };
  const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
  struct Case {
    QString name;
    bool cleared;
  };
  const Case cases[] = {
      {WorkFolder::name(gone, 0), true},
      {WorkFolder::name(running, 7), false},
      {earlier(gone), true},
      {earlier(running), false},
      {QStringLiteral(".작업중_보관"), false},
  };
  for (const Case& c : cases) {
    const QString folder = backupFolder() + QLatin1Char('/') + c.name;
    QDir().mkpath(folder);
    QFile(folder + QStringLiteral("/dbMain.db")).open(QIODevice::WriteOnly);
  }
  // A link in the form of a dead archiver's folder is never followed.
  QDir().mkpath(elsewhere);
  QFile(elsewhere + QStringLiteral("/장부.db")).open(QIODevice::WriteOnly);
  ASSERT_TRUE(
      QFile::link(elsewhere, backupFolder() + QLatin1Char('/') + WorkFolder::name(gone, 1)));

  // This run's own folder, looked at once the database copy is in it.
  const OpenUmask umask;
  const QStringList before = entriesOf(backupFolder());
  QStringList made;
  int mode = -1;
  auto database = OpenArchiverDatabase();
  const BackupOutcome outcome = MakeBackup(
      *database, ArchiveKind::HardDisk, backupFolder(), [&](const QString& step, qint64, qint64) {
        if (step != QStringLiteral("백업 파일을 만들고 있습니다.")) return true;
        for (const QString& name : entriesOf(backupFolder()))
          if (!before.contains(name)) made << name;
        mode = FileMode(backupFolder() + QLatin1Char('/') + made.value(0));
        return true;
      });
  ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
  EXPECT_EQ(made, QStringList{QStringLiteral(".작업중_%1_0").arg(running)});
  EXPECT_EQ(mode, 0700);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(QFileInfo::exists(backupFolder() + QLatin1Char('/') + c.name), !c.cleared);
  }
  EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/장부.db")));
  EXPECT_FALSE(QFileInfo::exists(backupFolder() + QLatin1Char('/') + made.value(0)));
}

}  // namespace
