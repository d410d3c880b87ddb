// The operating profit as the user lists it: each grouping against its
// golden file with the costs the costing engine writes, the groupings'
// equal totals, and the costs brought up to date before each query.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QTest>
#include <functional>
#include <optional>

#include "analysis_fixture.h"
#include "business/costing/cost_of_sales.h"
#include "business/progress.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/settings_table.h"
#include "golden_csv.h"
#include "masters/products/product_store.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "reports/analysis/analysis.h"
#include "reports/analysis/ui/FrmRPT_profit.h"
#include "slips/moves/stock_moves.h"
#include "slips/production/production_entries.h"
#include "slips/samples/stock_adjustment.h"
#include "slips/trade/slip_line_save.h"

namespace Analysis {
namespace {

// Counts the costing runs the report starts.
class RunCounter : public ProgressSink {
 public:
  void open(const QString&, int) override { ++runs; }
  void step() override {}
  void close() override {}
  int runs = 0;
};

// The purchase slip of January from 마바유통 into warehouse 1.
slip::SlipState gluePurchase() {
  slip::SlipState st;
  st.side = 0;
  st.ccode = QStringLiteral("000003");
  st.charge = QStringLiteral("00");
  st.scode = 1;
  st.month = QStringLiteral("2026-01");
  return st;
}

// 풀 (100009) entered in that slip on the day: the new line is saved as one
// at its buy price, and every cell typed over it afterwards on its own. The
// line as stored; none when the slip refuses it.
std::optional<slip::SlipLine> enterGlue(const QString& day) {
  slip::SlipLine line;
  line.day = day;
  line.pcode = QStringLiteral("100009");
  line.pname = QStringLiteral("풀");
  line.unit = QStringLiteral("개");
  return slip::SaveLine(gluePurchase(), line, slip::SaveMode::NewLine).shown;
}

// The quantity or the price of a stored line typed over and saved; the line
// as stored afterwards. False when refused.
bool typeOver(slip::SlipLine& line, int col, double value) {
  double& cell = col == slip::kColQnt ? line.qnt : line.price;
  const QString old = QString::number(cell);
  cell = value;
  const slip::LineSaveResult saved = slip::SaveLine(gluePurchase(), line, slip::SaveMode::Change,
                                                    {col, old, QString::number(value)});
  if (saved.shown) line = *saved.shown;
  return saved.saved;
}

class ProfitTest : public AnalysisWindowTest {
 protected:
  // The report listing by line, its costs brought up to date by AutoCalc
  // with each query, the runs counted.
  void openCosting(RunCounter* counter) {
    window = new FrmRPT_profit(nullptr, [counter](const QString& from, const QString& to) {
      return AutoCalc(from, to, counter);
    });
    ShowChildForm(window);
    clickOption(kProfitMode, kByLine);
  }
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    // The registered buy price: a line's cost is its quantity times it.
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QStringLiteral("2")));
  }
  // 풀's cost as the by-line listing shows it.
  std::string glueCost() const {
    for (int r = 1; r <= rows(); ++r)
      if (grid()->sheet().displayText(r, kProfitPName) == QStringLiteral("풀"))
        return grid()->sheet().displayText(r, kProfitCost).toStdString();
    return "not listed";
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

// Two products the costing used to pass over or run for at every query: 자
// without a registered buy price, bought 10 at 100 (total 1 000); 가위 at
// 300, received free on the day of its sale.
// The rate as a user meets it, whole: a month whose costs are not worked
// out yet is all profit, "100.0 %" on every line and in the bold total; a
// line whose cost is nine times its sale loses eight times the sale.
TEST_F(ProfitTest, TheRateOfASaleAllProfitAndOfALossBeyondTheSaleShowsWhole) {
  startMain();
  window = new FrmRPT_profit(nullptr, [](const QString&, const QString&) { return true; });
  ShowChildForm(window);
  clickOption(kProfitMode, kByLine);
  const struct {
    const char* costs;
    const char* rate;  // of 가나's 연필, among the rates
    const char* total;
  } cases[] = {
      {"UPDATE sale SET cost = 0", "100.0 %", "100.0 %"},
      {"UPDATE sale SET cost = total * 9 WHERE code = '260105000001'", "-800.0 %", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.costs);
    exec(c.costs);
    query();
    ASSERT_GT(rows(), 1);
    EXPECT_TRUE(column(kProfitRate).split(QLatin1Char('/')).contains(QLatin1String(c.rate)))
        << column(kProfitRate).toStdString();
    if (c.total) EXPECT_EQ(totalRow().value(4), QLatin1String(c.total));
    EXPECT_EQ(WindowDriver::cutCells(grid(), kProfitRate), QStringList());
    WindowDriver::shot(window->parentWidget(), QStringLiteral("profit_rate_%1").arg(&c - cases));
  }
}

TEST_F(ProfitTest, EachMethodShowsItsCostsAtTheFirstQueryAndRunsNoMoreAtTheNext) {
  startMain();
  exec(
      "INSERT INTO product_m (code, name, norm, unit) VALUES ('100006', '자', '30cm', '개'),"
      " ('100007', '가위', '', '개');"
      "INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('100006', 1, 0), ('100007', 1, 300);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, qnt, price, dealdate, total) VALUES"
      " ('260102000101', 1, '000003', 1, '100006', 10, 100, '2026-01-02', 1000),"
      " ('260121000101', 1, '000003', 1, '100007', 5, 0, '2026-01-21', 0);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, total, tcode) VALUES"
      " ('260120000001', 1, '000001', 1, '100006', '자', '30cm', 2, 500, '2026-01-20', 1000, 100,"
      " 1100, 1),"
      " ('260121000001', 1, '000001', 1, '100007', '가위', '', 1, 900, '2026-01-21', 900, 90,"
      " 990, 1);");
  const struct {
    int method;
    const char* shown;  // the costs of 자 and 가위 as listed, in date order
    const char* withNewLine;
  } cases[] = {
      // The layers; 가위's cost nothing and it is charged its buy price.
      {kCostFifo, "200/300", "200/300/200"},
      // January's purchases; 가위's average is 0.
      {kCostAverage, "200/0", "200/0/200"},
      {kCostBuyPrice, "0/300", "0/300/0"},
  };
  ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QString::number(kWindowMonth)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(c.method)));
    exec("DELETE FROM sale WHERE code = '260122000001'; UPDATE sale SET cost = 0");
    RunCounter counter;
    openCosting(&counter);
    const auto shown = [&] {
      QStringList costs;
      for (int r = 1; r <= rows(); ++r) {
        const QString name = grid()->sheet().displayText(r, kProfitPName);
        if (name == QStringLiteral("자") || name == QStringLiteral("가위"))
          costs << grid()->sheet().displayText(r, kProfitCost);
      }
      return costs.join(QLatin1Char('/')).toStdString();
    };
    counter.runs = 0;
    query();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(shown(), c.shown);
    query();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(shown(), c.shown);

    // A new sale of 자, the only line at 0.
    exec(
        "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
        " amount, tax, total, tcode) VALUES ('260122000001', 1, '000001', 1, '100006', '자',"
        " '30cm', 2, 500, '2026-01-22', 1000, 100, 1100, 1)");
    query();
    EXPECT_EQ(shown(), c.withNewLine);
    const int runs = counter.runs;
    query();
    EXPECT_EQ(counter.runs, runs);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
    CloseChildForm(window);
    WindowDriver::flushDeletes();
  }
}

