// Speed of the cost of sales and of the stock valuation on a generated
// business (gen_business), place 1, periods ending on its last day of trade:
// - the size of `sale` (its rows and indexes) before and after one and five
//   first-in-first-out runs of the year, the year's costs set to 0 first;
// - the first-in-first-out cost of a month and of a year, the average
//   (month's window) and the registered buy price of a year, each with the
//   period's costs set to 0 before every run (every cost written) and run
//   again on what it wrote (nothing changed), and the rows such a second
//   run writes into the costs and the records of the last run (counted by
//   triggers on a run of its own, untimed);
// - the valuation build of a month and of a year;
// - how long a save on a second connection waits behind a year's run.
// Then it checks that the year adds up: the closing stock value is the
// opening plus every receipt less every outgoing the costing charged (cost
// of sales, moves out, adjustments out, components, each its own term),
// and the valuation of the year ends at the value the costing left.
// With "postgres" the same on a copy of the main database on the server
// of libpq's environment (PGHOST, PGPORT, PGUSER). One run named
// (fifo-month, fifo-year, average-year, buyprice-year) measures that run
// alone, every cost written and again, after a first-in-first-out run of
// the year and one of it, untimed: the run set beside an older build in
// turn, or under callgrind (the measured runs' instructions counted with
// --toggle-collect=bench::timeRuns*); "server" with it leaves SQLite out.
// Prints figures (median of the runs); it is not a test.
//
//   costing_bench FOLDER [runs] [postgres | server] [RUN]     (default 5 runs)
//
// The runs write costs into the main database and layers into the report
// database: the bench works on a copy of FOLDER that it makes itself.

#include <unistd.h>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <thread>

#include "bench_support.h"
#include "business/costing/cost_of_sales.h"
#include "business/costing/stock_valuation.h"
#include "business/costing/stock_walk.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/db.h"
#include "window_bench.h"

namespace {

struct Period {
  const char* name;
  QString from, to;
};

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-52s %9.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
  std::fflush(stdout);
}

// What the walk charged each kind of outgoing in the period, and the value of
// the layers it left.
class Totals : public costing::StockVisitor {
 public:
  void tookOut(const costing::StockKey&, const costing::StockOutgoing& out,
               double amount) override {
    if (out.beforePeriod) return;
    if (out.kind == costing::MoveKind::Trade && amount == 0) zeroSales += out.buyPrice * out.qnt;
    charged[int(out.kind)] += amount;
  }
  void walked(const costing::StockKey&, const std::vector<costing::Layer>& layers) override {
    for (const costing::Layer& l : layers) {
      opening += l.preqnt * l.price;
      closing += l.curqnt * l.price;
    }
  }
  std::map<int, double> charged;
  double zeroSales = 0;  // sales the layers cost nothing, charged at the buy price
  double opening = 0;
  double closing = 0;
};

// The period's receipts of one kind at the value they enter the layers.
double receipts(const QString& table, const QString& place, const QString& condition,
                bool buyPriceForZero, const Period& p) {
  const QString price = buyPriceForZero ? QStringLiteral(
                                              "CASE WHEN s.price = 0 THEN COALESCE(pd.buyprice, 0)"
                                              " ELSE s.price END")
                                        : QStringLiteral("s.price");
  return GetSQLValue(QStringLiteral("SELECT SUM(s.qnt * %1) FROM %2 AS s"
                                    " JOIN product_m AS p ON p.code = s.pcode"
                                    " LEFT JOIN product_d AS pd ON pd.pcode = s.pcode AND"
                                    " pd.ocode = 1 WHERE %3 = 1 AND s.dealdate BETWEEN ? AND ?"
                                    " AND s.qnt <> 0 AND p.hidden = 0 AND s.pcode <> '000000'%4")
                         .arg(price, table, place, condition),
                     {p.from, p.to})
      .toDouble();
}

