/*
 * Tests the multiple-price window, which lists the numbered prices of one product for one side (0
 * purchase, 1 sale) and writes each committed cell to multy_price straight away. The last grid row
 * is always an entry row carrying the next number. Typing into that row inserts a record and
 * appends a fresh entry row, while typing into a stored row updates it. The fixture opens the
 * window as the product editor does, and it feeds keystrokes or combo choices through the focused
 * cell editor. Other tests cover deletion, which is only allowed on the last stored number,
 * switching sides, searching another product by name, and rows changed behind the window's back.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "common/ui/TextField.h"
#include "core/session.h"
#include "masters/products/multi_prices.h"
#include "masters/products/ui/FrmMltyPrice.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "product_windows_fixture.h"
#include "window_driver.h"

namespace {

using namespace MultiPrices;

// 000001 buys at 1000 and sells at 1500, and 000002 at 10 and 20. The price label and every
// percent or plus price are computed from these.
class MultiPriceWindowTest : public ProductWindowsTest {
 protected:
  void SetUp() override {
    ProductWindowsTest::SetUp();
    addProduct(QStringLiteral("000001"), QStringLiteral("육각볼트"), QStringLiteral("M8"), 0,
               QStringLiteral("0001"), 1000, 1500);
    addProduct(QStringLiteral("000002"), QStringLiteral("접시볼트"), QString(), 0,
               QStringLiteral("0001"), 10, 20);
  }
  // As the product editor opens it.
  void open(const QString& code, int side) {
    // The window is rebuilt on each open, and the grid gets focus so that key events reach the
    // cells.
    window = std::make_unique<FrmMltyPrice>();
    window->InitForm(code, QStringLiteral("육각볼트(M8)"), side);
    window->show();
    QApplication::setActiveWindow(window.get());
    grid()->setFocus();
  }
  sheet::SpreadGrid* grid() { return window->spList(); }
  sheet::Sheet& sheet() { return grid()->sheet(); }
  QWidget* keyTarget() {
    // An open cell editor holds focus, so keys go to whatever is focused first, then to the
    // editor, then to the grid.
    if (QWidget* w = QApplication::focusWidget()) return w;
    return grid()->editorWidget() ? grid()->editorWidget() : grid();
  }
  // Types into a cell and commits it with Enter; a type cell takes the
  // item of the typed code.
  void typeInto(int row, int col, const QString& text) {
    // A type column opens a combo, whose index comes from text.toInt(), so "2" picks item 2. Any
    // other column receives one key event per character, with the upper-cased code as the key, and
    // Return commits the cell.
    grid()->setActiveCell(row, col);
    if (auto* combo = qobject_cast<QComboBox*>(grid()->editorWidget())) {
      combo->setCurrentIndex(text.toInt());
    } else {
      for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
    }
    QTest::keyClick(keyTarget(), Qt::Key_Return);
  }
  QStringList rowTexts(int row) {
    QStringList texts;
    // Only columns 1 to 4, number, price, type and memo, are compared. Column 5 holds the stored
    // row's key.
    for (int c = 1; c <= 4; ++c) texts << sheet().text(row, c);
    return texts;
  }
  static void addPrice(int side, int pseq, double price, int type = kDirect, int ocode = 1) {
    // Rows go straight into the table for product 000001, and ocode defaults to place 1, which is
    // the one the window lists.
    ExecuteSQL(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype)"
                              " VALUES (?, ?, '000001', ?, ?, ?)"),
               {ocode, side, pseq, price, type});
  }
  std::unique_ptr<FrmMltyPrice> window;
};

TEST_F(MultiPriceWindowTest, PricesAreNumberedAndEachTypedCellIsWrittenAtOnce) {
  addPrice(1, 1, 1200);
  addPrice(1, 2, 110, kBuyPercent);
  addPrice(1, 3, -50, kBuyPlus);
  addPrice(0, 1, 900);        // the purchase side
  // The purchase row and the place-2 row are not listed, so the sale side shows 3 stored rows plus
  // the entry row.
  addPrice(1, 1, 777, 0, 2);  // another place
  // The last chosen type, 1, seeds the entry row's type.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("LastMPriceType"),
              QStringLiteral("1"));
  open(QStringLiteral("000001"), 1);
  // The label shows the general prices with thousands separators.
  EXPECT_EQ(window->lblGeneralPrice()->text(), QStringLiteral("매입 1,000  매출 1,500"));
  EXPECT_EQ(sheet().headerText(2), QStringLiteral("매출단가"));
  ASSERT_EQ(sheet().rows(), 4);
  EXPECT_EQ(rowTexts(1), (QStringList{"1", "1200", "0 직접입력", ""}));
  EXPECT_EQ(rowTexts(3), (QStringList{"3", "-50", "1 매입가 +", ""}));
  // The entry row: the next number, 0, the type chosen last.
  EXPECT_EQ(rowTexts(4), (QStringList{"4", "0", "1 매입가 +", ""}));
  EXPECT_EQ(grid()->activeRow(), 4);
  WindowDriver::shot(window.get(), QStringLiteral("FrmMltyPrice"));

  // What a row costs, as the cursor reaches it.
  const struct {
    int row;
    const char* result;
  } rows[] = {{2, "1,100"}, {3, "950"}, {1, "1,200"}, {4, "1,200"}};  // the entry row keeps it
  // The label follows the active row: row 2 at 110 % of the buy price 1000 gives 1,100, row 3 at
  // 1000 plus -50 gives 950, and row 1 is a direct 1,200. The entry row's 0 leaves the label at
  // the 1,200 of the row visited before it.
  for (const auto& r : rows) {
    grid()->setActiveCell(r.row, 2);
    EXPECT_EQ(window->lblResult()->text(), QLatin1String(r.result)) << r.row;
  }

  // A price typed into the entry row inserts number 4 and adds row 5.
  typeInto(4, 2, QStringLiteral("300"));
  // The 300 in the entry row is stored as number 4 with the buy-plus type, so the label reads 1000
  // + 300 = 1,300, and the new key lands in column 5.
  ASSERT_EQ(sheet().rows(), 5);
  EXPECT_EQ(rowTexts(5), (QStringList{"5", "0", "1 매입가 +", ""}));
  EXPECT_EQ(window->lblResult()->text(), QStringLiteral("1,300"));
  const QList<Row> stored = list(QStringLiteral("000001"), 1);
  ASSERT_EQ(stored.size(), 4);
  EXPECT_EQ(stored[3].pseq, 4);
  EXPECT_EQ(stored[3].price, 300);
  EXPECT_EQ(stored[3].pricetype, kBuyPlus);
  EXPECT_EQ(sheet().text(4, 5), QString::number(stored[3].code));

  // Changes of a stored row are updates; a type chosen is remembered.
  typeInto(1, 4, QStringLiteral("x'y"));
  // The memo with a quote is stored as typed. Choosing type 2 updates the row and is remembered as
  // the last price type.
  typeInto(1, 3, QStringLiteral("2"));
  EXPECT_EQ(list(QStringLiteral("000001"), 1)[0].memo, QStringLiteral("x'y"));
  EXPECT_EQ(list(QStringLiteral("000001"), 1)[0].pricetype, kBuyPercent);
  EXPECT_EQ(LastPriceType(), kBuyPercent);
  // A memo typed first into the entry row inserts it too.
  typeInto(5, 4, QStringLiteral("m"));
  // A memo alone also inserts the entry row, and the new entry row 6 takes the type 2 just
  // remembered.
  EXPECT_EQ(list(QStringLiteral("000001"), 1).size(), 5);
  EXPECT_EQ(rowTexts(6), (QStringList{"6", "0", "2 매입가 %", ""}));
  // The place-2 row is never touched.
  EXPECT_EQ(count(QStringLiteral("multy_price"), QStringLiteral("ocode = 2")), 1);
  // On failure, the texts of any unexpected boxes are printed.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('/')).toStdString();
}

TEST_F(MultiPriceWindowTest, OnlyTheLastStoredPriceIsDeleted) {
  for (int n = 1; n <= 3; ++n) addPrice(1, n, 100 * n);
  open(QStringLiteral("000001"), 1);
  const QString onlyLast = QStringLiteral("입력된 마지막 자료만 삭제 가능합니다.");
  // F4 on row 2, which is not the last stored number, and on the entry row is refused with the
  // same text both times.
  grid()->setActiveCell(2, 2);
  QTest::keyClick(keyTarget(), Qt::Key_F4);
  grid()->setActiveCell(4, 2);  // the entry row
  QTest::keyClick(keyTarget(), Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), (QStringList{onlyLast, onlyLast}));

  grid()->setActiveCell(3, 2);
  // The delete question defaults to No, and the queued No keeps all three rows.
  seam.answer(vbNo);
  QTest::keyClick(keyTarget(), Qt::Key_F4);
  EXPECT_EQ(count(QStringLiteral("multy_price")), 3);
  EXPECT_EQ(seam.boxes.last().text, ReallyDeleteText());
  EXPECT_EQ(seam.boxes.last().title, QStringLiteral("다중단가"));
  EXPECT_TRUE(seam.boxes.last().style & vbDefaultButton2);

  seam.answer(vbYes);
  grid()->setActiveCell(3, 2);
  QTest::keyClick(keyTarget(), Qt::Key_F4);
  EXPECT_EQ(count(QStringLiteral("multy_price")), 2);
  EXPECT_EQ(seam.notices.last(), DeletedText());
  // What is left is two stored rows plus the entry row, renumbered 3, so the numbers stay
  // consecutive.
  ASSERT_EQ(sheet().rows(), 3);
  EXPECT_EQ(rowTexts(3).at(0), QStringLiteral("3"));  // the numbers stay 1 to n

  // Gone meanwhile: told, nothing else.
  exec(QStringLiteral("DELETE FROM multy_price WHERE pseq = 2"));
  // Number 2 is now the last stored row in the grid but is already gone from the table, so the
  // delete only reports that it could not delete.
  seam.answer(vbYes);
  grid()->setActiveCell(2, 2);
  QTest::keyClick(keyTarget(), Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts().last(),
            QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 "
                           "경우가 발생했습니다."));
}

TEST_F(MultiPriceWindowTest, TheSideOptionListsTheOtherSidesPrices) {
  addPrice(1, 1, 1500);
  addPrice(0, 1, 900);
  addPrice(0, 2, 950);
  open(QStringLiteral("000001"), 1);
  // On the sale side there is one stored price plus the entry row.
  EXPECT_EQ(sheet().rows(), 2);
  // Switching to side 0 relists the grid with the two purchase prices plus the entry row.
  QTest::mouseClick(window->Option1(0), Qt::LeftButton);
  EXPECT_EQ(sheet().headerText(2), QStringLiteral("매입단가"));
  EXPECT_EQ(sheet().rows(), 3);
  EXPECT_EQ(rowTexts(2).at(1), QStringLiteral("950"));
  // A price typed now is a purchase price.
  typeInto(3, 2, QStringLiteral("990"));
  // The new 990 lands on side 0, and the sale side keeps its single row.
  EXPECT_EQ(list(QStringLiteral("000001"), 0).size(), 3);
  EXPECT_EQ(list(QStringLiteral("000001"), 1).size(), 1);
}

TEST_F(MultiPriceWindowTest, AFailedInsertLeavesTheRowNewAndTheCellAsItWas) {
  open(QStringLiteral("000001"), 1);
  // Another workstation stored number 1 meanwhile.
  addPrice(1, 1, 5555);
  // The qlty insert leaves a newer generated key on the connection, so the empty column 5 below
  // shows that the failed insert took no key.
  exec(QStringLiteral("INSERT INTO qlty (name) VALUES ('x')"));  // a later key on the connection
  // Number 1 is already stored by then, so inserting the entry row fails, and a box naming the
  // window appears.
  typeInto(1, 2, QStringLiteral("300"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("FrmMltyPrice")));
  EXPECT_EQ(sheet().rows(), 1);
  EXPECT_EQ(sheet().text(1, 2), QStringLiteral("0"));
  EXPECT_EQ(sheet().text(1, 5), QString());  // still a new row, with no key of anyone's
  EXPECT_EQ(count(QStringLiteral("multy_price")), 1);
  // No transaction is left open after the failure.
  EXPECT_EQ(txLevel(), 0);

  // A stored row deleted meanwhile: the change writes nothing and is put back.
  window->Refresh_Sheet();
  // The refresh shows 5555 as a stored row, then the table is emptied, so the update of that row
  // finds nothing and the cell goes back to 5555.
  exec(QStringLiteral("DELETE FROM multy_price"));
  typeInto(1, 2, QStringLiteral("7"));
  EXPECT_EQ(sheet().text(1, 2), QStringLiteral("5555"));
}

TEST_F(MultiPriceWindowTest, AnotherProductIsFoundByItsName) {
  addPrice(1, 1, 1500);
  open(QStringLiteral("000001"), 1);
  // Any change of the name drops the product.
  window->txtinput()->setFocus();
  // Any edit of the name field drops the current product, its label and every grid row until a
  // search succeeds.
  window->txtinput()->selectAll();
  typeText(window->txtinput(), QStringLiteral("접시"));
  EXPECT_EQ(window->productCode(), QString());
  EXPECT_EQ(window->lblGeneralPrice()->text(), QString());
  EXPECT_EQ(sheet().rows(), 0);
  // Return searches by part of the name, loads 000002, and writes its full name back into the
  // field.
  QTest::keyClick(window->txtinput(), Qt::Key_Return);
  EXPECT_EQ(window->productCode(), QStringLiteral("000002"));
  EXPECT_EQ(window->txtinput()->text(), QStringLiteral("접시볼트"));
  EXPECT_EQ(window->lblGeneralPrice()->text(), QStringLiteral("매입 10  매출 20"));
  EXPECT_EQ(sheet().rows(), 1);
  // With 0 price decimals, 33 % of 10 is 3.
  typeInto(1, 3, QStringLiteral("2"));
  // Type 2 is the buy percent, so 33 % of the buy price 10 is 3.3, shown as 3 with no price
  // decimals.
  typeInto(1, 2, QStringLiteral("33"));
  grid()->setActiveCell(1, 2);
  EXPECT_EQ(window->lblResult()->text(), QStringLiteral("3"));
  // Nothing found is told.
  window->txtinput()->setFocus();
  // A name that matches nothing raises a box and leaves the window without a product.
  window->txtinput()->selectAll();
  typeText(window->txtinput(), QStringLiteral("없음"));
  QTest::keyClick(window->txtinput(), Qt::Key_Return);
  EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("검색한 상품이(가) 등록되어 있지 않습니다."));
  EXPECT_EQ(window->productCode(), QString());
}

}  // namespace