// A shop that sells first and enters the purchase, or the registered buy
// price, afterwards: 풀 (no stock, buy price 0) sold 1 on the 20th, then a
// purchase of 1 at 300 on the 10th through the purchase slip, or the buy
// price 280 through the product editor. The line the first query's run
// left at 0 is costed at the next query, and the query after that starts
// no run.
TEST_F(ProfitTest, ALineLeftAtZeroIsCostedOnceWhatItIsMadeFromIsEntered) {
  startMain();
  exec(
      "INSERT INTO pclass (code, name) VALUES ('0001', '문구');"
      "INSERT INTO product_m (code, name, norm, unit, classcode, taxmode) VALUES"
      " ('100009', '풀', '', '개', '0001', 0);"
      "INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('100009', 1, 0);"
      "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES"
      " ('000000', 1, 1, '100009', 0, '2026-01-01', 0);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, total, tcode) VALUES ('260120000009', 1, '000001', 1, '100009', '풀', '',"
      " 1, 900, '2026-01-20', 900, 0, 900, 1);");
  const auto buyAt300 = [] {
    std::optional<slip::SlipLine> line = enterGlue(QStringLiteral("10"));
    ASSERT_TRUE(line);
    ASSERT_TRUE(typeOver(*line, slip::kColPrice, 300));
  };
  const auto buyPrice280 = [] {
    ProductRecord r;
    ASSERT_TRUE(ProductStore::load(QStringLiteral("100009"), r));
    ProductStore::Shown shown{r[kProdName], r[kProdNorm]};
    r[kProdBuyPrice] = QStringLiteral("280");
    ASSERT_TRUE(ProductStore::save(r, kModeEdit, false, shown).ok);
  };
  const struct {
    int method;
    bool bought;       // the purchase; else the buy price
    const char* cost;  // of 풀 at the query after the change
  } cases[] = {
      {kCostFifo, true, "300"},     {kCostFifo, false, "280"},  {kCostAverage, true, "300"},
      {kCostAverage, false, "280"}, {kCostBuyPrice, true, "0"}, {kCostBuyPrice, false, "280"},
  };
  ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QString::number(kWindowMonth)));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.method) + (c.bought ? " bought" : " priced"));
    exec(
        "DELETE FROM buy WHERE pcode = '100009';"
        "UPDATE product_d SET buyprice = 0 WHERE pcode = '100009';"
        "UPDATE invn_base SET price = 0 WHERE pcode = '100009';"
        "UPDATE sale SET cost = 0");
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(c.method)));
    RunCounter counter;
    openCosting(&counter);
    query();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(glueCost(), "0");

    if (c.bought)
      buyAt300();
    else
      buyPrice280();
    query();
    EXPECT_EQ(glueCost(), c.cost);
    const int runs = counter.runs;
    query();
    EXPECT_EQ(counter.runs, runs);
    EXPECT_EQ(glueCost(), c.cost);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
    CloseChildForm(window);
    WindowDriver::flushDeletes();
  }
}

