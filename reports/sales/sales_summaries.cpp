/*
 * Runs three of the summing reports: by product, by person in charge and by product class. Each
 * builds one SELECT from its group keys, the shared LineSums columns, the side's joins and
 * LineConditions, with codes and dates bound through `params`. It then turns each result row into
 * a row of empty cells and fills them by column. The key columns come first in the query, so the
 * index of the first sum equals the number of keys. PutSums reads the five sums from there into
 * the report's sum columns, here always with sign 1. A Breakdown adds keys to the grouping, and
 * its order goes after the report's own sort.
 */
#include "core/session.h"
#include "reports/sales/sales_query.h"
#include "reports/sales/sales_rows.h"

namespace Sales {

// ---- by product -------------------------------------------------------------

ReportRows ByProduct(const ReportFilter& f) {
  // The mode picks the breakdown: 0 the product alone, 1 per customer, 2 per day, 3 per month.
  const int mode = f.option(kSumType);
  // Per customer by name alone: the customer's code and name are its cells.
  const Breakdown by = mode == 1   ? Breakdown{QStringLiteral(", s.ccode, c.compname"),
                                             QStringLiteral(", c.compname, s.ccode")}
                       : mode == 2 ? PerDay()
                       : mode == 3 ? PerMonth()
                                   : Breakdown{};
  // The same string serves as the SELECT list and the GROUP BY, so every selected key is grouped.
  // The product is kept as recorded on the line (code, name, norm) plus its unit, so one code
  // under two recorded names gives two rows.
  const QString keys = QStringLiteral("s.pcode, s.pname, s.pnorm, p.unit") + by.keys;
  const QString tail = by.order;
  // The report's own sort comes first and the breakdown's order after it, so the customer, day or
  // month rows of one product stay together.
  const QString sort = f.option(kSort) == 1 ? QStringLiteral(" ORDER BY s.pcode, s.pname, s.pnorm")
                                            : QStringLiteral(" ORDER BY s.pname, s.pnorm, s.pcode");
  SqlParams params;
  const QString sql = QStringLiteral("SELECT ") + keys + LineSums() + SideJoins(f) +
                      LineConditions(f, PlaceOf::Customer, params) + QStringLiteral(" GROUP BY ") +
                      keys + sort + tail;
  // The first sum's index is the count of key columns: 4 product keys alone (4), plus ccode and
  // compname in mode 1 (6), plus one day or month key in modes 2 and 3 (5).
  const int sums = mode == 1 ? 6 : mode == 0 ? 4 : 5;
  const SumCols to{kProdQnt, kProdDc, kProdTax, kProdAmount, kProdTotal};
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    // Cells are 0-based while the column enums start at 1, hence every `- 1`; cells that no mode
    // fills stay empty.
    ReportRow row{.cells = EmptyCells(kProdTotal)};
    QVariantList& c = row.cells;
    c[kProdCode - 1] = q.text(0);
    c[kProdName - 1] = q.text(1);
    c[kProdNorm - 1] = q.text(2);
    c[kProdUnit - 1] = q.text(3);
    if (mode == 1) {
      c[kProdCustCode - 1] = q.text(4);
      c[kProdCust - 1] = q.text(5);
    } else if (mode >= 2) {
      c[kProdDate - 1] = q.text(4);
    }
    PutSums(c, q, sums, to, 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- by person in charge ----------------------------------------------------

ReportRows ByCharge(const ReportFilter& f) {
  const int mode = f.option(kSumType);
  // A customer whose person in charge is none or no staff user keeps its
  // lines, under the empty code that reads "미지정".
  const QString charge = QStringLiteral("CASE WHEN u.code IS NULL THEN '' ELSE c.charge END");
  // Without a matching user the name is '' as well; the row then shows UnassignedText, chosen by
  // the empty code below.
  const QString name = QStringLiteral("COALESCE(u.name, '')");
  const Breakdown by = mode == 1   ? PerCustomer()
                       : mode == 2 ? PerProduct()
                       : mode == 3 ? PerDay()
                       : mode == 4 ? PerMonth()
                                   : Breakdown{};
  // Name first and code second, because the loop reads text(0) as the name and text(1) as the
  // code. Grouping by the CASE expression merges all customers without a valid person into one ''
  // group.
  const QString keys = name + QStringLiteral(", ") + charge + by.keys;
  const QString tail = by.order;
  SqlParams params;
  // The LEFT JOIN keeps lines whose c.charge matches no local_user row; an INNER JOIN would drop
  // them from every mode.
  const QString sql = QStringLiteral("SELECT ") + keys + LineSums() + SideJoins(f) +
                      QStringLiteral(" LEFT JOIN local_user AS u ON u.code = c.charge") +
                      LineConditions(f, PlaceOf::Customer, params) + QStringLiteral(" GROUP BY ") +
                      keys + QStringLiteral(" ORDER BY ") + name + QStringLiteral(", ") + charge +
                      tail;
  // The person's two keys come first. PerCustomer adds three (sums at 5), PerProduct adds four
  // that are read as code, name, norm and unit (6), and a day or month adds one (3). Mode 0 sums
  // from 2.
  const int sums = mode == 1 ? 5 : mode == 2 ? 6 : mode == 0 ? 2 : 3;
  const SumCols to{kChrgQnt, kChrgDc, kChrgTax, kChrgAmount, kChrgTotal};
  const FilterChoice customer = f.choice(kCustomerBox);
  // Outside mode 1, the customer cell shows the chosen customer's text, or AllText when no
  // customer is chosen.
  const QString label = customer.code.isEmpty() ? AllText() : customer.text;
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    ReportRow row{.cells = EmptyCells(kChrgTotal)};
    QVariantList& c = row.cells;
    const QString code = q.text(1);
    c[kChrgCode - 1] = code;
    c[kChrgName - 1] = code.isEmpty() ? UnassignedText() : q.text(0);
    c[kChrgCust - 1] = mode == 1 ? q.text(3) : label;
    if (mode == 2) {
      c[kChrgPCode - 1] = q.text(2);
      c[kChrgPName - 1] = q.text(3);
      c[kChrgPNorm - 1] = q.text(4);
      c[kChrgUnit - 1] = q.text(5);
    } else if (mode >= 3) {
      c[kChrgDate - 1] = q.text(2);
    }
    PutSums(c, q, sums, to, 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- by product class -------------------------------------------------------

ReportRows ByClass(const ReportFilter& f) {
  // A person in charge is asked for when the user box holds a code. Only then is the customer
  // joined, since LineConditions tests the person through c.charge.
  const bool charge = !f.choice(kUserBox).code.isEmpty();
  SqlParams params;
  // Inner joins to product_m and pclass leave out any line whose product is missing or whose class
  // code matches no pclass row.
  QString sql = QStringLiteral("SELECT pc.code, pc.name") + LineSums() + QStringLiteral(" FROM ") +
                SlipTable(f) +
                QStringLiteral(
                    " AS s INNER JOIN product_m AS p ON p.code = s.pcode"
                    " INNER JOIN pclass AS pc ON pc.code = p.classcode");
  // The customer only where its person in charge is asked for: a line
  // counts by its own place, whether its customer is there or not.
  if (charge) sql += QStringLiteral(" INNER JOIN customer AS c ON c.code = s.ccode");
  // PlaceOf::Line limits the lines by their own place, and withProduct false leaves out the
  // product condition.
  sql += LineConditions(f, PlaceOf::Line, params, false);
  const QString pclass = f.choice(kClassCombo).code;
  // An empty combo code means every class. A chosen one is appended with AND after LineConditions'
  // WHERE, which always holds the period's conditions.
  if (!pclass.isEmpty()) {
    sql += QStringLiteral(" AND pc.code = ?");
    params << pclass;
  }
  sql += QStringLiteral(" GROUP BY pc.code, pc.name");
  sql += f.option(kSort) == 1 ? QStringLiteral(" ORDER BY pc.code")
                              : QStringLiteral(" ORDER BY pc.name, pc.code");
  const SumCols to{kClsQnt, kClsDc, kClsTax, kClsAmount, kClsTotal};
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    ReportRow row{.cells = EmptyCells(kClsTotal)};
    row.cells[kClsCode - 1] = q.text(0);
    row.cells[kClsName - 1] = q.text(1);
    // There are two keys, code and name, so the sums start at column 2.
    PutSums(row.cells, q, 2, to, 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Sales
