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
// bare SQL of the rows read.
// Then the profit window's cost refresh (the costs of the period brought
// up to date by AutoCalc before the query, first in, first out), 조회 F5
// until painted for the month and the year, the costing runs each query
// starts and the products and lines they walk counted: the same query
// again with nothing written in between; after one new sales line on the
// last day of trade (saved as the sales slip saves a line), on the business
// as a run of the year leaves it — the generator's hidden products' lines,
// which no run costs, at 0 from the period's first days, where the long
// way starts — and again with a visible product's line at 0 besides early
// in each period (a product without buy price and without stock, sold on
// the period's first day); and the month and the year in turn. Last, the
// long way's start with and without a partial index of the lines at 0.
// With "postgres" the same again on a copy of the business on the server
// of libpq's environment (PGHOST, PGPORT, PGUSER); "lists" or "refresh"
// measures the one part alone. Prints figures (median of the runs); it is
// not a test. The runs write costs, slip lines and a product into the
// business they are given: give it a copy.
//
//   analysis_report_bench FOLDER [runs] [postgres] [lists|refresh]   (default 5 runs)

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "business/costing/cost_of_sales.h"
#include "business/costing/cost_run_records.h"
#include "business/costing/stock_walk.h"
#include "business/postings.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/forwarding_connection.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"
#include "reports/analysis/ui/FrmRPT_Cartage.h"
#include "reports/analysis/ui/FrmRPT_profit.h"
#include "reports/analysis/ui/FrmRPT_recv_cust.h"
#include "reports/analysis/ui/FrmRPT_sale_editlog.h"
#include "reports/analysis/ui/FrmRPT_samp.h"
#include "slips/trade/slip_line_save.h"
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

// ---- where a query's time goes --------------------------------------------

// Milliseconds and runs per statement text.
using StatementTimes = QHash<QString, std::pair<double, int>>;

// A statement whose steps are timed into its text's entry.
class TimedStatement : public db::ForwardingStatement {
 public:
  TimedStatement(std::unique_ptr<db::Statement> inner, std::pair<double, int>& spent)
      : ForwardingStatement(std::move(inner)), m_spent(spent) {
    ++m_spent.second;
  }
  StepResult step() override {
    QElapsedTimer t;
    t.start();
    const StepResult r = ForwardingStatement::step();
    m_spent.first += double(t.nsecsElapsed()) / 1e6;
    return r;
  }

 private:
  std::pair<double, int>& m_spent;
};

// The main connection with every statement's preparing and steps, every
// script and every commit timed by its text.
class TimingConnection : public db::ForwardingConnection {
 public:
  using ForwardingConnection::ForwardingConnection;
  std::unique_ptr<db::Statement> prepare(const QString& sql, db::Error* error) override {
    std::pair<double, int>& spent = times[sql];
    QElapsedTimer t;
    t.start();
    std::unique_ptr<db::Statement> inner = ForwardingConnection::prepare(sql, error);
    spent.first += double(t.nsecsElapsed()) / 1e6;
    if (!inner) return inner;
    return std::make_unique<TimedStatement>(std::move(inner), spent);
  }
  bool execScript(const QString& sql, db::Error* error) override {
    return timed(sql, [&] { return ForwardingConnection::execScript(sql, error); });
  }
  bool begin(db::Error* error) override {
    return timed(QStringLiteral("BEGIN"), [&] { return ForwardingConnection::begin(error); });
  }
  bool beginRead(db::Error* error) override {
    return timed(QStringLiteral("BEGIN (read)"),
                 [&] { return ForwardingConnection::beginRead(error); });
  }
  bool commit(db::Error* error) override {
    return timed(QStringLiteral("COMMIT"), [&] { return ForwardingConnection::commit(error); });
  }
  StatementTimes times;

 private:
  bool timed(const QString& what, const std::function<bool()>& call) {
    std::pair<double, int>& spent = times[what];
    ++spent.second;
    QElapsedTimer t;
    t.start();
    const bool ok = call();
    spent.first += double(t.nsecsElapsed()) / 1e6;
    return ok;
  }
};

