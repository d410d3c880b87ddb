#include <libpq-fe.h>
#include <poll.h>

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QVariant>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db.h"

namespace db {
namespace {

// Type identifiers of the results we read (the server's pg_type oids).
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kNumeric = 1700,
};

// Every writer of a business takes this lock first, as SQLite's BEGIN
// IMMEDIATE takes the database's write lock: keys computed as the highest + 1
// and rows that depend on rows of other tables (the stock rows of a new place
// and of a new warehouse) come out as they would with one writer at a time.
constexpr qint64 kWriterLock = 0x62656c6d6f6f72;  // "belmoor"

// Program SQL is a fixed set of texts; the cache is emptied only when a
// program builds unusually many texts with quoted values.
constexpr int kPreparedStatements = 512;

QString fromUtf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

// "?" placeholders become "$1", "$2", …; quoted texts, quoted names and
// comments are left alone.
QByteArray numberedPlaceholders(const QByteArray& sql, int* count) {
  QByteArray out;
  out.reserve(sql.size() + 16);
  int n = 0;
  const qsizetype size = sql.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char c = sql.at(i);
    if (c == '\'' || c == '"') {
      qsizetype j = i + 1;
      while (j < size && sql.at(j) != c) ++j;
      out.append(sql.mid(i, j - i + 1));
      i = j;
    } else if (c == '-' && i + 1 < size && sql.at(i + 1) == '-') {
      qsizetype j = sql.indexOf('\n', i);
      if (j < 0) j = size - 1;
      out.append(sql.mid(i, j - i + 1));
      i = j;
    } else if (c == '/' && i + 1 < size && sql.at(i + 1) == '*') {
      qsizetype j = sql.indexOf("*/", i + 2);
      j = j < 0 ? size - 1 : j + 1;
      out.append(sql.mid(i, j - i + 1));
      i = j;
    } else if (c == '?') {
      out.append('$').append(QByteArray::number(++n));
    } else {
      out.append(c);
    }
  }
  *count = n;
  return out;
}

