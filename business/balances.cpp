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
    return QString();
  }
}

namespace {

struct PrevRequest {
  QString date;
  QString ccode;
  int side;
  bool totalOnly;
  bool bothSidesOnly;
};

// Adds each customer's sum of a query (key, value) to its row of
// `prevbaln`, negated for settlements; a customer without a row is left out.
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
  const QString dayBefore = QDate::fromString(r.date, QStringLiteral("yyyy-MM-dd"))
                                .addDays(-1)
                                .toString(QStringLiteral("yyyy-MM-dd"));
  QString condition =
      r.ccode.isEmpty() ? QStringLiteral("c.ocode = ?") : QStringLiteral("c.code = ?");
  const QVariant conditionValue = r.ccode.isEmpty() ? QVariant(int(g_iOCode)) : QVariant(r.ccode);
  if (r.bothSidesOnly) condition += QStringLiteral(" AND c.part = 2");

  const QString month = carriedMonth(r.date);
  const QString first = firstDayOf(month);
  RepeatedWrite insert(QStringLiteral("INSERT INTO prevbaln (ccode, baln_buy, baln_sale, compname,"
                                      " compalias) VALUES (?, ?, ?, ?, ?)"),
                       report);
  if (r.totalOnly) {
    DbQuery total(QStringLiteral("SELECT SUM(b.baln_buy), SUM(b.baln_sale) FROM customer AS c"
                                 " INNER JOIN cust_base AS b ON b.ccode = c.code"
                                 " WHERE b.yyyymm = ? AND ") +
                      condition,
                  {month, conditionValue});
    total.next();
    insert.run({QStringLiteral("000000"), total.number(0), total.number(1), QString(), QString()});
  } else {
    DbQuery rows(QStringLiteral("SELECT c.code, b.baln_buy, b.baln_sale, c.compname, c.compalias"
                                " FROM customer AS c"
                                " INNER JOIN cust_base AS b ON b.ccode = c.code"
                                " WHERE b.yyyymm = ? AND ") +
                     condition,
                 {month, conditionValue});
    while (rows.next())
      insert.run({rows.text(0), rows.number(1), rows.number(2), rows.text(3), rows.text(4)});
  }
  progress.step();

  const int firstSide = r.side == 2 ? 0 : r.side;
  const int lastSide = r.side == 2 ? 1 : r.side;
  for (int side = firstSide; side <= lastSide; ++side) {
    const SideTables t = tablesOf(side);
    const QString customers =
        QStringLiteral(" WHERE x.ccode IN (SELECT c.code FROM customer AS c WHERE ") + condition +
        QStringLiteral(") AND x.dealdate BETWEEN ? AND ?");
    const QString keyed = r.totalOnly ? QString() : QStringLiteral("x.ccode, ");
    const QString grouped = r.totalOnly ? QString() : QStringLiteral(" GROUP BY x.ccode");
    const SqlParams params{conditionValue, first, dayBefore};
    addSums(QStringLiteral("SELECT ") + keyed + QStringLiteral("SUM(x.total) FROM ") +
                QLatin1String(t.slips) + QStringLiteral(" AS x") + customers + grouped,
            params, t.balance, 1, r.totalOnly);
    progress.step();
    addSums(QStringLiteral("SELECT ") + keyed + QStringLiteral("SUM(x.amount + x.dc) FROM ") +
                QLatin1String(t.settlements) + QStringLiteral(" AS x") + customers + grouped,
            params, t.balance, -1, r.totalOnly);
    progress.step();
  }
}

}  // namespace

bool GetCustPrev(const QString& date, const QString& ccode, int side, bool totalOnly,
                 ProgressSink* progress, bool bothSidesOnly) {
  // Two writes, each of its own; the progress closes before the one box.
  return RunUserAction(QStringLiteral("GetCustPrev"), kBalancesModule, [&] {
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
  });
}
