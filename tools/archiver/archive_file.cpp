#include "tools/archiver/archive_file.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "tools/archiver/work_folder.h"

namespace {

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

// The library's own words are English and technical: the user reads what
// went wrong in ours.
QString archiveError(archive*, const QString& what) { return what + QLatin1Char('.'); }

QString damagedText() { return QStringLiteral("백업 파일이 손상되었습니다."); }

// A descriptor of ours, closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  int get() const { return m_fd; }
  // False when the file system reports, only now, that writes were lost.
  bool close() {
    const int fd = std::exchange(m_fd, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int m_fd;
};

FreeSpaceReader& freeSpaceReader() {
  static FreeSpaceReader reader;
  return reader;
}

qint64 freeSpace(const QString& folder) {
  if (const FreeSpaceReader& reader = freeSpaceReader()) return reader(folder);
  struct statvfs info {};
  if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0) return -1;
  return qint64(info.f_bavail) * qint64(info.f_frsize);
}

bool writeEntry(archive* a, const ArchiveEntry& entry, QString* error) {
  QFile source(entry.sourceFile);
  qint64 size = entry.data.size();
  if (!entry.sourceFile.isEmpty()) {
    if (!source.open(QIODevice::ReadOnly)) {
      *error = QStringLiteral("파일을 읽을 수 없습니다: ") + entry.sourceFile;
      return false;
    }
    size = source.size();
  }
  std::unique_ptr<archive_entry, void (*)(archive_entry*)> header(archive_entry_new(),
                                                                  archive_entry_free);
  archive_entry_set_pathname_utf8(header.get(), entry.name.toUtf8().constData());
  archive_entry_set_filetype(header.get(), AE_IFREG);
  archive_entry_set_perm(header.get(), 0600);
  archive_entry_set_size(header.get(), size);
  archive_entry_set_mtime(header.get(), QDateTime::currentSecsSinceEpoch(), 0);
  if (archive_write_header(a, header.get()) != ARCHIVE_OK) {
    *error = archiveError(
        a, QStringLiteral("백업 파일에 쓸 수 없습니다(") + entry.name + QLatin1Char(')'));
    return false;
  }
  if (entry.sourceFile.isEmpty()) {
    if (!entry.data.isEmpty() &&
        archive_write_data(a, entry.data.constData(), size_t(entry.data.size())) !=
            entry.data.size()) {
      *error = archiveError(
          a, QStringLiteral("백업 파일에 쓸 수 없습니다(") + entry.name + QLatin1Char(')'));
      return false;
    }
    return true;
  }
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (;;) {
    const qint64 n = source.read(buffer.data(), buffer.size());
    if (n < 0) {
      *error = QStringLiteral("파일을 읽을 수 없습니다: ") + entry.sourceFile;
      return false;
    }
    if (n == 0) return true;
    if (archive_write_data(a, buffer.constData(), size_t(n)) != n) {
      *error = archiveError(
          a, QStringLiteral("백업 파일에 쓸 수 없습니다(") + entry.name + QLatin1Char(')'));
      return false;
    }
  }
}

bool syncFile(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The zip file opened for reading; null, with the reason when `error` is
// given, when it cannot be opened.
ArchivePtr openReader(const QString& path, QString* error) {
  ArchivePtr a(archive_read_new(), archive_read_free);
  archive_read_support_format_zip(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), 1 << 16) ==
      ARCHIVE_OK)
    return a;
  if (error) *error = archiveError(a.get(), QStringLiteral("백업 파일을 열 수 없습니다"));
  return ArchivePtr(nullptr, archive_read_free);
}

enum class EntryRead { Done, Failed, Damaged };

// Told the size the entry declares (-1 when the zip does not say) before any
// of its data; false, with the reason, refuses it.
using EntryStart = std::function<bool(qint64 declared, QString* error)>;
using EntrySink = std::function<bool(const char*, size_t)>;

// Walks to the entry called `name` and hands each slice of its data to
// `sink`, no more than `limit` bytes of it nor more than the entry declares:
// a longer entry is damaged. The zip reader checks the entry's size and CRC
// only at its end, after all it holds has been handed on.
EntryRead readEntry(const QString& path, const QString& name, qint64 limit, const EntryStart& start,
                    const EntrySink& sink, QString* error) {
  ArchivePtr a = openReader(path, error);
  if (!a) return EntryRead::Failed;
  archive_entry* header = nullptr;
  for (;;) {
    const int rc = archive_read_next_header(a.get(), &header);
    if (rc == ARCHIVE_EOF) break;
    if (rc != ARCHIVE_OK) {
      *error = damagedText();
      return EntryRead::Failed;
    }
    const char* entryName = archive_entry_pathname_utf8(header);
    if (!entryName || QString::fromUtf8(entryName) != name) continue;
    const qint64 declared = archive_entry_size_is_set(header) ? archive_entry_size(header) : -1;
    if (start && !start(declared, error)) return EntryRead::Failed;
    if (declared >= 0) limit = std::min(limit, declared);
    // One byte past the limit is enough to know the entry is too long.
    const auto upTo = [limit](qint64 total, qint64 most) {
      return limit - total < most ? limit - total + 1 : most;
    };
    QByteArray buffer(qsizetype(upTo(0, 1 << 20)), Qt::Uninitialized);
    for (qint64 total = 0;;) {
      const la_ssize_t n =
          archive_read_data(a.get(), buffer.data(), size_t(upTo(total, buffer.size())));
      if (n == 0) return EntryRead::Done;
      if (n > 0) total += n;
      if (n < 0 || total > limit) {
        *error = damagedText();
        return EntryRead::Damaged;
      }
      if (!sink(buffer.constData(), size_t(n))) {
        *error = QStringLiteral("풀어 놓을 파일을 쓸 수 없습니다");
        return EntryRead::Failed;
      }
    }
  }
  *error = QStringLiteral("백업 파일에 ") + name + QStringLiteral("이(가) 없습니다");
  return EntryRead::Failed;
}

}  // namespace

