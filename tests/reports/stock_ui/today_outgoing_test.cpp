// Today's outgoing stock as the user lists it: the outgoings of the period
// beside the live stock, for "전체" and one warehouse, and the subtitle.
#include <QApplication>

#include "core/database.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/stock/stock_status.h"
#include "stock_fixture.h"

namespace stock {
namespace {

class TodayOutgoingTest : public StockWindowTest {
 protected:
  void SetUp() override {
    StockWindowTest::SetUp();
    // The live stock: 공책 also in 제2창고, where nothing was sold.
    exec(
        "INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'P001', 10),"
        " (1, 1, 'P002', 13), (1, 2, 'P002', 2), (2, 1, 'P001', 4);"
        "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
        " amount, tax, dc, total, tcode) VALUES ('261212000001', 1, '000001', 1, 'P001', '볼펜',"
        " '', 1, 1500, '2026-12-12', 1500, 150, 0, 1650, 1),"
        " ('261212000002', 1, '000001', 1, 'P001', '볼펜', '', -3, 1500, '2026-12-12', -4500,"
        " -450, 0, -4950, 1),"
        " ('261212000003', 2, '000001', 1, 'P001', '볼펜', '', 7, 1500, '2026-12-12', 10500,"
        " 1050, 0, 11550, 1);");
  }
};

TEST_F(TodayOutgoingTest, TheOutgoingsOfThePeriodStandBesideTheLiveStock) {
  openMenu(QStringLiteral("mnuTodayStock"), QStringLiteral("FrmRPT_todayInvn"));
  // It opens on today, every warehouse and class.
  EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2026-12-12"));
  query(QStringLiteral("2026-12-12"), QStringLiteral("2026-12-12"));
  // A return larger than the day's sale still gives its row.
  EXPECT_EQ(WindowDriver::gridRow(window, 1).mid(2, 7),
            (QStringList{"P001", "볼펜", " ", "1", "기본창고", "-2", "10"}));
  EXPECT_EQ(rows(), 2);
  const struct {
    const char* name;
    int warehouse;
  } cases[] = {{"today_december", 0}, {"today_december_warehouse1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    query(kDec1, kDec31);
    // A warehouse chosen lists at once.
    choose(kWarehouseCombo, c.warehouse);
    if (c.warehouse == 0) query(kDec1, kDec31);
    EXPECT_TRUE(MatchesGolden(
        QStringLiteral(STOCK_GOLDEN_DIR "/") + QLatin1String(c.name) + QStringLiteral(".csv"),
        SheetCsv(grid()->sheet())));
    WindowDriver::shot(window->parentWidget(), QLatin1String(c.name));
  }
  const QString pdf = dir->filePath(QStringLiteral("today.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  click(QStringLiteral("btnPrint"));
  SpreadPrinter::setPdfOutput(QString());
  EXPECT_TRUE(WindowDriver::printedText(pdf).contains(
      QStringLiteral("(출고일:12-01~12-31,벨무어상사,기본창고)")));
}

}  // namespace
}  // namespace stock
