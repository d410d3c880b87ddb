#pragma once

#include <QString>

#include "reports/report_rows.h"

// "계산서 합계표": the recorded tax invoices of a period and business place
// summed per customer, sales beside purchases, for the report window; and
// the two printed totals tables of the period, one side each.

namespace TaxTotals {

// The window's controls the query reads.
inline const QString kPlaceCombo = QStringLiteral("hcmbBPlace");
inline const QString kKindCombo = QStringLiteral("cboRoot");        // code: immd, none for all
inline const QString kTaxTypeCombo = QStringLiteral("cboTaxType");  // code: taxtype, none for all

enum Column {
  kColCode = 1,
  kColName = 2,
  kColSaleSupply = 3,
  kColSaleTax = 4,
  kColSaleTotal = 5,
  kColBuySupply = 6,
  kColBuyTax = 7,
  kColBuyTotal = 8,
  kColumns = 8
};

// One row per customer in the order of its alias, name and code. A side
// without invoices leaves its supply and VAT empty; each side's total is
// its supply plus VAT (0 without invoices). Only invoice lines joined to a
// header of the place and period and to a registered customer count.
ReportRows List(const ReportFilter& filter);

}  // namespace TaxTotals

// The printed names of the two tables.
QString PurchaseTaxTotalsName();  // "매입계산서합계표"
QString SalesTaxTotalsName();     // "매출계산서합계표"

// The heading texts of a printed table: the year and quarter of the start
// date ("(2005 년 2 기)"), the period in full and the date of writing.
struct TaxTotalsHeadings {
  int year = 0, quarter = 0;
  QString quarterText, periodText, issueText;
};
TaxTotalsHeadings TaxTotalsHeadingsOf(const QString& from, const QString& to,
                                      const QString& issueDate);

// Makes the two tables known to the report registry.
void RegisterTaxTotalsReports();

// Prints the purchase table, then the sales table, of the invoices issued
// from `from` to `to` at the place, into the preview. A table that fails
// has told so, and the other is not printed after it; false then.
bool PrintTaxTotals(const QString& from, const QString& to, int ocode, const QString& issueDate);