bool startsWith(const char* text, const char* prefix) {
  return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

ErrorKind kindOfState(const QByteArray& state) {
  if (state == "23505") return ErrorKind::Unique;
  if (state == "23502") return ErrorKind::NotNull;
  if (state == "23503") return ErrorKind::ForeignKey;
  // Serialisation failure, deadlock, lock wait timed out.
  if (state == "40001" || state == "40P01" || state == "55P03") return ErrorKind::Busy;
  // Syntax, unknown names, values that do not fit the column's type.
  if (state.startsWith("42") || state.startsWith("22")) return ErrorKind::Query;
  // Connection failures and a server shutting down.
  if (state.startsWith("08") || state.startsWith("57P")) return ErrorKind::Connection;
  // Disk full, out of memory on the server.
  if (state.startsWith("53") || state.startsWith("58")) return ErrorKind::Io;
  return ErrorKind::Other;
}

// The server's generic failure number for the boxes of the program.
constexpr int kServerErrorNumber = 3146;

QString lostConnectionText(PGconn* conn) {
  return QStringLiteral(
             "데이터베이스 서버와의 연결이 끊어졌습니다. 하던 작업은 저장되지 않았습니다. ") +
         fromUtf8(PQerrorMessage(conn)).trimmed();
}

// The connection went after the COMMIT had left: the server may have made
// the commit before it went, so nothing is said to be lost.
QString commitUnknownText(PGconn* conn) {
  return QStringLiteral(
             "저장을 마치는 도중 데이터베이스 서버와의 연결이 끊어져 저장되었는지 확인할 수 "
             "없습니다. ") +
         fromUtf8(PQerrorMessage(conn)).trimmed();
}

struct PreparedInfo {
  QByteArray name;
  int parameters = 0;
  QStringList columns;
  std::vector<Oid> types;
};

// The answer of a statement sent ahead of it (Statement::send): filled in
// when its flight comes back, read by the statement's first step. It
// outlives a statement dropped before its flight is back.
struct Answer {
  PGresult* result = nullptr;
  Error error;
  bool arrived = false;
  bool writerLock = false;  // the answer of the writers' lock: it may wait
  Answer() = default;
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  ~Answer() { PQclear(result); }
};
using AnswerPtr = std::shared_ptr<Answer>;

// The values bound to a statement as libpq takes them: a null pointer for
// a null value.
std::vector<const char*> parameterValues(const std::vector<QByteArray>& values,
                                         const std::vector<bool>& null) {
  std::vector<const char*> pointers(values.size());
  for (size_t i = 0; i < values.size(); ++i)
    pointers[i] = null[i] ? nullptr : values[i].constData();
  return pointers;
}

class PgConnection;

class PgStatement final : public Statement {
 public:
  PgStatement(PgConnection* owner, std::weak_ptr<int> alive, QString sql,
              std::shared_ptr<const PreparedInfo> info, int generation)
      : m_owner(owner),
        m_alive(std::move(alive)),
        m_sql(std::move(sql)),
        m_info(std::move(info)),
        m_generation(generation),
        m_values(size_t(m_info->parameters)),
        m_null(size_t(m_info->parameters), true) {}
  ~PgStatement() override { PQclear(m_result); }

  bool send() override;

  bool bindValue(int position, const QVariant& value) override {
    if (position < 1 || position > m_info->parameters) {
      m_error =
          Error{ErrorKind::Query, 0, QStringLiteral("bind position %1 out of range").arg(position)};
      return false;
    }
    const size_t i = size_t(position - 1);
    m_null[i] = !value.isValid();
    if (m_null[i]) return true;
    switch (value.typeId()) {
      case QMetaType::Bool:
        m_values[i] = value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
        break;
      case QMetaType::Int:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        m_values[i] = asText(value.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        // The shortest text that reads back as the same double; a whole
        // number has no decimals, so it also fits an integer column.
        m_values[i] = asText(value.toDouble());
        break;
      case QMetaType::QByteArray:
        m_values[i] = QByteArrayLiteral("\\x") + value.toByteArray().toHex();
        break;
      default:
        m_values[i] = value.toString().toUtf8();
    }
    return true;
  }

  StepResult step() override;

  int columnCount() const override { return int(m_info->columns.size()); }
  QString columnName(int column) const override { return m_info->columns.value(column); }

  QVariant value(int column) const override {
    if (!onRow(column) || PQgetisnull(m_result, m_row, column)) return QVariant();
    const char* text = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    switch (heldAs(column)) {
      case Held::Integer:
        return QVariant::fromValue<qint64>(integer(text, length));
      case Held::Real:
        return number(text, length);
      case Held::Truth:
        return QVariant::fromValue<qint64>(text[0] == 't' ? 1 : 0);
      case Held::Bytes: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray result(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return result;
      }
      case Held::Text:
        break;
    }
    return QString::fromUtf8(text, length);
  }

  // A list reads its texts and numbers straight from the server's bytes,
  // as value() would make them, without a QVariant between.
  bool textAt(int column, QString* text) const override {
    if (!onRow(column) || PQgetisnull(m_result, m_row, column) || heldAs(column) != Held::Text)
      return false;
    *text = QString::fromUtf8(PQgetvalue(m_result, m_row, column),
                              PQgetlength(m_result, m_row, column));
    return true;
  }

  bool numberAt(int column, double* number) const override {
    if (!onRow(column)) return false;
    if (PQgetisnull(m_result, m_row, column)) {
      *number = 0;
      return true;
    }
    const char* text = PQgetvalue(m_result, m_row, column);
    const int length = PQgetlength(m_result, m_row, column);
    switch (heldAs(column)) {
      case Held::Integer:
        *number = double(integer(text, length));
        return true;
      case Held::Real:
        *number = PgStatement::number(text, length);
        return true;
      case Held::Truth:
        *number = text[0] == 't' ? 1 : 0;
        return true;
      case Held::Bytes:
      case Held::Text:
        break;
    }
    return false;
  }

  bool reset() override {
    PQclear(m_result);
    m_result = nullptr;
    m_sent.reset();
    m_executed = false;
    m_rows = 0;
    m_row = -1;
    std::fill(m_null.begin(), m_null.end(), true);
    return true;
  }

 private:
  template <typename Number>
  static QByteArray asText(Number n) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, n);
    return ec == std::errc() ? QByteArray(buffer, end - buffer) : QByteArray::number(double(n));
  }

  // How a column's values are read: every type the program does not read
  // as a number or as bytes is text (dates and times among them).
  enum class Held { Integer, Real, Truth, Bytes, Text };
  Held heldAs(int column) const {
    switch (PQftype(m_result, column)) {
      case kInt2:
      case kInt4:
      case kInt8:
      case kOid:
        return Held::Integer;
      case kFloat4:
      case kFloat8:
      case kNumeric:
        return Held::Real;
      case kBool:
        return Held::Truth;
      case kBytea:
        return Held::Bytes;
      default:
        return Held::Text;
    }
  }

  bool onRow(int column) const {
    return m_result && m_row >= 0 && m_row < m_rows && column >= 0 && column < columnCount();
  }

  static qint64 integer(const char* text, int length) {
    qint64 n = 0;
    std::from_chars(text, text + length, n);
    return n;
  }

  // The server writes numbers without locale; "NaN" and "Infinity" too.
  static double number(const char* text, int length) {
    double d = 0;
    const auto [end, ec] = std::from_chars(text, text + length, d);
    if (ec != std::errc() || end != text + length)
      return QByteArray::fromRawData(text, length).toDouble();
    return d;
  }

  PgConnection* m_owner;
  std::weak_ptr<int> m_alive;
  QString m_sql;
  std::shared_ptr<const PreparedInfo> m_info;
  int m_generation;
  std::vector<QByteArray> m_values;
  std::vector<bool> m_null;
  PGresult* m_result = nullptr;
  AnswerPtr m_sent;  // sent, its answer not read yet
  bool m_executed = false;
  int m_rows = 0;
  int m_row = -1;
};

