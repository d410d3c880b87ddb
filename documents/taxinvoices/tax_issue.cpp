#include "documents/taxinvoices/tax_issue.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "business/vat.h"
#include "core/database.h"
#include "core/user_action.h"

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
  line.slipLines = row.slipLines;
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
  std::vector<IssuedTaxInvoice> results(plans.size());
  bool issuedBefore = false;
  QStringList refusalsTold;
  for (size_t first = 0; first < plans.size();) {
    std::vector<IssuedTaxInvoice> batch;
    TaxNumbers last = fields;
    bool numbered = issuedBefore;
    std::optional<ErrInfo> failure;
    const bool committed = RunWriteAction({procedure, form, ActionHolder::Form}, [&]() -> WriteEnd {
      while (first + batch.size() < plans.size() && batch.size() < kTaxInvoicesPerCommit) {
        TaxInvoiceToIssue& invoice = plans[first + batch.size()].invoice;
        TaxNumbers numbers = last;
        if (numbered) AdvanceTaxNumbers(numbers, bookAndIssue);
        invoice.taxsn = TaxNumberValue(numbers.serial);
        invoice.bookno = bookAndIssue ? TaxNumberValue(numbers.book) : 0;
        invoice.issueno = bookAndIssue ? TaxNumberValue(numbers.issue) : 0;
        try {
          batch.push_back(WriteTaxInvoice(invoice));
        } catch (const DbException& e) {
          // The invoice has rolled back alone. Its batch ends with it and
          // commits what came before: a failure that took the whole
          // transaction with it (the disk full, the connection lost) then
          // fails the commit, and nothing of the batch counts as issued.
          failure = e.info();
          batch.emplace_back();
          break;
        }
        if (batch.back().outcome == TaxIssueOutcome::Issued) {
          last = numbers;
          numbered = true;
        }
      }
      return true;
    });
    if (committed) {
      std::copy(batch.begin(), batch.end(), results.begin() + std::ptrdiff_t(first));
      fields = last;
      issuedBefore = numbered;
    }
    // Told once the batch's transaction has ended: no box waits while it
    // holds the other workstations' writes. A date or number refused for
    // one invoice is refused for the next ones alike: told once a run.
    if (failure) ActionBox(procedure, form, ActionHolder::Form).show(*failure);
    for (const IssuedTaxInvoice& issued : batch) {
      if (issued.outcome == TaxIssueOutcome::Refused) {
        if (refusalsTold.contains(issued.refusal)) continue;
        refusalsTold << issued.refusal;
      }
      TellTaxIssue(issued);
    }
    if (!committed) break;
    first += batch.size();
  }
  return results;
}
