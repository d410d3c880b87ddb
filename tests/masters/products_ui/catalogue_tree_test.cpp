/*
 * Tests the catalogue's product tree and its detail sheet. It covers listing by kind, loading
 * structure on a click, rolling up cost, hiding prices and stopping a stored loop at the depth
 * limit. It also covers the BOM print layout, the find box across classes, the editor's saves
 * updating nodes and the delete rules. SetUp stores class 0001 with one product of kind 0, one of
 * kind 1 and two of kind 2, named so that sorting by name would reverse the kind order. It adds
 * one product to class 0002. Prices are shown without decimals, which the rounded costs below rely
 * on.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "business/bom.h"
#include "business/ui/ucFindBox.h"
#include "catalogue_fixture.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "masters/products/ui/FrmProd_save.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"

namespace {

// Rows of the detail sheet.
enum { kType = 1, kCode = 2, kName = 3, kBuy = 7, kTax = 9, kCost = 14, kMaterial = 15 };

class CatalogueTreeTest : public CatalogueWindowsTest {
 protected:
  void SetUp() override {
    CatalogueWindowsTest::SetUp();
    // Zero decimal places: 333.333 shows as 333, and the roll-up rounds to whole numbers.
    g_nPriDec = 0;
    // Class 0001 by kind: a finished, a semi-finished product and two raw
    // materials, named against their order.
    addProduct(QStringLiteral("000001"), QStringLiteral("다완제품"), QStringLiteral("대"), 0,
               QStringLiteral("0001"), 9000);
    addProduct(QStringLiteral("000002"), QStringLiteral("나반제품"), QString(), 1,
               QStringLiteral("0001"), 100);
    addProduct(QStringLiteral("000003"), QStringLiteral("가원료"), QString(), 2,
               QStringLiteral("0001"), 50);
    addProduct(QStringLiteral("000004"), QStringLiteral("나원료"), QString(), 2,
               QStringLiteral("0001"), 333.333);
    addProduct(QStringLiteral("000005"), QStringLiteral("너트"), QString(), 0,
               QStringLiteral("0002"));
  }
  FrmProd_admin* openOnBolts() {
    FrmProd_admin* w = openCatalogue();
    // Row 2, because the grid lists 너트류 first by name.
    w->spCList()->setActiveCell(2, 2);  // 볼트류, after 너트류
    return w;
  }
  static void choose(FrmProd_admin* w, const QString& code) {
    // node prefers a product under the root, so a code that also appears as a component picks the
    // product node.
    QTreeWidgetItem* n = node(w, code);
    ASSERT_NE(n, nullptr) << code.toStdString();
    w->TreeView1()->setCurrentItem(n);
  }
  static bool enabled(FrmProd_admin* w, const char* button) {
    return w->button(QLatin1String(button))->isEnabled();
  }
  int warnings() const {
    int n = 0;
    // Only boxes with the BOM depth title count; other boxes are ignored.
    for (const auto& box : seam.boxes) n += box.title == BomDepthTitle();
    return n;
  }
};

TEST_F(CatalogueTreeTest, AClassListsByKindAndAClickShowsTheStructureAndItsCost) {
  link(QStringLiteral("000001"), QStringLiteral("000002"), 2);
  link(QStringLiteral("000001"), QStringLiteral("000003"), 1);
  link(QStringLiteral("000002"), QStringLiteral("000004"), 2.5);
  // GONE01 has no product row.
  link(QStringLiteral("000001"), QStringLiteral("GONE01"), 3);
  link(QStringLiteral("000003"), QStringLiteral("000004"), 1);  // a raw material's rows stay unread
  FrmProd_admin* w = openOnBolts();
  // Listed by kind, not by name; 000001's unit 대 shows in parentheses.
  EXPECT_EQ(treeTexts(w), (QStringList{"000001 다완제품(대)", "000002 나반제품", "000003 가원료",
                                       "000004 나원료"}));
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("4"));
  // Label 0 counts the class's products, label 1 all products.
  EXPECT_EQ(w->lblRecCount(1)->text(), QStringLiteral("5"));
  EXPECT_FALSE(enabled(w, "btnLink"));

  // Both levels load at the first click; a gone component is a leaf.
  choose(w, QStringLiteral("000001"));
  EXPECT_EQ(treeTexts(w).mid(0, 5),
            (QStringList{"000001 다완제품(대)", "  000002 나반제품 [x2]",
                         "    000004 나원료 [x2.5]", "  000003 가원료 [x1]", "  GONE01 [x3]"}));
  EXPECT_EQ(FrmProd_admin::nodePicture(node(w, QStringLiteral("GONE01"))), 6);
  EXPECT_EQ(w->currentProduct(), QStringLiteral("000001"));
  EXPECT_EQ(info(w, kType), QStringLiteral("완제품"));
  EXPECT_EQ(info(w, kBuy), QStringLiteral("9,000"));
  // 2 × round(2.5 × 333.333) + 1 × 333 + 3 × 0: in the roll-up a product
  // with component rows is rolled up whatever its kind.
  EXPECT_EQ(info(w, kCost), QStringLiteral("1,999"));
  EXPECT_TRUE(enabled(w, "btnLink"));
  EXPECT_TRUE(enabled(w, "btnLinkDel"));

  // A raw material costs its purchase price, shows no components and
  // takes none from here.
  w->TreeView1()->setCurrentItem(w->TreeView1()->topLevelItem(0)->child(2));
  EXPECT_EQ(info(w, kCode), QStringLiteral("000003"));
  EXPECT_EQ(info(w, kCost), QStringLiteral("50"));
  EXPECT_EQ(w->TreeView1()->currentItem()->childCount(), 0);
  EXPECT_FALSE(enabled(w, "btnLink"));
  EXPECT_FALSE(enabled(w, "btnLinkDel"));

  // The purchase price and the cost hidden, and the setting kept.
  w->chkHidePrice()->click();
  const sheet::Sheet& s = w->spPInfo()->sheet();
  EXPECT_TRUE(s.isRowHidden(kBuy));
  EXPECT_TRUE(s.isRowHidden(kCost));
  EXPECT_FALSE(s.isRowHidden(kTax));
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("HideBuyPrice"), QString()),
      QStringLiteral("1"));

  // The root clears the detail.
  w->TreeView1()->setCurrentItem(w->TreeView1()->topLevelItem(0));
  EXPECT_TRUE(w->currentProduct().isEmpty());
  EXPECT_TRUE(info(w, kName).isEmpty());

  // A class without products: the notice and the root alone.
  seam.clear();
  w->spCList()->setActiveCell(3, 2);
  EXPECT_TRUE(treeTexts(w).isEmpty());
  w->spCList()->setActiveCell(1, 2);
  EXPECT_EQ(treeTexts(w), QStringList{"000005 너트"});
  exec(QStringLiteral("UPDATE product_m SET hidden = 1 WHERE code = '000005'"));
  // RefreshClasses reloads the classes and the current class's products, and hidden products are
  // left out.
  w->RefreshClasses();
  EXPECT_TRUE(treeTexts(w).isEmpty());
  EXPECT_EQ(seam.notices, QStringList{NoSearchResultText()});
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("0"));
}

TEST_F(CatalogueTreeTest, AProductWithoutItsMaterialRowStillShows) {
  // No material has code 55.
  exec(QStringLiteral("UPDATE product_m SET qcode = 55 WHERE code = '000002'"));
  FrmProd_admin* w = openOnBolts();
  choose(w, QStringLiteral("000002"));
  EXPECT_EQ(w->currentProduct(), QStringLiteral("000002"));
  EXPECT_EQ(info(w, kName), QStringLiteral("나반제품"));
  EXPECT_EQ(info(w, kMaterial), QString());
  // A kind-1 product without components costs its purchase price, 100.
  EXPECT_EQ(info(w, kCost), QStringLiteral("100"));
}

TEST_F(CatalogueTreeTest, AStoredLoopIsShownToTheLimitWithOneWarningAClick) {
  link(QStringLiteral("000001"), QStringLiteral("000002"), 1);
  // 000001 and 000002 hold each other, a loop with no end.
  link(QStringLiteral("000002"), QStringLiteral("000001"), 1);
  link(QStringLiteral("000002"), QStringLiteral("000003"), 1);
  FrmProd_admin* w = openOnBolts();
  choose(w, QStringLiteral("000001"));
  // One warning for the whole click, not one for each level.
  EXPECT_EQ(warnings(), 1);
  // Down to the twentieth level below the product, then no further.
  int depth = 0;
  // Follows the first child down until a node has none.
  for (QTreeWidgetItem* n = node(w, QStringLiteral("000001")); n && n->childCount() > 0;
       n = n->child(0))
    ++depth;
  EXPECT_EQ(depth, kBomMaxDepth);
  EXPECT_FALSE(info(w, kCost).isEmpty());

  // The BOM of the product: one warning more, the print stops at the limit as well.
  seam.clear();
  w->FillBomSheet(w->TreeView1()->currentItem(), *w->spBOM());
  EXPECT_EQ(warnings(), 1);
  // Each level takes at most two columns.
  EXPECT_LE(w->spBOM()->sheet().cols(), 2 * kBomMaxDepth);
}

TEST_F(CatalogueTreeTest, TheBomPrintLaysEachLevelOutInTwoColumns) {
  // A (B (B1, B2), C)
  link(QStringLiteral("000001"), QStringLiteral("000002"), 1);
  link(QStringLiteral("000001"), QStringLiteral("000003"), 1);
  link(QStringLiteral("000002"), QStringLiteral("000004"), 1);
  addProduct(QStringLiteral("000006"), QStringLiteral("라원료"), QString(), 2);
  link(QStringLiteral("000002"), QStringLiteral("000006"), 2);
  FrmProd_admin* w = openOnBolts();
  w->TreeView1()->setCurrentItem(node(w, QStringLiteral("000001")));
  w->FillBomSheet(node(w, QStringLiteral("000001")), *w->spBOM());
  const sheet::Sheet& s = w->spBOM()->sheet();
  // Three levels give five columns: one for each level, with a "―" column between a node and its
  // first component. A component below the first starts its own row. A blank row follows 000002's
  // components before 000003.
  ASSERT_EQ(s.rows(), 4);
  ASSERT_EQ(s.cols(), 5);
  QStringList cells;
  for (int r = 1; r <= s.rows(); ++r) {
    QStringList row;
    for (int c = 1; c <= s.cols(); ++c) row << s.text(r, c);
    cells << row.join(QLatin1Char('|'));
  }
  EXPECT_EQ(cells, (QStringList{"000001 다완제품(대)|―|000002 나반제품 [x1]|―|000004 나원료 [x1]",
                                "||||000006 라원료 [x2]", "||||", "||000003 가원료 [x1]||"}));

  // From the root, every product of the class under "BOM ROOT".
  w->FillBomSheet(w->TreeView1()->topLevelItem(0), *w->spBOM());
  EXPECT_EQ(s.text(1, 1), QStringLiteral("BOM ROOT"));
  EXPECT_EQ(s.text(1, 3), QStringLiteral("000001 다완제품(대)"));
  EXPECT_EQ(s.text(1, 5), QStringLiteral("000002 나반제품 [x1]"));
}

TEST_F(CatalogueTreeTest, TheFindBoxFindsAProductOfAnotherClassAndAgainFromTheRoot) {
  link(QStringLiteral("000001"), QStringLiteral("000004"), 1);
  // Opening starts on row 1, 너트류, whose code is 0002.
  FrmProd_admin* w = openCatalogue();  // on 너트류
  ASSERT_EQ(w->currentClass(), QStringLiteral("0002"));
  QLineEdit* box = w->fbProd()->nameBox();
  box->setFocus();
  // A code works as a search term too.
  typeText(box, QStringLiteral("000004"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(w->currentClass(), QStringLiteral("0001"));
  EXPECT_EQ(w->TreeView1()->currentItem()->text(0), QStringLiteral("000004 나원료"));
  EXPECT_EQ(w->currentProduct(), QStringLiteral("000004"));

  // Loaded later as a component, it comes after its class node: past the
  // last one the search asks to start again from the root.
  choose(w, QStringLiteral("000001"));
  // The component node loaded at the click counts after 000004's own node in the search.
  w->TreeView1()->setCurrentItem(nodeText(w, QStringLiteral("000004 나원료 [x1]")));
  seam.clear();
  // Nothing lies after the component node, so the search asks; yes restarts from the root and
  // reaches the product node.
  seam.answer(vbYes);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(w->TreeView1()->currentItem()->text(0), QStringLiteral("000004 나원료"));
  // The next Enter goes on past the product node to the component node, without asking again.
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(w->TreeView1()->currentItem()->text(0), QStringLiteral("000004 나원료 [x1]"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("현재 위치 이후에서 검색어에 해당하는 품목명을 찾을 수 "
                                       "없습니다.\r\nROOT(처음)부터 다시 찾아 보시겠습니까?")});
  EXPECT_EQ(seam.boxes.first().title, QStringLiteral("검색실패"));
}

TEST_F(CatalogueTreeTest, TheEditorsSavesAddMoveAndRenameNodes) {
  FrmProd_admin* w = openOnBolts();
  // Added with the class chosen: the new node comes last and is chosen;
  // one saved into another class only counts.
  then([](QDialog* d) {
    auto* e = qobject_cast<FrmProd_save*>(d);
    ASSERT_NE(e, nullptr);
    // The editor opens in the active class and keeps adding after each save.
    EXPECT_EQ(e->cmbField()->code().toString(), QStringLiteral("0001"));
    EXPECT_TRUE(e->chkContinueAdd()->isChecked());
    type(d, kProdName, QStringLiteral("가새제품"));
    press(d, Qt::Key_F2);
    // Saved into 0002, it gets a code (000007) but no node here.
    e->cmbField()->selectCode(QStringLiteral("0002"));
    type(d, kProdName, QStringLiteral("새너트"));
    press(d, Qt::Key_F2);
    click(d, QStringLiteral("btnClose"));
  });
  press(w, Qt::Key_F2);
  EXPECT_EQ(treeTexts(w), (QStringList{"000001 다완제품(대)", "000002 나반제품", "000003 가원료",
                                       "000004 나원료", "000006 가새제품"}));
  EXPECT_EQ(w->TreeView1()->currentItem()->text(0), QStringLiteral("000006 가새제품"));
  EXPECT_EQ(w->currentProduct(), QStringLiteral("000006"));
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("5"));
  // Both saves count in the total: 5 + 1 + 1 = 7.
  EXPECT_EQ(w->lblRecCount(1)->text(), QStringLiteral("7"));

  // Renamed it stays; moved to another class it leaves the tree.
  choose(w, QStringLiteral("000002"));
  then([](QDialog* d) {
    type(d, kProdNorm, QStringLiteral("규1"));
    press(d, Qt::Key_F2);
  });
  QTest::keyClick(w->TreeView1(), Qt::Key_Return);
  // The standard typed in shows in parentheses after the name.
  EXPECT_EQ(w->TreeView1()->currentItem()->text(0), QStringLiteral("000002 나반제품(규1)"));
  then([](QDialog* d) {
    qobject_cast<FrmProd_save*>(d)->cmbField()->selectCode(QStringLiteral("0002"));
    press(d, Qt::Key_F2);
  });
  // Moved to class 0002, the product leaves this class's tree and its count.
  click(w, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(node(w, QStringLiteral("000002")), nullptr);
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("4"));
}

TEST_F(CatalogueTreeTest, AProductIsDeletedFromTheTreeUnlessAnotherProductUsesIt) {
  link(QStringLiteral("000001"), QStringLiteral("000004"), 1);
  FrmProd_admin* w = openOnBolts();
  choose(w, QStringLiteral("000004"));
  w->TreeView1()->setFocus();
  seam.answer(vbYes);
  // 000004 is a component of 000001, so it is refused after the confirmation.
  press(w, Qt::Key_F4);
  EXPECT_EQ(
      seam.boxTexts(),
      (QStringList{ReallyDeleteText(), QStringLiteral("해당 데이터가 「제품연결」에서 "
                                                      "사용중이기 때문에 삭제할 수 없습니다.")}));
  EXPECT_NE(node(w, QStringLiteral("000004")), nullptr);

  seam.clear();
  choose(w, QStringLiteral("000001"));
  seam.answer(vbYes);
  press(w, Qt::Key_F4);
  EXPECT_EQ(node(w, QStringLiteral("000001")), nullptr);
  // The product's own component rows went with it; they were the only bomlist rows.
  EXPECT_EQ(count(QStringLiteral("bomlist")), 0);
  EXPECT_EQ(count(QStringLiteral("product_d"), QStringLiteral("pcode = '000001'")), 0);
  // The node after it is chosen and shown.
  EXPECT_EQ(w->currentProduct(), QStringLiteral("000002"));
  EXPECT_EQ(w->lblRecCount(0)->text(), QStringLiteral("3"));
  // Class count 4 − 1 = 3, all products 5 − 1 = 4.
  EXPECT_EQ(w->lblRecCount(1)->text(), QStringLiteral("4"));
}

}  // namespace
