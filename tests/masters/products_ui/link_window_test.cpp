/*
 * Tests the window that edits a product's component links and their quantities, both when the
 * catalogue opens it with F6 and when it is built on its own. The fixture seeds five products with
 * a kind, class code and price, and sets one quantity decimal. Every typed quantity cell writes
 * its link at once, so the checks read the stored links after each keystroke sequence through
 * links(), which lists them as parent>child:quantity. Dialog handlers queued with then() run
 * inside the modal window, and the catalogue checks that follow see what the window left behind.
 */
#include <QComboBox>

#include "../products/product_rows.h"
#include "catalogue_fixture.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/session_options.h"
#include "core/text.h"
#include "masters/products/ui/FrmProd_link.h"
#include "platform/interaction.h"
#include "test_database.h"

namespace {

// The fourth argument of addProduct is the kind, where 0 is a finished product and is never
// offered as a component. The last argument is the price that the catalogue multiplies by the
// quantity: 000003 at 40 and quantity 3 gives the cost of 120.
class LinkWindowTest : public CatalogueWindowsTest {
 protected:
  void SetUp() override {
    CatalogueWindowsTest::SetUp();
    // One quantity decimal is why a stored quantity of 3 displays as "3.0" further down.
    g_nBomQntDec = 1;
    addProduct(QStringLiteral("000001"), QStringLiteral("완제품"), QString(), 0,
               QStringLiteral("0001"), 0);
    addProduct(QStringLiteral("000002"), QStringLiteral("반제품"), QString(), 1,
               QStringLiteral("0001"), 100);
    addProduct(QStringLiteral("000003"), QStringLiteral("원료"), QStringLiteral("1T"), 2,
               QStringLiteral("0001"), 40);
    addProduct(QStringLiteral("000004"), QStringLiteral("다른 완제품"), QString(), 0);
    addProduct(QStringLiteral("000005"), QStringLiteral("너트"), QString(), 2,
               QStringLiteral("0002"), 5);
  }
  static QStringList listed(FrmProd_link* l) {
    // Each row becomes its code, followed by ":" and the quantity in column 5 only when that cell
    // is not empty, so unlinked rows show just the code.
    QStringList rows;
    const sheet::Sheet& s = l->spList()->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      rows << s.text(r, 1) + (s.text(r, 5).isEmpty() ? QString() : ':' + s.text(r, 5));
    return rows;
  }
  static int rowOf(FrmProd_link* l, const char* code) {
    // Sheet rows start at 1, so a return of 0 means the code is not listed.
    const sheet::Sheet& s = l->spList()->sheet();
    for (int r = 1; r <= s.rows(); ++r)
      if (s.text(r, 1) == QLatin1String(code)) return r;
    return 0;
  }
  static QString links() { return BomLinksText(); }
};

TEST_F(LinkWindowTest, QuantitiesTypedFromTheCatalogueLinkAndTheCostFollows) {
  // link(parent, child, qty) puts the child below the parent, so adding 000002 below 000001 would
  // close a loop, and the window must refuse it.
  link(QStringLiteral("000002"), QStringLiteral("000001"), 1);  // 000001 lies below 000002
  FrmProd_admin* w = openCatalogue();
  w->spCList()->setActiveCell(2, 2);
  w->TreeView1()->setCurrentItem(node(w, QStringLiteral("000001")));
  // The handler runs when F6 opens the link window modally, and press() only returns after the
  // window has closed.
  then([this](QDialog* d) {
    auto* l = qobject_cast<FrmProd_link*>(d);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("제품 연결 [완제품]"));
    EXPECT_EQ(l->productCode(), QStringLiteral("000001"));
    // Neither the product itself nor finished products; by class name.
    EXPECT_EQ(listed(l), (QStringList{"000005", "000002", "000003"}));
    // Each committed cell stores its link immediately, and a negative quantity is taken as typed.
    typeIntoCell(l->spList(), rowOf(l, "000003"), 5, QStringLiteral("2.5"));
    typeIntoCell(l->spList(), rowOf(l, "000005"), 5, QStringLiteral("-1"));
    // 000002 already holds the product: refused, the cell back to empty.
    typeIntoCell(l->spList(), rowOf(l, "000002"), 5, QStringLiteral("1"));
    // Only the loop attempt on 000002 raises a box, and its cell goes back to empty.
    EXPECT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("연결 불능"));
    EXPECT_EQ(l->spList()->sheet().text(rowOf(l, "000002"), 5), QString());
    EXPECT_EQ(links(), QStringLiteral("000001>000003:2.5,000001>000005:-1,000002>000001:1"));
    // Another quantity changes the link; 0 asks first and No keeps it.
    typeIntoCell(l->spList(), rowOf(l, "000003"), 5, QStringLiteral("3"));
    // The queued No answers the question that a quantity of 0 raises, so the old -1 stays in the
    // cell and in the links.
    seam.answer(vbNo);
    typeIntoCell(l->spList(), rowOf(l, "000005"), 5, QStringLiteral("0"));
    EXPECT_EQ(l->spList()->sheet().text(rowOf(l, "000005"), 5), QStringLiteral("-1"));
    EXPECT_EQ(links(), QStringLiteral("000001>000003:3,000001>000005:-1,000002>000001:1"));
    // Listed again, the linked come first.
    l->Refresh_Sheet();
    // After the refresh the linked rows come first, so row 1 is 000005 and row 2 is 000003, whose
    // 3 shows with the one decimal.
    EXPECT_EQ(listed(l), (QStringList{"000005:-1", "000003:3", "000002"}));
    EXPECT_EQ(l->spList()->sheet().displayText(2, 5), QStringLiteral("3.0"));
    // A cleared cell removes the link after the question.
    seam.answer(vbYes);
    // Row 1 is 000005 after the refresh, and clearing it with Yes removes only that link.
    typeIntoCell(l->spList(), 1, 5, QString());
    EXPECT_EQ(links(), QStringLiteral("000001>000003:3,000002>000001:1"));
    click(d, QStringLiteral("btnClose"));
  });
  press(w, Qt::Key_F6);
  // shown records the class of every dialog opened, and exactly one link window was opened.
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmProd_link")});
  // The branch read again: its component and the cost 3 × 40.
  QTreeWidgetItem* product = node(w, QStringLiteral("000001"));
  ASSERT_EQ(product->childCount(), 1);
  EXPECT_EQ(product->child(0)->text(0), QStringLiteral("000003 원료(1T) [x3]"));
  // The cost column is recomputed from the branch that was read again: 3 × 40 = 120.
  EXPECT_EQ(info(w, 14), QStringLiteral("120"));
  EXPECT_TRUE(w->button(QStringLiteral("btnLinkDel"))->isEnabled());

  // Unlinking every component: asked (No the default), then gone with its cost.
  seam.clear();
  // Yes answers the single unlink question, which defaults to No.
  seam.answer(vbYes);
  click(w, QStringLiteral("btnLinkDel"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("선택한 제품의 하위 모든 품목의 연결을 해제합니까?")});
  // Only the links below 000001 go, and the link that holds 000001 under 000002 stays.
  EXPECT_EQ(links(), QStringLiteral("000002>000001:1"));
  EXPECT_EQ(product->childCount(), 0);
  EXPECT_EQ(info(w, 14), QStringLiteral("0"));
}

