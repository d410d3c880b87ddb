// The production reports as the user lists them: the material cost of a
// unit by its bill, with subtotals as its only sums, and the production
// entries of a period under two header rows, each entry's quantity counted
// once in the total.
#include <QApplication>

#include "business/ui/ucFindBox.h"
#include "core/database.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/stock/production.h"
#include "reports/stock/stock_status.h"
#include "stock_fixture.h"

namespace stock {
namespace {

// Besides the business: 책상 F001 is made of 2 합판 and 2 다리 S001; a 다리
// of half a 나사 M002 at 7 (0 unit-price decimals: 4); a 볼트 X001 without
// a price row at the place. Two more entries on the 10th and 11th, the
// last consuming nothing in 제2창고.
class ProductionTest : public StockWindowTest {
 protected:
  void SetUp() override {
    StockWindowTest::SetUp();
    exec(
        "INSERT INTO product_m (code, name, norm, classcode, bmanage, ptype) VALUES"
        " ('S001', '다리', '', '02', 1, 1), ('M002', '나사', 'M4', '02', 1, 2),"
        " ('X001', '볼트', '', '02', 1, 2);"
        "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES"
        " ('S001', 1, 0, 0), ('M002', 1, 7, 0);"
        "INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('F001', 'M001', 2),"
        " ('F001', 'S001', 2), ('F001', 'X001', 4), ('S001', 'M002', 0.5);"
        "INSERT INTO makelist_m (code, ocode, scode, dealdate, pcode, qnt, price) VALUES"
        " (2, 1, 1, '2026-12-10', 'F001', 1, 700), (3, 1, 2, '2026-12-11', 'F001', 3, 700),"
        " (4, 2, 1, '2026-12-11', 'F001', 9, 700);"
        "INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) VALUES"
        " (2, 'M001', 2, 2, 300), (2, 'S001', 1, 1, 4), (4, 'M001', 2, 18, 300);");
  }
  QString golden(const char* name) const {
    return QStringLiteral(STOCK_GOLDEN_DIR "/") + QLatin1String(name) + QStringLiteral(".csv");
  }
};

TEST_F(ProductionTest, ACostIsRolledUpThroughTheBillsWithSubtotalsAsItsOnlySums) {
  openMenu(QStringLiteral("mnuMakeRPT_makecost"), QStringLiteral("FrmRPT_make_cost"));
  grid()->setFocus();
  key(Qt::Key_F5);
  EXPECT_TRUE(MatchesGolden(golden("production_cost"), SheetCsv(grid()->sheet())));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("production_cost"));
  EXPECT_EQ(window->rowsOf(RowKind::Subtotal).size(), 2);
  EXPECT_TRUE(window->rowsOf(RowKind::Total).isEmpty());
}

// The figure the report exists for, a unit's cost, stands in its product's
// "[소 계]" whatever the size of its bill and of the grid: 다리 alone has one
// line, and 책상 two listed (볼트 has no price row).
TEST_F(ProductionTest, EveryProductClosesWithItsUnitCostHoweverShortItsBill) {
  openMenu(QStringLiteral("mnuMakeRPT_makecost"), QStringLiteral("FrmRPT_make_cost"));
  const struct {
    const char* product;
    const char* name;
    const char* codes;    // column 1 as shown
    const char* amounts;  // column 9 as shown
  } cases[] = {
      {"S001", "다리", "S001/[소 계]", "4/4"},
      {"F001", "책상", "F001/F001/[소 계]", "8/600/608"},
      {"", "", "S001/[소 계]/F001/F001/[소 계]", "4/4/8/600/608"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    ucFindBox* box = window->findBox(kProductBox);
    box->setText(QString::fromUtf8(c.name));
    box->setCode(QLatin1String(c.product));
    grid()->setFocus();
    key(Qt::Key_F5);
    EXPECT_EQ(column(kColCostParent), QString::fromUtf8(c.codes));
    EXPECT_EQ(column(kColCostAmount), QLatin1String(c.amounts));
  }
}

TEST_F(ProductionTest, TheListCountsEachEntryOnceAndPrintsItsTwoHeaderRows) {
  openMenu(QStringLiteral("mnuMakeRPT_jepum"), QStringLiteral("FrmRPT_make_pd"));
  const struct {
    const char* name;
    int warehouse;
  } cases[] = {{"production_list", 0}, {"production_list_warehouse1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    choose(kWarehouseCombo, c.warehouse);
    query(kDec1, kDec31);
    EXPECT_TRUE(MatchesGolden(golden(c.name), SheetCsv(grid()->sheet())));
    WindowDriver::shot(window->parentWidget(), QLatin1String(c.name));
  }
  // "전체": 2 + 1 + 3 made, 4 + 2 + 1 consumed.
  choose(kWarehouseCombo, 0);
  query(kDec1, kDec31);
  const int total = window->rowsOf(RowKind::Total).value(0);
  EXPECT_EQ(grid()->sheet().displayText(total, kColMadeQnt), QStringLiteral("6"));
  EXPECT_EQ(grid()->sheet().displayText(total, kColMadePartQnt), QStringLiteral("7"));
  const QString pdf = dir->filePath(QStringLiteral("made.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  click(QStringLiteral("btnPrint"));
  SpreadPrinter::setPdfOutput(QString());
  const QString printed = WindowDriver::printedText(pdf);
  // The groups' row over the columns' row, "일자" standing over both.
  EXPECT_TRUE(
      printed.contains(QStringLiteral("제품원재료No일자품목명규격생산수량품목명규격소요수량")))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("(기간:2026-12-01~2026-12-31,창고:전체)")));
}

}  // namespace
}  // namespace stock
