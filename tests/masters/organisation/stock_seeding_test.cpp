/*
 * Checks the seeding of stock rows for a new business place or warehouse. Each test fills the
 * tables with SQL through exec, calls CreatePlaceStockRows or CreateWarehouseStockRows, then reads
 * invn_base and invn_real back through the fixture's two row readers and counts rows. openingRows
 * also checks that each opening row has the zero month, the zero date and no quantity, so the
 * tests only compare the place/warehouse/product keys and prices. Besides the rows, the tests
 * check that no message box was shown and that the transaction level is back at 0, whether the
 * call succeeded or threw.
 */
#include "masters/organisation/stock_seeding.h"
#include "core/recordset.h"
#include "org_fixture.h"
#include "test_database.h"

namespace {

// Adds two readers that turn stock rows into strings, so a test can compare a whole set of rows
// with one EXPECT_EQ.
class StockSeedingTest : public OrgTest {
 protected:
  // The opening rows of one place or warehouse in the order written:
  // "place/warehouse/product=price".
  static QStringList openingRows(const QString& condition) {
    Recordset rs;
    // The condition is joined into the statement as text, so callers pass complete SQL conditions
    // such as "ocode = 5".
    OpenRecordset(
        rs, QStringLiteral(
                "SELECT ocode, scode, pcode, price, yyyymm, indate, qnt FROM invn_base WHERE ") +
                condition + QStringLiteral(" ORDER BY code"));
    QStringList rows;
    for (; !rs.atEnd(); rs.moveNext()) {
      // A failed check here is reported for that row, but the row is still added, so the list
      // comparison below still runs.
      EXPECT_EQ(rs.text(QStringLiteral("yyyymm")), QStringLiteral("000000"));
      EXPECT_EQ(rs.text(QStringLiteral("indate")), QStringLiteral("0000-00-00"));
      EXPECT_EQ(rs.number(QStringLiteral("qnt")), 0);
      // Columns 0 to 2 are ocode, scode and pcode by their place in the SELECT, and the price is
      // read as a number. For example, place 5, warehouse 1, product P1 at 1000 gives
      // "5/1/P1=1000".
      rows << QStringLiteral("%1/%2/%3=%4")
                  .arg(rs.text(0), rs.text(1), rs.text(2),
                       QString::number(rs.number(QStringLiteral("price"))));
    }
    return rows;
  }
  // Reads live rows as place/warehouse/product:quantity, ordered by product first, so the expected
  // lists group each product's rows across places and warehouses.
  static QStringList liveRows(const QString& condition) {
    Recordset rs;
    OpenRecordset(rs, QStringLiteral("SELECT ocode, scode, pcode, qnt FROM invn_real WHERE ") +
                          condition + QStringLiteral(" ORDER BY pcode, ocode, scode"));
    QStringList rows;
    for (; !rs.atEnd(); rs.moveNext())
      rows << QStringLiteral("%1/%2/%3:%4").arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3));
    return rows;
  }
};

// P2 is hidden and P3 has no price row. The expectations show that new place 5 gets a row for
// every product, hidden ones included, in each of warehouses 1 and 2. The rows are priced from
// place 1's buyprice: P1 1000, P2 200 and P3 0. Place 2's price of 7 is not used.
TEST_F(StockSeedingTest, ANewPlaceGetsRowsInEveryWarehouseAndPlaceOnesPrices) {
  exec(R"(
    INSERT INTO product_m (code, name, hidden) VALUES ('P2', '너트', 1), ('P1', '볼트', 0), ('P3', '와셔', 0);
    INSERT INTO storehouse (code, name) VALUES (2, '제2창고');
    INSERT INTO office (code, compname) VALUES (5, '새 지점');
    INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) VALUES
      ('P1', 1, 1000, 1500, 3), ('P2', 1, 200, 250, 0), ('P1', 2, 7, 7, 7);
  )");
  ASSERT_NO_THROW(CreatePlaceStockRows(5));
  EXPECT_EQ(openingRows(QStringLiteral("ocode = 5")),
            (QStringList{"5/1/P1=1000", "5/2/P1=1000", "5/1/P2=200", "5/2/P2=200", "5/1/P3=0",
                         "5/2/P3=0"}));
  EXPECT_EQ(liveRows(QStringLiteral("ocode = 5")),
            (QStringList{"5/1/P1:0", "5/2/P1:0", "5/1/P2:0", "5/2/P2:0", "5/1/P3:0", "5/2/P3:0"}));
  // Only products with a price row at place 1 get a copy at place 5. That is P1 and P2, so 2; P3
  // gets none.
  EXPECT_EQ(count(QStringLiteral("product_d"), QStringLiteral("ocode = 5")), 2);
  // The copy keeps place 1's buy, sale and safety values, not place 2's 7/7/7.
  EXPECT_EQ(
      count(QStringLiteral("product_d"),
            QStringLiteral("ocode = 5 AND pcode = 'P1' AND buyprice = 1000 AND saleprice = 1500"
                           " AND safeqnt = 3")),
      1);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("pcode = '000000'")), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
  // The seeding must leave no transaction open behind it.
  EXPECT_EQ(txLevel(), 0);
}

