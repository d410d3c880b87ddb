// The program's data layer (DbTransaction, ExecOrThrow, DbQuery) against the
// bare client library doing the same bound statements in the same run: a
// short write transaction like a slip line (one insert, two updates, one log
// row) and a read of many sale rows, every value read. SQLite: a database
// file in /dev/shm (a file system in memory, so that the figures show the
// layer and not the disk's flushes), opened the same way by both.
// PostgreSQL: a database made for the run on the server libpq's environment
// names (PGHOST, PGPORT, PGUSER), dropped at the end.

#include "db_layer.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "core/database.h"
#include "core/program_folder.h"
#include "core/server_db.h"
#include "core/session.h"
#include "replay.h"
#include "schema/schema.h"

namespace bench {

namespace {

// The bare PostgreSQL writer takes this same advisory lock at the start of each of its
// transactions, so both writers pay for the same lock and the comparison stays even.
constexpr qint64 kWriterLock = 0x62656c6d6f6f72;  // the lock our PostgreSQL transactions take

// Each text uses ? placeholders for our layer and for SQLite; BarePostgres carries its own $n
// copies of the same statements.
const char* const kInsertSale =
    "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, price, amount, tax, total, "
    "dealdate, regucode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kUpdateBalance =
    "UPDATE customer SET curn_baln_sale = curn_baln_sale + ? WHERE code = ?";
const char* const kUpdateStock =
    "UPDATE invn_real SET qnt = qnt - ? WHERE ocode = ? AND scode = ? AND pcode = ?";
const char* const kInsertLog =
    "INSERT INTO sale_log (logno, part, saleno, ocode, scode, ccode, pcode, qnt, price, amount, "
    "tax, total, dealdate, logtime, regucode) VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char* const kRead =
    "SELECT code, ocode, ccode, scode, pcode, pname, qnt, price, amount, tax, total, dealdate "
    "FROM sale WHERE dealdate < ? ORDER BY code";
constexpr int kReadColumns = 12;
// Log numbers of the bare writers, apart from ours.
constexpr int kBareLogBase = 10000000;

// A statement that failed makes the figures worthless: the run stops.
[[noreturn]] void stop(const char* engine, const char* message) {
  std::fprintf(stderr, "%s: %s\n", engine, message);
  std::exit(1);
}

// The values of slip line `n` of a writer, bound in statement order.
struct Line {
  QByteArray code;
  double qnt, price, amount, tax, total;
  // For example, writer "A" and n = 3 give code "A00000003", qnt 1 + 3 % 7 = 4, amount 4 × 1250.5
  // = 5002, tax 500.2 and total 5502.2. qnt cycles through 1 to 7, so every line has a quantity
  // above zero.
  explicit Line(const char* writer, int n)
      : code(QByteArray(writer) + QByteArray::number(n).rightJustified(8, '0')),
        qnt(1 + n % 7),
        price(1250.5),
        amount(qnt * price),
        tax(amount / 10),
        total(amount + tax) {}
};

// --- our layer --------------------------------------------------------------

// The program's SQL texts are literals made at compile time; these are made once.
const QString& sql(const char* text) {
  // The map is keyed by the literal's address, not its text, so each literal is converted to
  // QString once and then found by pointer. std::map nodes do not move, so the returned reference
  // stays valid.
  static std::map<const char*, QString> made;
  auto [it, added] = made.try_emplace(text);
  if (added) it->second = QString::fromLatin1(text);
  return it->second;
}

// Writer "A" makes sale codes that differ from the bare writer's "B" codes, so both can insert
// line n without clashing. Ours logs number n and the bare writer logs kBareLogBase + n.
void oursWrite(const char* writer, int first, int count) {
  for (int n = first; n < first + count; ++n) {
    const Line l(writer, n);
    const QString code = QString::fromLatin1(l.code);
    // With Failure::Throw a failed statement throws instead of returning, so the four statements
    // below need no checks of their own. Only commit() ends the transaction as written.
    DbTransaction tx(DbTransaction::Failure::Throw);
    ExecOrThrow(sql(kInsertSale), {code, 1, QStringLiteral("C0001"), 1, QStringLiteral("P0001"),
                                   QStringLiteral("볼트 M8"), l.qnt, l.price, l.amount, l.tax,
                                   l.total, QStringLiteral("2026-12-12"), QStringLiteral("00")});
    ExecOrThrow(sql(kUpdateBalance), {l.total, QStringLiteral("C0001")});
    ExecOrThrow(sql(kUpdateStock), {l.qnt, 1, 1, QStringLiteral("P0001")});
    ExecOrThrow(sql(kInsertLog),
                {n, code, 1, 1, QStringLiteral("C0001"), QStringLiteral("P0001"), l.qnt, l.price,
                 l.amount, l.tax, l.total, QStringLiteral("2026-12-12"),
                 QStringLiteral("2026-12-12 10:30:00"), QStringLiteral("00")});
    tx.commit();
  }
}

int oursRead() {
  // Seeded rows are dated in 2026-11 and written lines on 2026-12-12, so this read sees exactly
  // the seeded rows however many transactions have run before it.
  DbQuery q(sql(kRead), {QStringLiteral("2026-12-01")});
  int rows = 0;
  double sum = 0;
  size_t bytes = 0;
  // Every value read as the program's lists read them: the texts as text,
  // the numbers as numbers.
  constexpr bool kNumber[kReadColumns] = {false, true, false, true, false, false,
                                          true,  true, true,  true, true,  false};
  while (q.next()) {
    for (int c = 0; c < kReadColumns; ++c) {
      if (kNumber[c])
        sum += q.number(c);
      else
        bytes += size_t(q.text(c).size());
    }
    ++rows;
  }
  // The result is negative when no number was above zero or no text had length, so measure reports
  // the read even though the row count matched. For example, 10000 rows with all zero numbers give
  // -10000, not 10000.
  return sum > 0 && bytes > 0 ? rows : -rows;
}

// --- bare SQLite ------------------------------------------------------------

struct BareSqlite {
  sqlite3* db = nullptr;
  sqlite3_stmt* insertSale = nullptr;
  sqlite3_stmt* updateBalance = nullptr;
  sqlite3_stmt* updateStock = nullptr;
  sqlite3_stmt* insertLog = nullptr;
  sqlite3_stmt* read = nullptr;

