// Speed of the month closing on a generated business (gen_business, which
// closes every month but its last two): the closing of the next month
// (customers' balances and stock layers, one write), its reopening, and
// the balance repair of both sides; then, once, every closed month reopened
// and all of them closed again at once, each month in a write of its own,
// with the longest of those writes (the longest the other workstations'
// saves wait for the writers' lock); all of it once without the triggers of
// the records of the last costing run (as the generator leaves a business)
// and once with them (as the first costing run leaves it). Then it checks
// every month row against the slips: a customer's row of month X is the
// opening balance plus the slips less the settlements before X, and the
// stock rows of each place, warehouse and product sum to the opening plus
// every movement before X.
// With "postgres" the same on a copy of the main database on the server of
// libpq's environment (PGHOST, PGPORT, PGUSER).
// Prints figures (median of the runs); it is not a test.
//
//   closing_bench FOLDER [runs] [postgres]     (default 5 runs)
//
// The runs write the month rows: the bench works on a copy of FOLDER that it
// makes itself.

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "business/costing/cost_run_records.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "tools/balance_repair.h"
#include "tools/month_closing.h"
#include "window_bench.h"

namespace {

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-44s %9.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
  std::fflush(stdout);
}

// Month rows of customers that are not the opening plus the movements
// before their month.
qint64 wrongCustomerRows() {
  const QString sums = QStringLiteral(
      " + COALESCE((SELECT SUM(%1) FROM %2 WHERE ccode = b.ccode AND dealdate <"
      " SUBSTR(b.yyyymm, 1, 4) || '-' || SUBSTR(b.yyyymm, 5, 2) || '-01'), 0)");
  return GetSQLValue(
             QStringLiteral("SELECT COUNT(*) FROM cust_base AS b JOIN cust_base AS o"
                            " ON o.ccode = b.ccode AND o.yyyymm = '000000' WHERE b.yyyymm <>"
                            " '000000' AND (ABS(b.baln_sale - (o.baln_sale") +
             sums.arg(QStringLiteral("total"), QStringLiteral("sale")) +
             sums.arg(QStringLiteral("-(amount + dc)"), QStringLiteral("receive")) +
             QStringLiteral(")) > 0.005 OR ABS(b.baln_buy - (o.baln_buy") +
             sums.arg(QStringLiteral("total"), QStringLiteral("buy")) +
             sums.arg(QStringLiteral("-(amount + dc)"), QStringLiteral("payment")) +
             QStringLiteral(")) > 0.005)"))
      .toLongLong();
}

// Places, warehouses and products whose stock rows of the month do not
// sum to the opening plus the movements before it.
qint64 wrongStockRows(const QString& yyyymm) {
  const QString before =
      yyyymm.left(4) + QLatin1Char('-') + yyyymm.mid(4, 2) + QStringLiteral("-01");
  return GetSQLValue(
             QStringLiteral(
                 "WITH moved AS (SELECT o, s, p, SUM(q) AS q FROM ("
                 "SELECT ocode AS o, scode AS s, pcode AS p, qnt AS q FROM invn_base"
                 " WHERE yyyymm = '000000'"
                 " UNION ALL SELECT ocode, scode, pcode, qnt FROM buy WHERE dealdate < ?"
                 " UNION ALL SELECT ocode, scode, pcode, -qnt FROM sale WHERE dealdate < ?"
                 " UNION ALL SELECT ocode_i, scode_i, pcode, qnt FROM invn_move WHERE dealdate < ?"
                 " UNION ALL SELECT ocode_o, scode_o, pcode, -qnt FROM invn_move"
                 " WHERE dealdate < ?"
                 " UNION ALL SELECT ocode, scode, pcode, qnt FROM makelist_m WHERE dealdate < ?"
                 " UNION ALL SELECT m.ocode, m.scode, d.pcode, -d.qnt FROM makelist_d AS d"
                 " JOIN makelist_m AS m ON m.code = d.code WHERE m.dealdate < ?"
                 " UNION ALL SELECT ocode, scode, pcode, qnt FROM invn_edit WHERE dealdate < ?"
                 ") AS x WHERE p <> '000000' GROUP BY o, s, p),"
                 " stored AS (SELECT ocode AS o, scode AS s, pcode AS p, SUM(qnt) AS q"
                 " FROM invn_base WHERE yyyymm = ? GROUP BY ocode, scode, pcode)"
                 " SELECT COUNT(*) FROM moved AS m LEFT JOIN stored AS t ON t.o = m.o"
                 " AND t.s = m.s AND t.p = m.p WHERE ABS(m.q - COALESCE(t.q, 0)) > 0.0001"),
             {before, before, before, before, before, before, before, yyyymm})
      .toLongLong();
}

// The time from the start of each month of a closing to the start of the
// next (to the end, for the last): its write, which holds the writers'
// lock, and the little before it.
class MonthTimes : public ProgressSink {
 public:
  void open(const QString& caption, int) override {
    if (!caption.endsWith(QStringLiteral(" 거래처 잔액"))) return;
    lap();
    m_months << caption.left(7);
  }
  void step() override {}
  void close() override {}
  void start() { m_clock.start(); }
  void lap() {
    if (!m_months.isEmpty()) m_ms.push_back(double(m_clock.nsecsElapsed()) / 1e6 - m_last);
    m_last = double(m_clock.nsecsElapsed()) / 1e6;
  }
  const QStringList& months() const { return m_months; }
  const std::vector<double>& ms() const { return m_ms; }

 private:
  QElapsedTimer m_clock;
  double m_last = 0;
  QStringList m_months;
  std::vector<double> m_ms;
};

