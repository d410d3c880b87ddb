#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>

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

// What this thread has written to files so far.
qint64 bytesWritten() {
  QFile io(QStringLiteral("/proc/thread-self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// The part files of archives being written, in the folder or any folder in it.
QStringList partFilesIn(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, {QStringLiteral("*.part")}, QDir::Files | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  return found;
}

QStringList fileNames(const QStringList& paths) {
  QStringList names;
  for (const QString& path : paths) names << QFileInfo(path).fileName();
  names.sort();
  return names;
}

// Makes every header of the zip `path` declare `size` for the entry `name`:
// its record in the central directory, its local header and the descriptor
// after its data, as a forged or damaged zip may.
bool declareSize(const QString& path, const QByteArray& name, quint32 size) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  QByteArray zip = file.readAll();
  const auto u16 = [&zip](qsizetype at) {
    return qFromLittleEndian<quint16>(zip.constData() + at);
  };
  const auto u32 = [&zip](qsizetype at) {
    return qFromLittleEndian<quint32>(zip.constData() + at);
  };
  const auto put = [&zip, size](qsizetype at) { qToLittleEndian<quint32>(size, zip.data() + at); };
  // The end of the central directory of a zip without a comment.
  const qsizetype end = zip.size() - 22;
  if (end < 0 || u32(end) != 0x06054b50) return false;
  for (qsizetype at = u32(end + 16); at + 46 <= end && u32(at) == 0x02014b50;
       at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32)) {
    if (zip.mid(at + 46, u16(at + 28)) != name) continue;
    const qsizetype local = u32(at + 42);
    put(at + 24);
    put(local + 22);
    if (u16(local + 6) & 0x8) {
      qsizetype descriptor = local + 30 + u16(local + 26) + u16(local + 28) + u32(at + 20);
      if (u32(descriptor) == 0x08074b50) descriptor += 4;
      put(descriptor + 8);
    }
    return file.seek(0) && file.write(zip) == zip.size();
  }
  return false;
}

// Writes a small archive at `path` in a process of its own, which runs
// `stop` once the first entry is in the part file; its exit code is 0 when
// the archive was written.
pid_t writeInChild(const QString& path, const std::function<void()>& stop) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  bool first = true;
  const bool ok =
      WriteArchive(path, {{QStringLiteral("a.txt"), {}, "a"}, {QStringLiteral("b.txt"), {}, "b"}},
                   nullptr, [&](const QString&) {
                     if (std::exchange(first, false)) stop();
                   });
  ::_exit(ok ? 0 : 1);
}

const QString kDamaged = QStringLiteral("백업 파일이 손상되었습니다.");

TEST(ArchiveFile, ThePartFileIsTheOwnersAloneWhileItIsWritten) {
  QTemporaryDir dir;
  const OpenUmask umask;
  const QString path = dir.filePath(QStringLiteral("백업.zip"));
  QStringList written;
  QList<int> modes;
  QString error;
  ASSERT_TRUE(WriteArchive(
      path, {{QStringLiteral("a.txt"), {}, "a"}, {QStringLiteral("b.txt"), {}, "b"}}, &error,
      [&](const QString& name) {
        written << name;
        const QStringList parts = partFilesIn(dir.path());
        EXPECT_EQ(fileNames(parts), QStringList{QStringLiteral("백업.zip.part")});
        modes << FileMode(parts.value(0));
      }))
      << error.toStdString();
  EXPECT_EQ(written, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
  EXPECT_EQ(modes, (QList<int>{0600, 0600}));
  EXPECT_EQ(FileMode(path), 0600);
  EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("백업.zip")});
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