  // The database is opened read-write on the file that OpenConnection also opened. The 10000 ms
  // busy timeout makes this connection wait for the other writer's lock instead of failing with
  // SQLITE_BUSY.
  explicit BareSqlite(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA foreign_keys = ON; PRAGMA journal_mode = WAL;", nullptr, nullptr,
                 nullptr);
    // Each statement is prepared once, marked persistent, and reused for every transaction through
    // reset rather than being prepared again.
    for (auto [sql, stmt] : {std::pair{kInsertSale, &insertSale},
                             {kUpdateBalance, &updateBalance},
                             {kUpdateStock, &updateStock},
                             {kInsertLog, &insertLog},
                             {kRead, &read}})
      sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
  }
  // Statements are finalized before the connection is closed; sqlite3_finalize accepts a null
  // statement.
  ~BareSqlite() {
    for (sqlite3_stmt* s : {insertSale, updateBalance, updateStock, insertLog, read})
      sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }
  static void text(sqlite3_stmt* s, int i, const char* t) {
    // SQLITE_STATIC does not copy the text, so the string must outlive the step. Literals do, and
    // a Line's code lives for its whole loop iteration.
    sqlite3_bind_text(s, i, t, -1, SQLITE_STATIC);
  }
  // Any result other than SQLITE_DONE stops the run. Reset and cleared bindings leave the
  // statement ready for the next transaction's binds.
  static void run(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) stop("sqlite", sqlite3_errmsg(sqlite3_db_handle(s)));
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  void write(const char* writer, int first, int count) {
    for (int n = first; n < first + count; ++n) {
      const Line l(writer, n);
      // IMMEDIATE takes the write lock at BEGIN, so the insert and the updates do not find the
      // database locked halfway through.
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      sqlite3_bind_text(insertSale, 1, l.code.constData(), int(l.code.size()), SQLITE_STATIC);
      sqlite3_bind_int64(insertSale, 2, 1);
      text(insertSale, 3, "C0001");
      sqlite3_bind_int64(insertSale, 4, 1);
      text(insertSale, 5, "P0001");
      text(insertSale, 6, "볼트 M8");
      sqlite3_bind_double(insertSale, 7, l.qnt);
      sqlite3_bind_double(insertSale, 8, l.price);
      sqlite3_bind_double(insertSale, 9, l.amount);
      sqlite3_bind_double(insertSale, 10, l.tax);
      sqlite3_bind_double(insertSale, 11, l.total);
      text(insertSale, 12, "2026-12-12");
      text(insertSale, 13, "00");
      run(insertSale);
      sqlite3_bind_double(updateBalance, 1, l.total);
      text(updateBalance, 2, "C0001");
      run(updateBalance);
      sqlite3_bind_double(updateStock, 1, l.qnt);
      sqlite3_bind_int64(updateStock, 2, 1);
      sqlite3_bind_int64(updateStock, 3, 1);
      text(updateStock, 4, "P0001");
      run(updateStock);
      // Offsetting by kBareLogBase keeps these log numbers apart from those of the layer's writer,
      // which uses n.
      sqlite3_bind_int64(insertLog, 1, kBareLogBase + n);
      sqlite3_bind_text(insertLog, 2, l.code.constData(), int(l.code.size()), SQLITE_STATIC);
      sqlite3_bind_int64(insertLog, 3, 1);
      sqlite3_bind_int64(insertLog, 4, 1);
      text(insertLog, 5, "C0001");
      text(insertLog, 6, "P0001");
      sqlite3_bind_double(insertLog, 7, l.qnt);
      sqlite3_bind_double(insertLog, 8, l.price);
      sqlite3_bind_double(insertLog, 9, l.amount);
      sqlite3_bind_double(insertLog, 10, l.tax);
      sqlite3_bind_double(insertLog, 11, l.total);
      text(insertLog, 12, "2026-12-12");
      text(insertLog, 13, "2026-12-12 10:30:00");
      text(insertLog, 14, "00");
      run(insertLog);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }

  // Every value read in its stored type, texts as they come (or, with
  // `qtText`, made QString as a Qt program needs them).
  int readAll(bool qtText = false) {
    text(read, 1, "2026-12-01");
    int rows = 0;
    double sum = 0;
    size_t bytes = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
      for (int c = 0; c < kReadColumns; ++c) {
        // The branch follows the stored type, so numbers are never parsed from text. Anything
        // neither integer nor float is counted as text bytes, or as QString characters when qtText
        // is set.
        switch (sqlite3_column_type(read, c)) {
          case SQLITE_INTEGER:
            sum += double(sqlite3_column_int64(read, c));
            break;
          case SQLITE_FLOAT:
            sum += sqlite3_column_double(read, c);
            break;
          default: {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(read, c));
            const int n = sqlite3_column_bytes(read, c);
            if (qtText)
              bytes += size_t(QString::fromUtf8(t, n).size());
            else
              bytes += size_t(n);
          }
        }
      }
      ++rows;
    }
    // The reset lets the next call step the query again from the first row.
    sqlite3_reset(read);
    return sum > 0 && bytes > 0 ? rows : -rows;
  }
};

