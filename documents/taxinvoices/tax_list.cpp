#include "documents/taxinvoices/tax_list.h"

#include "business/vat.h"
#include "common/numbers.h"
#include "core/database.h"

namespace {

const QString kTaxClass = QStringLiteral("CASE WHEN s.tax = 0 THEN 0 ELSE 1 END");

// The conditions every grouping shares, after "WHERE …".
QString unissuedConditions(const UnissuedTaxQuery& q, SqlParams& params) {
  QString sql = QStringLiteral(
      " AND s.dealdate BETWEEN ? AND ? AND s.taxlistno = '' AND s.ocode = ? AND s.tcode = 1");
  params << q.from << q.to << q.ocode;
  if (!q.ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << q.ccode;
  }
  if (q.vat == TaxVatFilter::Taxable) sql += QStringLiteral(" AND s.tax <> 0");
  if (q.vat == TaxVatFilter::TaxFree) sql += QStringLiteral(" AND s.tax = 0");
  return sql;
}

// The summed figures as the list shows them: a discounted row's supply
// amount and VAT come from what the customer pays.
void setFigures(UnissuedTaxRow& row, double amount, double tax, double dc, double total) {
  CalcVatIncl(amount, tax, dc, total, false, false);
  row.amount = amount;
  row.tax = tax;
  row.total = total;
}

QString customerText(const QString& ccode, const QString& name) {
  return ccode + QLatin1Char(' ') + name;
}

QString dateColumn(const UnissuedTaxQuery& q, const QString& maxDate) {
  return q.from == q.to ? q.from : maxDate.left(7);
}

// A line as listed, the first columns of every read of unissued lines.
const QString kListedColumns = QStringLiteral(
    "s.code, s.ccode, s.dealdate, s.pcode, s.pname, s.pnorm, s.qnt, s.price, s.amount, s.tax,"
    " s.dc, s.total");
constexpr int kListed = 12;  // the columns after them

ListedSlipLine listedLine(const DbQuery& r) {
  ListedSlipLine l;
  l.code = r.text(0);
  l.ccode = r.text(1);
  l.dealdate = r.text(2);
  l.pcode = r.text(3);
  l.pname = r.text(4);
  l.pnorm = r.text(5);
  l.qnt = r.number(6);
  l.price = r.number(7);
  l.amount = r.number(8);
  l.tax = r.number(9);
  l.dc = r.number(10);
  l.total = r.number(11);
  return l;
}

std::vector<UnissuedTaxRow> listDetail(const UnissuedTaxQuery& q) {
  SqlParams params;
  const QString where = unissuedConditions(q, params);
  std::vector<UnissuedTaxRow> rows;
  DbQuery r(QStringLiteral("SELECT %1, c.compname, p.unit"
                           " FROM sale AS s, customer AS c, product_m AS p"
                           " WHERE s.ccode = c.code AND s.pcode = p.code%2"
                           " ORDER BY c.compname, s.ccode, s.dealdate, s.code")
                .arg(kListedColumns, where),
            params);
  while (r.next()) {
    ListedSlipLine line = listedLine(r);
    UnissuedTaxRow row;
    row.ccode = line.ccode;
    row.customer = customerText(row.ccode, r.text(kListed));
    row.dealdate = line.dealdate;
    row.item = AppendParen(line.pname, r.value(5));
    row.unit = r.text(kListed + 1);
    row.qnt = line.qnt;
    row.price = line.price;
    setFigures(row, line.amount, line.tax, line.dc, line.total);
    row.key = line.code;
    row.slipLines.push_back(std::move(line));
    rows.push_back(std::move(row));
  }
  return rows;
}

// 집계 and 상품별: every line, with its group's figures beside it (sums over
// the group's window), in the list's order and each group's lowest line
// first. The figures of a row and the lines it links come from this one
// read, so a line saved on another workstation meanwhile is in both or in
// neither, and no busy office is ever told that there is nothing to issue.
std::vector<UnissuedTaxRow> listGrouped(const UnissuedTaxQuery& q) {
  const bool products = q.grouping == TaxGrouping::Product;
  SqlParams params;
  const QString where = unissuedConditions(q, params);
  // The product code belongs to the group: two products of the same name,
  // spec and price stay two rows and each row links its own lines.
  const QString group =
      (products
           ? QStringLiteral("s.ccode, c.compname, s.pcode, s.pname, s.pnorm, s.price, p.unit, %1")
           : QStringLiteral("%1, s.ccode, c.compname"))
          .arg(kTaxClass);
  const QString order =
      (products ? QStringLiteral("c.compname, s.ccode, s.pname, s.pnorm, s.price, %1, s.pcode")
                : QStringLiteral("c.compname, s.ccode, %1"))
          .arg(kTaxClass);
  DbQuery r(
      QStringLiteral("SELECT %1, c.compname, %2, MIN(s.code) OVER g, COUNT(*) OVER g,"
                     " SUM(s.qnt) OVER g, SUM(s.amount) OVER g, SUM(s.tax) OVER g,"
                     " SUM(s.dc) OVER g, SUM(s.total) OVER g, MAX(s.dealdate) OVER g"
                     " FROM sale AS s, customer AS c%3 WHERE s.ccode = c.code%4%5"
                     " WINDOW g AS (PARTITION BY %6) ORDER BY %7, s.code")
          .arg(kListedColumns, products ? QStringLiteral("p.unit") : QStringLiteral("''"),
               products ? QStringLiteral(", product_m AS p") : QString(),
               products ? QStringLiteral(" AND s.pcode = p.code") : QString(), where, group, order),
      params);
  std::vector<UnissuedTaxRow> rows;
  while (r.next()) {
    ListedSlipLine line = listedLine(r);
    if (rows.empty() || line.code == r.text(kListed + 2)) {
      UnissuedTaxRow row;
      row.ccode = line.ccode;
      row.customer = customerText(row.ccode, r.text(kListed));
      row.dealdate = dateColumn(q, r.text(kListed + 9));
      row.item = AppendParen(line.pname, r.value(5));
      if (products) {
        row.pname = line.pname;
        row.pnorm = line.pnorm;
        row.unit = r.text(kListed + 1);
        row.qnt = r.number(kListed + 4);
        row.price = line.price;
      } else if (const int count = int(r.number(kListed + 3)); count > 1) {
        // The item of the group's lowest line, and how many more it holds.
        row.item += QStringLiteral(" 외 %1건").arg(count - 1);
      }
      setFigures(row, r.number(kListed + 5), r.number(kListed + 6), r.number(kListed + 7),
                 r.number(kListed + 8));
      row.key = QStringLiteral("1");
      rows.push_back(std::move(row));
    }
    rows.back().slipLines.push_back(std::move(line));
  }
  return rows;
}

}  // namespace

