#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/db.h"
#include "platform/sqlite_file.h"
#include "platform/sqlite_log.h"
#include "platform/stored_text.h"

namespace db {
namespace {

Error makeError(sqlite3* handle, int rc) {
  Error e;
  const int primary = rc & 0xff;
  e.engineCode = handle ? sqlite3_extended_errcode(handle) : rc;
  e.message =
      handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
  switch (primary) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      e.kind = ErrorKind::None;
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      e.kind = ErrorKind::Busy;
      break;
    case SQLITE_CONSTRAINT:
      switch (e.engineCode) {
        case SQLITE_CONSTRAINT_NOTNULL:
          e.kind = ErrorKind::NotNull;
          break;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
          e.kind = ErrorKind::ForeignKey;
          break;
        default:
          e.kind = ErrorKind::Unique;
          break;
      }
      break;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_PERM:
      e.kind = ErrorKind::Io;
      break;
    default:
      e.kind = ErrorKind::Other;
  }
  return e;
}

// Compiled statements by SQL text. A statement in use is marked, so that a
// query run again inside its own loop compiles a second one; entries keep
// their place in memory, so that a statement can give its entry back
// without looking the text up again.
struct CachedStatement {
  sqlite3_stmt* stmt = nullptr;
  bool inUse = false;
};

struct StatementCache {
  using Entries = std::unordered_map<QString, CachedStatement>;
  // Where a kept text's characters lie. The program's statements are
  // mostly the same literal (or the same kept text) every time: one whose
  // characters lie where an entry's own text keeps its characters is that
  // text, without hashing and comparing hundreds of characters. The entry
  // holds its text, so those characters stay as they are while it lives.
  struct Place {
    const QChar* chars;
    qsizetype size;
    bool operator==(const Place&) const = default;
  };
  struct PlaceHash {
    size_t operator()(const Place& p) const {
      return std::hash<const void*>()(p.chars) ^ std::hash<qsizetype>()(p.size);
    }
  };
  static Place placeOf(const QString& text) { return {text.constData(), text.size()}; }

  sqlite3* db = nullptr;
  Entries entries;
  std::unordered_map<Place, Entries::value_type*, PlaceHash> byPlace;

  ~StatementCache() { dropIdle(); }
  Entries::value_type* find(const QString& sql) {
    const auto placed = byPlace.find(placeOf(sql));
    if (placed != byPlace.end()) return placed->second;
    const auto found = entries.find(sql);
    return found == entries.end() ? nullptr : &*found;
  }
  CachedStatement* insert(const QString& sql, sqlite3_stmt* stmt) {
    auto& kept = *entries.emplace(sql, CachedStatement{stmt, true}).first;
    byPlace[placeOf(kept.first)] = &kept;
    return &kept.second;
  }
  void erase(const QString& sql) {
    const auto found = entries.find(sql);
    if (found == entries.end()) return;
    byPlace.erase(placeOf(found->first));
    entries.erase(found);
  }
  // Statements in use stay; their holders finalize them.
  void dropIdle() {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.inUse) {
        ++it;
      } else {
        sqlite3_finalize(it->second.stmt);
        byPlace.erase(placeOf(it->first));
        it = entries.erase(it);
      }
    }
  }
};

// How a connection waits for a lock another workstation holds. SQLite's own
// wait sleeps longer the longer it has waited (up to 100 ms a try): under
// steady work through a shared folder, where every commit holds the whole
// file, a workstation that has waited long keeps losing the lock to those
// that have just begun to wait, until its time is up. Here every waiter
// tries again after a few milliseconds, chosen at random, so that the lock
// goes round.
// A wait that lasts is told to the lock wait hook (db.h); the call that
// waited tells its end once SQLite returns from it (over()).
struct LockWait {
  int timeoutMs = 0;
  QElapsedTimer waited;
  bool told = false;