TEST_F(LinkWindowTest, TheFilterDecimalsAndACopyOfAnotherProductsLinks) {
  link(QStringLiteral("000004"), QStringLiteral("000003"), 2);
  link(QStringLiteral("000004"), QStringLiteral("000005"), 0.5);
  link(QStringLiteral("000001"), QStringLiteral("000002"), 9);
  // Built directly with InitForm(code, name), the window needs no then() handler, and each check
  // runs right after its action.
  FrmProd_link l;
  l.InitForm(QStringLiteral("000001"), QStringLiteral("완제품"));
  l.show();
  QApplication::setActiveWindow(&l);

  l.txtinput()->setFocus();
  // The filter typed and confirmed with Return narrows the list by name, and only 000003 matches
  // here. Clearing the filter and pressing Return again restores the full list.
  typeText(l.txtinput(), QStringLiteral("원"));
  QTest::keyClick(l.txtinput(), Qt::Key_Return);
  EXPECT_EQ(listed(&l), QStringList{"000003"});
  l.txtinput()->clear();
  QTest::keyClick(l.txtinput(), Qt::Key_Return);

  // Picking index 2 stores the decimal count in the options table and also updates g_nBomQntDec at
  // once, so the 9 already shown redisplays as "9.00".
  l.cmbDecNum()->setCurrentIndex(2);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
                        {QStringLiteral("소요수량소수점수")})
                .toString(),
            QStringLiteral("2"));
  EXPECT_EQ(g_nBomQntDec, 2);
  EXPECT_EQ(l.spList()->sheet().displayText(1, 5), QStringLiteral("9.00"));

  // The copy asks for the source and takes the one product found.
  seam.answerInput(QStringLiteral("다른"));
  // The queued input names the source product by part of its name, and only 000004 matches, so its
  // two links are copied.
  click(&l, QStringLiteral("btnCopy"));
  ASSERT_EQ(seam.inputs.size(), 1);
  EXPECT_TRUE(seam.inputs.first().contains(QStringLiteral("(전체:*)")));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("2건의 연결정보가 복사되었습니다.")});
  // The earlier 000001>000002:9 link is no longer there, so the copy replaces the product's links
  // rather than adding to them.
  EXPECT_EQ(links(), QStringLiteral("000001>000003:2,000001>000005:0.5,000004>000003:2,"
                                    "000004>000005:0.5"));
  EXPECT_EQ(listed(&l), (QStringList{"000005:0.5", "000003:2", "000002"}));
  // Cancelled, nothing happens.
  seam.clear();
  // nullopt answers the input prompt as cancelled, and the copy then shows no box.
  seam.answerInput(std::nullopt);
  click(&l, QStringLiteral("btnCopy"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
