#include <libpq-fe.h>

#include <QHash>
#include <QLocale>
#include <QVariant>
#include <charconv>
#include <cstring>
#include <memory>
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

struct PreparedInfo {
  QByteArray name;
  int parameters = 0;
  QStringList columns;
  std::vector<Oid> types;
};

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
    PGresult* res = PQexec(m_conn, sql.toUtf8().constData());
    const bool ok = finished(res, error);
    PQclear(res);
    return ok;
  }

  qint64 lastInsertKey() override {
    if (!m_conn || !m_inserted) return 0;
    // lastval() fails when no identity key was given yet in this session;
    // inside a transaction that failure must not spoil the transaction.
    const bool guarded = transactionLevel() > 0;
    if (guarded) run("SAVEPOINT belmoor_lastval");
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

  bool begin(Error* error) override {
    if (!usable(error)) return false;
    const QByteArray sql =
        "BEGIN; SELECT pg_advisory_xact_lock(" + QByteArray::number(kWriterLock) + ")";
    PGresult* res = PQexec(m_conn, sql.constData());
    const bool ok = finished(res, error);
    PQclear(res);
    if (!ok && PQtransactionStatus(m_conn) != PQTRANS_IDLE) run("ROLLBACK");
    return ok;
  }

  bool commit(Error* error) override {
    if (!usable(error)) return false;
    PGresult* res = PQexec(m_conn, "COMMIT");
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

  bool rollback(Error* error) override { return execScript(QStringLiteral("ROLLBACK"), error); }

  // Used by the statements.
  PGresult* execute(const QString& sql, std::shared_ptr<const PreparedInfo>& info, int& generation,
                    const std::vector<QByteArray>& values, const std::vector<bool>& null,
                    Error* error) {
    if (generation != m_generation) {  // prepared on a connection since reset
      auto fresh = preparedFor(sql, error);
      if (!fresh) return nullptr;
      info = std::move(fresh);
      generation = m_generation;
    } else if (!usable(error)) {
      return nullptr;
    }
    std::vector<const char*> pointers(values.size());
    for (size_t i = 0; i < values.size(); ++i)
      pointers[i] = null[i] ? nullptr : values[i].constData();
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

 private:
  void run(const char* sql) { PQclear(PQexec(m_conn, sql)); }

  // A connection lost outside a transaction is made again before the next
  // statement; inside one, every statement fails until the rollback, so that
  // the rest of a user action never runs outside its transaction.
  bool usable(Error* error) {
    if (!m_conn) {
      if (error) *error = Error{ErrorKind::NotOpen, 0, QStringLiteral("database is not open")};
      return false;
    }
    if (PQstatus(m_conn) == CONNECTION_OK) return true;
    if (transactionLevel() == 0) {
      PQreset(m_conn);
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
    if (!error) return;
    const QByteArray state = res ? QByteArray(PQresultErrorField(res, PG_DIAG_SQLSTATE)) : "";
    Error e;
    e.kind = PQstatus(m_conn) != CONNECTION_OK ? ErrorKind::Connection : kindOfState(state);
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
};

Statement::StepResult PgStatement::step() {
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
  // answer at all is given up after ten seconds.
  const QByteArray sessionOptions =
      "-c lock_timeout=" + QByteArray::number(options.busyTimeoutMs) +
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
