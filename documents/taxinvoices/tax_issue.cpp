#include "documents/taxinvoices/tax_issue.h"

#include "business/vat.h"

namespace {

TaxInvoiceLine lineOf(const UnissuedTaxRow& row, bool vatIncluded) {
  TaxInvoiceLine line;
  line.dealdate = row.dealdate;
  line.pname = row.item;
  line.unit = row.unit;
  line.qnt = row.qnt.value_or(0);
  line.price = row.price.value_or(0);
  line.amount = row.amount;
  line.tax = row.tax;
  // The listed figures already hold the discount; only the VAT switch is left.
  CalcVatIncl(line.amount, line.tax, 0, row.total, vatIncluded, false);
  line.slipCodes = row.slipCodes;
  return line;
}

}  // namespace

std::vector<PlannedTaxInvoice> PlanSalesTaxInvoices(const std::vector<TickedTaxRow>& ticked,
                                                    const TaxRunSettings& settings) {
  std::vector<PlannedTaxInvoice> plans;
  QString customer;
  int taxtype = -1;
  for (const TickedTaxRow& t : ticked) {
    const TaxInvoiceLine line = lineOf(t.data, settings.vatIncluded);
    const int lineType = line.tax != 0 ? 1 : 0;
    if (plans.empty() || settings.grouping == TaxGrouping::Summary || t.data.customer != customer ||
        lineType != taxtype) {
      PlannedTaxInvoice plan;
      plan.invoice.codeDate = t.data.dealdate;
      plan.invoice.ocode = settings.ocode;
      plan.invoice.part = 1;
      plan.invoice.immd = 0;
      plan.invoice.taxtype = lineType;
      plan.invoice.ccode = t.data.ccode;
      plan.invoice.issuedate = settings.issueDate;
      plans.push_back(std::move(plan));
      customer = t.data.customer;
      taxtype = lineType;
    }
    plans.back().rows.push_back(t.row);
    plans.back().invoice.lines.push_back(line);
  }
  return plans;
}

std::vector<IssuedTaxInvoice> IssueSalesTaxRun(std::vector<PlannedTaxInvoice>& plans,
                                               TaxNumbers& fields) {
  return IssueTaxRun(plans, fields, true, QStringLiteral("FrmPrn_tax"),
                     QStringLiteral("IssueTaxBill"));
}

std::vector<IssuedTaxInvoice> IssueTaxRun(std::vector<PlannedTaxInvoice>& plans, TaxNumbers& fields,
                                          bool bookAndIssue, const QString& form,
                                          const QString& procedure) {
  std::vector<IssuedTaxInvoice> results;
  results.reserve(plans.size());
  bool issuedBefore = false;
  for (PlannedTaxInvoice& plan : plans) {
    TaxNumbers next = fields;
    if (issuedBefore) AdvanceTaxNumbers(next, bookAndIssue);
    plan.invoice.taxsn = TaxNumberValue(next.serial);
    plan.invoice.bookno = bookAndIssue ? TaxNumberValue(next.book) : 0;
    plan.invoice.issueno = bookAndIssue ? TaxNumberValue(next.issue) : 0;
    results.push_back(IssueTaxInvoice(plan.invoice, form, procedure));
    if (results.back().outcome == TaxIssueOutcome::Issued) {
      fields = next;
      issuedBefore = true;
    }
  }
  return results;
}
