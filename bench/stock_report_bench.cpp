// Speed of the stock reports on a generated business (gen_business), place
// 1, to the last day of trade:
// - the stock status of every warehouse and class for a month and for a
//   year (the build of the layers and their listing, both views);
// - the in/out ledger of the first class for a month and of the busiest
//   product for a year;
// - today's outgoing stock for the month, the shortage list of warehouse 1
//   (every product, and those below their safety stock), the production cost
//   of every product and the production list of the month.
// Each as the query (with the stock status's listing alone, as a view box
// regroups), the grid fill apart (the same rows, read once, listed
// again by a window of the same setup, painted), and beside them the bare
// SQL: the movement lines the report reads, stepped through. The stock
// status starts from the last closed month: a business with nothing closed
// counts every movement from the opening.
// With "postgres" the same again with the main database copied to a
// database made for the run on the server of libpq's environment (PGHOST,
// PGPORT, PGUSER); the report database stays the workstation's local file.
// Prints figures (median of the runs); it is not a test.
//
//   stock_report_bench FOLDER [runs] [postgres]     (default 5 runs)
//
// The stock status writes the report database of FOLDER's program folder:
// run it on a copy of the generated business.

#include <QApplication>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "business/balances.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/inout_ledger.h"
#include "reports/stock/production.h"
#include "reports/stock/shortage.h"
#include "reports/stock/stock_status.h"
#include "reports/stock/today_outgoing.h"
#include "reports/stock/ui/FrmRPT_invn.h"
#include "reports/stock/ui/FrmRPT_invnIO.h"
#include "reports/stock/ui/FrmRPT_make.h"
#include "reports/stock/ui/FrmRPT_safeInvn.h"
#include "reports/stock/ui/FrmRPT_todayInvn.h"
#include "window_bench.h"

namespace {

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-62s %8.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
}

// Every movement line of the place in the period, stepped through: what
// the stock reports read at the least.
qint64 bareMovements(const ReportFilter& f) {
  const SqlParams params{f.startDate, f.endDate, int(g_iOCode)};
  SqlParams all;
  QStringList parts;
  for (const char* table : {"buy", "sale", "invn_edit", "makelist_m"}) {
    parts << QStringLiteral(
                 "SELECT pcode, qnt FROM %1 WHERE dealdate BETWEEN ? AND ? AND ocode = ?")
                 .arg(QLatin1String(table));
    all << params;
  }
  parts << QStringLiteral(
      "SELECT pcode, qnt FROM invn_move WHERE dealdate BETWEEN ? AND ? AND ocode_o = ?");
  parts << QStringLiteral(
      "SELECT d.pcode, d.qnt FROM makelist_m m INNER JOIN makelist_d d ON m.code = d.code"
      " WHERE m.dealdate BETWEEN ? AND ? AND m.ocode = ?");
  all << params << params;
  DbQuery q(parts.join(QStringLiteral(" UNION ALL ")), all);
  qint64 rows = 0;
  while (q.next()) {
    q.text(0);
    q.number(1);
    ++rows;
  }
  return rows;
}

struct Report {
  QString what;
  ReportForm::Setup setup;
  ReportFilter filter;
};

void measure(const char* engine, const Report& r, int runs) {
  const auto query = [&] {
    if (r.setup.build) r.setup.build(r.filter);
    return r.setup.rows(r.filter);
  };
  size_t rows = 0;
  line(engine, r.what + QStringLiteral(": the query"),
       bench::timeRuns(runs, [&] { rows = query().size(); }));
  // A view box lists the layers of the build shown again.
  if (r.setup.build)
    line(engine, r.what + QStringLiteral(": the listing alone"),
         bench::timeRuns(runs, [&] { rows = r.setup.rows(r.filter).size(); }));
  {
    const ReportRows read = query();
    ReportForm::Setup setup = r.setup;
    setup.build = {};
    setup.showAtLoad = false;
    setup.rows = [&read](const ReportFilter&) { return read; };
    ReportForm frame(setup);
    if (frame.hmDate()) {
      frame.hmDate()->setStartDate(r.filter.startDate);
      frame.hmDate()->setEndDate(r.filter.endDate);
    }
    frame.resize(1020, 613);
    frame.show();
    line(engine, r.what + QStringLiteral(": the grid filled, painted"), bench::timeRuns(runs, [&] {
           frame.Refresh_Sheet();
           QApplication::processEvents();
         }));
    std::printf("%-10s   rows of the query / of the grid: %zu / %d\n", engine, rows,
                frame.spList()->sheet().rows());
    frame.close();
  }
  if (r.filter.hasPeriod()) {
    qint64 bare = 0;
    line(engine, r.what + QStringLiteral(": the bare SQL of the movements"),
         bench::timeRuns(runs, [&] { bare = bareMovements(r.filter); }));
    std::printf("%-10s   movement lines it reads: %lld\n", engine, static_cast<long long>(bare));
  }
}