// --- bare libpq -------------------------------------------------------------

struct BarePostgres {
  PGconn* conn = nullptr;

  explicit BarePostgres(const QString& database) {
    // Only the database name is given, so libpq takes host, port and user from its environment, as
    // the admin connection did.
    const QByteArray info = "dbname=" + database.toUtf8();
    conn = PQconnectdb(info.constData());
    const std::pair<const char*, const char*> statements[] = {
        {"s",
         "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, qnt, price, amount, tax, "
         "total, dealdate, regucode) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, "
         "$12, $13)"},
        {"b", "UPDATE customer SET curn_baln_sale = curn_baln_sale + $1 WHERE code = $2"},
        {"i", "UPDATE invn_real SET qnt = qnt - $1 WHERE ocode = $2 AND scode = $3 AND pcode = $4"},
        {"l",
         "INSERT INTO sale_log (logno, part, saleno, ocode, scode, ccode, pcode, qnt, price, "
         "amount, tax, total, dealdate, logtime, regucode) VALUES ($1, 1, $2, $3, $4, $5, $6, "
         "$7, $8, $9, $10, $11, $12, $13, $14)"},
        {"r",
         "SELECT code, ocode, ccode, scode, pcode, pname, qnt, price, amount, tax, total, "
         "dealdate FROM sale WHERE dealdate < $1 ORDER BY code"},
    };
    // The names "s", "b", "i", "l" and "r" are the ones exec, write and readAll pass to
    // PQexecPrepared.
    for (const auto& [name, sql] : statements) PQclear(PQprepare(conn, name, sql, 0, nullptr));
  }
  ~BarePostgres() { PQfinish(conn); }
  bool ok() const { return PQstatus(conn) == CONNECTION_OK; }

  // All values are sent as text (null lengths and formats), and the server takes the types from
  // the prepared statement. Only PGRES_COMMAND_OK counts as success, so this is for statements
  // that return no rows.
  void exec(const char* name, std::initializer_list<const char*> values) {
    std::vector<const char*> v(values);
    PGresult* r = PQexecPrepared(conn, name, int(v.size()), v.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) stop("libpq", PQresultErrorMessage(r));
    PQclear(r);
  }
  // Seventeen significant digits print a double so that the server parses back the same value.
  static QByteArray num(double d) { return QByteArray::number(d, 'g', 17); }

