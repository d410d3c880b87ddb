/*
 * Runs the program's SQL on a db::Connection, either SQLite or a Postgres server, using
 * g_oMainConn unless another connection is given. Every statement goes through prepareBound. The
 * box-style calls (OpenRecordset, ExecuteSQL) show a message box on failure and return 0 or false,
 * while the OrThrow calls, GetSQLValue, DbQuery, RepeatedWrite and a Throw transaction raise
 * DbException. DbTransaction nests by the level stored on the connection: level 1 begins and
 * commits, and deeper levels use numbered savepoints. Boxes from ShowAfterCommit wait per
 * connection until the outermost commit and are dropped on rollback.
 */
#include "core/database.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <exception>
#include <map>
#include <vector>

#include "core/app_events.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

// A missing or closed connection reports ObjectNotSetError's error; DbErrInfo maps NotOpen to the
// same.
ErrInfo notOpenInfo() { return ObjectNotSetError(); }

// The box of OpenRecordset and OpenRecordsetOn: a text by failure number,
// a lone CR and the SQL text.
void showQueryBox(const ErrInfo& info, const QString& sql) {
  QString first;
  QString title;
  // 3011 and 3261 are what DbErrInfo gives for Query and Busy errors: 3011 replaces the engine's
  // text with a fixed hint, while 3261 keeps the text under the MDB title.
  switch (info.number) {
    case 91:
      first = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
      title = QStringLiteral("MDB 오류");
      break;
    case 3011:
      first = QStringLiteral("Jet Data Base Engine의 식을 확인하세요.");
      title = QStringLiteral("Query");
      break;
    case 3261:
      first = info.description;
      title = QStringLiteral("MDB 오류");
      break;
    default:
      first = info.description;
      title = QStringLiteral("ERROR");
  }
  Seam().messageBox(first + QLatin1Char('\r') + sql, title, vbOKOnly + vbInformation);
}

// `nothingSaved`: the failed statement ran on its own, not inside a
// transaction that goes on.
void showExecuteBox(const ErrInfo& info, bool nothingSaved) {
  // A lock-wait failure goes to ShowLockWaitFailure, which is told whether the statement ran
  // alone; any other failure shows its number and text.
  if (IsLockWaitFailure(info)) {
    ShowLockWaitFailure(nothingSaved);
    return;
  }
  Seam().messageBox(QStringLiteral("Error %1: %2").arg(info.number).arg(info.description),
                    g_sAppName, vbOKOnly);
}

// Prepares and binds; on failure fills `info`.
std::unique_ptr<db::Statement> prepareBound(db::Connection* conn, const QString& sql,
                                            const SqlParams& params, ErrInfo* info) {
  // A null or closed connection fails before any SQL is prepared.
  if (!conn || !conn->isOpen()) {
    *info = notOpenInfo();
    return nullptr;
  }
  db::Error err;
  auto stmt = conn->prepare(sql, &err);
  if (!stmt) {
    *info = DbErrInfo(err);
    return nullptr;
  }
  if (!stmt->bindAll(params)) {
    *info = DbErrInfo(stmt->error());
    return nullptr;
  }
  return stmt;
}

// Loads every row of the query into rs: the old contents are closed first, the column names come
// from the statement, and each step appends one row of columnCount values. A failed step closes rs
// again, so no partial result is left, and finish() runs only after Done.
bool fill(db::Connection* conn, Recordset& rs, const QString& sql, const SqlParams& params,
          ErrInfo* info) {
  rs.close();
  auto stmt = prepareBound(conn, sql, params, info);
  if (!stmt) return false;
  QStringList names;
  const int columns = stmt->columnCount();
  for (int c = 0; c < columns; ++c) names << stmt->columnName(c);
  rs.setColumns(names);
  for (;;) {
    const auto r = stmt->step();
    if (r == db::Statement::StepResult::Done) break;
    if (r == db::Statement::StepResult::Failed) {
      *info = DbErrInfo(stmt->error());
      rs.close();
      return false;
    }
    QVariant* row = rs.appendRow();
    for (int c = 0; c < columns; ++c) row[c] = stmt->value(c);
  }
  rs.finish();
  return true;
}

