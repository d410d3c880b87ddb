// What a posted slip line costs, on a copy of a generated business
// (gen_business): lines through the business rules (special price asked,
// unit price, VAT split, the line row, balance and stock postings with the
// stock warning read; one transaction per line) against plain bound
// INSERTs of the same lines into the same tables (prepared once, one
// transaction per line). Then the balance queries and scratch copies the
// reports run on it. Prints figures; it is not a test.
//
//   posting_bench FOLDER [--lines N] [--seed N] [--sync full|normal|off]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

#include "bench_support.h"
#include "business/balances.h"
#include "business/postings.h"
#include "business/prices.h"
#include "business/scratch_copies.h"
#include "business/vat.h"
#include "core/database.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/session.h"
#include "platform/paths.h"

namespace {

// Shared by Timing::report, plainInserts's failure message and main, so that all the figures go to
// standard output in one stream.
QTextStream out(stdout);

// A customer as the rules need it: its code, its place (ocode) and its price number
// (multypriceno), which GetUnitPrice is given to choose the price.
struct Partner {
  QString code;
  int ocode;
  int priceNo;
};

// One generated slip line; side 1 is a sale and goes into table sale, side 0 a buy into table buy.
struct Line {
  int side;
  Partner partner;
  QString pcode;
  double qnt;
  int scode;
  // Filled by the rules' run, reused by the plain one.
  double price = 0;
  double supply = 0;
  double vat = 0;
};

// `parts` is spliced into the IN list as text, not bound. It is called with "1, 2" for buyers and
// "0, 2" for sellers, so a customer of part 2 can be picked on either side.
std::vector<Partner> partners(const QString& parts) {
  std::vector<Partner> list;
  DbQuery q(QStringLiteral("SELECT code, ocode, multypriceno FROM customer WHERE part IN (%1)"
                           " ORDER BY code")
                .arg(parts));
  while (q.next()) list.push_back({q.text(0), int(q.number(1)), int(q.number(2))});
  return list;
}

// The same seed gives the same lines on the same business, so two runs with the same seed compare.
std::vector<Line> makeLines(int count, std::uint64_t seed) {
  shape::Random r(seed);
  const auto buyers = partners(QStringLiteral("1, 2"));
  const auto sellers = partners(QStringLiteral("0, 2"));
  std::vector<QString> products;
  DbQuery q(QStringLiteral("SELECT code FROM product_m WHERE code <> '000000' ORDER BY code"));
  while (q.next()) products.push_back(q.text(0));
  const shape::Skewed pickBuyer(int(buyers.size()), 1.0);
  const shape::Skewed pickSeller(int(sellers.size()), 1.0);
  const shape::Skewed pickProduct(int(products.size()), 0.9);
  std::vector<Line> lines;
  for (int i = 0; i < count; ++i) {
    Line l;
    // About 78% of lines are sales; a sale takes 1 to 12 pieces, a buy 10 to 60, so buys refill
    // what sales take from stock.
    l.side = r.chance(0.78) ? 1 : 0;
    l.partner =
        l.side == 1 ? buyers[size_t(pickBuyer.pick(r))] : sellers[size_t(pickSeller.pick(r))];
    l.pcode = products[size_t(pickProduct.pick(r))];
    l.qnt = l.side == 1 ? r.between(1, 12) : r.between(10, 60);
    // Store 1 for about 95% of lines, else a store from 2 to 5.
    l.scode = r.chance(0.95) ? 1 : r.between(2, 5);
    lines.push_back(l);
  }
  return lines;
}

// %1 is the table, sale or buy. dc is fixed at 0 and tcode at 1, leaving 13 placeholders that
// rowValues fills in order.
const QString kInsert = QStringLiteral(
    "INSERT INTO %1 (code, ocode, ccode, scode, pcode, qnt, price, amount, tax, dc, total,"
    " dealdate, charge, regucode, tcode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 1)");

// Line codes and dates of a run: 5,000 lines a day, from `first` on, so
// that the four-digit serial of a day's codes never runs out.
struct LineKey {
  QString code;
  QString date;
};
// Example: first 2027-01-01, i = 12345 gives day 2027-01-03 (12345 / 5000 = 2), serial 2346 (12345
// % 5000 + 1), so the code is "270103" + g_sUCode + "2346" and the date "2027-01-03".
LineKey lineKey(const QDate& first, size_t i) {
  const QDate day = first.addDays(qint64(i / 5000));
  return {day.toString(QStringLiteral("yyMMdd")) + g_sUCode +
              QStringLiteral("%1").arg(qulonglong(i % 5000 + 1), 4, 10, QLatin1Char('0')),
          day.toString(QStringLiteral("yyyy-MM-dd"))};
}

// The order follows kInsert's placeholders; total is supply plus VAT, and charge and regucode both
// take the user code.
SqlParams rowValues(const Line& l, const LineKey& key) {
  return {key.code, l.partner.ocode, l.partner.code,   l.scode,  l.pcode,  l.qnt,   l.price,
          l.supply, l.vat,           l.supply + l.vat, key.date, g_sUCode, g_sUCode};
}

struct Timing {
  std::vector<double> us;
  double seconds = 0;
  // Percentiles are read from a sorted copy at the index rounded down: with 20,000 samples p99 is
  // element 19,799. Lines per second use the loop's whole time, not the sum of the samples.
  void report(const char* what, size_t lines, double statements) const {
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) { return sorted[size_t(q * double(sorted.size() - 1))]; };
    out << QStringLiteral("%1 %2 lines/s   p50 %3 us   p99 %4 us   %5 statements/line\n")
               .arg(QLatin1String(what), -30)
               .arg(double(lines) / seconds, 8, 'f', 0)
               .arg(at(0.5), 7, 'f', 0)
               .arg(at(0.99), 7, 'f', 0)
               .arg(statements, 5, 'f', 1);
  }
};

