/*
 * Exercises ProductStore's save, load and code forming against the fixture database, judging each
 * call by the rows it leaves in product_m, product_d, invn_base, invn_real and the slip tables.
 * The fixture's seam records every message box, answers questions from a queue and sets the clock,
 * so tests read the boxes shown and queue vbYes or vbNo beforehand. A save in kModeEdit takes a
 * Shown holding the name and norm the editor last showed, and may update it. Most tests also check
 * that txLevel() is 0 after the save, and the refusal tests check it while each box is up.
 */
#include <QStringList>
#include <utility>

#include "core/numbering.h"
#include "masterdata/master_store.h"
#include "masters/products/product_store.h"
#include "product_fixture.h"

namespace {

class ProductStoreTest : public ProductTest {
 protected:
  // Every input of the editor typed, quotes included.
  ProductRecord typedRecord() const {
    // The quotes in barcode, name, unit and memo must come back byte for byte; the lower-case code
    // and management code, and the prices with thousands separators, check what the save
    // normalises.
    ProductRecord r;
    r[kProdCode] = QStringLiteral("bt0001");
    r[kProdBarcode] = QStringLiteral("880'123");
    r[kProdName] = QStringLiteral("육각 '볼트'");
    r[kProdNorm] = QStringLiteral("M8x30");
    r[kProdBuyPrice] = QStringLiteral("1,200");
    r[kProdSalePrice] = QStringLiteral("1,850");
    r[kProdUnit] = QStringLiteral("E'A");
    r[kProdSafeQnt] = QStringLiteral("40");
    r[kProdCode2] = QStringLiteral("mg-1");
    r[kProdMemo] = QStringLiteral("메모 'x'");
    r[kProdPackQnt] = QStringLiteral("100");
    r.classcode = QStringLiteral("0001");
    r.ptype = 1;
    r.taxmode = 0;
    r.stockManaged = false;
    r.supplier = QStringLiteral("S00001");
    r.supplierText = QStringLiteral("대한철강");
    r.qcode = steel;
    return r;
  }
  // A new product has no earlier name or norm, so the Shown passed is left empty.
  static SaveResult saveNew(ProductRecord& r, bool autoCode = false) {
    ProductStore::Shown shown;
    return ProductStore::save(r, kModeNew, autoCode, shown);
  }
  // Rows of every table a product save writes.
  static QList<int> written() {
    // Counts in the order product_m, product_d, invn_base, invn_real; comparing whole lists before
    // and after a refused save shows that no table got a partial write.
    return {count(QStringLiteral("product_m")), count(QStringLiteral("product_d")),
            count(QStringLiteral("invn_base")), count(QStringLiteral("invn_real"))};
  }
  // Each row becomes one string of its cells joined with '|', so a whole table compares as one
  // list.
  static QStringList rows(const QString& sql, const SqlParams& params = {}) {
    Recordset rs;
    OpenRecordset(rs, sql, params);
    QStringList out;
    for (; !rs.atEnd(); rs.moveNext()) {
      QStringList cells;
      for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.text(c);
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }
};

TEST_F(ProductStoreTest, ANewProductIsStoredWithItsRowsInEveryPlaceAndWarehouse) {
  // A fixed clock makes regdate (date only) and lastmodify (date and time) exact.
  seam.clock = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7));
  ProductRecord r = typedRecord();
  const SaveResult result = saveNew(r);
  ASSERT_TRUE(result.ok);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('/')).toStdString();
  // The save writes the upper-cased code back into the record, "bt0001" becoming "BT0001".
  EXPECT_EQ(r[kProdCode], QStringLiteral("BT0001"));

  // bmanage 0 comes from stockManaged false, ccode from the confirmed supplier, and code2 is
  // upper-cased like the code while bcode keeps its quote.
  EXPECT_EQ(rows(QStringLiteral(
                "SELECT code, code2, bcode, name, norm, taxmode, packqnt, classcode, unit, bmanage,"
                " regdate, lastmodify, bigo, ccode, qcode, ptype, hidden FROM product_m"
                " WHERE code = 'BT0001'")),
            QStringList{QStringLiteral("BT0001|MG-1|880'123|육각 '볼트'|M8x30|0|100|0001|E'A|0|"
                                       "2026-12-12|2026-12-12 09:05:07|메모 'x'|S00001|%1|1|0")
                            .arg(steel)});
  // 1 + 2 + 6 + 6 rows: prices typed at every place, stock rows in place
  // order and, within a place, warehouse order.
  EXPECT_EQ(rows(QStringLiteral("SELECT ocode, buyprice, saleprice, safeqnt FROM product_d"
                                " WHERE pcode = 'BT0001' ORDER BY ocode")),
            (QStringList{QStringLiteral("1|1200|1850|40"), QStringLiteral("2|1200|1850|40")}));
  // Two places times three warehouses give six opening layers under yyyymm "000000", each priced
  // at the typed buy price 1200 with date "0000-00-00" and quantity 0.
  EXPECT_EQ(rows(QStringLiteral("SELECT yyyymm, ocode, scode, price, indate, qnt FROM invn_base"
                                " WHERE pcode = 'BT0001' ORDER BY code")),
            (QStringList{"000000|1|1|1200|0000-00-00|0", "000000|1|2|1200|0000-00-00|0",
                         "000000|1|3|1200|0000-00-00|0", "000000|2|1|1200|0000-00-00|0",
                         "000000|2|2|1200|0000-00-00|0", "000000|2|3|1200|0000-00-00|0"}));
  EXPECT_EQ(rows(QStringLiteral("SELECT ocode, scode, qnt FROM invn_real WHERE pcode = 'BT0001'"
                                " ORDER BY ocode, scode")),
            (QStringList{"1|1|0", "1|2|0", "1|3|0", "2|1|0", "2|2|0", "2|3|0"}));
  EXPECT_EQ(written(), (QList<int>{2, 2, 6, 6}));  // "000000" has none of its own

  // The added row is code, name, norm, barcode, sale price without separators and unit, joined by
  // kNul.
  EXPECT_EQ(result.addedRec,
            QStringList({"BT0001", "육각 '볼트'", "M8x30", "880'123", "1850", "E'A"}).join(kNul));

  ProductRecord back;
  ASSERT_TRUE(ProductStore::load(QStringLiteral("BT0001"), back));
  EXPECT_EQ(back.texts().size(), r.texts().size());
  // Every text field up to kProdPackQnt must load back equal to the record after the save
  // normalised it.
  for (int i = 0; i <= kProdPackQnt; ++i) EXPECT_EQ(back[i], r[i]) << i;
  EXPECT_EQ(back.classcode, r.classcode);
  EXPECT_EQ(back.ptype, 1);
  EXPECT_EQ(back.taxmode, 0);
  EXPECT_FALSE(back.stockManaged);
  EXPECT_EQ(back.supplier, QStringLiteral("S00001"));
  EXPECT_EQ(back.qcode, steel);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(ProductStoreTest, APurchasePriceChangedAtOnePlacePricesOnlyTheOpeningLayersAtZero) {
  ProductRecord r = typedRecord();
  r[kProdBuyPrice] = QStringLiteral("0");
  ASSERT_TRUE(saveNew(r).ok);
  // One opening layer got its price from the opening-stock window, one
  // month layer has none.
  exec("UPDATE invn_base SET price = 700 WHERE pcode = 'BT0001' AND ocode = 1 AND scode = 2");
  exec(
      "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
      " VALUES ('202611', 1, 1, 'BT0001', 0, '2026-11-03', 5)");

  // The edit is made for place 2, so only place 2's product_d row takes the new prices.
  g_iOCode = 2;
  ProductRecord changed;
  ASSERT_TRUE(ProductStore::load(QStringLiteral("BT0001"), changed));
  // Shown carries the loaded name and norm, so this edit is no rename and no duplicate of itself.
  ProductStore::Shown shown{changed[kProdName], changed[kProdNorm]};
  changed[kProdBuyPrice] = QStringLiteral("1,500");
  changed[kProdSalePrice] = QStringLiteral("2000");
  changed.supplierText = QStringLiteral("대한철강");
  ASSERT_TRUE(ProductStore::save(changed, kModeEdit, false, shown).ok);

  EXPECT_EQ(rows(QStringLiteral("SELECT ocode, buyprice, saleprice FROM product_d"
                                " WHERE pcode = 'BT0001' ORDER BY ocode")),
            (QStringList{"1|0|1850", "2|1500|2000"}));
  // Opening layers still at 0 in both places take 1500; the layer at 700 and the month layer
  // 202611 stay as they were.
  EXPECT_EQ(rows(QStringLiteral("SELECT yyyymm, ocode, scode, price FROM invn_base"
                                " WHERE pcode = 'BT0001' ORDER BY code")),
            (QStringList{"000000|1|1|1500", "000000|1|2|700", "000000|1|3|1500", "000000|2|1|1500",
                         "000000|2|2|1500", "000000|2|3|1500", "202611|1|1|0"}));

  // A purchase price of 0 leaves the layers alone.
  exec("UPDATE invn_base SET price = 0 WHERE pcode = 'BT0001' AND scode = 3");
  // Now the two opening layers of warehouse 3 and the 202611 layer are at 0; with a buy price of 0
  // all three stay at 0, giving the count of 3.
  changed[kProdBuyPrice] = QStringLiteral("0");
  ASSERT_TRUE(ProductStore::save(changed, kModeEdit, false, shown).ok);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("pcode = 'BT0001' AND price = 0")),
            3);
}

