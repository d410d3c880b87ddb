#include "business/balances.h"

#include <QDate>

#include "business/progress.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

const QString kBalancesModule = QStringLiteral("modMain_SQL");

// "2005-08-17" → "200508".
QString yyyymmOf(const QString& date) { return date.left(4) + date.mid(5, 2); }

// The latest month with carried balances not later than the date's month;
// the empty text when there is none.
QString carriedMonth(const QString& date) {
  DbQuery row(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ?"),
              {yyyymmOf(date)});
  return row.next() ? row.text(0) : QString();
}

// The first day of a month yyyyMM: "200508" → "2005-08-01"; the opening
// month "000000" (or none) gives "0000-00-01", before every date.
QString firstDayOf(const QString& yyyymm) {
  const QString month = yyyymm.isEmpty() ? QStringLiteral("000000") : yyyymm;
  return month.left(4) + QLatin1Char('-') + month.mid(4, 2) + QStringLiteral("-01");
}

struct SideTables {
  const char* slips;
  const char* settlements;
  const char* balance;
};

SideTables tablesOf(int side) {
  return side == 0 ? SideTables{"buy", "payment", "baln_buy"}
                   : SideTables{"sale", "receive", "baln_sale"};
}

}  // namespace

double GetCustBalanceNow(const QString& ccode, int side) {
  DbQuery row(QStringLiteral("SELECT curn_baln_buy, curn_baln_sale FROM customer WHERE code = ?"),
              {ccode});
  if (!row.next()) return 0;
  if (side == 0) return row.number(0);
  if (side == 1) return row.number(1);
  return row.number(1) - row.number(0);
}

double GetSumRecv(const QString& date1, const QString& date2, const QString& ccode) {
  QString sql = QStringLiteral("SELECT SUM(amount) FROM receive WHERE ");
  SqlParams params{date1};
  if (date2.isEmpty()) {
    sql += QStringLiteral("dealdate = ?");
  } else {
    sql += QStringLiteral("dealdate BETWEEN ? AND ?");
    params << date2;
  }
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND ccode = ?");
    params << ccode;
  }
  try {
    DbQuery row(sql, params);
    return row.next() ? row.number(0) : 0;
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("GetSumRecv"), kBalancesModule);
    return 0;
  }
}

double GetCustBalance(const QString& ccode, int side, const QString& toDate,
                      const QString& fromDate) {
  if (side != 0 && side != 1) return 0;
  const SideTables t = tablesOf(side);
  QString from = fromDate;
  QString opening = QStringLiteral("0");
  SqlParams params;
  if (from.isEmpty()) {
    const QString month = carriedMonth(toDate);
    from = firstDayOf(month);
    opening =
        QStringLiteral("COALESCE((SELECT %1 FROM cust_base WHERE ccode = ? AND yyyymm = ?), 0)")
            .arg(QLatin1String(t.balance));
    params << ccode << month;
  }
  params << ccode << from << toDate << ccode << from << toDate;
  DbQuery row(QStringLiteral("SELECT %1"
                             " + COALESCE((SELECT SUM(total) FROM %2"
                             " WHERE ccode = ? AND dealdate BETWEEN ? AND ?), 0)"
                             " - COALESCE((SELECT SUM(amount + dc) FROM %3"
                             " WHERE ccode = ? AND dealdate BETWEEN ? AND ?), 0)")
                  .arg(opening, QLatin1String(t.slips), QLatin1String(t.settlements)),
              params);
  return row.next() ? row.number(0) : 0;
}

QString GetLastMonBaseInvn(const QString& date) {
  try {
    if (date.isEmpty()) {
      DbQuery row(QStringLiteral("SELECT MAX(yyyymm) FROM invn_base"));
      return row.next() ? row.text(0) : QString();
    }
    DbQuery row(QStringLiteral("SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= ?"),
                {yyyymmOf(date)});
    return row.next() ? row.text(0) : QString();
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("GetLastMonBaseInvn"), kBalancesModule);
    // Not the empty text: that says no month was closed, and a carry
    // counted from the opening would be listed as if it were right.
    throw DbFailureShown(e.info());
  }
}