// Each place prices the new warehouse's rows from its own buyprice. P1 is 1000 at place 1 and 900
// at place 2. P2 has no price at place 1, so it gets 0 there, and 50 at place 2.
TEST_F(StockSeedingTest, ANewWarehouseGetsRowsAtEveryPlaceWithThatPlacesPrice) {
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트');
    INSERT INTO office (code, compname) VALUES (2, '지점');
    INSERT INTO storehouse (code, name) VALUES (3, '제3창고');
    INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('P1', 1, 1000), ('P1', 2, 900), ('P2', 2, 50);
    INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate) VALUES
      ('000000', 1, 1, 'P1', 1234, '0000-00-00');
  )");
  ASSERT_NO_THROW(CreateWarehouseStockRows(3));
  EXPECT_EQ(openingRows(QStringLiteral("scode = 3")),
            (QStringList{"1/3/P1=1000", "2/3/P1=900", "1/3/P2=0", "2/3/P2=50"}));
  EXPECT_EQ(liveRows(QStringLiteral("scode = 3")),
            (QStringList{"1/3/P1:0", "2/3/P1:0", "1/3/P2:0", "2/3/P2:0"}));
  // Other warehouses keep their opening prices.
  EXPECT_EQ(openingRows(QStringLiteral("scode = 1")), (QStringList{"1/1/P1=1234"}));
  // A new warehouse copies no price rows: product_d still holds only the three inserted rows.
  EXPECT_EQ(count(QStringLiteral("product_d")), 3);
}

// First no product is registered, so both calls have nothing to combine. Then P1 is registered but
// every storehouse is deleted, so the place still has no warehouse to pair with.
TEST_F(StockSeedingTest, NothingIsWrittenWhenThereIsNothingToCombine) {
  // Only the unregistered item: not even the price rows of the place.
  exec("INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('P1', 1, 1000)");
  EXPECT_NO_THROW(CreatePlaceStockRows(5));
  EXPECT_NO_THROW(CreateWarehouseStockRows(2));
  exec("INSERT INTO product_m (code, name) VALUES ('P1', '볼트'); DELETE FROM storehouse;");
  EXPECT_NO_THROW(CreatePlaceStockRows(5));
  EXPECT_EQ(count(QStringLiteral("invn_base")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_real")), 0);
  // The one inserted price row stays alone, so no price copy is made for place 5 when nothing else
  // is written.
  EXPECT_EQ(count(QStringLiteral("product_d")), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Place 5 already has a live and an opening row for P1, plus its own P1 price of 10. After seeding
// twice there is one row per product in warehouse 1, so nothing is doubled.
TEST_F(StockSeedingTest, SeedingAReusedNumberAgainKeepsTheRowsThereAndAddsNothing) {
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트');
    INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('P1', 1, 1000);
    INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (5, 1, 'P1', 0);
    INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES ('000000', 5, 1, 'P1', '0000-00-00');
    INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('P1', 5, 10);
  )");
  ASSERT_NO_THROW(CreatePlaceStockRows(5));
  ASSERT_NO_THROW(CreatePlaceStockRows(5));
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("ocode = 5")), 2);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("ocode = 5")), 2);
  // Place 5's own price row is neither duplicated nor joined by a copy from place 1.
  EXPECT_EQ(count(QStringLiteral("product_d"), QStringLiteral("ocode = 5")), 1);
  // The expected price of P1 is place 1's 1000, not place 5's own 10.
  EXPECT_EQ(openingRows(QStringLiteral("ocode = 5")), (QStringList{"5/1/P1=1000", "5/1/P2=0"}));
  ASSERT_NO_THROW(CreateWarehouseStockRows(1));
  // Place 5 keeps its two rows without duplicates and place 1 gets its two, which makes 4.
  EXPECT_EQ(count(QStringLiteral("invn_real")), 4);  // places 1 and 5
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The seeding tells nothing itself: the save it belongs to rolls back and
// shows the one box.
TEST_F(StockSeedingTest, AFailedStatementThrowsAndLeavesNothingOfTheSeeding) {
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트');
  )");
  // RefuseWrites makes inserts into invn_real fail, so the seeding meets a failing statement
  // partway through.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
  EXPECT_THROW(CreatePlaceStockRows(5), DbException);
  EXPECT_TRUE(seam.boxes.isEmpty());
  // Nothing written before the failure remains, and the transaction level is back at 0 after the
  // throw.
  EXPECT_EQ(count(QStringLiteral("invn_base")), 0);
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