QStringList UnissuedTaxRow::slipCodes() const {
  QStringList codes;
  for (const ListedSlipLine& line : slipLines) codes << line.code;
  return codes;
}

std::vector<UnissuedTaxRow> ListUnissuedTaxRows(const UnissuedTaxQuery& query) {
  return query.grouping == TaxGrouping::Detail ? listDetail(query) : listGrouped(query);
}

std::vector<IssuedTaxRow> ListIssuedTaxRows(const IssuedTaxQuery& q) {
  QString sql = QStringLiteral(
      "SELECT m.ccode, c.compname, m.issuedate, m.taxsn, d.dealdate, d.pname, d.unit, d.qnt,"
      " d.price, d.amount, d.tax, m.bigo, m.code, m.bookno, m.issueno"
      " FROM taxlist_m AS m, taxlist_d AS d, customer AS c"
      " WHERE m.code = d.code AND m.ccode = c.code AND m.issuedate BETWEEN ? AND ?"
      " AND m.ocode = ?");
  SqlParams params{q.from, q.to, q.ocode};
  if (!q.everyKind) {
    sql += QStringLiteral(" AND m.immd = ? AND m.part = 1");
    params << q.immd;
  }
  if (!q.ccode.isEmpty()) {
    sql += QStringLiteral(" AND m.ccode = ?");
    params << q.ccode;
  }
  if (q.vat == TaxVatFilter::Taxable) sql += QStringLiteral(" AND m.taxtype = 1");
  if (q.vat == TaxVatFilter::TaxFree) sql += QStringLiteral(" AND m.taxtype = 0");
  sql += QStringLiteral(" ORDER BY c.compname, m.ccode, m.issuedate, m.taxsn, m.code, d.seq");

  std::vector<IssuedTaxRow> rows;
  DbQuery r(sql, params);
  while (r.next()) {
    IssuedTaxRow row;
    row.ccode = r.text(0);
    row.customer = customerText(row.ccode, r.text(1));
    row.issuedate = r.text(2);
    row.taxsn = int(r.number(3));
    row.dealdate = r.text(4);
    row.pname = r.text(5);
    row.unit = r.text(6);
    row.qnt = r.number(7);
    row.price = r.number(8);
    row.amount = r.number(9);
    row.tax = r.number(10);
    row.bigo = r.text(11);
    row.code = r.text(12);
    row.bookno = int(r.number(13));
    row.issueno = int(r.number(14));
    rows.push_back(std::move(row));
  }
  return rows;
}

QString UnissuedTaxText() { return QStringLiteral("미발행"); }