class PgConnection final : public Connection {
 public:
  PgConnection(PGconn* conn, ServerParams server)
      : m_conn(conn), m_server(std::move(server)), m_alive(std::make_shared<int>(0)) {}
  ~PgConnection() override { close(); }

  Engine engine() const override { return Engine::Postgres; }
  bool isOpen() const override { return m_conn != nullptr; }
  void close() override {
    if (m_conn) {
      PQfinish(m_conn);
      m_conn = nullptr;
    }
    for (const AnswerPtr& a : m_flight) {
      a->arrived = true;
      a->error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
    }
    m_flight.clear();
    m_beginDue = false;
    m_unreported = Error{};
    m_broken = false;
    m_prepared.clear();
    ++m_generation;
    setTransactionLevel(0);
  }
  QString path() const override { return m_server.display(); }

  std::unique_ptr<Statement> prepare(const QString& sql, Error* error) override {
    auto info = preparedFor(sql, error);
    if (!info) return nullptr;
    if (error) *error = Error{};
    return std::make_unique<PgStatement>(this, m_alive, sql, std::move(info), m_generation);
  }

  bool execScript(const QString& sql, Error* error) override {
    if (!usable(error)) return false;
    land();
    if (takeUnreported(error)) return false;
    QByteArray text = sql.toUtf8();
    ++m_roundTrips;
    PGresult* res = nullptr;
    if (m_beginDue) {
      m_beginDue = false;
      res = execBegun("BEGIN; " + writerLock() + "; " + text);
    } else {
      res = PQexec(m_conn, text.constData());
    }
    const bool ok = finished(res, error);
    PQclear(res);
    return ok;
  }

  qint64 lastInsertKey() override {
    if (!m_conn || !m_inserted) return 0;
    land();
    // lastval() fails when no identity key was given yet in this session;
    // inside a transaction that failure must not spoil the transaction.
    const bool guarded = transactionLevel() > 0 && !m_beginDue;
    if (guarded) run("SAVEPOINT belmoor_lastval");
    ++m_roundTrips;
    PGresult* res = PQexec(m_conn, "SELECT lastval()");
    qint64 key = 0;
    const bool ok = PQresultStatus(res) == PGRES_TUPLES_OK && PQntuples(res) == 1;
    if (ok) key = QByteArray(PQgetvalue(res, 0, 0)).toLongLong();
    PQclear(res);
    if (guarded) {
      if (!ok) run("ROLLBACK TO SAVEPOINT belmoor_lastval");
      run("RELEASE SAVEPOINT belmoor_lastval");
    }
    return key;
  }
  int changes() const override { return m_changes; }
  qint64 roundTrips() const override { return m_roundTrips; }

  // The BEGIN and the writers' lock wait for the transaction's first
  // statement and go to the server in its flight: a transaction costs no
  // round trip of its own, and one that sends nothing costs none at all.
  bool begin(Error* error) override {
    if (!usable(error)) return false;
    m_beginDue = true;
    m_unreported = Error{};
    if (error) *error = Error{};
    return true;
  }

