/*
 * Checks the main database file by reading only, before the session opens it, and turns what it
 * finds into one message. InspectDatabaseFile tests in a fixed order: the size, then the SQLite
 * header and length, then a WAL file in a network folder, then the schema through a read-only
 * open, and last the write permissions. It returns the first fault it finds. ReportDatabaseFault
 * shows that fault's box and tells the caller whether the session may go on. An empty or damaged
 * file is offered the archiver's restore.
 */
#include "core/db_file_check.h"

#include <QDir>
#include <QFileInfo>

#include "core/messages.h"
#include "core/program_folder.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/sqlite_file.h"

namespace {

const QString kTitle = QStringLiteral("데이터베이스 오류");

// Used for both the file and its folder, so a file counts as writable only when the user may write
// it and at least one write bit is set.
bool writable(const QFileInfo& info) {
  // Root may write whatever the bits say; a file without any write bit was
  // made read-only on purpose all the same.
  constexpr auto kAnyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return info.isWritable() && (info.permissions() & kAnyWrite);
}

// A WAL file's pages may still lie in its -wal; only a file without one
// must hold every page its header counts.
bool cutShort(const QString& path, const db::SqliteFileHeader& header) {
  // A header without a page count gives nothing to compare. Otherwise, with 10 pages of 4096
  // bytes, a 40000-byte file is cut short and one of 40960 bytes is not.
  if (header.pageCount <= 0) return false;
  const QFileInfo wal(path + QStringLiteral("-wal"));
  if (wal.exists() && wal.size() > 0) return false;
  return QFileInfo(path).size() < header.pageCount * header.pageSize;
}

enum class SchemaRead { Ours, Foreign, Unreadable, Busy };

// Opens read-only and waits up to 2 s for a lock. The file counts as ours only when both
// local_user and options exist as tables.
SchemaRead readSchema(const QString& path) {
  db::OpenOptions options;
  options.readOnly = true;
  options.busyTimeoutMs = 2000;
  db::Error e;
  auto conn = db::openSqlite(path, options, &e);
  // Any open failure other than a lock still held after the wait becomes Unreadable, which the
  // caller reports as Damaged.
  if (!conn) return e.kind == db::ErrorKind::Busy ? SchemaRead::Busy : SchemaRead::Unreadable;
  auto stmt = conn->prepare(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                                           " AND name IN ('local_user', 'options')"),
                            &e);
  if (!stmt) return SchemaRead::Unreadable;
  if (stmt->step() != db::Statement::StepResult::Row)
    return stmt->error().kind == db::ErrorKind::Busy ? SchemaRead::Busy : SchemaRead::Unreadable;
  // A count of 0 or 1, meaning one of the two tables is missing, makes the file Foreign.
  return stmt->value(0).toInt() == 2 ? SchemaRead::Ours : SchemaRead::Foreign;
}

// Offers the archiver's restore for a file whose data is gone; the program
// stops either way.
void offerRestore(const QStringList& lines) {
  QStringList text = lines;
  text << QString() << QStringLiteral("보관한 백업 파일로 지금 복구하시겠습니까?");
  // No is the default button. Only Yes starts the archiver with "UNZIP" in the program folder.
  // Either way the caller returns false.
  if (MsgYesNo(JoinLines(text), kTitle, false) == vbYes)
    Seam().startProgram(ProgramPath(QString::fromUtf8(kArchiverFile)), {QStringLiteral("UNZIP")},
                        ProgramFolder());
}

}  // namespace

DbFileFault InspectDatabaseFile(const QString& path) {
  const QFileInfo info(path);
  // A missing path or a folder gives None, so the later open reports it.
  if (!info.isFile()) return DbFileFault::None;
  // Checked before the header is read, so a zero-byte file is Empty rather than Damaged.
  if (info.size() == 0) return DbFileFault::Empty;
  const db::SqliteFileHeader header = db::readSqliteHeader(path);
  if (!header.isSqlite || cutShort(path, header)) return DbFileFault::Damaged;
  // Tested before the schema read, which would open the WAL file on the network folder.
  if (header.journal == db::JournalMode::Wal && db::isOnNetworkFileSystem(path))
    return DbFileFault::WalOnNetwork;
  switch (readSchema(path)) {
    case SchemaRead::Unreadable:
      return DbFileFault::Damaged;
    case SchemaRead::Foreign:
      return DbFileFault::OtherProgram;
    case SchemaRead::Ours:
    case SchemaRead::Busy:  // another workstation writes: the open waits for it
      break;
  }
  // The folder must be writable as well, because SQLite creates its journal files beside the
  // database.
  if (!writable(info) || !writable(QFileInfo(info.absolutePath()))) return DbFileFault::ReadOnly;
  return DbFileFault::None;
}

// Returns true only for None and ReadOnly. Every other fault shows its box and returns false.
bool ReportDatabaseFault(DbFileFault fault, const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  switch (fault) {
    case DbFileFault::None:
      return true;
    case DbFileFault::ReadOnly:
      MsgWarn(JoinLines({QStringLiteral("데이터베이스 파일이 읽기 전용입니다."),
                         QStringLiteral("자료를 조회할 수는 있지만 저장할 수 없습니다."),
                         QStringLiteral("파일과 폴더의 쓰기 권한을 확인하세요."), shown}),
              kTitle);
      return true;
    case DbFileFault::Empty:
      offerRestore({QStringLiteral("데이터베이스 파일이 비어 있습니다(0 바이트)."), shown});
      return false;
    case DbFileFault::Damaged:
      offerRestore({QStringLiteral("데이터베이스 파일이 손상되어 열 수 없습니다."), shown});
      return false;
    case DbFileFault::OtherProgram:
      MsgWarn(JoinLines({QStringLiteral("다른 프로그램의 데이터베이스 파일입니다."),
                         QStringLiteral("데이터베이스 파일 경로를 확인하세요."), shown}),
              kTitle);
      return false;
    case DbFileFault::WalOnNetwork:
      MsgWarn(JoinLines(
                  {QStringLiteral("이 데이터베이스는 한 컴퓨터 전용(WAL)으로 만들어져 네트워크 "
                                  "폴더에서는 열 수 없습니다."),
                   shown, QString(),
                   QStringLiteral("여러 컴퓨터에서 함께 쓰려면 서버 방식(PostgreSQL 데이터베이스 "
                                  "서버)으로 설치하거나,"),
                   QStringLiteral("모든 컴퓨터의 프로그램을 끝낸 뒤 서버 컴퓨터에서 "
                                  "'belmoor-setup --journal shared'로 공유 폴더용으로 바꾸세요.")}),
              kTitle);
      return false;
  }
  // Reached only for a value outside the listed faults, which stops the session.
  return false;
}
