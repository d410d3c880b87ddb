/*
 * Runs the three costing entry points, RunCostOfSales, AutoCalc and RecalcProductionCost, at place
 * 1 against movement rows that the costing_test helpers write straight into their tables. Each
 * test clears the movements, writes its own rows and runs once or more. It then reads back what
 * the run left: sales costs, adjustment prices, progress calls, the message boxes gathered in
 * seam.boxes, and the connection's transaction level. PriceCase and BadRun hold the cases that
 * differ only in their data, and a single test loops over each table.
 */
#include <gtest/gtest.h>

#include <functional>

#include "business/costing/cost_of_sales.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "costing_fixture.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

using rules_test::RecordingProgress;

class CostingMethodsTest : public ProgramFolderTest {
 protected:
  // Every test starts at place 1, with no price decimals and with no movement rows, the sample's
  // included, so a run walks only the test's own rows.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_nPriDec = 0;
    costing_test::clearMovements();
  }
  // Reads a sales line's cost, which comes back as 0 for a code with no row.
  double cost(const QString& code) {
    return GetSQLValue(QStringLiteral("SELECT cost FROM sale WHERE code = ?"), {code}).toDouble();
  }
};

// One price-method case: the method and window, the rows it writes, the period run, and the
// expected saleCosts() text ("code=cost" by code).
struct PriceCase {
  const char* what;
  int method;
  int sub;
  std::function<void()> rows;
  const char* from;
  const char* to;
  const char* costs;
};

// Worked numbers: the month's average is (1100 + 660) / 15 = 117.33, rounded to 117 at no decimals
// and then taken 3 times, giving 351. Two months from 2006-01-15 give (1000 + 2000) / 20 = 150,
// times 2, giving 300. The year gives (400 + 900) / 10 = 130, times 2, giving 260.
std::vector<PriceCase> priceCases() {
  using namespace costing_test;
  const QString a = QStringLiteral("A00001");
  return {
      {"the buy price costs a return negative", kCostBuyPrice, 0,
       [=] {
         // A return of 2 at buy price 500 is costed -2 × 500 = -1000.
         product(a, 500);
         sold("S1", a, "2026-03-10", -2);
       },
       "2026-03-01", "2026-03-31", "S1=-1000"},
      {"the month's average of totals with VAT, rounded at the price decimals", kCostAverage,
       kWindowMonth,
       [=] {
         product(a, 500);
         boughtTotal("B1", a, "2026-03-02", 10, 1100);
         boughtTotal("B2", a, "2026-03-28", 5, 660);
         boughtTotal("B3", a, "2026-03-29", -5, 9999);    // a return never averages
         boughtTotal("B4", a, "2026-03-03", 5, 9999, 2);  // another place's
         boughtTotal("B5", a, "2026-04-01", 5, 9999);     // the next month
         sold("S1", a, "2026-03-10", 3);
       },
       "2026-03-01", "2026-03-31", "S1=351"},
      {"two months reach back over the year's turn", kCostAverage, kWindowTwoMonths,
       [=] {
         product(a, 500);
         // The November purchase lies outside the two-month window ending in January, so its 5000
         // never enters the average.
         boughtTotal("B1", a, "2005-11-30", 10, 5000);
         boughtTotal("B2", a, "2005-12-01", 10, 1000);
         boughtTotal("B3", a, "2006-01-31", 10, 2000);
         sold("S1", a, "2006-01-15", 2);
       },
       "2006-01-01", "2006-01-31", "S1=300"},
      {"the year's average, the year before left out", kCostAverage, kWindowYear,
       [=] {
         product(a, 500);
         boughtTotal("B1", a, "2025-12-31", 10, 9999);
         boughtTotal("B2", a, "2026-01-05", 4, 400);
         // A purchase later in the same year still counts toward the year's average, even though
         // it comes after the sale.
         boughtTotal("B3", a, "2026-12-20", 6, 900);
         sold("S1", a, "2026-06-10", 2);
       },
       "2026-06-01", "2026-06-30", "S1=260"},
      {"the day's average, and no purchase in the window", kCostAverage, kWindowDay,
       [=] {
         product(a, 500);
         // S1 shares 03-10 with B1 and is costed 800 / 4 = 200. S2 on 03-11 has no purchase that
         // day, so it falls back to the registered buy price of 500.
         boughtTotal("B1", a, "2026-03-10", 4, 800);
         sold("S1", a, "2026-03-10", 1);
         sold("S2", a, "2026-03-11", 1);
       },
       "2026-03-01", "2026-03-31", "S1=200 S2=500"},
      {"a stored window out of range counts as the day", kCostAverage, 7,
       [=] {
         product(a, 500);
         boughtTotal("B1", a, "2026-03-10", 4, 800);
         sold("S1", a, "2026-03-10", 1);
         sold("S2", a, "2026-03-11", 1);
       },
       "2026-03-01", "2026-03-31", "S1=200 S2=500"},
      {"a hidden product, an unregistered item and a product without a price row keep their cost",
       kCostBuyPrice, 0,
       [=] {
         product(a, 500, 1);
         rules_test::addProduct(QStringLiteral("N00001"));
         // Each line here is written with its own nonzero cost. The expected text shows that the
         // run leaves all four as they were.
         sold("S1", a, "2026-03-10", 1, 1, 7);
         sold("S2", QStringLiteral("000000"), "2026-03-10", 1, 1, 8);
         sold("S3", QStringLiteral("N00001"), "2026-03-10", 1, 1, 9);
         sold("S4", QStringLiteral("Z00001"), "2026-03-10", 1, 1, 10);
       },
       "2026-03-01", "2026-03-31", "S1=7 S2=8 S3=9 S4=10"},
  };
}