  bool beginRead(Error* error) override {
    return execScript(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"), error);
  }

  bool commit(Error* error) override {
    if (m_beginDue) {
      m_beginDue = false;
      if (error) *error = Error{};
      return true;
    }
    if (!usable(error)) return false;
    PGresult* res = nullptr;
    if (flying()) {
      // The statements sent ahead and the COMMIT in one flight: a failure
      // among them leaves the COMMIT unrun, and the failure is the commit's.
      // A flight cut off before the server said a word of it may have been
      // committed all the same.
      AnswerPtr answer = queue("COMMIT");
      const bool sent = !answer->arrived;
      land();
      if (sent && m_flightUnanswered) return commitUnknown(error);
      if (takeUnreported(error)) return false;
      res = std::exchange(answer->result, nullptr);
    } else {
      if (takeUnreported(error)) return false;
      ++m_roundTrips;
      res = PQexec(m_conn, "COMMIT");
      if (unanswered(res)) {
        PQclear(res);
        return commitUnknown(error);
      }
    }
    bool ok = finished(res, error);
    // The server answers a COMMIT of a transaction in which a statement
    // failed with a rollback, and no error.
    if (ok && !startsWith(PQcmdStatus(res), "COMMIT")) {
      ok = false;
      if (error)
        *error = Error{ErrorKind::Other, kServerErrorNumber,
                       QStringLiteral("the transaction was rolled back by the server")};
    }
    PQclear(res);
    return ok;
  }

  bool rollback(Error* error) override {
    m_unreported = Error{};
    if (m_beginDue) {
      m_beginDue = false;
      if (error) *error = Error{};
      return true;
    }
    if (m_conn && flying()) {
      // A failure in the flight leaves its ROLLBACK unrun and the
      // transaction open: then it is rolled back on its own.
      queue("ROLLBACK");
      land();
      m_unreported = Error{};
      if (!m_broken && PQstatus(m_conn) == CONNECTION_OK &&
          PQtransactionStatus(m_conn) == PQTRANS_IDLE) {
        if (error) *error = Error{};
        return true;
      }
    }
    return execScript(QStringLiteral("ROLLBACK"), error);
  }

  // Used by the statements.
  PGresult* execute(const QString& sql, std::shared_ptr<const PreparedInfo>& info, int& generation,
                    const std::vector<QByteArray>& values, const std::vector<bool>& null,
                    Error* error) {
    if (!current(sql, info, generation, error)) return nullptr;
    if (takeUnreported(error)) return nullptr;
    if (m_beginDue || flying()) {
      // With the BEGIN due or statements sent ahead, this one ends their
      // flight: its answer is the last of it.
      AnswerPtr answer = queue(*info, values, null);
      land();
      if (!answer->result) {
        if (error) *error = answer->error;
        m_unreported = Error{};
        return nullptr;
      }
      return std::exchange(answer->result, nullptr);
    }
    const std::vector<const char*> pointers = parameterValues(values, null);
    ++m_roundTrips;
    PGresult* res = PQexecPrepared(m_conn, info->name.constData(), int(pointers.size()),
                                   pointers.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(res);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
      noteChanges(res);
      return res;
    }
    failed(res, error);
    PQclear(res);
    return nullptr;
  }

  // Statements go ahead of their answers only inside a transaction: outside
  // one each statement is a transaction of its own, and waits for its answer.
  // The connection's own state tells (a wrapper may keep the nesting level).
  bool sendsAhead() const {
    return m_conn && (m_beginDue || flying() || PQtransactionStatus(m_conn) == PQTRANS_INTRANS);
  }

  // A statement sent into the flight under way, its answer read when the
  // flight comes back (land).
  AnswerPtr send(const QString& sql, std::shared_ptr<const PreparedInfo>& info, int& generation,
                 const std::vector<QByteArray>& values, const std::vector<bool>& null) {
    Error error;
    if (!current(sql, info, generation, &error)) return notSent(error);
    if (m_unreported.isError()) return notSent(m_unreported);
    return queue(*info, values, null);
  }

  // Asks the server to answer the flight under way (a Sync) and reads each
  // statement's answer in the order sent: one round trip for all of them.
  // After a failure the server runs nothing more of the flight; every
  // statement after the failing one answers with the failing one's error,
  // which is kept (takeUnreported) until someone has been told of it.
  void land() {
    if (!m_conn || PQpipelineStatus(m_conn) == PQ_PIPELINE_OFF) return;
    std::vector<AnswerPtr> flight;
    flight.swap(m_flight);
    ++m_roundTrips;
    bool lost = PQpipelineSync(m_conn) != 1;
    Error first = m_unreported;
    m_flightUnanswered = false;
    for (const AnswerPtr& a : flight) {
      if (a->writerLock && !lost) watchLock();
      PGresult* res = lost ? nullptr : PQgetResult(m_conn);
      if (res) {
        // Each statement's answer ends with a null.
        while (PGresult* more = PQgetResult(m_conn)) PQclear(more);
      } else {
        lost = true;
      }
      a->arrived = true;
      const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
      if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        noteChanges(res);
        a->result = res;
        continue;
      }
      if (status == PGRES_PIPELINE_ABORTED && first.isError()) {
        a->error = first;
      } else if (res) {
        failed(res, &a->error);
      } else {
        a->error = Error{ErrorKind::Connection, 0, lostConnectionText(m_conn)};
      }
      if (!first.isError()) {
        first = a->error;
        m_flightUnanswered = unanswered(res);
      }
      PQclear(res);
    }
    if (!lost) {
      PGresult* sync = PQgetResult(m_conn);
      lost = !sync || PQresultStatus(sync) != PGRES_PIPELINE_SYNC;
      PQclear(sync);
    }
    // A connection whose answers were not all read cannot be trusted with
    // another statement: it is made again once the transaction has ended.
    if (lost || PQexitPipelineMode(m_conn) != 1) m_broken = true;
    if (first.isError() && !m_unreported.isError()) m_unreported = first;
  }