  void write(const char* writer, int first, int count) {
    // BEGIN and the lock are sent as one PQexec string. pg_advisory_xact_lock holds the lock until
    // the COMMIT below.
    const QByteArray begin =
        "BEGIN; SELECT pg_advisory_xact_lock(" + QByteArray::number(kWriterLock) + ")";
    for (int n = first; n < first + count; ++n) {
      const Line l(writer, n);
      const QByteArray qnt = num(l.qnt), price = num(l.price), amount = num(l.amount),
                       tax = num(l.tax), total = num(l.total),
                       no = QByteArray::number(kBareLogBase + n);
      // The numbers are turned to text before BEGIN, so the conversion is timed but not held
      // inside the transaction.
      PQclear(PQexec(conn, begin.constData()));
      exec("s", {l.code.constData(), "1", "C0001", "1", "P0001", "볼트 M8", qnt.constData(),
                 price.constData(), amount.constData(), tax.constData(), total.constData(),
                 "2026-12-12", "00"});
      exec("b", {total.constData(), "C0001"});
      exec("i", {qnt.constData(), "1", "1", "P0001"});
      exec("l", {no.constData(), l.code.constData(), "1", "1", "C0001", "P0001", qnt.constData(),
                 price.constData(), amount.constData(), tax.constData(), total.constData(),
                 "2026-12-12", "2026-12-12 10:30:00", "00"});
      PQclear(PQexec(conn, "COMMIT"));
    }
  }

  // Every value read: numbers parsed, texts as they come (or made QString).
  int readAll(bool qtText = false) {
    const char* value = "2026-12-01";
    // The whole result comes back in text format in one PGresult, so the loop below parses the
    // numbers and measures the texts itself.
    PGresult* r = PQexecPrepared(conn, "r", 1, &value, nullptr, nullptr, 0);
    const int rows = PQntuples(r);
    double sum = 0;
    size_t bytes = 0;
    for (int row = 0; row < rows; ++row) {
      for (int c = 0; c < kReadColumns; ++c) {
        const char* text = PQgetvalue(r, row, c);
        // PostgreSQL type OIDs 20, 21 and 23 are its integer types and 700 and 701 its floating
        // types; every other type is counted as text.
        switch (PQftype(r, c)) {
          case 20:
          case 21:
          case 23:
            sum += double(std::strtoll(text, nullptr, 10));
            break;
          case 700:
          case 701:
            sum += std::strtod(text, nullptr);
            break;
          default:
            if (qtText)
              bytes += size_t(QString::fromUtf8(text, PQgetlength(r, row, c)).size());
            else
              bytes += size_t(PQgetlength(r, row, c));
        }
      }
    }
    PQclear(r);
    return sum > 0 && bytes > 0 ? rows : -rows;
  }
};

// --- the run ----------------------------------------------------------------

double microseconds(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1000.0; }

// Seeding writes one customer, one product and one stock row, all matching the values the writers
// bind, then `rows` sale lines coded "R" plus the number. For example, n = 30 gives code
// "R00000030" and date 2026-11-03, since 1 + 30 % 28 = 3. Every seeded date falls before the
// read's 2026-12-01.
void seed(int rows) {
  DbTransaction tx(DbTransaction::Failure::Throw);
  ExecOrThrow(
      QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part) "
                     "VALUES ('C0001', 1, '우리상사', '우리', 1)"));
  ExecOrThrow(QStringLiteral("INSERT INTO product_m (code, name) VALUES ('P0001', '볼트 M8')"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'P0001', 0)"));
  for (int n = 0; n < rows; ++n) {
    const Line l("R", n);
    ExecOrThrow(
        sql(kInsertSale),
        {QString::fromLatin1(l.code), 1, QStringLiteral("C0001"), 1, QStringLiteral("P0001"),
         QStringLiteral("볼트 M8"), l.qnt, l.price, l.amount, l.tax, l.total,
         QStringLiteral("2026-11-%1").arg(1 + n % 28, 2, 10, QLatin1Char('0')),
         QStringLiteral("00")});
  }
  tx.commit();
}