TEST_F(CostingMethodsTest, ThePriceMethodsCostEachLine) {
  for (const PriceCase& c : priceCases()) {
    SCOPED_TRACE(c.what);
    costing_test::clearMovements();
    // Removes the products as well as the movements, so that each case's product() call registers
    // them afresh with that case's price and hidden flag.
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode IN ('A00001', 'N00001')"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code IN ('A00001', 'N00001')"));
    c.rows();
    // Drops any box raised while the rows were written, so that only the run's own boxes remain.
    seam.boxes.clear();
    // A price method never touches an adjustment's price.
    const qint64 adjustment =
        costing_test::adjusted(QStringLiteral("A00001"), QStringLiteral("2026-03-10"), -1, 77);
    // The last argument is null, so this run reports no progress.
    EXPECT_TRUE(RunCostOfSales(c.method, c.sub, QLatin1String(c.from), QLatin1String(c.to), false,
                               nullptr));
    EXPECT_EQ(costing_test::saleCosts().toStdString(), std::string(c.costs));
    EXPECT_EQ(
        GetSQLValue(QStringLiteral("SELECT price FROM invn_edit WHERE code = ?"), {adjustment})
            .toDouble(),
        77);
  }
}

// S1 falls in February and the run covers March. Each method still returns true, shows one box,
// and leaves S1's written cost of 5 unchanged.
TEST_F(CostingMethodsTest, APeriodWithoutOutgoingsIsToldAndChangesNothing) {
  costing_test::product(QStringLiteral("A00001"), 500);
  costing_test::sold(QStringLiteral("S1"), QStringLiteral("A00001"), QStringLiteral("2026-02-10"),
                     1, 1, 5);
  for (int method : {kCostFifo, kCostAverage, kCostBuyPrice}) {
    seam.boxes.clear();
    EXPECT_TRUE(RunCostOfSales(method, 0, QStringLiteral("2026-03-01"),
                               QStringLiteral("2026-03-31"), false, nullptr));
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("기간내 출고자료가 존재하지 않습니다.")});
    EXPECT_EQ(cost(QStringLiteral("S1")), 5);
  }
}

TEST_F(CostingMethodsTest, ARunIsToldDoneWithItsProgressClosed) {
  costing_test::product(QStringLiteral("A00001"), 500);
  costing_test::sold(QStringLiteral("S1"), QStringLiteral("A00001"), QStringLiteral("2026-03-10"),
                     2);
  // The run over one sales line opens its progress with one step, takes that step and closes. S1
  // is then 2 × 500 = 1000.
  RecordingProgress progress;
  EXPECT_TRUE(RunCostOfSales(kCostBuyPrice, 0, QStringLiteral("2026-03-01"),
                             QStringLiteral("2026-03-31"), false, &progress));
  EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("open 원가 계산중(기본 매입가).../1"),
                                         QStringLiteral("step"), QStringLiteral("close")}));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("매출원가 계산이 완료되었습니다.")});
  EXPECT_EQ(cost(QStringLiteral("S1")), 1000);
}

