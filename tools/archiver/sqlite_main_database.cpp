#include <QFile>
#include <QFileInfo>

#include "platform/db.h"
#include "platform/sqlite_file.h"
#include "tools/archiver/main_database.h"

namespace {

QString scalar(db::Connection* conn, const QString& sql, db::Error* error) {
  auto stmt = conn->prepare(sql, error);
  if (!stmt) return QString();
  if (stmt->step() != db::Statement::StepResult::Row) {
    *error = stmt->error();
    return QString();
  }
  return stmt->value(0).toString();
}

// The whole file checked, and the structure version it holds.
bool checkContent(db::Connection* conn, int* version, QString* error) {
  db::Error e;
  const QString integrity = scalar(conn, QStringLiteral("PRAGMA integrity_check(1)"), &e);
  if (integrity != QLatin1String("ok")) {
    *error = QStringLiteral("데이터베이스가 손상되었습니다 (") +
             (e.isError() ? e.message : integrity) + QLatin1Char(')');
    return false;
  }
  const QString ours =
      scalar(conn,
             QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"
                            " AND name IN ('dbversion', 'local_user', 'options')"),
             &e);
  if (ours != QLatin1String("3")) {
    *error = QStringLiteral("이 프로그램의 데이터베이스가 아닙니다");
    return false;
  }
  return ReadStoredVersion(conn, version, error);
}

std::unique_ptr<db::Connection> openFile(const QString& path, bool readOnly, bool create,
                                         int busyMs, db::Error* error) {
  db::OpenOptions options;
  options.readOnly = readOnly;
  options.create = create;
  options.busyTimeoutMs = busyMs;
  return db::openSqlite(path, options, error);
}

void removeJournals(const QString& path) {
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    QFile::remove(path + QLatin1String(suffix));
}

class SqliteDatabase final : public MainDatabase {
 public:
  explicit SqliteDatabase(QString path) : m_path(std::move(path)) {}
  ~SqliteDatabase() override { release(); }

  QString engine() const override { return QStringLiteral("sqlite"); }
  QString entryName() const override { return QFileInfo(m_path).fileName(); }
  QString shownName() const override { return m_path; }
  bool exists() const override { return QFileInfo(m_path).size() > 0; }

  bool snapshot(const QString& file, const StepProgress& progress, int* version,
                QString* error) override {
    db::Error e;
    std::unique_ptr<db::Connection> own;
    db::Connection* source = m_conn.get();
    if (!source) {
      own = openFile(m_path, true, false, 10000, &e);
      source = own.get();
    }
    if (!source) return fail(error, QStringLiteral("데이터베이스를 열 수 없습니다"), e);
    {
      auto target = openFile(file, false, true, 0, &e);
      if (!target || !db::backupDatabase(source, target.get(), progress, &e)) {
        target.reset();
        QFile::remove(file);
        return fail(error, QStringLiteral("데이터베이스를 복사할 수 없습니다"), e);
      }
    }
    // The copy takes the source's header: it becomes a plain file of its
    // own, without a journal beside it, then it is checked whole.
    auto copy = openFile(file, false, false, 0, &e);
    bool ok = copy && db::setJournalMode(copy.get(), db::JournalMode::Rollback, &e);
    if (!ok) {
      copy.reset();
      QFile::remove(file);
      return fail(error, QStringLiteral("복사본을 정리할 수 없습니다"), e);
    }
    ok = checkContent(copy.get(), version, error);
    copy.reset();
    if (!ok) QFile::remove(file);
    return ok;
  }

  bool verify(const QString& file, int* version, QString* error) override {
    db::Error e;
    auto conn = openFile(file, true, false, 0, &e);
    if (!conn) return fail(error, QStringLiteral("데이터베이스가 손상되었습니다"), e);
    if (!checkContent(conn.get(), version, error)) return false;
    return true;
  }