// Through the rules, as the slip editor saves a new line.
Timing throughRules(std::vector<Line>& lines, bench::CountingConnection& counted) {
  Timing t;
  // The wrapped connection counts every statement it runs, so the difference over the loop gives
  // the statements per line.
  const qint64 before = counted.statements;
  QElapsedTimer all;
  all.start();
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& l = lines[i];
    QElapsedTimer one;
    one.start();
    // The place is global; it is switched to each line's partner's place before its price, VAT and
    // postings are worked out.
    g_iOCode = short(l.partner.ocode);
    l.price = GetSpecialPrice(l.partner.code, l.pcode, l.side);
    // A special price of 0 means none, so the unit price is taken instead.
    if (l.price == 0) l.price = GetUnitPrice(l.pcode, l.side, l.partner.code, l.partner.priceNo);
    CalcSupplyVAT(l.partner.code, l.pcode, l.qnt, l.price, l.supply, l.vat);
    // If a statement throws, the transaction is never committed and the exception goes up to
    // main's catch.
    DbTransaction tx(DbTransaction::Failure::Throw);
    ExecOrThrow(kInsert.arg(l.side == 1 ? QStringLiteral("sale") : QStringLiteral("buy")),
                rowValues(l, lineKey(QDate(2027, 1, 1), i)));
    UpdateCustBalance(l.partner.code, l.supply + l.vat, l.side);
    UpdateRealStock(l.pcode, l.side == 1 ? -l.qnt : l.qnt, l.scode, l.partner.ocode);
    tx.commit();
    t.us.push_back(double(one.nsecsElapsed()) / 1000.0);
  }
  t.seconds = double(all.nsecsElapsed()) / 1e9;
  t.report("through the rules", lines.size(),
           double(counted.statements - before) / double(lines.size()));
  return t;
}

// The same rows by plain INSERTs prepared once.
Timing plainInserts(const std::vector<Line>& lines, bench::CountingConnection& counted) {
  Timing t;
  db::Error err;
  // Indexed by side: 0 is buy, 1 is sale, matching Line::side.
  std::unique_ptr<db::Statement> insert[2] = {
      counted.prepare(kInsert.arg(QStringLiteral("buy")), &err),
      counted.prepare(kInsert.arg(QStringLiteral("sale")), &err)};
  const qint64 before = counted.statements;
  QElapsedTimer all;
  all.start();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    QElapsedTimer one;
    one.start();
    counted.begin(&err);
    db::Statement& s = *insert[l.side];
    // The statement is reused for every line, so it is reset before the new values are bound.
    s.reset();
    // Uses the prices, supply and VAT that throughRules filled in, so it must run after it.
    s.bindAll(rowValues(l, lineKey(QDate(2028, 1, 1), i)));
    // On a failed step the timing so far is returned without a report.
    if (s.step() == db::Statement::StepResult::Failed) {
      out << "plain insert failed: " << s.error().message << "\n";
      return t;
    }
    counted.commit(&err);
    t.us.push_back(double(one.nsecsElapsed()) / 1000.0);
  }
  t.seconds = double(all.nsecsElapsed()) / 1e9;
  // The statements counted per line: BEGIN, COMMIT (the INSERT was prepared once).
  t.report("plain bound INSERTs", lines.size(),
           double(counted.statements - before) / double(lines.size()) + 1);
  return t;
}