void checkYear(const char* engine, const Period& year) {
  costing::StockWalk walk(CostingFilter(year.from, year.to));
  Totals t;
  walk.run(t, nullptr);
  const double bought = receipts(QStringLiteral("buy"), QStringLiteral("s.ocode"), {}, false, year);
  const double movedIn =
      receipts(QStringLiteral("invn_move"), QStringLiteral("s.ocode_i"), {}, true, year);
  const double adjustedIn = receipts(QStringLiteral("invn_edit"), QStringLiteral("s.ocode"),
                                     QStringLiteral(" AND s.qnt > 0"), true, year);
  const double made =
      receipts(QStringLiteral("makelist_m"), QStringLiteral("s.ocode"), {}, true, year);
  const double costOfSales =
      GetSQLValue(QStringLiteral("SELECT SUM(s.cost) FROM sale AS s JOIN product_m AS p ON"
                                 " p.code = s.pcode WHERE s.ocode = 1 AND s.dealdate BETWEEN ?"
                                 " AND ? AND s.qnt <> 0 AND p.hidden = 0 AND s.pcode <> '000000'"),
                  {year.from, year.to})
          .toDouble();
  const double expected = t.opening + bought + movedIn + adjustedIn + made -
                          (costOfSales - t.zeroSales) - t.charged[2] - t.charged[3] - t.charged[4];
  std::printf(
      "%-10s the year: opening %.0f + purchases %.0f + moves in %.0f + adjustments in %.0f"
      " + production %.0f\n"
      "%-10s   - cost of sales %.0f (of which charged at the buy price where the layers"
      " cost 0: %.0f) - moves out %.0f - adjustments out %.0f - components %.0f\n"
      "%-10s   = %.0f; the layers left: %.0f (%s)\n",
      engine, t.opening, bought, movedIn, adjustedIn, made, engine, costOfSales, t.zeroSales,
      t.charged[2], t.charged[3], t.charged[4], engine, expected, t.closing,
      std::abs(expected - t.closing) < 0.5 ? "agree" : "DIFFER");
  if (!BuildStockValuation(CostingFilter(year.from, year.to), year.from, year.to, nullptr)) return;
  const double valuation =
      GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT SUM(amount) FROM invnlist"))
          .toDouble();
  std::printf("%-10s the valuation of the year ends at %.0f (%s)\n", engine, valuation,
              std::abs(valuation - t.closing) < 0.5 ? "agrees with the costing" : "DIFFERS");
}

// The costs of the period's sales lines at place 1 set to 0, as new lines
// hold them.
void zeroCosts(const Period& p) {
  RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
    ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 0 WHERE ocode = 1 AND dealdate"
                               " BETWEEN ? AND ? AND cost <> 0"),
                {p.from, p.to});
    return true;
  });
}

// The bytes `sale` takes with its indexes: the server's own count; on
// SQLite its pages (dbstat), or the whole file's where SQLite was built
// without that table.
double saleBytes() {
  if (g_oMainConn->engine() == db::Engine::Postgres)
    return GetSQLValue(QStringLiteral("SELECT pg_total_relation_size('sale')")).toDouble();
  try {
    return GetSQLValue(QStringLiteral("SELECT SUM(pgsize) FROM dbstat WHERE name IN"
                                      " (SELECT name FROM sqlite_master WHERE tbl_name = 'sale')"))
        .toDouble();
  } catch (const DbException&) {
    return GetSQLValue(QStringLiteral("SELECT page_count * page_size FROM pragma_page_count(),"
                                      " pragma_page_size()"))
        .toDouble();
  }
}

