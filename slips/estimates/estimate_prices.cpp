#include "slips/estimates/estimate_prices.h"

#include <QChar>
#include <QStringList>

#include "business/prices.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/text.h"

namespace estimate {

namespace {
constexpr int kSalesSide = 1;
}

PriceServices LivePrices() { return {GetSpecialPrice, GetUnitPrice, GetPClsDCRate, GetQltyDCRate}; }

double NewLinePrice(const PriceServices& prices, const CustomerTerms& customer,
                    const QString& pcode, bool useSpecialPrice) {
  if (useSpecialPrice) {
    // A special price was agreed with the customer: no discount on top.
    const double special = prices.specialPrice(customer.code, pcode, kSalesSide);
    if (special != 0) return special;
  }
  double price = prices.unitPrice(pcode, kSalesSide, customer.code, customer.priceNo);
  double percent = customer.saleDc;
  double factor = 0;
  if (percent == 0) percent = prices.classRate(customer.code, pcode, QString());
  if (percent == 0) factor = prices.materialFactor(customer.code, pcode, 0);
  // Both round to whole won, whatever the price decimals say.
  if (factor != 0)
    price = RoundHalf(factor * price, 0);
  else if (percent != 0)
    price -= RoundHalf(percent / 100 * price, 0);
  return price;
}

Line PickedLine(const QString& code, const QString& raw, double qntTyped,
                const PriceServices& prices, const CustomerTerms& customer, bool useSpecialPrice) {
  const QStringList fields = raw.split(QChar(0));
  Line line;
  line.pcode = code;
  line.pname = fields.value(0);
  line.pnorm = code == UnregisteredCode() ? QString() : fields.value(1);
  line.qnt = qntTyped == 0 ? 1 : qntTyped;
  // Only numbered products carry prices; a code of letters is an item of
  // its own, as the unregistered one is.
  if (LeadingNumber(code) == 0) return line;
  DbQuery unit(QStringLiteral("SELECT unit FROM product_m WHERE code = ?"), {code});
  if (!unit.next()) return line;
  line.unit = unit.text(0);
  line.price = NewLinePrice(prices, customer, code, useSpecialPrice);
  line.amount = line.price * line.qnt;
  return line;
}

}  // namespace estimate
