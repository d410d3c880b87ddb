#include "reports/balances/balances.h"

#include <QDate>

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"

namespace Balances {

namespace {

struct Side {
  QString slips;    // the slip lines of the side
  QString money;    // its receipts or payments
  QString opening;  // its column of `cust_base`
};

Side sideOf(int busimode) {
  if (busimode == 0)
    return {QStringLiteral("buy"), QStringLiteral("payment"), QStringLiteral("baln_buy")};
  return {QStringLiteral("sale"), QStringLiteral("receive"), QStringLiteral("baln_sale")};
}

// The customers a build takes, as a condition on `customer` under `alias`.
struct CustomerCondition {
  QString sql;
  SqlParams params;
};

CustomerCondition customersOf(const ReportFilter& f, const QString& alias) {
  CustomerCondition c;
  const QString customer = f.choice(kCustomerBox).code;
  if (!customer.isEmpty()) {
    // A chosen customer is listed whatever its place and side.
    c.sql = alias + QStringLiteral(".code = ?");
    c.params << customer;
  } else {
    const int side = f.busimode == 0 ? 0 : 1;
    c.sql = alias + QStringLiteral(".ocode = ? AND ");
    c.params << g_iOCode;
    if (f.ticked(kWithoutBothSides)) {
      c.sql += alias + QStringLiteral(".part = ?");
    } else {
      c.sql += QStringLiteral("(%1.part = 2 OR %1.part = ?)").arg(alias);
    }
    c.params << side;
  }
  const QString user = f.choice(kUserBox).code;
  if (!user.isEmpty()) {
    c.sql += QStringLiteral(" AND %1.charge = ?").arg(alias);
    c.params << user;
  }
  return c;
}

// The sums of one table per customer over a span of dates, for the
// customers of the build.
QString sumsPerCustomer(const QString& table, const QString& sums, bool ordinaryLines,
                        const CustomerCondition& customers) {
  return QStringLiteral("SELECT x.ccode, ") + sums + QStringLiteral(" FROM ") + table +
         QStringLiteral(" x JOIN customer xc ON xc.code = x.ccode WHERE ") +
         (ordinaryLines ? QStringLiteral("x.tcode = 1 AND ") : QString()) +
         QStringLiteral("x.dealdate >= ? AND x.dealdate <= ? AND ") + customers.sql +
         QStringLiteral(" GROUP BY x.ccode");
}

QString dayBefore(const QString& date) {
  return QDate::fromString(date, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
}

}  // namespace

void Build(const ReportFilter& f) {
  db::Connection* report = g_oRptConn.get();
  ExecOrThrow(QStringLiteral("DELETE FROM ") + kScratchTable, {}, report);

  // The month whose opening rows the balances start from: the latest one
  // on or before the period's month, over every customer.
  const QString month = QString(f.startDate).remove(QLatin1Char('-')).left(6);
  const QString base =
      GetSQLValue(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ?"), {month})
          .toString();
  if (base.isEmpty()) return;
  // The opening row "000000" starts before every slip.
  const QString baseDate = base.left(4) + QLatin1Char('-') + base.mid(4, 2) + QStringLiteral("-01");
  const QString before = dayBefore(f.startDate);

  const Side side = sideOf(f.busimode);
  const CustomerCondition customers = customersOf(f, QStringLiteral("xc"));
  const CustomerCondition listed = customersOf(f, QStringLiteral("c"));
  const QString sql =
      QStringLiteral(
          "SELECT c.code, c.compname, c.compalias, c.telno1, c.ceoname, c.addr1, c.addr2, c.bigo,"
          " b.%1 + COALESCE(cs.total, 0) - COALESCE(cm.paid, 0),"
          " COALESCE(ps.amount, 0), COALESCE(ps.tax, 0),"
          " COALESCE(ps.dc, 0) + COALESCE(pm.dc, 0),"
          " COALESCE(ps.total, 0) - COALESCE(pm.dc, 0),"
          " COALESCE(pm.amount, 0)"
          " FROM customer c JOIN cust_base b ON b.ccode = c.code AND b.yyyymm = ?")
          .arg(side.opening) +
      QStringLiteral(" LEFT JOIN (") +
      sumsPerCustomer(side.slips, QStringLiteral("SUM(x.total) AS total"), true, customers) +
      QStringLiteral(") cs ON cs.ccode = c.code LEFT JOIN (") +
      sumsPerCustomer(side.money, QStringLiteral("SUM(x.amount + x.dc) AS paid"), false,
                      customers) +
      QStringLiteral(") cm ON cm.ccode = c.code LEFT JOIN (") +
      sumsPerCustomer(side.slips,
                      QStringLiteral("SUM(x.amount) AS amount, SUM(x.tax) AS tax, SUM(x.dc) AS dc,"
                                     " SUM(x.total) AS total"),
                      true, customers) +
      QStringLiteral(") ps ON ps.ccode = c.code LEFT JOIN (") +
      sumsPerCustomer(side.money, QStringLiteral("SUM(x.dc) AS dc, SUM(x.amount) AS amount"), false,
                      customers) +
      QStringLiteral(") pm ON pm.ccode = c.code WHERE ") + listed.sql;
  SqlParams params{base};
  const std::pair<QString, QString> spans[] = {
      {baseDate, before}, {baseDate, before}, {f.startDate, f.endDate}, {f.startDate, f.endDate}};
  for (const auto& [from, to] : spans) params << from << to << customers.params;
  params << listed.params;

  // The frame's action catches a failure (and reports it once).
  RunWriteActionOn(report, ActionBox::PassOn(), [&] {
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
  if (!f.ticked(kWithZero)) sql += QStringLiteral(" WHERE baln <> 0");
  sql += QStringLiteral(" ORDER BY calias, ccode");
  ReportRows list;
  DbQuery rows(sql, {}, g_oRptConn.get());
  while (rows.next()) {
    ReportRow row;
    for (int c = 0; c < 3; ++c) row.cells << rows.text(c);
    for (int c = 3; c < 10; ++c) row.cells << rows.number(c);
    row.cells << rows.text(10) + QLatin1Char(' ') + rows.text(11) << rows.text(12) << rows.text(13);
    list.push_back(std::move(row));
  }
  return list;
}

}  // namespace Balances