// First in, first out takes a line short of stock from the next layer
// received, even one dated after it: a receipt of any day of the period
// can cost a line left at 0. 풀 (no stock, buy price 0) sold 1 on the
// 10th; the first query leaves it at 0; then 5 come in on the 20th at 300,
// through each store that receives stock as its window saves.
TEST_F(ProfitTest, AReceiptDatedAfterALineLeftAtZeroCostsItAtTheNextQuery) {
  startMain();
  exec(
      "INSERT INTO product_m (code, name, norm, unit, taxmode, ptype) VALUES"
      " ('100009', '풀', '', '개', 0, 0), ('100010', '풀원료', '', 'kg', 0, 2);"
      "INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('100009', 1, 0),"
      " ('100010', 1, 300);"
      "INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('100009', '100010', 1);"
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, dealdate,"
      " amount, tax, total, tcode) VALUES ('260110000009', 1, '000001', 1, '100009', '풀', '',"
      " 1, 900, '2026-01-10', 900, 0, 900, 1);");
  const QString day = QStringLiteral("2026-01-20");
  const QString glue = QStringLiteral("100009");
  // The purchase line the purchase cases type over.
  std::optional<slip::SlipLine> bought;
  const struct {
    const char* what;
    std::function<void()> before;  // written before the first query, if any
    std::function<void()> after;
  } cases[] = {
      {"a purchase of 5 at 300", nullptr,
       [&] {
         bought = enterGlue(QStringLiteral("20"));
         ASSERT_TRUE(bought);
         ASSERT_TRUE(typeOver(*bought, slip::kColQnt, 5));
         ASSERT_TRUE(typeOver(*bought, slip::kColPrice, 300));
       }},
      // Entered before the first query: its run costs the line from that
      // layer at 0, and only the price typed over it afterwards changes.
      {"a purchase of 5 at 0 priced 300 afterwards",
       [&] {
         bought = enterGlue(QStringLiteral("20"));
         ASSERT_TRUE(bought);
         ASSERT_TRUE(typeOver(*bought, slip::kColQnt, 5));
       },
       [&] { ASSERT_TRUE(typeOver(*bought, slip::kColPrice, 300)); }},
      {"an adjustment of 5 in at 300", nullptr,
       [&] {
         InvnEdit in;
         in.dealdate = day;
         in.scode = 1;
         in.pcode = glue;
         in.qnt = 5;
         in.price = 300;
         ASSERT_EQ(InsertInvnEdit(in), AdjustWrite::Done);
       }},
      // A new move is one piece at the buy price (0); quantity and price are
      // typed over it.
      {"a move of 5 at 300 from 제2창고", nullptr,
       [&] {
         StockMove move;
         move.dealdate = day;
         move.source = 2;
         move.target = 1;
         move.pcode = glue;
         ASSERT_EQ(InsertMove(move), MoveWrite::Done);
         move.qnt = 5;
         ASSERT_EQ(UpdateMove(move.code, MoveColumn::Quantity, move), MoveWrite::Done);
         move.price = 300;
         ASSERT_EQ(UpdateMove(move.code, MoveColumn::Price, move), MoveWrite::Done);
       }},
      // 풀 is made of one 풀원료, raw and bought at 300; a new entry is one
      // unit made, its total typed over it.
      {"a production of 5 at 300", nullptr,
       [&] {
         MakeEntry made;
         made.scode = 1;
         made.dealdate = day;
         made.pcode = glue;
         ASSERT_EQ(InsertMakeEntry(made), MakeWrite::Done);
         ASSERT_EQ(made.price, 300);
         made.qnt = 5;
         ASSERT_EQ(UpdateMakeEntry(made.code, MakeColumn::Total, made), MakeWrite::Done);
       }},
  };
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(kCostFifo)));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec(
        "DELETE FROM buy WHERE pcode = '100009'; DELETE FROM invn_edit WHERE pcode = '100009';"
        " DELETE FROM invn_move WHERE pcode = '100009';"
        " DELETE FROM makelist_m WHERE pcode = '100009'; UPDATE sale SET cost = 0");
    if (c.before) c.before();
    RunCounter counter;
    openCosting(&counter);
    query();
    EXPECT_EQ(counter.runs, 1);
    EXPECT_EQ(glueCost(), "0");

    c.after();
    query();
    EXPECT_EQ(counter.runs, 2);
    EXPECT_EQ(glueCost(), "300");
    query();
    EXPECT_EQ(counter.runs, 2);
    EXPECT_EQ(glueCost(), "300");
    // What a run of the month gives the line.
    ASSERT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-01-01"),
                               QStringLiteral("2026-01-31"), true, nullptr));
    EXPECT_EQ(number("SELECT cost FROM sale WHERE code = '260110000009'"), 300);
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
