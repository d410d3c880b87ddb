/*
 * Supplies product pickers and lookups: the packed options of a product search, the ptype
 * condition for a type mask, the picker's search fields, the class list, the picker's rows with
 * optional current stock, and two single values read from purchase and sale lines. ProductPickRows
 * builds its query from the pick, the type-mask condition, the search fields and the row limit. It
 * fills each grid row through the picker's column constants and collects the stock numbers in the
 * same order as the rows.
 */
#include "masters/products/product_lists.h"

#include <span>

#include "business/product_types.h"
#include "core/database.h"
#include "core/session.h"
#include "core/text.h"

namespace {

int leadingInt(const QString& text) { return int(LeadingNumber(text)); }

}  // namespace

// The text holds the fields joined by NUL characters in text()'s order. Trailing fields that are
// missing keep start's values, and an empty text returns start unchanged. Example: just the fields
// "3" and "C01" set warehouse 3 and customer "C01" and leave the side, the mask and multi-select
// as in start.
ProdFindOptions ProdFindOptions::read(const QString& text, const ProdFindOptions& start) {
  ProdFindOptions o = start;
  if (text.isEmpty()) return o;
  const QStringList f = text.split(QChar(0));
  if (f.size() > 0) o.warehouse = leadingInt(f.at(0));
  if (f.size() > 1) o.customer = f.at(1);
  if (f.size() > 2) o.side = leadingInt(f.at(2));
  if (f.size() > 3) o.typeMask = leadingInt(f.at(3));
  // Only a leading number of 1 turns multi-select on; any other value turns it off.
  if (f.size() > 4) o.multiSelect = leadingInt(f.at(4)) == 1;
  return o;
}

ProdFindOptions ProdFindOptions::read(const QString& text) { return read(text, ProdFindOptions()); }

// Writes the five fields in the order read expects, so read(text()) restores them, with
// multi-select as "1" or "0".
QString ProdFindOptions::text() const {
  return QStringList{QString::number(warehouse), customer, QString::number(side),
                     QString::number(typeMask), multiSelect ? QStringLiteral("1") : QString("0")}
      .join(QChar(0));
}

QString ProdTypeMaskCond(int mask) {
  // Masks 1, 2 and 4 keep ptype 0, 1 or 2 only; masks 3, 5 and 6 keep every ptype but 2, 1 or 0;
  // any other mask adds no condition.
  static const char* const conds[] = {nullptr, " = 0", " = 1", " <> 2", " = 2", " <> 1", " <> 0"};
  if (mask < 1 || mask > 6) return QString();
  // The condition starts with " AND", so it appends to a WHERE clause that already exists.
  return QStringLiteral(" AND p.ptype") + QLatin1String(conds[mask]);
}

// clang-format off
QList<SelectorField> ProductPickerFields() {
  return {{"코드", "p.code", "s*", true},
          {"상품명", "p.name", "*s*", true},
          {"규격", "norm", "*s*", true},
          {"관리코드", "p.code2", "s*", true},
          {"바코드", "bcode", "=", true},
          {"메모", "bigo", "*s*", false}};
}
// clang-format on

GridRows ProductClassRows() {
  return ReadGridRows(QStringLiteral("SELECT code, name FROM pclass ORDER BY name, code"), {}, {},
                      0, [](const DbQuery& row, std::span<const QString>) {
                        return QStringList{row.text(0), row.text(1)};
                      });
}

