/*
 * Tests OpeningStock, which edits the opening layer of stock (invn_base rows of yyyymm '000000')
 * and lists products with their opening figures. UpdateBaseQnt moves an opening quantity and the
 * live invn_real quantity by the same delta in one write. It refuses when a month is closed,
 * either by a closed-month row in invn_base or by the session's g_sLockMon, and keeps nothing when
 * a row is missing or a write fails. UpdateBasePrice rewrites only the opening layer's price,
 * closed month or not. SetUp gives P00001 and P00002 opening rows at price 100 everywhere and sets
 * P00001's opening and live quantity to 10.
 */
#include "masters/products/opening_stock.h"

#include "business/costing/month_stock.h"
#include "core/user_action.h"

#include "core/session_options.h"
#include "core/settings_table.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"
#include "product_fixture.h"
#include "test_database.h"

namespace {

class OpeningStockTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    // The session's locked month starts at '000000'. The later '202511' is what makes
    // UpdateBaseQnt refuse.
    g_sLockMon = QStringLiteral("000000");
    // The shipped sample's stock alert (both warnings on).
    ASSERT_TRUE(FillSessionValue(Setting::StockAlert));
    for (const char* code : {"P00001", "P00002"}) {
      // Each product is named by its own code, which the list test later reads back as the name.
      addProduct(QString::fromLatin1(code), QString::fromLatin1(code));
      addOpeningRows(QString::fromLatin1(code), 100);
    }
    exec("UPDATE invn_base SET qnt = 10 WHERE pcode = 'P00001'");
    exec("UPDATE invn_real SET qnt = 10 WHERE pcode = 'P00001'");
  }
  // Opening and live quantity of P00001 in warehouse 2 at place 1.
  static QString stock(const QString& pcode = QStringLiteral("P00001"), int scode = 2) {
    // pcode and scode are bound; the place is fixed at 1.
    const SqlParams key{pcode, scode};
    // The result has the form 'opening/live', as in '10/10'. A missing row reads as 0, as in the
    // '10/0' case.
    return QStringLiteral("%1/%2")
        .arg(value("SELECT qnt FROM invn_base WHERE pcode = ? AND scode = ? AND ocode = 1", key)
                 .toDouble())
        .arg(value("SELECT qnt FROM invn_real WHERE pcode = ? AND scode = ? AND ocode = 1", key)
                 .toDouble());
  }
  // Every quantity and price of every place and warehouse.
  static QString everything() {
    // Gives one entry per matching opening/live pair, in a fixed order, holding the key, opening
    // quantity, price and live quantity. Any change to any row makes the string differ.
    return JoinRows(QStringLiteral(
        "SELECT b.pcode || b.ocode || b.scode || '=' || b.qnt || '/' || b.price || '/' || r.qnt"
        " FROM invn_base AS b, invn_real AS r WHERE b.pcode = r.pcode AND b.ocode = r.ocode"
        " AND b.scode = r.scode ORDER BY b.pcode, b.ocode, b.scode"));
  }
};

TEST_F(OpeningStockTest, AQuantityChangeMovesTheOpeningLayerAndTheLiveStockTogether) {
  const QString closed = OpeningStock::ClosedText();
  // 'the same again' starts from 10 because each case's outer transaction undoes the 12. A delta
  // of 0 reports false and shows nothing. 'a month closed' refuses because of a 202601 row of
  // another product at place 2.
  const struct {
    const char* what;
    const char* pcode;
    double delta;
    const char* setUp;
    bool moved;
    const char* after;  // P00001 in warehouse 2
    QStringList told;
  } cases[] = {
      {"10 to 12", "P00001", 2, nullptr, true, "12/12", {}},
      {"the same again", "P00001", 0, nullptr, false, "10/10", {}},
      {"a month closed",
       "P00001",
       2,
       "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt) VALUES ('202601', 2, 3, "
       "'P00002', '2026-01-05', 1)",
       false,
       "10/10",
       {closed}},
      {"no live row",
       "P00001",
       2,
       "DELETE FROM invn_real WHERE pcode = 'P00001' AND scode = 2",
       false,
       "10/0",
       {SaveFailedText()}},
      {"no opening row",
       "P00001",
       2,
       "DELETE FROM invn_base WHERE pcode = 'P00001' AND scode = 2",
       false,
       "0/10",
       {SaveFailedText()}},
  };
  for (const auto& c : cases) {
    seam.clear();
    DbTransaction outer;  // undoes each case's set-up
    if (c.setUp) exec(c.setUp);
    // The snapshot is taken after the set-up, so a refused case must leave every row exactly as it
    // found them.
    const QString before = everything();
    EXPECT_EQ(OpeningStock::UpdateBaseQnt(QString::fromLatin1(c.pcode), c.delta, 2), c.moved)
        << c.what;
    EXPECT_EQ(stock(), QString::fromLatin1(c.after)) << c.what;
    if (!c.moved) {
      EXPECT_EQ(everything(), before) << c.what;
    }
    EXPECT_EQ(seam.boxTexts(), c.told) << c.what;
    // Warehouse 1 stays at 10/10 in every case, so only the given warehouse moves.
    EXPECT_EQ(stock(QStringLiteral("P00001"), 1), QStringLiteral("10/10")) << c.what;
  }
  // The session's closed month refuses as well.
  seam.clear();
  g_sLockMon = QStringLiteral("202511");
  EXPECT_FALSE(OpeningStock::UpdateBaseQnt(QStringLiteral("P00001"), 5, 2));
  EXPECT_EQ(seam.boxTexts(), QStringList{closed});
  // Every refusal closes its write, leaving no transaction open.
  EXPECT_EQ(txLevel(), 0);
}

