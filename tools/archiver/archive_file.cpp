#include "tools/archiver/archive_file.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <memory>

namespace {

using ArchivePtr = std::unique_ptr<archive, int (*)(archive*)>;

// The library's own words are English and technical: the user reads what
// went wrong in ours.
QString archiveError(archive*, const QString& what) { return what + QLatin1Char('.'); }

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

// Walks to the entry called `name` and hands each slice of its data to
// `sink`. The zip reader checks the entry's CRC at its end.
bool readEntry(const QString& path, const QString& name,
               const std::function<bool(const char*, size_t)>& sink, QString* error) {
  ArchivePtr a = openReader(path, error);
  if (!a) return false;
  archive_entry* header = nullptr;
  for (;;) {
    const int rc = archive_read_next_header(a.get(), &header);
    if (rc == ARCHIVE_EOF) break;
    if (rc != ARCHIVE_OK) {
      *error = archiveError(a.get(), QStringLiteral("백업 파일이 손상되었습니다"));
      return false;
    }
    const char* entryName = archive_entry_pathname_utf8(header);
    if (!entryName || QString::fromUtf8(entryName) != name) continue;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
      const la_ssize_t n = archive_read_data(a.get(), buffer.data(), size_t(buffer.size()));
      if (n == 0) return true;
      if (n < 0) {
        *error = archiveError(a.get(), QStringLiteral("백업 파일이 손상되었습니다"));
        return false;
      }
      if (!sink(buffer.constData(), size_t(n))) {
        *error = QStringLiteral("풀어 놓을 파일을 쓸 수 없습니다");
        return false;
      }
    }
  }
  *error = QStringLiteral("백업 파일에 ") + name + QStringLiteral("이(가) 없습니다");
  return false;
}

}  // namespace

bool WriteArchive(const QString& path, const QList<ArchiveEntry>& entries, QString* error) {
  QString reason;
  const QString temp = path + QStringLiteral(".part");
  QFile::remove(temp);
  {
    ArchivePtr a(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(a.get());
    bool ok =
        archive_write_open_filename(a.get(), QFile::encodeName(temp).constData()) == ARCHIVE_OK;
    if (!ok) reason = archiveError(a.get(), QStringLiteral("백업 파일을 만들 수 없습니다"));
    for (const ArchiveEntry& entry : entries) {
      if (!ok) break;
      ok = writeEntry(a.get(), entry, &reason);
    }
    if (ok && archive_write_close(a.get()) != ARCHIVE_OK) {
      reason = archiveError(a.get(), QStringLiteral("백업 파일을 끝까지 쓸 수 없습니다"));
      ok = false;
    }
    if (ok && !syncFile(temp)) {
      reason = QStringLiteral("백업 파일을 디스크에 쓸 수 없습니다");
      ok = false;
    }
    if (!ok) {
      a.reset();
      QFile::remove(temp);
      if (error) *error = reason;
      return false;
    }
  }
  // A backup holds the whole business: readable by its owner only.
  QFile::setPermissions(temp, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile::remove(path);
  if (!QFile::rename(temp, path)) {
    QFile::remove(temp);
    if (error) *error = QStringLiteral("백업 파일의 이름을 바꿀 수 없습니다: ") + path;
    return false;
  }
  syncFile(QFileInfo(path).absolutePath());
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
      if (error) *error = archiveError(a.get(), QStringLiteral("백업 파일이 손상되었습니다"));
      return false;
    }
    if (const char* n = archive_entry_pathname_utf8(header)) *names << QString::fromUtf8(n);
  }
}

bool ExtractEntry(const QString& path, const QString& name, const QString& targetFile,
                  QString* error) {
  QFile target(targetFile);
  if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (error) *error = QStringLiteral("파일을 만들 수 없습니다: ") + targetFile;
    return false;
  }
  QString reason;
  bool ok = readEntry(
      path, name,
      [&target](const char* data, size_t size) {
        return target.write(data, qint64(size)) == qint64(size);
      },
      &reason);
  if (ok && !target.flush()) {
    reason = QStringLiteral("파일을 쓸 수 없습니다: ") + targetFile;
    ok = false;
  }
  target.close();
  if (!ok) {
    QFile::remove(targetFile);
    if (error) *error = reason;
  }
  return ok;
}

bool ReadEntry(const QString& path, const QString& name, QByteArray* data, QString* error) {
  data->clear();
  QString reason;
  const bool ok = readEntry(
      path, name,
      [data](const char* bytes, size_t size) {
        data->append(bytes, qsizetype(size));
        return true;
      },
      &reason);
  if (!ok && error) *error = reason;
  return ok;
}
