/*
 * Lists, per stock-kept product and warehouse of one place, the quantity sold in the period beside
 * the warehouse's live stock. Sales are grouped per product and warehouse in a subquery before the
 * live-stock row is joined. The chosen place binds both the sales and the stock condition.
 */
#include "reports/stock/today_outgoing.h"

#include "core/database.h"
#include "reports/stock/stock_status.h"

namespace stock {

ReportRows TodayOutgoingRows(const ReportFilter& f) {
  const int place = f.choice(kPlaceCombo).code.toInt();
  // The outgoings summed per product and warehouse first, so that each stock
  // row counts once whatever the number of lines.
  QString sql = QStringLiteral(
      "SELECT p.classcode, c.name, i.pcode, p.name, p.norm, i.scode, h.name, o.outqnt, i.qnt"
      " FROM (SELECT s.pcode, s.scode, SUM(s.qnt) AS outqnt FROM sale s"
      " WHERE s.dealdate BETWEEN ? AND ? AND s.ocode = ? GROUP BY s.pcode, s.scode) o"
      " INNER JOIN invn_real i ON i.pcode = o.pcode AND i.scode = o.scode AND i.ocode = ?"
      " INNER JOIN product_m p ON p.code = i.pcode"
      " INNER JOIN pclass c ON c.code = p.classcode"
      " INNER JOIN storehouse h ON h.code = i.scode"
      " WHERE p.bmanage = 1");
  // Placeholders in order: the two dates and the place in the subquery, then the place again in
  // the stock join.
  SqlParams params{f.startDate, f.endDate, place, place};
  const QString warehouse = f.choice(kWarehouseCombo).code;
  if (!warehouse.isEmpty()) {
    sql += QStringLiteral(" AND i.scode = ?");
    params.push_back(warehouse.toInt());
  }
  const QString product = f.choice(kProductBox).code;
  if (!product.isEmpty()) {
    sql += QStringLiteral(" AND i.pcode = ?");
    params.push_back(product);
  } else {
    // Without a chosen product, name-typed items are excluded and the class choice may narrow the
    // rows. A chosen product overrides the class.
    sql += QStringLiteral(" AND i.pcode <> '000000'");
    const QString cls = f.choice(kClassCombo).code;
    if (!cls.isEmpty()) {
      sql += QStringLiteral(" AND p.classcode = ?");
      params.push_back(cls);
    }
  }
  // Each name is followed by its code, so rows with equal names still sort the same way every
  // time.
  sql += QStringLiteral(" ORDER BY c.name, p.classcode, p.name, p.norm, i.pcode, h.name, i.scode");
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    const QString norm = q.text(4);
    // The warehouse code is shown as integer text, and an empty size shows one blank.
    rows.push_back(
        {.kind = RowKind::Detail,
         .cells = {q.text(0), q.text(1), q.text(2), q.text(3),
                   norm.isEmpty() ? QStringLiteral(" ") : norm,
                   QString::number(qint64(q.number(5))), q.text(6), q.number(7), q.number(8)}});
  }
  return rows;
}

}  // namespace stock