bool WriteArchive(const QString& path, const QList<ArchiveEntry>& entries, QString* error,
                  const EntryWritten& written) {
  const auto fail = [error](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  // The part file lies in a work folder beside the archive: one that a
  // killed archiver leaves is cleared with its folder by the next run, and
  // every other way out takes it along with the folder, an exception out of
  // `written` too. Beside the archive, the rename stays on one file system.
  const QFileInfo destination(path);
  WorkFolder work(destination.absolutePath());
  if (work.path().isEmpty()) return fail(QStringLiteral("백업 파일을 만들 수 없습니다."));
  const QString temp =
      work.path() + QLatin1Char('/') + destination.fileName() + QStringLiteral(".part");
  // A backup holds the whole business: the owner's alone from its first
  // byte on, for whoever opens the file meanwhile keeps reading it.
  Descriptor file(
      ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!file.isOpen()) return fail(QStringLiteral("백업 파일을 만들 수 없습니다."));
  {
    // Freed before the descriptor is closed: freeing flushes what it holds.
    ArchivePtr a(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(a.get());
    if (archive_write_open_fd(a.get(), file.get()) != ARCHIVE_OK)
      return fail(archiveError(a.get(), QStringLiteral("백업 파일을 만들 수 없습니다")));
    QString reason;
    for (const ArchiveEntry& entry : entries) {
      if (!writeEntry(a.get(), entry, &reason)) return fail(reason);
      if (written) written(entry.name);
    }
    if (archive_write_close(a.get()) != ARCHIVE_OK)
      return fail(archiveError(a.get(), QStringLiteral("백업 파일을 끝까지 쓸 수 없습니다")));
  }
  if (::fsync(file.get()) != 0 || !file.close())
    return fail(QStringLiteral("백업 파일을 디스크에 쓸 수 없습니다"));
  QFile::remove(path);
  if (!QFile::rename(temp, path))
    return fail(QStringLiteral("백업 파일의 이름을 바꿀 수 없습니다: ") + path);
  syncFile(destination.absolutePath());
  return true;
}

bool ListArchive(const QString& path, QStringList* names, QString* error) {
  ArchivePtr a = openReader(path, error);
  if (!a) return false;
  names->clear();
  archive_entry* header = nullptr;
  for (;;) {
    const int rc = archive_read_next_header(a.get(), &header);
    if (rc == ARCHIVE_EOF) return true;
    if (rc != ARCHIVE_OK) {
      if (error) *error = damagedText();
      return false;
    }
    if (const char* n = archive_entry_pathname_utf8(header)) *names << QString::fromUtf8(n);
  }
}

bool ExtractEntry(const QString& path, const QString& name, const QString& targetFile,
                  QString* error) {
  QFile target(targetFile);
  // The file is begun only once the entry is found and fits: a database
  // larger than the disk would fill it for nothing.
  const EntryStart start = [&](qint64 declared, QString* reason) {
    const QString folder = QFileInfo(targetFile).absolutePath();
    const qint64 free = declared > 0 ? freeSpace(folder) : -1;
    if (free >= 0 && declared > free) {
      *reason =
          QStringLiteral(
              "디스크 공간이 모자라 %1을(를) 풀어 놓을 수 없습니다"
              "(필요 %2, 남은 공간 %3): %4")
              .arg(name, SizeText(declared), SizeText(free), QDir::toNativeSeparators(folder));
      return false;
    }
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      *reason = QStringLiteral("파일을 만들 수 없습니다: ") + targetFile;
      return false;
    }
    return true;
  };
  QString reason;
  bool ok = readEntry(
                path, name, std::numeric_limits<qint64>::max(), start,
                [&target](const char* data, size_t size) {
                  return target.write(data, qint64(size)) == qint64(size);
                },
                &reason) == EntryRead::Done;
  if (ok && !target.flush()) {
    reason = QStringLiteral("파일을 쓸 수 없습니다: ") + targetFile;
    ok = false;
  }
  const bool begun = target.isOpen();
  target.close();
  if (!ok) {
    if (begun) QFile::remove(targetFile);
    if (error) *error = reason;
  }
  return ok;
}

bool ReadEntry(const QString& path, const QString& name, QByteArray* data, QString* error,
               bool* damaged) {
  data->clear();
  QString reason;
  const EntryRead read = readEntry(
      path, name, kEntryInMemoryLimit, {},
      [data](const char* bytes, size_t size) {
        data->append(bytes, qsizetype(size));
        return true;
      },
      &reason);
  if (damaged) *damaged = read == EntryRead::Damaged;
  if (read == EntryRead::Done) return true;
  data->clear();
  if (error) *error = reason;
  return false;
}

void SetFreeSpaceReader(FreeSpaceReader reader) { freeSpaceReader() = std::move(reader); }

QString SizeText(qint64 bytes) {
  const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
  if (bytes < 1024 * 1024) return korean.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
  return korean.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}
