#pragma once

#include <QString>
#include <initializer_list>
#include <vector>

#include "documents/taxinvoices/tax_list.h"
#include "platform/sheet_types.h"

class QRadioButton;
class QWidget;
class TextField;
namespace sheet {
class Sheet;
}

// What the tax-invoice windows share: their fields and the columns and
// listing of the issued invoices.

// The colour of a ticked row.
constexpr sheet::Rgb kTickedColor = sheet::rgb(254, 254, 186);

// Radio buttons named "name(0)", "name(1)", … with their captions.
std::vector<QRadioButton*> TaxOptionButtons(const char* name,
                                            std::initializer_list<const char*> captions,
                                            QWidget* parent);
// A serial (6 digits) or book and issue (3 digits) field: digits only,
// centred, as wide as its digits.
TextField* TaxNumberField(const char* name, int digits, QWidget* parent);

// The columns both tax-invoice lists begin with, after the tick: who, the
// invoice's date and serial ("미발행" until issued), then the line.
enum TaxListCol {
  kTlCustomer = 2,  // code, a blank and the name
  kTlIssueDate = 3,
  kTlSerial = 4,
  kTlDealDate = 5,
  kTlItem = 6,
  kTlUnit = 7,
  kTlQnt = 8,
  kTlPrice = 9,
  kTlAmount = 10,
  kTlTax = 11,
  kTlTotal = 12
};

// Where a list keeps what the two lists place differently; 0 where it has
// no such column.
struct IssuedTaxCols {
  int key = 0;   // "1": an invoice's line, no trade line of its own
  int code = 0;  // the invoice
  int remark = 0;
  int book = 0;
  int issue = 0;
};

// Appends the lines of the issued invoices `query` selects, one row a line.
// A failed read shows the error box naming Refresh_Sheet_Prn of `form` and
// appends nothing.
void AppendIssuedTaxRows(sheet::Sheet& s, const IssuedTaxQuery& query, const IssuedTaxCols& cols,
                         const QString& form);
