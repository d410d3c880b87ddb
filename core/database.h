#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/recordset.h"
#include "platform/db.h"

// Access to the main database over the session connection g_oMainConn (and,
// where named, another connection: the report and post-code databases).
// Every value from input or another row is bound as a parameter ("?" in the
// SQL text, in order); table and column names are the program's own.

using SqlParams = QVariantList;

// A database failure passed on to the caller (GetSQLValue, CountRows, …).
class DbException : public std::exception {
 public:
  explicit DbException(ErrInfo info)
      : m_info(std::move(info)), m_what(m_info.description.toUtf8()) {}
  const ErrInfo& info() const { return m_info; }
  const char* what() const noexcept override { return m_what.constData(); }

 private:
  ErrInfo m_info;
  QByteArray m_what;
};

// A commit that went out and whose outcome the database did not tell
// (db::ErrorKind::CommitUnknown): the write may stand or not. A
// DbTransaction made with Failure::Throw throws it; the user action's
// helper shows ShowOutcomeUnknown for it, and never that nothing was saved.
class DbOutcomeUnknown : public DbException {
 public:
  using DbException::DbException;
};

// "저장되었는지 확인할 수 없습니다. …": the box of a commit whose outcome is
// not known, with the engine's words (`info`) under it.
QString OutcomeUnknownText();
void ShowOutcomeUnknown(const ErrInfo& info);
// The text of every box that tells an unknown outcome: the headline, and
// under it `detail` without any sentence that says nothing was saved.
QString OutcomeUnknownMessage(const QString& detail);

// A failure whose box the reader has shown already (OpenRecordset's box
// with the SQL text): whoever catches it says nothing more.
class DbFailureShown : public DbException {
 public:
  using DbException::DbException;
};

// The failure number the program's boxes show for an engine error:
// 91 no connection, 3011 a statement the engine cannot run, 3261 locked,
// 3022 duplicate key, 3314 required value missing, 3201 detail without header,
// 3051 file cannot be opened or written, 3043 the database server cannot be
// reached or the connection was lost (a commit whose outcome is not known
// gives the engine's code, or 3043 for a lost server); otherwise the
// engine's own code.
ErrInfo DbErrInfo(const db::Error& error);

// Opens the query into `rs` and returns its row count; 0 after an error,
// which is shown in the data-access box with the SQL text.
int OpenRecordset(Recordset& rs, const QString& sql, const SqlParams& params = {});
bool OpenRecordsetOn(db::Connection* conn, Recordset& rs, const QString& sql,
                     const SqlParams& params = {});
// The box those show for a failed query: the failure's text and the SQL.
void ShowQueryBox(const ErrInfo& info, const QString& sql);
// How long a statement on a connection the program opens (the main
// database above all) waits for a lock that another workstation holds
// before it fails as locked. Every write takes the writers' lock for its
// whole transaction, and the longest batches hold it for seconds (a year's
// cost of sales: bench/README.md, "The cost of sales"): a save elsewhere
// waits that out behind the wait cursor (db::SetLockWaitHook) instead of
// failing, and gives up only on a lock held far longer than any batch.
constexpr int kLockWaitMs = 120000;

// Opens a database file that must exist (no password with SQLite); with
// readOnly, for reading only.
bool OpenConnection(std::unique_ptr<db::Connection>& conn, const QString& path,
                    const QString& password, bool readOnly = false);
// Opens the main database on a server; a server that cannot be reached gets
// the same box as a file that cannot be opened.
bool OpenServerConnection(std::unique_ptr<db::Connection>& conn, const db::ServerParams& server);

// Runs an action statement and returns the rows it changed; 0 after an error
// (shown in a box). `ok`, when given, tells a failure from "no row matched".
int ExecuteSQL(const QString& sql, const SqlParams& params = {}, bool* ok = nullptr);
int ExecuteSQLOn(db::Connection* conn, const QString& sql, const SqlParams& params = {},
                 bool* ok = nullptr);

// These throw DbException on a database error.
// Runs an action statement and returns the rows it changed: the write of a
// store or posting inside a DbTransaction (see core/user_action.h).
int ExecOrThrow(const QString& sql, const SqlParams& params = {}, db::Connection* conn = nullptr);
// An action statement whose answer nobody waits for (DbQuery::Sent): on the
// server it goes with the statements after it. Its failure is thrown by
// the next statement that waits for the server, or by the commit.
void SendOrThrow(const QString& sql, const SqlParams& params = {}, db::Connection* conn = nullptr);
// First column of the first row; the empty text for no row or Null.
QVariant GetSQLValue(const QString& sql, const SqlParams& params = {});
QVariant GetSQLValueOn(db::Connection* conn, const QString& sql, const SqlParams& params = {});
int CountRows(const QString& table, const QString& condition = QString(),
              const SqlParams& params = {});