// One call timed once, in milliseconds; there are no repetitions or median here.
double milliseconds(const std::function<void()>& run) {
  QElapsedTimer t;
  t.start();
  run();
  return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  QString source;
  int count = 20000;
  std::uint64_t seed = 7;
  QString sync = QStringLiteral("full");
  // Any argument that is not an option is taken as the folder; if there are several, the last one
  // wins.
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--lines") && i + 1 < args.size())
      count = args[++i].toInt();
    else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
      seed = args[++i].toULongLong();
    else if (args[i] == QLatin1String("--sync") && i + 1 < args.size())
      sync = args[++i];
    else
      source = args[i];
  }
  // A non-numeric --lines gives 0 and is refused here.
  if (source.isEmpty() || count <= 0) {
    QTextStream(stderr) << "usage: posting_bench FOLDER [--lines N] [--seed N]"
                           " [--sync full|normal|off]\n";
    return 2;
  }

  // A copy, so that the generated business stays as it was made.
  QTemporaryDir copy;
  const QString folder = copy.filePath(QStringLiteral("program"));
  QDir().mkpath(folder + QStringLiteral("/DBS"));
  if (!QFile::copy(source + QStringLiteral("/DBS/dbMain.db"),
                   folder + QStringLiteral("/DBS/dbMain.db"))) {
    QTextStream(stderr) << source << "/DBS/dbMain.db cannot be copied\n";
    return 1;
  }
  QString error;
  SetProgramFolder(folder);
  if (!SetupProgramFolder(folder, &error)) return 1;
  bench::AnsweringSeam seam(seed + 1);
  // The clock is fixed at the first day of the rules' line dates.
  seam.m_now = QDateTime(QDate(2027, 1, 1), QTime(10, 0));
  InstallSeam(&seam);
  g_sAppName = QString::fromUtf8(kAppTitle);
  if (!OpenConnection(g_oMainConn, folder + QStringLiteral("/DBS/dbMain.db"), QString())) return 1;
  db::Error err;
  g_oMainConn->execScript(QStringLiteral("PRAGMA synchronous = %1").arg(sync.toUpper()), &err);
  // The counting wrapper takes the main connection over and is then put back as the main
  // connection, which owns it; `counted` stays valid as long as g_oMainConn holds it.
  auto* counted = new bench::CountingConnection(std::move(g_oMainConn));
  g_oMainConn.reset(counted);
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  g_sDBFolder = folder + QStringLiteral("/DBS");
  if (!ReadOptions()) return 1;

  out << QStringLiteral("%1 lines, synchronous = %2 (built as %3)\n")
             .arg(count)
             .arg(sync, QLatin1String(BELMOOR_BUILD_FLAGS));
  std::vector<Line> lines = makeLines(count, seed);
  try {
    // The order matters: the plain run reuses the values the rules' run wrote into `lines`.
    const Timing rules = throughRules(lines, *counted);
    const Timing plain = plainInserts(lines, *counted);
    out << QStringLiteral("ratio (rules / plain time)      %1\n")
               .arg(rules.seconds / plain.seconds, 0, 'f', 2);
    out << QStringLiteral("special prices asked %1, stock warnings %2, other boxes %3\n")
               .arg(seam.questions)
               .arg(seam.stockWarnings)
               .arg(seam.failures);

    // The report database is made in the DBS folder before the balance queries and scratch copies
    // below, and closed again after them.
    if (!CreateRPTFile(g_sDBFolder)) return 1;
    // throughRules left the place at the last line's partner's place; the balance queries are read
    // for place 1.
    g_iOCode = 1;
    const qint64 placeCustomers =
        GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM customer WHERE ocode = 1")).toLongLong();
    out << QStringLiteral("GetCustPrev, all %1 customers of place 1   %2 ms\n")
               .arg(placeCustomers)
               .arg(milliseconds([] {
                      // The date is the day before the first line that either run added.
                      GetCustPrev(QStringLiteral("2026-12-31"), QString(), 2, false, nullptr,
                                  false);
                    }),
                    0, 'f', 1);
    // The customer with the most sale lines, the lines just posted included.
    const QString busiest =
        GetSQLValue(
            QStringLiteral("SELECT ccode FROM sale GROUP BY ccode ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString();
    const qint64 busiestLines =
        GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM sale WHERE ccode = ?"), {busiest})
            .toLongLong();
    out << QStringLiteral(
               "GetCustBalance, busiest customer (%1 lines): closed months %2 ms,"
               " all three years %3 ms\n")
               .arg(busiestLines)
               .arg(milliseconds([&] { GetCustBalance(busiest, 1, QStringLiteral("2026-12-31")); }),
                    0, 'f', 2)
               .arg(milliseconds([&] {
                      GetCustBalance(busiest, 1, QStringLiteral("2026-12-31"),
                                     QStringLiteral("0000-00-01"));
                    }),
                    0, 'f', 2);
    out << QStringLiteral("LoadTmpProduct   %1 ms\n")
               .arg(milliseconds([] { LoadTmpProduct(nullptr); }), 0, 'f', 1);
    out << QStringLiteral("LoadTmpSHouse    %1 ms\n")
               .arg(milliseconds([] { LoadTmpSHouse(); }), 0, 'f', 1);
    out << QStringLiteral("LoadTmpCustomer  %1 ms\n")
               .arg(milliseconds([] { LoadTmpCustomer(nullptr); }), 0, 'f', 1);
  } catch (const DbException& e) {
    // Any database failure of the runs or the queries ends the program with 1.
    QTextStream(stderr) << "failed: " << e.info().description << "\n";
    return 1;
  }
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
