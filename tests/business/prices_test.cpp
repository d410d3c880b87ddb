/*
 * Tests the price lookups. GetBasePrice reads per session place and side, GetMultyPrice applies
 * price types and rounding, and GetUnitPrice falls back when nothing more specific is found.
 * GetSpecialPrice offers its price with a Yes/No question, and GetPClsDCRate and GetQltyDCRate
 * return discount rates. SetUp gives P00001 prices at places 1 and 2, and the cases vary the
 * session globals g_iOCode, g_nPriDec and g_nWonRound.
 */
#include <gtest/gtest.h>

#include "business/prices.h"
#include "core/session.h"
#include "core/session_options.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

class PricesTest : public ProgramFolderTest {
 protected:
  // P00001 costs 1234 to buy and 2000 to sell at place 1, and 777/888 at place 2, so a result
  // shows which place and side a lookup read.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    addProduct(QStringLiteral("P00001"));
    setPrices(QStringLiteral("P00001"), 1, 1234, 2000);
    setPrices(QStringLiteral("P00001"), 2, 777, 888);
  }

  // pseq is the price number matched against a customer's, and type selects how price is applied.
  static void addMultiple(int ocode, int part, const QString& pcode, int pseq, double price,
                          int type) {
    ExecOrThrow(
        QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype)"
                       " VALUES (?, ?, ?, ?, ?, ?)"),
        {ocode, part, pcode, pseq, price, type});
  }
};

// Side 0 gives the buy price and side 1 the sale price. Side 2 gives the buy price and also writes
// the sale price through the pointer. Side 5 falls back to the buy price, and the pointer stays at
// -1 for every side but 2. A place or product without a row gives 0.
TEST_F(PricesTest, TheBasePriceIsTheSidesPriceOfTheSessionsPlace) {
  const struct {
    int place;
    int side;
    double price;
    double sale;  // the by-reference sales price, from -1
  } cases[] = {
      {1, 0, 1234, -1}, {1, 1, 2000, -1}, {1, 2, 1234, 2000}, {1, 5, 1234, -1},
      {2, 1, 888, -1},  {2, 2, 777, 888}, {3, 2, 0, -1},  // no price row at place 3
  };
  for (const auto& c : cases) {
    g_iOCode = short(c.place);
    double sale = -1;
    EXPECT_EQ(GetBasePrice(QStringLiteral("P00001"), c.side, &sale), c.price)
        << c.place << "/" << c.side;
    EXPECT_EQ(sale, c.sale) << c.place << "/" << c.side;
  }
  g_iOCode = 1;
  EXPECT_EQ(GetBasePrice(QStringLiteral("NOPE"), 1), 0);
}

