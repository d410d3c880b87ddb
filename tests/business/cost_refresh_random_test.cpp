// AutoCalc held against the long way over random books. After random
// writes of every kind a line's cost is made from, and of every kind the
// records of the last run watch, each AutoCalc(from, to) of a random
// period at a random place must leave every line of the place — each
// sales line's cost, each issuing adjustment's unit cost — as the long way
// leaves it: the stored method run from the earliest line at 0 of the
// period that it costs to the period's end, or nothing where there is no
// such line. The start is taken before the query; the long way from it, run
// on the state the query left in a transaction rolled back after, must
// then change no line. Costs are no input of a run, so it changes a line
// exactly where the query left it otherwise than the long way from the
// state before would have; no hand-picked case finds every write a record
// outlives.
//
// The periods come back — the same again, from a later day, to another
// day, after a window run of their later part — so that the start moves on
// and back over the records earlier runs left. Trusting no record passes
// every comparison, so the same query at once from the same start must
// start no run, and every seed ends with such a query: a line no method
// costs, then the whole four months until the start stays.
//
// One test a seed (…/seed3). CTest runs the seeds 1 to 5; with
// BELMOOR_RANDOM_SEEDS=200 in the environment the program runs the seeds 1
// to 200 instead. A failure names its seed and step and lists the steps up
// to it; --gtest_filter='*/seed17' runs seed 17 again.
#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QStringList>
#include <random>
#include <tuple>
#include <vector>

#include "business/closed_month.h"
#include "business/costing/cost_of_sales.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "costing_fixture.h"
#include "platform/interaction.h"
#include "program_fixture.h"
#include "rules_fixture.h"
#include "tools/month_closing.h"

namespace cost_refresh_random {

using costing_test::longWayStart;
using costing_test::num;
using costing_test::placeLines;
using rules_test::RecordingProgress;

constexpr int kSeedsInCi = 5;
constexpr int kSteps = 200;

// The entries make R00001 or R00002 of R00004, at times of R00003 too.
const char* const kProducts[] = {"R00001", "R00002", "R00003", "R00004"};
const char* const kComponent = "R00004";
// Sold once, at the end of a seed, and touched by nothing else.
const QString kUntouched = QStringLiteral("R00005");

// What every write and query of a seed may pick from: few places, days and
// prices, so that lines meet on a day, in a layer and in an average.
const int kDays[] = {1, 2, 10, 15, 20, 28};
const double kBuyPrices[] = {0, 0.4, 1, 100, 150};
const double kReceiptPrices[] = {0, 90, 120};
const double kRegisteredPrices[] = {0, 0, 60, 100};
// What a user types over a cost: 0 among them, which moves the long way's
// start.
const double kTypedCosts[] = {0, 0, 45, 130};
const QDate kLastDay(2026, 4, 30);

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

QDate dateOf(const QString& text) { return QDate::fromString(text, Qt::ISODate); }

QStringList column(const QString& sql, const SqlParams& params = {}) {
  QStringList out;
  DbQuery rows(sql, params);
  while (rows.next()) out << rows.text(0);
  return out;
}

// What a failure says of a line: its product, warehouse, day and quantity.
QString lineText(const QString& key) {
  const QString code = key.section(QLatin1Char(' '), 1);
  const bool sale = key.startsWith(QLatin1String("sale "));
  DbQuery row(sale ? QStringLiteral("SELECT pcode, scode, dealdate, qnt, tcode FROM sale"
                                    " WHERE code = ?")
                   : QStringLiteral("SELECT pcode, scode, dealdate, qnt, 0 FROM invn_edit"
                                    " WHERE code = ?"),
              {sale ? QVariant(code) : QVariant(code.toLongLong())});
  if (!row.next()) return key + QStringLiteral(" (gone)");
  return QStringLiteral("%1 (%2, warehouse %3, %4, qnt %5%6)")
      .arg(key, row.text(0), row.text(1), row.text(2), num(row.number(3)),
           sale ? QStringLiteral(", tcode ") + row.text(4) : QString());
}

// The lines whose values differ, with `left`'s value and `right`'s.
QStringList differences(const QMap<QString, double>& left, const QString& leftName,
                        const QMap<QString, double>& right, const QString& rightName) {
  QStringList keys = left.keys();
  for (const QString& key : right.keys())
    if (!left.contains(key)) keys << key;
  QStringList out;
  for (const QString& key : keys)
    if (!left.contains(key) || !right.contains(key) || left.value(key) != right.value(key))
      out << QStringLiteral("%1: %2 %3, %4 %5")
                 .arg(lineText(key),
                      left.contains(key) ? num(left.value(key)) : QStringLiteral("none"), leftName,
                      right.contains(key) ? num(right.value(key)) : QStringLiteral("none"),
                      rightName);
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
        {12, &RandomBooks::buy},         {4, &RandomBooks::changeBuy},
        {15, &RandomBooks::sell},        {5, &RandomBooks::changeSale},
        {5, &RandomBooks::adjust},       {4, &RandomBooks::move},
        {4, &RandomBooks::produce},      {2, &RandomBooks::changeProduction},
        {2, &RandomBooks::changeOrDropMovement},
        {3, &RandomBooks::opening},      {3, &RandomBooks::registeredPrice},
        {2, &RandomBooks::repriceOpening},
        {2, &RandomBooks::hideOrShow},   {4, &RandomBooks::typeCost},
        {3, &RandomBooks::method},       {2, &RandomBooks::decimals},
        {2, &RandomBooks::closeMonths},  {2, &RandomBooks::reopen},
        {5, &RandomBooks::windowRun},    {22, &RandomBooks::query},
    };
    // clang-format on
    int total = 0;
    for (const Kind& kind : kinds) total += kind.weight;
    int roll = pick(total);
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

