/*
 * Lists the stock-kept products of one warehouse at the session's place, with their live stock,
 * safety stock and a proposed order quantity. The list is narrowed by class, mode and main
 * supplier.
 */
#include "reports/stock/shortage.h"

#include "core/database.h"
#include "core/session.h"
#include "reports/stock/stock_status.h"

namespace stock {

ReportRows ShortageRows(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT i.pcode, p.name, p.norm, p.packqnt, pd.safeqnt, i.qnt, pd.buyprice"
      " FROM invn_real i"
      " INNER JOIN product_m p ON p.code = i.pcode"
      " INNER JOIN product_d pd ON pd.pcode = p.code AND pd.ocode = ?"
      " WHERE i.ocode = ? AND i.scode = ? AND p.bmanage = 1 AND i.pcode <> '000000'");
  // The session's place is bound twice, for the price row and the stock row, then the chosen
  // warehouse; an empty warehouse choice becomes 0.
  SqlParams params{int(g_iOCode), int(g_iOCode), f.choice(kWarehouseCombo).code.toInt()};
  const QString cls = f.choice(kClassCombo).code;
  if (!cls.isEmpty()) {
    sql += QStringLiteral(" AND p.classcode = ?");
    params.push_back(cls);
  }
  const int mode = f.choice(kModeCombo).code.toInt();
  // Modes 1 and 2 both require a safety stock, and mode 2 keeps only stock below it. Mode 0 also
  // lists products without one.
  if (mode == kModeWithSafety || mode == kModeBelowSafety)
    sql += QStringLiteral(" AND pd.safeqnt > 0");
  if (mode == kModeBelowSafety) sql += QStringLiteral(" AND i.qnt < pd.safeqnt");
  const QString supplier = f.choice(kSupplierBox).code;
  if (!supplier.isEmpty()) {
    sql += QStringLiteral(" AND p.ccode = ?");
    params.push_back(supplier);
  }
  sql += QStringLiteral(" ORDER BY p.name, p.norm, i.pcode");
  // A null column gives an empty cell instead of 0.
  const auto cell = [](const DbQuery& q, int col) {
    return q.isNull(col) ? QVariant() : QVariant(q.number(col));
  };
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    // A negative stock raises the proposal by its amount.
    const double order = q.number(4) - q.number(5);
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(0), q.text(1), q.text(2), cell(q, 3), cell(q, 4), cell(q, 5),
                              order > 0 ? QVariant(order) : QVariant(), cell(q, 6)}});
  }
  return rows;
}

}  // namespace stock