// `work` run with the main connection timed; the statements that took
// `floorMs` or more, longest first, and the rest summed.
void printStatementTimes(const char* engine, const std::function<void()>& work,
                         double floorMs = 2.0) {
  auto* timing = new TimingConnection(std::move(g_oMainConn));
  g_oMainConn.reset(timing);
  work();
  const StatementTimes times = timing->times;
  std::unique_ptr<db::Connection> inner = timing->release();
  g_oMainConn = std::move(inner);
  std::vector<std::pair<double, QString>> sorted;
  double total = 0;
  for (auto it = times.constBegin(); it != times.constEnd(); ++it) {
    sorted.push_back({it->first, it.key()});
    total += it->first;
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  double rest = 0;
  int restTexts = 0;
  for (const auto& [ms, sql] : sorted) {
    if (ms < floorMs) {
      rest += ms;
      ++restTexts;
      continue;
    }
    QString shown = sql.simplified();
    if (shown.size() > 150) shown = shown.left(147) + QStringLiteral("...");
    std::printf("%-10s     %8.1f ms %5d× %s\n", engine, ms, times.value(sql).second,
                qPrintable(shown));
  }
  std::printf("%-10s     %8.1f ms in %d other statement texts; %.1f ms in statements in all\n",
              engine, rest, restTexts, total);
  std::fflush(stdout);
}

// ---- the profit window's cost refresh ------------------------------------

// What the costing of one query did: the runs it started (a run opens the
// progress window once), the period's outgoing lines they walked (a step
// each), how long AutoCalc took and the walk within it.
class CostingCount : public ProgressSink {
 public:
  void open(const QString&, int) override {
    ++runs;
    m_walk.start();
  }
  void step() override { ++steps; }
  void close() override { walkMs += double(m_walk.nsecsElapsed()) / 1e6; }
  void reset() { *this = CostingCount(); }

  int runs = 0;
  qint64 steps = 0;
  double walkMs = 0;
  double refreshMs = 0;

 private:
  QElapsedTimer m_walk;
};

// The lines first in, first out costs at the place in a period (those of
// visible registered products, quantity not 0).
QString costedLines() {
  return QStringLiteral(
      " FROM sale AS s JOIN product_m AS p ON p.code = s.pcode WHERE s.dealdate BETWEEN ? AND ?"
      " AND s.qnt <> 0 AND p.hidden = 0 AND s.ocode = ? AND s.pcode <> '000000'");
}

qint64 linesAtZero(const Period& p) {
  return GetSQLValue(
             QStringLiteral("SELECT COUNT(*)") + costedLines() + QStringLiteral(" AND s.cost = 0"),
             {p.start, p.end, int(g_iOCode)})
      .toLongLong();
}

// The lines of hidden products at 0, which no method costs.
qint64 hiddenLinesAtZero(const Period& p) {
  return GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM sale AS s JOIN product_m AS p ON p.code"
                                    " = s.pcode WHERE s.dealdate BETWEEN ? AND ? AND s.ocode = ?"
                                    " AND p.hidden <> 0 AND s.cost = 0"),
                     {p.start, p.end, int(g_iOCode)})
      .toLongLong();
}

// The long way's start as AutoCalc takes it: the earliest line of the
// period at 0 of any product but the item typed by name (a hidden
// product's, one of quantity 0 or without a price row included).
const QString kStartQuery = QStringLiteral(
    "SELECT MIN(dealdate) FROM sale WHERE cost = 0 AND dealdate BETWEEN ? AND ? AND ocode = ?"
    " AND pcode <> '000000'");

QString longWayStart(const Period& p) {
  return NullToStr(GetSQLValue(kStartQuery, {p.start, p.end, int(g_iOCode)}));
}

