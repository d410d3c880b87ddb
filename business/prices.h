#pragma once

#include <QString>

// What a trade line costs: the base prices of the session's business place,
// the customer's numbered multiple price, the special price, and the
// discount rates by product class and by material. Every function reads the
// database afresh (nothing is cached) and gives 0 for a row that is not
// there. A database failure reaches the caller as DbException, so that a
// price is never taken for 0 because a read failed.
//
// The trade side is 1 for sales and 0 for purchases.

// The product's purchase price (side 0 and any side but 1) or sales price
// (side 1) at the session's place. Side 2 also gives the sales price through
// `salePrice`, which is left as it was when the product has no price row.
double GetBasePrice(const QString& pcode, int side, double* salePrice = nullptr);

// The customer's multiple price of the product for the side at the session's
// place, after the won-unit rounding; 0 when the customer has no price number
// (or is not there) or the product no price of that number. A price type 1 or
// 2 builds on the purchase price: `buyPrice`, or when that is 0 the product's
// purchase base price.
double GetMultyPrice(int side, const QString& ccode, const QString& pcode, double buyPrice);
// The price a multiple-price row gives, as GetMultyPrice works it out from
// the row it read: type 0 the row's price, 1 the price added to the
// purchase price, 2 that percent of it at the price decimals; then the
// won-unit rounding. 0 for any other type.
double MultyPriceOf(double price, int type, double purchasePrice);

// The price a new line starts from: the customer's multiple price when the
// price number is not 0 and one applies, else the base price of the side.
double GetUnitPrice(const QString& pcode, int side, const QString& ccode, int priceNo);

// The customer's newest special price of the product for the side, when the
// user accepts it in the question; 0 when there is none or the user says No.
// It asks: call it while the line is priced, before the save's transaction
// begins, never inside it.
double GetSpecialPrice(const QString& ccode, const QString& pcode, int side);
// The question of GetSpecialPrice for a special price the caller read with
// other values (`stored`, 0 for none): the price when the user accepts it,
// else 0. A stored 0 is never offered.
double OfferSpecialPrice(double stored);

// The customer's discount rate in percent for the class, or, when `clscode`
// is empty, for the product's class; 0 when none.
double GetPClsDCRate(const QString& ccode, const QString& pcode, const QString& clscode);

// The customer's price factor for the material (0.95 = charge 95 %), or, when
// `qcode` is 0, for the product's material; 0 when none.
double GetQltyDCRate(const QString& ccode, const QString& pcode, int qcode);

// Both of the product's rates at once, as GetPClsDCRate (no class given) and
// GetQltyDCRate (no material given) give them, in one read: a line is
// priced with them while the user types.
struct ProductRates {
  double classRate = 0;       // percent
  double materialFactor = 0;  // 0.95 = charge 95 %
};
ProductRates GetDCRates(const QString& ccode, const QString& pcode);