// Type 0 returns the price as stored, and type 1 adds it to the purchase price: 1000 + 500 = 1500.
// With no purchase price passed, type 1 reads the product's own (700 + 500 = 1200), and with no
// row at all it returns 500. Type 2 takes a percentage: 90% of 1234 is 1110.6, rounded to
// g_nPriDec places (1111). The won rule then rounds to tens: 1 to nearest (25 to 30), 2 up (1101
// to 1110), 3 down (1119 to 1110).
TEST_F(PricesTest, AMultiplePriceByTypeThenTheWonUnitRule) {
  addCustomer(QStringLiteral("C00001"), 1, 2, 2, 2);
  const struct {
    int type;
    double price;
    double buyArgument;
    double basePurchase;  // product_d.buyprice; -1 no price row at all
    int priceDecimals;
    int wonRule;
    double expected;
  } cases[] = {
      {0, 1500, 0, 1234, 0, 0, 1500},
      {1, 500, 1000, 1234, 0, 0, 1500},
      {1, 500, 0, 700, 0, 0, 1200},  // a purchase price of 0 is fetched again
      {1, 500, 0, -1, 0, 0, 500},
      {2, 90, 1234, 1234, 0, 0, 1111},
      {2, 90, 1234, 1234, 0, 1, 1110},
      {2, 90, 1234, 1234, 0, 2, 1120},
      {2, 90, 1234, 1234, 0, 3, 1110},
      {2, 90, 1234, 1234, 2, 0, 1110.6},
      {2, 90, 0, 1234, 0, 0, 1111},
      {0, 1110, 0, 1234, 0, 2, 1110},  // a multiple of ten stays up and down
      {0, 1110, 0, 1234, 0, 3, 1110},
      {0, 1101, 0, 1234, 0, 2, 1110},
      {0, 1119, 0, 1234, 0, 3, 1110},
      {0, 25, 0, 1234, 0, 1, 30},
      {0, 1111, 0, 1234, 0, 9, 1111},  // an unknown rule leaves the price
      {3, 1500, 0, 1234, 0, 0, 0},     // an unknown type gives no price
  };
  // Each case clears the multiple prices and place 1 prices, so the lookup finds only that case's
  // rows.
  for (const auto& c : cases) {
    ExecOrThrow(QStringLiteral("DELETE FROM multy_price"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE ocode = 1"));
    if (c.basePurchase >= 0) setPrices(QStringLiteral("P00001"), 1, c.basePurchase, 2000);
    addMultiple(1, 1, QStringLiteral("P00001"), 2, c.price, c.type);
    g_nPriDec = c.priceDecimals;
    g_nWonRound = c.wonRule;
    EXPECT_DOUBLE_EQ(
        GetMultyPrice(1, QStringLiteral("C00001"), QStringLiteral("P00001"), c.buyArgument),
        c.expected)
        << "type " << c.type << " price " << c.price << " rule " << c.wonRule;
  }
}

// The caller's price number picks the multiple price for the side's part: part 1 for side 1 (1900)
// and part 0 for side 0 (1100). With no match the side's base price is returned. That happens when
// the caller holds no number, the product has no price of that number, the customer is unknown, or
// no part matches side 2.
TEST_F(PricesTest, TheUnitPriceFallsBackToTheBasePriceOfTheSide) {
  addCustomer(QStringLiteral("C00002"), 1, 2, 2, 2);  // price number 2
  addCustomer(QStringLiteral("C00000"), 1, 2, 2, 0);  // none
  addMultiple(1, 1, QStringLiteral("P00001"), 2, 1900, 0);
  addMultiple(1, 0, QStringLiteral("P00001"), 2, 1100, 0);
  addMultiple(2, 1, QStringLiteral("P00001"), 3, 1800, 0);  // another place, another number
  addProduct(QStringLiteral("P00002"));
  setPrices(QStringLiteral("P00002"), 1, 300, 450);
  const struct {
    const char* customer;
    const char* product;
    int side;
    int priceNo;  // as the caller holds it
    double expected;
  } cases[] = {
      {"C00002", "P00001", 1, 2, 1900}, {"C00002", "P00001", 0, 2, 1100},
      {"C00002", "P00001", 1, 0, 2000},  // the caller holds no number: base price
      {"C00002", "P00002", 1, 2, 450},   // the product has no price of that number
      {"C00002", "P00002", 0, 2, 300},  {"C00000", "P00001", 1, 1, 2000},
      {"C09999", "P00001", 1, 2, 2000},  // a customer that is not there
      {"C00002", "P00001", 2, 2, 2000},  // no multiple price of side 2: the sales price
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetUnitPrice(QLatin1String(c.product), c.side, QLatin1String(c.customer), c.priceNo),
              c.expected)
        << c.customer << " " << c.product << " side " << c.side;
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A special price row is found by customer, product and part. A Yes answer returns its amount and
// No returns 0. A zero amount or a missing row asks nothing and returns 0.
TEST_F(PricesTest, TheSpecialPriceIsOfferedAndTakenOnlyOnYes) {
  const auto addSpecial = [](const char* ccode, const char* pcode, int part, double amount,
                             const char* date) {
    ExecOrThrow(QStringLiteral("INSERT INTO special_price (sdate, amount, pcode, ccode, part)"
                               " VALUES (?, ?, ?, ?, ?)"),
                {QLatin1String(date), amount, QLatin1String(pcode), QLatin1String(ccode), part});
  };
  addSpecial("C00001", "P00001", 1, 1234.5, "2026-11-02");
  addSpecial("C00001", "P00001", 0, 900, "2026-12-01");
  addSpecial("C00002", "P00001", 1, 1100, "2026-12-05");
  addSpecial("C00001", "P00002", 1, 0, "2026-12-05");
  int levelWhenAsked = -1;
  seam.onBox = [&](const ScriptedSeam::Box&) { levelWhenAsked = g_oMainConn->transactionLevel(); };
  const struct {
    const char* customer;
    const char* product;
    int side;
    int answer;  // 0: no question expected
    double expected;
  } cases[] = {
      {"C00001", "P00001", 1, vbYes, 1234.5}, {"C00001", "P00001", 1, vbNo, 0},
      {"C00001", "P00001", 0, vbYes, 900},    {"C00002", "P00001", 1, vbYes, 1100},
      {"C00001", "P00002", 1, 0, 0},          {"C00003", "P00001", 1, 0, 0},
  };
  for (const auto& c : cases) {
    seam.clear();
    if (c.answer) seam.answer(c.answer);
    EXPECT_EQ(GetSpecialPrice(QLatin1String(c.customer), QLatin1String(c.product), c.side),
              c.expected)
        << c.customer << " " << c.product << " " << c.side;
    EXPECT_EQ(seam.boxes.size(), c.answer ? 1 : 0);
  }

  seam.clear();
  seam.answer(vbYes);
  GetSpecialPrice(QStringLiteral("C00001"), QStringLiteral("P00001"), 1);
  ASSERT_EQ(seam.boxes.size(), 1);
  // The amount 1234.5 appears in the question rounded with a thousands separator, and the question
  // is asked outside any transaction.
  EXPECT_EQ(
      seam.boxes[0].text,
      QStringLiteral("특별단가 관리 품목입니다.\r\n특별단가【 1,235 】을 적용하시겠습니까?\r\n"
                     "\r\n※특별단가 해제는 [특별단가 리스트]에서 [삭제]를 하시면 됩니다."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion);  // Yes is the default
  EXPECT_EQ(levelWhenAsked, 0);
}

// An empty class or a material of 0 falls back to the product's own class 0101 and material 4; a
// given class or material is used as passed. For example, C00001 with 0202 and 6 reads 7 and 0.9.
TEST_F(PricesTest, DiscountRatesByClassAndByMaterial) {
  addProduct(QStringLiteral("P00003"), QStringLiteral("공책"), QString(), 1, QStringLiteral("0101"),
             4);
  // No class rates at all: 0 whatever is asked.
  EXPECT_EQ(GetPClsDCRate(QStringLiteral("C00001"), QStringLiteral("P00003"), QString()), 0);

  ExecOrThrow(
      QStringLiteral("INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES"
                     " ('C00001', '0101', 10), ('C00001', '0202', 7),"
                     " ('C00002', '0101', 3)"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES"
                     " ('C00001', 4, 0.95), ('C00001', 6, 0.9), ('C00002', 4, 0.8)"));
  const struct {
    const char* customer;
    const char* product;
    const char* cls;
    int material;
    double classRate;
    double materialRate;
  } cases[] = {
      {"C00001", "P00003", "", 0, 10, 0.95},    // the product's class and material
      {"C00001", "P00003", "0202", 6, 7, 0.9},  // the given ones
      {"C00002", "P00003", "", 0, 3, 0.8},      // another customer's rates
      {"C00003", "P00003", "", 0, 0, 0},        // a customer without rates
      {"C00001", "P09999", "", 0, 0, 0},        // a product that is not there
      {"C00001", "P00003", "0303", 7, 0, 0},    // no rate for that class or material
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        GetPClsDCRate(QLatin1String(c.customer), QLatin1String(c.product), QLatin1String(c.cls)),
        c.classRate)
        << c.customer << " " << c.cls;
    EXPECT_EQ(GetQltyDCRate(QLatin1String(c.customer), QLatin1String(c.product), c.material),
              c.materialRate)
        << c.customer << " " << c.material;
  }
}

// A failed read throws DbException from GetUnitPrice and shows no box, where a merely missing row
// would give a price.
TEST_F(PricesTest, AFailedReadReachesTheCallerInsteadOfAPriceOf0) {
  ExecOrThrow(QStringLiteral("DROP TABLE multy_price"));
  addCustomer(QStringLiteral("C00002"), 1, 2, 2, 2);
  EXPECT_THROW(GetUnitPrice(QStringLiteral("P00001"), 1, QStringLiteral("C00002"), 2), DbException);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
