#pragma once

#include <QString>

// How a trade line's amount splits into supply amount and VAT.

// The VAT mode of a line: 0 no VAT, 1 VAT included in the price, 2 VAT added.
// A tax-free product (product_m.taxmode 0) gives 0 whatever the customer;
// otherwise, and always for the unregistered item "000000", the customer's
// mode. A product or customer that is not there counts as 0.
int GetVATType(const QString& ccode, const QString& pcode);

// The amount quantity × unit price, rounded at the amount decimals, split
// into supply amount and VAT by the line's VAT mode: included, the supply is
// the amount / 1.1 and the VAT the rest, so the two always add up to the
// amount; added, the VAT is a tenth of the amount in whole won, cut, rounded
// half or rounded up by the VAT setting (부가세소수처리). Returns (negative
// amounts) round symmetrically. A mode outside 0–2 leaves both as they were.
void CalcSupplyVAT(const QString& ccode, const QString& pcode, double qnt, double price,
                   double& supply, double& vat);

// The split itself, for a mode already known.
void SplitSupplyVAT(int vatType, double qnt, double price, double& supply, double& vat);

// A printed document's line split again into supply amount and VAT, so that
// the printed columns add up to what the customer pays. `vatIncluded`: the
// document's switch that prints a line stored without VAT split as if its
// total held 10 % VAT. `dcAsSum`: the discounts are printed as one sum taken
// off at the end, so the lines keep their stored amounts; otherwise a line's
// discount is folded into its supply amount and VAT. A document without
// discounts passes dc 0.
void CalcVatIncl(double& amount, double& tax, double dc, double total, bool vatIncluded,
                 bool dcAsSum);
