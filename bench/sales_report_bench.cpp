// Speed of the sales analysis reports (by date, customer, product, person
// in charge, month and product class) on a generated business
// (gen_business), sale side of place 1, to the last day of trade:
// - every report in each grouping for the busiest customer's month and for
//   all sales of the month;
// - every report for the year, the monthly pivot in each grouping with its
//   twelve month columns.
// Each as the query, the grid fill apart (the same rows listed again by a
// window of the same setup, painted), and beside them the bare SQL: the
// slip lines the reports read, stepped through.
// With "postgres" the same again with the main database copied to a
// database made for the run on the server of libpq's environment (PGHOST,
// PGPORT, PGUSER).
// Prints figures (median of the runs); it is not a test.
//
//   sales_report_bench FOLDER [runs] [postgres]     (default 5 runs)

#include <QAbstractButton>
#include <QApplication>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "core/database.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/sales/sales_query.h"
#include "reports/sales/ui/FrmRPT_sale_chrg.h"
#include "reports/sales/ui/FrmRPT_sale_cust.h"
#include "reports/sales/ui/FrmRPT_sale_date.h"
#include "reports/sales/ui/FrmRPT_sale_month.h"
#include "reports/sales/ui/FrmRPT_sale_pcls.h"
#include "reports/sales/ui/FrmRPT_sale_prod.h"
#include "window_bench.h"

namespace {

struct Period {
  const char* name;
  QString start, end;
};

struct Window {
  const char* name;
  int groupings;
  ReportForm::Setup setup;
};

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-62s %8.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
}

// The lines every report reads, with their customer and product, stepped
// through without a grouping.
qint64 bareLines(const ReportFilter& f) {
  SqlParams params{f.startDate, f.endDate};
  QString where = QStringLiteral(" WHERE s.tcode = 1 AND s.dealdate BETWEEN ? AND ?");
  const QString customer = f.choice(Sales::kCustomerBox).code;
  if (customer.isEmpty()) {
    where += QStringLiteral(" AND c.ocode = ?");
    params << int(g_iOCode);
  } else {
    where += QStringLiteral(" AND s.ccode = ?");
    params << customer;
  }
  DbQuery q(QStringLiteral("SELECT s.dealdate, s.ccode, s.pcode, s.pname, s.pnorm, c.charge,"
                           " p.unit, s.qnt, s.dc, s.tax, s.amount, s.total FROM sale AS s"
                           " INNER JOIN product_m AS p ON p.code = s.pcode"
                           " INNER JOIN customer AS c ON c.code = s.ccode") +
                where,
            params);
  qint64 rows = 0;
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) q.number(c);
    ++rows;
  }
  return rows;
}

void measure(const char* engine, const Window& w, const ReportFilter& f, const QString& what,
             int runs) {
  size_t rows = 0;
  line(engine, what + QStringLiteral(": the query"),
       bench::timeRuns(runs, [&] { rows = w.setup.rows(f).size(); }));
  {
    const ReportRows read = w.setup.rows(f);
    ReportForm::Setup setup = w.setup;
    setup.rows = [&read](const ReportFilter&) { return read; };
    ReportForm frame(setup);
    frame.InitForm(1);
    frame.hmDate()->setStartDate(f.startDate);
    frame.hmDate()->setEndDate(f.endDate);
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
  qint64 bare = 0;
  line(engine, what + QStringLiteral(": the bare SQL of the lines"),
       bench::timeRuns(runs, [&] { bare = bareLines(f); }));
  std::printf("%-10s   lines it reads: %lld\n", engine, static_cast<long long>(bare));
}

ReportFilter filterOf(const Period& p, const QString& customer, int grouping) {
  ReportFilter f;
  f.busimode = 1;
  f.startDate = p.start;
  f.endDate = p.end;
  f.choices.insert(Sales::kCustomerBox, {customer, QString()});
  f.choices.insert(Sales::kClassCombo, {QString(), QStringLiteral("전체")});
  if (grouping >= 0) f.options.insert(Sales::kSumType, grouping);
  return f;
}

void measureEngine(const char* engine, const Period& month, const Period& year,
                   const QString& busiest, int runs) {
  const Window windows[] = {
      {"date", 3, FrmRPT_sale_date::dateSetup()},    {"cust", 4, FrmRPT_sale_cust::customerSetup()},
      {"prod", 4, FrmRPT_sale_prod::productSetup()}, {"chrg", 5, FrmRPT_sale_chrg::chargeSetup()},
      {"month", 4, FrmRPT_sale_month::monthSetup()}, {"pcls", 1, FrmRPT_sale_pcls::classSetup()}};
  for (const Window& w : windows) {
    for (int g = 0; g < w.groupings; ++g) {
      const int grouping = QLatin1String(w.name) == QLatin1String("pcls") ? -1 : g;
      const QString mode = QStringLiteral("%1 %2").arg(QLatin1String(w.name)).arg(g);
      measure(engine, w, filterOf(month, busiest, grouping),
              mode + QStringLiteral(", busiest customer, a month"), runs);
      measure(engine, w, filterOf(month, QString(), grouping),
              mode + QStringLiteral(", all sales, a month"), runs);
      if (g == 0 || QLatin1String(w.name) == QLatin1String("month"))
        measure(engine, w, filterOf(year, QString(), grouping),
                mode + QStringLiteral(", all sales, a year"), runs);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "sales_report_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  run.seam.today = QDateTime(end, QTime(18, 0));
  const QDate first(end.year(), end.month(), 1);
  const Period month{"a month", first.toString(Qt::ISODate),
                     first.addMonths(1).addDays(-1).toString(Qt::ISODate)};
  // Twelve whole months: the monthly pivot's twelve columns.
  const Period year{"a year", first.addMonths(-11).toString(Qt::ISODate), month.end};
  const QString busiest = bench::BusiestCustomer(month.start, month.end);
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf(
      "sale side of place 1, month %s to %s, year from %s, busiest customer %s, %d runs\n\n",
      qPrintable(month.start), qPrintable(month.end), qPrintable(year.start), qPrintable(busiest),
      runs);
  measureEngine("SQLite", month, year, busiest, runs);

  if (server)
    bench::MeasureOnServerCopy(
        [&](const db::ServerParams&) { measureEngine("PostgreSQL", month, year, busiest, runs); });
  CloseAdoObj(g_oMainConn);
  return 0;
}