  // A failure read from a flight is the caller's to tell: it is told once.
  void told() { m_unreported = Error{}; }

 private:
  // No word from the server: the connection went before the answer came.
  // A server that refuses a statement or ends the session (a shutdown)
  // says so with its SQLSTATE first; the words libpq makes of a lost
  // connection carry none.
  bool unanswered(const PGresult* res) {
    if (!res) return true;
    return PQresultStatus(res) == PGRES_FATAL_ERROR &&
           PQresultErrorField(res, PG_DIAG_SQLSTATE) == nullptr && lostConnection(res);
  }

  // libpq calls the connection bad only once it has read its end. A write
  // that finds the server gone is told as soon as libpq has read something
  // short of that end (the first bytes of a row the server was sending when
  // it went), while the connection still looks good: a failure in libpq's
  // own words (no SQLSTATE) on a socket the server has hung up is the
  // connection's loss too, and the connection is made again before the
  // next statement.
  bool lostConnection(const PGresult* res) {
    if (PQstatus(m_conn) != CONNECTION_OK) return true;
    if (res && PQresultErrorField(res, PG_DIAG_SQLSTATE)) return false;
    if (!serverHungUp()) return false;
    m_broken = true;
    return true;
  }

  // The server's end of the socket is closed: its last bytes or the reset
  // have come, whatever libpq has read of them. A server closes it only
  // when the session is over.
  bool serverHungUp() const {
    pollfd socket{PQsocket(m_conn), POLLRDHUP, 0};
    int ready = 0;
    do {
      ready = ::poll(&socket, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 && (socket.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
  }

  bool commitUnknown(Error* error) {
    m_unreported = Error{};
    m_broken = true;
    if (error) *error = Error{ErrorKind::CommitUnknown, 0, commitUnknownText(m_conn)};
    return false;
  }

  void run(const char* sql) {
    ++m_roundTrips;
    PQclear(PQexec(m_conn, sql));
  }

  // The text of a transaction's beginning with its first statements, run
  // as PQexec runs it (the last answer, or the failure that ended it),
  // the second answer, the writers' lock's, watched as it waits.
  PGresult* execBegun(const QByteArray& text) {
    if (PQsendQuery(m_conn, text.constData()) != 1) return nullptr;
    PGresult* last = nullptr;
    for (int answer = 0;; ++answer) {
      if (answer == 1) watchLock();
      PGresult* res = PQgetResult(m_conn);
      if (!res) break;
      PQclear(last);
      last = res;
    }
    return last;
  }

  // Waits for the answer of the writers' lock, which the server gives when
  // no other workstation holds it (or fails at the lock timeout); a wait
  // that lasts is told to the lock wait hook. The answer itself is read by
  // the caller.
  void watchLock() {
    if (PQconsumeInput(m_conn) != 1 || !PQisBusy(m_conn)) return;
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    for (;;) {
      int timeout = -1;
      if (!told) {
        const qint64 left = kLockWaitNoticeMs - waited.elapsed();
        if (left <= 0) {
          told = true;
          TellLockWait(LockWaitState::Began);
        } else {
          timeout = int(left);
        }
      }
      pollfd socket{PQsocket(m_conn), POLLIN, 0};
      const int ready = ::poll(&socket, 1, timeout);
      if (ready < 0 && errno != EINTR) break;  // the read that follows tells
      if (ready > 0 && (PQconsumeInput(m_conn) != 1 || !PQisBusy(m_conn))) break;
    }
    if (told) TellLockWait(LockWaitState::Ended);
  }

  QByteArray writerLock() const {
    return "SELECT pg_advisory_xact_lock(" + QByteArray::number(kWriterLock) + ")";
  }

  bool flying() const { return m_conn && PQpipelineStatus(m_conn) != PQ_PIPELINE_OFF; }

  // The failure of a flight nobody has been told of yet: the next statement
  // that waits for the server, the commit or a script fails with it instead
  // of running, as each of them would have failed after it.
  bool takeUnreported(Error* error) {
    if (!m_unreported.isError()) return false;
    if (error) *error = m_unreported;
    m_unreported = Error{};
    return true;
  }

  // A statement that could not be sent: it fails, and so does the rest of
  // the transaction (nothing after it is sent, the commit included).
  AnswerPtr notSent(const Error& error) {
    auto answer = std::make_shared<Answer>();
    answer->arrived = true;
    answer->error = error;
    if (!m_unreported.isError()) m_unreported = error;
    return answer;
  }

  // Opens a flight (pipeline mode) when none is under way; the BEGIN and
  // the writers' lock go first when they are due.
  bool startFlight() {
    if (PQpipelineStatus(m_conn) == PQ_PIPELINE_OFF && PQenterPipelineMode(m_conn) != 1) {
      Error e;
      failed(nullptr, &e);
      notSent(e);
      return false;
    }
    if (m_beginDue) {
      m_beginDue = false;
      // The lock goes first, so that its answer is the flight's first: a
      // statement's answer can be watched for without reading it only
      // while libpq stands at its beginning (between two answers of a
      // flight it waits inside PQgetResult). It opens the flight's
      // transaction, which the BEGIN turns into the explicit one that
      // keeps the lock to its end.
      if (!sendText(writerLock().constData())) return false;
      m_flight.back()->writerLock = true;
      if (!sendText("BEGIN")) return false;
    }
    return true;
  }

  bool sendText(const char* sql) {
    if (m_unreported.isError()) return false;
    auto answer = std::make_shared<Answer>();
    if (PQsendQueryParams(m_conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) != 1) {
      Error e;
      failed(nullptr, &e);
      notSent(e);
      return false;
    }
    m_flight.push_back(std::move(answer));
    return true;
  }

  AnswerPtr queue(const char* sql) {
    if (!startFlight() || !sendText(sql)) return notSent(m_unreported);
    return m_flight.back();
  }

  AnswerPtr queue(const PreparedInfo& info, const std::vector<QByteArray>& values,
                  const std::vector<bool>& null) {
    if (!startFlight()) return notSent(m_unreported);
    const std::vector<const char*> pointers = parameterValues(values, null);
    if (PQsendQueryPrepared(m_conn, info.name.constData(), int(pointers.size()), pointers.data(),
                            nullptr, nullptr, 0) != 1) {
      Error e;
      failed(nullptr, &e);
      return notSent(e);
    }
    m_flight.push_back(std::make_shared<Answer>());
    return m_flight.back();
  }

  // The statement's server-side name, prepared again when the connection
  // has let go of it since (reset, or the cache emptied).
  bool current(const QString& sql, std::shared_ptr<const PreparedInfo>& info, int& generation,
               Error* error) {
    if (generation == m_generation) return usable(error);
    auto fresh = preparedFor(sql, error);
    if (!fresh) return false;
    info = std::move(fresh);
    generation = m_generation;
    return true;
  }

  // A connection lost outside a transaction is made again before the next
  // statement; inside one, every statement fails until the rollback, so that
  // the rest of a user action never runs outside its transaction.
  bool usable(Error* error) {
    if (!m_conn) {
      if (error) *error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return false;
    }
    if (PQstatus(m_conn) == CONNECTION_OK && !m_broken) return true;
    if (transactionLevel() == 0) {
      PQreset(m_conn);
      m_broken = false;
      m_prepared.clear();
      ++m_generation;
      if (PQstatus(m_conn) == CONNECTION_OK) return true;
    }
    if (error) *error = Error{ErrorKind::Connection, 0, lostConnectionText(m_conn)};
    return false;
  }

  void noteChanges(PGresult* res) {
    const char* status = PQcmdStatus(res);
    const bool insert = startsWith(status, "INSERT");
    if (insert || startsWith(status, "UPDATE") || startsWith(status, "DELETE")) {
      m_changes = QByteArray(PQcmdTuples(res)).toInt();
      if (insert) m_inserted = true;
    }
  }

  bool finished(PGresult* res, Error* error) {
    const ExecStatusType status = PQresultStatus(res);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
      noteChanges(res);
      if (error) *error = Error{};
      return true;
    }
    failed(res, error);
    return false;
  }

  // The server's own words, as short as SQLite's: the message and, where
  // there is one, its detail ("Key (code)=(2) already exists.").
  void failed(PGresult* res, Error* error) {
    const bool lost = lostConnection(res);
    if (!error) return;
    const QByteArray state = res ? QByteArray(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : "";
    Error e;
    e.kind = lost ? ErrorKind::Connection : kindOfState(state);
    e.engineCode = e.kind == ErrorKind::Other ? kServerErrorNumber : 0;
    const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (e.kind == ErrorKind::Connection) {
      e.message = lostConnectionText(m_conn);
    } else if (primary) {
      e.message = fromUtf8(primary);
      if (const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL))
        e.message += QLatin1Char(' ') + fromUtf8(detail);
    } else {
      e.message = fromUtf8(PQerrorMessage(m_conn)).trimmed();
    }
    *error = e;
  }

  std::shared_ptr<const PreparedInfo> preparedFor(const QString& sql, Error* error) {
    if (!usable(error)) return nullptr;
    auto found = m_prepared.constFind(sql);
    if (found != m_prepared.constEnd()) return found.value();
    // Preparing waits for the server: the flight under way comes back first.
    land();
    if (takeUnreported(error)) return nullptr;
    if (m_prepared.size() >= kPreparedStatements) {
      run("DEALLOCATE ALL");
      m_prepared.clear();
      // Statements their callers still hold name what the server has just
      // let go of: each prepares its text again before its next run.
      ++m_generation;
    }
    auto made = std::make_shared<PreparedInfo>();
    PreparedInfo& info = *made;
    info.name = "b" + QByteArray::number(++m_statementCount);
    const QByteArray text = numberedPlaceholders(sql.toUtf8(), &info.parameters);
    m_roundTrips += 2;
    PGresult* res = PQprepare(m_conn, info.name.constData(), text.constData(), 0, nullptr);
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
      failed(res, error);
      PQclear(res);
      return nullptr;
    }
    PQclear(res);
    res = PQdescribePrepared(m_conn, info.name.constData());
    if (PQresultStatus(res) != PGRES_COMMAND_OK) {
      failed(res, error);
      PQclear(res);
      return nullptr;
    }
    info.parameters = PQnparams(res);
    const int fields = PQnfields(res);
    for (int f = 0; f < fields; ++f) {
      info.columns << fromUtf8(PQfname(res, f));
      info.types.push_back(PQftype(res, f));
    }
    PQclear(res);
    m_prepared.insert(sql, made);
    return made;
  }

  PGconn* m_conn;
  ServerParams m_server;
  std::shared_ptr<int> m_alive;
  QHash<QString, std::shared_ptr<const PreparedInfo>> m_prepared;
  qint64 m_statementCount = 0;
  int m_generation = 0;
  int m_changes = 0;
  bool m_inserted = false;
  qint64 m_roundTrips = 0;
  // The statements of the flight under way, in the order sent.
  std::vector<AnswerPtr> m_flight;
  bool m_beginDue = false;  // a transaction begun that has sent nothing yet
  Error m_unreported;
  bool m_broken = false;  // a flight not read to its end (see land)
  // The last flight's first failure was the connection going without a
  // word from the server.
  bool m_flightUnanswered = false;
};

bool PgStatement::send() {
  if (m_alive.expired() || !m_owner->sendsAhead()) return false;
  PQclear(m_result);
  m_result = nullptr;
  m_rows = 0;
  m_row = -1;
  m_executed = false;
  m_sent = m_owner->send(m_sql, m_info, m_generation, m_values, m_null);
  return true;
}

Statement::StepResult PgStatement::step() {
  if (!m_executed && m_sent) {
    m_executed = true;
    const AnswerPtr answer = std::move(m_sent);
    const bool alive = !m_alive.expired();
    if (!answer->arrived && alive) m_owner->land();
    if (!answer->arrived) {
      m_error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return StepResult::Failed;
    }
    if (!answer->result) {
      m_error = answer->error;
      if (alive) m_owner->told();
      return StepResult::Failed;
    }
    m_result = std::exchange(answer->result, nullptr);
    m_rows = PQresultStatus(m_result) == PGRES_TUPLES_OK ? PQntuples(m_result) : 0;
    m_row = -1;
  }
  if (!m_executed) {
    if (m_alive.expired()) {
      m_error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return StepResult::Failed;
    }
    m_executed = true;
    PQclear(m_result);
    m_result = m_owner->execute(m_sql, m_info, m_generation, m_values, m_null, &m_error);
    if (!m_result) return StepResult::Failed;
    m_rows = PQresultStatus(m_result) == PGRES_TUPLES_OK ? PQntuples(m_result) : 0;
    m_row = -1;
  }
  if (m_row + 1 < m_rows) {
    ++m_row;
    return StepResult::Row;
  }
  m_row = m_rows;
  return StepResult::Done;
}

void ignoreNotice(void*, const char*) {}

}  // namespace