namespace {

// The day before a date; before the first day when there is no date.
QString dayBeforeOf(const QString& date) {
  if (date.isEmpty()) return QStringLiteral("0000-00-00");
  return QDate::fromString(date, QStringLiteral("yyyy-MM-dd"))
      .addDays(-1)
      .toString(QStringLiteral("yyyy-MM-dd"));
}

// The customers of a scope (alias s) with the month each balance starts
// from (`month`, Null without any row) and that month's first day
// (`since`; before every date without a row).
BoundSql startingRows(const QString& date, const CustomerScope& scope) {
  BoundSql rows;
  rows.sql = QStringLiteral(
                 "(SELECT k.code, k.compname, k.compalias, k.month,"
                 " COALESCE(SUBSTR(k.month, 1, 4) || '-' || SUBSTR(k.month, 5, 2) || '-01',"
                 " '0000-00-01') AS since"
                 " FROM (SELECT c.code, c.compname, c.compalias,"
                 " (SELECT MAX(m.yyyymm) FROM cust_base AS m"
                 " WHERE m.ccode = c.code AND m.yyyymm <= ?) AS month"
                 " FROM customer AS c WHERE ") +
             scope.where + QStringLiteral(") AS k) AS s");
  rows.params << (date.isEmpty() ? QStringLiteral("000000") : yyyymmOf(date)) << scope.params;
  return rows;
}

// A customer's sum of one table from its `since` to the day before: one
// bound value (that day).
QString sinceSum(const char* table, const char* sum, bool ordinaryLines) {
  return QStringLiteral(
             "(SELECT SUM(%1) FROM %2 AS x WHERE x.ccode = s.code%3"
             " AND x.dealdate >= s.since AND x.dealdate <= ?)")
      .arg(QLatin1String(sum), QLatin1String(table),
           ordinaryLines ? QStringLiteral(" AND x.tcode = 1") : QString());
}
QString slipSum(const SideTables& t) { return sinceSum(t.slips, "x.total", true); }
QString settledSum(const SideTables& t) {
  return sinceSum(t.settlements, "x.amount + x.dc", false);
}

// A customer's balance column of its starting month, 0 without a row. Read
// by the key of each customer's row: joined instead, the server hashed every
// month row of every customer (70 000 for the day's 1 149 customers) before
// it matched one.
QString startingBalance(const char* column) {
  return QStringLiteral(
             "COALESCE((SELECT b.%1 FROM cust_base AS b WHERE b.ccode = s.code"
             " AND b.yyyymm = s.month), 0)")
      .arg(QLatin1String(column));
}

struct PrevRequest {
  QString date;
  QString ccode;
  int side;
  bool totalOnly;
  bool bothSidesOnly;
};

// Adds each customer's sum of a query (key, value) to its row of
// `prevbaln`, negated for settlements.
void addSums(const QString& sql, const SqlParams& params, const char* column, double sign,
             bool totalOnly) {
  RepeatedWrite update(
      QStringLiteral("UPDATE prevbaln SET %1 = %1 + ? WHERE ccode = ?").arg(QLatin1String(column)),
      g_oRptConn.get());
  DbQuery sums(sql, params);
  while (sums.next()) {
    const int value = totalOnly ? 0 : 1;
    if (sums.isNull(value)) continue;
    const QString key = totalOnly ? QStringLiteral("000000") : sums.text(0);
    update.run({sign * sums.number(value), key});
  }
}

void fillPrevBaln(const PrevRequest& r, ProgressRun& progress) {
  db::Connection* report = g_oRptConn.get();
  const QString dayBefore = dayBeforeOf(r.date);
  CustomerScope scope{
      r.ccode.isEmpty() ? QStringLiteral("c.ocode = ?") : QStringLiteral("c.code = ?"),
      {r.ccode.isEmpty() ? QVariant(int(g_iOCode)) : QVariant(r.ccode)}};
  if (r.bothSidesOnly) scope.where += QStringLiteral(" AND c.part = 2");
  const BoundSql starting = startingRows(r.date, scope);

  RepeatedWrite insert(QStringLiteral("INSERT INTO prevbaln (ccode, baln_buy, baln_sale, compname,"
                                      " compalias) VALUES (?, ?, ?, ?, ?)"),
                       report);
  if (r.totalOnly) {
    DbQuery total(QStringLiteral("SELECT SUM(%1), SUM(%2) FROM ")
                          .arg(startingBalance("baln_buy"), startingBalance("baln_sale")) +
                      starting.sql,
                  starting.params);
    total.next();
    insert.run({QStringLiteral("000000"), total.number(0), total.number(1), QString(), QString()});
  } else {
    DbQuery rows(QStringLiteral("SELECT s.code, %1, %2, s.compname, s.compalias FROM ")
                         .arg(startingBalance("baln_buy"), startingBalance("baln_sale")) +
                     starting.sql,
                 starting.params);
    while (rows.next())
      insert.run({rows.text(0), rows.number(1), rows.number(2), rows.text(3), rows.text(4)});
  }
  progress.step();

  const int firstSide = r.side == 2 ? 0 : r.side;
  const int lastSide = r.side == 2 ? 1 : r.side;
  const SqlParams params = SqlParams{dayBefore} << starting.params;
  for (int side = firstSide; side <= lastSide; ++side) {
    const SideTables t = tablesOf(side);
    for (const auto& [sum, sign] : {std::pair{slipSum(t), 1.0}, std::pair{settledSum(t), -1.0}}) {
      const QString perCustomer =
          QStringLiteral("SELECT s.code, ") + sum + QStringLiteral(" AS v FROM ") + starting.sql;
      addSums(r.totalOnly ? QStringLiteral("SELECT SUM(t.v) FROM (") + perCustomer +
                                QStringLiteral(") AS t")
                          : perCustomer,
              params, t.balance, sign, r.totalOnly);
      progress.step();
    }
  }
}

}  // namespace

