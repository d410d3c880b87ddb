/*
 * Tests the price chain with PriceDoubles, which answers each price service from fixed fields and
 * records every question in call order. One test checks which price a new line gets for each
 * customer and option. Another checks which services are asked, in order, and where the chain
 * stops. The last checks the Line that PickedLine builds from a picked code, a NUL-separated text
 * and a typed quantity.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "estimate_fixture.h"
#include "slips/estimates/estimate_prices.h"

using namespace estimate;

namespace {

// The price services answered from a table, each question recorded.
struct PriceDoubles {
  double special = 0;
  double base = 125;
  double multiple = 0;  // for a customer with a price number
  double classRate = 0;
  double factor = 0;
  // Each lambda appends one entry ("special side", "unit side priceNo", "class", "material"), and
  // the second test compares the whole list.
  QStringList asked = {};

  // Each lambda captures this, so the returned PriceServices is valid only while this PriceDoubles
  // lives.
  PriceServices services() {
    return {[this](const QString&, const QString&, int side) {
              asked << QStringLiteral("special %1").arg(side);
              return special;
            },
            [this](const QString&, int side, const QString&, int priceNo) {
              asked << QStringLiteral("unit %1 %2").arg(side).arg(priceNo);
              // A zero multiple falls back to base, so a double left at its defaults answers 125
              // for any price number.
              return priceNo != 0 && multiple != 0 ? multiple : base;
            },
            [this](const QString&, const QString&, const QString&) {
              asked << QStringLiteral("class");
              return classRate;
            },
            [this](const QString&, const QString&, int) {
              asked << QStringLiteral("material");
              return factor;
            }};
  }
};

TEST(EstimatePriceChain, PricesANewLineForItsCustomer) {
  struct Case {
    const char* what;
    PriceDoubles prices;
    CustomerTerms customer;
    bool useSpecial;
    double expected;
  };
  const CustomerTerms plain{QStringLiteral("C1")};
  CustomerTerms tenPercent = plain;
  tenPercent.saleDc = 10;
  CustomerTerms multiple = plain;
  multiple.priceNo = 2;
  // Worked prices: 125 less a rounded 12.5 discount is 125 - 13 = 112. The same 112 comes from a
  // class rate of 10 when sale_dc is 0. A 50 class rate is ignored when sale_dc is 10, so the
  // result stays 112.
  const Case cases[] = {
      {"a special price accepted means no discount", {.special = 150}, tenPercent, true, 150},
      {"the special price is not offered without the option", {.special = 150}, plain, false, 125},
      {"the customer's sale_dc: 10 % of 125 is 12.5, rounded to 13", {}, tenPercent, true, 112},
      {"the class rate when sale_dc is 0", {.classRate = 10}, plain, true, 112},
      {"the customer's percent before the class rate", {.classRate = 50}, tenPercent, true, 112},
      {"a material multiplier of 1.1: 137.5 rounds to 138", {.factor = 1.1}, plain, true, 138},
      {"the multiple price for a customer with a price number",
       {.multiple = 200},
       multiple,
       true,
       200},
      {"no price number: the base price", {.multiple = 200}, plain, true, 125},
  };
  // Case is copied because services() is non-const; the lambdas then point at this copy, which
  // lives for the whole iteration.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NewLinePrice(c.prices.services(), c.customer, QStringLiteral("000101"), c.useSpecial),
              c.expected);
  }
}

// The chain asks in its order and stops where a price is decided.
TEST(EstimatePriceChain, AsksOnlyWhatDecidesThePrice) {
  PriceDoubles special{.special = 150};
  // With the special option on and a nonzero special price, only the special question is asked.
  NewLinePrice(special.services(), {QStringLiteral("C1")}, QStringLiteral("000101"), true);
  EXPECT_EQ(special.asked, QStringList{QStringLiteral("special 1")});

  PriceDoubles factor{.factor = 1.1};
  // The last customer field reaches the unit question as the price number 3. With a zero class
  // rate, the chain goes on to the material factor.
  NewLinePrice(factor.services(), {QStringLiteral("C1"), {}, {}, 0, 3}, QStringLiteral("000101"),
               true);
  EXPECT_EQ(factor.asked, (QStringList{QStringLiteral("special 1"), QStringLiteral("unit 1 3"),
                                       QStringLiteral("class"), QStringLiteral("material")}));

  PriceDoubles percent;
  // Without the special option and with a nonzero fourth customer field, only the unit price is
  // asked.
  NewLinePrice(percent.services(), {QStringLiteral("C1"), {}, {}, 5, 0}, QStringLiteral("000101"),
               false);
  EXPECT_EQ(percent.asked, QStringList{QStringLiteral("unit 1 0")});
}

class PickedLineTest : public EstimateTest {};

// What the product picker's answer becomes in the entry row.
TEST_F(PickedLineTest, ALineOfThePickedProductOrTheTypedItem) {
  // With a base of 1000, every line that gets a price expects 1000, whatever the third raw field
  // says.
  PriceDoubles prices{.base = 1000};
  const CustomerTerms customer{QStringLiteral("C1")};
  const QChar nul(0);
  struct Case {
    const char* what;
    QString code = {};
    QString raw = {};
    // A typed quantity of 0 means none was typed, so the line counts 1.
    double typed;
    Line expected;
  };
  const Case cases[] = {
      {"a product counts one at its price",
       QStringLiteral("000101"),
       QStringLiteral("볼펜") + nul + QStringLiteral("0.5mm") + nul + QStringLiteral("880"),
       0,
       {0, QStringLiteral("000101"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"),
        QStringLiteral("EA"), 1, 1000, 1000}},
      {"a typed quantity stays",
       QStringLiteral("000101"),
       QStringLiteral("볼펜") + nul + QStringLiteral("0.5mm"),
       3,
       {0, QStringLiteral("000101"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"),
        QStringLiteral("EA"), 3, 1000, 3000}},
      {"an unregistered item: 000000, quantity 1, price 0",
       QStringLiteral("000000"),
       QStringLiteral("특주 '간판'") + nul,
       0,
       {0, QStringLiteral("000000"), QStringLiteral("특주 '간판'"), QString(), QString(), 1, 0, 0}},
      {"a code of letters gets no unit and no price",
       QStringLiteral("AB0001"),
       QStringLiteral("샘플") + nul + QStringLiteral("S"),
       0,
       {0, QStringLiteral("AB0001"), QStringLiteral("샘플"), QStringLiteral("S"), QString(), 1, 0,
        0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One prices object serves every case, so its asked list grows across the cases and is not
    // checked here.
    const Line l = PickedLine(c.code, c.raw, c.typed, prices.services(), customer, true);
    // The first Line field is not compared.
    EXPECT_EQ(l.pcode, c.expected.pcode);
    EXPECT_EQ(l.pname, c.expected.pname);
    EXPECT_EQ(l.pnorm, c.expected.pnorm);
    EXPECT_EQ(l.unit, c.expected.unit);
    EXPECT_EQ(l.qnt, c.expected.qnt);
    EXPECT_EQ(l.price, c.expected.price);
    EXPECT_EQ(l.amount, c.expected.amount);
  }
}

}  // namespace