// Every closed month reopened, then all of them closed again at once, as a
// first closing of the whole business runs: once, for it is long.
bool closeAllAtOnce(const char* engine, const QString& closed) {
  const QString first = NullToStr(
      GetSQLValue(QStringLiteral("SELECT MIN(yyyymm) FROM cust_base WHERE yyyymm <> '000000'")));
  const QDate firstRow =
      QDate::fromString(first + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  const QDate last = QDate::fromString(closed + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!firstRow.isValid() || !last.isValid()) return false;
  QElapsedTimer clock;
  clock.start();
  bool sound = ReopenFrom(firstRow.addMonths(-1).toString(QStringLiteral("yyyy-MM")));
  const double reopened = double(clock.nsecsElapsed()) / 1e6;
  const QString from = FirstOpenMonth();
  MonthTimes times;
  clock.restart();
  times.start();
  sound = CloseMonths(from, last.toString(QStringLiteral("yyyy-MM")), &times) && sound;
  times.lap();
  const double all = double(clock.nsecsElapsed()) / 1e6;
  const std::vector<double>& ms = times.ms();
  if (ms.empty()) return false;
  const auto longest = std::max_element(ms.begin(), ms.end());
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("%-10s %-44s %9.1f ms\n", engine, "every closed month reopened", reopened);
  std::printf("%-10s %-44s %9.1f ms  (%d months, from %s)\n", engine, "all of them closed at once",
              all, int(ms.size()), qPrintable(from));
  std::printf("%-10s %-44s %9.1f ms  (%s; median month %.1f ms)\n", engine,
              "the longest month's write (lock held)", *longest,
              qPrintable(times.months().at(int(longest - ms.begin()))), sorted[sorted.size() / 2]);
  std::fflush(stdout);
  return sound;
}

void measureEngine(const char* engine, int runs) {
  const QString closed =
      NullToStr(GetSQLValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
                            {SettingKey(Setting::LockMon)}));
  g_sLockMon = closed;
  const QDate last = QDate::fromString(closed + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!last.isValid()) {
    std::printf("%-10s no month is closed: generate the business again\n", engine);
    return;
  }
  const QString next = last.addMonths(1).toString(QStringLiteral("yyyy-MM"));
  std::printf("%-10s closed up to %s; %lld month rows of customers, %lld of stock\n", engine,
              qPrintable(closed),
              GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM cust_base")).toLongLong(),
              GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM invn_base")).toLongLong());
  bool sound = true;
  const QString nextRow = next.left(4) + next.mid(5, 2);
  // Brings the month to the state a run starts from, untimed.
  const auto closedNext = [&](bool closedState) {
    if ((g_sLockMon >= nextRow) == closedState) return;
    sound = (closedState ? CloseMonths(next, next) : ReopenFrom(next)) && sound;
  };
  line(engine, QStringLiteral("closing one month (%1)").arg(next),
       bench::timeRuns(
           runs, [&] { sound = CloseMonths(next, next) && sound; }, [&] { closedNext(false); }));
  line(engine, QStringLiteral("reopening it"),
       bench::timeRuns(
           runs, [&] { sound = ReopenFrom(next) && sound; }, [&] { closedNext(true); }));
  const auto quiet = [](const QString&) {};
  int repaired = 0;
  line(engine, QStringLiteral("balance repair, both sides"), bench::timeRuns(runs, [&] {
         repaired += RepairBalances(0, quiet).repaired + RepairBalances(1, quiet).repaired;
       }));
  closedNext(false);
  sound = closeAllAtOnce(engine, closed) && sound;
  closedNext(true);
  const qint64 wrongCustomers = wrongCustomerRows();
  qint64 wrongStock = 0;
  {
    DbQuery months(QStringLiteral(
        "SELECT DISTINCT yyyymm FROM invn_base WHERE yyyymm <> '000000' ORDER BY yyyymm"));
    while (months.next()) wrongStock += wrongStockRows(months.text(0));
  }
  // Left as found: the server's copy is made from this file afterwards.
  closedNext(false);
  std::printf(
      "%-10s runs %s; repairs made %d; month rows of customers wrong: %lld;"
      " stock keys wrong over every month: %lld\n",
      engine, sound ? "all stored" : "NOT ALL STORED", repaired, wrongCustomers, wrongStock);
}

// A generated business has no trigger of the records of the last costing
// run; a business whose costs were ever run has them. Both, one after the
// other.
void measureBothWays(const char* engine, int runs) {
  std::printf("%-10s without the triggers of the cost records:\n", engine);
  measureEngine(engine, runs);
  {
    DbTransaction tx;
    PrepareCostRecords();
    if (!tx.commit()) return;
  }
  std::printf("%-10s with them, as after the first costing run:\n", engine);
  measureEngine(engine, runs);
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir(QStringLiteral("/dev/shm/closing-bench.XXXXXX"));
  std::string copied;
  if (!bench::CopyBusinessOfArgs(argc, argv, dir, copied)) return 1;
  bench::WindowBench run(argc, argv, "closing_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  run.seam.today = QDateTime(end, QTime(18, 0));
  g_sUCode = QStringLiteral("00");
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("last day of trade %s, %d runs each\n\n", qPrintable(end.toString(Qt::ISODate)),
              run.runs);
  measureBothWays("SQLite", run.runs);
  if (server)
    bench::MeasureOnServerCopy(
        [&](const db::ServerParams&) { measureBothWays("PostgreSQL", run.runs); });
  CloseAdoObj(g_oMainConn);
  return 0;
}
