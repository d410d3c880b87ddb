// Speed of the analysis lists on a generated business (gen_business, with
// its vehicles, edit log, samples and special discounts), place 1, to the
// last day of trade:
// - operating profit of all sales of the last month in each grouping with
//   the costs already computed; the same after a month of new lines (the
//   month's costs back at 0 before each run, their costing timed with the
//   query); the year with the costs computed;
// - receipts of the month and of the year; the edit log of the month's
//   changes (every place); vehicle runs and sample issues of the year.
// Each as the query (for the profit with the costs brought up to date
// first, as the window's build does), the grid fill apart (the same rows
// listed again by a window of the same setup, painted), and beside them the
// bare SQL of the rows read. With "postgres" the same again on a copy of
// the business on the server of libpq's environment (PGHOST, PGPORT,
// PGUSER). Prints figures (median of the runs); it is not a test. The
// profit's runs write costs into the business they are given.
//
//   analysis_report_bench FOLDER [runs] [postgres]     (default 5 runs)

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "business/costing/cost_of_sales.h"
#include "core/database.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"
#include "reports/analysis/ui/FrmRPT_Cartage.h"
#include "reports/analysis/ui/FrmRPT_profit.h"
#include "reports/analysis/ui/FrmRPT_recv_cust.h"
#include "reports/analysis/ui/FrmRPT_sale_editlog.h"
#include "reports/analysis/ui/FrmRPT_samp.h"
#include "window_bench.h"

namespace {

struct Period {
  QString start, end;
};

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-62s %8.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
}

qint64 stepThrough(const QString& sql, const SqlParams& params) {
  DbQuery q(sql, params);
  qint64 rows = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) q.text(c);
    ++rows;
  }
  return rows;
}

// One list: the query (with the build, when it has one), the fill apart,
// the bare SQL beside.
void measure(const char* engine, const ReportForm::Setup& setup, const ReportFilter& f,
             const QString& what, int runs, const std::function<qint64()>& bare,
             const std::function<void()>& before = {}) {
  size_t rows = 0;
  line(engine, what + QStringLiteral(": the query"),
       bench::timeRuns(
           runs,
           [&] {
             if (setup.build) setup.build(f);
             rows = setup.rows(f).size();
           },
           before));
  {
    const ReportRows read = setup.rows(f);
    ReportForm::Setup shown = setup;
    shown.build = {};
    shown.rows = [&read](const ReportFilter&) { return read; };
    ReportForm frame(shown);
    frame.InitForm(f.busimode < 0 ? 1 : f.busimode);
    if (frame.hmDate()) {
      frame.hmDate()->setStartDate(f.startDate);
      frame.hmDate()->setEndDate(f.endDate);
    }
    for (auto it = f.options.constBegin(); it != f.options.constEnd(); ++it)
      if (QAbstractButton* b = frame.optionButton(it.key(), it.value())) b->click();
    frame.resize(1020, 613);
    frame.show();
    line(engine, what + QStringLiteral(": the grid filled, painted"), bench::timeRuns(runs, [&] {
           frame.Refresh_Sheet();
           QApplication::processEvents();
         }));
    std::printf("%-10s   rows of the query / of the grid: %zu / %d\n", engine, rows,
                frame.spList()->sheet().rows());
    frame.close();
  }
  qint64 n = 0;
  line(engine, what + QStringLiteral(": the bare SQL"), bench::timeRuns(runs, [&] { n = bare(); }));
  std::printf("%-10s   rows it reads: %lld\n", engine, static_cast<long long>(n));
}

ReportFilter filterOf(const Period& p, int side = -1) {
  ReportFilter f;
  f.busimode = side;
  f.startDate = p.start;
  f.endDate = p.end;
  return f;
}

qint64 bareProfit(const Period& p) {
  return stepThrough(
      QStringLiteral("SELECT s.dealdate, s.ccode, s.pcode, s.pname, s.pnorm, p.unit, p.ccode,"
                     " c.charge, s.qnt, s.cost, s.total, s.tax FROM sale AS s"
                     " JOIN product_m AS p ON p.code = s.pcode JOIN customer AS c"
                     " ON c.code = s.ccode WHERE s.dealdate BETWEEN ? AND ? AND s.tcode = 1"
                     " AND c.ocode = ?"),
      {p.start, p.end, int(g_iOCode)});
}

