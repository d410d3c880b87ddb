// AutoCalc's shortcut held against the long way. After random writes of
// every kind a line's cost is made from, each AutoCalc(from, to) may pass
// over a line at 0 only where a run like the one that left it at 0 — the
// same method and window, from the same start, to the query's end, trusting
// no mark — leaves it at 0 again: a mark that outlives what its line is
// costed from hides a cost from the profit report until something else
// starts a run, and no hand-picked case finds every such write. The start
// is the marking run's own because the walk's result may depend on it (the
// outgoings before a period go as sums, a closed month's layers stand for
// the walk before them); a run of the query's own start is the costing as
// it always was, and the lines it visits are not compared.
//
// One test a seed (…/seed3). CTest runs the seeds 1 to 5; with
// BELMOOR_RANDOM_SEEDS=200 in the environment the program runs the seeds 1
// to 200 instead. A failure names its seed and step and lists the steps up
// to it; --gtest_filter='*/seed17' runs seed 17 again.
#include <gtest/gtest.h>

#include <QDate>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <random>
#include <vector>

#include "business/closed_month.h"
#include "business/costing/cost_of_sales.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "costing_fixture.h"
#include "platform/interaction.h"
#include "program_fixture.h"
#include "rules_fixture.h"
#include "tools/month_closing.h"

namespace zero_cost_marks_random {

using costing_test::num;
using rules_test::RecordingProgress;

constexpr int kSeedsInCi = 5;
constexpr int kSteps = 200;

// The entries make R00001 or R00002 of R00004, at times of R00003 too.
const char* const kProducts[] = {"R00001", "R00002", "R00003", "R00004"};
const char* const kComponent = "R00004";

// What every write and query of a seed may pick from: few places, days and
// prices, so that lines meet on a day, in a layer and in an average.
const int kDays[] = {1, 2, 10, 15, 20, 28};
const double kBuyPrices[] = {0, 0.4, 1, 100, 150};
const double kReceiptPrices[] = {0, 90, 120};
const double kRegisteredPrices[] = {0, 0, 60, 100};

std::vector<int> seeds() {
  const int asked = qEnvironmentVariableIntValue("BELMOOR_RANDOM_SEEDS");
  std::vector<int> out;
  for (int seed = 1; seed <= (asked > 0 ? asked : kSeedsInCi); ++seed) out.push_back(seed);
  return out;
}

QString day(int month, int dayOfMonth) {
  return QStringLiteral("2026-%1-%2")
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(dayOfMonth, 2, 10, QLatin1Char('0'));
}

QStringList column(const QString& sql, const SqlParams& params = {}) {
  QStringList out;
  DbQuery rows(sql, params);
  while (rows.next()) out << rows.text(0);
  return out;
}

// The sales lines at the session's place that a method costs (docs/costing.md:
// first in, first out the walk's lines, the price methods those with a price
// row at the place), of the period, still at 0, earliest first.
struct ZeroLine {
  QString code;
  QString text;  // what a failure says of the line
  QString dealdate;
};
std::vector<ZeroLine> linesAtZero(int method, const QString& from, const QString& to) {
  std::vector<ZeroLine> out;
  DbQuery rows(
      QStringLiteral("SELECT s.code, s.pcode, s.scode, s.dealdate, s.qnt, s.tcode FROM sale AS s"
                     " JOIN product_m AS p ON p.code = s.pcode") +
          (method == kCostFifo ? QString()
                               : QStringLiteral(" JOIN product_d AS pd ON pd.pcode = s.pcode"
                                                " AND pd.ocode = s.ocode")) +
          QStringLiteral(" WHERE s.ocode = ? AND s.dealdate BETWEEN ? AND ? AND s.qnt <> 0"
                         " AND p.hidden = 0 AND s.pcode <> '000000' AND s.cost = 0"
                         " ORDER BY s.dealdate, s.code"),
      {g_iOCode, from, to});
  while (rows.next())
    out.push_back({rows.text(0),
                   QStringLiteral("%1 (%2, warehouse %3, %4, qnt %5, tcode %6)")
                       .arg(rows.text(0), rows.text(1), rows.text(2), rows.text(3),
                            num(rows.number(4)), rows.text(5)),
                   rows.text(3)});
  return out;
}

// One seed's walk through the writes, runs and queries. Rows are written
// with plain SQL, as any window or workstation may write them (the
// triggers watch every writer), and only where the program lets a window
// write: no dated row in a closed month, no opening stock once a month is
// closed. The closing and its reopening go through the closing window's
// functions.
class RandomBooks {
 public:
  RandomBooks(int seed, ScriptedSeam& seam) : m_seed(seed), m_rng(unsigned(seed)), m_seam(seam) {}

