/*
 * Checks the warehouse edit dialog that the warehouse list opens. The tests queue the dialog's
 * handling with then() before the list action that brings the dialog up. pressF2 inside the dialog
 * saves, and pressF2 on the list or a click on btnRecEdit opens it. One test checks the stock rows
 * that saving a new warehouse writes. The other checks that a warehouse table whose columns hold
 * no value is read and saved as empty texts.
 */
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/ui/TextField.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/organisation/storehouse_store.h"
#include "masters/organisation/ui/FrmSHouse_save.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "test_database.h"
#include "warehouse_fixture.h"

namespace {

class WarehouseEditorTest : public WarehouseWindowsTest {
 protected:
  // Counts the rows of the named table that belong to warehouse scode. The table name is spliced
  // into the query and the code is bound as a parameter.
  static int stockRows(const char* table, int scode) {
    return count(QLatin1String(table), QStringLiteral("scode = ?"), {scode});
  }
};

// A new warehouse must get one live and one opening stock row for each product and place, hidden
// products included.
TEST_F(WarehouseEditorTest, ANewWarehouseGetsItsStockRowsAtEveryPlaceInTheSave) {
  // Place 1 buys P1 at 1200 and place 2 buys P2 at 300. These prices become the opening prices of
  // those two place and product pairs; every other pair gets 0.
  exec(QStringLiteral(
      "INSERT INTO product_d (ocode, pcode, buyprice) VALUES (1, 'P1', 1200), (2, 'P2', 300)"));
  // Warehouse 1's opening row with price 999 must come through the save unchanged, which is
  // checked further down.
  exec(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate)"
                     " VALUES ('000000', 1, 1, 'P1', 999, '0000-00-00')"));
  // Left behind under number 2 by some older version: kept, not doubled.
  exec(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 2, 'P1', 0)"));
  // The list has to be open and focused before F2 on it can bring up the dialog that the queued
  // handler fills.
  openHouses();
  then([](QDialog* d) {
    type(d, kSHouseName, QStringLiteral("제2창고"));
    pressF2(d);
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(houses);

  // Asserted so that the counts below refer to the warehouse just saved, which takes code 2.
  ASSERT_EQ(count(QStringLiteral("storehouse"), QStringLiteral("code = 2")), 1);
  // Hidden products too, the unregistered item not.
  EXPECT_EQ(expectedStockRows(), 6);
  // Still 6, even though a live row for place 1 and P1 already existed under warehouse 2, so that
  // row was not written twice.
  EXPECT_EQ(stockRows("invn_real", 2), 6);
  EXPECT_EQ(stockRows("invn_base", 2), 6);
  // Every new opening row must carry yyyymm '000000', indate '0000-00-00' and qnt 0.
  EXPECT_EQ(count(QStringLiteral("invn_base"),
                  QStringLiteral("scode = 2 AND (yyyymm <> '000000' OR indate <> "
                                 "'0000-00-00' OR qnt <> 0)")),
            0);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("pcode = '000000'")), 0);
  // Each place's purchase price; the other warehouse's opening price stays.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT ocode || pcode || '=' || CAST(price AS INTEGER) FROM "
                                    "invn_base WHERE scode = 2 ORDER BY pcode, ocode")),
            QStringLiteral("1P1=1200,2P1=0,1P2=0,2P2=300,1P3=0,2P3=0"));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT price FROM invn_base WHERE scode = 1")).toDouble(),
            999.0);
  // When it fails, the texts of the boxes that appeared are printed joined by '|'.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // No transaction may be left open after the save.
  EXPECT_EQ(txLevel(), 0);
}

// An older table with no column defaults must read as empty texts in both the list and the editor.
TEST_F(WarehouseEditorTest, ColumnsWithoutAValueReadAsEmptyTexts) {
  // An older database whose warehouse columns allow no value at all.
  exec(QStringLiteral("ALTER TABLE storehouse RENAME TO storehouse_old"));
  exec(QStringLiteral(
      "CREATE TABLE storehouse (code INTEGER PRIMARY KEY, name TEXT, zipcode TEXT, addr1 TEXT,"
      " addr2 TEXT, telno TEXT, fax TEXT, hpno TEXT, bigo TEXT, hidden INTEGER DEFAULT 0)"));
  // Only code and name are copied over, so every other column of warehouse 1 is NULL.
  exec(QStringLiteral("INSERT INTO storehouse (code, name) SELECT code, name FROM storehouse_old"));
  // Warehouse 2 has only the second address line and a mobile number.
  exec(QStringLiteral(
      "INSERT INTO storehouse (code, name, addr2, hpno) VALUES (2, '옛창고', '2번지', '010-2')"));
  openHouses();
  // The contact column falls back to hpno because telno is NULL. The address joins a NULL addr1,
  // read as empty, with addr2 by a space, which gives " 2번지".
  EXPECT_EQ(gridRow(houses, rowOf(houses, 2)),
            (QStringList{QStringLiteral("2"), QStringLiteral("옛창고"), QStringLiteral("010-2"),
                         QStringLiteral(" 2번지"), QString()}));

  // Selects warehouse 2's row so that btnRecEdit edits that warehouse.
  houses->spList()->setActiveCell(rowOf(houses, 2), 2);
  then([](QDialog* d) {
    EXPECT_EQ(field(d, kSHouseName)->text(), QStringLiteral("옛창고"));
    EXPECT_EQ(field(d, kSHouseAddr2)->text(), QStringLiteral("2번지"));
    // Each field whose column is NULL loads as an empty text.
    for (int index : {kSHouseTel, kSHouseFax, kSHouseZip, kSHouseAddr1, kSHouseMemo})
      EXPECT_EQ(field(d, index)->text(), QString()) << index;
    pressF2(d);
    // The dialog closes itself after a successful save.
    EXPECT_FALSE(d->isVisible());
  });
  click(houses, QStringLiteral("btnRecEdit"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // Saved, the row holds texts throughout.
  EXPECT_EQ(count(QStringLiteral("storehouse"),
                  QStringLiteral("code = 2 AND telno = '' AND bigo = '' AND zipcode = ''")),
            1);
}

}  // namespace