// A zip whose headers understate the database passes the free-space check
// with the size it declares; what it holds beyond that size is never
// written, whatever the disk has room for.
TEST(ArchiveFile, AnEntryLongerThanItDeclaresIsDamagedAndNotWrittenOut) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("understated.zip"));
  const QByteArray entry("dbMain.db");
  ASSERT_TRUE(
      WriteArchive(path, {{QString::fromUtf8(entry), {}, QByteArray(8 << 20, 'x')}}, nullptr));
  ASSERT_TRUE(declareSize(path, entry, 100));
  const qint64 free = 1 << 20;
  SetFreeSpaceReader([free](const QString&) { return free; });
  const auto realReader = qScopeGuard([] { SetFreeSpaceReader({}); });
  const QString target = dir.filePath(QStringLiteral("restore"));
  QDir().mkpath(target);

  QString error;
  const qint64 before = bytesWritten();
  ASSERT_GE(before, 0);
  EXPECT_FALSE(
      ExtractEntry(path, QString::fromUtf8(entry), target + QStringLiteral("/db"), &error));
  EXPECT_LE(bytesWritten() - before, 100);
  EXPECT_EQ(error, kDamaged);
  EXPECT_EQ(entriesOf(target), QStringList{});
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
// database it was making): the next run on the same host clears it, and
// leaves the folder of an archiver that still runs. A process id tells
// nothing of another host's processes, and a backup folder may be a share
// of several workstations: their folders stay, and so do the folders of
// versions before, whose names carry no host (one read the prefix as
// Latin-1).
TEST_F(ArchiverTest, WorkFoldersOfAKilledArchiverAreClearedByTheNext) {
  const qint64 gone = 999999999;  // above the kernel's largest process id
  const qint64 running = QCoreApplication::applicationPid();
  const QString here = WorkFolder::thisHost();
  const QString other = here + QStringLiteral("-2");
  const auto earlier = [](qint64 pid) {
    return QLatin1String(".작업중_") + QStringLiteral("%1_0").arg(pid);
  };
  const QString elsewhere = dir->filePath(QStringLiteral("elsewhere"));
  struct Case {
    QString name;
    bool cleared;
  };
  const Case cases[] = {
      {WorkFolder::name(here, gone, 0), true},
      {WorkFolder::name(here, running, 7), false},
      {WorkFolder::name(other, gone, 0), false},
      {WorkFolder::name(other, running, 0), false},
      {QStringLiteral(".작업중_%1_0").arg(gone), false},
      {earlier(gone), false},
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
      QFile::link(elsewhere, backupFolder() + QLatin1Char('/') + WorkFolder::name(here, gone, 1)));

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
  EXPECT_EQ(made, QStringList{WorkFolder::name(here, running, 0)});
  EXPECT_EQ(mode, 0700);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(QFileInfo::exists(backupFolder() + QLatin1Char('/') + c.name), !c.cleared);
  }
  EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/장부.db")));
  EXPECT_FALSE(QFileInfo::exists(backupFolder() + QLatin1Char('/') + made.value(0)));
}

// A backup killed while it writes its archive leaves the part file: the
// next backup into the folder clears it, and leaves the part file of a
// writer that still works there, which goes on to write its archive whole.
TEST_F(ArchiverTest, APartFileOfAKilledWriterIsClearedByTheNextBackup) {
  QDir().mkpath(backupFolder());
  int ready[2] = {-1, -1};
  int go[2] = {-1, -1};
  ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
  const auto closePipes = qScopeGuard([&] {
    for (const int fd : {ready[0], ready[1], go[0], go[1]})
      if (fd >= 0) ::close(fd);
  });
  const pid_t working = writeInChild(backupFolder() + QStringLiteral("/working.zip"), [&] {
    // Told on by a byte, or by the end of the pipe when the test stops.
    ::close(go[1]);
    char c = 'r';
    if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) < 0) ::_exit(2);
  });
  ASSERT_GT(working, 0);
  // Whatever fails below, the writer is told on and waited for.
  auto reapWorking = qScopeGuard([&] {
    ::close(std::exchange(go[1], -1));
    ::waitpid(working, nullptr, 0);
  });
  ::close(std::exchange(ready[1], -1));
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);

  const pid_t killed =
      writeInChild(backupFolder() + QStringLiteral("/killed.zip"), [] { ::raise(SIGKILL); });
  ASSERT_GT(killed, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(fileNames(partFilesIn(backupFolder())),
            (QStringList{QStringLiteral("killed.zip.part"), QStringLiteral("working.zip.part")}));

  auto database = OpenArchiverDatabase();
  const BackupOutcome outcome = MakeBackup(*database, ArchiveKind::HardDisk, backupFolder(), {});
  ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
  EXPECT_EQ(fileNames(partFilesIn(backupFolder())),
            QStringList{QStringLiteral("working.zip.part")});

  reapWorking.dismiss();
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ASSERT_EQ(::waitpid(working, &status, 0), working);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  QStringList names;
  EXPECT_TRUE(ListArchive(backupFolder() + QStringLiteral("/working.zip"), &names, nullptr));
  EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
  QStringList archives{QFileInfo(outcome.archive).fileName(), QStringLiteral("working.zip")};
  archives.sort();
  EXPECT_EQ(entriesOf(backupFolder()), archives);
}

}  // namespace