TEST_F(ProductStoreTest, ARenameReachesTheSlipLinesOnceAndRegdateStays) {
  seam.clock = QDateTime(QDate(2026, 1, 2), QTime(8, 0, 0));
  ProductRecord r = typedRecord();
  ASSERT_TRUE(saveNew(r).ok);
  exec(
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, pname, pnorm, dealdate) VALUES"
      " ('B1', 1, 'S00001', 1, 'BT0001', 'old', 'old', '2026-01-05'),"
      " ('B2', 2, 'S00001', 1, 'OTHER', 'other', '', '2026-01-05')");
  exec(
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, dealdate) VALUES"
      " ('S1', 2, 'C', 1, 'BT0001', 'old', 'old', '2026-01-06')");

  seam.clock = QDateTime(QDate(2026, 3, 4), QTime(10, 0, 0));
  ProductStore::Shown shown{r[kProdName], r[kProdNorm]};
  // Changing the norm alone still rewrites both pname and pnorm on the product's slip lines.
  r[kProdNorm] = QStringLiteral("M8x'35'");  // only the norm changes
  ASSERT_TRUE(ProductStore::save(r, kModeEdit, false, shown).ok);
  const QString line = QStringLiteral("육각 '볼트'|M8x'35'");
  EXPECT_EQ(rows(QStringLiteral("SELECT pname, pnorm FROM buy ORDER BY code")),
            (QStringList{line, QStringLiteral("other|")}));
  EXPECT_EQ(rows(QStringLiteral("SELECT pname, pnorm FROM sale")), QStringList{line});
  // The save refreshes Shown, which is what lets the next save see no change.
  EXPECT_EQ(shown.norm, QStringLiteral("M8x'35'"));
  EXPECT_EQ(rows(QStringLiteral("SELECT regdate, lastmodify FROM product_m WHERE code = 'BT0001'")),
            QStringList{QStringLiteral("2026-01-02|2026-03-04 10:00:00")});

  // Saved again unchanged: no slip line is written.
  exec("UPDATE sale SET pname = 'kept'");
  // With Shown equal to the record, the save skips the slip tables, so the hand-set "kept"
  // survives.
  ASSERT_TRUE(ProductStore::save(r, kModeEdit, false, shown).ok);
  EXPECT_EQ(value(QStringLiteral("SELECT pname FROM sale")).toString(), QStringLiteral("kept"));
}