GridRows ProductPickRows(const ProductPick& pick, const FindFieldList& fields, const QString& word,
                         const RowLimit& limit, std::vector<double>* stocks) {
  // A warehouse of 0 or less drops the stock join and reads 0 as the stock, so products show
  // whether they have a stock row or not.
  const bool stock = pick.warehouse > 0;
  QString sql = QStringLiteral(
      "SELECT c.name AS cname, p.code, p.name AS pname, p.norm, d.buyprice, d.saleprice,"
      " p.taxmode, p.bcode, p.unit, p.ptype");
  sql += stock ? QStringLiteral(", i.qnt AS curqnt") : QStringLiteral(", 0 AS curqnt");
  // The products are read first, then their class, price and stock rows by
  // key: SQLite takes the tables in the order CROSS JOIN names them (it would
  // otherwise start from the warehouse's stock rows and look every product
  // up); the server plans the same inner joins itself.
  sql += QStringLiteral(" FROM product_m AS p CROSS JOIN pclass AS c CROSS JOIN product_d AS d");
  if (stock) sql += QStringLiteral(" CROSS JOIN invn_real AS i");
  sql += QStringLiteral(" WHERE p.classcode = c.code AND p.code = d.pcode");
  SqlParams params;
  // The parameters follow the placeholders: the warehouse, the place, the optional class, the
  // place again for d.ocode, then the search values and the limit's values.
  if (stock) {
    sql += QStringLiteral(" AND p.code = i.pcode AND i.scode = ? AND i.ocode = ?");
    params << pick.warehouse << g_iOCode;
  }
  sql += QStringLiteral(" AND p.hidden = 0");
  if (!pick.classcode.isEmpty()) {
    sql += QStringLiteral(" AND p.classcode = ?");
    params << pick.classcode;
  }
  sql += ProdTypeMaskCond(pick.typeMask);
  sql += QStringLiteral(" AND d.ocode = ?");
  params << g_iOCode;
  fields.appendSearch(sql, params, word, {QStringLiteral("product_m"), QStringLiteral("p")});
  sql += QStringLiteral(" ORDER BY p.ptype, p.name, p.norm, p.code");
  limit.appendTo(sql, params);

  // Read forward in the SELECT's order: 0 cname, 1 code, 2 pname, 3 norm,
  // 4 buyprice, 5 saleprice, 6 taxmode, 7 bcode, 8 unit, 9 ptype, 10 curqnt.
  if (stocks) stocks->clear();
  return ReadGridRows(sql, params, {}, 0, [stocks](const DbQuery& q, std::span<const QString>) {
    if (stocks) stocks->push_back(q.number(10));
    // The row starts as kPickColumns empty cells; the column constants are 1-based, hence the
    // minus 1 on each.
    QStringList row(kPickColumns);
    row[kPickType - 1] = GetPTypeName(int(q.number(9)));
    row[kPickCode - 1] = q.text(1);
    row[kPickName - 1] = q.text(2);
    row[kPickNorm - 1] = q.text(3);
    row[kPickUnit - 1] = q.text(8);
    // A taxmode of 0 shows 면세; any other value shows 과세.
    row[kPickTax - 1] = q.number(6) == 0 ? QStringLiteral("면세") : QStringLiteral("과세");
    row[kPickBuy - 1] = q.text(4);
    row[kPickSale - 1] = q.text(5);
    row[kPickStock - 1] = q.text(10);
    row[kPickClass - 1] = q.text(0);
    row[kPickBarcode - 1] = q.text(7);
    return row;
  });
}

// Reads the two newest purchase lines with a positive quantity, newest first, and returns newest
// minus previous. Example: 1200 then 1000 gives 200. With fewer than two lines there is no value.
std::optional<double> PurchasePriceChange(const QString& pcode) {
  DbQuery q(QStringLiteral("SELECT price FROM buy WHERE pcode = ? AND qnt > 0"
                           " ORDER BY dealdate DESC, code DESC LIMIT 2"),
            {pcode});
  if (!q.next()) return std::nullopt;
  const double newest = q.number(0);
  if (!q.next()) return std::nullopt;
  return newest - q.number(0);
}

QString LastDealtProduct(const QString& ccode, const QString& word) {
  // The customer's newest sale line whose name contains the word, case ignored, excluding pcode
  // '000000' and non-positive quantities; the word is cut at a NUL first, and no match gives an
  // empty string.
  DbQuery q(QStringLiteral("SELECT pcode FROM sale WHERE ccode = ?"
                           " AND UPPER(pname) LIKE UPPER(?) AND pcode <> '000000' AND qnt > 0"
                           " ORDER BY dealdate DESC, code DESC LIMIT 1"),
            {ccode, QLatin1Char('%') + CutAtNul(word) + QLatin1Char('%')});
  return q.next() ? q.text(0) : QString();
}
