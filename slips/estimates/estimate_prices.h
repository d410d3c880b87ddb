#pragma once

#include <QString>
#include <functional>

#include "slips/estimates/estimate_store.h"

// How a product picked into an estimate is priced for its customer, on the
// sales side: an accepted special price as it stands; otherwise the
// customer's multiple price (with a price number) or the base price, less
// the customer's discount, or the product class's discount, or times the
// material's factor. The services are handed in, so that the chain is the
// same whatever answers them.
namespace estimate {

struct PriceServices {
  // GetSpecialPrice: may ask the user; 0 none or declined.
  std::function<double(const QString& ccode, const QString& pcode, int side)> specialPrice;
  // GetUnitPrice
  std::function<double(const QString& pcode, int side, const QString& ccode, int priceNo)>
      unitPrice;
  // GetPClsDCRate: percent
  std::function<double(const QString& ccode, const QString& pcode, const QString& clscode)>
      classRate;
  // GetQltyDCRate: a factor
  std::function<double(const QString& ccode, const QString& pcode, int qcode)> materialFactor;
};
// The program's price services (business/prices.h).
PriceServices LivePrices();

// The unit price of the product for the customer. `useSpecialPrice` is
// the option "특별단가사용".
double NewLinePrice(const PriceServices& prices, const CustomerTerms& customer,
                    const QString& pcode, bool useSpecialPrice);

// A line made of the product picker's answer: `code` and the raw text
// (name, U+0000, norm, further fields). An unregistered item keeps the
// typed name without norm, unit or price; a product counts one when
// `qntTyped` is 0 and is priced when it is a registered product whose
// code is a number. Asks (the special price) and reads; writes nothing.
Line PickedLine(const QString& code, const QString& raw, double qntTyped,
                const PriceServices& prices, const CustomerTerms& customer, bool useSpecialPrice);

}  // namespace estimate