// What the refresh of a period is to walk, counted by the bench before the
// query as AutoCalc looks (untimed): the long way's start, and the
// visible products with a line (or an issuing adjustment) from it on whose
// record does not stand for the run. More than 200 of them, or no records
// kept: the run walks every product of the place.
struct ToWalk {
  QString start;
  qint64 products = 0;
  bool kept = true;
  QString text() const {
    if (start.isEmpty()) return QStringLiteral("nothing (no line at 0)");
    if (!kept) return QStringLiteral("the whole place from %1 (no records kept)").arg(start);
    if (products > 200)
      return QStringLiteral("the whole place from %1 (%2 products not covered)")
          .arg(start)
          .arg(products);
    return QStringLiteral("%1 product%2 from %3")
        .arg(products)
        .arg(products == 1 ? "" : "s", start);
  }
};

ToWalk toWalk(const Period& p) {
  ToWalk w;
  w.start = longWayStart(p);
  if (w.start.isEmpty()) return w;
  w.kept = CostRecordsKept();
  CostRunRecord run;
  run.method = kCostFifo;
  run.pridec = g_nPriDec;
  run.from = w.start;
  run.to = p.end;
  run.baseMonth = costing::StockWalk(CostingFilter(w.start, p.end)).baseMonth();
  QString sql = QStringLiteral(
      "SELECT COUNT(*) FROM product_m AS p WHERE p.hidden = 0 AND p.code <> '000000' AND"
      " (EXISTS (SELECT 1 FROM sale AS s WHERE s.pcode = p.code AND s.dealdate BETWEEN ? AND ?"
      " AND s.ocode = ? AND s.qnt <> 0) OR EXISTS (SELECT 1 FROM invn_edit AS e WHERE"
      " e.pcode = p.code AND e.dealdate BETWEEN ? AND ? AND e.ocode = ? AND e.qnt < 0))");
  SqlParams params{w.start, p.end, int(g_iOCode), w.start, p.end, int(g_iOCode)};
  if (w.kept) {
    const auto [stands, values] = StandsForRun(QStringLiteral("p.code"), run);
    sql += QStringLiteral(" AND NOT ") + stands;
    params += values;
  }
  w.products = GetSQLValue(sql, params).toLongLong();
  return w;
}

// The products of the place sold most often in the period, busiest first.
QStringList busiestProducts(const Period& p, int n) {
  QStringList out;
  DbQuery rows(QStringLiteral("SELECT s.pcode") + costedLines() +
                   QStringLiteral(" GROUP BY s.pcode ORDER BY COUNT(*) DESC, s.pcode LIMIT ?"),
               {p.start, p.end, int(g_iOCode), n});
  while (rows.next()) out << rows.text(0);
  return out;
}

// A new line of `pcode` for `ccode` on `day`, as the sales slip saves the
// product chosen on its entry row.
bool newLine(const QString& ccode, const QString& pcode, const QDate& day) {
  slip::SlipState st;
  st.side = 1;
  st.ccode = ccode;
  st.charge = g_sUCode;
  st.scode = 1;
  st.month = day.toString(QStringLiteral("yyyy-MM"));
  slip::SlipLine row;
  row.day = day.toString(QStringLiteral("dd"));
  row.pcode = pcode;
  row.pname =
      GetSQLValue(QStringLiteral("SELECT name FROM product_m WHERE code = ?"), {pcode}).toString();
  row.pnorm =
      GetSQLValue(QStringLiteral("SELECT norm FROM product_m WHERE code = ?"), {pcode}).toString();
  const bool saved =
      slip::SaveLine(st, row, slip::SaveMode::NewLine, {slip::kColPName, QString(), row.pname})
          .saved;
  if (!saved)
    std::printf("the line of %s on %s was not saved\n", qPrintable(pcode),
                qPrintable(day.toString(Qt::ISODate)));
  return saved;
}

// The shop's product that a run leaves at 0: no buy price at any place, no
// stock, made as the generator makes its products.
const QString kUnpricedProduct = QStringLiteral("990001");

