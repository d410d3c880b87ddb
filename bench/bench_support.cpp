/*
 * Support for the benchmarks: two interaction seams that answer message boxes without a user,
 * timing of repeated runs into median, fastest and slowest, and opening a generated or new program
 * folder as the session's main database. Opening sets the session globals and g_oMainConn, so
 * LastSaleDay, BusiestCustomer, run and MakeCostRecordsIfAsked must come after it.
 * MeasureOnServerCopy makes a PostgreSQL database, copies the open business into it and swaps that
 * connection into g_oMainConn only for the callback. The database is dropped when its
 * ServerDatabase goes out of scope.
 */
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "business/costing/cost_run_records.h"
#include "core/database.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace bench {

int AnsweringSeam::messageBox(const QString& text, const QString& title, int style) {
  // The low four bits of the style pick the button set; a yes/no question is answered yes with a
  // chance of 0.8, drawn from the seeded generator.
  if ((style & 0x0f) == vbYesNo) {
    ++questions;
    return m_random.chance(0.8) ? vbYes : vbNo;
  }
  // A yes/no box that mentions stock has already returned above, so it counts as a question, not a
  // stock warning.
  if (text.contains(QStringLiteral("재고"))) {
    ++stockWarnings;
    return vbOK;
  }
  if (text.endsWith(QStringLiteral("』가 초과되었습니다."))) {
    ++limitWarnings;
    return vbOK;
  }
  // Any other box is counted as a failure, printed on stderr and given the style's default answer.
  ++failures;
  QTextStream(stderr) << "[" << title << "] " << text << "\n";
  return DefaultAnswer(style);
}

int QuietSeam::messageBox(const QString& text, const QString&, int style) {
  std::printf("box: %s\n", qPrintable(text));
  return DefaultAnswer(style);
}

QDateTime QuietSeam::now() { return today.isValid() ? today : SystemInteraction::now(); }

// The vector is taken by value, so sorting leaves the caller's untouched; e.g. {3, 1, 5, 2} sorts
// to {1, 2, 3, 5} and index 4/2 = 2 gives 3.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

Timings timeRuns(int repeats, const std::function<void()>& work,
                 const std::function<void()>& before) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    // The untimed `before` runs before the timer starts.
    if (before) before();
    QElapsedTimer t;
    t.start();
    work();
    // Nanoseconds divided by 1e6 give fractional milliseconds, e.g. 1,500,000 ns becomes 1.5 ms.
    times.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  return {median(times), *std::min_element(times.begin(), times.end()),
          *std::max_element(times.begin(), times.end())};
}

double medianMs(int repeats, const std::function<void()>& work,
                const std::function<void()>& before) {
  return timeRuns(repeats, work, before).median;
}

void report(const char* what, qint64 rows, double ms) {
  std::printf("%-56s %7lld rows %9.1f ms\n", what, static_cast<long long>(rows), ms);
}

void measure(const char* what, int runs, const std::function<void()>& work,
             const std::function<void()>& before) {
  const Timings ms = timeRuns(runs, work, before);
  std::printf("%-62s %9.2f ms  (min %.2f, max %.2f)\n", what, ms.median, ms.min, ms.max);
}

bool run(const QString& sql, const SqlParams& params) {
  bool ok = false;
  ExecuteSQL(sql, params, &ok);
  return ok;
}

QString OpenNewProgramFolder(const QTemporaryDir& dir) {
  // The session is reset before the globals below are set, so they are not overwritten afterwards.
  ResetSession();
  g_sAppName = QString::fromUtf8(kAppTitle);
  const QString folder = dir.filePath(QStringLiteral("program"));
  SetProgramFolder(folder);
  SetSettingsFolder(dir.filePath(QStringLiteral("settings")));
  QString error;
  if (!SetupProgramFolder(folder, &error) ||
      !OpenConnection(g_oMainConn, folder + QStringLiteral("/DBS/dbMain.db"), QString())) {
    std::fprintf(stderr, "no database: %s\n", qPrintable(error));
    return QString();
  }
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  return folder;
}

ServerDatabase::ServerDatabase() {
  db::Error err;
  // An empty host and port 0 leave the server to libpq's environment; the admin connection goes to
  // the "postgres" database.
  m_admin = db::openPostgres(db::ServerParams{QString(), 0, QStringLiteral("postgres"), QString()},
                             db::OpenOptions{}, &err);
  if (!m_admin) {
    m_error = err.message;
    return;
  }
  // The process id keeps the names of runs at the same time apart.
  const QString name = QStringLiteral("belmoor_bench_%1").arg(QCoreApplication::applicationPid());
  if (CreateServerDatabase(m_admin.get(), name, &m_error)) m_name = name;
}

ServerDatabase::~ServerDatabase() {
  // Only a database this object made is dropped; FORCE drops it even while connections are still
  // open.
  if (ok())
    m_admin->execScript(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_name), nullptr);
}