  static int retry(void* data, int tries) {
    auto* w = static_cast<LockWait*>(data);
    if (tries == 0) w->waited.start();
    const qint64 elapsed = w->waited.elapsed();
    if (elapsed >= w->timeoutMs) return 0;
    if (!w->told && elapsed >= kLockWaitNoticeMs) {
      w->told = true;
      TellLockWait(LockWaitState::Began);
    }
    sqlite3_sleep(int(QRandomGenerator::global()->bounded(1, 6)));
    return 1;
  }
  void over() {
    if (!told) return;
    told = false;
    TellLockWait(LockWaitState::Ended);
  }
};

// Program SQL is a fixed set of texts; a text built with quoted values now
// and then only costs a recompilation when the cache is full.
constexpr size_t kCachedStatements = 256;

class SqliteStatement final : public Statement {
 public:
  SqliteStatement(std::weak_ptr<StatementCache> cache, CachedStatement* entry, sqlite3* db,
                  sqlite3_stmt* stmt, QString sql, std::shared_ptr<LockWait> lockWait)
      : m_cache(std::move(cache)),
        m_entry(entry),
        m_db(db),
        m_stmt(stmt),
        m_sql(std::move(sql)),
        m_lockWait(std::move(lockWait)) {}
  ~SqliteStatement() override {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    auto cache = m_cache.lock();
    if (m_entry && cache && cache->db == m_db) {
      m_entry->inUse = false;  // back to the cache, compiled
      return;
    }
    sqlite3_finalize(m_stmt);
    if (m_entry && cache) cache->erase(m_sql);
  }

  bool bindValue(int position, const QVariant& value) override {
    int rc = SQLITE_OK;
    if (!value.isValid()) {
      rc = sqlite3_bind_null(m_stmt, position);
    } else {
      switch (value.typeId()) {
        case QMetaType::Bool:
          rc = sqlite3_bind_int(m_stmt, position, value.toBool() ? 1 : 0);
          break;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
          rc = sqlite3_bind_int64(m_stmt, position, value.toLongLong());
          break;
        case QMetaType::Double:
        case QMetaType::Float:
          rc = sqlite3_bind_double(m_stmt, position, value.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray bytes = value.toByteArray();
          rc = sqlite3_bind_blob(m_stmt, position, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
          break;
        }
        default: {
          // Kept until the next binding, so that SQLite need not copy it.
          m_texts.push_back(encodeStoredText(value.toString()));
          const QByteArray& text = m_texts.back();
          rc = sqlite3_bind_text(m_stmt, position, text.constData(), int(text.size()),
                                 SQLITE_STATIC);
        }
      }
    }
    if (rc != SQLITE_OK) m_error = makeError(m_db, rc);
    return rc == SQLITE_OK;
  }

  StepResult step() override {
    const int rc = sqlite3_step(m_stmt);
    m_lockWait->over();
    if (rc == SQLITE_ROW) return StepResult::Row;
    if (rc == SQLITE_DONE) return StepResult::Done;
    m_error = makeError(m_db, rc);
    return StepResult::Failed;
  }

  int columnCount() const override { return sqlite3_column_count(m_stmt); }
  QString columnName(int column) const override {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
  }
  QVariant value(int column) const override {
    switch (sqlite3_column_type(m_stmt, column)) {
      case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, column));
      case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
      case SQLITE_TEXT:
        return decodeStoredText(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                sqlite3_column_bytes(m_stmt, column));
      case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
      default:
        return QVariant();
    }
  }
  bool textAt(int column, QString* text) const override {
    if (sqlite3_column_type(m_stmt, column) != SQLITE_TEXT) return false;
    *text = decodeStoredText(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                             sqlite3_column_bytes(m_stmt, column));
    return true;
  }
  bool numberAt(int column, double* number) const override {
    switch (sqlite3_column_type(m_stmt, column)) {
      case SQLITE_INTEGER:
        *number = double(sqlite3_column_int64(m_stmt, column));
        return true;
      case SQLITE_FLOAT:
        *number = sqlite3_column_double(m_stmt, column);
        return true;
      case SQLITE_NULL:
        *number = 0;
        return true;
      default:
        return false;
    }
  }
  bool reset() override {
    sqlite3_clear_bindings(m_stmt);
    const bool ok = sqlite3_reset(m_stmt) == SQLITE_OK;
    m_texts.clear();
    return ok;
  }

 private:
  std::weak_ptr<StatementCache> m_cache;
  CachedStatement* m_entry;  // null for a statement compiled outside the cache
  sqlite3* m_db;
  sqlite3_stmt* m_stmt;
  QString m_sql;
  std::deque<QByteArray> m_texts;  // bound texts, alive while bound
  std::shared_ptr<LockWait> m_lockWait;
};

