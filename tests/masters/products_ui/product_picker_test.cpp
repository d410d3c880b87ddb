/*
 * Tests the product picker FrmProd_sel by calling FindRecords with a search word and an optional
 * kNul-joined option string. A single match fills Result() without showing the window, and several
 * matches are listed in the spPList grid. The options decide which stock, mark and price-change
 * columns show, and whether several rows may be chosen. Choosing works through Space, clicks, row
 * blocks, double clicks and btnSel. The static s_rememberedClassRow and s_rememberedProductRow
 * carry the last position from one picker to the next. Editor dialogs and message boxes are
 * answered through the fixture's modal queue and seam.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "masters/products/product_store.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "product_windows_fixture.h"

namespace {

// Builds the option string FindRecords reads, in the order warehouse, customer, side, mask, multi,
// separated by kNul. For example, options(2, QString(), 1, 3, 1) gives 2, an empty field, 1, 3 and
// 1.
QString options(int warehouse, const QString& customer, int side, int mask, int multi) {
  return QStringList{QString::number(warehouse), customer, QString::number(side),
                     QString::number(mask), QString::number(multi)}
      .join(kNul);
}

QString record(const QStringList& fields) { return fields.join(kNul); }

// Adds six products on top of the fixture's database. The static helpers read the product grid
// through its spPList accessor.
class ProductPickerTest : public ProductWindowsTest {
 protected:
  void SetUp() override {
    ProductWindowsTest::SetUp();
    // 볼트류: three finished bolts, a semi-finished and a raw one; 너트류: one nut.
    addProduct(QStringLiteral("000001"), QStringLiteral("육각볼트"), QStringLiteral("M8"), 0);
    addProduct(QStringLiteral("000002"), QStringLiteral("육각볼트"), QStringLiteral("M10"), 0);
    addProduct(QStringLiteral("000003"), QStringLiteral("접시볼트"), QString(), 0);
    addProduct(QStringLiteral("000004"), QStringLiteral("볼트 반제품"), QString(), 1);
    addProduct(QStringLiteral("000005"), QStringLiteral("볼트 원재료"), QString(), 2);
    // Only this product is put in class "0002". That is why searching that class lists exactly one
    // row.
    addProduct(QStringLiteral("000006"), QStringLiteral("너트"), QStringLiteral("M8"), 0,
               QStringLiteral("0002"));
  }
  static sheet::SpreadGrid* products(FrmProd_sel& p) { return p.spPList(); }
  // Sheet rows are numbered from 1, so the loop runs up to rows() inclusive and gives codes in
  // grid order.
  static QStringList codes(FrmProd_sel& p) {
    QStringList out;
    const sheet::Sheet& s = p.spPList()->sheet();
    for (int r = 1; r <= s.rows(); ++r) out << s.text(r, kPickCode);
    return out;
  }
  static bool hidden(FrmProd_sel& p, int col) { return p.spPList()->sheet().isColumnHidden(col); }
  static double width(FrmProd_sel& p, int col) { return p.spPList()->sheet().columnWidth(col); }
  // Shows the picker as SelectProduct does for several matches.
  void show(FrmProd_sel& p) {
    // Makes the picker the active window so that key presses sent by press() and focus checks
    // apply to it.
    p.show();
    QApplication::setActiveWindow(&p);
  }
};

// An exact single hit is taken without showing anything. A word with two hits keeps the window
// listing instead and leaves Result() empty.
TEST_F(ProductPickerTest, OneMatchIsTakenAtOnceAndSeveralAreListedFromEveryClass) {
  {
    FrmProd_sel picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("상품 검색"));
    EXPECT_EQ(picker.FindRecords(QStringLiteral("접시")), 1);
    // 000003 has no norm, so its third field is empty. 1500 is the default sale price.
    EXPECT_EQ(picker.Result(), record({"000003", "접시볼트", "", "B000003", "1500", "EA"}));
    EXPECT_FALSE(picker.isVisible());
    // The remembered row is static. It outlives this picker and is reset to 0 only by the
    // fixture's SetUp.
    EXPECT_EQ(FrmProd_sel::s_rememberedProductRow, 1);
  }
  FrmProd_sel picker;
  // "M8" matches the norm of 000001 and 000006, which belong to different classes. Both still
  // appear because an empty option string searches every class.
  EXPECT_EQ(picker.FindRecords(QStringLiteral("M8")), 2);
  EXPECT_TRUE(picker.Result().isEmpty());
  // A word searches every class: the class list gives way and the class column shows.
  EXPECT_TRUE(picker.chkAllPList()->isChecked());
  EXPECT_TRUE(picker.spCList()->isHidden());
  EXPECT_FALSE(hidden(picker, kPickClass));
  // The grid lists the nut of class 0002 before bolt 000001.
  EXPECT_EQ(codes(picker), (QStringList{"000006", "000001"}));
  EXPECT_EQ(gridRow(&picker, 2, QStringLiteral("spPList")),
            (QStringList{"", "완제품", "000001", "육각볼트", "M8", "EA", "과세", "1000", "1500",
                         "0", "", "볼트류", "B000001"}));
  // Neither stock nor price change nor marks without their options.
  EXPECT_TRUE(hidden(picker, kPickStock));
  EXPECT_TRUE(hidden(picker, kPickChange));
  EXPECT_TRUE(hidden(picker, kPickMark));
  // 24.5 is the name width when the stock, mark and buy columns are absent. Later tests subtract
  // from or add to it.
  EXPECT_EQ(width(picker, kPickName), 24.5);
}

// The first statement gives 000001 a stock of 7 in warehouse 2. The second removes 000002's
// warehouse-2 rows, so 000002 is not listed for warehouse 2.
TEST_F(ProductPickerTest, OptionsGiveTheStockColumnTheTypesAndSeveralProducts) {
  exec(QStringLiteral(
      "UPDATE invn_real SET qnt = 7 WHERE pcode = '000001' AND scode = 2 AND ocode = 1"));
  exec(QStringLiteral("DELETE FROM invn_real WHERE pcode = '000002' AND scode = 2"));
  FrmProd_sel picker;
  // Warehouse 2, finished and semi-finished products, several at once.
  EXPECT_EQ(picker.FindRecords(QStringLiteral("볼트"), options(2, QString(), 1, 3, 1)), 3);
  // Mask 3 keeps ptype 0 and 1, so raw 000005 (ptype 2) drops out. 000002 drops out because it has
  // no rows in warehouse 2.
  EXPECT_EQ(codes(picker), (QStringList{"000001", "000003", "000004"}));
  EXPECT_FALSE(hidden(picker, kPickStock));
  EXPECT_EQ(gridRow(&picker, 1, QStringLiteral("spPList")).at(kPickStock - 1), QStringLiteral("7"));
  EXPECT_FALSE(hidden(picker, kPickMark));
  // The mark column and the stock column take their room from the name and norm.
  EXPECT_EQ(width(picker, kPickName), 24.5 - 4 - 4);
  EXPECT_EQ(width(picker, kPickNorm), 22.5 - 4);
  EXPECT_EQ(picker.options().side, 1);
  EXPECT_TRUE(picker.Result().isEmpty());

  // Fewer fields than five keep the rest: no mask, one product only.
  FrmProd_sel fewer;
  // This string has three fields (warehouse 0, empty customer, side 0). The missing mask and multi
  // keep their defaults, so all five bolts of every ptype are found.
  EXPECT_EQ(fewer.FindRecords(QStringLiteral("볼트"), QStringLiteral("0") + kNul + kNul + "0"), 5);
  EXPECT_EQ(fewer.options().side, 0);
  EXPECT_TRUE(hidden(fewer, kPickMark));
}

// In each case, rows are marked with Space and then another row is made active before btnSel. When
// multi is 1 and something is marked, the marked rows win in grid order: marks on 4 then 1 give
// 000002 and 000004, and active row 3 is ignored. With multi 0 the marks are ignored and active
// row 2 (000001) is taken.
TEST_F(ProductPickerTest, MarkedRowsAreChosenTogetherInGridOrder) {
  const struct {
    int multi;
    QList<int> marked;  // with Space
    int active;
    QStringList chosen;
  } cases[] = {
      // The grid: 000002, 000001, 000003 (finished), 000004, 000005.
      {1, {4, 1}, 3, {"000002", "000004"}},
      {1, {}, 3, {"000003"}},
      {0, {4}, 2, {"000001"}},  // marks count only when several may be chosen
  };
  for (const auto& c : cases) {
    FrmProd_sel picker;
    ASSERT_EQ(picker.FindRecords(QStringLiteral("볼트"), options(0, QString(), 1, 0, c.multi)), 5);
    show(picker);
    sheet::SpreadGrid* grid = products(picker);
    grid->setFocus();
    for (int row : c.marked) {
      grid->setActiveCell(row, kPickName);
      press(&picker, Qt::Key_Space);
    }
    grid->setActiveCell(c.active, kPickName);
    click(&picker, QStringLiteral("btnSel"));
    QStringList expected;
    for (const QString& code : c.chosen) {
      // indexOf is 0-based and the grid is 1-based, so one is added.
      const int row = codes(picker).indexOf(code) + 1;
      const QStringList r = gridRow(&picker, row, QStringLiteral("spPList"));
      expected << record({r[2], r[3], r[4], r[12], r[8], r[5]});
    }
    // Several records are separated by "|", two kNul and "|". A single record has no separator.
    EXPECT_EQ(picker.Result(), expected.join(QStringLiteral("|") + kNul + kNul + "|")) << c.multi;
    EXPECT_FALSE(picker.isVisible());
    // After a choice from marks, the remembered row is 6, one past the five rows. Otherwise it is
    // the active row.
    EXPECT_EQ(FrmProd_sel::s_rememberedProductRow, c.multi && !c.marked.isEmpty() ? 6 : c.active);
  }
}

// With multi on, mark toggling shows in the check cell, the count label and the row background.
TEST_F(ProductPickerTest, ClicksBlocksAndDoubleClicksMark) {
  FrmProd_sel picker;
  picker.FindRecords(QStringLiteral("볼트"), options(0, QString(), 1, 0, 1));
  show(picker);
  sheet::SpreadGrid* grid = products(picker);
  sheet::Sheet& s = grid->sheet();
  // A click on a row's check box counts and colours it.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, kPickMark).center());
  EXPECT_TRUE(s.isChecked(2, kPickMark));
  EXPECT_EQ(picker.lblCountRec()->text(), QStringLiteral("1"));
  EXPECT_EQ(s.style(2, kPickName).back, sheet::rgb(254, 254, 186));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, kPickMark).center());
  EXPECT_FALSE(s.isChecked(2, kPickMark));
  EXPECT_EQ(picker.lblCountRec()->text(), QStringLiteral("0"));
  // A block of rows toggles each row's mark.
  s.setText(3, kPickMark, QStringLiteral("1"));
  // Row 3 is pre-checked through its text, so the block over rows 1 to 3 toggles it off while
  // checking rows 1 and 2. The active row ends on the block's last row.
  emit grid->blockSelected(kPickName, 1, kPickNorm, 3);
  EXPECT_EQ((QList<bool>{s.isChecked(1, 1), s.isChecked(2, 1), s.isChecked(3, 1)}),
            (QList<bool>{true, true, false}));
  EXPECT_EQ(grid->activeRow(), 3);
  // A double click marks its row too, and chooses.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(5, kPickName).center());
  // The double click adds row 5 to the checked rows 1 and 2. Two separators therefore mean three
  // records, and row 5's unit ends the result because records follow grid order.
  EXPECT_EQ(picker.Result().count(QStringLiteral("|") + kNul + kNul + "|"), 2);
  EXPECT_TRUE(picker.Result().endsWith(s.text(5, kPickUnit)));
}

// With no remembered class, an empty word lists all six products with the all-classes box checked.
// Once class row 2 is remembered, only that class is opened and the remembered rows are restored.
TEST_F(ProductPickerTest, AnEmptyWordOpensOnTheClassAndRowChosenLast) {
  {
    FrmProd_sel picker;
    EXPECT_EQ(picker.FindRecords(QString()), 6);  // 너트류 lists one product: all classes then
    EXPECT_TRUE(picker.chkAllPList()->isChecked());
  }
  // Set before the picker is built, so FindRecords starts from these rows.
  FrmProd_sel::s_rememberedClassRow = 2;  // 볼트류
  FrmProd_sel::s_rememberedProductRow = 3;
  {
    FrmProd_sel picker;
    EXPECT_EQ(picker.FindRecords(QString()), 5);
    EXPECT_FALSE(picker.chkAllPList()->isChecked());
    EXPECT_TRUE(hidden(picker, kPickClass));
    EXPECT_EQ(picker.spCList()->activeRow(), 2);
    EXPECT_EQ(products(picker)->activeRow(), 3);
    show(picker);
    // Opened on a class among several, the class list has the focus.
    EXPECT_TRUE(picker.spCList()->isAncestorOf(QApplication::focusWidget()));
    shot(&picker, QStringLiteral("product_picker"));
    // Moving in the class list lists that class.
    picker.spCList()->setFocus();
    // Up moves to class row 1 (class 0002), which has only 000006. The remembered product row 3
    // then falls back to 1.
    press(&picker, Qt::Key_Up);
    EXPECT_EQ(codes(picker), QStringList{"000006"});
    EXPECT_EQ(products(picker)->activeRow(), 1);  // row 3 is beyond the list
    // Up from the first class wraps to the last class row, 2, and lists its five bolts again.
    press(&picker, Qt::Key_Up);                   // wraps to the last class
    EXPECT_EQ(picker.spCList()->activeRow(), 2);
    EXPECT_EQ(codes(picker).size(), 5);
    // Enter in the search text searches the class shown only.
    picker.txtinput()->setFocus();
    picker.txtinput()->setText(QStringLiteral("너트"));
    // The search runs inside the class shown, so "너트" finds nothing there. It gives the no-data
    // box rather than switching class.
    QTest::keyClick(picker.txtinput(), Qt::Key_Return);
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("검색된 자료가 없습니다.")});
    picker.txtinput()->setText(QStringLiteral("M10"));
    QTest::keyClick(picker.txtinput(), Qt::Key_Return);
    // A hit moves the focus into the product grid.
    EXPECT_EQ(codes(picker), QStringList{"000002"});
    EXPECT_TRUE(products(picker)->isAncestorOf(QApplication::focusWidget()));
    // Left leads to the class list, Enter back to the products.
    press(&picker, Qt::Key_Left);
    EXPECT_TRUE(picker.spCList()->isAncestorOf(QApplication::focusWidget()));
    press(&picker, Qt::Key_Return);
    EXPECT_TRUE(products(picker)->isAncestorOf(QApplication::focusWidget()));
    // Takes the single listed row. That choice is what updates both remembered rows checked below.
    click(&picker, QStringLiteral("btnSel"));
  }
  // The class row stays 2, and the product row is now the chosen row 1.
  EXPECT_EQ(FrmProd_sel::s_rememberedClassRow, 2);
  EXPECT_EQ(FrmProd_sel::s_rememberedProductRow, 1);
}

// Every editor opened from the picker is answered by the lambda queued with then() before it
// opens. After each save, the list keeps only rows of the class shown.
TEST_F(ProductPickerTest, ProductsAddedAndChangedFromThePickerFollowTheirClass) {
  FrmProd_sel::s_rememberedClassRow = 2;  // 볼트류 shown
  FrmProd_sel picker;
  picker.FindRecords(QString());
  show(picker);
  // Row count before any editing, used as the base for the checks after each save.
  const int before = gridRows(&picker, QStringLiteral("spPList"));
  // Added in the class shown: a new last row, without its kind, stock 0.
  then([](QDialog* d) {
    // ASSERT_NE inside the lambda only leaves the lambda. The test goes on and fails later.
    auto* e = qobject_cast<FrmProd_save*>(d);
    ASSERT_NE(e, nullptr);
    // A new product starts in the class the picker shows, "0001".
    EXPECT_EQ(e->cmbField()->code().toString(), QStringLiteral("0001"));
    EXPECT_TRUE(e->chkContinueAdd()->isVisible());
    EXPECT_FALSE(e->chkContinueAdd()->isChecked());
    type(e, kProdName, QStringLiteral("앵커볼트"));
    // The editor accepts a grouped number. The new row shows it as 2000.
    type(e, kProdSalePrice, QStringLiteral("2,000"));
    press(e, Qt::Key_F2);
  });
  // F2 on the picker and F2 inside the editor both lead to a save here. The added row gets the
  // next code 000007, a buy price of 0 and empty kind and norm.
  press(&picker, Qt::Key_F2);
  ASSERT_EQ(gridRows(&picker, QStringLiteral("spPList")), before + 1);
  EXPECT_EQ(gridRow(&picker, before + 1, QStringLiteral("spPList")),
            (QStringList{"", "", "000007", "앵커볼트", "", "", "과세", "0", "2000", "0", "",
                         "볼트류", ""}));
  // Added to another class: not listed here.
  then([](QDialog* d) {
    // Saved in class "0002", while the picker shows 0001. The grid count stays the same.
    auto* e = qobject_cast<FrmProd_save*>(d);
    e->cmbField()->selectCode(QStringLiteral("0002"));
    type(e, kProdName, QStringLiteral("나비너트"));
    press(e, Qt::Key_F2);
  });
  click(&picker, QStringLiteral("btnRecAdd"));
  EXPECT_EQ(gridRows(&picker, QStringLiteral("spPList")), before + 1);
  // Changed into another class: gone from the list.
  products(picker)->setActiveCell(1, kPickCode);
  const QString moved = products(picker)->sheet().text(1, kPickCode);
  then([](QDialog* d) {
    auto* e = qobject_cast<FrmProd_save*>(d);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("상품 - 『수정』"));
    e->cmbField()->selectCode(QStringLiteral("0002"));
    press(e, Qt::Key_F2);
  });
  // The edit moves the row to class 0002. The grid loses it, and the database check after it
  // confirms the new classcode.
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(gridRows(&picker, QStringLiteral("spPList")), before);
  EXPECT_FALSE(codes(picker).contains(moved));
  EXPECT_EQ(text(QStringLiteral("SELECT classcode FROM product_m WHERE code = ?"), {moved}),
            QStringLiteral("0002"));
  // shown lists every window the modal queue served, so three editor openings are expected.
  EXPECT_EQ(shown, (QStringList{"FrmProd_save", "FrmProd_save", "FrmProd_save"}));
}

// With pclass emptied, nothing is found. Each command button then answers with its own message box
// instead of acting.
TEST_F(ProductPickerTest, WithoutClassesNothingIsAdded) {
  // Deletes every row of pclass.
  exec(QStringLiteral("DELETE FROM pclass"));
  FrmProd_sel picker;
  // 0 here is an empty search, distinct from the -1 of a failed read in the last test.
  EXPECT_EQ(picker.FindRecords(QString()), 0);
  show(picker);
  click(&picker, QStringLiteral("btnRecAdd"));
  EXPECT_EQ(
      seam.boxTexts(),
      QStringList{QStringLiteral("등록된 대분류가 하나도 없습니다. 먼저, 대분류를 등록하세요.")});
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
  click(&picker, QStringLiteral("btnSel"));
  EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("리스트에서 자료를 선택하세요."));
}

TEST_F(ProductPickerTest, TheMaskedPurchasePriceGivesItsRoomToTheName) {
  // Setting HideBuyPrice before FindRecords makes the picker hide the buy column. The name column
  // gains its 10 width.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("HideBuyPrice"),
              QStringLiteral("1"));
  FrmProd_sel picker;
  picker.FindRecords(QStringLiteral("볼트"));
  EXPECT_TRUE(hidden(picker, kPickBuy));
  EXPECT_EQ(width(picker, kPickName), 24.5 + 10);
  show(picker);
  // The check box toggles the setting. It shows the buy column again, gives the 10 back and saves
  // "0".
  QTest::mouseClick(picker.chkHidePrice(), Qt::LeftButton);
  EXPECT_FALSE(hidden(picker, kPickBuy));
  EXPECT_EQ(width(picker, kPickName), 24.5);
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("HideBuyPrice"), QString()),
      QStringLiteral("0"));
}

// Turns on the two mark settings and records purchase prices for three bolts and one sale of
// 000003 to customer C1.
class ProductMarksTest : public ProductPickerTest {
 protected:
  void SetUp() override {
    ProductPickerTest::SetUp();
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("매입가변동표시"),
                QStringLiteral("1"));
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("전거래상품표시"),
                QStringLiteral("1"));
    // n gives each inserted buy row its own code from 1 upward.
    int n = 0;
    auto buy = [&n](const char* pcode, const char* date, double price) {
      ExecuteSQL(QStringLiteral("INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate,"
                                " price, qnt) VALUES (?, 1, 'S00001', 1, ?, ?, ?, 1)"),
                 {QString::number(++n), QString::fromUtf8(pcode), QString::fromUtf8(date), price});
    };
    // 000001 goes from 1000 to 1200, so its change is 200.
    buy("000001", "2026-01-01", 1000);
    buy("000001", "2026-02-01", 1200);
    buy("000002", "2026-01-01", 1000);
    // 000002 goes from 1000 to 900, so its change is -100.
    buy("000002", "2026-02-01", 900);
    buy("000003", "2026-01-01", 700);
    // 000003 has one purchase only, so it shows no change. This sale makes 000003 C1's last deal.
    exec(
        QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, dealdate, qnt)"
                       " VALUES ('S1', 1, 'C1', 1, '000003', '접시볼트', '2026-03-01', 2)"));
  }
};

// With side 1, customer C1 and a word, price changes show in their column and C1's last deal is
// highlighted.
TEST_F(ProductMarksTest, ASalesSearchShowsPriceChangesAndTheLastDeal) {
  FrmProd_sel picker;
  ASSERT_EQ(picker.FindRecords(QStringLiteral("볼트"), options(0, QStringLiteral("C1"), 1, 0, 0)),
            5);
  const sheet::Sheet& s = products(picker)->sheet();
  EXPECT_FALSE(hidden(picker, kPickChange));
  const auto rowOf = [&](const char* code) { return codes(picker).indexOf(code) + 1; };
  const int up = rowOf("000001"), down = rowOf("000002"), last = rowOf("000003");
  // A rise is written in blue and a fall in red.
  EXPECT_EQ(s.text(up, kPickChange), QStringLiteral("200"));
  EXPECT_EQ(s.style(up, kPickChange).fore, sheet::rgb(0, 0, 255));
  EXPECT_EQ(s.text(down, kPickChange), QStringLiteral("-100"));
  EXPECT_EQ(s.style(down, kPickChange).fore, sheet::rgb(255, 0, 0));
  EXPECT_EQ(s.text(last, kPickChange), QString());  // a single purchase line
  // The customer's last deal under the word: red, bold, the cursor on it.
  EXPECT_TRUE(s.isBold(last, kPickName));
  EXPECT_EQ(s.style(last, kPickUnit).fore, sheet::rgb(255, 0, 0));
  EXPECT_FALSE(s.isBold(up, kPickName));
  // The cursor is put on the last-deal row's name cell.
  EXPECT_EQ(products(picker)->activeRow(), last);
  EXPECT_EQ(products(picker)->activeCol(), kPickName);
}

// Side 0 shows the change column empty, while side 2 and an empty word hide it. In all three cases
// no change text or bold name is written.
TEST_F(ProductMarksTest, NoMarkRunsOnThePurchaseSideOrWithoutAWord) {
  const struct {
    const char* word;
    int side;
    bool changeShown;
  } cases[] = {{"볼트", 0, true}, {"볼트", 2, false}, {"", 1, false}};
  for (const auto& c : cases) {
    FrmProd_sel picker;
    picker.FindRecords(QString::fromUtf8(c.word), options(0, QStringLiteral("C1"), c.side, 0, 0));
    // The trace after << names the failing case, because the loop runs three pickers.
    EXPECT_EQ(!hidden(picker, kPickChange), c.changeShown) << c.word << c.side;
    const sheet::Sheet& s = products(picker)->sheet();
    for (int r = 1; r <= s.rows(); ++r) {
      EXPECT_EQ(s.text(r, kPickChange), QString()) << c.word << c.side;
      EXPECT_FALSE(s.isBold(r, kPickName)) << c.word << c.side;
    }
  }
}

// A read that fails is told once per search, in the box with the query or
// naming the listing, and nothing after it: no "검색된 자료가 없습니다.", no
// second box from the class list or the marks (which read row by row).
TEST_F(ProductMarksTest, EachSearchWhoseReadFailsIsOneBox) {
  // Each case makes one table unreadable by renaming it, then searches twice in a fresh picker.
  const struct {
    const char* table;
    const char* word;
    int found;  // what FindRecords answers
    const char* box;
  } cases[] = {
      {"product_m", "볼트", -1, "FROM product_m"},
      {"product_m", "", -1, "FROM product_m"},
      {"pclass", "", -1, "FROM pclass"},
      // The products are listed; the marks give up after one box.
      {"buy", "볼트", 5, "in procedure Refresh_SheetP of Form FrmProd_sel"},
      {"sale", "볼트", 5, "in procedure Refresh_SheetP of Form FrmProd_sel"},
  };
  // SCOPED_TRACE prefixes any failure with the table and word of the case.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + c.word);
    const QString table = QString::fromUtf8(c.table);
    // The rename makes every query on the table fail. It is undone at the end of the case so that
    // the next case starts from the full database.
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(table));
    // Clears the boxes from earlier cases so that the count below covers this search alone.
    seam.clear();
    {
      FrmProd_sel picker;
      EXPECT_EQ(
          picker.FindRecords(QString::fromUtf8(c.word), options(0, QStringLiteral("C1"), 1, 0, 0)),
          c.found);
      // Exactly one box, even when several later reads would also fail.
      ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join(u'|').toStdString();
      EXPECT_TRUE(seam.boxes[0].text.contains(QString::fromUtf8(c.box)))
          << seam.boxes[0].text.toStdString();
      // Searched again from the picker's own box: one box more, and only that.
      show(picker);
      picker.txtinput()->setFocus();
      picker.txtinput()->setText(QStringLiteral("볼트"));
      QTest::keyClick(picker.txtinput(), Qt::Key_Return);
      EXPECT_EQ(seam.boxes.size(), 2) << seam.boxTexts().join(u'|').toStdString();
      EXPECT_FALSE(seam.boxTexts().contains(QStringLiteral("검색된 자료가 없습니다.")));
      EXPECT_TRUE(seam.notices.isEmpty());
    }
    // Restores the table name so that the next case fails only on its own table.
    exec(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(table));
  }
}

}  // namespace