int GetMaxNum(const QString& table, const QString& column, const QString& condition = QString(),
              const SqlParams& params = {});
QString GetMaxStr(const QString& table, const QString& column, const QString& condition = QString(),
                  const SqlParams& params = {});
bool ExistsNumKey(const QString& table, const QString& column, qint64 number,
                  const QString& condition = QString(), const SqlParams& params = {});
// Whether the main database holds the table: a table the program added
// after a database was made is made at its first use there. Throws
// (DbException).
bool TableExists(const QString& table);
// Whether the main database's table has the column: one the program added
// after the table was made is added at its first use there. Throws
// (DbException).
bool ColumnExists(const QString& table, const QString& column);
// True when a row with this value is there and the caller should stop. With
// `ask`, the user may register the duplicate anyway (then false). Names match
// without regard to case, as the shared database always compared them.
bool CheckDuplicate(const QString& table, const QString& column, QString& value,
                    const QString& condition, const SqlParams& params, bool ask,
                    const QString& label, const QString& shown = QString());
// Cuts the text at its first NUL (the caller's text too) and doubles quotes.
QString SqlQuote(QString& text);
// "?, ?, …", one mark a value, for an IN (…) list: the values are appended
// to `params` in their order.
QString BoundList(const QStringList& values, SqlParams& params);
// The key the database gave the last row inserted over the main connection.
int GetIdentity();

void CloseAdoObj(Recordset& rs);
void CloseAdoObj(std::unique_ptr<db::Connection>& conn);

// The one forward reader of a query's rows, row by row, without making a
// Recordset of it (SQLite steps through the file; a server sends the rows
// in one answer, which the client library holds until the read ends).
// Throws DbException when the query cannot run or breaks off: inside a user
// action its one handler shows the box; a window's list read catches it,
// shows ShowFormError and leaves its list empty, for half a list is no
// answer.
//
//   DbQuery rows(QStringLiteral("SELECT code, name FROM storehouse WHERE code > ?"), {10});
//   while (rows.next()) names << rows.text(1);
//
// A write whose answer is needed only later (a posting's row, read for a
// warning after the commit) is made `Sent`: on the server, inside a
// transaction, it goes at once without waiting for its answer, and the
// statements after it, the commit among them, go in the same flight; next()
// reads the answer, waiting for the flight when it is still under way.
// A failure is thrown by next(), or, when the answer is not read before,
// by the next statement that waits for the server or by the commit; the
// failure is the failing statement's own. SQLite runs a sent statement at
// once and keeps its rows for next().
class DbQuery {
 public:
  enum Timing { OnRead, Sent };
  // On the main connection unless another is given.
  explicit DbQuery(const QString& sql, const SqlParams& params = {}, db::Connection* conn = nullptr,
                   Timing timing = OnRead);
  ~DbQuery();
  DbQuery(const DbQuery&) = delete;
  DbQuery& operator=(const DbQuery&) = delete;

  // Steps to the next row; false after the last.
  bool next();
  int columnCount() const;
  bool isNull(int column) const;
  QVariant value(int column) const;  // as the engine gives it; invalid for Null
  QString text(int column) const;    // Null reads as the empty text
  double number(int column) const;   // Null and empty text read as 0
  // The column's name as the statement gives it.
  QString columnName(int column) const;

 private:
  // A sent statement the engine ran at once: its rows, kept so that the
  // statement ends before the commit (SQLite commits no transaction while
  // a write's statement is still being read). The statement still names
  // the columns, so only the values are kept, row after row.
  struct Held {
    int columns = 0;
    std::vector<QVariant> cells;
    size_t at = 0;  // the first cell of the current row, once next() has moved
    bool started = false;
  };
  const QVariant* heldRow() const;

  std::unique_ptr<db::Statement> m_stmt;
  std::unique_ptr<Held> m_held;
};