bool makeUnpricedProduct() {
  DbTransaction tx;
  try {
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, packqnt,"
                       " classcode, unit, bmanage, regdate, lastmodify, bigo, ccode, qcode, ptype,"
                       " hidden) VALUES (?, '', ?, '포장 봉투', '소', 1, 1, '0101', 'EA', 1,"
                       " '2024-01-01', '2024-01-01 09:00:00', '', '', 0, 0, 0)"),
        {kUnpricedProduct, QStringLiteral("8809900000019")});
    const int places = GetSQLValue(QStringLiteral("SELECT MAX(ocode) FROM product_d")).toInt();
    for (int place = 1; place <= places; ++place) {
      ExecOrThrow(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice,"
                                 " safeqnt) VALUES (?, ?, 0, 100, 0)"),
                  {kUnpricedProduct, place});
      InsertBaseStock(kUnpricedProduct, place, 1, QStringLiteral("000000"),
                      QStringLiteral("0000-00-00"), 0, 0);
      InsertRealStock(kUnpricedProduct, place, 1);
    }
    return tx.commit();
  } catch (const DbException& e) {
    std::printf("the unpriced product: %s\n", e.what());
    return false;
  }
}

// A line on a day of a closed month, as it was entered before the month
// was closed: the closing lifted for the save and put back.
bool newLineInClosedMonth(const QString& ccode, const QString& pcode, const QDate& day) {
  const QString closed = ReadSetting(Setting::LockMon);
  if (!WriteSetting(Setting::LockMon, QStringLiteral("000000"))) return false;
  const bool saved = newLine(ccode, pcode, day);
  return WriteSetting(Setting::LockMon, closed) && saved;
}

// The profit window, 상세, its costs brought up to date by AutoCalc with a
// counting progress sink in place of the progress window.
class ProfitWindow {
 public:
  explicit ProfitWindow(CostingCount& count)
      : m_window(nullptr, [&count](const QString& from, const QString& to) {
          QElapsedTimer t;
          t.start();
          const bool brought = AutoCalc(from, to, &count);
          count.refreshMs += double(t.nsecsElapsed()) / 1e6;
          return brought;
        }) {
    using namespace Analysis;
    m_window.InitForm(1);
    // Chosen before the window shows: a remembered option lists nothing then.
    m_window.optionButton(kProfitMode, kByLine)->click();
    if (!m_window.optionButton(kProfitVat)->isChecked()) m_window.optionButton(kProfitVat)->click();
    m_window.resize(1020, 613);
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    m_query = m_window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
  }
  ~ProfitWindow() { m_window.close(); }

  // 조회 F5 until painted; ms.
  double query(const Period& p) {
    m_window.hmDate()->setStartDate(p.start);
    m_window.hmDate()->setEndDate(p.end);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    m_query->click();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
  }
  int rows() const { return m_window.spList()->sheet().rows(); }

 private:
  FrmRPT_profit m_window;
  QAbstractButton* m_query = nullptr;
};

// One query timed with what its costing did.
struct Queried {
  double ms = 0;
  CostingCount count;
  ToWalk walk;
};

Queried queryCounted(ProfitWindow& window, CostingCount& count, const Period& p) {
  Queried q;
  q.walk = toWalk(p);
  count.reset();
  q.ms = window.query(p);
  q.count = count;
  return q;
}

// The same with every statement timed by its text (the bench's own count
// before the query apart): where its time goes.
Queried queryByStatement(const char* engine, ProfitWindow& window, CostingCount& count,
                         const Period& p) {
  Queried q;
  q.walk = toWalk(p);
  printStatementTimes(engine, [&] {
    count.reset();
    q.ms = window.query(p);
    q.count = count;
  });
  return q;
}

