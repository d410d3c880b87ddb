// The shortage list as the user works it: the three modes, remembered; order
// quantities and prices tried out in the list and never saved; the order
// sheet of the rows with an order quantity; the supplier filter.
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "core/database.h"
#include "core/session.h"
#include "golden_csv.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/stock/shortage.h"
#include "reports/stock/stock_status.h"
#include "stock_fixture.h"

namespace stock {
namespace {

const QString kModeKey = QStringLiteral("적정보유미달현황_구분");

class ShortageTest : public StockWindowTest {
 protected:
  void SetUp() override {
    StockWindowTest::SetUp();
    // Place 1, 본창고: 볼펜 below its safety stock (supplied by 가나상사),
    // 공책 short (a negative stock raises the proposal), 합판 above it,
    // 책상 without one; 포장비 not kept in stock, 지우개 without a row of
    // place 1. 제2창고 and place 2 hold stock of their own.
    exec(
        "UPDATE product_d SET safeqnt = 20 WHERE pcode = 'P001';"
        "UPDATE product_d SET safeqnt = 15 WHERE pcode = 'P002';"
        "UPDATE product_d SET safeqnt = 30 WHERE pcode = 'M001';"
        "UPDATE product_d SET safeqnt = 10 WHERE pcode = 'P003';"
        "UPDATE product_m SET ccode = '000001', packqnt = 12 WHERE code = 'P001';"
        "INSERT INTO product_m (code, name, norm, classcode, bmanage, ptype) VALUES"
        " ('P004', '지우개', '', '01', 1, 0);"
        "INSERT INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) VALUES"
        " ('P004', 2, 200, 300, 50);"
        "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'P001', 10),"
        " (1, 1, 'P002', -2), (1, 1, 'M001', 50), (1, 1, 'F001', 2), (1, 1, 'P003', 5),"
        " (1, 1, 'P004', 1), (1, 2, 'P002', 2), (2, 1, 'P001', 1);");
  }
  void open() {
    openMenu(QStringLiteral("mnuShortageProduct"), QStringLiteral("FrmRPT_safeInvn"));
    ASSERT_TRUE(window);
  }
  CodeCombo* mode() const { return window->combo(kModeCombo); }
  QString golden(const char* name) const {
    return QStringLiteral(STOCK_GOLDEN_DIR "/") + QLatin1String(name) + QStringLiteral(".csv");
  }
  // Typed as a user types: the first key opens the cell's editor, the next
  // ones go where the focus then is.
  void type(int row, int col, const QString& text) {
    clickCell(row, col);
    for (const QChar ch : text) typeText(QString(ch));
    key(Qt::Key_Return);
  }
  void clickHeader(int col) {
    QHeaderView* header = grid()->findChild<QHeaderView*>();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col - 1) + 5, 5));
  }
  QString printed(const QString& button) {
    const QString pdf = dir->filePath(QStringLiteral("shortage.pdf"));
    QFile::remove(pdf);
    SpreadPrinter::setPdfOutput(pdf);
    click(button);
    SpreadPrinter::setPdfOutput(QString());
    return WindowDriver::printedText(pdf);
  }
};

TEST_F(ShortageTest, EachModeListsItsProductsAndIsRememberedAsItIsChosen) {
  open();
  // Nothing listed at load; the stored mode absent, "미달" is chosen.
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(mode()->currentIndex(), kModeBelowSafety);
  EXPECT_EQ(window->hcDate()->text(), QStringLiteral("2026-12-12"));
  const struct {
    int mode;
    const char* golden;
  } cases[] = {{kModeAll, "shortage_all"},
               {kModeWithSafety, "shortage_with_safety"},
               {kModeBelowSafety, "shortage_below_safety"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    if (mode()->currentIndex() == c.mode) mode()->setCurrentIndex((c.mode + 1) % 3);
    // Choosing a mode lists at once.
    mode()->setCurrentIndex(c.mode);
    QCoreApplication::processEvents();
    EXPECT_TRUE(MatchesGolden(golden(c.golden), SheetCsv(grid()->sheet())));
    EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), kModeKey), QString::number(c.mode));
    WindowDriver::shot(window->parentWidget(), QLatin1String(c.golden));
  }
  // Another warehouse lists its own stock at once.
  choose(kWarehouseCombo, 2);
  EXPECT_EQ(column(kColShortName), QStringLiteral("공책/"));
  EXPECT_EQ(column(kColShortOrder), QStringLiteral("13/13"));
  // F3 goes to the mode.
  grid()->setFocus();
  key(Qt::Key_F3);
  EXPECT_TRUE(mode()->hasFocus());
}

