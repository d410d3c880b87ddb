/*
 * Runs the first-in-first-out costing of March 2026 over hand-written stock movements. For each
 * case it checks three things: the cost written on each sales line, the unit price written on each
 * negative adjustment, and the layers a fresh StockWalk finds afterwards. The cases form one table
 * of WalkCase entries. Each test loops over that table, wipes the movements with startCase, writes
 * the case's rows and then runs the code under test. A second test builds the stock valuation from
 * the same rows and expects the same layers, and a third checks that decimal quantities used up
 * leave exactly zero.
 */
#include <gtest/gtest.h>

#include <functional>

#include "business/costing/cost_of_sales.h"
#include "business/costing/stock_valuation.h"
#include "business/costing/stock_walk.h"
#include "core/session.h"
#include "core/session_options.h"
#include "costing_fixture.h"
#include "program_fixture.h"

namespace {

// The first-in-first-out cost of sales of March 2026 at place 1, case by
// case on movements written by hand, every figure worked out by hand.
class CostingWalkTest : public ProgramFolderTest {
 protected:
  // Place 1 is the session's place for every case. With g_nPriDec at 0 the adjustment price is
  // expected whole: 650 over 7 units, about 92.86, is expected as 93.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_nPriDec = 0;
    openReportDatabase();
  }
  // All cases of a test run in one fixture, so each case must wipe the movements and the two
  // product codes the cases use before it writes its own rows; otherwise an earlier case's layers
  // would feed the next walk.
  static void startCase() {
    costing_test::clearMovements();
    ExecOrThrow(QStringLiteral("DELETE FROM product_d WHERE pcode IN ('A00001', 'C00001')"));
    ExecOrThrow(QStringLiteral("DELETE FROM product_m WHERE code IN ('A00001', 'C00001')"));
  }
};

// One costing case. The three expected strings are compared whole and space-separated, so both the
// order and the count of entries matter.
struct WalkCase {
  const char* what;
  std::function<void()> rows;
  const char* costs;        // every sales line, "code=cost"
  const char* adjustments;  // the unit price of every negative adjustment
  const char* layers;       // what the walk leaves, "product/warehouse/indate/price:remaining"
};

// The costed period; movements dated before kFrom only form the opening, as the February cases
// show.
const QString kFrom = QStringLiteral("2026-03-01");
const QString kTo = QStringLiteral("2026-03-31");