// Copies the write-ahead log back into the database file on a thread of its
// own. SQLite's own copy runs inside the commit that takes the log past
// 1 000 pages: that commit writes and flushes every page the log holds, tens
// of milliseconds on a disk, while the person who pressed Enter waits. Here
// that commit only asks; a thread with a connection of its own copies what
// it can without waiting for anyone (a passive checkpoint), and the next
// commit starts the log over once all of it is in the file. Every commit is
// durable in the log itself, so a copy broken off (the program killed, the
// connection closed) loses nothing: the next connection, or this one's
// close, finishes it. A log that grows far past the mark all the same
// (steady writing, whose commits the thread's copies never catch up with)
// is copied by the commit itself, as SQLite would. Other programs on the
// file see a connection that checkpoints now and then, as any SQLite
// connection may.
class LogCopier {
 public:
  // SQLite's own mark, and ten times it.
  static constexpr int kPagesToCopy = 1000;
  static constexpr int kPagesLimit = 10 * kPagesToCopy;

  // The path made absolute: the thread opens it later, whatever the
  // working folder is then.
  explicit LogCopier(const QString& path) : m_path(QFileInfo(path).absoluteFilePath().toUtf8()) {}
  ~LogCopier() { stop(); }
  LogCopier(const LogCopier&) = delete;
  LogCopier& operator=(const LogCopier&) = delete;

  // SQLite's hook after each commit in WAL mode; `pages` is the log's length.
  static int afterCommit(void* self, sqlite3* db, const char* schema, int pages) {
    auto* copier = static_cast<LogCopier*>(self);
    if (pages >= kPagesLimit) {
      // Copied here, after the thread's copy under way (the file takes one
      // copy at a time, and a passive copy does not wait for the other):
      // under steady writing the thread's copies never end on a commit's
      // boundary, so only this one lets the next commit start the log over.
      std::lock_guard<std::mutex> copying(copier->m_copyMutex);
      sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      copier->m_asked = 0;
      return SQLITE_OK;
    }
    // Asked once each time the log has grown by another mark's length, not
    // after every commit: each copy flushes the file to the disk.
    const int marks = pages / kPagesToCopy;
    if (marks > 0 && marks != copier->m_asked) copier->ask();
    copier->m_asked = marks;
    return SQLITE_OK;
  }

  // Breaks off a copy under way and ends the thread; the caller's close
  // then finishes the copy as the file's last connection.
  void stop() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopping = true;
      if (m_copying) sqlite3_interrupt(m_copying);
    }
    m_wake.notify_one();
    m_idle.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  LogCopies copies() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_copies;
  }

  bool waitUntilIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_idle.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [this] { return m_stopping || (!m_wanted && !m_copies.underWay()); });
  }

 private:
  void ask() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_stopping) return;
      m_wanted = true;
      ++m_copies.asked;
      if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
  }

  void run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_wanted || m_stopping; });
      if (m_stopping) return;
      m_wanted = false;
      ++m_copies.begun;
      lock.unlock();
      const auto start = std::chrono::steady_clock::now();
      const int pages = copy();
      const auto spent = std::chrono::steady_clock::now() - start;
      lock.lock();
      ++m_copies.ended;
      m_copies.pages += pages;
      m_copies.spentNs += std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count();
      m_idle.notify_all();
    }
  }

  // The connection lives only for the copy: between copies the file has no
  // second user that could hold up a change of its journal mode or make
  // another connection's close think it is not the last. Answers the log's pages
  // in the file after it.
  int copy() {
    std::lock_guard<std::mutex> copying(m_copyMutex);
    sqlite3* db = nullptr;
    int copied = 0;
    if (sqlite3_open_v2(m_path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) == SQLITE_OK &&
        share(db) &&
        // The log is opened by the connection's first read.
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK &&
        share(db))
      sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, &copied);
    share(nullptr);
    sqlite3_close_v2(db);
    return copied > 0 ? copied : 0;
  }

  // Shows stop() the connection to interrupt; false once it is stopping.
  bool share(sqlite3* db) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_copying = db;
    return !m_stopping;
  }

  QByteArray m_path;
  int m_asked = 0;         // the committing thread's: marks passed when last asked
  std::mutex m_copyMutex;  // held for a copy, by the thread or by a commit
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;  // a copy ended, or the copier stopped
  LogCopies m_copies;
  bool m_wanted = false;
  bool m_stopping = false;
  sqlite3* m_copying = nullptr;
  std::thread m_thread;
};