TEST_F(ProductStoreTest, EachRefusalWritesNothing) {
  addProduct(QStringLiteral("000777"), QStringLiteral("육각 '볼트'"), QStringLiteral("M8x30"));
  exec("UPDATE product_m SET code2 = 'MG-1' WHERE code = '000777'");
  const QList<int> before = written();
  // Cases run in the order the save checks: class, name, supplier and code come before the
  // duplicate questions, which is why the first four still meet one box although the typed record
  // also duplicates 000777's name, norm and MG-1.
  const struct {
    const char* what;
    void (*change)(ProductRecord&);
    int answer;  // queued for the question, 0 none
    const char* box;
    int focus;
  } cases[] = {
      {"no class", [](ProductRecord& r) { r.classcode.clear(); }, 0,
       "[대분류]은(는) 필수 입력 사항입니다.", kProdClass},
      {"no name", [](ProductRecord& r) { r[kProdName].clear(); }, 0,
       "[상품명]은(는) 필수 입력 사항입니다.", kProdName},
      {"supplier typed, not confirmed", [](ProductRecord& r) { r.supplier.clear(); }, 0,
       "주매입처 입력후 엔터를 치지 않아 코드를 알수 없습니다.\r\n주매입처에서 엔터를 치세요.",
       kProdSupplier},
      {"no code", [](ProductRecord& r) { r[kProdCode].clear(); }, 0,
       "[코드]은(는) 필수 입력 사항입니다.", kProdCode},
      {"same name and norm, No", [](ProductRecord& r) { r[kProdCode2].clear(); }, vbNo,
       "『육각 '볼트'(M8x30)』는 이미 등록된 상품명(규격)입니다.\r\n\r\n그래도, 등록하시겠습니까?",
       kProdName},
      {"same management code, No", [](ProductRecord& r) { r[kProdNorm] = "M10"; }, vbNo,
       "『MG-1』는 이미 등록된 관리코드입니다.\r\n\r\n그래도, 등록하시겠습니까?", kProdCode2},
      {"existing code typed",
       [](ProductRecord& r) {
         // Norm and management code are moved off 000777's so that only the taken code is refused.
         r[kProdCode] = "000777";
         r[kProdNorm] = "M10";
         r[kProdCode2].clear();
       },
       0, "『000777』는 이미 존재하는 코드입니다.", kProdCode},
      {"class deleted meanwhile",
       [](ProductRecord& r) {
         // Class "0009" is not in pclass, standing for a class deleted while the editor was open.
         r.classcode = "0009";
         r[kProdNorm] = "M10";
         r[kProdCode2].clear();
       },
       0, "동일한 대분류 자료를 찾을 수 없습니다.", kProdClass},
  };
  for (const auto& c : cases) {
    seam.clear();
    ProductRecord r = typedRecord();
    c.change(r);
    if (c.answer) seam.answer(c.answer);
    // No transaction may stay open while a message box waits on the user.
    seam.onBox = [](const ScriptedSeam::Box&) { EXPECT_EQ(txLevel(), 0); };
    const SaveResult result = saveNew(r);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(seam.boxTexts(), QStringList{QString::fromUtf8(c.box)}) << c.what;
    EXPECT_EQ(result.focusField, c.focus) << c.what;
    EXPECT_EQ(written(), before) << c.what;
    EXPECT_EQ(txLevel(), 0) << c.what;
  }
}