// One statement prepared once and run with many sets of values (a scratch
// table filled row by row, a cost written into every line of a period);
// throws DbException as DbQuery does. Inside a transaction on the server
// the rows go in flights (as DbQuery::Sent): each row is sent without
// waiting for its answer, and the answers are read every kRowsPerFlight
// rows, so that neither side's buffer fills with answers nobody reads.
// A failure is the failing row's own and ends the action: it is thrown by
// the run() that reads its flight, by flush(), or by the next statement
// that waits for the server or the commit. SQLite runs each row at once.
class RepeatedWrite {
 public:
  static constexpr int kRowsPerFlight = 256;

  explicit RepeatedWrite(const QString& sql, db::Connection* conn = nullptr);
  ~RepeatedWrite();
  RepeatedWrite(const RepeatedWrite&) = delete;
  RepeatedWrite& operator=(const RepeatedWrite&) = delete;

  void run(const SqlParams& params);
  // Reads the answers of the rows sent so far; throws the first failure.
  void flush();

 private:
  std::unique_ptr<db::Statement> m_stmt;
  int m_unread = 0;  // rows sent whose answers are not read yet
};

// One user action = one transaction. Rolls back in the destructor unless
// committed; nested guards become savepoints. By default a transaction that
// cannot begin or commit is reported in the data-access box; a guard made
// with Failure::Throw throws DbException instead, for the user action's one
// handler (RunUserAction) to show. A commit whose outcome is not known is
// announced (AppEvents::writeOutcomeUnknown) and shown with
// ShowOutcomeUnknown, or thrown as DbOutcomeUnknown.
class DbTransaction {
 public:
  enum class Failure { Box, Throw };
  explicit DbTransaction(db::Connection* conn = nullptr, Failure failure = Failure::Box);
  explicit DbTransaction(Failure failure) : DbTransaction(nullptr, failure) {}
  ~DbTransaction();
  DbTransaction(const DbTransaction&) = delete;
  DbTransaction& operator=(const DbTransaction&) = delete;

  bool ok() const { return m_active; }
  bool commit();
  void rollback();

 private:
  bool runStatement(const QString& sql);

  db::Connection* m_conn;
  Failure m_failure;
  int m_level = 0;
  bool m_active = false;
  size_t m_heldBoxes = 0;  // boxes held back on the connection when this level began
};

// One state of the database for a reader of several statements (the stock
// valuation's base rows, receipts and outgoings), so that a write another
// workstation saves meanwhile counts in all of them or in none: a read
// transaction (db::Connection::beginRead) from construction to
// destruction, without the writers' lock. Inside a transaction already open
// on the connection nothing is begun: that one holds the writers' lock, and
// nobody writes meanwhile. A write made inside it fails on the server (the
// transaction reads only); on SQLite it is kept. No box may wait while it is
// open: on a shared SQLite file it keeps the other workstations' saves from
// committing. Throws DbException when it cannot begin.
class DbReadSnapshot {
 public:
  explicit DbReadSnapshot(db::Connection* conn = nullptr);
  ~DbReadSnapshot();
  DbReadSnapshot(const DbReadSnapshot&) = delete;
  DbReadSnapshot& operator=(const DbReadSnapshot&) = delete;

 private:
  db::Connection* m_conn;
  bool m_open = false;
  int m_exceptions;  // uncaught when it began: more at its end is a failure under way
};

// A box for the user from inside a write transaction, such as a posting's
// stock warning. No box may wait for the user while the write lock is held
// (every other workstation would wait with it), so it is held back until the
// outermost transaction on the connection commits and then shown, in the
// order given. A rollback drops it with the writes it spoke of; a
// savepoint's rollback drops only what was held back since the savepoint
// began. Outside a transaction it is shown at once.
void ShowAfterCommit(std::function<void()> show, db::Connection* conn = nullptr);

// While one of these lives, the boxes a commit releases wait for it: a
// window first shows what the write left (the row, the sums, the stock)
// and then the warnings about those figures, at show() or at the end of
// the scope. Boxes outside a transaction (questions) never wait.
//
//   HoldCommitBoxes warnings;
//   const bool saved = save(line);  // commits; its stock warning waits
//   showRow(line);
//   warnings.show();
class HoldCommitBoxes {
 public:
  HoldCommitBoxes();
  ~HoldCommitBoxes();
  HoldCommitBoxes(const HoldCommitBoxes&) = delete;
  HoldCommitBoxes& operator=(const HoldCommitBoxes&) = delete;

  // Shows what commits released since this began, in their order.
  void show();

 private:
  size_t m_first;
};