void measureEngine(const char* engine, const Period& month, const Period& year, int runs) {
  using namespace Analysis;
  const ReportForm::Setup profit = FrmRPT_profit::profitSetup(StoredCostUpdate());
  // Costs computed first, untimed.
  AutoCalc(year.start, year.end, nullptr);
  for (int mode = kByLine; mode <= kBySupplier; ++mode) {
    ReportFilter f = filterOf(month);
    f.options.insert(kProfitMode, mode);
    f.options.insert(kProfitVat, 1);
    measure(engine, profit, f, QStringLiteral("profit %1, a month, costs computed").arg(mode), runs,
            [&] { return bareProfit(month); });
  }
  {
    ReportFilter f = filterOf(month);
    f.options.insert(kProfitVat, 1);
    // The month's lines as new: their costs back at 0 before each run.
    measure(
        engine, profit, f, QStringLiteral("profit 0, a month of new lines, costed"), runs,
        [&] { return bareProfit(month); },
        [&] {
          ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 0 WHERE ocode = ? AND dealdate"
                                     " BETWEEN ? AND ?"),
                      {int(g_iOCode), month.start, month.end});
        });
    ReportFilter y = filterOf(year);
    y.options.insert(kProfitVat, 1);
    measure(engine, profit, y, QStringLiteral("profit 0, a year, costs computed"), runs,
            [&] { return bareProfit(year); });
  }
  const auto bareReceipts = [](const Period& p) {
    return stepThrough(QStringLiteral("SELECT s.dealdate, s.ccode, c.compname, s.amount, s.dc,"
                                      " s.type, s.submemo, s.fee, s.bigo FROM receive AS s"
                                      " JOIN customer AS c ON c.code = s.ccode WHERE s.ocode = ?"
                                      " AND s.dealdate BETWEEN ? AND ? AND c.ocode = ?"),
                       {int(g_iOCode), p.start, p.end, int(g_iOCode)});
  };
  const ReportForm::Setup receipts = FrmRPT_recv_cust::receiptSetup();
  measure(engine, receipts, filterOf(month, 1), QStringLiteral("receipts, a month"), runs,
          [&] { return bareReceipts(month); });
  measure(engine, receipts, filterOf(year, 1), QStringLiteral("receipts, a year"), runs,
          [&] { return bareReceipts(year); });
  measure(engine, FrmRPT_sale_editlog::editLogSetup(), filterOf(month),
          QStringLiteral("edit log, the month's changes"), runs,
          [] { return stepThrough(QStringLiteral("SELECT * FROM sale_log"), {}); });
  measure(engine, FrmRPT_Cartage::cartageSetup(), filterOf(year, 1),
          QStringLiteral("vehicle runs, a year"), runs, [&] {
            return stepThrough(QStringLiteral("SELECT s.delcarcode, s.dealdate, s.qnt, s.cartage,"
                                              " s.pname, s.pnorm, s.ccode FROM sale AS s"
                                              " WHERE s.delcarcode <> 0 AND s.dealdate"
                                              " BETWEEN ? AND ?"),
                               {year.start, year.end});
          });
  measure(engine, FrmRPT_samp::sampleSetup(), filterOf(year, 1),
          QStringLiteral("sample issues, a year"), runs, [&] {
            return stepThrough(QStringLiteral("SELECT * FROM sale AS s WHERE s.tcode <> 1"
                                              " AND s.dealdate BETWEEN ? AND ?"),
                               {year.start, year.end});
          });
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "analysis_report_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  run.seam.today = QDateTime(end, QTime(18, 0));
  const QDate first(end.year(), end.month(), 1);
  const Period month{first.toString(Qt::ISODate),
                     first.addMonths(1).addDays(-1).toString(Qt::ISODate)};
  const Period year{first.addMonths(-11).toString(Qt::ISODate), month.end};
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("place 1, month %s to %s, year from %s, %d runs\n\n", qPrintable(month.start),
              qPrintable(month.end), qPrintable(year.start), runs);
  measureEngine("SQLite", month, year, runs);
  if (server)
    bench::MeasureOnServerCopy(
        [&](const db::ServerParams&) { measureEngine("PostgreSQL", month, year, runs); });
  CloseAdoObj(g_oMainConn);
  return 0;
}
