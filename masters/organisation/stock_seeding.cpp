/*
 * Seeds the opening and live stock rows for a new place or warehouse, and for a place its
 * product_d price rows. Both entry points go through seedWith, which first checks that some
 * product other than "000000" meets some row of the other table and only then runs the given
 * statements in list order inside one RunWriteAction. Each INSERT ends in ON CONFLICT DO NOTHING,
 * so rows already there are kept. Each price UPDATE comes after the inserts that create the
 * opening rows it prices.
 */
#include "masters/organisation/stock_seeding.h"

#include <QString>

#include "core/database.h"
#include "core/user_action.h"

namespace {

// The statements in one savepoint of the caller's transaction, when any
// product meets any row of the other table; nothing at all otherwise.
void seedWith(const QString& otherTable, const QList<std::pair<QString, SqlParams>>& statements) {
  // The EXISTS over the cross join is true only when both tables have a row and some product other
  // than "000000" exists. With products but no warehouse, for example, it yields 0 and no
  // statement runs.
  if (GetSQLValue(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM product_m AS p, %1 AS o"
                                 " WHERE p.code <> '000000') THEN 1 ELSE 0 END")
                      .arg(otherTable))
          .toInt() == 0)
    return;
  // ExecOrThrow throws on a failed statement, so the statements after it never run; the lambda
  // returns true only once every statement has run.
  RunWriteAction(ActionBox::PassOn(), [&] {
    for (const auto& [sql, params] : statements) ExecOrThrow(sql, params);
    return true;
  });
}

}  // namespace

// Example with o = 3 and warehouses 1 and 2: each product other than "000000" gets opening and
// live rows for (3,1) and (3,2). Place 1's product_d rows are copied under place 3. Then every
// opening row of place 3 whose product has a place-1 product_d row takes that buyprice.
void CreatePlaceStockRows(qint64 o) {
  seedWith(
      QStringLiteral("storehouse"),
      {
          {QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                          " SELECT '000000', ?, s.code, p.code, 0, '0000-00-00', 0"
                          " FROM product_m AS p, storehouse AS s WHERE p.code <> '000000'"
                          " ORDER BY p.code, s.code ON CONFLICT DO NOTHING"),
           {o}},
          {QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                          " SELECT ?, s.code, p.code, 0"
                          " FROM product_m AS p, storehouse AS s WHERE p.code <> '000000'"
                          " ORDER BY p.code, s.code ON CONFLICT DO NOTHING"),
           {o}},
          {QStringLiteral(
               "INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt)"
               " SELECT pcode, ?, buyprice, saleprice, safeqnt FROM product_d WHERE ocode = 1"
               " ORDER BY pcode ON CONFLICT DO NOTHING"),
           {o}},
          // Place 1's purchase price is the opening unit cost in every
          // warehouse; a product without a price at place 1 keeps 0.
          {QStringLiteral(
               "UPDATE invn_base SET price = COALESCE((SELECT d.buyprice FROM product_d AS d"
               " WHERE d.ocode = 1 AND d.pcode = invn_base.pcode), 0)"
               " WHERE ocode = ? AND indate = '0000-00-00'"
               " AND pcode IN (SELECT pcode FROM product_d WHERE ocode = 1)"),
           {o}},
      });
}

// For warehouse s, every place gets opening and live rows in s. The UPDATE filters on scode = s,
// so other warehouses' opening prices are untouched. Its EXISTS clause leaves a row at 0 when its
// place has no product_d entry for the product.
void CreateWarehouseStockRows(qint64 s) {
  seedWith(
      QStringLiteral("office"),
      {
          {QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                          " SELECT '000000', o.code, ?, p.code, 0, '0000-00-00', 0"
                          " FROM product_m AS p, office AS o WHERE p.code <> '000000'"
                          " ORDER BY p.code, o.code ON CONFLICT DO NOTHING"),
           {s}},
          {QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                          " SELECT o.code, ?, p.code, 0"
                          " FROM product_m AS p, office AS o WHERE p.code <> '000000'"
                          " ORDER BY p.code, o.code ON CONFLICT DO NOTHING"),
           {s}},
          // Each place's purchase price, in the new warehouse only.
          {QStringLiteral(
               "UPDATE invn_base SET price = COALESCE((SELECT d.buyprice FROM product_d AS d"
               " WHERE d.ocode = invn_base.ocode AND d.pcode = invn_base.pcode), 0)"
               " WHERE scode = ? AND indate = '0000-00-00'"
               " AND EXISTS (SELECT 1 FROM product_d AS d"
               " WHERE d.ocode = invn_base.ocode AND d.pcode = invn_base.pcode)"),
           {s}},
      });
}