  void step(int n) {
    m_step = n;
    struct Kind {
      int weight;
      void (RandomBooks::*run)();
    };
    // clang-format off
    static const Kind kinds[] = {
        {14, &RandomBooks::buy},         {4, &RandomBooks::changeBuy},
        {14, &RandomBooks::sell},        {5, &RandomBooks::changeSale},
        {5, &RandomBooks::adjust},       {5, &RandomBooks::move},
        {4, &RandomBooks::produce},      {2, &RandomBooks::changeProduction},
        {2, &RandomBooks::changeOrDropMovement},
        {3, &RandomBooks::opening},      {4, &RandomBooks::registeredPrice},
        {3, &RandomBooks::method},       {2, &RandomBooks::decimals},
        {2, &RandomBooks::closeMonths},  {2, &RandomBooks::reopen},
        {5, &RandomBooks::windowRun},    {24, &RandomBooks::query},
    };
    // clang-format on
    int roll = pick(100);
    for (const Kind& kind : kinds) {
      if (roll < kind.weight) {
        (this->*kind.run)();
        break;
      }
      roll -= kind.weight;
    }
    for (const ScriptedSeam::Box& box : m_seam.boxes)
      if (box.text != QStringLiteral("매출원가 계산이 완료되었습니다.") &&
          box.text != QStringLiteral("기간내 출고자료가 존재하지 않습니다."))
        ADD_FAILURE() << where() << "a box: " << box.text.toStdString();
    m_seam.boxes.clear();
  }

  int queries() const { return m_queries; }
  int queriesWithoutRun() const { return m_withoutRun; }

 private:
  int pick(int n) { return int(m_rng() % unsigned(n)); }
  template <class T, size_t N>
  T oneOf(const T (&values)[N]) {
    return values[pick(int(N))];
  }
  bool chance(int percent) { return pick(100) < percent; }
  QString product() { return QString::fromLatin1(oneOf(kProducts)); }
  // Most rows at the first place and warehouse, so that a line meets the
  // receipts and the other lines of its stock often.
  int place() { return chance(70) ? 1 : 2; }
  int warehouse() { return chance(70) ? 1 : 2; }

  // The first month a window may still write in.
  int firstOpenMonth() const {
    return g_sLockMon.isEmpty() || g_sLockMon == QLatin1String("000000")
               ? 1
               : g_sLockMon.mid(4, 2).toInt() + 1;
  }
  QString openFrom() const { return day(firstOpenMonth(), 1); }
  QString openDate() {
    const int first = firstOpenMonth();
    return day(first + pick(5 - first), oneOf(kDays));
  }
  // A query's or run's period: any days of January to April, closed
  // months too; now and then whole months.
  std::pair<QString, QString> period() {
    const bool months = chance(30);
    const int a = 1 + pick(4);
    const int b = 1 + pick(4);
    const int firstMonth = std::min(a, b);
    const int lastMonth = std::max(a, b);
    if (months)
      return {day(firstMonth, 1), day(lastMonth, QDate(2026, lastMonth, 1).daysInMonth())};
    QString from = day(a, oneOf(kDays));
    QString to = day(b, oneOf(kDays));
    if (to < from) std::swap(from, to);
    return {from, to};
  }
  // A row of `table` dated in an open month, by `key`; empty when none.
  QString openRow(const QString& table, const QString& key) {
    const QStringList rows =
        column(QStringLiteral("SELECT %1 FROM %2 WHERE dealdate >= ? ORDER BY %1").arg(key, table),
               {openFrom()});
    return rows.isEmpty() ? QString() : rows[pick(int(rows.size()))];
  }

