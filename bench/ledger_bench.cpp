// Speed of the customer ledger ("매출처 원장") and the purchase-and-sale
// summary and book on a generated business (gen_business), sale side of
// place 1, to the last day of trade:
// - the busiest customer's ledger for a month and for a year, in each mode
//   (상세, 상품집계, 일집계);
// - every customer's ledger for a month and over the whole history (기간
//   unticked), line by line and per day;
// - the summary and the book of every customer for a month and a year.
// Each as the query (the build of the report database's tables and their
// listing), the grid fill apart (the same rows, read once, listed again by
// a window of the same setup, painted), and beside them the bare SQL: the
// main database's rows the query reads, stepped through without a write.
// With "postgres" the same again with the main database copied to a
// database made for the run on the server of libpq's environment (PGHOST,
// PGPORT, PGUSER); the report database stays the workstation's local file.
// Prints figures (median of the runs); it is not a test.
//
//   ledger_bench FOLDER [runs] [postgres]     (default 5 runs)
//
// The build writes the report database of FOLDER's program folder: run it
// on a copy of the generated business.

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
#include "reports/ledgers/ledger.h"
#include "reports/ledgers/salebuy.h"
#include "reports/ledgers/ui/FrmRPT_ledger.h"
#include "reports/ledgers/ui/FrmRPT_salebuy_dtl.h"
#include "reports/ledgers/ui/FrmRPT_salebuy_sum.h"
#include "window_bench.h"