TEST_F(ProductStoreTest, ADuplicateAnsweredYesIsSavedAndAnEditIsNoDuplicateOfItself) {
  addProduct(QStringLiteral("000777"), QStringLiteral("볼트"), QStringLiteral("M8"));
  ProductRecord r = typedRecord();
  r[kProdName] = QStringLiteral("볼트");
  r[kProdNorm] = QStringLiteral("M10");  // the same name with another norm is no duplicate
  r[kProdCode2].clear();                 // an empty management code is never checked
  ASSERT_TRUE(saveNew(r).ok);
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Now name and norm equal 000777's "볼트" and "M8", so one question comes and vbYes lets the save
  // through.
  r[kProdNorm] = QStringLiteral("M8");
  r[kProdCode] = QStringLiteral("BT0002");
  seam.answer(vbYes);
  ASSERT_TRUE(saveNew(r).ok);
  EXPECT_EQ(seam.boxes.size(), 1);

  // Its own name and norm do not count against an edit.
  seam.clear();
  // BT0001 already holds "볼트"/"M10"; the only product matching it is itself, so no question may
  // come.
  ProductStore::Shown shown{r[kProdName], r[kProdNorm]};
  r[kProdName] = QStringLiteral("볼트");
  r[kProdNorm] = QStringLiteral("M10");
  r[kProdCode] = QStringLiteral("BT0001");
  ASSERT_TRUE(ProductStore::save(r, kModeEdit, false, shown).ok);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('/')).toStdString();
}