// An opening quantity typed lower corrects where the stock started; no
// goods went out, so nothing is said about the stock it leaves.
TEST_F(OpeningStockTest, ALowerOpeningQuantityMovesTheStockWithoutAStockWarning) {
  // The fixture's alert setting is checked first; a silent result would prove nothing with
  // warnings off.
  ASSERT_EQ(g_nStockAlert, 3);
  // A safety stock of 8 puts the first result, 4, below it.
  exec("UPDATE product_d SET safeqnt = 8 WHERE pcode = 'P00001'");
  const struct {
    const char* what;
    double delta;
    const char* after;
  } cases[] = {
      {"10 to 4, under the safety stock", -6, "4/4"},
      {"4 to -3, below nothing", -7, "-3/-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    // The cases run in order without rollback: 10 - 6 = 4, then 4 - 7 = -3.
    EXPECT_TRUE(OpeningStock::UpdateBaseQnt(QStringLiteral("P00001"), c.delta, 2));
    EXPECT_EQ(stock(), QString::fromLatin1(c.after));
    EXPECT_EQ(seam.boxTexts(), QStringList());
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(OpeningStockTest, APriceChangeIsWrittenWhetherOrNotAMonthIsClosed) {
  // The same kind of locked month that blocks quantity edits does not block a price edit.
  g_sLockMon = QStringLiteral("202601");
  EXPECT_TRUE(OpeningStock::UpdateBasePrice(QStringLiteral("P00002"), 250.5, 3));
  EXPECT_EQ(value("SELECT price FROM invn_base WHERE pcode = 'P00002' AND scode = 3 AND ocode = 1")
                .toDouble(),
            250.5);
  // Only one row in the whole table takes the price: P00002 at place 1, warehouse 3. Other places
  // keep 100.
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("price = 250.5")), 1);
  // An unknown product writes nothing, returns false and shows the save-failed text.
  EXPECT_FALSE(OpeningStock::UpdateBasePrice(QStringLiteral("NONE"), 1, 3));
  EXPECT_EQ(seam.boxTexts(), QStringList{SaveFailedText()});
}

// Once closed, a shortage is stock owed at the price it was charged: a later
// edit of the opening price reprices the opening lot only.
TEST_F(OpeningStockTest, APriceChangeAfterAClosingLeavesAClosedShortageAtItsPrice) {
  // A sale of 15 from warehouse 2, against an opening of 10, leaves a shortage of -5.
  exec(
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt)"
      " VALUES ('A1', 1, 'C00001', 2, 'P00001', '2026-01-10', 15)");
  // CloseMonthInvn runs inside a write action. For the shortage it writes a 202602 layer dated
  // 2026-02-01, as checked next.
  ASSERT_TRUE(RunWriteAction({QStringLiteral("t"), QStringLiteral("t")}, [] {
    CloseMonthInvn(QStringLiteral("202602"));
    return WriteEnd(true);
  }));
  const char* shortage =
      "SELECT %1 FROM invn_base WHERE yyyymm = '202602' AND pcode = 'P00001' AND ocode = 1"
      " AND scode = 2";
  ASSERT_EQ(JoinRows(QString::fromLatin1(shortage).arg(QStringLiteral("indate"))),
            QStringLiteral("2026-02-01"));
  EXPECT_EQ(value(QString::fromLatin1(shortage).arg(QStringLiteral("qnt"))).toDouble(), -5);
  EXPECT_TRUE(OpeningStock::UpdateBasePrice(QStringLiteral("P00001"), 250, 2));
  // The shortage keeps the opening price of 100 it was charged at, while the opening layer takes
  // 250.
  EXPECT_EQ(value("SELECT price FROM invn_base WHERE yyyymm = '202602' AND pcode = 'P00001'"
                  " AND ocode = 1 AND scode = 2")
                .toDouble(),
            100);
  EXPECT_EQ(value("SELECT price FROM invn_base WHERE yyyymm = '000000' AND pcode = 'P00001'"
                  " AND ocode = 1 AND scode = 2")
                .toDouble(),
            250);
}