BoundSql CarriedBalances(const QString& date, int side, const CustomerScope& scope) {
  const BoundSql starting = startingRows(date, scope);
  const QString before = dayBeforeOf(date);
  BoundSql carried;
  carried.sql = QStringLiteral("SELECT s.code AS ccode, s.compname, s.compalias");
  for (int each = 0; each < 2; ++each) {
    const SideTables t = tablesOf(each);
    carried.sql += QStringLiteral(", ") + startingBalance(t.balance);
    if (side == each || side == 2) {
      carried.sql += QStringLiteral(" + COALESCE(") + slipSum(t) +
                     QStringLiteral(", 0) - COALESCE(") + settledSum(t) + QStringLiteral(", 0)");
      carried.params << before << before;
    }
    carried.sql += QStringLiteral(" AS ") + QLatin1String(t.balance);
  }
  carried.sql += QStringLiteral(" FROM ") + starting.sql;
  carried.params << starting.params;
  return carried;
}

void FillCustPrev(const QString& date, const QString& ccode, int side, bool totalOnly,
                  ProgressSink* progress, bool bothSidesOnly) {
  ProgressRun run(progress, QStringLiteral("미수금 계산중..."), side == 2 ? 6 : 4);
  db::Connection* report = g_oRptConn.get();
  // Emptied on its own: a fill that fails then leaves the table empty,
  // never holding the rows of an earlier date.
  RunWriteActionOn(report, ActionBox::PassOn(), [&] {
    ExecOrThrow(QStringLiteral("DELETE FROM prevbaln"), {}, report);
    return true;
  });
  run.step();
  RunWriteActionOn(report, ActionBox::PassOn(), [&] {
    fillPrevBaln({date, ccode, side, totalOnly, bothSidesOnly}, run);
    return true;
  });
}

bool GetCustPrev(const QString& date, const QString& ccode, int side, bool totalOnly,
                 ProgressSink* progress, bool bothSidesOnly) {
  // The progress closes before the one box.
  return RunUserAction(QStringLiteral("GetCustPrev"), kBalancesModule, [&] {
    FillCustPrev(date, ccode, side, totalOnly, progress, bothSidesOnly);
  });
}