// The last sales line's update fails: every cost stays as it was, the
// progress window closes, one box tells the failure and none the
// completion. On the server the failure comes back with a later flight or
// the commit.
TEST_F(CostingMethodsTest, AFailedUpdateLeavesEveryCostAsItWas) {
  using namespace costing_test;
  product(QStringLiteral("A00001"), 500);
  bought(QStringLiteral("B1"), QStringLiteral("A00001"), QStringLiteral("2026-03-01"), 100, 100);
  // There are 300 lines, each written with cost 1, and the refused line S300 sorts last. A cost
  // sum that is still 300 therefore shows that the updates which went through before it were
  // undone as well.
  for (int n = 1; n <= 300; ++n)
    sold(QStringLiteral("S%1").arg(n, 3, 10, QLatin1Char('0')), QStringLiteral("A00001"),
         QStringLiteral("2026-03-10"), 1, 1, 1);
  const qint64 adjustment = adjusted(QStringLiteral("A00001"), QStringLiteral("2026-03-20"), -1, 9);
  // Sets the database to refuse the UPDATE of S300's row and to return the given text, which the
  // test then expects to find inside the one box.
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("sale"), QStringLiteral("UPDATE"),
                                QStringLiteral("NEW.code = 'S300'"),
                                QStringLiteral("원가 기록 거부")));
  for (int method : {kCostFifo, kCostAverage, kCostBuyPrice}) {
    SCOPED_TRACE(method);
    seam.boxes.clear();
    RecordingProgress progress;
    EXPECT_FALSE(RunCostOfSales(method, 0, QStringLiteral("2026-03-01"),
                                QStringLiteral("2026-03-31"), false, &progress));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxTexts().first().contains(QStringLiteral("원가 기록 거부")))
        << seam.boxTexts().first().toStdString();
    EXPECT_EQ(progress.calls.last(), QStringLiteral("close"));
    // Neither the sales costs nor the adjustment's price of 9 have moved.
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT SUM(cost) FROM sale")).toDouble(), 300);
    EXPECT_EQ(
        GetSQLValue(QStringLiteral("SELECT price FROM invn_edit WHERE code = ?"), {adjustment})
            .toDouble(),
        9);
    // No transaction is left open after the failure.
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  }
}

struct BadRun {
  const char* what;
  int method;
  const char* from;
  const char* to;
  const char* told;
};

TEST_F(CostingMethodsTest, ABadMethodOrPeriodIsToldAndNothingRuns) {
  costing_test::product(QStringLiteral("A00001"), 500);
  costing_test::sold(QStringLiteral("S1"), QStringLiteral("A00001"), QStringLiteral("2026-03-10"),
                     2);
  // Each bad input is rejected before any costing: the run returns false, shows exactly its own
  // box, and S1 stays at 0.
  const BadRun runs[] = {
      {"no method", -1, "2026-03-01", "2026-03-31", "계산법을 선택하세요."},
      {"a method past the list", 3, "2026-03-01", "2026-03-31", "계산법을 선택하세요."},
      {"no such day", kCostFifo, "2026-02-30", "2026-03-31", "존재하지 않는 날짜입니다."},
      {"an empty date", kCostFifo, "2026-03-01", "", "존재하지 않는 날짜입니다."},
      {"the period backwards", kCostBuyPrice, "2026-03-31", "2026-03-01",
       "기간의 시작일이 종료일보다 늦습니다."},
  };
  for (const BadRun& r : runs) {
    SCOPED_TRACE(r.what);
    seam.boxes.clear();
    EXPECT_FALSE(
        RunCostOfSales(r.method, 0, QLatin1String(r.from), QLatin1String(r.to), false, nullptr));
    EXPECT_EQ(seam.boxTexts(), QStringList{QString::fromUtf8(r.told)});
    EXPECT_EQ(cost(QStringLiteral("S1")), 0);
  }
}

