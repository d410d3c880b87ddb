#pragma once

#include <QString>
#include <vector>

#include "documents/taxinvoices/tax_issue.h"
#include "documents/taxinvoices/tax_list.h"

// The purchase side of the tax invoices: the invoices suppliers send are
// recorded against the purchase lines of the session's business place that
// carry none yet, one invoice per supplier among the ticked lines, with the
// serial from the window's field and book and issue 0. Reads throw
// DbException.

struct UnissuedBuyQuery {
  QString from, to;  // deal dates "YYYY-MM-DD"
  int ocode = 1;     // the session's business place
  QString ccode;     // empty: every supplier
  TaxVatFilter vat = TaxVatFilter::Taxable;
};

// One purchase line without an invoice, in the window's columns. Only lines
// whose supplier and product are registered are listed.
struct UnissuedBuyRow {
  QString ccode;
  QString customer;  // code, a blank, name
  QString dealdate;
  QString item;  // name(size)
  QString unit;
  double qnt = 0, price = 0, amount = 0, tax = 0;
  QString code;  // the purchase line's code
  // The line as listed, which recording links only while it still holds.
  ListedSlipLine listed;
};

std::vector<UnissuedBuyRow> ListUnissuedBuyRows(const UnissuedBuyQuery& query);

struct TickedBuyRow {
  int row = 0;
  UnissuedBuyRow data;
};

// The invoices of the ticked rows in grid order: a new one whenever the
// supplier or the VAT class differs from the previous ticked row's, so that
// an invoice's type tells all its lines (the totals table counts it whole
// as taxable or tax-free). Each is dated (its code) by its first line's
// deal date.
std::vector<PlannedTaxInvoice> PlanBuyTaxInvoices(const std::vector<TickedBuyRow>& ticked,
                                                  const QString& issueDate, int ocode);

// Records the invoices as IssueTaxRun issues them (header, lines and the
// links of their purchase lines, every count checked, each invoice whole or
// not at all), the first with the serial as the field holds it and each
// further one with the serial after the last recorded. The field ends with
// the serial of the last invoice recorded.
std::vector<IssuedTaxInvoice> IssueBuyTaxRun(std::vector<PlannedTaxInvoice>& plans,
                                             QString& serial);
