/*
 * Lists the purchase lines of one business place and date range that have no tax invoice number
 * yet. It then groups the ticked lines into planned invoices and hands the plans to IssueTaxRun,
 * with the serial carried in and back out. ListUnissuedBuyRows fills each row's listed copy of the
 * line. PlanBuyTaxInvoices puts that copy on the invoice line as its slip link, and IssueBuyTaxRun
 * records the plans in order.
 */
#include "documents/taxinvoices/tax_buy.h"

#include "business/lookups.h"
#include "common/numbers.h"
#include "core/database.h"

std::vector<UnissuedBuyRow> ListUnissuedBuyRows(const UnissuedBuyQuery& q) {
  QString sql = QStringLiteral(
      "SELECT s.ccode, c.compname, s.dealdate, s.pname, s.pnorm, s.qnt, s.price, s.amount,"
      " s.tax, s.code, p.unit, s.pcode, s.dc, s.total"
      " FROM buy AS s, customer AS c, product_m AS p"
      " WHERE s.ccode = c.code AND s.pcode = p.code AND s.dealdate BETWEEN ? AND ?"
      " AND s.taxlistno = '' AND s.ocode = ?");
  SqlParams params{q.from, q.to, q.ocode};
  // The optional supplier condition is appended together with its parameter, so the placeholders
  // and params stay in the same order.
  if (!q.ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << q.ccode;
  }
  // Taxable keeps only lines with tax, TaxFree only lines without; any other filter value adds no
  // condition.
  if (q.vat == TaxVatFilter::Taxable) sql += QStringLiteral(" AND s.tax <> 0");
  if (q.vat == TaxVatFilter::TaxFree) sql += QStringLiteral(" AND s.tax = 0");
  // Sorting by supplier name, then code, keeps one supplier's lines together in the grid, so
  // planning from grid order seldom splits a supplier.
  sql += QStringLiteral(" ORDER BY c.compname, s.ccode, s.dealdate, s.code");

  std::vector<UnissuedBuyRow> rows;
  DbQuery r(sql, params);
  while (r.next()) {
    UnissuedBuyRow row;
    row.ccode = r.text(0);
    row.customer = row.ccode + QLatin1Char(' ') + r.text(1);
    row.dealdate = r.text(2);
    row.item = AppendParen(r.text(3), r.value(4));
    row.qnt = r.number(5);
    row.price = r.number(6);
    row.amount = r.number(7);
    row.tax = r.number(8);
    row.code = r.text(9);
    row.unit = r.text(10);
    // Keeps the raw columns the window row does not show: the product code, the name and size
    // unjoined, the discount and the total.
    row.listed = {row.code, row.ccode, row.dealdate, r.text(11), r.text(3),    r.text(4),
                  row.qnt,  row.price, row.amount,   row.tax,    r.number(12), r.number(13)};
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<PlannedTaxInvoice> PlanBuyTaxInvoices(const std::vector<TickedBuyRow>& ticked,
                                                  const QString& issueDate, int ocode) {
  std::vector<PlannedTaxInvoice> plans;
  QString supplier;
  int taxtype = -1;
  for (const TickedBuyRow& t : ticked) {
    const UnissuedBuyRow& r = t.data;
    const int lineType = r.tax != 0 ? 1 : 0;
    // A new plan starts at the first row, or when the supplier text or the tax class differs from
    // the previous ticked row's. For example, ticks A taxable, A taxable, A tax-free, B taxable
    // give three invoices. A later A taxable would start a fourth, since only the previous row is
    // compared.
    if (plans.empty() || r.customer != supplier || lineType != taxtype) {
      PlannedTaxInvoice plan;
      plan.invoice.codeDate = r.dealdate;
      plan.invoice.ocode = ocode;
      plan.invoice.part = 0;
      plan.invoice.immd = 0;
      plan.invoice.taxtype = lineType;
      plan.invoice.ccode = r.ccode;
      plan.invoice.issuedate = issueDate;
      plans.push_back(std::move(plan));
      supplier = r.customer;
      taxtype = lineType;
    }
    TaxInvoiceLine line;
    line.dealdate = r.dealdate;
    line.pname = r.item;
    line.unit = r.unit;
    line.qnt = r.qnt;
    line.price = r.price;
    line.amount = r.amount;
    line.tax = r.tax;
    line.slipLines = {r.listed};
    plans.back().rows.push_back(t.row);
    plans.back().invoice.lines.push_back(std::move(line));
  }
  return plans;
}

std::vector<IssuedTaxInvoice> IssueBuyTaxRun(std::vector<PlannedTaxInvoice>& plans,
                                             QString& serial) {
  // The book and issue go in empty. The serial goes in as the field holds it and is written back
  // afterwards, so the caller's field ends on the last serial used.
  TaxNumbers fields{serial, QString(), QString()};
  std::vector<IssuedTaxInvoice> issued = IssueTaxRun(
      plans, fields, false, QStringLiteral("FrmTax_buy"), QStringLiteral("IssueBuyTax"));
  serial = fields.serial;
  return issued;
}