QString ServerParams::display() const {
  QString text = host.isEmpty() ? QStringLiteral("localhost") : host;
  if (port > 0) text += QLatin1Char(':') + QString::number(port);
  if (!database.isEmpty()) text += QLatin1Char('/') + database;
  return text;
}

std::unique_ptr<Connection> openPostgres(const ServerParams& server, const OpenOptions& options,
                                         Error* error) {
  const QByteArray host = server.host.toUtf8();
  const QByteArray port = server.port > 0 ? QByteArray::number(server.port) : QByteArray();
  const QByteArray database = server.database.toUtf8();
  const QByteArray user = server.user.toUtf8();
  // Lock waits end as SQLite's busy timeout does; a server that does not
  // answer at all is given up after ten seconds. No parallel workers: a
  // small office's reports read indexed ranges of a place, a period or a
  // customer, and on them the planner's parallel plans cost more in
  // starting their workers than they save (bench/README.md, the server's
  // parallel workers).
  const QByteArray sessionOptions =
      "-c lock_timeout=" + QByteArray::number(options.busyTimeoutMs) +
      " -c max_parallel_workers_per_gather=0" +
      (options.readOnly ? " -c default_transaction_read_only=on" : "");
  std::vector<const char*> keys;
  std::vector<const char*> values;
  auto add = [&](const char* key, const QByteArray& value) {
    if (value.isEmpty()) return;  // libpq's default (environment, then built in)
    keys.push_back(key);
    values.push_back(value.constData());
  };
  add("host", host);
  add("port", port);
  add("dbname", database);
  add("user", user);
  const QByteArray appName = "belmoor";
  const QByteArray encoding = "UTF8";
  const QByteArray timeout = "10";
  add("application_name", appName);
  add("client_encoding", encoding);
  add("connect_timeout", timeout);
  add("options", sessionOptions);
  keys.push_back(nullptr);
  values.push_back(nullptr);
  PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 0);
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    if (error) {
      *error = Error{
          ErrorKind::Connection, 0,
          QStringLiteral("데이터베이스 서버(%1)에 연결할 수 없습니다. ").arg(server.display()) +
              (conn ? fromUtf8(PQerrorMessage(conn)).trimmed() : QString())};
    }
    PQfinish(conn);
    return nullptr;
  }
  PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
  if (error) *error = Error{};
  return std::make_unique<PgConnection>(conn, server);
}

}  // namespace db