// Each expected figure follows from taking the oldest layer first. The first case sells 7 from 5
// at 100 and 5 at 120, costing 5×100 + 2×120 = 740 and leaving 0 and 3.
std::vector<WalkCase> walkCases() {
  using namespace costing_test;
  const QString a = QStringLiteral("A00001");
  const QString c = QStringLiteral("C00001");
  return {
      {"layers are taken oldest first",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 5, 100);
         bought("B2", a, "2026-03-02", 5, 120);
         sold("S1", a, "2026-03-10", 7);
       },
       "S1=740", "", "A00001/1/2026-03-01/100:0 A00001/1/2026-03-02/120:3"},
      {"a sale beyond the stock drives the last layer negative at its price",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 10, 100);
         sold("S1", a, "2026-03-10", 15);
       },
       "S1=1500", "", "A00001/1/2026-03-01/100:-5"},
      {"a sales return goes back into the first layer holding stock",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 5, 100);
         bought("B2", a, "2026-03-02", 5, 120);
         sold("S1", a, "2026-03-10", -3);
       },
       "S1=-300", "", "A00001/1/2026-03-01/100:8 A00001/1/2026-03-02/120:5"},
      {"a purchase return nets against the latest same-price layers",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 3, 100);
         bought("B2", a, "2026-03-05", 2, 100);
         // The return of 4 at 100 takes 2 from B2 first and then 2 from B1, leaving B1 with 1,
         // which S1 takes at 100.
         bought("B3", a, "2026-03-10", -4, 100);
         sold("S1", a, "2026-03-20", 1);
       },
       "S1=100", "",
       "A00001/1/2026-03-01/100:0 A00001/1/2026-03-05/100:0 A00001/1/2026-03-10/100:0"},
      {"a return larger than its same-price layers keeps its rest as a negative layer",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 1, 100);
         // Only 1 at 100 can net, so the return keeps −3 as its own layer, and S1's 2 drive that
         // layer to −5.
         bought("B2", a, "2026-03-10", -4, 100);
         sold("S1", a, "2026-03-20", 2);
       },
       "S1=200", "", "A00001/1/2026-03-01/100:0 A00001/1/2026-03-10/100:-5"},
      {"a return of a price no layer has stays whole and is passed over",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 5, 100);
         // No layer holds price 90, so this −2 stays whole; S1 takes 5 at 100 and 1 at 110, 610 in
         // all.
         bought("B2", a, "2026-03-05", -2, 90);
         bought("B3", a, "2026-03-06", 3, 110);
         sold("S1", a, "2026-03-20", 6);
       },
       "S1=610", "",
       "A00001/1/2026-03-01/100:0 A00001/1/2026-03-05/90:-2 A00001/1/2026-03-06/110:2"},
      {"a sale before the period keeps its cost and lowers the opening",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-02-01", 10, 100);
         // S0 lies before the period in warehouse 1 and keeps its given cost of 123. It lowers the
         // opening to 6, so S1's 8 at 100 drives the layer to −2.
         sold("S0", a, "2026-02-15", 4, 1, 123);
         sold("S1", a, "2026-03-10", 8);
       },
       "S0=123 S1=800", "", "A00001/1/2026-02-01/100:-2"},
      {"an earlier sale takes a purchase received later in the period",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 5, 100);
         // B2 is received after S1's date yet still supplies its last 3: 5×100 + 3×120 = 860.
         bought("B2", a, "2026-03-20", 5, 120);
         sold("S1", a, "2026-03-10", 8);
       },
       "S1=860", "", "A00001/1/2026-03-01/100:0 A00001/1/2026-03-20/120:2"},
      {"a move enters the other warehouse at its price, or at the buy price when 0",
       [=] {
         product(a, 90);
         bought("B1", a, "2026-03-01", 10, 100);
         // Two moves from warehouse 1 to warehouse 2: 4 enter at 110, and 2 enter at the buy price
         // 90 because their price is 0. S1's 5 in warehouse 2 cost 4×110 + 1×90 = 530.
         moved(a, "2026-03-05", 4, 110, 1, 2);
         moved(a, "2026-03-06", 2, 0, 1, 2);
         sold("S1", a, "2026-03-10", 5, 2);
       },
       "S1=530", "",
       "A00001/1/2026-03-01/100:4 A00001/2/2026-03-05/110:0 A00001/2/2026-03-06/90:1"},
      {"adjustments: in at the buy price when 0, out at its layers' unit cost",
       [=] {
         product(a, 90);
         adjusted(a, "2026-03-01", 5, 0);
         bought("B1", a, "2026-03-02", 5, 100);
         // The −7 takes 5 at 90 and 2 at 100, 650 in all, written as a unit price of 650/7.
         adjusted(a, "2026-03-10", -7, 0);
       },
       "", "93", "A00001/1/2026-03-01/90:0 A00001/1/2026-03-02/100:3"},
      {"production makes a layer at its unit cost and consumes its components",
       [=] {
         product(a, 900);
         product(c, 40);
         bought("B1", c, "2026-03-01", 10, 50);
         // Making two units at 300 uses 4 of C00001. S2 then takes the remaining 6 at 50 and 1
         // more into −1, 7×50 = 350.
         produced(a, "2026-03-05", 2, 300, {{c, 4, 2}});
         sold("S1", a, "2026-03-10", 1);
         sold("S2", c, "2026-03-11", 7);
       },
       "S1=300 S2=350", "", "A00001/1/2026-03-05/300:1 C00001/1/2026-03-01/50:-1"},
      {"with no layer at all a sale and an adjustment take a shortage at the buy price",
       [=] {
         product(a, 70);
         product(c, 40);
         // With no layer at all, the shortage gets a layer dated 0000-00-00 at the buy price: 3×70
         // = 210 for the sale and a price of 40 for the adjustment.
         sold("S1", a, "2026-03-10", 3);
         adjusted(c, "2026-03-10", -2, 0);
       },
       "S1=210", "40", "A00001/1/0000-00-00/70:-3 C00001/1/0000-00-00/40:-2"},
      {"a sale the layers cost nothing is charged at the buy price",
       [=] {
         product(a, 70);
         bought("B1", a, "2026-03-01", 5, 0);
         sold("S1", a, "2026-03-10", 2);
       },
       "S1=140", "", "A00001/1/2026-03-01/0:3"},
      {"a start on the base month's first day: only its carried rows and later movements count",
       [=] {
         product(a, 90);
         bought("B0", a, "2026-02-10", 10, 999);
         // From the base month's first day, the February purchase at 999 is left out and only the
         // carried rows count. S1 takes the older carried 1 at 80 and then 2 at 100, 280.
         carried("202603", a, "2026-02-20", 5, 100);
         carried("202603", a, "2026-02-10", 1, 80);
         sold("S1", a, "2026-03-01", 3);
       },
       "S1=280", "", "A00001/1/2026-02-10/80:0 A00001/1/2026-02-20/100:3"},
  };
}