class SqliteConnection final : public Connection {
 public:
  SqliteConnection(sqlite3* handle, QString path, int busyTimeoutMs, bool copyLogAside)
      : m_db(handle),
        m_path(std::move(path)),
        m_cache(std::make_shared<StatementCache>()),
        m_lockWait(std::make_shared<LockWait>()) {
    m_cache->db = handle;
    m_lockWait->timeoutMs = busyTimeoutMs;
    sqlite3_busy_handler(handle, &LockWait::retry, m_lockWait.get());
    // Takes the place of SQLite's own copy (PRAGMA wal_autocheckpoint puts
    // that back); SQLite calls it only while the file is in WAL mode.
    if (copyLogAside) {
      m_logCopier = std::make_unique<LogCopier>(m_path);
      sqlite3_wal_hook(handle, &LogCopier::afterCommit, m_logCopier.get());
    }
  }
  ~SqliteConnection() override { close(); }

  Engine engine() const override { return Engine::Sqlite; }
  bool isOpen() const override { return m_db != nullptr; }
  void close() override {
    if (m_logCopier) m_logCopier->stop();
    if (m_db) {
      m_cache->dropIdle();
      m_cache->db = nullptr;
      sqlite3_finalize(m_begin);
      sqlite3_finalize(m_commit);
      m_begin = m_commit = nullptr;
      sqlite3_close_v2(m_db);
      m_db = nullptr;
    }
    setTransactionLevel(0);
  }
  QString path() const override { return m_path; }
  // SQLite opens a file it may not write for reading, without a word.
  bool readOnly() const override { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }
  sqlite3* handle() const { return m_db; }
  LogCopier* logCopier() const { return m_logCopier.get(); }

