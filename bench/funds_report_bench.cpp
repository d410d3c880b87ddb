// Speed of the daily, fund and cash reports on a generated business
// (gen_business), place 1, to the last day of trade:
// - the daily summary of the busiest day (the balances of every customer
//   included), its four grids apart;
// - the fund summary and the cash journal for a month and a year (the
//   journal's carry over all history before it);
// - the bill listing of a month and a year; the chart by customer and by
//   product for a year.
// Each as the query, the grid fill apart (the same rows listed again by a
// window of the same setup, painted), and beside them the bare SQL of the
// rows read. With "postgres" the same again on a server copy (PGHOST,
// PGPORT, PGUSER). Prints figures (median of the runs); it is not a test.
//
//   funds_report_bench FOLDER [runs] [postgres]     (default 5 runs)

#include <QApplication>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/bill_listing.h"
#include "reports/funds/cash_reports.h"
#include "reports/funds/daily_summary.h"
#include "reports/funds/fund_reports.h"
#include "reports/funds/trade_chart.h"
#include "reports/funds/ui/FrmRPT_billnote.h"
#include "reports/funds/ui/FrmRPT_fund_dtl1.h"
#include "reports/funds/ui/FrmRPT_fund_sum.h"
#include "window_bench.h"

namespace {

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-58s %8.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
}

qint64 bare(const QString& sql, const SqlParams& params) {
  DbQuery q(sql, params);
  qint64 rows = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) q.text(c);
    ++rows;
  }
  return rows;
}

// The query, the fill of its rows by a window of the setup, the bare SQL.
void measure(const char* engine, const QString& what, ReportForm::Setup setup,
             const ReportFilter& f, const QString& bareSql, const SqlParams& bareParams, int runs) {
  size_t rows = 0;
  line(engine, what + QStringLiteral(": the query"),
       bench::timeRuns(runs, [&] { rows = setup.rows(f).size(); }));
  const ReportRows read = setup.rows(f);
  setup.rows = [&read](const ReportFilter&) { return read; };
  ReportForm frame(setup);
  frame.hmDate()->setStartDate(f.startDate);
  frame.hmDate()->setEndDate(f.endDate);
  frame.resize(1020, 613);
  frame.show();
  line(engine, what + QStringLiteral(": the grid filled, painted"), bench::timeRuns(runs, [&] {
         frame.Refresh_Sheet();
         QApplication::processEvents();
       }));
  frame.close();
  qint64 lines = 0;
  line(engine, what + QStringLiteral(": the bare SQL"),
       bench::timeRuns(runs, [&] { lines = bare(bareSql, bareParams); }));
  std::printf("%-10s   rows listed %zu, rows the bare SQL reads %lld\n", engine, rows,
              static_cast<long long>(lines));
}

ReportFilter period(const QString& start, const QString& end) {
  ReportFilter f;
  f.startDate = start;
  f.endDate = end;
  return f;
}

void measureEngine(const char* engine, const QString& day, const QString& monthStart,
                   const QString& yearStart, const QString& end, int runs) {
  using namespace Funds;
  const int place = g_iOCode;
  {
    ReportFilter f = period(day, day);
    f.options.insert(kWithVat, 1);
    line(engine, QStringLiteral("daily summary %1: the balances").arg(day),
         bench::timeRuns(runs, [&] { BalancesAfter(day); }));
    size_t rows = 0;
    line(engine, QStringLiteral("daily summary %1: the four grids' query").arg(day),
         bench::timeRuns(runs, [&] {
           rows = 0;
           for (const ReportRows& g : DailyRows(f)) rows += g.size();
         }));
    std::printf("%-10s   rows of the four grids %zu\n", engine, rows);
  }
  const QString moneySql = QStringLiteral(
      "SELECT type, subcode, amount FROM receive WHERE dealdate BETWEEN ? AND ? AND ocode = ?"
      " UNION ALL SELECT type, subcode, amount FROM payment WHERE dealdate BETWEEN ? AND ?"
      " AND ocode = ? UNION ALL SELECT ctype, CAST(subcode AS TEXT), income FROM cashbook"
      " WHERE sdate BETWEEN ? AND ? AND ocode = ?");
  for (const auto& [name, start] :
       {std::pair{"a month", monthStart}, std::pair{"a year", yearStart}}) {
    const SqlParams p{start, end, place, start, end, place, start, end, place};
    measure(engine, QStringLiteral("fund summary, %1").arg(QLatin1String(name)),
            FrmRPT_fund_sum::summarySetup(), period(start, end), moneySql, p, runs);
    measure(engine, QStringLiteral("cash journal, %1").arg(QLatin1String(name)),
            FrmRPT_fund_dtl1::journalSetup(), period(start, end), moneySql, p, runs);
  }
  for (const auto& [name, start] :
       {std::pair{"a month", monthStart}, std::pair{"a year", yearStart}}) {
    ReportFilter f = period(start, end);
    f.options.insert(kBillSide, 1);
    measure(engine, QStringLiteral("bill listing, received, %1").arg(QLatin1String(name)),
            FrmRPT_billnote::billSetup(), f,
            QStringLiteral("SELECT * FROM billnote WHERE expiredate BETWEEN ? AND ? AND ocode = ?"),
            {start, end, place}, runs);
  }
  for (const auto& [name, grouping] : {std::pair{"customer", 5}, std::pair{"product", 6}}) {
    ReportFilter f = period(yearStart, end);
    f.options.insert(kChartGrouping, grouping);
    f.options.insert(kChartSide, 1);
    f.options.insert(kChartMeasure, 1);
    size_t rows = 0;
    line(engine, QStringLiteral("chart by %1, a year: the query").arg(QLatin1String(name)),
         bench::timeRuns(runs, [&] { rows = ChartRows(f).size(); }));
    qint64 lines = 0;
    line(engine, QStringLiteral("chart by %1, a year: the bare SQL").arg(QLatin1String(name)),
         bench::timeRuns(runs, [&] {
           lines = bare(QStringLiteral("SELECT ccode, pcode, total FROM sale WHERE dealdate"
                                       " BETWEEN ? AND ? AND tcode = 1 AND ocode = ?"),
                        {yearStart, end, place});
         }));
    std::printf("%-10s   groups %zu, lines %lld\n", engine, rows, static_cast<long long>(lines));
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "funds_report_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  // The balances of the daily summary go through the report database.
  if (!CreateRPTFile(g_sDBFolder)) return 1;
  const QDate last = bench::LastSaleDay();
  if (!last.isValid()) return 1;
  run.seam.today = QDateTime(last, QTime(18, 0));
  const QString end = last.toString(Qt::ISODate);
  const QString monthStart = QDate(last.year(), last.month(), 1).toString(Qt::ISODate);
  const QString yearStart = last.addYears(-1).addDays(1).toString(Qt::ISODate);
  QString day;
  {
    DbQuery busiest(
        QStringLiteral("SELECT dealdate, COUNT(*) FROM sale WHERE ocode = 1"
                       " GROUP BY dealdate ORDER BY 2 DESC, 1 LIMIT 1"));
    if (busiest.next()) day = busiest.text(0);
  }
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("place 1, busiest day %s, month from %s, year from %s to %s, %d runs\n\n",
              qPrintable(day), qPrintable(monthStart), qPrintable(yearStart), qPrintable(end),
              runs);
  measureEngine("SQLite", day, monthStart, yearStart, end, runs);
  if (server)
    bench::MeasureOnServerCopy([&](const db::ServerParams&) {
      measureEngine("PostgreSQL", day, monthStart, yearStart, end, runs);
    });
  CloseAdoObj(g_oMainConn);
  return 0;
}