// Reads only the first column of the first row. No row, or a null there (an invalid QVariant),
// gives an empty string, so MAX over no rows gives "". Failures throw instead of showing a box.
QVariant singleValue(db::Connection* conn, const QString& sql, const SqlParams& params) {
  ErrInfo info;
  auto stmt = prepareBound(conn, sql, params, &info);
  if (!stmt) throw DbException(info);
  const auto r = stmt->step();
  if (r == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(stmt->error()));
  if (r == db::Statement::StepResult::Done) return QString(QLatin1String(""));
  const QVariant v = stmt->value(0);
  return v.isValid() ? v : QVariant(QString(QLatin1String("")));
}

// An empty condition adds no WHERE clause; a given one is appended unchanged, so its ? marks must
// match the params.
QString withCondition(QString sql, const QString& condition) {
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  return sql;
}

// The boxes held back until a connection's outermost transaction ends.
using HeldBoxes = std::vector<std::function<void()>>;
// Keyed by connection, so one connection's boxes never wait on another's transaction.
std::map<const db::Connection*, HeldBoxes>& heldBoxes() {
  static std::map<const db::Connection*, HeldBoxes> held;
  return held;
}

// The boxes commits released while a window asked them to wait
// (HoldCommitBoxes), and how many such waits are open.
struct Waiting {
  int holds = 0;
  HeldBoxes boxes;
};
Waiting& waiting() {
  static Waiting w;
  return w;
}

size_t heldCount(const db::Connection* conn) {
  const auto it = heldBoxes().find(conn);
  return it == heldBoxes().end() ? 0 : it->second.size();
}

// Keeps only the first `keep` boxes, those queued before the rolled-back level began, so a
// savepoint drops just its own boxes; keep 0 erases the connection's whole list.
void dropHeldBoxes(const db::Connection* conn, size_t keep) {
  const auto it = heldBoxes().find(conn);
  if (it == heldBoxes().end()) return;
  if (keep == 0)
    heldBoxes().erase(it);
  else if (it->second.size() > keep)
    it->second.resize(keep);
}

// The list is moved out and erased before any box runs. While a HoldCommitBoxes is alive, the
// boxes join its waiting list instead of showing.
void showHeldBoxes(const db::Connection* conn) {
  const auto it = heldBoxes().find(conn);
  if (it == heldBoxes().end()) return;
  HeldBoxes boxes = std::move(it->second);
  heldBoxes().erase(it);
  if (waiting().holds > 0) {
    for (auto& show : boxes) waiting().boxes.push_back(std::move(show));
    return;
  }
  for (const auto& show : boxes) show();
}

}  // namespace

// Maps each engine-neutral error kind to the number the program tests (for example, Unique becomes
// 3022 and Busy becomes 3261) and keeps the engine's message; Other passes on the engine's own
// code.
ErrInfo DbErrInfo(const db::Error& error) {
  switch (error.kind) {
    case db::ErrorKind::None:
      return {0, QString()};
    case db::ErrorKind::NotOpen:
      return notOpenInfo();
    case db::ErrorKind::Query:
      return {3011, error.message};
    case db::ErrorKind::Busy:
      return {3261, error.message};
    case db::ErrorKind::Unique:
      return {3022, error.message};
    case db::ErrorKind::NotNull:
      return {3314, error.message};
    case db::ErrorKind::ForeignKey:
      return {3201, error.message};
    case db::ErrorKind::Io:
      return {3051, error.message};
    case db::ErrorKind::Connection:
      return {3043, error.message};
    case db::ErrorKind::CommitUnknown:
      // An unknown commit outcome keeps the engine's code when there is one, else 3043 like a lost
      // connection.
      return {error.engineCode != 0 ? error.engineCode : 3043, error.message};
    case db::ErrorKind::Other:
      break;
  }
  return {error.engineCode, error.message};
}

QString OutcomeUnknownText() {
  return QStringLiteral(
      "저장되었는지 확인할 수 없습니다. 다시 입력하기 전에 저장된 내용을 확인하세요.");
}