void printQueried(const char* engine, const QString& what, const Queried& q) {
  std::printf(
      "%-10s   %-46s %9.1f ms: AutoCalc %.1f ms (walk %.1f ms), the list %.1f ms; runs %d,"
      " lines walked %lld; to walk: %s\n",
      engine, qPrintable(what), q.ms, q.count.refreshMs, q.count.walkMs, q.ms - q.count.refreshMs,
      q.count.runs, static_cast<long long>(q.count.steps), qPrintable(q.walk.text()));
  std::fflush(stdout);
}

// The median (and range) of a series of queries, with the median of each
// part and the runs and lines summed.
void printSeries(const char* engine, const QString& what, const std::vector<Queried>& qs) {
  std::vector<double> total, refresh, walk;
  int runs = 0;
  qint64 steps = 0;
  for (const Queried& q : qs) {
    total.push_back(q.ms);
    refresh.push_back(q.count.refreshMs);
    walk.push_back(q.count.walkMs);
    runs += q.count.runs;
    steps += q.count.steps;
  }
  std::printf(
      "%-10s %-48s %9.1f ms  (min %.1f, max %.1f); AutoCalc %.1f ms, walk %.1f ms;"
      " runs %d, lines walked %lld in %zu queries\n",
      engine, qPrintable(what), bench::median(total), *std::min_element(total.begin(), total.end()),
      *std::max_element(total.begin(), total.end()), bench::median(refresh), bench::median(walk),
      runs, static_cast<long long>(steps), qs.size());
  std::fflush(stdout);
}

// The period queried twice more with nothing written between (the first
// query brings its costs up to date), then `runs` times after one new line
// each of a product sold in the period, on the last day of trade; the first
// of those apart (the records it finds are those of the run before, of
// another start), the rest as the series.
void measurePeriod(const char* engine, ProfitWindow& window, CostingCount& count, const Period& p,
                   const QString& name, int runs, const QString& customer, const QDate& lastDay,
                   QStringList& products) {
  printQueried(engine, name + QStringLiteral(", the first query"), queryCounted(window, count, p));
  std::vector<Queried> again;
  for (int i = 0; i < runs; ++i) again.push_back(queryCounted(window, count, p));
  printSeries(engine, name + QStringLiteral(", again (nothing written)"), again);
  std::printf("%-10s   rows listed: %d; once more, its statements:\n", engine, window.rows());
  printQueried(engine, name + QStringLiteral(", again, every statement timed"),
               queryByStatement(engine, window, count, p));
  std::vector<Queried> added;
  for (int i = 0; i <= runs && !products.isEmpty(); ++i) {
    const QString product = products.takeFirst();
    if (!newLine(customer, product, lastDay)) return;
    const Queried q = queryCounted(window, count, p);
    printQueried(engine,
                 QStringLiteral("%1, one new line (%2), run %3").arg(name, product).arg(i + 1), q);
    if (i > 0) added.push_back(q);
  }
  if (!added.empty())
    printSeries(engine, name + QStringLiteral(", one new line (runs 2 on)"), added);
  if (products.isEmpty()) return;
  const QString product = products.takeFirst();
  if (!newLine(customer, product, lastDay)) return;
  std::printf("%-10s   %s, one more new line (%s), its statements:\n", engine, qPrintable(name),
              qPrintable(product));
  printQueried(engine, name + QStringLiteral(", that line, every statement timed"),
               queryByStatement(engine, window, count, p));
}

