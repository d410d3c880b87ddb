#include "reports/funds/daily_summary.h"

#include <QDate>
#include <QHash>
#include <QSet>

#include "business/balances.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/report_db.h"
#include "core/session.h"

namespace Funds {

namespace {

// The money column of a settlement kind; 0 for a kind the program does
// not know.
int moneyColumn(int kind) {
  switch (kind) {
    case 1:
      return kDayCash;
    case 2:
    case 3:
    case 4:
      return kDayBill;
    case 5:
      return kDayCard;
    case 6:
      return kDayBank;
    default:
      return 0;
  }
}

void add(QVariantList& cells, int col, double amount) {
  cells[col - 1] = cells.at(col - 1).toDouble() + amount;
}

ReportRows tradeRows(int side, const ReportFilter& filter) {
  const QString slips = side == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
  const QString money = side == 0 ? QStringLiteral("payment") : QStringLiteral("receive");
  const QString amount =
      filter.ticked(kWithVat) ? QStringLiteral("s.total") : QStringLiteral("s.total - s.tax");
  // Every line of the day is kept, as the cash journal and the fund summary
  // keep it: one whose customer row is gone counts at the place it was
  // written at, under an empty name.
  const QString customer = QStringLiteral(
      " AS s LEFT JOIN customer AS c ON c.code = s.ccode"
      " WHERE s.dealdate = ? AND COALESCE(c.ocode, s.ocode) = ?");
  const QString names = QStringLiteral(
      "COALESCE(c.compalias, ''), COALESCE(c.compname, ''), s.ccode,"
      " CASE WHEN c.code IS NULL THEN 1 ELSE 0 END");
  const QString sql = QStringLiteral("SELECT 0, 0, %1, SUM(%2), SUM(s.dc), SUM(s.total) FROM %3")
                          .arg(names, amount, slips) +
                      customer +
                      QStringLiteral(
                          " AND s.tcode = 1 GROUP BY %1 UNION ALL"
                          " SELECT 1, s.type, %1, SUM(s.amount), SUM(s.dc),"
                          " SUM(s.amount + s.dc) FROM ")
                          .arg(names) +
                      money + customer +
                      QStringLiteral(" GROUP BY %1, s.type ORDER BY 3, 4, 5").arg(names);
  const int place = g_iOCode;
  DbQuery q(sql, {filter.startDate, place, filter.startDate, place});
  ReportRows rows;
  QString last;
  QStringList unknown;
  while (q.next()) {
    const QString code = q.text(4);
    if (rows.empty() || code != last) {
      QVariantList cells;
      for (int c = 1; c <= kDayMoney; ++c) cells << QVariant();
      cells[kDayName - 1] = q.text(3);
      rows.push_back({.cells = cells});
      last = code;
    }
    QVariantList& cells = rows.back().cells;
    // A customer without its row has no balance: its lines count in the
    // grid and in the cash, not in the day's change of the balances (the
    // hidden columns), or "전일 미수" would be off by them.
    const bool gone = q.number(5) != 0;
    const double dc = q.number(7);
    if (dc != 0) add(cells, kDayDc, dc);
    if (q.number(0) == 0) {
      cells[kDaySlips - 1] = q.number(6);
      if (!gone) cells[kDaySlipsVat - 1] = q.number(8);
      continue;
    }
    if (!gone) add(cells, kDayMoney, q.number(8));
    const int kind = int(q.number(1));
    int col = moneyColumn(kind);
    if (col == 0) {
      unknown << QStringLiteral("알수없는 결제구분: %1").arg(kind);
      col = kDayCash;
    }
    add(cells, col, q.number(6));
  }
  // Told after the read, which a box must not hold open.
  for (const QString& text : unknown) MsgWarn(text);
  return rows;
}

}  // namespace

DayBalances BalancesAfter(const QString& day) {
  const QString next = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"))
                           .addDays(1)
                           .toString(QStringLiteral("yyyy-MM-dd"));
  FillCustPrev(next, QString(), 2, true, nullptr, false);
  DbQuery q(QStringLiteral("SELECT SUM(baln_buy), SUM(baln_sale) FROM prevbaln"), {},
            g_oRptConn.get());
  DayBalances b;
  if (q.next()) {
    b.payable = q.number(0);
    b.receivable = q.number(1);
  }
  return b;
}

std::vector<ReportRows> DailyRows(const ReportFilter& filter) {
  std::vector<ReportRows> grids{tradeRows(0, filter), tradeRows(1, filter), {}, {}};
  DbQuery q(QStringLiteral("SELECT acntname, detail, income, outlay, ctype FROM cashbook"
                           " WHERE sdate = ? AND ocode = ? ORDER BY code"),
            {filter.startDate, int(g_iOCode)});
  while (q.next()) {
    const int means = int(q.number(4));
    const QString name = AppendParen(q.text(0), q.text(1));
    for (int i : {2, 3}) {
      const double amount = q.number(i);
      if (amount == 0) continue;
      QVariantList cells{name, QVariant(), QVariant(), QVariant()};
      // Another means is listed with its account and no amount.
      if (means >= 1 && means <= 3) cells[means] = amount;
      grids[size_t(i)].push_back({.cells = cells});
    }
  }
  return grids;
}

QStringList DailySums(const std::vector<ReportRows>& rows, const DayBalances& balances) {
  const auto total = [&](size_t grid, int col) {
    double sum = 0;
    if (grid < rows.size())
      for (const ReportRow& r : rows[grid])
        if (r.kind == RowKind::Detail) sum += r.cells.value(col - 1).toDouble();
    return sum;
  };
  const auto shown = [](double value) { return FormatNum(value, 0) + QLatin1Char(' '); };
  const double payable = total(0, kDaySlipsVat) - total(0, kDayMoney);
  const double receivable = total(1, kDaySlipsVat) - total(1, kDayMoney);
  const double cash =
      total(1, kDayCash) + total(2, kBookCash) - total(0, kDayCash) - total(3, kBookCash);
  return {shown(payable),    shown(balances.payable - payable),       shown(balances.payable),
          shown(receivable), shown(balances.receivable - receivable), shown(balances.receivable),
          shown(cash)};
}

}  // namespace Funds
