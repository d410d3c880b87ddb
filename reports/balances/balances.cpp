/*
 * Builds and lists the receivables and payables report through a scratch table in the report
 * database. Build empties the table, picks the side's tables from busimode, and runs one query
 * that joins each customer to its carried balance, its ordinary slip sums for the period and its
 * money sums for the period. It inserts one row per customer, with the closing balance computed in
 * code. List reads the table back, optionally dropping zero balances, and shapes each row into the
 * grid's thirteen cells. Build must run first for List to reflect the current filter.
 */
#include "reports/balances/balances.h"

#include "business/balances.h"
#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"

namespace Balances {

namespace {

// The table names that change with the side; the rest of the query text is the same for both.
struct Side {
  QString slips;    // the slip lines of the side
  QString money;    // its receipts or payments
  QString carried;  // its column of CarriedBalances
};

// Only busimode 0 gives the purchase side; any other value gives the sale side.
Side sideOf(int busimode) {
  if (busimode == 0)
    return {QStringLiteral("buy"), QStringLiteral("payment"), QStringLiteral("baln_buy")};
  return {QStringLiteral("sale"), QStringLiteral("receive"), QStringLiteral("baln_sale")};
}

// The customers a build takes, as a condition on `customer` under `alias`.
using CustomerCondition = CustomerScope;

// Returns a WHERE fragment on the given alias together with its positional parameters, in the same
// order as its placeholders.
CustomerCondition customersOf(const ReportFilter& f, const QString& alias) {
  CustomerCondition c;
  const QString customer = f.choice(kCustomerBox).code;
  if (!customer.isEmpty()) {
    // A chosen customer is listed whatever its place and side.
    c.where = alias + QStringLiteral(".code = ?");
    c.params << customer;
  } else {
    // The side is normalised to 0 or 1, matching sideOf.
    const int side = f.busimode == 0 ? 0 : 1;
    c.where = alias + QStringLiteral(".ocode = ? AND ");
    c.params << g_iOCode;
    if (f.ticked(kWithoutBothSides)) {
      c.where += alias + QStringLiteral(".part = ?");
    } else {
      // Without the tick, part 2 is accepted alongside the side's own value: busimode 1 takes
      // customers with part 1 or 2, and busimode 0 those with part 0 or 2.
      c.where += QStringLiteral("(%1.part = 2 OR %1.part = ?)").arg(alias);
    }
    c.params << side;
  }
  const QString user = f.choice(kUserBox).code;
  if (!user.isEmpty()) {
    // The staff filter is added in both branches, so a chosen customer outside the user's charge
    // yields no rows.
    c.where += QStringLiteral(" AND %1.charge = ?").arg(alias);
    c.params << user;
  }
  return c;
}

// The sums of one table per customer over a span of dates, for the
// customers of the build.
QString sumsPerCustomer(const QString& table, const QString& sums, bool ordinaryLines,
                        const CustomerCondition& customers) {
  // The placeholders run start date, end date, then the customer condition's parameters; Build
  // appends its parameters in that order for each subquery.
  return QStringLiteral("SELECT x.ccode, ") + sums + QStringLiteral(" FROM ") + table +
         QStringLiteral(" x JOIN customer xc ON xc.code = x.ccode WHERE ") +
         (ordinaryLines ? QStringLiteral("x.tcode = 1 AND ") : QString()) +
         QStringLiteral("x.dealdate >= ? AND x.dealdate <= ? AND ") + customers.where +
         QStringLiteral(" GROUP BY x.ccode");
}

}  // namespace

void Build(const ReportFilter& f) {
  db::Connection* report = g_oRptConn.get();
  // The table is emptied before anything else, so a failure later leaves it empty.
  ExecOrThrow(QStringLiteral("DELETE FROM ") + kScratchTable, {}, report);

  const Side side = sideOf(f.busimode);
  // Two copies of the same condition: alias xc inside the sum subqueries and alias c for
  // CarriedBalances.
  const CustomerCondition customers = customersOf(f, QStringLiteral("xc"));
  const BoundSql carried =
      CarriedBalances(f.startDate, f.busimode == 0 ? 0 : 1, customersOf(f, QStringLiteral("c")));
  // The carried-balance subquery is an inner join, so only customers it returns are listed; the
  // sum subqueries are left joins, with missing sums read as 0. A receipt's discount is added to
  // the discount and taken off the total: slips of 110,000 with a 5,000 receipt discount give a
  // total of 105,000.
  const QString sql =
      QStringLiteral(
          "SELECT c.code, c.compname, c.compalias, c.telno1, c.ceoname, c.addr1, c.addr2, c.bigo,"
          " cb.%1, COALESCE(ps.amount, 0), COALESCE(ps.tax, 0),"
          " COALESCE(ps.dc, 0) + COALESCE(pm.dc, 0),"
          " COALESCE(ps.total, 0) - COALESCE(pm.dc, 0),"
          " COALESCE(pm.amount, 0)"
          " FROM customer c JOIN (")
          .arg(side.carried) +
      carried.sql + QStringLiteral(") cb ON cb.ccode = c.code LEFT JOIN (") +
      sumsPerCustomer(side.slips,
                      QStringLiteral("SUM(x.amount) AS amount, SUM(x.tax) AS tax, SUM(x.dc) AS dc,"
                                     " SUM(x.total) AS total"),
                      true, customers) +
      QStringLiteral(") ps ON ps.ccode = c.code LEFT JOIN (") +
      sumsPerCustomer(side.money, QStringLiteral("SUM(x.dc) AS dc, SUM(x.amount) AS amount"), false,
                      customers) +
      QStringLiteral(") pm ON pm.ccode = c.code");
  // The carried balance's parameters come first because its subquery appears first in the SQL
  // text.
  SqlParams params = carried.params;
  // Two passes, one for the slip sums and one for the money sums, each adding start, end and the
  // customer parameters.
  for (int span = 0; span < 2; ++span) params << f.startDate << f.endDate << customers.params;
  // The frame's action catches a failure (and reports it once).
  RunWriteActionOn(report, ActionBox::PassOn(), [&] {
    // One prepared insert is reused for every row of the query.
    RepeatedWrite insert(
        QStringLiteral("INSERT INTO ") + kScratchTable +
            QStringLiteral(
                " (ccode, cname, calias, tel, ceoname, addr1, addr2, bigo, prebaln, suply,"
                " vat, dc, tot, recv, baln) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                " ?, ?)"),
        report);
    DbQuery rows(sql, params);
    while (rows.next()) {
      SqlParams values;
      for (int c = 0; c < 8; ++c) values << rows.text(c);
      // Column 8 is the carried balance, 12 the total after discounts and 13 the money received or
      // paid.
      const double carried = rows.number(8), total = rows.number(12), money = rows.number(13);
      values << carried << rows.number(9) << rows.number(10) << rows.number(11) << total << money
             << carried + total - money;
      insert.run(values);
    }
    return true;
  });
}

ReportRows List(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT ccode, cname, tel, prebaln, suply, vat, dc, tot, recv, baln, addr1, addr2, ceoname,"
      " bigo FROM ");
  sql += kScratchTable;
  // Without the zero-balance tick, customers whose closing balance is 0 are left out.
  if (!f.ticked(kWithZero)) sql += QStringLiteral(" WHERE baln <> 0");
  // Ordered by alias, with the code breaking ties between equal aliases.
  sql += QStringLiteral(" ORDER BY calias, ccode");
  ReportRows list;
  DbQuery rows(sql, {}, g_oRptConn.get());
  while (rows.next()) {
    ReportRow row;
    // Cells 1 to 3 are code, name and phone as text; cells 4 to 10 are the seven amounts as
    // numbers, matching kColCarried to kColBalance.
    for (int c = 0; c < 3; ++c) row.cells << rows.text(c);
    for (int c = 3; c < 10; ++c) row.cells << rows.number(c);
    // Address lines one and two are joined with a space into kColAddress, followed by the CEO and
    // the remark, giving 13 cells.
    row.cells << rows.text(10) + QLatin1Char(' ') + rows.text(11) << rows.text(12) << rows.text(13);
    list.push_back(std::move(row));
  }
  return list;
}

}  // namespace Balances