// No message box may be raised by the costing run; if one is, the box texts are joined into the
// failure output. The layers are then read by a separate StockWalk over the same filter.
TEST_F(CostingWalkTest, EachCaseCostsItsOutgoingsAndLeavesItsLayers) {
  for (const WalkCase& c : walkCases()) {
    SCOPED_TRACE(c.what);
    startCase();
    c.rows();
    // Boxes raised while writing the rows are dropped, so only the costing run's boxes are
    // checked.
    seam.boxes.clear();
    ASSERT_TRUE(RunCostOfSales(kCostFifo, 0, kFrom, kTo, true, nullptr));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(costing_test::saleCosts().toStdString(), std::string(c.costs));
    EXPECT_EQ(costing_test::adjustmentPrices().toStdString(), std::string(c.adjustments));

    costing::StockWalk walk(CostingFilter(kFrom, kTo));
    costing_test::LayerCollector layers;
    walk.run(layers, nullptr);
    EXPECT_EQ(layers.texts.join(QLatin1Char(' ')).toStdString(), std::string(c.layers));
  }
}

// The stock valuation of the same period walks as the costing did: its
// rows are the layers the costing left, and each adds up.
TEST_F(CostingWalkTest, TheValuationHoldsTheLayersTheCostingLeft) {
  for (const WalkCase& c : walkCases()) {
    SCOPED_TRACE(c.what);
    startCase();
    c.rows();
    ASSERT_TRUE(BuildStockValuation(CostingFilter(kFrom, kTo), kFrom, kTo, nullptr));
    QStringList rows;
    DbQuery layers(
        QStringLiteral("SELECT pcode, scode, indate, price, preqnt, inqnt, outqnt,"
                       " curqnt, amount FROM invnlist ORDER BY pcode, scode, indate, seq"),
        {}, g_oRptConn.get());
    // Every invnlist row must balance, curqnt = preqnt + inqnt − outqnt, and be valued at curqnt ×
    // price. The rows are ordered by product, warehouse, indate and seq so that their text lines
    // up with the walk's.
    while (layers.next()) {
      // Only the fields layerText prints are filled, which gives the same text format as the first
      // test.
      costing::Layer l;
      l.indate = layers.text(2);
      l.price = layers.number(3);
      l.curqnt = layers.number(7);
      rows << costing_test::layerText(layers.text(0), int(layers.number(1)), l);
      EXPECT_EQ(layers.number(7), layers.number(4) + layers.number(5) - layers.number(6))
          << rows.last().toStdString();
      EXPECT_EQ(layers.number(8), layers.number(7) * layers.number(3)) << rows.last().toStdString();
    }
    EXPECT_EQ(rows.join(QLatin1Char(' ')).toStdString(), std::string(c.layers));
  }
}

// Decimal quantities: a layer used up holds exactly 0 and a sum that
// cancels out takes nothing, so that the stock status's "재고 0 포함"
// unticked (`curqnt <> 0`) lists nothing for them and the costing charges
// what was taken. In binary 0.3 − 0.1 − 0.2 is −2.8e-17.
TEST_F(CostingWalkTest, DecimalQuantitiesUsedUpLeaveNothingInTheValuation) {
  using namespace costing_test;
  // g_nQntDec is set to 1 for these cases, which work in tenths.
  g_nQntDec = 1;
  const QString a = QStringLiteral("A00001");
  const struct {
    const char* what;
    std::function<void()> rows;
    const char* costs;
  } cases[] = {
      {"0.3 bought, 0.1 and 0.2 sold",
       [&] {
         product(a, 90);
         // S1 and S2 take 0.1 and 0.2 at 100, costing 10 and 20, and must leave the layer at
         // exactly 0.
         bought("B1", a, "2026-03-01", 0.3, 100);
         sold("S1", a, "2026-03-10", 0.1);
         sold("S2", a, "2026-03-11", 0.2);
       },
       "S1=10 S2=20"},
      {"0.1 and 0.2 sold and 0.3 returned before the period, nothing in stock",
       [&] {
         product(a, 90);
         // All three sales lie before the period and keep their given costs of 9, 18 and −27.
         // Their quantities sum to nothing, so no layer may stay nonzero.
         sold("S0", a, "2026-02-10", 0.1, 1, 9);
         sold("S1", a, "2026-02-11", 0.2, 1, 18);
         sold("S2", a, "2026-02-12", -0.3, 1, -27);
       },
       "S0=9 S1=18 S2=-27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startCase();
    c.rows();
    ASSERT_TRUE(RunCostOfSales(kCostFifo, 0, kFrom, kTo, true, nullptr));
    EXPECT_EQ(saleCosts().toStdString(), c.costs);
    ASSERT_TRUE(BuildStockValuation(CostingFilter(kFrom, kTo), kFrom, kTo, nullptr));
    // Counts the rows the stock status would list with zero stock left out; there must be none.
    EXPECT_EQ(GetSQLValueOn(g_oRptConn.get(),
                            QStringLiteral("SELECT COUNT(*) FROM invnlist WHERE curqnt <> 0"))
                  .toInt(),
              0);
  }
}

}  // namespace