TEST_F(ProductStoreTest, AFailingStockInsertLeavesNoProduct) {
  // Without invn_real the last insert fails; product_m, product_d and invn_base must show no row
  // afterwards and addedRec must stay empty.
  exec("DROP TABLE invn_real");
  ProductRecord r = typedRecord();
  const SaveResult result = saveNew(r);
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("SaveRec")));
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = 'BT0001'")), 0);
  EXPECT_EQ(count(QStringLiteral("product_d")), 0);
  EXPECT_EQ(count(QStringLiteral("invn_base")), 0);
  EXPECT_TRUE(result.addedRec.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(ProductStoreTest, AnEmptyBarcodeStillGivesSixFields) {
  ProductRecord r = typedRecord();
  r[kProdBarcode].clear();
  r[kProdNorm].clear();
  const SaveResult result = saveNew(r);
  ASSERT_TRUE(result.ok);
  // Five separators mean six fields even when barcode and norm are empty.
  EXPECT_EQ(result.addedRec.count(kNul), 5);
  EXPECT_EQ(result.addedRec, QStringLiteral("BT0001") + kNul + QStringLiteral("육각 '볼트'") +
                                 kNul + kNul + kNul + QStringLiteral("1850") + kNul +
                                 QStringLiteral("E'A"));
}

TEST_F(ProductStoreTest, CodesAreFormedFromATypedPrefixOrTheNextNumber) {
  // Codes shorter than six characters, such as "ABC", are not counted when the next serial is
  // looked for.
  addProduct(QStringLiteral("AB0001"), QStringLiteral("a"));
  addProduct(QStringLiteral("000041"), QStringLiteral("b"));
  addProduct(QStringLiteral("ABC"), QStringLiteral("short codes do not count"));
  const struct {
    const char* typed;
    bool kept;
    const char* code;
    const char* box;
  } cases[] = {
      {"", true, "000042", ""},
      {"ab", true, "AB0002", ""},
      {"X", true, "X00001", ""},
      {"ab0001", false, "AB0001", "『AB0001』는 이미 존재하는 코드입니다."},
      {"ab0009", true, "AB0009", ""},
  };
  // An empty field takes the next all-digit number, 000041 giving 000042; a prefix takes its next
  // serial padded to six, "ab" after AB0001 giving AB0002 and "X" giving X00001; a full code is
  // kept unless taken, and even a refused one is upper-cased.
  for (const auto& c : cases) {
    seam.clear();
    QString typed = QString::fromUtf8(c.typed);
    EXPECT_EQ(ProductStore::codeOnLeave(typed), c.kept) << c.typed;
    EXPECT_EQ(typed, QString::fromUtf8(c.code)) << c.typed;
    EXPECT_EQ(seam.boxTexts().join(QString()), QString::fromUtf8(c.box)) << c.typed;
  }

  // The auto code is made when the user saves: products added meanwhile count.
  addProduct(QStringLiteral("000042"), QStringLiteral("added meanwhile"));
  ProductRecord r = typedRecord();
  r[kProdCode].clear();
  // The auto code is looked up at save time, so 000042 added meanwhile moves it to 000043.
  ASSERT_TRUE(saveNew(r, true).ok);
  EXPECT_EQ(r[kProdCode], QStringLiteral("000043"));
  // A short code typed and saved without leaving the field is completed too.
  r = typedRecord();
  r[kProdCode] = QStringLiteral("ab");
  r[kProdName] = QStringLiteral("another");
  r[kProdCode2].clear();
  ASSERT_TRUE(saveNew(r).ok);
  EXPECT_EQ(r[kProdCode], QStringLiteral("AB0002"));
}

// The auto code 000002 is chosen before the same-name question; a product taking it while the box
// is up must lead to a refusal instead of two rows of one code.
TEST_F(ProductStoreTest, ACodeTakenWhileTheUserIsAskedIsRefusedAndTheNextSaveTakesTheNext) {
  addProduct(QStringLiteral("000001"), QStringLiteral("육각 '볼트'"), QStringLiteral("M8x30"));
  ProductRecord r = typedRecord();
  r[kProdCode].clear();
  r[kProdCode2].clear();
  // While the same-name question waits, another workstation saves 000002.
  bool saved = false;
  seam.onBox = [&saved](const ScriptedSeam::Box&) {
    // std::exchange makes only the first box add the competing product.
    if (!std::exchange(saved, true)) AddProductRows(QStringLiteral("000002"), "other");
  };
  seam.answer(vbYes);
  const QList<int> before = written();
  const SaveResult refused = saveNew(r, true);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("『000002』는 이미 존재하는 코드입니다."));
  // The refused auto code is cleared, so the next save looks for a fresh one.
  EXPECT_EQ(r[kProdCode], QString());
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("name = ?"), {r[kProdName]}), 1);
  seam.onBox = nullptr;
  seam.answer(vbYes);
  ASSERT_TRUE(saveNew(r, true).ok);
  EXPECT_EQ(r[kProdCode], QStringLiteral("000003"));
  // One row is the competing 000002, the other this product saved as 000003.
  EXPECT_EQ(written().at(0), before.at(0) + 2);
}