void measureRefresh(const char* engine, const Period& month, const Period& year, int runs,
                    const QDate& lastDay) {
  if (!WriteSetting(Setting::CostMethod, QString::number(kCostFifo))) return;
  const QString customer = bench::BusiestCustomer(month.start, month.end);
  // Products for the new lines: a fresh one each run, the month's busiest.
  QStringList products = busiestProducts(month, 4 * (runs + 2));
  std::printf(
      "%-10s the profit window's cost refresh, first in, first out; new lines for %s"
      " on %s\n",
      engine, qPrintable(customer), qPrintable(lastDay.toString(Qt::ISODate)));

  // The year costed as the cost window's 계산시작 costs it: every record
  // made.
  {
    QElapsedTimer t;
    t.start();
    RunCostOfSales(kCostFifo, 0, year.start, year.end, true, nullptr);
    std::printf(
        "%-10s the year costed through the cost window: %.0f ms; lines left at 0:"
        " the month %lld, the year %lld of visible products, %lld and %lld of hidden ones\n",
        engine, double(t.nsecsElapsed()) / 1e6, static_cast<long long>(linesAtZero(month)),
        static_cast<long long>(linesAtZero(year)), static_cast<long long>(hiddenLinesAtZero(month)),
        static_cast<long long>(hiddenLinesAtZero(year)));
  }
  CostingCount count;
  {
    ProfitWindow window(count);
    // The generator's hidden products are sold on most days, and no run
    // costs their lines: the long way starts at the first of them in
    // each period.
    std::printf(
        "%-10s as a run of the year leaves the business, a hidden product's line at 0 early in"
        " each period (the long way from %s and from %s):\n",
        engine, qPrintable(longWayStart(month)), qPrintable(longWayStart(year)));
    measurePeriod(engine, window, count, month, QStringLiteral("a month"), runs, customer, lastDay,
                  products);
    measurePeriod(engine, window, count, year, QStringLiteral("a year"), runs, customer, lastDay,
                  products);
  }

  // A line at 0 early in each period: the unpriced product sold on the
  // month's first day and on the year's.
  const QString firstOfYear =
      NullToStr(GetSQLValue(QStringLiteral("SELECT MIN(dealdate) FROM sale WHERE ocode = ? AND"
                                           " dealdate BETWEEN ? AND ?"),
                            {int(g_iOCode), year.start, year.end}));
  if (!makeUnpricedProduct() ||
      !newLine(customer, kUnpricedProduct, QDate::fromString(month.start, Qt::ISODate)) ||
      !newLineInClosedMonth(customer, kUnpricedProduct,
                            QDate::fromString(firstOfYear, Qt::ISODate)))
    return;
  {
    ProfitWindow window(count);
    std::printf(
        "%-10s with a visible product's line at 0 besides, early in each period (%s on %s and"
        " %s; the long way from %s and from %s):\n",
        engine, qPrintable(kUnpricedProduct), qPrintable(month.start), qPrintable(firstOfYear),
        qPrintable(longWayStart(month)), qPrintable(longWayStart(year)));
    measurePeriod(engine, window, count, month, QStringLiteral("a month"), runs, customer, lastDay,
                  products);
    measurePeriod(engine, window, count, year, QStringLiteral("a year"), runs, customer, lastDay,
                  products);
    std::printf("%-10s lines left at 0: the month %lld, the year %lld\n", engine,
                static_cast<long long>(linesAtZero(month)),
                static_cast<long long>(linesAtZero(year)));
    // The month and the year in turn, nothing written between.
    std::vector<Queried> months, years;
    for (int i = 0; i < runs; ++i) {
      months.push_back(queryCounted(window, count, month));
      years.push_back(queryCounted(window, count, year));
    }
    printQueried(engine, QStringLiteral("a month after the year, the first"), months.front());
    printQueried(engine, QStringLiteral("a year after the month, the first"), years.front());
    printSeries(engine, QStringLiteral("a month after the year, in turn"), months);
    printSeries(engine, QStringLiteral("a year after the month, in turn"), years);
    std::printf("%-10s   the month and the year once more in turn, their statements:\n", engine);
    printQueried(engine, QStringLiteral("a month after the year, every statement timed"),
                 queryByStatement(engine, window, count, month));
    printQueried(engine, QStringLiteral("a year after the month, every statement timed"),
                 queryByStatement(engine, window, count, year));
    // Whether the two runs cost the month's lines alike: the month's costs
    // as the year left them, against those the month's run leaves.
    ExecOrThrow(QStringLiteral("CREATE TEMPORARY TABLE bench_costs AS SELECT code, cost FROM sale"
                               " WHERE ocode = ? AND dealdate BETWEEN ? AND ?"),
                {int(g_iOCode), month.start, month.end});
    window.query(month);
    std::printf(
        "%-10s   lines of the month whose cost the month's run changed after the year's:"
        " %lld of %lld\n",
        engine,
        static_cast<long long>(
            GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM sale AS s JOIN bench_costs AS"
                                       " b ON b.code = s.code WHERE s.cost <> b.cost"))
                .toLongLong()),
        static_cast<long long>(
            GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM bench_costs")).toLongLong()));
    ExecOrThrow(QStringLiteral("DROP TABLE bench_costs"));
  }
}

