/*
 * Checks the Catalogue functions behind the product screens. SavePClass numbers product classes
 * from the highest code and refuses blank, taken or missing names. A class is deleted only when no
 * product names it. DeleteProduct refuses a product that is in use or still holds stock, and
 * otherwise removes its own rows. The remaining tests cover the class tree, a product's detail and
 * unit cost, the printed list, and UnlinkAll. Deletes are checked message by message through seam,
 * and txLevel shows that no transaction is left open.
 */
#include "masters/products/catalogue.h"

#include <map>

#include "core/numbering.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "platform/interaction.h"
#include "product_fixture.h"
#include "test_database.h"

namespace {

class CatalogueTest : public ProductTest {
 protected:
  // All classes as "code name" in code order, compared before and after each refusal.
  static QString classes() {
    return JoinRows(QStringLiteral("SELECT code || ' ' || name FROM pclass ORDER BY code"));
  }
  static void link(const QString& parent, const QString& component, double qnt) {
    exec("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, ?)", {parent, component, qnt});
  }
  // The node text of each component line, in the order given.
  static QStringList texts(const QList<Catalogue::Component>& lines) {
    QStringList list;
    for (const auto& line : lines) list << line.nodeText();
    return list;
  }
};

// Mode 1 adds a class and mode 2 changes the class with the given code, as these cases show.
TEST_F(CatalogueTest, ClassesAreNumberedFromTheHighestCodeAndRefusedWhenBlankOrTaken) {
  exec("DELETE FROM pclass");
  QString code;
  ASSERT_TRUE(Catalogue::SavePClass(code, QStringLiteral("볼트류"), 1));
  // With the table empty, numbering starts at 0001.
  EXPECT_EQ(code, QStringLiteral("0001"));
  for (const char* name : {"b", "c", "d", "e", "f", "g"}) {
    QString next;
    ASSERT_TRUE(Catalogue::SavePClass(next, QString::fromLatin1(name), 1));
  }
  exec("DELETE FROM pclass WHERE code = '0004'");
  // The codes after the loop run to 0007. 0004 is deleted, but the next code is still the highest
  // plus one, 0008, so the gap is not reused.
  ASSERT_TRUE(Catalogue::SavePClass(code, QStringLiteral("너트류"), 1));
  EXPECT_EQ(code, QStringLiteral("0008"));
  EXPECT_TRUE(seam.boxes.isEmpty());
  const QString stored = classes();

  // Every refusal shows exactly one box and leaves the classes unchanged.
  const struct {
    const char* what;
    const char* code;
    const char* name;
    int mode;
    QString told;
  } refusals[] = {
      {"blank", "", "", 1, QStringLiteral("대분류명은(는) 공백이 허용되지 않습니다.")},
      {"blanks", "0001", "   ", 2, QStringLiteral("대분류명은(는) 공백이 허용되지 않습니다.")},
      {"taken", "", "너트류", 1, QStringLiteral("『너트류』 - 는 이미 존재하는 이름입니다.")},
      {"taken in another case", "", "B", 1, QStringLiteral("『B』 - 는 이미 존재하는 이름입니다.")},
      {"another's name", "0001", "너트류", 2,
       QStringLiteral("『너트류』 - 는 이미 존재하는 이름입니다.")},
      {"gone", "0004", "없는류", 2, QStringLiteral("대분류 자료저장을 실패하였습니다.")},
  };
  for (const auto& r : refusals) {
    seam.clear();
    QString c = QString::fromLatin1(r.code);
    EXPECT_FALSE(Catalogue::SavePClass(c, QString::fromUtf8(r.name), r.mode)) << r.what;
    EXPECT_EQ(seam.boxTexts(), QStringList{r.told}) << r.what;
    EXPECT_EQ(classes(), stored) << r.what;
    EXPECT_EQ(txLevel(), 0) << r.what;
  }

  // A class keeps its own name; another name replaces it.
  seam.clear();
  code = QStringLiteral("0001");
  // Saving a class under its own name is not counted as taken.
  EXPECT_TRUE(Catalogue::SavePClass(code, QStringLiteral("볼트류"), 2));
  EXPECT_TRUE(Catalogue::SavePClass(code, QStringLiteral("볼트/너트"), 2));
  EXPECT_EQ(code, QStringLiteral("0001"));
  EXPECT_EQ(value("SELECT name FROM pclass WHERE code = '0001'").toString(),
            QStringLiteral("볼트/너트"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The highest code 9999 leaves no next code.
TEST_F(CatalogueTest, NoClassComesAfter9999) {
  exec("INSERT INTO pclass (code, name) VALUES ('9999', '마지막')");
  QString code;
  EXPECT_FALSE(Catalogue::SavePClass(code, QStringLiteral("하나 더"), 1));
  EXPECT_EQ(seam.boxTexts(), QStringList{NumberOverflowText()});
  // No row is added: the table still holds three classes, 9999 among them.
  EXPECT_EQ(count(QStringLiteral("pclass")), 3);
  EXPECT_TRUE(code.isEmpty());
}

// A class goes only when no product names it, and then its discount rates go with it.
TEST_F(CatalogueTest, AClassGoesWithItsRatesOnlyWhenNoProductNamesIt) {
  // A hidden product still holds its class.
  addProduct(QStringLiteral("P00001"), QStringLiteral("숨긴볼트"));
  exec("UPDATE product_m SET hidden = 1 WHERE code = 'P00001'");
  exec(
      "INSERT INTO pclsdc (ccode, clscode, dcrate) VALUES ('S00001', '0001', 5),"
      " ('S00001', '0002', 7)");
  const QString holds = QStringLiteral(
      "선택된 대분류에 속하는 상품이 존재하므로 삭제할 수 없습니다.\r\n\r\n상품을 먼저 삭제해 "
      "주세요.");
  EXPECT_FALSE(Catalogue::MayDeleteClass(QStringLiteral("0001")));
  EXPECT_FALSE(Catalogue::DeletePClass(QStringLiteral("0001")));
  // Both MayDeleteClass and DeletePClass show the message.
  EXPECT_EQ(seam.boxTexts(), (QStringList{holds, holds}));
  EXPECT_EQ(count(QStringLiteral("pclass"), QStringLiteral("code = '0001'")), 1);

  seam.clear();
  EXPECT_TRUE(Catalogue::MayDeleteClass(QStringLiteral("0002")));
  EXPECT_TRUE(Catalogue::DeletePClass(QStringLiteral("0002")));
  // Only class 0002's rate row went.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT clscode FROM pclsdc")), QStringLiteral("0001"));
  // Deleting an already deleted class fails with CannotDeleteText.
  EXPECT_FALSE(Catalogue::DeletePClass(QStringLiteral("0002")));
  EXPECT_EQ(seam.boxTexts(), QStringList{CannotDeleteText()});
}

// Each label is the window name that InUseMessage shows for that use.
TEST_F(CatalogueTest, AProductInUseOrHoldingStockStays) {
  addProduct(QStringLiteral("P00001"), QStringLiteral("볼트"));
  addProduct(QStringLiteral("P00002"), QStringLiteral("조립품"));
  const struct {
    const char* label;
    const char* sql;
  } uses[] = {
      {"재고조정",
       "INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt) VALUES ('2026-01-01', 1, 1, "
       "'P00001', 1)"},
      {"매출전표",
       "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S1', 1, 'S00001', "
       "1, 'P00001', '2026-01-01')"},
      {"매입전표",
       "INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate) VALUES ('B1', 1, 'S00001', 1, "
       "'P00001', '2026-01-01')"},
      {"견적서",
       "INSERT INTO estimate_d (mcode, seq, pcode) SELECT code, 1, 'P00001' FROM estimate_m"},
      {"주문서",
       "INSERT INTO ordbook_d (ordno, seq, pcode) SELECT ordno, 1, 'P00001' FROM ordbook_m"},
      {"창고간 재고이동",
       "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate) VALUES (1, 1, "
       "1, 2, 'P00001', '2026-01-01')"},
      {"생산등록",
       "INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (1, 1, '2026-01-01', "
       "'P00001')"},
      {"생산등록",
       "INSERT INTO makelist_d (code, pcode) SELECT code, 'P00001' FROM makelist_m WHERE pcode = "
       "'P00002'"},
      {"제품연결", "INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('P00002', 'P00001', 1)"},
  };
  // Header rows, so that the detail inserts that select from estimate_m and makelist_m write one
  // row each.
  exec(
      "INSERT INTO estimate_m (code, ocode, ccode, estidate) VALUES ('E1', 1, 'S00001', "
      "'2026-01-01')");
  exec(
      "INSERT INTO makelist_m (ocode, scode, dealdate, pcode) VALUES (1, 1, '2026-01-01', "
      "'P00002')");
  exec("INSERT INTO ordbook_m (part, ocode, ccode, orddate) VALUES (0, 1, 'S00001', '2026-01-01')");
  // Each use alone refuses the delete with its window's name; the first
  // in the order is told when there are several.
  for (const auto& use : uses) {
    seam.clear();
    {
      // The transaction is rolled back at the end of the block, so each use is tested alone.
      DbTransaction tx;
      // Asserted so that each check really has a row of its use in place.
      ASSERT_GE(ExecuteSQL(QString::fromUtf8(use.sql)), 1) << use.label;
      EXPECT_FALSE(Catalogue::DeleteProduct(QStringLiteral("P00001"))) << use.label;
      EXPECT_EQ(seam.boxTexts(), QStringList{InUseMessage(QString::fromUtf8(use.label))});
    }  // rolled back
  }
  // With both a sale and a stock adjustment present, the first in the order is reported.
  exec(uses[1].sql);
  exec(uses[0].sql);
  seam.clear();
  EXPECT_FALSE(Catalogue::DeleteProduct(QStringLiteral("P00001")));
  EXPECT_EQ(seam.boxTexts(), QStringList{InUseMessage(QStringLiteral("재고조정"))});
  exec("DELETE FROM invn_edit");
  exec("DELETE FROM sale");

  // Stock left in any place or warehouse, live or opening.
  for (const char* sql : {"UPDATE invn_real SET qnt = 3 WHERE pcode = 'P00001' AND ocode = 2",
                          "UPDATE invn_base SET qnt = 5 WHERE pcode = 'P00001' AND scode = 3"}) {
    seam.clear();
    // Rolled back after each case, so the stock rows never outlive it.
    DbTransaction tx;
    addOpeningRows(QStringLiteral("P00001"), 0);
    exec(sql);
    EXPECT_FALSE(Catalogue::DeleteProduct(QStringLiteral("P00001"))) << sql;
    EXPECT_EQ(seam.boxTexts(), QStringList{StockLeftText()}) << sql;
  }
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = 'P00001'")), 1);
}

// A delete removes the product's rows from each table and its own component links, and nothing
// that belongs to the other products.
TEST_F(CatalogueTest, ADeletedProductTakesItsOwnRowsWithIt) {
  for (const char* code : {"P00001", "P00002", "P00003"}) {
    addProduct(QString::fromLatin1(code), QString::fromLatin1(code));
    addOpeningRows(QString::fromLatin1(code), 100);
  }
  // P00001's own link to its component goes with P00001, and P00003's link to P00002 stays.
  link(QStringLiteral("P00001"), QStringLiteral("P00002"), 2);  // its own components go
  link(QStringLiteral("P00003"), QStringLiteral("P00002"), 1);  // others' stay
  for (const char* code : {"P00001", "P00002"}) {
    const SqlParams p{QString::fromLatin1(code)};
    exec("INSERT INTO multy_price (ocode, part, pcode, pseq, price) VALUES (1, 1, ?, 1, 10)", p);
    exec("INSERT INTO special_price (pcode, ccode, part, amount) VALUES (?, 'S00001', 1, 9)", p);
    exec("INSERT INTO special_dc (pcode, ccode, part, amount) VALUES (?, 'S00001', 1, 1)", p);
  }
  const QStringList tables{"product_d", "multy_price",   "invn_base",
                           "invn_real", "special_price", "special_dc"};
  std::map<QString, int> before;
  for (const QString& t : tables) before[t] = count(t);

  ASSERT_TRUE(Catalogue::DeleteProduct(QStringLiteral("P00001")));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(count(QStringLiteral("product_m"), QStringLiteral("code = 'P00001'")), 0);
  // Every table has lost P00001's rows and kept P00002's.
  for (const QString& t : tables) {
    EXPECT_EQ(count(t, QStringLiteral("pcode = 'P00001'")), 0) << t.toStdString();
    EXPECT_GT(count(t, QStringLiteral("pcode = 'P00002'")), 0) << t.toStdString();
  }
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT pcode || '>' || pscode FROM bomlist")),
            QStringLiteral("P00003>P00002"));
  // A product named as a component stays.
  EXPECT_FALSE(Catalogue::DeleteProduct(QStringLiteral("P00002")));
  EXPECT_EQ(txLevel(), 0);
}

// The tree lists a class's visible products grouped by kind 0, 1, 2, and by name within each kind.
TEST_F(CatalogueTest, TheTreeListsAClassByKindAndItsComponentsWithTheirQuantities) {
  addProduct(QStringLiteral("P00001"), QStringLiteral("가원료"), QStringLiteral("1T"), 2);
  addProduct(QStringLiteral("P00002"), QStringLiteral("나반제품"), QString(), 1);
  addProduct(QStringLiteral("P00003"), QStringLiteral("다완제품"), QStringLiteral("대"), 0);
  addProduct(QStringLiteral("P00004"), QStringLiteral("가완제품"), QString(), 0);
  addProduct(QStringLiteral("P00005"), QStringLiteral("숨김"), QString(), 0);
  exec("UPDATE product_m SET hidden = 1 WHERE code = 'P00005'");
  addProduct(QStringLiteral("P00006"), QStringLiteral("다른류"), QString(), 0, "0002");
  // Written to product_m alone, so P00007 is not listed.
  exec("INSERT INTO product_m (code, name, classcode) VALUES ('P00007', '값없음', '0001')");

  QStringList listed;
  for (const auto& p : Catalogue::ClassProducts(QStringLiteral("0001")))
    listed << Catalogue::ProductNodeText(p.code, p.name, p.norm) + QLatin1Char('/') +
                  QString::number(p.ptype);
  EXPECT_EQ(listed, (QStringList{"P00004 가완제품/0", "P00003 다완제품(대)/0", "P00002 나반제품/1",
                                 "P00001 가원료(1T)/2"}));

  // Components follow the same order of kinds. A code that names no product comes last, shown by
  // its code alone and handled as kind 2.
  link(QStringLiteral("P00003"), QStringLiteral("P00001"), 2.5);
  link(QStringLiteral("P00003"), QStringLiteral("P00002"), 3);
  link(QStringLiteral("P00003"), QStringLiteral("GONE01"), -1);
  // A hidden product is still listed as a component.
  link(QStringLiteral("P00003"), QStringLiteral("P00005"), 1);  // hidden components show
  const QList<Catalogue::Component> lines = Catalogue::Components(QStringLiteral("P00003"));
  EXPECT_EQ(texts(lines), (QStringList{"P00005 숨김 [x1]", "P00002 나반제품 [x3]",
                                       "P00001 가원료(1T) [x2.5]", "GONE01 [x-1]"}));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_FALSE(lines.last().known);
  EXPECT_EQ(lines.last().ptype, 2);  // shown as a leaf
  // A product with no components has an empty list.
  EXPECT_TRUE(Catalogue::Components(QStringLiteral("P00001")).isEmpty());
}

// qcode 77 has no material row, so material reads empty.
TEST_F(CatalogueTest, TheDetailShowsAProductWithoutItsMaterialRowAndItsUnitCost) {
  addProduct(QStringLiteral("P00001"), QStringLiteral("원료"), QString(), 2, "0001", 300, 400);
  addProduct(QStringLiteral("P00002"), QStringLiteral("제품"), QStringLiteral("규"), 0, "0001",
             9000, 12000);
  exec(
      "UPDATE product_m SET qcode = 77, code2 = 'M2', unit = 'BOX', packqnt = 12 WHERE code = "
      "'P00002'");
  // The fixture's steel gives the raw product its material text.
  exec("UPDATE product_m SET qcode = ? WHERE code = 'P00001'", {steel});
  link(QStringLiteral("P00002"), QStringLiteral("P00001"), 3);

  const auto product = Catalogue::ProductDetail(QStringLiteral("P00002"));
  ASSERT_TRUE(product);
  EXPECT_EQ(product->name, QStringLiteral("제품"));
  EXPECT_EQ(product->material, QString());
  EXPECT_EQ(product->code2, QStringLiteral("M2"));
  EXPECT_EQ(product->packqnt, 12);
  // 900 is the link's quantity 3 times the component's 300, not the product's own 9000.
  EXPECT_EQ(Catalogue::UnitCost(*product), 900);
  const auto raw = Catalogue::ProductDetail(QStringLiteral("P00001"));
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->material, QStringLiteral("스텐"));
  EXPECT_EQ(Catalogue::UnitCost(*raw), 300);
  // Without place 1's product_d row there is no detail. The class is still read from product_m.
  exec("DELETE FROM product_d WHERE pcode = 'P00002' AND ocode = 1");
  EXPECT_FALSE(Catalogue::ProductDetail(QStringLiteral("P00002")));
  EXPECT_EQ(Catalogue::ProductClassOf(QStringLiteral("P00002")), QStringLiteral("0001"));
  // An unknown code gives an empty class.
  EXPECT_EQ(Catalogue::ProductClassOf(QStringLiteral("NONE")), QString());
}

// The hidden P00003, which has no prices, is not printed and is not counted.
TEST_F(CatalogueTest, ThePrintedListHoldsTheVisiblePricedProductsOfAClassOrOfAll) {
  addProduct(QStringLiteral("P00001"), QStringLiteral("나볼트"), QStringLiteral("M8"), 0, "0001",
             1000, 1500);
  addProduct(QStringLiteral("P00002"), QStringLiteral("가너트"), QString(), 0, "0002", 10, 20);
  addProduct(QStringLiteral("P00003"), QStringLiteral("다숨김"), QString(), 0, "0001");
  exec("UPDATE product_m SET hidden = 1, bigo = 'x' WHERE code = 'P00003'");
  exec("UPDATE product_m SET code2 = 'MB', bigo = '주력' WHERE code = 'P00001'");
  exec("UPDATE product_d SET safeqnt = 5 WHERE pcode = 'P00001'");
  const GridRows all = Catalogue::PrintRows(QString());
  ASSERT_EQ(all.size(), 2);
  // Ordered by name, so 가너트 comes before 나볼트, even though its class code is higher.
  EXPECT_EQ(all.at(0).at(2), QStringLiteral("P00002"));
  // Columns: class code, class name, code, code2, name, norm, the two prices, safeqnt, then the
  // memo.
  EXPECT_EQ(all.at(1), (QStringList{"0001", "볼트류", "P00001", "MB", "나볼트", "M8", "1000",
                                    "1500", "5", "주력"}));
  const GridRows one = Catalogue::PrintRows(QStringLiteral("0001"));
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one.at(0).at(2), QStringLiteral("P00001"));
  EXPECT_EQ(Catalogue::ClassProductCount(QStringLiteral("0001")), 1);
  EXPECT_EQ(Catalogue::ProductCount(), 2);
}

// UnlinkAll removes the links where the product is the parent, and counts them.
TEST_F(CatalogueTest, UnlinkingTakesOnlyTheProductsOwnLinks) {
  link(QStringLiteral("A"), QStringLiteral("B"), 1);
  link(QStringLiteral("A"), QStringLiteral("C"), 1);
  // A is the component here, so this link stays.
  link(QStringLiteral("D"), QStringLiteral("A"), 1);
  EXPECT_EQ(Catalogue::UnlinkAll(QStringLiteral("A")), 2);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT pcode || '>' || pscode FROM bomlist")),
            QStringLiteral("D>A"));
  // Nothing is left to unlink: it returns 0 and shows a message.
  EXPECT_EQ(Catalogue::UnlinkAll(QStringLiteral("A")), 0);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("연결 해제를 하는 도중 품목자료를 찾을 수 없거나, 오류가 "
                                       "발생하였습니다.")});
}

}  // namespace
