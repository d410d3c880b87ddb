/*
 * Works out a trade line's VAT mode from the product and customer rows, and splits the line's
 * amount into supply amount and VAT. GetVATType reads the mode with one query, SplitSupplyVAT
 * rounds quantity × price at g_nAmtDec and splits it by mode, and CalcSupplyVAT chains the two.
 * CalcVatIncl works apart from them: it re-splits a printed line's total and folds in its
 * discount.
 */
#include "business/vat.h"

#include "business/product_types.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/session_options.h"

// The bound values go in this order: pcode and the unregistered code for the <> test, pcode for
// the product lookup, ccode for the customer lookup. When pcode is the unregistered code, the
// product's taxmode is skipped and the customer decides.
int GetVATType(const QString& ccode, const QString& pcode) {
  // One statement: it runs for every line priced.
  DbQuery row(QStringLiteral("SELECT CASE WHEN ? <> ? AND COALESCE((SELECT taxmode FROM product_m"
                             " WHERE code = ?), 0) = 0 THEN 0"
                             " ELSE COALESCE((SELECT taxmode FROM customer WHERE code = ?), 0)"
                             " END"),
              {pcode, QLatin1String(kUnregisteredProductCode), pcode, ccode});
  // With no row the mode is 0; the number is truncated to int.
  return row.next() ? int(row.number(0)) : 0;
}

void SplitSupplyVAT(int vatType, double qnt, double price, double& supply, double& vat) {
  const double amount = RoundHalf(qnt * price, g_nAmtDec);
  switch (vatType) {
    case 0:
      supply = amount;
      vat = 0;
      break;
    case 1:
      // With g_nAmtDec 0, an amount of 100 gives supply RoundHalf(90.909…) = 91 and VAT 9.
      supply = RoundHalf(amount / 1.1, g_nAmtDec);
      // The difference of two rounded amounts carries binary residue
      // (100 − 90.91 is 9.0900000000000034); stored, it would show in sums.
      vat = RoundHalf(amount - supply, g_nAmtDec);
      break;
    case 2:
      supply = amount;
      // Added VAT is always rounded to whole units, whatever g_nAmtDec is. An amount of 1005 gives
      // 100.5: 101 with modes 1 and 2, and 100 otherwise.
      switch (g_nVATRound) {
        case 1:
          vat = RoundHalf(amount * 0.1, 0);
          break;
        case 2:
          vat = RoundUp(amount * 0.1, 0);
          break;
        default:
          vat = RoundDown(amount * 0.1, 0);
      }
      break;
    // For any other mode, supply and vat keep the values the caller passed in.
    default:
      break;
  }
}

void CalcSupplyVAT(const QString& ccode, const QString& pcode, double qnt, double price,
                   double& supply, double& vat) {
  SplitSupplyVAT(GetVATType(ccode, pcode), qnt, price, supply, vat);
}

void CalcVatIncl(double& amount, double& tax, double dc, double total, bool vatIncluded,
                 bool dcAsSum) {
  // A discount is folded into the split only when it is non-zero and not printed as a sum.
  const bool folded = dc != 0 && !dcAsSum;
  if (!vatIncluded) {
    if (!folded) return;
    // A line stored with no tax stays tax-free, and its amount becomes the total.
    if (tax == 0) {
      amount = total;
      return;
    }
    // A total of 1100 gives amount 1000 and tax 100.
    amount = RoundHalf(total / 1.1, 0);
    tax = total - amount;
    return;
  }
  // With VAT included, a line that already carries tax and has no folded discount keeps its stored
  // split.
  if (!folded && tax != 0) return;
  // Reaching here with dcAsSum means tax was 0. Then a total of 1000 with dc 100 gives a base of
  // 1100, which becomes amount 1000 and tax 100.
  const double base = dcAsSum ? total + dc : total;
  amount = RoundHalf(base / 1.1, 0);
  tax = base - amount;
}
