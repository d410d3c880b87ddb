#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <cmath>
#include <functional>
#include <memory>

// The database backend the program's data access stands on. Callers above the
// data-access functions never see it. Two engines implement it: SQLite, the
// embedded file of one PC, and PostgreSQL, the server of an office whose
// workstations share one database. Both run the same SQL: parameters are
// written "?", and only what both engines accept is used.
namespace db {

enum class Engine { Sqlite, Postgres };

// The largest magnitude of a number the program stores: twelve whole
// digits. It is what the number fields and cells take and the widest
// figure the screens and printed forms show in full (an amount in words
// goes to fourteen digits, a product beyond twelve loses its first digits
// on the tax invoice's paper). Quantities, prices and amounts past it
// come only from a product or sum run away, never from the books of a
// small business.
constexpr double kLargestNumber = 999'999'999'999.0;

// Whether a number is one the books keep: finite and at most
// kLargestNumber either way.
inline bool IsStorableNumber(double value) {
  return std::isfinite(value) && std::fabs(value) <= kLargestNumber;
}

// Why a value cannot be bound: a number that is not finite or lies beyond
// kLargestNumber (doubles, floats and 64-bit integers); empty when it can.
QString BindRefusal(const QVariant& value);

enum class ErrorKind {
  None,
  NotOpen,     // no connection to run the statement on
  Query,       // the engine cannot run the statement (syntax, unknown table or column)
  Busy,        // another workstation holds a lock longer than the busy timeout
  Unique,      // duplicate key
  NotNull,     // a required column left empty
  ForeignKey,  // a detail row without its header
  Io,          // file missing, read-only, disk full, corrupt
  Connection,  // the database server cannot be reached or the connection was lost
  // The commit went out and its answer never came: the connection was lost
  // after COMMIT was sent, or the disk failed while the engine made the
  // commit lasting. The transaction may stand or not; only a read after
  // it tells.
  CommitUnknown,
  Other,
};

struct Error {
  ErrorKind kind = ErrorKind::None;
  int engineCode = 0;  // the engine's own (extended) result code
  QString message;     // the engine's description
  bool isError() const { return kind != ErrorKind::None; }
};

class Statement {
 public:
  enum class StepResult { Row, Done, Failed };
  virtual ~Statement() = default;
  // Binds by 1-based position. A null QString binds as '' (text columns are
  // NOT NULL); only an invalid QVariant binds SQL NULL. A number that is
  // not finite (infinite or NaN), or larger than kLargestNumber either way,
  // is refused with a Query error that says why (BindRefusal): stored, it
  // would spread through every balance it is added to, and neither engine
  // lets a later correction take it out again.
  bool bind(int position, const QVariant& value);
  bool bindAll(const QVariantList& values);
  virtual StepResult step() = 0;
  virtual int columnCount() const = 0;
  virtual QString columnName(int column) const = 0;
  // Text, qint64, double, QByteArray or an invalid QVariant for NULL.
  virtual QVariant value(int column) const = 0;
  // A list reads thousands of values: these skip the QVariant where the
  // engine holds the value so. textAt gives a value held as text; numberAt
  // an integer, a double or NULL (as 0). Both answer false for anything
  // else, which value() reads.
  virtual bool textAt(int column, QString* text) const;
  virtual bool numberAt(int column, double* number) const;
  virtual bool reset() = 0;
  virtual Error error() const { return m_error; }

  // Sends the statement without waiting for its answer, where the engine
  // can: inside a transaction on the server, the statements sent after it
  // (and the commit) go to the server in the same flight, and the first
  // step() reads its answer once the flight is back. A failure shows at
  // that step; an answer nobody reads fails the next statement that waits
  // for the server, or the commit, with the failing statement's own error.
  // False when the engine runs a statement only when it is stepped (SQLite,
  // the server outside a transaction): the caller steps it at once.
  virtual bool send() { return false; }

 protected:
  // The engine's binding of a value bind() has let through.
  virtual bool bindValue(int position, const QVariant& value) = 0;

  Error m_error;
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual Engine engine() const = 0;
  virtual bool isOpen() const = 0;
  virtual void close() = 0;
  // The file path, or for a server "host:port/database".
  virtual QString path() const = 0;
  // True when the engine only reads the database: asked to, or because the
  // system refused to open the file for writing.
  virtual bool readOnly() const { return false; }
  // Statements are compiled once per connection and SQL text, and reused.
  virtual std::unique_ptr<Statement> prepare(const QString& sql, Error* error) = 0;
  // Runs one or more statements without parameters (DDL scripts).
  virtual bool execScript(const QString& sql, Error* error) = 0;
  // The key given to the last row inserted into a table with an identity key.
  virtual qint64 lastInsertKey() = 0;
  virtual int changes() const = 0;
  // How many times the connection has waited for the server's answer; a
  // flight of statements sent together counts once. 0 for a file.
  virtual qint64 roundTrips() const { return 0; }