TEST_F(ShortageTest, TheStoredModeStartsTheWindowOrElseBelowSafety) {
  const struct {
    const char* stored;
    int expected;
  } cases[] = {{"1", kModeWithSafety},
               {"0", kModeAll},
               {"3", kModeBelowSafety},
               {"-1", kModeBelowSafety},
               {"x", kModeBelowSafety}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    SaveSetting(g_sAppName, QStringLiteral("Config"), kModeKey, QLatin1String(c.stored));
    open();
    EXPECT_EQ(mode()->currentIndex(), c.expected);
    // Restored silently: no listing, nothing written.
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), kModeKey), QLatin1String(c.stored));
    CloseChildForm(window);
    WindowDriver::flushDeletes();
  }
}

TEST_F(ShortageTest, TypedFiguresRecomputeAtOnceAreNeverSavedAndMakeTheOrderSheet) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), kModeKey, QStringLiteral("1"));
  open();
  key(Qt::Key_F5);
  // 공책 -2 of 15 proposes 17; 합판 above its safety stock proposes none.
  EXPECT_EQ(column(kColShortName), QStringLiteral("공책/볼펜/합판/"));
  EXPECT_EQ(column(kColShortOrder), QStringLiteral("17/10//27"));
  EXPECT_EQ(column(kColShortAmount), QStringLiteral("8,500/10,000/0/18,500"));
  // Sorted by the order quantity, the total row stays last and is no line.
  clickHeader(kColShortOrder);
  EXPECT_EQ(column(kColShortName), QStringLiteral("합판/볼펜/공책/"));
  // A quantity typed where none was, a price changed, a proposal cleared.
  type(1, kColShortOrder, QStringLiteral("5"));
  type(2, kColShortPrice, QStringLiteral("900"));
  type(3, kColShortOrder, QStringLiteral("0"));
  EXPECT_EQ(column(kColShortAmount), QStringLiteral("1,500/9,000/0/10,500"));
  EXPECT_EQ(column(kColShortOrder), QStringLiteral("5/10/0/15"));
  EXPECT_EQ(window->rowsOf(RowKind::Total), QList<int>{4});
  WindowDriver::shot(window->parentWidget(), QStringLiteral("shortage_typed"));

  window->hcDate()->setText(QStringLiteral("2026-12-20"));
  const QString sheet = printed(QStringLiteral("btnPrint(1)"));
  EXPECT_TRUE(MatchesGolden(golden("shortage_order_sheet"), SheetCsv(window->grid(1)->sheet())));
  EXPECT_TRUE(sheet.contains(QStringLiteral("발주서"))) << qPrintable(sheet);
  EXPECT_TRUE(sheet.contains(QStringLiteral("(발주일자:2026-12-20)"))) << qPrintable(sheet);
  EXPECT_FALSE(sheet.contains(QStringLiteral("공책")));
  EXPECT_FALSE(sheet.contains(QStringLiteral("[합계]")));
  EXPECT_LT(sheet.indexOf(QStringLiteral("합판")), sheet.indexOf(QStringLiteral("볼펜")));
  // F6 prints the same sheet; F7 the list under its own title.
  const QString pdf = dir->filePath(QStringLiteral("shortage_f6.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  grid()->setFocus();
  key(Qt::Key_F6);
  SpreadPrinter::setPdfOutput(QString());
  EXPECT_EQ(WindowDriver::printedText(pdf), sheet);
  const QString list = printed(QStringLiteral("btnPrint"));
  EXPECT_TRUE(list.contains(QStringLiteral("적정보유량미달현황(기본창고)"))) << qPrintable(list);

  // Nothing was saved: the place's price stands and the next listing shows
  // the query's figures.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT buyprice FROM product_d WHERE pcode = 'P001'"
                                       " AND ocode = 1"))
                .toDouble(),
            1000);
  key(Qt::Key_F5);
  EXPECT_EQ(column(kColShortOrder), QStringLiteral("17/10//27"));
}

TEST_F(ShortageTest, TheSupplierNarrowsTheListAndNamesItselfOnBothPapers) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), kModeKey, QStringLiteral("0"));
  open();
  ucFindBox* supplier = window->findBox(kSupplierBox);
  supplier->setText(QStringLiteral("가나상사"));
  supplier->setCode(QStringLiteral("000001"));
  key(Qt::Key_F5);
  EXPECT_EQ(column(kColShortName), QStringLiteral("볼펜/"));
  EXPECT_EQ(column(4), QStringLiteral("12/"));
  EXPECT_TRUE(
      printed(QStringLiteral("btnPrint")).contains(QStringLiteral("(기본창고,구매처:가나상사)")));
  EXPECT_TRUE(printed(QStringLiteral("btnPrint(1)"))
                  .contains(QStringLiteral("(발주일자:2026-12-12,가나상사)")));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("shortage_supplier"));
}

}  // namespace
}  // namespace stock