TEST_F(ProductStoreTest, NoSerialLeftStopsTheSaveAfterItsMessage) {
  // ABCDE9 uses the last one-digit serial of prefix ABCDE, leaving none for the typed "ABCDE".
  addProduct(QStringLiteral("ABCDE9"), QStringLiteral("last of its prefix"));
  const QList<int> before = written();
  ProductRecord r = typedRecord();
  r[kProdCode] = QStringLiteral("ABCDE");
  const SaveResult result = saveNew(r);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(seam.boxTexts(), QStringList{NumberOverflowText()});
  EXPECT_EQ(result.focusField, kProdCode);
  EXPECT_EQ(written(), before);
}

TEST_F(ProductStoreTest, ANewProductDoesNotTakeOverTheRowsOfAnEarlierOneOfItsCode) {
  // Rows a deleted product of the same code left behind.
  exec("INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('BT0001', 1, 9)");
  exec("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'BT0001', 55)");
  exec(
      "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
      " VALUES ('202601', 1, 1, 'BT0001', 9, '2026-01-02', 55)");
  exec("INSERT INTO multy_price (ocode, part, pcode, pseq, price) VALUES (1, 1, 'BT0001', 1, 9)");
  ProductRecord r = typedRecord();
  ASSERT_TRUE(saveNew(r).ok);
  EXPECT_EQ(
      value(QStringLiteral("SELECT SUM(qnt) FROM invn_real WHERE pcode = 'BT0001'")).toDouble(), 0);
  EXPECT_EQ(count(QStringLiteral("invn_base"), QStringLiteral("pcode = 'BT0001'")), 6);
  EXPECT_EQ(
      count(QStringLiteral("product_d"), QStringLiteral("pcode = 'BT0001' AND buyprice = 1200")),
      2);
  EXPECT_EQ(count(QStringLiteral("multy_price")), 0);
}

TEST_F(ProductStoreTest, AChangeKeepsPricesTypedForAPlaceWithoutARow) {
  addProduct(QStringLiteral("000777"), QStringLiteral("볼트"));
  // Place 2 loses its price row, so loading there fails while the product itself still exists.
  exec("DELETE FROM product_d WHERE pcode = '000777' AND ocode = 2");
  g_iOCode = 2;
  ProductRecord r;
  EXPECT_FALSE(ProductStore::load(QStringLiteral("000777"), r));  // the editor opens empty
  r = typedRecord();
  r[kProdCode] = QStringLiteral("000777");
  ProductStore::Shown shown;
  ASSERT_TRUE(ProductStore::save(r, kModeEdit, false, shown).ok);
  // The edit writes a row for place 2 with the typed price and leaves place 1's 1000.
  EXPECT_EQ(rows(QStringLiteral("SELECT ocode, buyprice FROM product_d WHERE pcode = '000777'"
                                " ORDER BY ocode")),
            (QStringList{"1|1000", "2|1200"}));

  // A product deleted meanwhile cannot be changed.
  exec("DELETE FROM product_m WHERE code = '000777'");
  seam.clear();
  // An edit of a product no longer in product_m fails with SaveFailedText and must not bring the
  // product back.
  EXPECT_FALSE(ProductStore::save(r, kModeEdit, false, shown).ok);
  EXPECT_EQ(seam.boxTexts(), QStringList{SaveFailedText()});
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = '000777'")), 0);
}

}  // namespace