QString OutcomeUnknownMessage(const QString& detail) {
  // The words of a failure met after the commit (the look for what it
  // stored, on a server still away) say that the work was not saved; here
  // they would take back the headline, for the commit may have been made.
  static const QRegularExpression nothingSaved(
      QStringLiteral("[^.\\s][^.\\n]*(?:저장되지 않았|저장하지 못했)[^.\\n]*\\.[ \\t]*"));
  // Removes each sentence of the detail that says nothing was saved, from its first non-blank
  // character through its full stop and any trailing blanks. For example, "연결 오류. 입력이 저장되지 않았습니다.
  // 다시 시도" keeps "연결 오류. 다시 시도". A sentence without a closing full stop stays.
  return JoinLines({OutcomeUnknownText(), QString(), QString(detail).remove(nothingSaved)});
}

void ShowOutcomeUnknown(const ErrInfo& info) {
  Seam().messageBox(OutcomeUnknownMessage(info.description), g_sAppName, vbOKOnly + vbExclamation);
}

// Returns the row count, or 0 after the box on failure, so 0 also stands for an empty result.
int OpenRecordset(Recordset& rs, const QString& sql, const SqlParams& params) {
  ErrInfo info;
  if (!fill(g_oMainConn.get(), rs, sql, params, &info)) {
    showQueryBox(info, sql);
    return 0;
  }
  return rs.recordCount();
}

// Unlike OpenRecordset, this tells a failure apart from an empty result.
bool OpenRecordsetOn(db::Connection* conn, Recordset& rs, const QString& sql,
                     const SqlParams& params) {
  ErrInfo info;
  if (!fill(conn, rs, sql, params, &info)) {
    showQueryBox(info, sql);
    return false;
  }
  return true;
}

void ShowQueryBox(const ErrInfo& info, const QString& sql) { showQueryBox(info, sql); }

namespace {

// A null conn means the open failed and err says why; the box shows the mapped number and text.
bool connected(std::unique_ptr<db::Connection>& conn, const db::Error& err) {
  if (conn) return true;
  const ErrInfo info = DbErrInfo(err);
  Seam().messageBox(
      QStringLiteral("DB 연결 실패\r\n%1 : %2").arg(info.number).arg(info.description),
      ErrorTitle(), vbOKOnly + vbExclamation);
  return false;
}

}  // namespace

// The old connection is closed first, so on failure conn is left null. A path that is not a file
// fails as an Io error before openSqlite is called.
bool OpenConnection(std::unique_ptr<db::Connection>& conn, const QString& path, const QString&,
                    bool readOnly) {
  CloseAdoObj(conn);
  db::Error err;
  if (!QFileInfo(path).isFile()) {
    err = db::Error{db::ErrorKind::Io, 14, FileNotFoundText(path)};
  } else {
    db::OpenOptions options;
    options.readOnly = readOnly;
    // Sets how long a statement waits for a lock held by another writer before failing as busy.
    options.busyTimeoutMs = kLockWaitMs;
    conn = db::openSqlite(path, options, &err);
  }
  return connected(conn, err);
}

bool OpenServerConnection(std::unique_ptr<db::Connection>& conn, const db::ServerParams& server) {
  CloseAdoObj(conn);
  db::Error err;
  db::OpenOptions options;
  options.busyTimeoutMs = kLockWaitMs;
  conn = db::openPostgres(server, options, &err);
  return connected(conn, err);
}

int ExecuteSQL(const QString& sql, const SqlParams& params, bool* ok) {
  return ExecuteSQLOn(g_oMainConn.get(), sql, params, ok);
}

// Steps past any rows the statement returns. On Done it sets *ok and returns conn->changes(). On
// failure it shows a box, which says nothing was saved only when no transaction is open, and
// returns 0; callers that must tell 0 changed rows from failure pass ok.
int ExecuteSQLOn(db::Connection* conn, const QString& sql, const SqlParams& params, bool* ok) {
  ErrInfo info;
  auto stmt = prepareBound(conn, sql, params, &info);
  if (stmt) {
    db::Statement::StepResult r;
    while ((r = stmt->step()) == db::Statement::StepResult::Row) {
    }
    if (r == db::Statement::StepResult::Done) {
      if (ok) *ok = true;
      return conn->changes();
    }
    info = DbErrInfo(stmt->error());
  }
  showExecuteBox(info, !conn || conn->transactionLevel() == 0);
  if (ok) *ok = false;
  return 0;
}

// The DbQuery is built with Sent timing and dropped at once. If the connection can send, the
// statement goes out unread; otherwise it runs to the end here. Either way a failure that surfaces
// throws.
void SendOrThrow(const QString& sql, const SqlParams& params, db::Connection* conn) {
  DbQuery write(sql, params, conn, DbQuery::Sent);
}

