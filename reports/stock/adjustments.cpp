/*
 * Lists the stock adjustment entries of the session's place between the filter's dates, joined to
 * their product and warehouse names. The warehouse, product and direction choices are each
 * optional. Each one appends its condition and pushes its bound value in the same order as its
 * placeholder, before the date ordering is added.
 */
#include "reports/stock/adjustments.h"

#include "core/database.h"
#include "core/session.h"
#include "reports/stock/stock_status.h"

namespace stock {

ReportRows AdjustmentRows(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT i.code, i.dealdate, i.pcode, p.name, p.norm, i.scode, s.name, i.price, i.qnt,"
      " i.bigo FROM invn_edit i, product_m p, storehouse s"
      " WHERE i.pcode = p.code AND i.scode = s.code AND i.dealdate BETWEEN ? AND ?"
      " AND i.ocode = ?");
  // Binds the base query's three placeholders in order: start date, end date, then the session's
  // place.
  SqlParams params{f.startDate, f.endDate, int(g_iOCode)};
  const QString warehouse = f.choice(kWarehouseCombo).code;
  if (!warehouse.isEmpty()) {
    sql += QStringLiteral(" AND i.scode = ?");
    params.push_back(warehouse.toInt());
  }
  const QString product = f.choice(kProductBox).code;
  if (!product.isEmpty()) {
    sql += QStringLiteral(" AND i.pcode = ?");
    params.push_back(product);
  }
  // "입고" additions, "출고" removals; an adjustment of 0 only under "전체".
  const QString direction = f.choice(kDirectionCombo).code;
  // Code "1" keeps positive quantities and code "2" keeps negative ones. Any other code adds no
  // condition, so a zero adjustment only shows when neither is chosen.
  if (direction == QLatin1String("1")) sql += QStringLiteral(" AND i.qnt > 0");
  if (direction == QLatin1String("2")) sql += QStringLiteral(" AND i.qnt < 0");
  sql += QStringLiteral(" ORDER BY i.dealdate, p.name, p.norm, i.pcode, i.scode, i.code");
  ReportRows rows;
  DbQuery q(sql, params);
  // Column 0, the entry code, is moved to the last cell as integer text, and the warehouse code is
  // also turned into integer text, so the cells line up with AdjustmentCol from kColAdjDate to
  // kColAdjCode.
  while (q.next())
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(1), q.text(2), q.text(3), q.text(4),
                              QString::number(qint64(q.number(5))), q.text(6), q.number(7),
                              q.number(8), q.text(9), QString::number(qint64(q.number(0)))}});
  return rows;
}

}  // namespace stock
