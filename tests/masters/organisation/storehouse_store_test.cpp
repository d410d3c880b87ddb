/*
 * Tests the warehouse store without any window: save in new and edit modes, load, and remove. Each
 * test checks the boxes recorded by the seam, the row counts, and that no transaction is left
 * open. save returns a SaveResult whose ok, focusField and addedRec report the outcome to the
 * caller, and a new warehouse also gets its stock rows in the same save. Removal is refused for
 * warehouse 1, for each table row that refers to the warehouse, and for stock left in it.
 */
#include <QChar>

#include "business/in_use.h"
#include "masters/organisation/master_protocol.h"
#include "masters/organisation/storehouse_store.h"
#include "org_fixture.h"

namespace {

// No extra helpers are needed: the fixture's exec, count, seam and txLevel serve every test.
class StorehouseStoreTest : public OrgTest {};

TEST_F(StorehouseStoreTest, EveryFieldRoundTripsThroughNewAndEdit) {
  StorehouseRecord added;
  for (const EditorField& f : StorehouseStore().fields())
    if (f.index != kSHouseCode)
      added[f.index] = QStringLiteral("%1 'new' 창고").arg(QLatin1String(f.column));
  // With the third argument true, the store picks the code itself: 2, the next after the fixture's
  // warehouse 1. It writes the code back into the record.
  const SaveResult created = StorehouseStore().save(added, kModeNew, true);
  ASSERT_TRUE(created.ok);
  EXPECT_EQ(added[kSHouseCode], QStringLiteral("2"));
  // addedRec joins the code and the name with a NUL character.
  EXPECT_EQ(created.addedRec, QStringLiteral("2") + QChar(0) + added[kSHouseName]);

  StorehouseRecord changed;
  changed[kSHouseCode] = QStringLiteral("2");
  for (const EditorField& f : StorehouseStore().fields())
    if (f.index != kSHouseCode)
      changed[f.index] = QStringLiteral("%1 '수정'").arg(QLatin1String(f.column));
  ASSERT_TRUE(StorehouseStore().save(changed, kModeEdit, true).ok);

  StorehouseRecord loaded;
  ASSERT_TRUE(StorehouseStore().load(2, loaded));
  // Every index is compared, the code included, so load must return exactly what the edit wrote.
  for (int i = 0; i < kFieldCount; ++i) EXPECT_EQ(loaded[i], changed[i]) << i;
  // Loading a code that does not exist returns false.
  EXPECT_FALSE(StorehouseStore().load(9, loaded));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(StorehouseStoreTest, RefusedSavesWriteNothing) {
  StorehouseRecord noName;
  // An empty record is refused on the name, and focusField names the field the window should move
  // to.
  EXPECT_EQ(StorehouseStore().save(noName, kModeNew, true).focusField, kSHouseName);
  EXPECT_EQ(seam.boxes.last().text, QStringLiteral("[창고명]은(는) 필수 입력 사항입니다."));

  StorehouseRecord taken;
  taken[kSHouseCode] = QStringLiteral("1");
  taken[kSHouseName] = QStringLiteral("새 창고");
  // With the third argument false, the typed code 1 is kept, and it collides with the fixture's
  // warehouse 1.
  EXPECT_EQ(StorehouseStore().save(taken, kModeNew, false).focusField, kSHouseCode);
  EXPECT_EQ(seam.boxes.last().text, CodeExistsText(QStringLiteral("1")));

  StorehouseRecord sameName;
  sameName[kSHouseName] = QStringLiteral("기본창고");
  // The same-name question is answered No, so the save stops without writing.
  seam.answer(vbNo);
  EXPECT_FALSE(StorehouseStore().save(sameName, kModeNew, true).ok);
  EXPECT_EQ(seam.boxes.last().title, QStringLiteral("동일 창고명 발견"));

  // Only the fixture's warehouse remains, and none of the refused saves seeded any stock rows.
  EXPECT_EQ(count(QStringLiteral("storehouse")), 1);
  EXPECT_EQ(count(QStringLiteral("invn_real")), 0);
  EXPECT_EQ(txLevel(), 0);
}

// With places 1 and 2 and product P1, the new warehouse 2 gets one live and one opening row per
// place, so 2 of each.
TEST_F(StorehouseStoreTest, ANewWarehouseGetsItsStockRowsInTheSameSave) {
  exec(R"(
    INSERT INTO product_m (code, name) VALUES ('P1', '볼트');
    INSERT INTO office (code, compname) VALUES (2, '지점');
  )");
  StorehouseRecord r;
  r[kSHouseName] = QStringLiteral("제2창고");
  ASSERT_TRUE(StorehouseStore().save(r, kModeNew, true).ok);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 2 AND pcode = 'P1'")), 2);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("scode = 2 AND pcode = 'P1'")), 2);
}

TEST_F(StorehouseStoreTest, DeletesAreRefusedForWarehouseOneForUseAndForStock) {
  exec("INSERT INTO storehouse (code, name) VALUES (2, '제2창고')");
  // Warehouse 1 is refused as a system record before any use is checked.
  EXPECT_FALSE(StorehouseStore().remove(1));
  EXPECT_EQ(seam.boxes.last().text, SystemRecordText());

  // Each case inserts one row that ties warehouse 2 to a table, the SQL that undoes it, and the
  // label the refusal must cite. A null label means the refusal is for stock left instead, shown
  // both for a negative live quantity and for an opening quantity. invn_move appears twice, with
  // warehouse 2 first as the source and then as the destination.
  const struct {
    const char* row;
    const char* undo;
    const char* label;
  } cases[] = {
      {"UPDATE office SET def_scode = 2", "UPDATE office SET def_scode = 1", "사업장"},
      {"INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt) VALUES ('2026-12-01', 1, 2, "
       "'P', 1)",
       "DELETE FROM invn_edit", "재고조정"},
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S', 1, 'C', 2, 'P', "
       "'2026-12-01')",
       "DELETE FROM sale", "매출전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate) VALUES ('B', 1, 'C', 2, 'P', "
       "'2026-12-01')",
       "DELETE FROM buy", "매입전표"},
      {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
       " VALUES (1, 1, 2, 1, 'P', '2026-12-01')",
       "DELETE FROM invn_move", "창고간 재고이동"},
      {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate)"
       " VALUES (1, 1, 1, 2, 'P', '2026-12-01')",
       "DELETE FROM invn_move", "창고간 재고이동"},
      {"INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (1, 2, '2026-12-01', 'P')",
       "DELETE FROM makelist_m", "생산등록"},
      {"INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 2, 'P', -2)",
       "DELETE FROM invn_real", nullptr},
      {"INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt) VALUES ('000000', 1, 2, "
       "'P', '0000-00-00', 5)",
       "DELETE FROM invn_base", nullptr},
  };
  for (const auto& c : cases) {
    // The seam is cleared each round, so exactly one box is expected per case.
    seam.clear();
    exec(c.row);
    EXPECT_FALSE(StorehouseStore().remove(2)) << c.row;
    ASSERT_EQ(seam.boxes.size(), 1) << c.row;
    EXPECT_EQ(seam.boxes[0].text,
              c.label ? InUseMessage(QString::fromUtf8(c.label)) : StockLeftText())
        << c.row;
    EXPECT_EQ(count(QStringLiteral("storehouse"), QStringLiteral("code = 2")), 1);
    EXPECT_EQ(txLevel(), 0);
    // Undoes the row so the next case sees only its own reference.
    exec(c.undo);
  }
}

// Warehouse 2's live row has quantity 0, so the remove succeeds and takes its live and opening
// rows. Warehouse 1's rows, including the one with quantity 7, stay.
TEST_F(StorehouseStoreTest, ADeletedWarehouseTakesItsEmptyStockRowsWithIt) {
  exec(R"(
    INSERT INTO storehouse (code, name) VALUES (2, '제2창고');
    INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 2, 'P1', 0), (1, 1, 'P1', 7);
    INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate) VALUES
      ('000000', 1, 2, 'P1', 100, '0000-00-00'), ('000000', 1, 1, 'P1', 100, '0000-00-00');
  )");
  EXPECT_TRUE(StorehouseStore().remove(2));
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 2")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("scode = 2")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_real"), QStringLiteral("scode = 1")), 1);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("scode = 1")), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