// AutoCalc costs from the earliest line still at 0 to the report's end, by
// the stored method, and says nothing.
TEST_F(CostingMethodsTest, AutoCalcCostsFromTheFirstUncostedLineSilently) {
  using namespace costing_test;
  // S1 and S3 are written with costs 42 and 43, and only S2 is left at 0. AutoCalc therefore runs
  // from S2's date, 03-10, to 03-31. That recosts S3 to 1 × 500 and S2 to 2 × 500, while S1,
  // earlier than the start, keeps its 42.
  product(QStringLiteral("A00001"), 500);
  product(QStringLiteral("H00001"), 500, 1);
  sold(QStringLiteral("S1"), QStringLiteral("A00001"), QStringLiteral("2026-03-05"), 1, 1, 42);
  sold(QStringLiteral("S2"), QStringLiteral("A00001"), QStringLiteral("2026-03-10"), 2);
  sold(QStringLiteral("S3"), QStringLiteral("A00001"), QStringLiteral("2026-03-31"), 1, 1, 43);
  // Stores method 2. The progress title matches the one ARunIsToldDone gets for kCostBuyPrice, and
  // the costs follow the buy price.
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QStringLiteral("2")));
  RecordingProgress progress;
  EXPECT_TRUE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), &progress));
  EXPECT_EQ(saleCosts().toStdString(), "S1=42 S2=1000 S3=500");
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // AutoCalc raises no box, yet it still drives the progress it is handed.
  EXPECT_EQ(progress.calls.first(), QStringLiteral("open 원가 계산중(기본 매입가).../2"));

  // A hidden product's line and a line of quantity 0 stay at 0 under every
  // method, and start the recalculation from their date at every query: S1,
  // after it, is costed by the method too. The same query again finds
  // nothing to walk.
  sold(QStringLiteral("S4"), QStringLiteral("H00001"), QStringLiteral("2026-03-02"), 1);
  // These two zero lines on 03-02 move the start before S1. The next run therefore recosts S1 from
  // its hand-written 42 to 500.
  sold(QStringLiteral("S5"), QStringLiteral("A00001"), QStringLiteral("2026-03-02"), 0);
  progress.calls.clear();
  EXPECT_TRUE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), &progress));
  EXPECT_EQ(saleCosts().toStdString(), "S1=500 S2=1000 S3=500 S4=0 S5=0");
  EXPECT_FALSE(progress.calls.isEmpty());
  progress.calls.clear();
  EXPECT_TRUE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), &progress));
  EXPECT_TRUE(progress.calls.isEmpty()) << progress.calls.join(QLatin1Char('|')).toStdString();

  // No run while another goes on.
  ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 0 WHERE code = 'S2'"));
  {
    // While this mark lives, both entry points return false. S2's 0 shows that nothing ran, and
    // the empty box list shows that nothing was told.
    const CostRunMark going;
    EXPECT_FALSE(AutoCalc(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), nullptr));
    EXPECT_FALSE(RunCostOfSales(kCostBuyPrice, 0, QStringLiteral("2026-03-01"),
                                QStringLiteral("2026-03-31"), false, nullptr));
  }
  EXPECT_EQ(cost(QStringLiteral("S2")), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(CostingMethodsTest, ProductionCostRollsUpItsComponents) {
  using namespace costing_test;
  product(QStringLiteral("P00001"), 0);
  // R is marked with product type 2 and M with type 1. M's price of 9999 is never used, because
  // its cost is rolled up from its BOM row instead: 2 of L at 625 each, giving 1250.
  product(QStringLiteral("R00001"), 300);
  ExecOrThrow(QStringLiteral("UPDATE product_m SET ptype = 2 WHERE code = 'R00001'"));
  // A semi-finished component rolled up from its own components: 1 250.
  product(QStringLiteral("M00001"), 9999);
  ExecOrThrow(QStringLiteral("UPDATE product_m SET ptype = 1 WHERE code = 'M00001'"));
  product(QStringLiteral("L00001"), 625);
  ExecOrThrow(
      QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('M00001',"
                     " 'L00001', 2)"));
  // A component without a price row at the place keeps its price.
  rules_test::addProduct(QStringLiteral("X00001"));
  const qint64 entry = produced(QStringLiteral("P00001"), QStringLiteral("2026-03-05"), 3, 0,
                                {{QStringLiteral("R00001"), 6, 2},
                                 {QStringLiteral("M00001"), 3, 1},
                                 {QStringLiteral("X00001"), 3, 1}});
  ExecOrThrow(QStringLiteral("UPDATE makelist_d SET price = 55 WHERE pcode = 'X00001'"));
  RecordingProgress progress;
  EXPECT_TRUE(RecalcProductionCost(&progress));
  // Each component line is read back with its price truncated to an integer, in pcode order, so
  // the whole result can be compared as one joined string.
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT pcode || ':' || CAST(price AS INTEGER) FROM"
                                    " makelist_d WHERE code = ? ORDER BY pcode"),
                     {entry}),
            QStringLiteral("M00001:1250,R00001:300,X00001:55"));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT price FROM makelist_m WHERE code = ?"), {entry})
                .toDouble(),
            1850);
  EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("open 생산원가 계산중.../1"),
                                         QStringLiteral("step"), QStringLiteral("close")}));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Another place has no entry.
  g_iOCode = 2;
  EXPECT_FALSE(RecalcProductionCost(nullptr));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("생산자료가 없습니다.")});
}

}  // namespace
