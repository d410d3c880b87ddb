#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

#include "business/costing/cost_of_sales.h"
#include "business/costing/stock_walk.h"
#include "core/database.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "rules_fixture.h"
#include "test_database.h"

// Stock movements written straight into their tables, as the slips and the
// production entry store them, for the costing tests. Every row is at
// place 1 unless said.
namespace costing_test {

// Empties every movement table (the sample's rows too), so that a case
// walks only its own rows.
inline void clearMovements() {
  for (const char* table :
       {"sale", "buy", "invn_move", "invn_edit", "makelist_d", "makelist_m", "invn_base"})
    ExecOrThrow(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// A visible product with its registered buy price at place 1.
inline void product(const QString& code, double buyPrice, int hidden = 0) {
  rules_test::addProduct(code, QStringLiteral("품목") + code, QString(), 1, QString(), 0, hidden);
  rules_test::setPrices(code, 1, buyPrice, 0);
}

inline void bought(const QString& code, const QString& pcode, const QString& date, double qnt,
                   double price, int scode = 1, int ocode = 1) {
  ExecOrThrow(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                             " price, total) VALUES (?, ?, 'S00001', ?, ?, ?, ?, ?, ?)"),
              {code, ocode, scode, pcode, date, qnt, price, qnt * price});
}

// A purchase line with its own total (VAT included), for the averages.
inline void boughtTotal(const QString& code, const QString& pcode, const QString& date, double qnt,
                        double total, int ocode = 1) {
  ExecOrThrow(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                             " price, total) VALUES (?, ?, 'S00001', 1, ?, ?, ?, 0, ?)"),
              {code, ocode, pcode, date, qnt, total});
}

inline void sold(const QString& code, const QString& pcode, const QString& date, double qnt,
                 int scode = 1, double cost = 0, int ocode = 1) {
  ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                             " cost) VALUES (?, ?, 'C00001', ?, ?, ?, ?, ?)"),
              {code, ocode, scode, pcode, date, qnt, cost});
}

inline void moved(const QString& pcode, const QString& date, double qnt, double price, int from,
                  int to) {
  ExecOrThrow(QStringLiteral("INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode,"
                             " qnt, price, dealdate) VALUES (1, 1, ?, ?, ?, ?, ?, ?)"),
              {from, to, pcode, qnt, price, date});
}

// An adjustment; answers its code.
inline qint64 adjusted(const QString& pcode, const QString& date, double qnt, double price,
                       int scode = 1) {
  return GetSQLValue(QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt,"
                                    " price) VALUES (?, 1, ?, ?, ?, ?) RETURNING code"),
                     {date, scode, pcode, qnt, price})
      .toLongLong();
}

// A production entry of `qnt` of `pcode` at unit cost `price`, with its
// component lines (component, consumed quantity, quantity per unit).
struct Component {
  QString pcode;
  double qnt = 0;
  double unitqnt = 0;
};
inline qint64 produced(const QString& pcode, const QString& date, double qnt, double price,
                       std::initializer_list<Component> components, int scode = 1) {
  const qint64 code =
      GetSQLValue(QStringLiteral("INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt,"
                                 " price) VALUES (1, ?, ?, ?, ?, ?) RETURNING code"),
                  {scode, date, pcode, qnt, price})
          .toLongLong();
  for (const Component& c : components)
    ExecOrThrow(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt)"
                               " VALUES (?, ?, ?, ?)"),
                {code, c.pcode, c.unitqnt, c.qnt});
  return code;
}

inline void carried(const QString& yyyymm, const QString& pcode, const QString& indate, double qnt,
                    double price, int scode = 1) {
  ExecOrThrow(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate,"
                             " qnt) VALUES (?, 1, ?, ?, ?, ?, ?)"),
              {yyyymm, scode, pcode, price, indate, qnt});
}

// The numbers as the tests write them: 740, 92.5, -3.
inline QString num(double v) { return QString::number(v, 'g', 12); }

// "code=cost" of every sales line, by code.
inline QString saleCosts() {
  QStringList out;
  DbQuery rows(QStringLiteral("SELECT code, cost FROM sale ORDER BY code"));
  while (rows.next()) out << rows.text(0) + QLatin1Char('=') + num(rows.number(1));
  return out.join(QLatin1Char(' '));
}

// The unit price of every negative adjustment, by code.
inline QString adjustmentPrices() {
  QStringList out;
  DbQuery rows(QStringLiteral("SELECT price FROM invn_edit WHERE qnt < 0 ORDER BY code"));
  while (rows.next()) out << num(rows.number(0));
  return out.join(QLatin1Char(' '));
}

// The long way's start: the earliest deal date of a sales line at the
// session's place whose cost is still 0, in the period, of any product but
// the item typed by name ("000000") — hidden or not, of any quantity, with
// a price row or without; empty where there is none. What AutoCalc runs
// from, as its tests work it out for themselves.
inline QString longWayStart(const QString& from, const QString& to) {
  return NullToStr(GetSQLValue(QStringLiteral("SELECT MIN(dealdate) FROM sale WHERE cost = 0"
                                              " AND dealdate BETWEEN ? AND ? AND ocode = ?"
                                              " AND pcode <> '000000'"),
                               {from, to, g_iOCode}));
}