ReportFilter stockFilter(const QString& start, const QString& end) {
  using namespace stock;
  ReportFilter f;
  f.startDate = start;
  f.endDate = end;
  f.choices.insert(kPlaceCombo, {QStringLiteral("1"), QString()});
  f.choices.insert(kWarehouseCombo, {QString(), QStringLiteral("전체")});
  f.choices.insert(kClassCombo, {QString(), QStringLiteral("전체")});
  f.options.insert(kWithZero, 1);
  return f;
}

void measureEngine(const char* engine, const QString& monthStart, const QString& yearStart,
                   const QString& end, const QString& firstClass, const QString& busiest,
                   int runs) {
  using namespace stock;
  const ReportForm::Setup status = FrmRPT_invn::statusSetup();
  std::printf("%-10s   base month of the month's status: \"%s\"\n", engine,
              qPrintable(GetLastMonBaseInvn(monthStart)));
  for (const auto& [name, start] : {std::pair{"a month", monthStart}, {"a year", yearStart}}) {
    for (int byPrice : {0, 1}) {
      ReportFilter f = stockFilter(start, end);
      f.options.insert(kByPrice, byPrice);
      measure(engine,
              {QStringLiteral("stock status, place 1, every warehouse, %1%2")
                   .arg(QLatin1String(name), byPrice ? QStringLiteral(", by price") : QString()),
               status, f},
              runs);
    }
  }
  ReportFilter classMonth = stockFilter(monthStart, end);
  classMonth.choices.insert(kClassCombo, {firstClass, QString()});
  measure(engine,
          {QStringLiteral("in/out ledger, class %1, a month").arg(firstClass),
           FrmRPT_invnIO::ledgerSetup(), classMonth},
          runs);
  ReportFilter productYear = stockFilter(yearStart, end);
  productYear.choices.insert(kProductBox, {busiest, QString()});
  measure(engine,
          {QStringLiteral("in/out ledger, busiest product %1, a year").arg(busiest),
           FrmRPT_invnIO::ledgerSetup(), productYear},
          runs);
  measure(engine,
          {QStringLiteral("today's outgoing stock, a month"), FrmRPT_todayInvn::todaySetup(),
           stockFilter(monthStart, end)},
          runs);
  for (const auto& [name, mode] :
       {std::pair{"every product", kModeAll}, {"below safety stock", kModeBelowSafety}}) {
    ReportFilter shortage;
    shortage.choices.insert(kWarehouseCombo, {QStringLiteral("1"), QString()});
    shortage.choices.insert(kModeCombo, {QString::number(mode), QString()});
    measure(engine,
            {QStringLiteral("shortage list, warehouse 1, %1").arg(QLatin1String(name)),
             FrmRPT_safeInvn::shortageSetup(), shortage},
            runs);
  }
  measure(engine,
          {QStringLiteral("production cost, every product"), FrmRPT_make_cost::costSetup(),
           ReportFilter{}},
          runs);
  measure(engine,
          {QStringLiteral("production list, every warehouse, a month"), FrmRPT_make_pd::listSetup(),
           stockFilter(monthStart, end)},
          runs);
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "stock_report_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  if (!CreateRPTFile(g_sDBFolder)) return 1;
  const QDate last = bench::LastSaleDay();
  if (!last.isValid()) return 1;
  run.seam.today = QDateTime(last, QTime(18, 0));
  const QString end = last.toString(Qt::ISODate);
  const QString monthStart = QDate(last.year(), last.month(), 1).toString(Qt::ISODate);
  const QString yearStart = last.addYears(-1).addDays(1).toString(Qt::ISODate);
  const QString firstClass = GetSQLValue(QStringLiteral("SELECT MIN(code) FROM pclass")).toString();
  const QString busiest =
      GetSQLValue(
          QStringLiteral("SELECT pcode FROM sale WHERE ocode = 1 AND dealdate BETWEEN ? AND ?"
                         " AND pcode <> '000000' GROUP BY pcode"
                         " ORDER BY COUNT(*) DESC, pcode LIMIT 1"),
          {yearStart, end})
          .toString();
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("place 1 to %s, month from %s, year from %s, %d runs each\n\n", qPrintable(end),
              qPrintable(monthStart), qPrintable(yearStart), runs);
  measureEngine("SQLite", monthStart, yearStart, end, firstClass, busiest, runs);

  if (server)
    bench::MeasureOnServerCopy([&](const db::ServerParams&) {
      measureEngine("PostgreSQL", monthStart, yearStart, end, firstClass, busiest, runs);
    });
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