TEST_F(OpeningStockTest, AFailedWriteOfTheLiveStockTakesTheOpeningChangeBack) {
  // The live update fails after the opening update, so the opening change must be rolled back for
  // both to stay at 10.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(OpeningStock::UpdateBaseQnt(QStringLiteral("P00001"), 2, 2));
  EXPECT_EQ(stock(), QStringLiteral("10/10"));
  ASSERT_EQ(seam.boxes.size(), 1);
  // The message names spList_EditMode.
  EXPECT_TRUE(seam.boxes.first().text.contains(QStringLiteral("spList_EditMode")));
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(OpeningStockTest, TheListShowsTheVisibleProductsOfTheWarehouseClassAndSearch) {
  // P00003 is in class 0002 with norm M8. It has opening rows at price 7 and the memo '주력'.
  addProduct(QStringLiteral("P00003"), QStringLiteral("너트"), QStringLiteral("M8"), 0, "0002");
  addOpeningRows(QStringLiteral("P00003"), 7);
  addProduct(QStringLiteral("P00004"), QStringLiteral("숨김"));
  addOpeningRows(QStringLiteral("P00004"), 7);
  exec("UPDATE product_m SET hidden = 1 WHERE code = 'P00004'");
  exec("UPDATE product_m SET bigo = '주력' WHERE code = 'P00003'");
  const QList<FindKey> keys = OpeningStock::findKeys();
  // There are four search keys; keys 1 and 3 are used below by position.
  ASSERT_EQ(keys.size(), 4);
  const auto codes = [](const GridRows& rows) {
    QStringList list;
    for (const QStringList& row : rows) list << row.at(0);
    return list;
  };
  RowLimit none;
  EXPECT_EQ(codes(OpeningStock::list(2, QString(), {}, none)),
            (QStringList{"P00001", "P00002", "P00003"}));
  const GridRows rows = OpeningStock::list(2, QString(), {}, none);
  // The first six fields are the code, the name (here the code again), two empty fields, quantity
  // 10 and price 100.
  EXPECT_EQ(rows.at(0).mid(0, 6), (QStringList{"P00001", "P00001", "", "", "10", "100"}));
  EXPECT_FALSE(rows.at(0).at(6).isEmpty());
  EXPECT_EQ(codes(OpeningStock::list(2, QStringLiteral("0002"), {}, none)), QStringList{"P00003"});
  // The columns of key 3 find '주력', the memo of P00003.
  EXPECT_EQ(
      codes(OpeningStock::list(
          2, QString(), {keys.at(3).columns, QStringLiteral("주력"), QStringLiteral("*s*")}, none)),
      QStringList{"P00003"});
  // A leading quote is searched as a plain character and matches no code.
  EXPECT_EQ(
      codes(OpeningStock::list(
          2, QString(), {keys.at(1).columns, QStringLiteral("'P0"), QStringLiteral("*s*")}, none)),
      QStringList{});
  RowLimit two;
  // A checked limiter whose count text is '2' caps the list at two rows.
  two.setCheckLimit(1);
  two.setCountText(QStringLiteral("2"));
  EXPECT_EQ(OpeningStock::list(2, QString(), {}, two).size(), 2);
  // Warehouse 9 has no rows, so the list is empty.
  EXPECT_TRUE(OpeningStock::list(9, QString(), {}, none).isEmpty());
  // count() gives 3, leaving out the hidden P00004.
  EXPECT_EQ(OpeningStock::count(), 3);
}

}  // namespace