// What a run writes at a place, as the place's rows hold it: each sales
// line's cost ("sale <code>") and each issuing adjustment's unit cost
// ("adjustment <code>").
inline QMap<QString, double> placeLines(int place) {
  QMap<QString, double> out;
  {
    DbQuery rows(QStringLiteral("SELECT code, cost FROM sale WHERE ocode = ?"), {place});
    while (rows.next()) out.insert(QStringLiteral("sale ") + rows.text(0), rows.number(1));
  }
  DbQuery rows(QStringLiteral("SELECT code, price FROM invn_edit WHERE ocode = ? AND qnt < 0"),
               {place});
  while (rows.next()) out.insert(QStringLiteral("adjustment ") + rows.text(0), rows.number(1));
  return out;
}

// The place's lines as the long way from `start` to `to` leaves them: the
// stored method run on the state as it stands, in a transaction rolled back
// after.
inline QMap<QString, double> longWayLines(const QString& start, const QString& to) {
  const int method = ReadSettingNumber(Setting::CostMethod);
  const int sub = ReadSettingNumber(Setting::CostMethodSub);
  DbTransaction scratch;
  EXPECT_TRUE(RunCostOfSales(method, sub, start, to, true, nullptr));
  const QMap<QString, double> lines = placeLines(g_iOCode);
  scratch.rollback();
  return lines;
}

inline QString differences(const QMap<QString, double>& left, const QMap<QString, double>& right) {
  QStringList out;
  for (auto it = right.cbegin(); it != right.cend(); ++it)
    if (!left.contains(it.key()) || left.value(it.key()) != *it)
      out << QStringLiteral("%1: %2 by AutoCalc, %3 by the long way")
                 .arg(it.key(), num(left.value(it.key())), num(*it));
  return out.join(QStringLiteral("; "));
}

// The profit report's query, checked against the long way: run from the
// start taken before the query on the state the query left, it changes
// nothing. True when the query started a run.
inline bool query(const QString& from, const QString& to) {
  const QString start = longWayStart(from, to);
  const QMap<QString, double> before = placeLines(g_iOCode);
  rules_test::RecordingProgress progress;
  EXPECT_TRUE(AutoCalc(from, to, &progress));
  const QMap<QString, double> left = placeLines(g_iOCode);
  if (start.isEmpty()) {
    EXPECT_EQ(differences(left, before).toStdString(), "") << "no line at 0, yet lines changed";
  } else {
    EXPECT_EQ(differences(left, longWayLines(start, to)).toStdString(), "")
        << "AutoCalc(" << from.toStdString() << ", " << to.toStdString()
        << ") against the long way from " << start.toStdString();
  }
  return !progress.calls.isEmpty();
}

// A layer as "product/warehouse/indate/price:remaining".
inline QString layerText(const QString& pcode, int scode, const costing::Layer& l) {
  return QStringLiteral("%1/%2/%3/%4:%5")
      .arg(pcode)
      .arg(scode)
      .arg(l.indate, num(l.price), num(l.curqnt));
}

// Collects the layers each product and warehouse is left with.
class LayerCollector : public costing::StockVisitor {
 public:
  void walked(const costing::StockKey& key, const std::vector<costing::Layer>& layers) override {
    for (const costing::Layer& l : layers) {
      texts << layerText(key.product, key.warehouse, l);
      all.push_back({key, l});
    }
  }
  QStringList texts;
  std::vector<std::pair<costing::StockKey, costing::Layer>> all;
};

// A setting of the costing, written or the test stops.
inline void setting(Setting s, int value) { ASSERT_TRUE(WriteSetting(s, QString::number(value))); }

// The triggers of the records and of the marks before them, of whatever
// version, by name ("name ON table" on the server, as DROP TRIGGER takes
// them).
inline QStringList recordTriggers() {
  return JoinRows(TestOnServer()
                      ? QStringLiteral("SELECT t.tgname || ' ON ' || c.relname FROM pg_trigger AS t"
                                       " JOIN pg_class AS c ON c.oid = t.tgrelid WHERE NOT"
                                       " t.tgisinternal AND (t.tgname LIKE 'costrun%' OR"
                                       " t.tgname LIKE 'zerocost%') ORDER BY t.tgname")
                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"
                                       " AND (name LIKE 'costrun%' OR name LIKE 'zerocost%')"
                                       " ORDER BY name"),
                  {}, QStringLiteral("|"))
      .split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// Drops the triggers of the records and of the marks whose name holds
// `containing`.
inline void dropRecordTriggers(const QString& containing) {
  for (const QString& trigger : recordTriggers())
    if (trigger.contains(containing)) ExecOrThrow(QStringLiteral("DROP TRIGGER ") + trigger);
}

// A trigger on the purchases under the name an older program gave it,
// running `body` (SQL, NEW the purchase) or nothing.
inline void makeOlderTrigger(const QString& name, const QString& function,
                             const QString& body = QString()) {
  if (TestOnServer()) {
    ExecOrThrow(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS"
                               " $f$BEGIN %2 RETURN NULL; END$f$")
                    .arg(function, body.isEmpty() ? QString() : body + QLatin1Char(';')));
    ExecOrThrow(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON buy FOR EACH ROW EXECUTE"
                               " FUNCTION %2()")
                    .arg(name, function));
  } else {
    ExecOrThrow(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON buy FOR EACH ROW BEGIN %2; END")
                    .arg(name, body.isEmpty() ? QStringLiteral("SELECT 1") : body));
  }
}

}  // namespace costing_test