// Like ExecuteSQLOn, but a failure throws DbException instead of showing a box; a null conn means
// the main connection.
int ExecOrThrow(const QString& sql, const SqlParams& params, db::Connection* conn) {
  if (!conn) conn = g_oMainConn.get();
  ErrInfo info;
  auto stmt = prepareBound(conn, sql, params, &info);
  if (!stmt) throw DbException(info);
  db::Statement::StepResult r;
  while ((r = stmt->step()) == db::Statement::StepResult::Row) {
  }
  if (r == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(stmt->error()));
  return conn->changes();
}

QVariant GetSQLValue(const QString& sql, const SqlParams& params) {
  return singleValue(g_oMainConn.get(), sql, params);
}

QVariant GetSQLValueOn(db::Connection* conn, const QString& sql, const SqlParams& params) {
  return singleValue(conn, sql, params);
}

// The table name goes into the SQL text as given; only the condition's values are bound.
int CountRows(const QString& table, const QString& condition, const SqlParams& params) {
  const QVariant v = GetSQLValue(
      withCondition(QStringLiteral("SELECT COUNT(*) FROM ") + table, condition), params);
  return v.toInt();
}

bool TableExists(const QString& table) {
  // The catalogue depends on the engine: information_schema of the current schema on the server,
  // sqlite_master on SQLite. With no main connection, the SQLite form is tried and GetSQLValue
  // throws.
  const bool server = g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres;
  return GetSQLValue(server ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables"
                                             " WHERE table_schema = current_schema()"
                                             " AND table_name = ?")
                            : QStringLiteral("SELECT COUNT(*) FROM sqlite_master"
                                             " WHERE type = 'table' AND name = ?"),
                     {table})
             .toInt() > 0;
}

bool ColumnExists(const QString& table, const QString& column) {
  const bool server = g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres;
  return GetSQLValue(server ? QStringLiteral("SELECT COUNT(*) FROM information_schema.columns"
                                             " WHERE table_schema = current_schema()"
                                             " AND table_name = ? AND column_name = ?")
                            : QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?)"
                                             " WHERE name = ?"),
                     {table, column})
             .toInt() > 0;
}

// A text result, including the "" of MAX over no rows, goes through LeadingNumber; any other
// result is converted by toInt.
int GetMaxNum(const QString& table, const QString& column, const QString& condition,
              const SqlParams& params) {
  const QVariant v = GetSQLValue(
      withCondition(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table), condition),
      params);
  if (v.typeId() == QMetaType::QString) return int(LeadingNumber(v.toString()));
  return v.toInt();
}

QString GetMaxStr(const QString& table, const QString& column, const QString& condition,
                  const SqlParams& params) {
  return NullToStr(GetSQLValue(
      withCondition(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table), condition),
      params));
}

// The key's value is bound first and the caller's params after it, matching the order of the ?
// marks; params are ignored when condition is empty.
bool ExistsNumKey(const QString& table, const QString& column, qint64 number,
                  const QString& condition, const SqlParams& params) {
  QString cond = column + QStringLiteral(" = ?");
  SqlParams all{number};
  if (!condition.isEmpty()) {
    cond += QStringLiteral(" AND ") + condition;
    all += params;
  }
  return CountRows(table, cond, all) != 0;
}

// Compares case-blind, with UPPER on both sides. With no match it returns false. With a match it
// returns true at once when ask is off; otherwise it returns true only if the user answers No,
// which is the default button.
bool CheckDuplicate(const QString& table, const QString& column, QString& value,
                    const QString& condition, const SqlParams& params, bool ask,
                    const QString& label, const QString& shown) {
  SqlQuote(value);  // cuts the caller's value at a NUL, as the stored text would be
  QString cond = QStringLiteral("UPPER(%1) = UPPER(?)").arg(column);
  SqlParams all{value};
  if (!condition.isEmpty()) {
    cond += QStringLiteral(" AND ") + condition;
    all += params;
  }
  if (CountRows(table, cond, all) == 0) return false;
  if (!ask) return true;
  const QString name = shown.isEmpty() ? value : shown;
  const int answer = Seam().messageBox(
      QStringLiteral("『%1』는 이미 등록된 %2입니다.\r\n\r\n그래도, 등록하시겠습니까?")
          .arg(name, label),
      QStringLiteral("동일 ") + label + QStringLiteral(" 발견"),
      vbYesNo + vbQuestion + vbDefaultButton2);
  return answer == vbNo;
}