  std::unique_ptr<Statement> prepare(const QString& sql, Error* error) override {
    if (!m_db) {
      if (error) *error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return nullptr;
    }
    auto* found = m_cache->find(sql);
    if (found && !found->second.inUse) {
      found->second.inUse = true;
      if (error) *error = Error{};
      return std::make_unique<SqliteStatement>(m_cache, &found->second, m_db, found->second.stmt,
                                               sql, m_lockWait);
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, text.constData(), int(text.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    m_lockWait->over();
    if (rc != SQLITE_OK) {
      Error e = makeError(m_db, rc);
      // Anything the engine refuses to compile is a statement it cannot run.
      if (e.kind == ErrorKind::Other) e.kind = ErrorKind::Query;
      if (error) *error = e;
      sqlite3_finalize(stmt);
      return nullptr;
    }
    if (!stmt) {  // empty statement (only blanks or a comment)
      if (error) *error = Error{ErrorKind::Query, SQLITE_MISUSE, QStringLiteral("empty statement")};
      return nullptr;
    }
    if (error) *error = Error{};
    CachedStatement* entry = nullptr;
    if (!found) {
      if (m_cache->entries.size() >= kCachedStatements) m_cache->dropIdle();
      entry = m_cache->insert(sql, stmt);
    }
    return std::make_unique<SqliteStatement>(m_cache, entry, m_db, stmt, sql, m_lockWait);
  }

  bool execScript(const QString& sql, Error* error) override {
    if (!m_db) {
      if (error) *error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return false;
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    m_lockWait->over();
    if (rc != SQLITE_OK) {
      Error e = makeError(m_db, rc);
      if (e.kind == ErrorKind::Other) e.kind = ErrorKind::Query;
      if (message) e.message = QString::fromUtf8(message);
      sqlite3_free(message);
      if (error) *error = e;
      return false;
    }
    if (error) *error = Error{};
    return true;
  }

  qint64 lastInsertKey() override { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
  int changes() const override { return m_db ? sqlite3_changes(m_db) : 0; }

  // The write lock at once, not at the first write.
  bool begin(Error* error) override { return runKept(m_begin, "BEGIN IMMEDIATE", error); }
  bool beginRead(Error* error) override { return execScript(QStringLiteral("BEGIN"), error); }
  bool commit(Error* error) override {
    Error e;
    if (runKept(m_commit, "COMMIT", &e)) {
      if (error) *error = e;
      return true;
    }
    // An I/O error while SQLite makes the commit lasting (the journal's
    // deletion, the log's flush) ends the transaction with a rollback of
    // SQLite's own, yet the file may hold the commit: the deletion done on
    // a network share whose answer was lost, the log's frames written
    // before the flush failed. A transaction SQLite keeps open has not
    // been committed (the caller rolls it back); a full disk stops the
    // commit before anything lasts.
    if ((e.engineCode & 0xff) == SQLITE_IOERR && sqlite3_get_autocommit(m_db) != 0) {
      e.kind = ErrorKind::CommitUnknown;
      e.message = QStringLiteral(
                      "저장을 마치는 도중 디스크 오류가 나서 저장되었는지 확인할 수 "
                      "없습니다. ") +
                  e.message;
    }
    if (error) *error = e;
    return false;
  }
  bool rollback(Error* error) override { return execScript(QStringLiteral("ROLLBACK"), error); }

 private:
  // BEGIN and COMMIT come with every write: each is compiled once, at its
  // first use, and kept with the connection.
  bool runKept(sqlite3_stmt*& kept, const char* sql, Error* error) {
    if (!m_db) {
      if (error) *error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return false;
    }
    int rc = kept ? SQLITE_OK
                  : sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(kept);
    m_lockWait->over();
    if (rc != SQLITE_DONE) {
      Error e = makeError(m_db, rc);
      if (e.kind == ErrorKind::Other) e.kind = ErrorKind::Query;
      if (error) *error = e;
    } else if (error) {
      *error = Error{};
    }
    if (kept) sqlite3_reset(kept);
    return rc == SQLITE_DONE;
  }

  sqlite3* m_db;
  sqlite3_stmt* m_begin = nullptr;
  sqlite3_stmt* m_commit = nullptr;
  QString m_path;
  std::shared_ptr<StatementCache> m_cache;
  std::shared_ptr<LockWait> m_lockWait;
  std::unique_ptr<LogCopier> m_logCopier;
};

// The journal mode is the file's own (platform/sqlite_file.h): a connection
// never switches it, and a WAL file on a network folder is not touched.
bool walUsableAt(const QString& path, Error* error) {
  if (readSqliteHeader(path).journal != JournalMode::Wal || !isOnNetworkFileSystem(path))
    return true;
  if (error)
    *error = Error{ErrorKind::Io, SQLITE_CANTOPEN,
                   QStringLiteral("a WAL database cannot be used on a network file system")};
  return false;
}

// SQLite would create a missing file with the umask's mode, readable by
// everyone; it is made empty first with the mode asked for (SQLite takes an
// empty file as an empty database, and gives its journals the file's mode).
// On a share whose mount fixes the modes the change of mode may not take.
void createWithMode(const QString& path, unsigned mode) {
  const int fd = ::open(QFile::encodeName(path).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
  if (fd < 0) return;
  (void)::fchmod(fd, mode_t(mode));
  ::close(fd);
}

}  // namespace

std::unique_ptr<Connection> openSqlite(const QString& path, const OpenOptions& options,
                                       Error* error) {
  if (!walUsableAt(path, error)) return nullptr;
  // A memory database has no file, nor a log to copy: made with the mode
  // first, it would leave an empty file named ":memory:" in the working
  // folder.
  const bool onFile = !path.isEmpty() && path != QLatin1String(":memory:");
  if (onFile && options.create && !options.readOnly) createWithMode(path, options.createMode);
  int flags = options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  if (options.create && !options.readOnly) flags |= SQLITE_OPEN_CREATE;
  flags |= SQLITE_OPEN_NOMUTEX;
  sqlite3* handle = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    Error e = makeError(handle, rc);
    if (e.kind == ErrorKind::Other) e.kind = ErrorKind::Io;
    if (error) *error = e;
    sqlite3_close_v2(handle);
    return nullptr;
  }
  sqlite3_extended_result_codes(handle, 1);
  auto conn = std::make_unique<SqliteConnection>(handle, path, options.busyTimeoutMs,
                                                 onFile && !options.readOnly);
  Error e;
  if (!conn->execScript(QStringLiteral("PRAGMA foreign_keys = ON;"), &e)) {
    if (error) *error = e;
    return nullptr;
  }
  // A file that is not a database only shows when it is first read.
  auto probe = conn->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"), &e);
  if (!probe || probe->step() == Statement::StepResult::Failed) {
    if (probe) e = probe->error();
    if (e.kind == ErrorKind::Query || e.kind == ErrorKind::Other) e.kind = ErrorKind::Io;
    if (error) *error = e;
    return nullptr;
  }
  if (error) *error = Error{};
  return conn;
}

LogCopies logCopies(Connection* conn) {
  auto* sqlite = dynamic_cast<SqliteConnection*>(conn);
  return sqlite && sqlite->logCopier() ? sqlite->logCopier()->copies() : LogCopies{};
}

bool waitForLogCopies(Connection* conn, int timeoutMs) {
  auto* sqlite = dynamic_cast<SqliteConnection*>(conn);
  return !sqlite || !sqlite->logCopier() || sqlite->logCopier()->waitUntilIdle(timeoutMs);
}

bool backupDatabase(Connection* from, Connection* to, const BackupProgress& progress,
                    Error* error) {
  auto* source = dynamic_cast<SqliteConnection*>(from);
  auto* target = dynamic_cast<SqliteConnection*>(to);
  if (!source || !target || !source->handle() || !target->handle()) {
    if (error) *error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(target->handle(), "main", source->handle(), "main");
  if (!backup) {
    if (error) *error = makeError(target->handle(), sqlite3_errcode(target->handle()));
    return false;
  }
  // Pages go over in slices so that the caller can show progress; a lock
  // held elsewhere is waited for about as long as a busy timeout.
  constexpr int kPagesPerStep = 256;
  constexpr int kBusyRetries = 100;
  int rc = SQLITE_OK;
  int busy = 0;
  bool cancelled = false;
  for (;;) {
    rc = sqlite3_backup_step(backup, kPagesPerStep);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      if (++busy > kBusyRetries) break;
      sqlite3_sleep(100);
      continue;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) break;
    const int total = sqlite3_backup_pagecount(backup);
    if (progress && !progress(total - sqlite3_backup_remaining(backup), total)) {
      cancelled = true;
      break;
    }
    if (rc == SQLITE_DONE) break;
  }
  const int finish = sqlite3_backup_finish(backup);
  Error e;
  if (cancelled)
    e = Error{ErrorKind::Other, SQLITE_INTERRUPT, QStringLiteral("cancelled")};
  else if (rc != SQLITE_DONE)
    e = makeError(target->handle(), rc);
  else if (finish != SQLITE_OK)
    e = makeError(target->handle(), finish);
  if (e.kind == ErrorKind::None && (cancelled || rc != SQLITE_DONE || finish != SQLITE_OK))
    e.kind = ErrorKind::Other;
  if (error) *error = e;
  return !e.isError();
}

}  // namespace db
