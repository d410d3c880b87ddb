/*
 * Builds the two production reports of the session's place. ProductionCostRows lists
 * bill-of-material lines whose component has a price row at the place. A component of ptype 2
 * keeps that registered price; any other is costed through GetBomCost, cached so each component is
 * asked once. ProductionListRows lists the period's production entries with their consumed
 * components, and totals the produced quantity once per entry.
 */
#include "reports/stock/production.h"

#include <QHash>

#include "business/bom.h"
#include "core/database.h"
#include "core/session.h"
#include "reports/stock/stock_status.h"

namespace stock {

ReportRows ProductionCostRows(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT p1.code, p1.name, p1.norm, p2.code, p2.name, p2.norm, p2.ptype, b.qnt, pd.buyprice"
      " FROM bomlist b INNER JOIN product_m p1 ON b.pcode = p1.code"
      " INNER JOIN product_m p2 ON b.pscode = p2.code"
      " INNER JOIN product_d pd ON pd.pcode = p2.code AND pd.ocode = ?");
  // Binds the price-row join's placeholder, which comes before the optional WHERE placeholder.
  SqlParams params{int(g_iOCode)};
  const QString product = f.choice(kProductBox).code;
  if (!product.isEmpty()) {
    sql += QStringLiteral(" WHERE b.pcode = ?");
    params.push_back(product);
  }
  // The codes last: equal names and sizes list alike on both engines.
  sql += QStringLiteral(" ORDER BY p1.name, p1.norm, p2.name, p2.norm, p1.code, p2.code");
  ReportRows rows;
  BomWalkGroup walk;
  QHash<QString, double> costs;
  DbQuery q(sql, params);
  while (q.next()) {
    const QString part = q.text(3);
    const double qnt = q.number(7);
    double cost = q.number(8);
    // The lookup inserts on a miss, so GetBomCost runs once per distinct component; insert returns
    // an iterator to the stored cost.
    if (int(q.number(6)) != 2) {
      auto known = costs.constFind(part);
      if (known == costs.constEnd()) known = costs.insert(part, GetBomCost(part, 1));
      cost = *known;
    }
    const QString norm = q.text(2);
    // The amount is quantity times unit cost: 2 units at 150 give 300.
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {q.text(0), q.text(1), norm.isEmpty() ? QStringLiteral(" ") : norm,
                              part, q.text(4), q.text(5), qnt, cost, qnt * cost}});
  }
  return rows;
}

ReportRows ProductionListRows(const ReportFilter& f) {
  QString sql = QStringLiteral(
      "SELECT m.dealdate, m.code, p1.code, p1.name, p1.norm, m.qnt, p2.name, p2.norm, d.qnt"
      " FROM makelist_m m LEFT JOIN makelist_d d ON m.code = d.code"
      " LEFT JOIN product_m p1 ON m.pcode = p1.code LEFT JOIN product_m p2 ON d.pcode = p2.code"
      " WHERE m.dealdate BETWEEN ? AND ? AND m.ocode = ?");
  SqlParams params{f.startDate, f.endDate, int(g_iOCode)};
  const QString warehouse = f.choice(kWarehouseCombo).code;
  if (!warehouse.isEmpty()) {
    sql += QStringLiteral(" AND m.scode = ?");
    params.push_back(warehouse.toInt());
  }
  const QString made = f.choice(kMadeBox).code;
  if (!made.isEmpty()) {
    sql += QStringLiteral(" AND m.pcode = ?");
    params.push_back(made);
  }
  const QString material = f.choice(kMaterialBox).code;
  if (!material.isEmpty()) {
    sql += QStringLiteral(" AND d.pcode = ?");
    params.push_back(material);
  }
  sql += QStringLiteral(" ORDER BY m.dealdate, m.code, p2.name, p2.norm, p2.code");
  ReportRows rows;
  double produced = 0;
  // Rows arrive ordered by date and entry code, so a change of code marks a new entry; 0 is the
  // value before the first entry.
  qint64 lastEntry = 0;
  DbQuery q(sql, params);
  while (q.next()) {
    const qint64 entry = qint64(q.number(1));
    // The rows of one entry stand together: its quantity counts once.
    if (entry != lastEntry) {
      produced += q.number(5);
      lastEntry = entry;
    }
    // A size left empty shows one blank; a product that is gone, nothing.
    const QString norm =
        q.text(2).isEmpty() || !q.text(4).isEmpty() ? q.text(4) : QStringLiteral(" ");
    // The component quantity is empty when the entry has no detail row.
    rows.push_back(
        {.kind = RowKind::Detail,
         .cells = {q.text(0), QString::number(entry), q.text(3), norm, q.number(5), q.text(6),
                   q.text(7), q.isNull(8) ? QVariant() : QVariant(q.number(8))}});
  }
  if (!rows.empty()) {
    // A Total row of kColMadeQnt cells, only the last one set, places the produced sum under the
    // made quantity column. It is added only when some row was listed.
    QVariantList total(kColMadeQnt);
    total[kColMadeQnt - 1] = produced;
    rows.push_back({.kind = RowKind::Total, .cells = total});
  }
  return rows;
}

}  // namespace stock