// Ours and bare take turns, a transaction or a read each, so that both meet
// the same machine; every one is timed by itself.
template <typename Bare>
void measure(const char* engine, Bare& bare, int transactions, int reads, int rows) {
  // The five sets of timings are ours and bare writes, ours and bare reads, and bare reads that
  // also make QString.
  Times oursW, bareW, oursR, bareR, bareQtR;
  for (int n = 0; n < transactions; ++n) {
    QElapsedTimer t;
    t.start();
    // Both writers use the same n, so for every transaction ours and bare bind the same numbers
    // and differ only in code and log number.
    oursWrite("A", n, 1);
    oursW.add(microseconds(t));
    t.restart();
    bare.write("B", n, 1);
    bareW.add(microseconds(t));
  }
  for (int n = 0; n < reads; ++n) {
    int seen = 0;
    QElapsedTimer t;
    t.start();
    seen = oursRead();
    oursR.add(microseconds(t));
    if (seen != rows) std::fprintf(stderr, "%s: ours read %d rows\n", engine, seen);
    t.restart();
    seen = bare.readAll();
    bareR.add(microseconds(t));
    if (seen != rows) std::fprintf(stderr, "%s: bare read %d rows\n", engine, seen);
    t.restart();
    // This third read only times QString making; its row count is not checked, since bare.readAll
    // just above read the same rows.
    bare.readAll(true);
    bareQtR.add(microseconds(t));
  }
  const QString name = QLatin1String(engine);
  ReportLine(name + QStringLiteral(" data layer: slip line, 4 statements in 1 tx"), oursW, bareW,
             6);
  ReportLine(name + QStringLiteral(" data layer: read %1 rows").arg(rows), oursR, bareR, 1);
  ReportLine(name + QStringLiteral(" data layer: read, bare making QString"), oursR, bareQtR, 1);
}

}  // namespace

void MeasureDataLayer(db::Engine engine, int transactions, int reads, int rows) {
  // The application name and the session's connection are set aside here and restored at the end.
  // g_oMainConn is left empty for the connection opened below.
  const QString appName = g_sAppName;
  g_sAppName = QString::fromUtf8(kAppTitle);
  std::unique_ptr<db::Connection> session = std::move(g_oMainConn);
  if (engine == db::Engine::Sqlite) {
    // The directory is made under /dev/shm when it exists and in the system temp folder otherwise.
    // QTemporaryDir removes it when it goes out of scope, after bare and the connection are
    // closed.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                          ? QStringLiteral("/dev/shm/belmoor-bench-XXXXXX")
                          : QDir::tempPath() + QStringLiteral("/belmoor-bench-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("dbMain.db"));
    QString error;
    // The file is built from the main schema plus the sample data, then seeded on top of that.
    if (!BuildDatabaseFile(
            path, {QString::fromUtf8(schema::mainSql()), QString::fromUtf8(schema::sampleSql())},
            &error)) {
      std::fprintf(stderr, "%s\n", qPrintable(error));
    } else if (OpenConnection(g_oMainConn, path, QString())) {
      seed(rows);
      BareSqlite bare(path);
      measure("SQLite", bare, transactions, reads, rows);
      CloseAdoObj(g_oMainConn);
    }
  } else {
    db::Error err;
    // This connection to the "postgres" database is used only to create and drop the run's
    // database. If it cannot connect, the engine is skipped with the error and no failure.
    auto admin =
        db::openPostgres(db::ServerParams{QString(), 0, QStringLiteral("postgres"), QString()},
                         db::OpenOptions{}, &err);
    if (!admin) {
      std::printf("PostgreSQL: skipped (%s)\n", qPrintable(err.message));
    } else {
      // The process id in the name keeps two runs on one server from using the same database.
      const QString name =
          QStringLiteral("belmoor_bench_%1").arg(QCoreApplication::applicationPid());
      QString error;
      if (!CreateServerDatabase(admin.get(), name, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
      } else {
        const db::ServerParams server{QString(), 0, name, QString()};
        if (OpenServerConnection(g_oMainConn, server) &&
            PrepareServerDatabase(g_oMainConn.get(), true, &error)) {
          seed(rows);
          BarePostgres bare(name);
          // If the bare connection failed, nothing is measured and no line is printed, but the
          // database is still dropped below.
          if (bare.ok()) measure("PostgreSQL", bare, transactions, reads, rows);
        } else {
          std::fprintf(stderr, "%s\n", qPrintable(error));
        }
        // Our connection is closed before the drop. The bare connection has already ended with its
        // block, and FORCE ends any session still attached.
        CloseAdoObj(g_oMainConn);
        admin->execScript(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name), nullptr);
      }
    }
  }
  // The session's connection and name return even when a step above failed, because every branch
  // reaches here.
  g_oMainConn = std::move(session);
  g_sAppName = appName;
}

}  // namespace bench