  void note(const QString& what) { m_log << QStringLiteral("%1: %2").arg(m_step).arg(what); }
  std::string where() const {
    return QStringLiteral("seed %1, step %2: ").arg(m_seed).arg(m_step).toStdString();
  }
  void write(const QString& what, const QString& sql, const SqlParams& params) {
    note(what);
    ExecOrThrow(sql, params);
  }

  // A purchase, a return to the supplier now and then, some at price 0 or
  // at a price whose average rounds to 0 at few decimals.
  void buy() {
    const QString code = QStringLiteral("B%1").arg(++m_rows);
    const int p = place();
    const int w = warehouse();
    const QString pcode = product();
    const QString date = openDate();
    const double qnt = chance(12) ? -1 : 1 + pick(4);
    const double price = oneOf(kBuyPrices);
    write(QStringLiteral("buy %1 %2 at %3/%4 on %5: %6 × %7")
              .arg(code, pcode)
              .arg(p)
              .arg(w)
              .arg(date, num(qnt), num(price)),
          QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, qnt, price,"
                         " total) VALUES (?, ?, 'S00001', ?, ?, ?, ?, ?, ?)"),
          {code, p, w, pcode, date, qnt, price, qnt * price});
  }

  void changeBuy() {
    const QString code = openRow(QStringLiteral("buy"), QStringLiteral("code"));
    if (code.isEmpty()) return;
    switch (pick(4)) {
      case 0: {
        const double price = oneOf(kBuyPrices);
        write(QStringLiteral("purchase %1's price corrected to %2").arg(code, num(price)),
              QStringLiteral("UPDATE buy SET price = ?, total = qnt * ? WHERE code = ?"),
              {price, price, code});
        break;
      }
      case 1: {
        const double qnt = 1 + pick(4);
        write(QStringLiteral("purchase %1's quantity to %2").arg(code, num(qnt)),
              QStringLiteral("UPDATE buy SET qnt = ?, total = ? * price WHERE code = ?"),
              {qnt, qnt, code});
        break;
      }
      case 2: {
        const QString date = openDate();
        write(QStringLiteral("purchase %1 moved to %2").arg(code, date),
              QStringLiteral("UPDATE buy SET dealdate = ? WHERE code = ?"), {date, code});
        break;
      }
      default:
        write(QStringLiteral("purchase %1 deleted").arg(code),
              QStringLiteral("DELETE FROM buy WHERE code = ?"), {code});
    }
  }

