/*
 * Tests MultiPrices, the numbered extra prices of a product, kept per side and per business place.
 * It covers inserting, listing, updating by column and removing, and EffectivePrice, which derives
 * an amount from a stored price and a base according to the price type. It also covers the
 * remembered last price type. SetUp adds product P00001. row() builds a Row with code 0 and the
 * given number, price, type and memo. numbers() reads back the pseq of each row listed for a side
 * at the current place g_iOCode.
 */
#include "masters/products/multi_prices.h"

#include "core/session_options.h"
#include "product_fixture.h"

namespace {

using namespace MultiPrices;

class MultiPricesTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    addProduct(QStringLiteral("P00001"), QStringLiteral("볼트"));
  }
  static Row row(int pseq, double price, int type = kDirect, const QString& memo = QString()) {
    return {0, pseq, price, type, memo};
  }
  static QList<int> numbers(int side) {
    QList<int> out;
    for (const Row& r : list(QStringLiteral("P00001"), side)) out << r.pseq;
    return out;
  }
};

TEST_F(MultiPricesTest, RowsAreKeptPerSideAndPlaceAndNumberedInOrder) {
  // Numbers 1 to 3 on side 1 get prices 100, 200 and 300. A successful insert returns a positive
  // key.
  for (int n = 1; n <= 3; ++n) ASSERT_GT(insert(QStringLiteral("P00001"), 1, row(n, 100 * n)), 0);
  // The memo holds a quote, so the check below shows it is stored as plain text.
  ASSERT_GT(insert(QStringLiteral("P00001"), 0, row(1, 50, kBuyPlus, QStringLiteral("it's"))), 0);
  // With g_iOCode at 2, insert and list work on place 2, so number 1 can be used again there.
  g_iOCode = 2;
  ASSERT_GT(insert(QStringLiteral("P00001"), 1, row(1, 999)), 0);
  EXPECT_EQ(numbers(1), QList<int>{1});  // the other place's rows are not seen here
  g_iOCode = 1;
  EXPECT_EQ(numbers(1), (QList<int>{1, 2, 3}));
  const QList<Row> buy = list(QStringLiteral("P00001"), 0);
  ASSERT_EQ(buy.size(), 1);
  EXPECT_EQ(buy[0].price, 50);
  EXPECT_EQ(buy[0].pricetype, kBuyPlus);
  EXPECT_EQ(buy[0].memo, QStringLiteral("it's"));

  // code is the row's key, which update and remove take.
  const qint64 third = list(QStringLiteral("P00001"), 1).at(2).code;
  EXPECT_TRUE(update(third, Column::Price, 333.5));
  EXPECT_TRUE(update(third, Column::PriceType, kBuyPercent));
  EXPECT_TRUE(update(third, Column::Memo, QStringLiteral("메'모")));
  const Row changed = list(QStringLiteral("P00001"), 1).at(2);
  EXPECT_EQ(changed.price, 333.5);
  EXPECT_EQ(changed.pricetype, kBuyPercent);
  EXPECT_EQ(changed.memo, QStringLiteral("메'모"));

  // remove returns how many rows it deleted, and update on a key that no longer exists returns
  // false.
  EXPECT_EQ(remove(third), 1);
  EXPECT_EQ(remove(third), 0);  // already gone
  EXPECT_FALSE(update(third, Column::Price, 1));
  EXPECT_EQ(numbers(1), (QList<int>{1, 2}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(MultiPricesTest, AFailedInsertTakesNoKeyOfAnEarlierOne) {
  ASSERT_GT(insert(QStringLiteral("P00001"), 1, row(1, 100)), 0);
  // Another insert on the connection leaves its key behind.
  exec("INSERT INTO qlty (name) VALUES ('다른 표')");
  // Number 1 is taken (another workstation was quicker): nothing is written.
  EXPECT_EQ(insert(QStringLiteral("P00001"), 1, row(1, 200)), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("FrmMltyPrice")));
  // The failed insert shows one message naming FrmMltyPrice, leaves only the first row and closes
  // its transaction.
  EXPECT_EQ(count(QStringLiteral("multy_price")), 1);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(MultiPricesTest, EffectivePricesFollowTheType) {
  // kBuyPercent takes price percent of base, so 110 of 1000 gives 1100. Also 33 of 10 gives 3.3,
  // shown as 3 at 0 decimals and 3.3 at 1, and 35 of 10 rounds 3.5 up to 4. kBuyPlus adds price to
  // base: -50 gives 950, and 0.25 keeps 10.25 even at 0 decimals. kDirect and the unknown type 9
  // give the price itself.
  const struct {
    int type;
    double price, base;
    int decimals;
    double effective;
  } cases[] = {
      {kBuyPercent, 110, 1000, 0, 1100},
      {kBuyPlus, -50, 1000, 0, 950},
      {kDirect, 777, 1000, 0, 777},
      {kBuyPercent, 33, 10, 0, 3},
      {kBuyPercent, 35, 10, 0, 4},
      {kBuyPercent, 33, 10, 1, 3.3},
      {kBuyPlus, 0.25, 10, 0, 10.25},
      {kBuyPercent, 50, 0, 0, 0},
      {9, 12, 1000, 0, 12},
  };
  for (const auto& c : cases) {
    // g_nPriDec is a global that EffectivePrice reads, so each case sets it.
    g_nPriDec = c.decimals;
    EXPECT_DOUBLE_EQ(EffectivePrice(c.type, c.price, c.base), c.effective)
        << c.type << " " << c.price << " " << c.base;
  }
}

TEST_F(MultiPricesTest, TheLastChosenTypeIsRemembered) {
  // Before any type is chosen, the remembered type is kDirect.
  EXPECT_EQ(LastPriceType(), kDirect);
  SetLastPriceType(kBuyPercent);
  EXPECT_EQ(LastPriceType(), kBuyPercent);
  SetLastPriceType(7);  // not a type: the first one
  EXPECT_EQ(LastPriceType(), kDirect);
}

}  // namespace