// The long way's start (AutoCalc's look, the first of its statements) with
// and without a partial index of the lines at 0, `sale (ocode, dealdate)
// WHERE cost = 0`: on the business as the refresh leaves it (a hidden
// product's line at 0 early in each period), and with no line of the year
// at 0 (each given a cost by hand), where the look reads the whole period
// to find none. The server's statistics are taken again after each change,
// as its own analysis would.
void measureStart(const char* engine, const Period& month, const Period& year, int runs) {
  const bool server = g_oMainConn->engine() == db::Engine::Postgres;
  const auto analyse = [&] {
    if (server) ExecOrThrow(QStringLiteral("ANALYZE sale"));
  };
  const auto time = [&](const char* state) {
    const std::pair<const char*, const Period*> periods[] = {{"a month", &month},
                                                             {"a year", &year}};
    for (const auto& [name, p] : periods) {
      QString start;
      line(engine,
           QStringLiteral("the start, %1, %2").arg(QLatin1String(name), QLatin1String(state)),
           bench::timeRuns(runs, [&] { start = longWayStart(*p); }));
      std::printf("%-10s   from %s\n", engine, start.isEmpty() ? "nowhere" : qPrintable(start));
    }
  };
  std::printf("%-10s the long way's start, with and without a partial index of the lines at 0:\n",
              engine);
  time("a line at 0 early");
  ExecOrThrow(
      QStringLiteral("CREATE INDEX bench_sale_atzero ON sale (ocode, dealdate) WHERE cost = 0"));
  analyse();
  time("a line at 0 early, the index");
  ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 1 WHERE cost = 0 AND ocode = ? AND dealdate"
                             " BETWEEN ? AND ?"),
              {int(g_iOCode), year.start, year.end});
  analyse();
  time("no line at 0, the index");
  ExecOrThrow(QStringLiteral("DROP INDEX bench_sale_atzero"));
  analyse();
  time("no line at 0, no index");
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv,
                         "analysis_report_bench FOLDER [runs] [postgres] [lists|refresh]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  bool server = false;
  bool lists = true;
  bool refresh = true;
  for (int i = 3; i < argc; ++i) {
    const QByteArray word(argv[i]);
    if (word == "postgres") {
      server = true;
    } else if (word == "lists") {
      refresh = false;
    } else if (word == "refresh") {
      lists = false;
    } else {
      std::printf("usage: analysis_report_bench FOLDER [runs] [postgres] [lists|refresh]\n");
      return 2;
    }
  }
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
  if (lists) measureEngine("SQLite", month, year, runs);
  // The server's copy is made before the refresh writes lines into the
  // business, so that both engines' refresh starts from the same business.
  if (server)
    bench::MeasureOnServerCopy([&](const db::ServerParams&) {
      if (lists) measureEngine("PostgreSQL", month, year, runs);
      if (!refresh) return;
      measureRefresh("PostgreSQL", month, year, runs, end);
      measureStart("PostgreSQL", month, year, runs);
    });
  if (refresh) {
    std::printf("\n");
    measureRefresh("SQLite", month, year, runs, end);
    measureStart("SQLite", month, year, runs);
  }
  CloseAdoObj(g_oMainConn);
  return 0;
}