// The rows `run` writes into the costs' tables, counted by triggers made
// for it and dropped after.
qint64 rowsWritten(const std::function<void()>& run) {
  const bool server = g_oMainConn->engine() == db::Engine::Postgres;
  const struct {
    const char* table;
    const char* event;
  } watched[] = {{"sale", "UPDATE"},
                 {"invn_edit", "UPDATE"},
                 {"cost_lastrun", "INSERT"},
                 {"cost_lastrun", "UPDATE"},
                 {"cost_lastrun", "DELETE"}};
  QStringList made;
  RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
    ExecOrThrow(QStringLiteral("CREATE TABLE bench_written (n INTEGER NOT NULL)"));
    if (server)
      ExecOrThrow(
          QStringLiteral("CREATE FUNCTION bench_count() RETURNS trigger LANGUAGE plpgsql"
                         " AS $f$BEGIN INSERT INTO bench_written VALUES (1); RETURN NULL;"
                         " END$f$"));
    for (const auto& w : watched) {
      const QString name = QStringLiteral("bench_count_%1").arg(made.size());
      ExecOrThrow(server ? QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW"
                                          " EXECUTE FUNCTION bench_count()")
                               .arg(name, QLatin1String(w.event), QLatin1String(w.table))
                         : QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW BEGIN"
                                          " INSERT INTO bench_written VALUES (1); END")
                               .arg(name, QLatin1String(w.event), QLatin1String(w.table)));
      made << name;
    }
    return true;
  });
  run();
  const qint64 rows =
      GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM bench_written")).toLongLong();
  RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
    if (server) {
      ExecOrThrow(QStringLiteral("DROP FUNCTION bench_count() CASCADE"));
    } else {
      for (const QString& name : made) ExecOrThrow(QStringLiteral("DROP TRIGGER ") + name);
    }
    ExecOrThrow(QStringLiteral("DROP TABLE bench_written"));
    return true;
  });
  return rows;
}

// What five runs of the year do to the size of `sale`: each writes only the
// costs that change.
void measureGrowth(const char* engine, const Period& year) {
  const auto mb = [](double bytes) { return bytes / (1024.0 * 1024.0); };
  zeroCosts(year);
  const double before = saleBytes();
  RunCostOfSales(kCostFifo, 0, year.from, year.to, true, nullptr);
  const double one = saleBytes();
  for (int run = 2; run <= 5; ++run)
    RunCostOfSales(kCostFifo, 0, year.from, year.to, true, nullptr);
  const double five = saleBytes();
  std::printf(
      "%-10s sale with its indexes, the year's costs at 0: %.1f MB; after one first-in-first-out"
      " run of the year %.1f MB, after five %.1f MB (%+.1f %%)\n",
      engine, mb(before), mb(one), mb(five), (five - one) * 100.0 / one);
  std::fflush(stdout);
}

// A method over a period: with its costs at 0 before each run, then again
// on what it wrote, and the rows a second run writes.
void measureMethod(const char* engine, const QString& what, int runs, const Period& p,
                   const std::function<void()>& costing) {
  line(engine, what + QStringLiteral(", every cost written"),
       bench::timeRuns(runs, costing, [&] { zeroCosts(p); }));
  line(engine, what + QStringLiteral(", again: nothing changed"), bench::timeRuns(runs, costing));
  std::printf("%-10s %s, rows a second run writes: %lld\n", engine, qPrintable(what),
              static_cast<long long>(rowsWritten(costing)));
  std::fflush(stdout);
}

// A save on another workstation's connection started while a year's
// first-in-first-out run holds the writers' lock: how long it waited.
void measureWait(const char* engine, const Period& year,
                 const std::function<std::unique_ptr<db::Connection>()>& open) {
  std::unique_ptr<db::Connection> other = open();
  if (!other) {
    std::printf("%-10s the second connection could not be opened\n", engine);
    return;
  }
  double waitedMs = -1;
  bool kept = false;
  QElapsedTimer run;
  std::thread saver([&] {
    // Late enough that the run holds the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    QElapsedTimer waited;
    waited.start();
    db::Error error;
    kept = other->begin(&error) &&
           other->execScript(QStringLiteral("UPDATE options SET optvalue = optvalue WHERE optname ="
                                            " '재고금액계산법'"),
                             &error) &&
           other->commit(&error);
    waitedMs = double(waited.nsecsElapsed()) / 1e6;
    if (!kept) std::printf("%-10s the save failed: %s\n", engine, qPrintable(error.message));
  });
  run.start();
  RunCostOfSales(kCostFifo, 0, year.from, year.to, true, nullptr);
  const double runMs = double(run.nsecsElapsed()) / 1e6;
  saver.join();
  std::printf("%-10s a save behind a year's run (%.0f ms) waited %.0f ms and was %s\n", engine,
              runMs, waitedMs, kept ? "kept" : "lost");
}

