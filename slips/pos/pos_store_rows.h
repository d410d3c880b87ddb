#pragma once

#include <QString>
#include <optional>

#include "slips/pos/pos_deal.h"

// The stored rows the counter's writes read inside their transactions, so
// that they post from what the database holds rather than from what the
// counter showed.

// A stored line with its deal, and the VAT mode of its product for its
// stored customer.
struct StoredLine {
  PosLine line;
  QString ccode;
  int ocode = 0;
  QString dealdate;
  QString deallistno;
  double total = 0;   // as posted, which the next change's difference starts from
  bool paid = false;  // its deal has a receipt
};
std::optional<StoredLine> ReadStoredLine(const QString& code);

// A stored deal as its first row at the session's place gives it.
struct StoredDeal {
  QString ccode;
  QString dealdate;
  bool paid = false;
};
std::optional<StoredDeal> ReadStoredDeal(const QString& deallistno);

// The counter's line takes the stored values; it keeps how it shows the
// product.
void TakeStoredValues(PosLine& line, const PosLine& stored);

// The SQL of the VAT mode of a sale row `s` for the customer bound in its
// place (GetVATType's rule), with product_m joined as `p`.
QString VatTypeOfRow();
