/*
 * Works out trade-line prices and discounts from the product, customer, multiple-price,
 * special-price and discount tables, for the session's business place where a table carries one.
 * GetUnitPrice reads both base prices in one statement and prefers the customer's multiple price,
 * which MultyPriceOf computes and ApplyWonRound rounds. The special price goes through
 * OfferSpecialPrice, which asks the user and so must run outside any write transaction. GetDCRates
 * folds the two rate lookups into one statement.
 */
#include "business/prices.h"

#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "platform/interaction.h"

namespace {

// The won-unit rule (원단위처리): 0 leaves the price, 1 rounds it to tens,
// 2 raises and 3 lowers a whole-won price to a multiple of ten.
double ApplyWonRound(double price, int rule) {
  // Adding 4 or subtracting 5 before rounding to tens moves a price in one direction only: with
  // rule 2, 1231 becomes 1235 and rounds to 1240, while 1230 becomes 1234 and stays 1230; with
  // rule 3, 1239 becomes 1234 and rounds to 1230.
  switch (rule) {
    case 1:
      return RoundHalf(price, -1);
    case 2:
      return RoundHalf(price + 4, -1);
    case 3:
      return RoundHalf(price - 5, -1);
    default:
      return price;
  }
}

QString SpecialPriceQuestion(double price) {
  return JoinLines(
      {QStringLiteral("특별단가 관리 품목입니다."),
       QStringLiteral("특별단가【 ") + FormatNum(price, 0) +
           QStringLiteral(" 】을 적용하시겠습니까?"),
       QString(),
       QStringLiteral("※특별단가 해제는 [특별단가 리스트]에서 [삭제]를 하시면 됩니다.")});
}

}  // namespace

double GetBasePrice(const QString& pcode, int side, double* salePrice) {
  DbQuery row(QStringLiteral("SELECT buyprice, saleprice FROM product_d"
                             " WHERE pcode = ? AND ocode = ?"),
              {pcode, int(g_iOCode)});
  // With no product row at the place the result is 0 and `salePrice` is not written.
  if (!row.next()) return 0;
  if (side == 1) return row.number(1);
  // Side 2 hands back both prices from one read: the sales price through the pointer and the
  // purchase price as the result.
  if (side == 2 && salePrice) *salePrice = row.number(1);
  return row.number(0);
}

double GetMultyPrice(int side, const QString& ccode, const QString& pcode, double buyPrice) {
  DbQuery customer(QStringLiteral("SELECT multypriceno FROM customer WHERE code = ?"), {ccode});
  if (!customer.next()) return 0;
  // The price number comes from the customer row, not from the caller; 0 means the customer uses
  // no multiple price.
  const int priceNo = int(customer.number(0));
  if (priceNo == 0) return 0;

  DbQuery row(QStringLiteral("SELECT price, pricetype FROM multy_price"
                             " WHERE pcode = ? AND pseq = ? AND part = ? AND ocode = ?"),
              {pcode, priceNo, side, int(g_iOCode)});
  if (!row.next()) return 0;
  const int type = int(row.number(1));
  // Only a price built on the purchase price reads it.
  const double purchase =
      (type == 1 || type == 2) ? (buyPrice != 0 ? buyPrice : GetBasePrice(pcode, 0)) : 0;
  return MultyPriceOf(row.number(0), type, purchase);
}

double MultyPriceOf(double price, int type, double purchasePrice) {
  double result = 0;
  switch (type) {
    case 0:
      result = price;
      break;
    case 1:
      result = price + purchasePrice;
      break;
    case 2:
      // Type 2 treats the row's price as a percent: 120 on a purchase price of 1000 gives 1200,
      // before the won-unit rule.
      result = RoundHalf(price / 100 * purchasePrice, g_nPriDec);
      break;
    default:
      // An unknown type skips the won-unit rule and yields 0, which GetUnitPrice takes as no
      // multiple price.
      return 0;
  }
  return ApplyWonRound(result, g_nWonRound);
}

double GetUnitPrice(const QString& pcode, int side, const QString& ccode, int priceNo) {
  double salePrice = 0;
  const double buyPrice = GetBasePrice(pcode, 2, &salePrice);
  // A multiple price of 0 falls back to the base price of the side: purchase for side 0, sales for
  // any other side.
  if (priceNo != 0) {
    const double multiple = GetMultyPrice(side, ccode, pcode, buyPrice);
    if (multiple != 0) return multiple;
  }
  return side == 0 ? buyPrice : salePrice;
}

double GetSpecialPrice(const QString& ccode, const QString& pcode, int side) {
  // Only the row with the latest sdate counts, so an older special price for the same customer and
  // product is never offered.
  DbQuery row(QStringLiteral("SELECT amount FROM special_price"
                             " WHERE ccode = ? AND pcode = ? AND part = ?"
                             " ORDER BY sdate DESC LIMIT 1"),
              {ccode, pcode, side});
  return OfferSpecialPrice(row.next() ? row.number(0) : 0);
}

double OfferSpecialPrice(double stored) {
  if (stored == 0) return 0;
  // A question waits for the user: asked inside a write transaction it would
  // hold every other workstation's saves until answered.
  Q_ASSERT(!g_oMainConn || g_oMainConn->transactionLevel() == 0);
  // Any answer but Yes gives 0.
  return MsgYesNo(SpecialPriceQuestion(stored), QString(), true) == vbYes ? stored : 0;
}

double GetPClsDCRate(const QString& ccode, const QString& pcode, const QString& clscode) {
  // An empty pclsdc table skips the product read altogether.
  if (CountRows(QStringLiteral("pclsdc")) == 0) return 0;
  QString cls = clscode;
  if (cls.isEmpty()) {
    DbQuery product(QStringLiteral("SELECT classcode FROM product_m WHERE code = ?"), {pcode});
    if (!product.next()) return 0;
    cls = product.text(0);
  }
  DbQuery row(QStringLiteral("SELECT dcrate FROM pclsdc WHERE ccode = ? AND clscode = ?"),
              {ccode, cls});
  return row.next() ? row.number(0) : 0;
}

double GetQltyDCRate(const QString& ccode, const QString& pcode, int qcode) {
  int material = qcode;
  if (material == 0) {
    DbQuery product(QStringLiteral("SELECT qcode FROM product_m WHERE code = ?"), {pcode});
    if (!product.next()) return 0;
    material = int(product.number(0));
  }
  DbQuery row(QStringLiteral("SELECT dcrate FROM qltydc WHERE ccode = ? AND qcode = ?"),
              {ccode, material});
  return row.next() ? row.number(0) : 0;
}

ProductRates GetDCRates(const QString& ccode, const QString& pcode) {
  // The correlated subqueries with COALESCE turn a missing class or material rate into 0, and a
  // missing product gives no row, so both rates are 0.
  DbQuery row(QStringLiteral("SELECT COALESCE((SELECT dcrate FROM pclsdc"
                             " WHERE ccode = ? AND clscode = p.classcode), 0),"
                             " COALESCE((SELECT dcrate FROM qltydc"
                             " WHERE ccode = ? AND qcode = p.qcode), 0)"
                             " FROM product_m AS p WHERE p.code = ?"),
              {ccode, ccode, pcode});
  if (!row.next()) return {};
  return {row.number(0), row.number(1)};
}