// A run the bench measures: its name on the command line, the method and
// window, the period (0 the month, 1 the year).
struct NamedRun {
  const char* name;
  const char* what;
  int method;
  int sub;
  int period;
};
const NamedRun kRuns[] = {
    {"fifo-month", "first in, first out, a month", kCostFifo, 0, 0},
    {"fifo-year", "first in, first out, a year", kCostFifo, 0, 1},
    {"average-year", "average (the month's), a year", kCostAverage, kWindowMonth, 1},
    {"buyprice-year", "registered buy price, a year", kCostBuyPrice, 0, 1},
};

void measureRun(const char* engine, const NamedRun& r, const QList<Period>& periods, int runs) {
  const Period& p = periods[r.period];
  measureMethod(engine, QLatin1String(r.what), runs, p,
                [&] { RunCostOfSales(r.method, r.sub, p.from, p.to, true, nullptr); });
}

// This thread's processor time so far, ms: apart from the wall time, what
// a run works out itself, whatever the machine's other load makes it wait.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The processor time so far of the server's process serving the main
// connection, ms, where the server runs on this machine (the private
// cluster of scripts/run-benchmarks.sh); -1 elsewhere. What the server
// works out for a run, whatever the machine's other load makes it wait.
double serverCpuMs() {
  if (g_oMainConn->engine() != db::Engine::Postgres) return -1;
  static const qint64 pid = GetSQLValue(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  // The fields after the command's closing parenthesis: utime and stime
  // are the 12th and 13th of them, in clock ticks.
  const QByteArray text = stat.readAll();
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return double(fields[11].toLongLong() + fields[12].toLongLong()) * 1000.0 /
         double(sysconf(_SC_CLK_TCK));
}

// `runs` of `work`, each after `before` (untimed): the wall time, the
// processor time of this thread and, on the server, of the server's
// process, medians.
void timeWallAndCpu(const char* engine, const QString& what, int runs,
                    const std::function<void()>& work, const std::function<void()>& before = {}) {
  std::vector<double> wall, cpu, server;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    QElapsedTimer t;
    t.start();
    const double cpuStart = threadCpuMs();
    const double serverStart = serverCpuMs();
    work();
    cpu.push_back(threadCpuMs() - cpuStart);
    wall.push_back(double(t.nsecsElapsed()) / 1e6);
    if (serverStart >= 0) server.push_back(serverCpuMs() - serverStart);
  }
  std::printf("%-10s %-52s %9.1f ms  (min %.1f, max %.1f); processor %.1f ms (min %.1f)", engine,
              qPrintable(what), bench::median(wall), *std::min_element(wall.begin(), wall.end()),
              *std::max_element(wall.begin(), wall.end()), bench::median(cpu),
              *std::min_element(cpu.begin(), cpu.end()));
  if (!server.empty())
    std::printf(", the server's %.0f ms (min %.0f)", bench::median(server),
                *std::min_element(server.begin(), server.end()));
  std::printf("\n");
  std::fflush(stdout);
}