// Doubles each single quote, so it's becomes it''s. The caller's string is cut at its first NUL in
// place, and the quoted copy is returned.
QString SqlQuote(QString& text) {
  text = CutAtNul(text);
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return quoted;
}

// Appends each value to params and returns one ? per value joined by ", ": three values give "?,
// ?, ?" and none gives "".
QString BoundList(const QStringList& values, SqlParams& params) {
  for (const QString& v : values) params << v;
  return QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
}

// The key of the last row inserted on the main connection, truncated to int.
int GetIdentity() {
  if (!g_oMainConn || !g_oMainConn->isOpen()) throw DbException(notOpenInfo());
  return int(g_oMainConn->lastInsertKey());
}

void CloseAdoObj(Recordset& rs) { rs.close(); }

void CloseAdoObj(std::unique_ptr<db::Connection>& conn) {
  if (conn) conn->close();
  conn.reset();
}

// OnRead leaves the statement unstepped for next() to read row by row, and a statement that send()
// accepts is also read by next(). Otherwise every row is read now into m_held as one flat list of
// columns × rows values, so a failure throws here rather than at next().
DbQuery::DbQuery(const QString& sql, const SqlParams& params, db::Connection* conn, Timing timing) {
  ErrInfo info;
  m_stmt = prepareBound(conn ? conn : g_oMainConn.get(), sql, params, &info);
  if (!m_stmt) throw DbException(info);
  if (timing == OnRead || m_stmt->send()) return;
  m_held = std::make_unique<Held>();
  m_held->columns = m_stmt->columnCount();
  for (;;) {
    const auto r = m_stmt->step();
    if (r == db::Statement::StepResult::Done) break;
    if (r == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(m_stmt->error()));
    for (int c = 0; c < m_held->columns; ++c) m_held->cells.push_back(m_stmt->value(c));
  }
}

DbQuery::~DbQuery() = default;

// Null before the first next() and past the last row; otherwise points at the current row's first
// cell in the flat list.
const QVariant* DbQuery::heldRow() const {
  if (!m_held->started || m_held->at >= m_held->cells.size()) return nullptr;
  return m_held->cells.data() + m_held->at;
}

bool DbQuery::next() {
  if (m_held) {
    // Moves onto the first row, then row by row; stays past the last.
    if (!m_held->started)
      m_held->started = true;
    else if (m_held->at < m_held->cells.size())
      m_held->at += size_t(m_held->columns);
    return m_held->at < m_held->cells.size();
  }
  // Without held rows, each next() steps the statement, and a failed step throws instead of ending
  // the loop.
  switch (m_stmt->step()) {
    case db::Statement::StepResult::Row:
      return true;
    case db::Statement::StepResult::Done:
      return false;
    case db::Statement::StepResult::Failed:
      break;
  }
  throw DbException(DbErrInfo(m_stmt->error()));
}

int DbQuery::columnCount() const { return m_stmt->columnCount(); }
bool DbQuery::isNull(int column) const { return !value(column).isValid(); }
QVariant DbQuery::value(int column) const {
  if (!m_held) return m_stmt->value(column);
  const QVariant* row = heldRow();
  // An out-of-range column or no current row gives an invalid QVariant, which isNull reports as
  // null.
  if (!row || column < 0 || column >= m_held->columns) return QVariant();
  return row[column];
}
QString DbQuery::text(int column) const {
  QString t;
  // A live statement may hand over the text directly; held rows, or a column textAt refuses, go
  // through NullToStr.
  if (!m_held && m_stmt->textAt(column, &t)) return t;
  return NullToStr(value(column));
}
double DbQuery::number(int column) const {
  double n = 0;
  if (!m_held && m_stmt->numberAt(column, &n)) return n;
  const QVariant v = value(column);
  if (v.typeId() == QMetaType::QString) return LeadingNumber(v.toString());
  return v.toDouble();
}
QString DbQuery::columnName(int column) const { return m_stmt->columnName(column); }