bool OpenGeneratedBusiness(const QString& folder) {
  g_sAppName = QString::fromUtf8(kAppTitle);
  SetProgramFolder(folder);
  g_sDBFolder = folder + QStringLiteral("/DBS");
  if (!OpenConnection(g_oMainConn, g_sDBFolder + QStringLiteral("/dbMain.db"), QString())) {
    std::printf("no database in %s\n", qPrintable(folder));
    return false;
  }
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  return ReadOptions();
}

bool MakeCostRecordsIfAsked(db::Connection* conn) {
  // When not asked, nothing is made and the answer is true.
  if (qEnvironmentVariableIntValue("BELMOOR_BENCH_MARKS") != 1) return true;
  // The triggers are made through the main connection: `conn` stands in
  // it meanwhile, still its owner's.
  DbConnectionPtr main;
  // `conn` sits in g_oMainConn while the real main connection waits in `main`.
  if (conn && conn != g_oMainConn.get()) {
    main = std::move(g_oMainConn);
    g_oMainConn.reset(conn);
  }
  bool made = false;
  qint64 records = 0;
  {
    DbTransaction tx;
    try {
      PrepareCostRecords();
      // The records as first-in-first-out runs of the last year at every
      // place leave them, so that a write of a product's rows has one to
      // drop.
      const QString last =
          GetSQLValue(QStringLiteral("SELECT COALESCE(MAX(dealdate), '2000-01-01') FROM sale"))
              .toString();
      ExecOrThrow(
          QStringLiteral("INSERT INTO cost_lastrun (ocode, pcode, method, sub, pridec,"
                         " fromdate, todate, basemonth, reach) SELECT ocode, pcode, 0, 0, 0,"
                         " ?, ?, '000000', ? FROM product_d"),
          {last.left(4) + QStringLiteral("-01-01"), last, last});
      records = GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM cost_lastrun")).toLongLong();
      // `made` stays false when commit fails or a DbException is caught.
      made = tx.commit();
    } catch (const DbException& e) {
      std::printf("the cost records' triggers: %s\n", e.what());
    }
  }
  if (main) {
    (void)g_oMainConn.release();
    g_oMainConn = std::move(main);
  }
  if (made)
    std::printf("with the triggers of the cost records and %lld records\n",
                static_cast<long long>(records));
  return made;
}

QDate LastSaleDay() {
  const QDate last = QDate::fromString(
      GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM sale WHERE ocode = 1")).toString(),
      Qt::ISODate);
  if (!last.isValid()) std::printf("no sales at place 1: generate the business again\n");
  return last;
}

QString BusiestCustomer(const QString& from, const QString& end) {
  return GetSQLValue(QStringLiteral("SELECT ccode FROM sale WHERE ocode = 1 AND dealdate >= ? AND"
                                    " dealdate <= ? GROUP BY ccode ORDER BY COUNT(*) DESC, ccode"
                                    " LIMIT 1"),
                     {from, end})
      .toString();
}

void MeasureOnServerCopy(const std::function<void(const db::ServerParams& params)>& measure) {
  const ServerDatabase database;
  QString error = database.error();
  std::unique_ptr<db::Connection> copy;
  const db::ServerParams params{QString(), 0, database.name(), QString()};
  // The copy is made only after the database exists and a connection to it opens.
  if (database.ok() && OpenServerConnection(copy, params) &&
      CopyToServer(g_oMainConn.get(), copy.get(), nullptr, nullptr, &error)) {
    // ANALYZE gives the server's planner statistics on the copied tables.
    copy->execScript(QStringLiteral("ANALYZE"), nullptr);
    // The first swap puts the copy in g_oMainConn for `measure`; the second restores the local
    // database and leaves the server connection in `copy`.
    std::swap(g_oMainConn, copy);
    std::printf("\n");
    measure(params);
    std::swap(g_oMainConn, copy);
  } else {
    std::printf("PostgreSQL: skipped (%s)\n", qPrintable(error));
  }
  // Closes whatever `copy` holds at the end, whether the measurement ran or not.
  CloseAdoObj(copy);
}

bool CopyBusinessOfArgs(int argc, char** argv, const QTemporaryDir& dir, std::string& kept) {
  // With no folder, argv is left unchanged.
  if (argc < 2) return true;  // the bench's usage says what is missing
  const std::filesystem::path to = std::filesystem::path(dir.path().toStdString()) / "business";
  std::error_code error;
  std::filesystem::copy(argv[1], to, std::filesystem::copy_options::recursive, error);
  if (error) {
    std::printf("cannot copy %s: %s\n", argv[1], error.message().c_str());
    return false;
  }
  kept = to.string();
  // argv[1] points into `kept`, so `kept` must outlive every later use of argv.
  argv[1] = kept.data();
  return true;
}

}  // namespace bench
