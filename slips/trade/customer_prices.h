#pragma once

#include <QString>

// A customer's own price or discount of a product on one trade side, kept
// from a slip: the typed value, as typed (a percent stays a percent), with
// the date of the line it came from. One row per customer, product and side,
// valid in every business place. And the write-back of a typed price into
// the product's base price of the session's place.
//
// The writers join the caller's transaction (DbTransaction with
// Failure::Throw) and throw DbException; GetSpecDC asks, so it runs before
// any transaction begins.
namespace slip {

// Keeps the special price of the product for the customer on the side: the
// row of those three is updated (date and amount), or inserted when there
// is none.
void SaveSpecPrice(const QString& date, double amount, const QString& pcode, const QString& ccode,
                   int side);
// The same for the special discount.
void SaveSpecDC(const QString& date, double amount, const QString& pcode, const QString& ccode,
                int side);

// The customer's special discount of the product on the side, when special
// discounts are in use (`useSpecDC` 1) and the user accepts it in the
// question; 0 otherwise. A stored 0 is never offered.
double GetSpecDC(const QString& ccode, const QString& pcode, int side, int useSpecDC);
// The same for a special discount the caller read with other values
// (`stored`, 0 for none): asked when special discounts are in use.
double OfferSpecDC(double stored, int useSpecDC);

// Writes the price into the product's sales (side 1) or purchase (side 0)
// base price of the session's place; a product without its price row there
// is left alone.
void UpdateBasePrice(double price, const QString& pcode, int side);

}  // namespace slip