RepeatedWrite::RepeatedWrite(const QString& sql, db::Connection* conn) {
  ErrInfo info;
  // Prepared without values: run() binds each set.
  m_stmt = prepareBound(conn ? conn : g_oMainConn.get(), sql, {}, &info);
  if (!m_stmt) throw DbException(info);
}

RepeatedWrite::~RepeatedWrite() = default;

void RepeatedWrite::run(const SqlParams& params) {
  // The last row's answer is let go of: its flight keeps it, and a failure
  // in it fails the flight's reader.
  m_stmt->reset();
  if (!m_stmt->bindAll(params)) throw DbException(DbErrInfo(m_stmt->error()));
  // Sent rows are counted, and every kRowsPerFlight of them flush() reads the flight's answer, so
  // a failure surfaces within that many rows. A row that cannot be sent runs to the end at once.
  if (m_stmt->send()) {
    if (++m_unread >= kRowsPerFlight) flush();
    return;
  }
  db::Statement::StepResult r;
  while ((r = m_stmt->step()) == db::Statement::StepResult::Row) {
  }
  if (r == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(m_stmt->error()));
}

// Reads the answer to the rows sent since the last flush; with none unread it steps nothing.
void RepeatedWrite::flush() {
  if (m_unread == 0) return;
  m_unread = 0;
  // Reading the last row's answer brings back its whole flight; a failure
  // earlier in it answers every later row with the failing row's own error.
  db::Statement::StepResult r;
  while ((r = m_stmt->step()) == db::Statement::StepResult::Row) {
  }
  if (r == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(m_stmt->error()));
}

// Runs a savepoint statement. With Failure::Throw its error is thrown; otherwise a box shows it
// without saying nothing was saved, since an outer transaction goes on.
bool DbTransaction::runStatement(const QString& sql) {
  db::Error err;
  if (m_conn->execScript(sql, &err)) return true;
  if (m_failure == Failure::Throw) throw DbException(DbErrInfo(err));
  showExecuteBox(DbErrInfo(err), false);
  return false;
}

// With no open connection, or a failed BEGIN or SAVEPOINT, the guard stays inactive: commit()
// returns false and the destructor does nothing. The connection's level is raised only after
// success.
DbTransaction::DbTransaction(db::Connection* conn, Failure failure)
    : m_conn(conn ? conn : g_oMainConn.get()), m_failure(failure) {
  if (!m_conn || !m_conn->isOpen()) {
    if (m_failure == Failure::Throw) throw DbException(notOpenInfo());
    showExecuteBox(notOpenInfo(), true);
    return;
  }
  // For example, a guard opened inside one other finds level 1, becomes level 2 and is marked by
  // savepoint belmoor_sp2.
  m_level = m_conn->transactionLevel() + 1;
  if (m_level == 1) {
    // The outermost level serialises writers from here on (see db::Connection).
    db::Error err;
    if (!m_conn->begin(&err)) {
      if (m_failure == Failure::Throw) throw DbException(DbErrInfo(err));
      showExecuteBox(DbErrInfo(err), true);
      return;
    }
  } else if (!runStatement(QStringLiteral("SAVEPOINT belmoor_sp%1").arg(m_level))) {
    return;
  }
  m_conn->setTransactionLevel(m_level);
  m_active = true;
  // Counts the boxes already waiting, so rolling back this level drops only the boxes queued
  // inside it.
  m_heldBoxes = heldCount(m_conn);
}

// Rolls back whatever was not committed, so leaving the scope by a throw or an early return undoes
// the work.
DbTransaction::~DbTransaction() { rollback(); }