  Take take(QString* error) override {
    release();
    // The program on this PC keeps its own lock while it runs; holding it
    // also keeps it from starting until the restore is over.
    if (!m_programLock.take(error)) return Take::InUse;
    if (!exists()) return Take::Taken;
    db::Error e;
    m_conn = openFile(m_path, false, false, 0, &e);
    // In exclusive locking mode the lock taken stays until the connection
    // closes: no other workstation reads or writes in between. A WAL file
    // left by a crash is taken in first, so nothing of it can come back.
    if (m_conn && m_conn->execScript(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE;"
                                                    " BEGIN EXCLUSIVE; COMMIT;"),
                                     &e))
      return Take::Taken;
    m_conn.reset();
    if (e.kind == db::ErrorKind::Busy) {
      release();
      *error = QStringLiteral("다른 컴퓨터에서 데이터베이스를 사용 중입니다");
      return Take::InUse;
    }
    // A file SQLite cannot read is replaced as a whole (its files are kept
    // in the archive made before).
    return Take::Taken;
  }

  bool replace(const QString& file, const StepProgress& progress, QString* error) override {
    db::Error e;
    auto source = openFile(file, true, false, 0, &e);
    if (!source) return fail(error, QStringLiteral("복구할 데이터베이스를 열 수 없습니다"), e);
    if (m_conn) return replaceInPlace(source.get(), progress, error);
    return replaceWhole(source.get(), progress, error);
  }

  void release() override {
    m_conn.reset();
    m_programLock.release();
  }

  QStringList rawFiles() const override {
    QStringList files;
    for (const QString& f : {m_path, m_path + QStringLiteral("-wal")})
      if (QFileInfo(f).isFile()) files << f;
    return files;
  }

 private:
  static bool fail(QString* error, const QString& what, const db::Error& e) {
    *error = what + (e.message.isEmpty() ? QString()
                                         : QStringLiteral(" (") + e.message + QLatin1Char(')'));
    return false;
  }

  // Through SQLite, inside the database's own transaction: a failure rolls
  // back, and the file keeps its journal mode.
  bool replaceInPlace(db::Connection* source, const StepProgress& progress, QString* error) {
    db::Error e;
    const db::JournalMode mode = db::journalMode(m_conn.get());
    // A WAL file cannot take pages of another page size; the rollback
    // journal can, and the mode is put back after.
    if (mode == db::JournalMode::Wal &&
        !db::setJournalMode(m_conn.get(), db::JournalMode::Rollback, &e))
      return fail(error, QStringLiteral("데이터베이스를 복구 준비할 수 없습니다"), e);
    bool ok = db::backupDatabase(source, m_conn.get(), progress, &e);
    if (!ok) fail(error, QStringLiteral("데이터베이스를 복구할 수 없습니다"), e);
    if (mode == db::JournalMode::Wal && !db::setJournalMode(m_conn.get(), mode, &e) && ok)
      ok = fail(error, QStringLiteral("저널 방식을 되돌릴 수 없습니다"), e);
    int version = 0;
    return ok && checkContent(m_conn.get(), &version, error);
  }

  // No readable file to write into: a new one is made beside it and put in
  // its place, with the old journals removed so none of them is applied.
  bool replaceWhole(db::Connection* source, const StepProgress& progress, QString* error) {
    const QString fresh = m_path + QStringLiteral(".restoring");
    QFile::remove(fresh);
    removeJournals(fresh);
    db::Error e;
    {
      auto target = openFile(fresh, false, true, 0, &e);
      const db::SqliteFileHeader header = db::readSqliteHeader(m_path);
      const db::JournalMode mode = header.isSqlite                     ? header.journal
                                   : db::isOnNetworkFileSystem(m_path) ? db::JournalMode::Rollback
                                                                       : db::JournalMode::Wal;
      bool ok = target && db::backupDatabase(source, target.get(), progress, &e);
      target.reset();
      if (ok) {
        target = openFile(fresh, false, false, 0, &e);
        ok = target && db::setJournalMode(target.get(), db::JournalMode::Rollback, &e) &&
             (mode == db::JournalMode::Rollback || db::setJournalMode(target.get(), mode, &e));
        int version = 0;
        QString reason;
        if (ok && !checkContent(target.get(), &version, &reason)) {
          ok = false;
          e.message = reason;
        }
        target.reset();
      }
      if (!ok) {
        QFile::remove(fresh);
        removeJournals(fresh);
        return fail(error, QStringLiteral("데이터베이스를 복구할 수 없습니다"), e);
      }
    }
    // The file put in place is open to whom the one it replaces was (a
    // shared folder's group); a new one is its user's alone.
    if (QFileInfo::exists(m_path)) QFile::setPermissions(fresh, QFile::permissions(m_path));
    removeJournals(m_path);
    QFile::remove(m_path);
    if (!QFile::rename(fresh, m_path)) {
      *error = QStringLiteral("복구한 데이터베이스를 제자리에 놓을 수 없습니다: ") + fresh;
      return false;
    }
    return true;
  }

  QString m_path;
  std::unique_ptr<db::Connection> m_conn;
  ProgramLock m_programLock;
};

}  // namespace

std::unique_ptr<MainDatabase> SqliteMainDatabase(const QString& path) {
  return std::make_unique<SqliteDatabase>(path);
}