  // A sales line, a return or a sample issue now and then; a code deleted
  // before is used again at times.
  void sell() {
    QString code = QStringLiteral("S%1").arg(++m_rows);
    if (!m_deletedSales.isEmpty() && chance(20)) code = m_deletedSales.takeLast();
    const int p = place();
    const int w = warehouse();
    const QString pcode = product();
    const QString date = openDate();
    const double qnt = chance(12) ? -1 : 1 + pick(3);
    const int tcode = chance(15) ? 2 : 1;
    write(QStringLiteral("sale %1 %2 at %3/%4 on %5: %6 (tcode %7)")
              .arg(code, pcode)
              .arg(p)
              .arg(w)
              .arg(date, num(qnt))
              .arg(tcode),
          QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                         " tcode) VALUES (?, ?, 'C00001', ?, ?, ?, ?, ?)"),
          {code, p, w, pcode, date, qnt, tcode});
  }

  void changeSale() {
    const QString code = openRow(QStringLiteral("sale"), QStringLiteral("code"));
    if (code.isEmpty()) return;
    switch (pick(5)) {
      case 0: {
        const double qnt = chance(15) ? -1 : 1 + pick(3);
        write(QStringLiteral("sale %1's quantity to %2").arg(code, num(qnt)),
              QStringLiteral("UPDATE sale SET qnt = ? WHERE code = ?"), {qnt, code});
        break;
      }
      case 1: {
        const QString date = openDate();
        write(QStringLiteral("sale %1 moved to %2").arg(code, date),
              QStringLiteral("UPDATE sale SET dealdate = ? WHERE code = ?"), {date, code});
        break;
      }
      case 2: {
        const int w = warehouse();
        write(QStringLiteral("sale %1 to warehouse %2").arg(code).arg(w),
              QStringLiteral("UPDATE sale SET scode = ? WHERE code = ?"), {w, code});
        break;
      }
      case 3: {
        const QString pcode = product();
        write(QStringLiteral("sale %1 to product %2").arg(code, pcode),
              QStringLiteral("UPDATE sale SET pcode = ? WHERE code = ?"), {pcode, code});
        break;
      }
      default:
        write(QStringLiteral("sale %1 deleted").arg(code),
              QStringLiteral("DELETE FROM sale WHERE code = ?"), {code});
        m_deletedSales << code;
    }
  }

  // A stock adjustment in (at a price or at 0) or out (its unit cost the
  // run's to write).
  void adjust() {
    const int p = place();
    const int w = warehouse();
    const QString pcode = product();
    const QString date = openDate();
    const double qnt = chance(50) ? -(1 + pick(2)) : 1 + pick(2);
    const double price = qnt > 0 ? oneOf(kReceiptPrices) : 0;
    write(QStringLiteral("adjustment %1 at %2/%3 on %4: %5 × %6")
              .arg(pcode)
              .arg(p)
              .arg(w)
              .arg(date, num(qnt), num(price)),
          QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price)"
                         " VALUES (?, ?, ?, ?, ?, ?)"),
          {date, p, w, pcode, qnt, price});
  }

  // A move between the warehouses of a place or between the places.
  void move() {
    const int from = place();
    const int to = chance(50) ? from : 3 - from;
    const int out = warehouse();
    const int in = to == from ? 3 - out : warehouse();
    const QString pcode = product();
    const QString date = openDate();
    const double qnt = 1 + pick(2);
    const double price = oneOf(kReceiptPrices);
    write(QStringLiteral("move %1 from %2/%3 to %4/%5 on %6: %7 × %8")
              .arg(pcode)
              .arg(from)
              .arg(out)
              .arg(to)
              .arg(in)
              .arg(date, num(qnt), num(price)),
          QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, qnt,"
                         " price, dealdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          {from, to, out, in, pcode, qnt, price, date});
  }

  // A production entry of R00001 or R00002 from the component, R00003
  // too at times.
  void produce() {
    const int p = place();
    const int w = warehouse();
    const QString pcode = QString::fromLatin1(kProducts[pick(2)]);
    const QString date = openDate();
    const double qnt = 1 + pick(2);
    const double price = oneOf(kReceiptPrices);
    const double unitqnt = 1 + pick(2);
    const bool second = chance(30);
    note(QStringLiteral("production of %1 at %2/%3 on %4: %5 × %6 from %7 × %8%9")
             .arg(pcode)
             .arg(p)
             .arg(w)
             .arg(date, num(qnt), num(price), QString::fromLatin1(kComponent), num(unitqnt),
                  second ? QStringLiteral(" and R00003 × 1") : QString()));
    const qint64 code =
        GetSQLValue(QStringLiteral("INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt,"
                                   " price) VALUES (?, ?, ?, ?, ?, ?) RETURNING code"),
                    {p, w, date, pcode, qnt, price})
            .toLongLong();
    const QString component = QStringLiteral(
        "INSERT INTO makelist_d (code, pcode, unitqnt, qnt)"
        " VALUES (?, ?, ?, ?)");
    ExecOrThrow(component, {code, QString::fromLatin1(kComponent), unitqnt, unitqnt * qnt});
    if (second) ExecOrThrow(component, {code, QStringLiteral("R00003"), 1.0, qnt});
  }

  void changeProduction() {
    const QString code = openRow(QStringLiteral("makelist_m"), QStringLiteral("code"));
    if (code.isEmpty()) return;
    switch (pick(3)) {
      case 0:
        write(QStringLiteral("production %1 deleted").arg(code),
              QStringLiteral("DELETE FROM makelist_m WHERE code = ?"), {code.toLongLong()});
        break;
      case 1: {
        const double qnt = 1 + pick(4);
        write(QStringLiteral("production %1's component quantity to %2").arg(code, num(qnt)),
              QStringLiteral("UPDATE makelist_d SET qnt = ? WHERE code = ? AND pcode = ?"),
              {qnt, code.toLongLong(), QString::fromLatin1(kComponent)});
        break;
      }
      default: {
        const QString date = openDate();
        write(QStringLiteral("production %1 moved to %2").arg(code, date),
              QStringLiteral("UPDATE makelist_m SET dealdate = ? WHERE code = ?"),
              {date, code.toLongLong()});
      }
    }
  }

  // An adjustment or a move of an open month typed over or deleted.
  void changeOrDropMovement() {
    const QString table = chance(50) ? QStringLiteral("invn_edit") : QStringLiteral("invn_move");
    const QString code = openRow(table, QStringLiteral("code"));
    if (code.isEmpty()) return;
    if (chance(50)) {
      write(QStringLiteral("%1 %2 deleted").arg(table, code),
            QStringLiteral("DELETE FROM %1 WHERE code = ?").arg(table), {code.toLongLong()});
      return;
    }
    const double was = GetSQLValue(QStringLiteral("SELECT qnt FROM %1 WHERE code = ?").arg(table),
                                   {code.toLongLong()})
                           .toDouble();
    const double qnt = (was < 0 ? -1 : 1) * (1 + pick(2));
    write(QStringLiteral("%1 %2's quantity to %3").arg(table, code, num(qnt)),
          QStringLiteral("UPDATE %1 SET qnt = ? WHERE code = ?").arg(table),
          {qnt, code.toLongLong()});
  }

  // The opening stock of a product in a warehouse, as the opening stock
  // window writes it: only while no month is closed.
  void opening() {
    if (AnyMonthClosed()) return;
    const int p = place();
    const int w = warehouse();
    const QString pcode = product();
    const SqlParams key{p, w, pcode};
    const bool there = CountRows(QStringLiteral("invn_base"),
                                 QStringLiteral("yyyymm = '000000' AND ocode = ? AND scode = ?"
                                                " AND pcode = ?"),
                                 key) > 0;
    if (there && chance(30)) {
      write(QStringLiteral("opening of %1 at %2/%3 deleted").arg(pcode).arg(p).arg(w),
            QStringLiteral("DELETE FROM invn_base WHERE yyyymm = '000000' AND ocode = ?"
                           " AND scode = ? AND pcode = ?"),
            key);
      return;
    }
    const double qnt = chance(15) ? -1 : 1 + pick(4);
    const double price = oneOf(kReceiptPrices);
    const QString what = QStringLiteral("opening of %1 at %2/%3: %4 × %5")
                             .arg(pcode)
                             .arg(p)
                             .arg(w)
                             .arg(num(qnt), num(price));
    if (there)
      write(what,
            QStringLiteral("UPDATE invn_base SET qnt = ?, price = ? WHERE yyyymm = '000000'"
                           " AND ocode = ? AND scode = ? AND pcode = ?"),
            {qnt, price, p, w, pcode});
    else
      write(what,
            QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate,"
                           " qnt) VALUES ('000000', ?, ?, ?, ?, '0000-00-00', ?)"),
            {p, w, pcode, price, qnt});
  }

  void registeredPrice() {
    const int p = place();
    const QString pcode = product();
    const double price = oneOf(kRegisteredPrices);
    note(QStringLiteral("buy price of %1 at %2: %3").arg(pcode).arg(p).arg(num(price)));
    rules_test::setPrices(pcode, p, price, 0);
  }

  void method() {
    m_method = pick(3);
    m_sub = pick(4);
    note(QStringLiteral("method %1, window %2").arg(m_method).arg(m_sub));
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(m_method)));
    ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QString::number(m_sub)));
  }

  void decimals() {
    const int places = pick(3);
    note(QStringLiteral("price decimals %1").arg(places));
    ASSERT_TRUE(WriteSetting(Setting::PriDec, QString::number(places)));
  }

  // The closing window: from the first open month to a month it picks,
  // refused as the window refuses.
  void closeMonths() {
    const QString from = FirstOpenMonth();
    const QString to = QStringLiteral("2026-%1").arg(1 + pick(3), 2, 10, QLatin1Char('0'));
    if (from.isEmpty() || !CloseMonthsRefusal(from, to, Seam().today()).isEmpty()) return;
    note(QStringLiteral("months %1 to %2 closed").arg(from, to));
    EXPECT_TRUE(CloseMonths(from, to)) << where();
  }

  void reopen() {
    const QString month = QStringLiteral("2026-%1").arg(1 + pick(3), 2, 10, QLatin1Char('0'));
    if (!IsMonthClosed(month)) return;
    note(QStringLiteral("closing reopened from %1").arg(month));
    EXPECT_TRUE(ReopenFrom(month)) << where();
  }

  // The cost window's "계산시작" at either place, by any method.
  void windowRun() {
    g_iOCode = short(place());
    const int method = pick(3);
    const int sub = pick(4);
    const auto [from, to] = period();
    note(QStringLiteral("window run at %1 by method %2, window %3, %4 to %5")
             .arg(g_iOCode)
             .arg(method)
             .arg(sub)
             .arg(from, to));
    EXPECT_TRUE(RunCostOfSales(method, sub, from, to, false, nullptr)) << where();
    ranFrom(method, sub, from, to);
  }

  // A profit query at either place: AutoCalc, then the long way over the
  // lines it passed over at 0, then the same query again, which starts no
  // run.
  void query() {
    g_iOCode = short(place());
    const auto [from, to] = period();
    note(QStringLiteral("AutoCalc at %1, %2 to %3").arg(g_iOCode).arg(from, to));
    const QHash<QString, QString> before = linesAsTheyStand(from, to);
    RecordingProgress first;
    ASSERT_TRUE(AutoCalc(from, to, &first)) << where();
    ++m_queries;
    // The run starts at its earliest line: one at 0 without a mark it
    // trusts, which the run costs or marks. No line before it changes.
    QString start;
    const QHash<QString, QString> after = linesAsTheyStand(from, to);
    for (auto line = after.cbegin(); line != after.cend(); ++line)
      if (before.value(line.key()) != *line) {
        const QString date = line->section(QLatin1Char('|'), 0, 0);
        if (start.isEmpty() || date < start) start = date;
      }
    if (first.calls.isEmpty()) {
      ++m_withoutRun;
      EXPECT_TRUE(start.isEmpty()) << where() << "a query without a run changed a line";
    } else {
      ASSERT_FALSE(start.isEmpty()) << where() << "a run changed no line";
      ranFrom(m_method, m_sub, start, to);
    }
    if (!sameByTheLongWay(from, start.isEmpty() ? to : dayBefore(start), to)) return;
    RecordingProgress again;
    EXPECT_TRUE(AutoCalc(from, to, &again)) << where();
    EXPECT_TRUE(again.calls.isEmpty()) << where() << "the same query again started a run\n"
                                       << m_log.join(QLatin1Char('\n')).toStdString();
  }

  static QString dayBefore(const QString& date) {
    return QDate::fromString(date, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
  }

  // The session place's lines of the period, each as its date, cost and
  // mark: what a run changes of the lines it visits.
  static QHash<QString, QString> linesAsTheyStand(const QString& from, const QString& to) {
    QHash<QString, QString> out;
    DbQuery rows(QStringLiteral("SELECT s.code, s.dealdate, s.cost, z.* FROM sale AS s"
                                " LEFT JOIN sale_zerocost AS z ON z.code = s.code"
                                " WHERE s.ocode = ? AND s.dealdate BETWEEN ? AND ?"),
                 {g_iOCode, from, to});
    while (rows.next()) {
      QStringList fields;
      for (int c = 1; c < rows.columnCount(); ++c) fields << rows.text(c);
      out.insert(rows.text(0), fields.join(QLatin1Char('|')));
    }
    return out;
  }

  // A run at the session's place left these lines at 0: the evidence each
  // mark it wrote or kept stands for.
  void ranFrom(int method, int sub, const QString& start, const QString& end) {
    for (const ZeroLine& line : linesAtZero(method, start, end))
      m_leftAtZero[line.code] = {method, sub, start, end};
  }

  // The long way for the lines at 0 of [from, upTo] the query passed over:
  // for each, a run like the one that left it at 0 — its method and window,
  // from its start — to the query's end `to`, trusting no mark, inside a
  // transaction rolled back after, so that the costs and marks the shortcut
  // goes on from stay as they were.
  bool sameByTheLongWay(const QString& from, const QString& upTo, const QString& to) {
    if (upTo < from) return true;
    QMap<QString, std::vector<ZeroLine>> byStart;
    QStringList unexplained;
    for (const ZeroLine& line : linesAtZero(m_method, from, upTo)) {
      const auto run = m_leftAtZero.constFind(line.code);
      if (run == m_leftAtZero.constEnd() || run->method != m_method)
        unexplained << line.text;
      else
        byStart[run->start].push_back(line);
    }
    QStringList costed;
    for (auto group = byStart.cbegin(); group != byStart.cend(); ++group) {
      DbTransaction scratch;
      EXPECT_TRUE(RunCostOfSales(m_method, m_sub, group.key(), to, true, nullptr)) << where();
      for (const ZeroLine& line : *group) {
        const double cost =
            GetSQLValue(QStringLiteral("SELECT cost FROM sale WHERE code = ?"), {line.code})
                .toDouble();
        if (cost != 0) {
          const LeftAtZero& run = m_leftAtZero[line.code];
          costed << QStringLiteral("%1 costs %2 from %3 (left at 0 by a run of %3 to %4)")
                        .arg(line.text, num(cost), run.start, run.end);
        }
      }
      scratch.rollback();
    }
    if (costed.isEmpty() && unexplained.isEmpty()) return true;
    ADD_FAILURE() << where()
                  << QStringLiteral(
                         "AutoCalc(%1, %2) at place %3 by method %4, window %5 passed over"
                         " lines at 0 that the long way costs:\n  %6\nand lines no run of"
                         " its method left at 0:\n  %7\nprice decimals %8; the steps:\n%9")
                         .arg(from, to)
                         .arg(g_iOCode)
                         .arg(m_method)
                         .arg(m_sub)
                         .arg(costed.join(QStringLiteral("\n  ")),
                              unexplained.join(QStringLiteral("\n  ")))
                         .arg(g_nPriDec)
                         .arg(m_log.join(QLatin1Char('\n')))
                         .toStdString();
    return false;
  }

  // The run that last left a line at 0.
  struct LeftAtZero {
    int method = 0;
    int sub = 0;
    QString start;
    QString end;
  };

  int m_seed;
  std::mt19937 m_rng;
  ScriptedSeam& m_seam;
  int m_step = 0;
  int m_rows = 0;
  int m_method = kCostFifo;
  int m_sub = kWindowDay;
  QStringList m_deletedSales;
  QStringList m_log;
  QHash<QString, LeftAtZero> m_leftAtZero;  // by line
  int m_queries = 0;
  int m_withoutRun = 0;
};

