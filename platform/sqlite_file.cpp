#include "platform/sqlite_file.h"

#include <sys/vfs.h>

#include <QFile>
#include <QFileInfo>

namespace db {
namespace {

// Built on first use, so setting it works whatever the static initialisation order; empty until
// set, which selects the statfs check.
std::function<bool(const QString&)>& networkCheck() {
  static std::function<bool(const QString&)> check;
  return check;
}

// Reads `size` bytes most significant first, so `size` must be at most 4; e.g. bytes 0x10 0x00 at
// offset 16 give 4096. The quint8 cast keeps a byte above 0x7F from sign-extending.
quint32 bigEndian(const QByteArray& bytes, int offset, int size) {
  quint32 v = 0;
  for (int i = 0; i < size; ++i) v = (v << 8) | quint8(bytes.at(offset + i));
  return v;
}

}  // namespace

bool isOnNetworkFileSystem(const QString& path) {
  if (networkCheck()) return networkCheck()(path);
  struct statfs info {};
  // The directory, not the file, is queried, so a database not yet created still gets an answer.
  const QByteArray p = QFileInfo(path).absolutePath().toLocal8Bit();
  // A failing statfs counts as local, so WAL is then not refused here.
  if (statfs(p.constData(), &info) != 0) return false;
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x65735546UL:  // FUSE (sshfs and the like)
      return true;
    default:
      return false;
  }
}

void setNetworkFileSystemCheck(std::function<bool(const QString&)> check) {
  networkCheck() = std::move(check);
}

SqliteFileHeader readSqliteHeader(const QString& path) {
  SqliteFileHeader header;
  QFile file(path);
  // The default header has isSqlite false, which is what every early return hands back.
  if (!file.open(QIODevice::ReadOnly)) return header;
  const QByteArray bytes = file.read(100);
  if (bytes.size() < 100 || !bytes.startsWith(QByteArray("SQLite format 3\0", 16))) return header;
  // Stored as 1 for 65536; otherwise a power of two from 512.
  qint64 pageSize = bigEndian(bytes, 16, 2);
  // Example: a stored 1 becomes 65536; a stored 1000 fails the next test because 1000 & 999 is not
  // 0.
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return header;
  header.isSqlite = true;
  header.pageSize = pageSize;
  // Byte 18 is the write version; only the value 2 means WAL, and any other value is read as the
  // rollback journal.
  header.journal = quint8(bytes.at(18)) == 2 ? JournalMode::Wal : JournalMode::Rollback;
  // The page count is trustworthy only when the header's change counter
  // matches the version it was written with.
  if (bigEndian(bytes, 24, 4) == bigEndian(bytes, 92, 4))
    header.pageCount = bigEndian(bytes, 28, 4);
  return header;
}

JournalMode journalMode(Connection* conn) {
  Error e;
  // A null connection, a failed prepare or a statement that yields no row all count as Rollback.
  auto stmt = conn ? conn->prepare(QStringLiteral("PRAGMA journal_mode"), &e) : nullptr;
  if (stmt && stmt->step() == Statement::StepResult::Row &&
      stmt->value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)
    return JournalMode::Wal;
  return JournalMode::Rollback;
}

bool setJournalMode(Connection* conn, JournalMode mode, Error* error) {
  // Unlike journalMode, this needs a non-null connection, since conn->path() is read before
  // anything else.
  if (mode == JournalMode::Wal && isOnNetworkFileSystem(conn->path())) {
    if (error)
      *error = Error{ErrorKind::Io, 0,
                     QStringLiteral("WAL does not work on a network file system: ") + conn->path()};
    return false;
  }
  const QString wanted =
      mode == JournalMode::Wal ? QStringLiteral("wal") : QStringLiteral("delete");
  Error e;
  auto stmt = conn->prepare(QStringLiteral("PRAGMA journal_mode = ") + wanted, &e);
  // Only a failed step replaces e; a statement that yields a row or finishes is taken as success.
  if (stmt && stmt->step() == Statement::StepResult::Failed) e = stmt->error();
  if (!e.isError() && journalMode(conn) != mode)
    e = Error{ErrorKind::Busy, 0,
              QStringLiteral("the journal mode cannot change while others use the database")};
  // Written on success too, so the caller's Error never keeps a value from an earlier call.
  if (error) *error = e;
  return !e.isError();
}

}  // namespace db
