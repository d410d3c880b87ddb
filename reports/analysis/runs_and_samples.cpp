/*
 * Lists the sale or purchase lines that carry a delivery vehicle, and the sample issues: sales
 * lines of every issue kind other than 1, or of one chosen kind. Each list builds one query from
 * the period and the chosen boxes. It then maps select positions into its own column order and
 * computes each line's amount from the quantity and a unit value.
 */
#include "common/numbers.h"
#include "core/database.h"
#include "reports/analysis/analysis.h"

namespace Analysis {

ReportRows VehicleRunRows(const ReportFilter& f) {
  // A line without a vehicle holds 0, which no vehicle's key is. Said
  // outright, the server drops those lines (most of a year's) while it
  // reads them, before it joins the customers; from the join alone it only
  // learns that late.
  QString sql = QStringLiteral(
                    "SELECT s.delcarcode, d.carno, s.dealdate, s.qnt, s.cartage, c.compname,"
                    " s.pname, s.pnorm FROM ") +
                (f.busimode == 0 ? QStringLiteral("buy") : QStringLiteral("sale")) +
                QStringLiteral(
                    " AS s, delcar AS d, customer AS c"
                    " WHERE s.delcarcode = d.code AND s.ccode = c.code"
                    " AND s.dealdate BETWEEN ? AND ? AND s.delcarcode <> 0");
  SqlParams params{f.startDate, f.endDate};
  AppendCustomerOrPlace(sql, params, f, kCustomerBox, QStringLiteral("s.ccode"),
                        QStringLiteral("c.ocode"));
  // An empty vehicle choice lists every vehicle.
  const QString car = f.choice(kCarBox).code;
  if (!car.isEmpty()) {
    sql += QStringLiteral(" AND s.delcarcode = ?");
    params << car.toLongLong();
  }
  // Rows are sorted by vehicle number, then vehicle code, so two vehicles sharing a number stay
  // apart for subtotals keyed on the code.
  sql += QStringLiteral(" ORDER BY d.carno, s.delcarcode, s.dealdate, c.compalias, c.code, s.code");
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    // For example, quantity 2.5 at fare 4.3 gives 10.75, which rounds to no decimals as 11.
    const double qnt = q.number(3), fare = q.number(4);
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(0), q.text(1), q.text(2), q.text(6), q.text(7), qnt, fare,
                              RoundHalf(qnt * fare, 0), q.text(5)}});
  }
  return rows;
}

ReportRows SampleIssueRows(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT s.dealdate, s.scode, h.name, s.ccode, c.compname, s.tcode, t.name, s.pcode,"
      " s.pname, s.pnorm, s.qnt, s.price, s.prnbigo, s.code"
      " FROM sale AS s, storehouse AS h, customer AS c, saletype AS t"
      " WHERE s.scode = h.code AND s.ccode = c.code AND s.tcode = t.code"
      " AND s.dealdate BETWEEN ? AND ?");
  SqlParams params{f.startDate, f.endDate};
  const QString kind = f.choice(kIssueCombo).code;
  // With no kind chosen, every kind except 1 is listed; otherwise exactly the chosen kind.
  if (kind.isEmpty()) {
    sql += QStringLiteral(" AND s.tcode <> 1");
  } else {
    sql += QStringLiteral(" AND s.tcode = ?");
    params << kind.toInt();
  }
  AppendChosen(sql, params, f, kCustomerBox, QStringLiteral("s.ccode"));
  AppendChosen(sql, params, f, kProductBox, QStringLiteral("s.pcode"));
  // Every place's lines: the sample issues are read as a whole.
  sql += QStringLiteral(" ORDER BY s.dealdate, c.compname, s.ccode, s.code");
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    const double qnt = q.number(10), price = q.number(11);
    // Select positions are reordered so the issue kind (5, 6) comes before the customer (3, 4).
    // The amount is quantity × price without rounding; for example, 3 × 1.25 gives 3.75.
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(0), q.text(1), q.text(2), q.text(5), q.text(6), q.text(3),
                              q.text(4), q.text(7), q.text(8), q.text(9), qnt, price, qnt * price,
                              q.text(12), q.text(13)}});
  }
  return rows;
}

}  // namespace Analysis