  // The outermost transaction. Writers are serialised from its beginning on
  // both engines, so that a key computed as the highest + 1 cannot be taken
  // by another workstation before the insert. A commit the engine did not
  // make (the server rolled back instead) is a failure; a commit whose
  // outcome the engine could not tell is CommitUnknown. The server is told
  // of the beginning together with the transaction's first statement (its
  // failure, such as a lock not granted in time, is that statement's), and
  // a transaction that sent nothing ends without a word to the server.
  virtual bool begin(Error* error) = 0;
  // The outermost transaction of a reader that reads one state of the
  // database over several statements (a report's base rows, receipts and
  // outgoings), without the writers' lock: on the server a read-only
  // transaction at repeatable read, whose snapshot is taken at its first
  // statement; on SQLite a deferred one, which in WAL reads the state of its
  // first read and with a rollback journal keeps writers from committing
  // until it ends. Ended by commit or rollback.
  virtual bool beginRead(Error* error) = 0;
  virtual bool commit(Error* error) = 0;
  virtual bool rollback(Error* error) = 0;

  // Transaction nesting: level 0 is outside any transaction.
  int transactionLevel() const { return m_txLevel; }
  void setTransactionLevel(int level) { m_txLevel = level; }

 private:
  int m_txLevel = 0;
};

// A transaction of a set-up or copy step on one connection, outside the
// program's user actions (core/database.h has theirs): rolled back in the
// destructor unless committed. Failures give the engine's message.
class ScopedTransaction {
 public:
  explicit ScopedTransaction(Connection* conn) : m_conn(conn) {}
  ~ScopedTransaction() {
    if (m_open) m_conn->rollback(nullptr);
  }
  ScopedTransaction(const ScopedTransaction&) = delete;
  ScopedTransaction& operator=(const ScopedTransaction&) = delete;
  bool begin(QString* error) {
    Error err;
    m_open = m_conn->begin(&err);
    if (!m_open && error) *error = err.message;
    return m_open;
  }
  bool commit(QString* error) {
    Error err;
    m_open = false;
    const bool ok = m_conn->commit(&err);
    if (!ok && error) *error = err.message;
    return ok;
  }

 private:
  Connection* m_conn;
  bool m_open = false;
};

struct OpenOptions {
  bool create = false;  // create the file when it is missing
  // The mode of a file the open creates: the owner's alone by default,
  // whatever the umask, for the files hold password hashes and the books.
  unsigned createMode = 0600;
  bool readOnly = false;
  int busyTimeoutMs = 10000;
};

// A statement that waits for a lock another workstation holds (on both
// engines the writers' lock a write transaction takes at its start): once
// the wait has lasted kLockWaitNoticeMs the data layer tells the hook that
// it began, and when it ends (the lock got, or given up after the
// connection's busyTimeoutMs) that it ended, both on the waiting thread.
// Shorter waits, the everyday turns of writers, are not told. The shell
// shows the wait cursor meanwhile: a save behind another workstation's
// long run looks busy, not frozen. The hook must not use the connection
// that waits; it may end another connection's transaction.
enum class LockWaitState { Began, Ended };
using LockWaitHook = std::function<void(LockWaitState)>;
constexpr int kLockWaitNoticeMs = 100;
// Installs the hook for every connection and returns the one it replaces.
LockWaitHook SetLockWaitHook(LockWaitHook hook);
// The engines' call: tells the installed hook, when there is one.
void TellLockWait(LockWaitState state);

// A PostgreSQL database. Empty fields fall back to libpq's environment
// (PGHOST, PGPORT, PGUSER, …); the password comes from libpq's password file
// (~/.pgpass), never from the program's settings.
struct ServerParams {
  QString host;  // a name, an address or a Unix-socket folder
  int port = 0;
  QString database;
  QString user;
  bool isEmpty() const { return host.isEmpty(); }
  // "host:port/database" as the status bar and the about box show it.
  QString display() const;
};

// Opens a connection to a PostgreSQL database. The connection waits at most
// busyTimeoutMs for a lock, as SQLite's busy timeout, and then fails with Busy.
std::unique_ptr<Connection> openPostgres(const ServerParams& server, const OpenOptions& options,
                                         Error* error);

// Opens an SQLite database file in the journal mode the file keeps
// (platform/sqlite_file.h); a WAL file on a network file system is refused.
std::unique_ptr<Connection> openSqlite(const QString& path, const OpenOptions& options,
                                       Error* error);

// True when the folder lies on a network file system (NFS, SMB/CIFS).
bool isOnNetworkFileSystem(const QString& path);

}  // namespace db