class ZeroCostMarksRandomTest : public ProgramFolderTest,
                                public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    costing_test::clearMovements();
    g_iOCode = 1;
    g_sLockMon = QStringLiteral("000000");
    ASSERT_TRUE(WriteSetting(Setting::PriDec, QStringLiteral("0")));
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(kCostFifo)));
    ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QString::number(kWindowDay)));
    ExecOrThrow(
        QStringLiteral("INSERT INTO office (code, compname, def_scode)"
                       " VALUES (2, '지점', 2)"));
    ExecOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '둘째창고')"));
    // A buy price at one place and not at the other, none at all, and no
    // price row at place 2: each charges a line left without layers apart.
    const struct {
      const char* code;
      double place1;
      double place2;  // below 0: no price row
    } products[] = {
        {"R00001", 100, 120},
        {"R00002", 0, 80},
        {"R00003", 0, -1},
        {"R00004", 0, 50},
    };
    for (const auto& p : products) {
      const QString code = QString::fromLatin1(p.code);
      costing_test::product(code, p.place1);
      if (p.place2 >= 0) rules_test::setPrices(code, 2, p.place2, 0);
    }
  }
};

TEST_P(ZeroCostMarksRandomTest, AutoCalcLeavesAtZeroOnlyWhatTheLongWayLeavesAtZero) {
  RandomBooks books(GetParam(), seam);
  // The steps after a failure would only repeat it.
  for (int n = 1; n <= kSteps && !HasFailure(); ++n) books.step(n);
  RecordProperty("queries", books.queries());
  RecordProperty("queriesWithoutRun", books.queriesWithoutRun());
  // Trusting no mark at all would pass the comparison: the shortcut must
  // still spare runs, beyond the query repeated at once.
  if (!HasFailure()) {
    EXPECT_GT(books.queriesWithoutRun(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ZeroCostMarksRandomTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "seed" + std::to_string(info.param);
                         });

}  // namespace zero_cost_marks_random
