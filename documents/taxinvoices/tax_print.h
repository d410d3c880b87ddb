#pragma once

#include <QString>
#include <vector>

#include "documents/party.h"

// The printed tax invoice on half-A4 paper, both copies on one sheet: the
// supplier's above, the receiver's below (35 rows down), five item lines a
// page, each invoice its own print job. On blank paper the form is drawn
// first (Print_Form_TaxBill), in red above and blue below.

// The print options of this workstation, read afresh for each run.
struct TaxPrintOptions {
  int paperStyle = 0;  // 0 pre-printed form paper, 1 blank paper with the form drawn
  bool supplier = true;
  bool bookNo = true;
  bool serial = true;
  bool vatIncluded = false;
  bool taxFreeForm = false;  // only on blank paper
  bool phones = false;
  QString billType;  // "영수" or "청구"
  int dateMode = 1;  // 0 none, 1 the whole date, 2 year and month
  QString fixedDate;
  QString sealPath;
  QString printer;
  double marginLeft = 0, marginTop = 0;  // inches
};
TaxPrintOptions ReadTaxPrintOptions();

// The business place new sales invoices record, as the options stored it;
// the session's place while none is stored.
int StoredTaxPlace();

// One ticked row of the window's list as it stands when printing.
struct TaxPrintRow {
  QString customer;  // code, a blank, name
  QString issuedate, serial, book, issue;
  QString dealdate, item, unit;
  double qnt = 0, price = 0, amount = 0, tax = 0, total = 0;
  QString remark;  // up to two lines, typed for this print
  QString code;    // the invoice
};

struct TaxPrint {
  std::vector<TaxPrintRow> rows;  // the rows of issued invoices, in list order
  TaxPrintOptions options;
  DocumentParty supplier;
  // A reprint prints the amounts stored when the invoice was issued; a new
  // issue prints its lines split as it stored them.
  bool reprint = false;
};

// Prints the invoices. False after the one error box of a failure on the
// way: the job being drawn is dropped, the printer given back, nothing is
// to be reported as printed.
bool PrintTaxBill(const TaxPrint& print);