// Only the innermost open guard can commit; an outer guard asked to commit while an inner one is
// open rolls itself back and returns false.
bool DbTransaction::commit() {
  if (!m_active) return false;
  if (m_conn->transactionLevel() != m_level) {  // an inner guard is still open
    rollback();
    return false;
  }
  db::Error err;
  // Level 1 ends the real transaction; a deeper level releases its savepoint, and its work stays
  // pending in the outer transaction.
  const bool committed =
      m_level == 1 ? m_conn->commit(&err)
                   : m_conn->execScript(QStringLiteral("RELEASE belmoor_sp%1").arg(m_level), &err);
  if (!committed) {
    rollback();
    // The rollback above has already dropped the held boxes. Listeners hear of the unknown outcome
    // before the box or the throw, so windows can read again.
    if (err.kind == db::ErrorKind::CommitUnknown) {
      emit AppEvents::instance().writeOutcomeUnknown();
      if (m_failure == Failure::Throw) throw DbOutcomeUnknown(DbErrInfo(err));
      ShowOutcomeUnknown(DbErrInfo(err));
      return false;
    }
    if (m_failure == Failure::Throw) throw DbException(DbErrInfo(err));
    // A commit the engine refused leaves nothing: SQLite keeps a
    // transaction whose COMMIT found the lock taken open, and it was rolled
    // back above; the server ends a failed one itself.
    showExecuteBox(DbErrInfo(err), m_level == 1);
    return false;
  }
  // Only after success does the level drop and, at level 1, do the boxes queued during the
  // transaction show.
  m_conn->setTransactionLevel(m_level - 1);
  m_active = false;
  if (m_level == 1) showHeldBoxes(m_conn);
  return true;
}

// Runs at most once per guard. Level 1 drops all the connection's held boxes and rolls back; a
// savepoint level rolls back to its savepoint and releases it. A closed connection leaves the
// level unchanged, and errors of the rollback itself are ignored.
void DbTransaction::rollback() {
  if (!m_active) return;
  m_active = false;
  dropHeldBoxes(m_conn, m_level == 1 ? 0 : m_heldBoxes);
  if (!m_conn->isOpen()) return;
  db::Error err;
  if (m_level == 1) {
    m_conn->rollback(&err);
  } else {
    m_conn->execScript(
        QStringLiteral("ROLLBACK TO belmoor_sp%1; RELEASE belmoor_sp%1").arg(m_level), &err);
  }
  m_conn->setTransactionLevel(m_level - 1);
}

// Opens a read transaction only when none is open, and takes level 1, so a DbTransaction inside it
// uses a savepoint. Inside an existing transaction it does nothing, and its destructor ends
// nothing.
DbReadSnapshot::DbReadSnapshot(db::Connection* conn)
    : m_conn(conn ? conn : g_oMainConn.get()), m_exceptions(std::uncaught_exceptions()) {
  if (!m_conn || !m_conn->isOpen()) throw DbException(notOpenInfo());
  if (m_conn->transactionLevel() > 0) return;
  db::Error err;
  if (!m_conn->beginRead(&err)) throw DbException(DbErrInfo(err));
  m_conn->setTransactionLevel(1);
  m_open = true;
}

DbReadSnapshot::~DbReadSnapshot() {
  if (!m_open) return;
  db::Error err;
  // Nothing of its own to keep, but a write made inside it on SQLite is: it
  // ends with a commit unless a failure is on its way out.
  const bool committed = std::uncaught_exceptions() == m_exceptions && m_conn->commit(&err);
  if (!committed) m_conn->rollback(&err);
  m_conn->setTransactionLevel(0);
  // Boxes queued while it was open show only after its commit; a rollback drops them.
  if (committed)
    showHeldBoxes(m_conn);
  else
    dropHeldBoxes(m_conn, 0);
}

// Marks where its own boxes start in the shared waiting list; nested holds each take the boxes
// queued after their own mark.
HoldCommitBoxes::HoldCommitBoxes() : m_first(waiting().boxes.size()) { ++waiting().holds; }

// Shows its boxes before giving up its hold, so they appear even while an outer hold stays open.
HoldCommitBoxes::~HoldCommitBoxes() {
  show();
  --waiting().holds;
}

void HoldCommitBoxes::show() {
  HeldBoxes& all = waiting().boxes;
  if (all.size() <= m_first) return;
  // Its boxes are moved out and the list is cut back before any of them runs, so none runs twice.
  HeldBoxes mine(std::make_move_iterator(all.begin() + long(m_first)),
                 std::make_move_iterator(all.end()));
  all.resize(m_first);
  for (const auto& box : mine) box();
}

// Outside any transaction the box shows at once; inside one it waits in the connection's list
// until the outermost commit shows it or a rollback drops it. A null conn means the main
// connection, and with neither it shows at once.
void ShowAfterCommit(std::function<void()> show, db::Connection* conn) {
  if (!conn) conn = g_oMainConn.get();
  if (!conn || conn->transactionLevel() == 0) {
    show();
    return;
  }
  heldBoxes()[conn].push_back(std::move(show));
}
