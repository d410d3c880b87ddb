#pragma once

#include <QString>
#include <vector>

#include "documents/taxinvoices/tax_list.h"
#include "documents/taxinvoices/tax_numbers.h"
#include "documents/taxinvoices/tax_store.h"

// An issuing run of the sales tax-invoice window: the ticked rows of the
// unissued list become invoices, numbered from the window's fields.

struct TaxRunSettings {
  TaxGrouping grouping = TaxGrouping::Summary;
  QString issueDate;         // "YYYY-MM-DD"
  int ocode = 1;             // the business place the invoices record
  bool vatIncluded = false;  // 세금계산서_부가세포함
};

// A ticked row and where it stands in the grid.
struct TickedTaxRow {
  int row = 0;
  UnissuedTaxRow data;
};

struct PlannedTaxInvoice {
  std::vector<int> rows;  // the grid rows it is made of
  TaxInvoiceToIssue invoice;
};

// The invoices of the ticked rows in grid order: one per row in a summary
// list; otherwise one per run of rows of one customer (unticked rows between
// them do not split it) and of one VAT class, so that an invoice's type
// tells all its lines. A tax-free row counts as taxable once the VAT is
// taken out of its total.
std::vector<PlannedTaxInvoice> PlanSalesTaxInvoices(const std::vector<TickedTaxRow>& ticked,
                                                    const TaxRunSettings& settings);

// Issues the invoices, each whole or not at all. The first takes the
// numbers as the fields hold them; each further one the numbers after the
// last invoice issued, so a rolled-back invoice leaves no gap in the paper
// book. The fields end with the numbers of the last invoice issued.
std::vector<IssuedTaxInvoice> IssueSalesTaxRun(std::vector<PlannedTaxInvoice>& plans,
                                               TaxNumbers& fields);

// The invoices written together in one transaction, each as a part of its
// own: a month of invoices costs a few commits, not one each.
inline constexpr size_t kTaxInvoicesPerCommit = 200;

// The run of either window: with `bookAndIssue` (sales) the book and issue
// numbers follow the fields as above; without (purchases) the invoices keep
// the book and issue 0 and only the serial counts on.
//
// The invoices are written kTaxInvoicesPerCommit to a transaction. One that
// is refused or that the database fails is rolled back alone and the run
// goes on; its lines stay unissued and its message follows its batch's end.
// Nothing counts as issued, in the results or in the fields, before its
// batch has committed: when the database fails the batch itself, all of it
// is rolled back, its one box (`procedure` of `form`) is shown and the run
// ends there, with the fields at the last invoice committed.
std::vector<IssuedTaxInvoice> IssueTaxRun(std::vector<PlannedTaxInvoice>& plans, TaxNumbers& fields,
                                          bool bookAndIssue, const QString& form,
                                          const QString& procedure);