namespace {

struct Period {
  const char* name;
  QString start, end;  // start empty: the whole history
};

// One report of the bench: its query, its setup for the grid fill, and
// the main database's reads it makes.
struct Report {
  QString what;
  ReportFilter filter;
  std::function<void(const ReportFilter&)> build;
  std::function<ReportRows(const ReportFilter&)> rows;
  ReportForm::Setup setup;
  std::function<qint64(const ReportFilter&)> bare;
};

void line(const char* engine, const QString& what, const bench::Timings& ms) {
  std::printf("%-10s %-58s %8.1f ms  (min %.1f, max %.1f)\n", engine, qPrintable(what), ms.median,
              ms.min, ms.max);
}

// Steps through every row of a statement; the rows.
qint64 stepThrough(const QString& sql, const SqlParams& params) {
  qint64 rows = 0;
  DbQuery q(sql, params);
  while (q.next()) {
    for (int c = 0; c < q.columnCount(); ++c) q.number(c);
    ++rows;
  }
  return rows;
}

// The ledger's reads of the main database: the carries, the slip lines
// (or their sums) and the receipts of the sale side, for the customers of
// the filter.
qint64 bareLedger(const ReportFilter& f) {
  CustomerScope scope{QStringLiteral("c.hidden = 0 AND "), {}};
  const QString customer = f.choice(Ledger::kCustomerBox).code;
  if (customer.isEmpty()) {
    scope.where += QStringLiteral("c.ocode = ? AND (c.part = 2 OR c.part = 1)");
    scope.params << 1;
  } else {
    scope.where += QStringLiteral("c.code = ?");
    scope.params << customer;
  }
  const BoundSql carried = CarriedBalances(f.startDate, 1, scope);
  qint64 rows = stepThrough(carried.sql, carried.params);
  QString period;
  SqlParams params = scope.params;
  if (f.hasPeriod()) {
    period = QStringLiteral(" AND s.dealdate >= ? AND s.dealdate <= ?");
    params << f.startDate << f.endDate;
  }
  const QString from = QStringLiteral(" AS s INNER JOIN customer AS c ON c.code = s.ccode WHERE ") +
                       scope.where + period;
  const int mode = f.option(Ledger::kSumType);
  const QString sums =
      QStringLiteral("SUM(s.qnt), SUM(s.amount), SUM(s.tax), SUM(s.dc), SUM(s.total)");
  rows += stepThrough(
      mode == 0 ? QStringLiteral("SELECT s.ccode, s.dealdate, s.pname, s.pnorm, s.qnt, s.price,"
                                 " s.amount, s.tax, s.dc, s.total FROM sale") +
                      from + QStringLiteral(" AND s.tcode = 1 ORDER BY s.ccode, s.dealdate, s.code")
      : mode == 1 ? QStringLiteral("SELECT s.ccode, s.dealdate, s.pname, s.pnorm, s.price, ") +
                        sums + QStringLiteral(" FROM sale") + from +
                        QStringLiteral(" AND s.tcode = 1 GROUP BY s.ccode, s.dealdate, s.pname,"
                                       " s.pnorm, s.price ORDER BY s.ccode, s.dealdate, s.pname,"
                                       " s.pnorm, s.price")
                  : QStringLiteral("SELECT s.ccode, s.dealdate, ") + sums +
                        QStringLiteral(" FROM sale") + from +
                        QStringLiteral(" AND s.tcode = 1 GROUP BY s.ccode, s.dealdate"
                                       " ORDER BY s.ccode, s.dealdate"),
      params);
  rows += stepThrough(QStringLiteral("SELECT s.ccode, s.dealdate, s.amount, s.dc, s.type"
                                     " FROM receive") +
                          from + QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code"),
                      params);
  return rows;
}

// The summary's and the book's reads of the main database: the carries of
// both sides and the four movements summed per customer (and per day).
qint64 bareSaleBuy(const ReportFilter& f, bool perDay) {
  const BoundSql carried =
      CarriedBalances(f.startDate, 2, {QStringLiteral("c.ocode = ?"), {int(g_iOCode)}});
  qint64 rows = stepThrough(carried.sql, carried.params);
  const QString keys = perDay ? QStringLiteral("s.ccode, s.dealdate") : QStringLiteral("s.ccode");
  const char* tables[][2] = {{"buy", "s.total"},
                             {"payment", "s.amount + s.dc"},
                             {"sale", "s.total"},
                             {"receive", "s.amount + s.dc"}};
  for (const auto& [table, sum] : tables) {
    const bool lines = QLatin1String(table) == QLatin1String("buy") ||
                       QLatin1String(table) == QLatin1String("sale");
    rows += stepThrough(QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM(") +
                            QLatin1String(sum) + QStringLiteral(") FROM ") + QLatin1String(table) +
                            QStringLiteral(" AS s INNER JOIN customer AS c ON c.code = s.ccode"
                                           " WHERE c.ocode = ? AND s.dealdate >= ? AND"
                                           " s.dealdate <= ?") +
                            (lines ? QStringLiteral(" AND s.tcode = 1") : QString()) +
                            QStringLiteral(" GROUP BY ") + keys,
                        {int(g_iOCode), f.startDate, f.endDate});
  }
  return rows;
}

void measureReport(const char* engine, const Report& r, int runs) {
  size_t rows = 0;
  line(engine, r.what + QStringLiteral(": the query"), bench::timeRuns(runs, [&] {
         r.build(r.filter);
         rows = r.rows(r.filter).size();
       }));
  // The frame's own share: the rows read once, listed again and again.
  {
    r.build(r.filter);
    const ReportRows read = r.rows(r.filter);
    ReportForm::Setup setup = r.setup;
    setup.build = {};
    setup.rows = [&read](const ReportFilter&) { return read; };
    ReportForm frame(setup);
    frame.InitForm(r.filter.busimode);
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
  qint64 bareRows = 0;
  line(engine, r.what + QStringLiteral(": the bare SQL of the main database"),
       bench::timeRuns(runs, [&] { bareRows = r.bare(r.filter); }));
  std::printf("%-10s   rows it reads: %lld\n", engine, static_cast<long long>(bareRows));
}

ReportFilter ledgerFilter(const Period& p, const QString& customer, int mode) {
  ReportFilter f;
  f.busimode = 1;
  f.startDate = p.start;
  f.endDate = p.start.isEmpty() ? QString() : p.end;
  f.choices.insert(Ledger::kCustomerBox, {customer, QString()});
  f.options.insert(Ledger::kSumType, mode);
  return f;
}

ReportFilter saleBuyFilter(const Period& p) {
  ReportFilter f;
  f.startDate = p.start;
  f.endDate = p.end;
  f.options.insert(SaleBuy::kWithVat, 1);
  return f;
}

void measureEngine(const char* engine, const QList<Period>& periods, const Period& whole,
                   const QString& busiest, int runs) {
  const char* modes[] = {"상세", "상품집계", "일집계"};
  const auto ledger = [&](const Period& p, const QString& customer, int mode) {
    return Report{QStringLiteral("ledger, %1, %2, %3")
                      .arg(customer.isEmpty() ? QStringLiteral("all customers")
                                              : QStringLiteral("customer ") + customer,
                           QLatin1String(p.name), QString::fromUtf8(modes[mode])),
                  ledgerFilter(p, customer, mode),
                  Ledger::Build,
                  Ledger::List,
                  FrmRPT_ledger::ledgerSetup(),
                  bareLedger};
  };
  for (const Period& p : periods)
    for (int mode = 0; mode < 3; ++mode) measureReport(engine, ledger(p, busiest, mode), runs);
  for (const Period& p : {periods.first(), whole})
    for (int mode : {0, 2}) measureReport(engine, ledger(p, QString(), mode), runs);
  for (const Period& p : periods) {
    measureReport(engine,
                  {QStringLiteral("summary, %1").arg(QLatin1String(p.name)), saleBuyFilter(p),
                   SaleBuy::BuildSummary, SaleBuy::Summary, FrmRPT_salebuy_sum::summarySetup(),
                   [](const ReportFilter& f) { return bareSaleBuy(f, false); }},
                  runs);
    measureReport(engine,
                  {QStringLiteral("book, %1").arg(QLatin1String(p.name)), saleBuyFilter(p),
                   SaleBuy::BuildBook, SaleBuy::Book, FrmRPT_salebuy_dtl::bookSetup(),
                   [](const ReportFilter& f) { return bareSaleBuy(f, true); }},
                  runs);
  }
}

// The customer of place 1 with the most sales lines in the year to `end`.
}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "ledger_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  if (!CreateRPTFile(g_sDBFolder)) return 1;
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  run.seam.today = QDateTime(end, QTime(18, 0));
  const QString last = end.toString(Qt::ISODate);
  const QList<Period> periods = {
      {"a month", QDate(end.year(), end.month(), 1).toString(Qt::ISODate), last},
      {"a year", end.addYears(-1).addDays(1).toString(Qt::ISODate), last}};
  const Period whole{"the whole history", QString(), QString()};
  const QString busiest = bench::BusiestCustomer(periods.last().start, last);
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("sale side of place 1 to %s, busiest customer %s, %d runs each\n\n", qPrintable(last),
              qPrintable(busiest), runs);
  measureEngine("SQLite", periods, whole, busiest, runs);

  if (server)
    bench::MeasureOnServerCopy([&](const db::ServerParams&) {
      measureEngine("PostgreSQL", periods, whole, busiest, runs);
    });
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