// One run alone, on the business as a first-in-first-out run of the year
// leaves it (as the whole bench measures it, after the growth): that run
// and the one measured once untimed, then measured, its wall time beside
// this thread's processor time.
void measureOneRun(const char* engine, const NamedRun& r, const QList<Period>& periods, int runs) {
  const Period& year = periods[1];
  const Period& p = periods[r.period];
  const auto costing = [&] { RunCostOfSales(r.method, r.sub, p.from, p.to, true, nullptr); };
  RunCostOfSales(kCostFifo, 0, year.from, year.to, true, nullptr);
  costing();
  timeWallAndCpu(engine, QLatin1String(r.what) + QStringLiteral(", every cost written"), runs,
                 costing, [&] { zeroCosts(p); });
  timeWallAndCpu(engine, QLatin1String(r.what) + QStringLiteral(", again: nothing changed"), runs,
                 costing);
}

void measureEngine(const char* engine, const QList<Period>& periods, int runs,
                   const std::function<std::unique_ptr<db::Connection>()>& open) {
  const Period& year = periods[1];
  measureGrowth(engine, year);
  for (const NamedRun& r : kRuns) measureRun(engine, r, periods, runs);
  for (const Period& p : periods)
    line(engine, QStringLiteral("valuation build, %1").arg(QLatin1String(p.name)),
         bench::timeRuns(runs, [&] {
           BuildStockValuation(CostingFilter(p.from, p.to), p.from, p.to, nullptr);
         }));
  measureWait(engine, year, open);
  RunCostOfSales(kCostFifo, 0, year.from, year.to, true, nullptr);
  checkYear(engine, year);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir(QStringLiteral("/dev/shm/costing-bench.XXXXXX"));
  std::string copied;
  if (!bench::CopyBusinessOfArgs(argc, argv, dir, copied)) return 1;
  bench::WindowBench run(argc, argv, "costing_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  bool server = false;
  bool sqlite = true;
  const NamedRun* only = nullptr;
  for (int i = 3; i < argc; ++i) {
    const QByteArray word(argv[i]);
    const auto named = std::find_if(std::begin(kRuns), std::end(kRuns),
                                    [&](const NamedRun& r) { return word == r.name; });
    if (word == "postgres") {
      server = true;
    } else if (word == "server") {
      server = true;
      sqlite = false;
    } else if (named != std::end(kRuns)) {
      only = named;
    } else {
      std::printf("usage: costing_bench FOLDER [runs] [postgres | server] [RUN]\n");
      return 2;
    }
  }
  if (!sqlite && !only) {
    std::printf("\"server\" leaves SQLite out of one run named after it\n");
    return 2;
  }
  if (!CreateRPTFile(g_sDBFolder)) return 1;
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  run.seam.today = QDateTime(end, QTime(18, 0));
  const QString last = end.toString(Qt::ISODate);
  const QList<Period> periods = {
      {"a month", QDate(end.year(), end.month(), 1).toString(Qt::ISODate), last},
      {"a year", end.addYears(-1).addDays(1).toString(Qt::ISODate), last}};
  const QString mainFile = g_sDBFolder + QStringLiteral("/dbMain.db");
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("place 1, periods to %s, %d runs each; outgoing lines of the year: %d\n\n",
              qPrintable(last), run.runs,
              costing::StockWalk(CostingFilter(periods[1].from, last)).periodOutgoings());
  if (only && sqlite) measureOneRun("SQLite", *only, periods, run.runs);
  if (!only)
    measureEngine("SQLite", periods, run.runs, [&] {
      db::Error error;
      db::OpenOptions options;
      options.busyTimeoutMs = kLockWaitMs;
      return db::openSqlite(mainFile, options, &error);
    });

  if (server)
    bench::MeasureOnServerCopy([&](const db::ServerParams& params) {
      if (only) {
        measureOneRun("PostgreSQL", *only, periods, run.runs);
        return;
      }
      measureEngine("PostgreSQL", periods, run.runs, [&] {
        std::unique_ptr<db::Connection> other;
        return OpenServerConnection(other, params) ? std::move(other) : nullptr;
      });
    });
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
