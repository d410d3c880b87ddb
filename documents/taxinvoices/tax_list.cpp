#include "documents/taxinvoices/tax_list.h"

#include <QHash>

#include "business/lookups.h"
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

QString groupKey(const QStringList& parts) { return parts.join(QChar(0x1f)); }
QString numberKey(double value) { return QString::number(value, 'g', 17); }

// The codes of the lines behind each grouped row, read with the rows'
// conditions and keyed as `keyOf` keys a row of this read.
template <typename KeyOf>
QHash<QString, QStringList> slipCodesByGroup(const QString& sql, const SqlParams& params,
                                             KeyOf keyOf) {
  QHash<QString, QStringList> codes;
  DbQuery r(sql, params);
  while (r.next()) codes[keyOf(r)] << r.text(0);
  return codes;
}

QString customerText(const QString& ccode, const QString& name) {
  return ccode + QLatin1Char(' ') + name;
}

QString dateColumn(const UnissuedTaxQuery& q, const QString& maxDate) {
  return q.from == q.to ? q.from : maxDate.left(7);
}

std::optional<std::vector<UnissuedTaxRow>> listSummary(const UnissuedTaxQuery& q) {
  SqlParams params;
  const QString where = unissuedConditions(q, params);
  QHash<QString, QStringList> codes =
      slipCodesByGroup(QStringLiteral("SELECT s.code, s.ccode, %1 FROM sale AS s, customer AS c"
                                      " WHERE s.ccode = c.code%2 ORDER BY s.code")
                           .arg(kTaxClass, where),
                       params, [](const DbQuery& r) {
                         return groupKey({r.text(1), r.text(2)});
                       });

  std::vector<UnissuedTaxRow> rows;
  DbQuery r(QStringLiteral("SELECT %1 AS taxtf, s.ccode, c.compname, COUNT(*) AS cnt,"
                           " MIN(s.code) AS mincode, SUM(s.amount), SUM(s.tax), SUM(s.dc),"
                           " SUM(s.total), MAX(s.dealdate)"
                           " FROM sale AS s, customer AS c WHERE s.ccode = c.code%2"
                           " GROUP BY %1, s.ccode, c.compname"
                           " ORDER BY c.compname, s.ccode, %1")
                .arg(kTaxClass, where),
            params);
  while (r.next()) {
    UnissuedTaxRow row;
    row.ccode = r.text(1);
    row.customer = customerText(row.ccode, r.text(2));
    row.dealdate = dateColumn(q, r.text(9));
    GetPnameInSale(1, r.text(4), row.item);
    const int count = int(r.number(3));
    if (count > 1) row.item += QStringLiteral(" 외 %1건").arg(count - 1);
    setFigures(row, r.number(5), r.number(6), r.number(7), r.number(8));
    row.key = QStringLiteral("1");
    row.slipCodes = codes.value(groupKey({row.ccode, r.text(0)}));
    if (row.slipCodes.size() != count) return std::nullopt;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<UnissuedTaxRow> listDetail(const UnissuedTaxQuery& q) {
  SqlParams params;
  const QString where = unissuedConditions(q, params);
  std::vector<UnissuedTaxRow> rows;
  DbQuery r(QStringLiteral("SELECT s.ccode, c.compname, s.dealdate, s.pname, s.pnorm, s.qnt,"
                           " s.price, s.amount, s.tax, s.dc, s.total, s.code, p.unit"
                           " FROM sale AS s, customer AS c, product_m AS p"
                           " WHERE s.ccode = c.code AND s.pcode = p.code%1"
                           " ORDER BY c.compname, s.ccode, s.dealdate, s.code")
                .arg(where),
            params);
  while (r.next()) {
    UnissuedTaxRow row;
    row.ccode = r.text(0);
    row.customer = customerText(row.ccode, r.text(1));
    row.dealdate = r.text(2);
    row.item = AppendParen(r.text(3), r.value(4));
    row.unit = r.text(12);
    row.qnt = r.number(5);
    row.price = r.number(6);
    setFigures(row, r.number(7), r.number(8), r.number(9), r.number(10));
    row.key = r.text(11);
    row.slipCodes = {row.key};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<std::vector<UnissuedTaxRow>> listProducts(const UnissuedTaxQuery& q) {
  SqlParams params;
  const QString where = unissuedConditions(q, params);
  // The product code belongs to the group: two products of the same name,
  // spec and price stay two rows and each row links its own lines.
  const auto key = [](const QString& ccode, const QString& pcode, const QString& pname,
                      const QString& pnorm, double price, const QString& taxClass) {
    return groupKey({ccode, pcode, pname, pnorm, numberKey(price), taxClass});
  };
  QHash<QString, QStringList> codes = slipCodesByGroup(
      QStringLiteral("SELECT s.code, s.ccode, s.pcode, s.pname, s.pnorm, s.price, %1"
                     " FROM sale AS s, customer AS c, product_m AS p"
                     " WHERE s.ccode = c.code AND s.pcode = p.code%2 ORDER BY s.code")
          .arg(kTaxClass, where),
      params, [&](const DbQuery& r) {
        return key(r.text(1), r.text(2), r.text(3), r.text(4), r.number(5), r.text(6));
      });

  std::vector<UnissuedTaxRow> rows;
  DbQuery r(QStringLiteral("SELECT %1 AS taxtf, s.ccode, c.compname, s.pcode, s.pname, s.pnorm,"
                           " s.price, p.unit, SUM(s.qnt), SUM(s.amount), SUM(s.tax), SUM(s.dc),"
                           " SUM(s.total), MAX(s.dealdate), COUNT(*)"
                           " FROM sale AS s, customer AS c, product_m AS p"
                           " WHERE s.ccode = c.code AND s.pcode = p.code%2"
                           " GROUP BY s.ccode, c.compname, s.pcode, s.pname, s.pnorm, s.price,"
                           " p.unit, %1"
                           " ORDER BY c.compname, s.ccode, s.pname, s.pnorm, s.price, %1, s.pcode")
                .arg(kTaxClass, where),
            params);
  while (r.next()) {
    UnissuedTaxRow row;
    row.ccode = r.text(1);
    row.customer = customerText(row.ccode, r.text(2));
    row.dealdate = dateColumn(q, r.text(13));
    row.pname = r.text(4);
    row.pnorm = r.text(5);
    row.item = AppendParen(row.pname, row.pnorm);
    row.unit = r.text(7);
    row.qnt = r.number(8);
    row.price = r.number(6);
    setFigures(row, r.number(9), r.number(10), r.number(11), r.number(12));
    row.key = QStringLiteral("1");
    row.slipCodes =
        codes.value(key(row.ccode, r.text(3), row.pname, row.pnorm, *row.price, r.text(0)));
    if (row.slipCodes.size() != int(r.number(14))) return std::nullopt;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<UnissuedTaxRow> ListUnissuedTaxRows(const UnissuedTaxQuery& query) {
  if (query.grouping == TaxGrouping::Detail) return listDetail(query);
  // The figures and the codes behind them are two reads; a line saved on
  // another workstation in between would be linked without being counted,
  // so such a listing is read again; a busy office gets an empty list rather
  // than rows that would link what they do not show.
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::optional<std::vector<UnissuedTaxRow>> rows =
        query.grouping == TaxGrouping::Product ? listProducts(query) : listSummary(query);
    if (rows) return std::move(*rows);
  }
  return {};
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
