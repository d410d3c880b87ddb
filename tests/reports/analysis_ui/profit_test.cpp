// The operating profit as the user lists it: each grouping against its
// golden file with the costs the costing engine writes, the groupings'
// equal totals, and the costs brought up to date before each query.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <optional>

#include "analysis_fixture.h"
#include "business/costing/cost_of_sales.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/settings_table.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"
#include "reports/analysis/ui/FrmRPT_profit.h"

namespace Analysis {
namespace {

class ProfitTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    // The registered buy price: a line's cost is its quantity times it.
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QStringLiteral("2")));
  }
  QStringList totalRow() const {
    const QList<int> total = window->rowsOf(RowKind::Total);
    if (total.size() != 1) return {};
    QStringList cells;
    for (int c = kProfitQnt; c <= kProfitRate; ++c)
      cells << grid()->sheet().displayText(total.first(), c);
    return cells;
  }
};

TEST_F(ProfitTest, EachGroupingListsAsItsGoldenFileHoldsItWithTheSameTotals) {
  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuProfit"), QStringLiteral("FrmRPT_profit")));
  QCheckBox* vat = qobject_cast<QCheckBox*>(window->optionButton(kProfitVat));
  ASSERT_TRUE(vat);
  EXPECT_TRUE(vat->isChecked());
  clickOption(kProfitSort, 0);
  QStringList totals;
  for (int mode = kByLine; mode <= kBySupplier; ++mode) {
    SCOPED_TRACE(mode);
    clickOption(kProfitMode, mode);
    query();
    QString text = SheetCsv(grid()->sheet());
    totals << totalRow().join(QLatin1Char('|'));
    WindowDriver::shot(window->parentWidget(), QStringLiteral("profit_%1").arg(mode));
    if (mode == kByLine || mode == kByCustomer) {
      // Without VAT, and in code order.
      QTest::mouseClick(vat, Qt::LeftButton);
      text += QStringLiteral("# 부가세 제외\n") + SheetCsv(grid()->sheet());
      QTest::mouseClick(vat, Qt::LeftButton);
      clickOption(kProfitSort, 1);
      text += QStringLiteral("# 코드순\n") + SheetCsv(grid()->sheet());
      clickOption(kProfitSort, 0);
    }
    EXPECT_TRUE(
        MatchesGolden(QStringLiteral(ANALYSIS_GOLDEN_DIR "/profit_%1.csv").arg(mode), text));
  }
  // Every line in one of the groups whatever the grouping: the customer
  // without a person in charge and the product without a supplier too.
  EXPECT_EQ(totals.first(), QStringLiteral("25|11,700|28,050|16,350|58.3 %"));
  EXPECT_EQ(totals, QStringList(5, totals.first()));
  // The costs as the buy-price method wrote them, the other issues' too.
  EXPECT_EQ(number("SELECT SUM(cost) FROM sale WHERE ocode = 1"), 11700 + 500 + 800 + 800 + 1200);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ProfitTest, TwoSuppliersOrTwoStaffOfOneNameKeepTheirOwnSubtotals) {
  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuProfit"), QStringLiteral("FrmRPT_profit")));
  const struct {
    int mode;
    const char* subtotals;  // their sale amounts, in grid order
  } cases[] = {
      // 다라 without a person in charge, 가나 of 03 and 사아 of 05, both 김담당.
      {kByCharge, "1,100/23,100/3,850"},
      // 지우개 alone without a supplier, then 000003's and 000004's 마바유통.
      {kBySupplier, "19,800/8,250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    clickOption(kProfitMode, c.mode);
    query();
    QStringList sums;
    for (int r : window->rowsOf(RowKind::Subtotal))
      sums << grid()->sheet().displayText(r, kProfitTotal);
    EXPECT_EQ(sums.join(QLatin1Char('/')), QLatin1String(c.subtotals));
  }
}

TEST_F(ProfitTest, TheCostsOfThePeriodAreBroughtUpToDateBeforeEachQuery) {
  startMain();
  const struct {
    const char* what;
    bool answer;
    bool runGoing;
    const char* cost;  // of 가나's 연필 as listed; none: nothing listed
  } cases[] = {
      {"brought up to date", true, false, "777"},
      {"a run already under way", false, true, "0"},
      {"failed, its box shown", false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("UPDATE sale SET cost = 0");
    QStringList asked;
    window = new FrmRPT_profit(nullptr, [&](const QString& from, const QString& to) {
      asked << from + QLatin1Char('~') + to;
      if (c.answer) exec("UPDATE sale SET cost = 777 WHERE code = '260105000001'");
      return c.answer;
    });
    ShowChildForm(window);
    clickOption(kProfitMode, kByLine);
    asked.clear();
    seam.clear();
    {
      std::optional<CostRunMark> running;
      if (c.runGoing) running.emplace();
      query();
    }
    EXPECT_EQ(asked, QStringList{QStringLiteral("2026-01-01~2026-01-31")});
    if (c.cost) {
      ASSERT_GT(rows(), 1);
      EXPECT_EQ(grid()->sheet().displayText(1, kProfitCost), QLatin1String(c.cost));
    } else {
      EXPECT_EQ(rows(), 0);
      EXPECT_TRUE(seam.notices.isEmpty());
    }
    // The service tells its own failure: the report adds no box.
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
    CloseChildForm(window);
    WindowDriver::flushDeletes();
  }
}

}  // namespace
}  // namespace Analysis

namespace Analysis {
namespace {

TEST_F(ProfitTest, ChangingTheMethodOpensTheCostOfSalesWindowOnceAndLeavesItOpen) {
  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuProfit"), QStringLiteral("FrmRPT_profit")));
  click(QStringLiteral("btnCngCalc"));
  QPointer<QWidget> cost = FindForm(QStringLiteral("FrmTool_CalcCost"));
  ASSERT_TRUE(cost);
  EXPECT_TRUE(cost->isVisible());
  // Again: the open one comes forward; a query leaves it open.
  click(QStringLiteral("btnCngCalc"));
  EXPECT_EQ(FindForm(QStringLiteral("FrmTool_CalcCost")), cost.data());
  query();
  EXPECT_TRUE(cost && cost->isVisible());
}

}  // namespace
}  // namespace Analysis