  // The last queries of a seed: a line that every method leaves at 0 (of a
  // product no other step touches, without stock or buy price), then the
  // whole of the four months at the first place, again and again until the
  // long way's start stays where it is, as it does at that line at the
  // latest. The same query at once must then start no run: trusting no
  // record would start one.
  void lastQueries() {
    m_step = kSteps + 1;
    const QString code = QStringLiteral("S%1").arg(++m_rows);
    write(QStringLiteral("sale %1 %2 at 1/1 on %3: 1 (tcode 1)").arg(code, kUntouched, day(4, 28)),
          QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                         " tcode) VALUES (?, 1, 'C00001', 1, ?, ?, 1, 1)"),
          {code, kUntouched, day(4, 28)});
    const Query whole{1, day(1, 1), kLastDay.toString(Qt::ISODate)};
    const int spared = m_sparedAgain;
    for (int n = 0; n < 20 && m_sparedAgain == spared; ++n)
      if (!ask(whole)) return;
    EXPECT_GT(m_sparedAgain, spared) << where() << "the long way's start never stayed\nthe steps:\n"
                                     << steps();
  }

  int queries() const { return m_queries; }
  int queriesWithStart() const { return m_withStart; }
  int queriesWithoutRun() const { return m_withoutRun; }
  int queriesSpared() const { return m_spared; }
  int repeatsSpared() const { return m_sparedAgain; }

 private:
  // A query's place and period.
  struct Query {
    int place = 1;
    QString from;
    QString to;
  };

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
  // A period of its own: any days of January to April, closed months too;
  // now and then whole months.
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
  // A day from `from` to `to`, both in.
  QString dayBetween(const QDate& from, const QDate& to) {
    return from.addDays(pick(int(from.daysTo(to)) + 1)).toString(Qt::ISODate);
  }
  // One of the last periods queried that were no part of another, most
  // often the latest: parts of parts would soon leave periods without a
  // line.
  const Query* queriedBefore() {
    if (m_queried.empty()) return nullptr;
    const int back = std::min<int>(int(m_queried.size()), 4);
    return &m_queried[m_queried.size() - 1 - size_t(chance(50) ? 0 : pick(back))];
  }
  // A query: now and then one asked before, the same again, from a later
  // day of it or to another day, so that the long way's start moves on and
  // back over the records the runs before left.
  Query nextQuery() {
    if (const Query* was = queriedBefore(); was && chance(60)) {
      Query q = *was;
      const QDate from = dateOf(was->from);
      const QDate to = dateOf(was->to);
      switch (pick(4)) {
        case 0:
          if (from < to) q.from = dayBetween(from.addDays(1), to);
          break;
        case 1:
          q.to = dayBetween(from, kLastDay);
          break;
        default:
          break;
      }
      return q;
    }
    const auto [from, to] = period();
    m_queried.push_back({place(), from, to});
    return m_queried.back();
  }
  // A row of `table` dated in an open month, by `key`; empty when none.
  QString openRow(const QString& table, const QString& key, const QString& also = QString()) {
    const QStringList rows = column(
        QStringLiteral("SELECT %1 FROM %2 WHERE dealdate >= ?%3 ORDER BY %1").arg(key, table, also),
        {openFrom()});
    return rows.isEmpty() ? QString() : rows[pick(int(rows.size()))];
  }

  void note(const QString& what) { m_log << QStringLiteral("%1: %2").arg(m_step).arg(what); }
  std::string where() const {
    return QStringLiteral("seed %1, step %2: ").arg(m_seed).arg(m_step).toStdString();
  }
  std::string steps() const { return m_log.join(QLatin1Char('\n')).toStdString(); }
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

  // The product editor's save of a buy price at a place: the opening lots
  // still at 0 take it in every place, warehouse and month, the closed
  // months' rows too.
  void repriceOpening() {
    const int p = place();
    const QString pcode = product();
    const double price = chance(50) ? 60 : 100;
    note(QStringLiteral("product editor: buy price of %1 at %2 to %3, opening lots at 0 repriced")
             .arg(pcode)
             .arg(p)
             .arg(num(price)));
    rules_test::setPrices(pcode, p, price, 0);
    ExecOrThrow(QStringLiteral("UPDATE invn_base SET price = ?"
                               " WHERE pcode = ? AND indate = '0000-00-00' AND price = 0"),
                {price, pcode});
  }

  // A product hidden from the lists, or shown again: a hidden product's
  // lines are not costed.
  void hideOrShow() {
    const QString pcode = product();
    const int hidden =
        GetSQLValue(QStringLiteral("SELECT hidden FROM product_m WHERE code = ?"), {pcode}).toInt();
    write(QStringLiteral("%1 %2").arg(
              pcode, hidden ? QStringLiteral("shown again") : QStringLiteral("hidden")),
          QStringLiteral("UPDATE product_m SET hidden = ? WHERE code = ?"),
          {hidden ? 0 : 1, pcode});
  }

  // A cost typed over by hand: a sales line's, or an issuing adjustment's
  // unit cost, of an open month.
  void typeCost() {
    const double cost = oneOf(kTypedCosts);
    if (chance(60)) {
      const QString code = openRow(QStringLiteral("sale"), QStringLiteral("code"));
      if (code.isEmpty()) return;
      write(QStringLiteral("sale %1's cost typed as %2").arg(code, num(cost)),
            QStringLiteral("UPDATE sale SET cost = ? WHERE code = ?"), {cost, code});
      return;
    }
    const QString code = openRow(QStringLiteral("invn_edit"), QStringLiteral("code"),
                                 QStringLiteral(" AND qnt < 0"));
    if (code.isEmpty()) return;
    write(QStringLiteral("adjustment %1's unit cost typed as %2").arg(code, num(cost)),
          QStringLiteral("UPDATE invn_edit SET price = ? WHERE code = ?"),
          {cost, code.toLongLong()});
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

  // The cost window's "계산시작" at either place, by any method: of a
  // period of its own, or of the later part of one queried, whose query
  // then starts before the run's records.
  void windowRun() {
    const int method = chance(50) ? m_method : pick(3);
    const int sub = method == m_method && chance(50) ? m_sub : pick(4);
    QString from;
    QString to;
    if (const Query* was = queriedBefore(); was && was->from < was->to && chance(50)) {
      g_iOCode = short(was->place);
      from = dayBetween(dateOf(was->from).addDays(1), dateOf(was->to));
      to = was->to;
    } else {
      g_iOCode = short(place());
      std::tie(from, to) = period();
    }
    note(QStringLiteral("window run at %1 by method %2, window %3, %4 to %5")
             .arg(g_iOCode)
             .arg(method)
             .arg(sub)
             .arg(from, to));
    EXPECT_TRUE(RunCostOfSales(method, sub, from, to, false, nullptr)) << where();
  }

  // The profit report's query at either place; now and then at once a
  // part of its period after it, from a later day or to an earlier one,
  // whose start the first query's records may stand for.
  void query() {
    const Query q = nextQuery();
    if (!ask(q) || !chance(35)) return;
    Query part = q;
    const QDate from = dateOf(q.from);
    const QDate to = dateOf(q.to);
    if (from == to) return;
    if (chance(50))
      part.from = dayBetween(from.addDays(1), to);
    else
      part.to = dayBetween(from, to.addDays(-1));
    ask(part);
  }

  // A query held against the long way; then, where it left the same
  // start, the same query again, which starts no run. False on a failure.
  bool ask(const Query& q) {
    g_iOCode = short(q.place);
    const int other = 3 - q.place;
    const QString start = longWayStart(q.from, q.to);
    note(QStringLiteral("AutoCalc at %1, %2 to %3 (the long way from %4)")
             .arg(q.place)
             .arg(q.from, q.to, start.isEmpty() ? QStringLiteral("nowhere") : start));
    const QMap<QString, double> before = placeLines(q.place);
    const QMap<QString, double> elsewhere = placeLines(other);
    RecordingProgress first;
    if (!AutoCalc(q.from, q.to, &first)) {
      ADD_FAILURE() << where() << "AutoCalc failed";
      return false;
    }
    m_log.last() += first.calls.isEmpty() ? QStringLiteral(": no run") : QStringLiteral(": a run");
    ++m_queries;
    if (!start.isEmpty()) ++m_withStart;
    if (first.calls.isEmpty()) {
      ++m_withoutRun;
      if (!start.isEmpty()) ++m_spared;
    }
    const QMap<QString, double> left = placeLines(q.place);
    const QStringList otherPlace = differences(placeLines(other), QStringLiteral("after"),
                                               elsewhere, QStringLiteral("before"));
    EXPECT_TRUE(otherPlace.isEmpty())
        << where() << "AutoCalc changed lines of the other place:\n  "
        << otherPlace.join(QStringLiteral("\n  ")).toStdString() << "\nthe steps:\n"
        << steps();
    QStringList wrong;
    if (start.isEmpty()) {
      wrong = differences(left, QStringLiteral("by AutoCalc"), before,
                          QStringLiteral("before it (no line at 0: the long way does nothing)"));
    } else {
      DbTransaction scratch;
      EXPECT_TRUE(RunCostOfSales(m_method, m_sub, start, q.to, true, nullptr)) << where();
      const QMap<QString, double> longWay = placeLines(q.place);
      scratch.rollback();
      wrong = differences(left, QStringLiteral("by AutoCalc"), longWay,
                          QStringLiteral("by the long way"));
    }
    if (!wrong.isEmpty()) {
      ADD_FAILURE() << where()
                    << QStringLiteral(
                           "AutoCalc(%1, %2) at place %3 by method %4, window %5, price"
                           " decimals %6, with the long way from %7, %8:\n  %9\nthe steps:\n")
                           .arg(q.from, q.to)
                           .arg(q.place)
                           .arg(m_method)
                           .arg(m_sub)
                           .arg(g_nPriDec)
                           .arg(start.isEmpty() ? QStringLiteral("nowhere") : start,
                                first.calls.isEmpty() ? QStringLiteral("without a run")
                                                      : QStringLiteral("after a run"),
                                wrong.join(QStringLiteral("\n  ")))
                           .toStdString()
                    << steps();
      return false;
    }
    if (longWayStart(q.from, q.to) != start) return otherPlace.isEmpty();
    RecordingProgress again;
    EXPECT_TRUE(AutoCalc(q.from, q.to, &again)) << where();
    if (!again.calls.isEmpty()) {
      ADD_FAILURE() << where()
                    << "the same query again, from the same start, started a run\nthe steps:\n"
                    << steps();
      return false;
    }
    if (!start.isEmpty()) ++m_sparedAgain;
    return otherPlace.isEmpty();
  }

  int m_seed;
  std::mt19937 m_rng;
  ScriptedSeam& m_seam;
  int m_step = 0;
  int m_rows = 0;
  int m_method = kCostFifo;
  int m_sub = kWindowDay;
  QStringList m_deletedSales;
  QStringList m_log;
  std::vector<Query> m_queried;
  int m_queries = 0;
  int m_withStart = 0;
  int m_withoutRun = 0;
  // Without a run where a line was at 0: the query, and the same again.
  int m_spared = 0;
  int m_sparedAgain = 0;
};

class CostRefreshRandomTest : public ProgramFolderTest, public ::testing::WithParamInterface<int> {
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
    costing_test::product(kUntouched, 0);
  }
};

TEST_P(CostRefreshRandomTest, AutoCalcLeavesEveryLineAsTheLongWay) {
  RandomBooks books(GetParam(), seam);
  // The steps after a failure would only repeat it.
  for (int n = 1; n <= kSteps && !HasFailure(); ++n) books.step(n);
  // What the random steps spared, before the last queries.
  RecordProperty("queries", books.queries());
  RecordProperty("queriesWithStart", books.queriesWithStart());
  RecordProperty("queriesWithoutRun", books.queriesWithoutRun());
  RecordProperty("queriesSpared", books.queriesSpared());
  RecordProperty("repeatsSpared", books.repeatsSpared());
  if (!HasFailure()) books.lastQueries();
}

INSTANTIATE_TEST_SUITE_P(Seeds, CostRefreshRandomTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "seed" + std::to_string(info.param);
                         });

}  // namespace cost_refresh_random
