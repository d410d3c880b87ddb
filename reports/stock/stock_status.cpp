#include "reports/stock/stock_status.h"

#include "business/costing/stock_valuation.h"
#include "core/database.h"
#include "core/session.h"

namespace stock {

costing::StockFilter StockStatusFilter(const ReportFilter& f) {
  costing::StockFilter filter;
  filter.place = f.choice(kPlaceCombo).code.toInt();
  filter.visibleProducts = true;
  filter.pricePlace = int(g_iOCode);
  const QString warehouse = f.choice(kWarehouseCombo).code;
  if (!warehouse.isEmpty()) filter.warehouse = warehouse.toInt();
  filter.product = f.choice(kProductBox).code;
  if (filter.product.isEmpty()) filter.productClass = f.choice(kClassCombo).code;
  return filter;
}

void BuildStockStatus(const ReportFilter& f, ProgressSink* progress) {
  BuildStockValuation(StockStatusFilter(f), f.startDate, f.endDate, progress);
}

ReportRows StockStatusRows(const ReportFilter& f) {
  const bool byPrice = f.ticked(kByPrice);
  const QString price = byPrice ? QStringLiteral(", i.price") : QString();
  // Summed per product and warehouse (and price) first, in the order of the
  // table's index, then named: a product and a warehouse are looked up and
  // sorted by their names once a line, not once a layer.
  QString sql =
      QStringLiteral(
          "SELECT p.clscode, p.clsname, p.code, p.name, p.norm, g.scode, s.name, g.price,"
          " g.preqnt, g.inqnt, g.outqnt, g.curqnt, g.amount FROM (SELECT i.pcode AS pcode,"
          " i.scode AS scode, %1 AS price, SUM(i.preqnt) AS preqnt, SUM(i.inqnt) AS inqnt,"
          " SUM(i.outqnt) AS outqnt, SUM(i.curqnt) AS curqnt, SUM(i.amount) AS amount"
          " FROM invnlist AS i")
          .arg(byPrice ? QStringLiteral("i.price") : QStringLiteral("0"));
  // Before the sums: a layer left with nothing drops out with its in and out.
  if (!f.ticked(kWithZero)) sql += QStringLiteral(" WHERE i.curqnt <> 0");
  sql += QStringLiteral(" GROUP BY i.pcode, i.scode") + price +
         QStringLiteral(
             ") AS g INNER JOIN tmp_product AS p ON p.code = g.pcode"
             " INNER JOIN tmp_shouse AS s ON s.code = g.scode");
  if (!f.ticked(kWithUnmanaged)) sql += QStringLiteral(" WHERE p.manage = 1");
  sql += QStringLiteral(" ORDER BY p.clsname, p.clscode, p.name, p.norm, p.code, s.name, g.scode") +
         (byPrice ? QStringLiteral(", g.price") : QString());
  ReportRows rows;
  DbQuery q(sql, {}, g_oRptConn.get());
  while (q.next()) {
    const QString norm = q.text(4);
    const double left = q.number(11), amount = q.number(12);
    const double price = byPrice ? q.number(7) : (left != 0 && amount != 0 ? amount / left : 0.0);
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(0), q.text(1), q.text(2), q.text(3),
                              norm.isEmpty() ? QStringLiteral(" ") : norm,
                              QString::number(qint64(q.number(5))), q.text(6), q.number(8),
                              q.number(9), q.number(10), left, price, amount}});
  }
  return rows;
}

}  // namespace stock
