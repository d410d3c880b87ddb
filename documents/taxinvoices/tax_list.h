#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "documents/taxinvoices/tax_store.h"

// The lists of the sales tax-invoice window: the ordinary sales lines of a
// business place and period that have no invoice yet, grouped three ways,
// and the lines of the invoices issued. Reads throw DbException.

// optPrnType
enum class TaxGrouping { Summary = 0, Detail = 1, Product = 2 };
// optVat
enum class TaxVatFilter { All = 0, Taxable = 1, TaxFree = 2 };

struct UnissuedTaxQuery {
  QString from, to;  // "YYYY-MM-DD"
  int ocode = 1;     // the session's business place
  QString ccode;     // empty: every customer
  TaxGrouping grouping = TaxGrouping::Summary;
  TaxVatFilter vat = TaxVatFilter::Taxable;
};

// One row of the unissued list, in the window's columns.
struct UnissuedTaxRow {
  QString ccode;
  QString customer;  // code, a blank, name
  QString dealdate;  // a deal date, the period's one day, or a month "YYYY-MM"
  QString item;      // name(size); in a summary "name(size) 외 N건"
  QString unit;
  std::optional<double> qnt, price;  // none in a summary
  double amount = 0, tax = 0, total = 0;
  QString key;           // the line's code in the detail list, else "1"
  QString pname, pnorm;  // the product list's name and spec
  // The sales lines the row stands for, as they were when listed: issuing
  // links exactly these, and only while they are still unissued and as
  // listed. The row's figures are theirs: both come from one read.
  std::vector<ListedSlipLine> slipLines;
  QStringList slipCodes() const;
};

// One read each grouping, so that a row and the lines behind it are of one
// moment whatever other workstations save meanwhile.
std::vector<UnissuedTaxRow> ListUnissuedTaxRows(const UnissuedTaxQuery& query);

struct IssuedTaxQuery {
  QString from, to;  // issue dates
  int ocode = 1;     // hcmbBPlace
  int immd = 0;      // m_iImmdMode: 0 issued from slips, 1 written directly
  // The purchase window lists every invoice of the place, of either side and
  // kind (immd then plays no part): it is where a purchase invoice is found
  // and deleted, and a sales one is seen but refused.
  bool everyKind = false;
  QString ccode;
  TaxVatFilter vat = TaxVatFilter::Taxable;
};

// One line of an issued invoice.
struct IssuedTaxRow {
  QString ccode, customer, issuedate;
  int taxsn = 0, bookno = 0, issueno = 0;
  QString dealdate, pname, unit;
  double qnt = 0, price = 0, amount = 0, tax = 0;
  QString bigo, code;
};

std::vector<IssuedTaxRow> ListIssuedTaxRows(const IssuedTaxQuery& query);

// The mark of a row not issued yet, in the issue date, serial and invoice
// columns.
QString UnissuedTaxText();  // "미발행"
