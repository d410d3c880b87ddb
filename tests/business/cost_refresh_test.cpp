// AutoCalc against the long way. Before a report sums the costs AutoCalc
// runs the stored method from the earliest line at 0 of the period that
// the method costs to the period's end, or does nothing where there is no
// such line: that is the long way. Whatever it passes over, it must leave
// every line of the place — each sales line's cost and each issuing
// adjustment's unit cost — exactly as the long way leaves it from the same
// state. Each query of a case is checked so: the long way from the start
// taken before the query, run on the state the query left (in a
// transaction rolled back after), changes nothing.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "business/costing/cost_of_sales.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "costing_fixture.h"
#include "program_fixture.h"
#include "rules_fixture.h"
#include "test_database.h"
#include "tools/month_closing.h"

namespace {

using namespace costing_test;

const QString kP = QStringLiteral("P00001");
const QString kQ = QStringLiteral("Q00001");
const QString kR = QStringLiteral("R00001");

bool march() { return query(QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")); }

double cost(const char* code) {
  return GetSQLValue(QStringLiteral("SELECT cost FROM sale WHERE code = ?"),
                     {QString::fromLatin1(code)})
      .toDouble();
}

void typeOver(const char* code, double qnt) {
  ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = ? WHERE code = ?"),
              {qnt, QString::fromLatin1(code)});
}

// P bought 1 at `first` and 1 at 100 on 03-01, sold 1 on 03-02, taken back
// on 03-03 and sold again on 03-05; Q, no stock and no buy price, sold on
// 03-04 and left at 0 by every run.
void saleAndReturn(double first) {
  product(kP, 0);
  product(kQ, 0);
  bought(QStringLiteral("B1"), kP, QStringLiteral("2026-03-01"), 1, first);
  bought(QStringLiteral("B2"), kP, QStringLiteral("2026-03-01"), 1, 100);
  sold(QStringLiteral("S1"), kP, QStringLiteral("2026-03-02"), 1);
  sold(QStringLiteral("S2"), kP, QStringLiteral("2026-03-03"), -1);
  sold(QStringLiteral("S3"), kP, QStringLiteral("2026-03-05"), 1);
  sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-03-04"), 1);
}

// P, no stock and no buy price, sold on 03-02 and left at 0 by every run:
// it starts every long way of March. Q bought 5 at 300 on 03-01 and sold 1
// on 03-05.
void lineAtZeroBesideAPurchase() {
  product(kP, 0);
  product(kQ, 0);
  sold(QStringLiteral("SP"), kP, QStringLiteral("2026-03-02"), 1);
  bought(QStringLiteral("BQ"), kQ, QStringLiteral("2026-03-01"), 5, 300);
  sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-03-05"), 1);
}

// Q, bought 5 at 300 on 03-01 (its buy price 280), sold 1 on 03-10 and
// costed by March's report; then `lineAtZero` leaves a line at 0 on 03-02
// that no run costs, and the same report again starts no run. `correct`
// changes what Q's line is costed from: the next report costs it at
// `corrected`, and the one after starts no run.
void lineAtZeroBeforeACorrection(const std::function<void()>& lineAtZero,
                                 const QString& correct, double corrected) {
  product(kQ, 280);
  bought(QStringLiteral("BQ"), kQ, QStringLiteral("2026-03-01"), 5, 300);
  sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-03-10"), 1);
  EXPECT_TRUE(march());
  lineAtZero();
  march();
  EXPECT_EQ(cost("SH"), 0);
  EXPECT_FALSE(march());
  ExecOrThrow(correct);
  EXPECT_TRUE(march());
  EXPECT_EQ(cost("SQ"), corrected);
  EXPECT_FALSE(march());
}

struct Case {
  const char* what;
  int method;
  int sub;
  std::function<void()> story;
};

std::vector<Case> cases() {
  return {
      // The walk from 03-04 takes S1 and its return as one sum, which
      // cancels out: S3 would take the free layer. The long way starts at
      // S1, still at 0, and S3 costs 100.
      {"an unrelated line typed over after a sale and its return", kCostFifo, 0,
       [] {
         saleAndReturn(0);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S3"), 100);
         typeOver("SQ", 2);
         march();
         EXPECT_EQ(cost("S3"), 100);
       }},
      // Costed, S1 no longer starts the long way: SQ does, and from there
      // S3 takes the layer at 10. The same query again runs for P alone.
      {"the start moved past a return by the query's own run", kCostFifo, 0,
       [] {
         saleAndReturn(10);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S1"), 10);
         EXPECT_EQ(cost("S3"), 100);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S3"), 10);
         EXPECT_FALSE(march());
       }},
      // Without the return P takes the same layers from either start.
      {"the start moved past takings alone", kCostFifo, 0,
       [] {
         saleAndReturn(10);
         ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = 'S2'"));
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S3"), 100);
         EXPECT_FALSE(march());
       }},
      // February closed: the walk from March starts from its layers, which
      // hold nothing of P.
      {"a closed month", kCostFifo, 0,
       [] {
         product(kP, 0);
         product(kQ, 0);
         bought(QStringLiteral("B1"), kP, QStringLiteral("2026-02-01"), 1, 0);
         bought(QStringLiteral("B2"), kP, QStringLiteral("2026-02-02"), 1, 100);
         sold(QStringLiteral("S1"), kP, QStringLiteral("2026-02-10"), 2);
         sold(QStringLiteral("S3"), kP, QStringLiteral("2026-03-05"), 1);
         sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-02-15"), 1);
         sold(QStringLiteral("SR"), kQ, QStringLiteral("2026-03-10"), 1);
         ASSERT_TRUE(CloseMonths(QStringLiteral("2026-02"), QStringLiteral("2026-02")));
         const auto both = [] {
           return query(QStringLiteral("2026-02-01"), QStringLiteral("2026-03-31"));
         };
         EXPECT_TRUE(both());
         EXPECT_EQ(cost("S3"), 100);
         typeOver("SR", 2);
         both();
         EXPECT_EQ(cost("S3"), 100);
       }},
      // A record from February stands for no start in March once March
      // starts from the month layers of a closing.
      {"a month closed after the run", kCostFifo, 0,
       [] {
         product(kP, 0);
         product(kQ, 0);
         product(kR, 50);
         bought(QStringLiteral("B1"), kP, QStringLiteral("2026-02-01"), 1, 0);
         bought(QStringLiteral("B2"), kP, QStringLiteral("2026-02-02"), 1, 100);
         sold(QStringLiteral("N1"), kR, QStringLiteral("2026-02-05"), 1);
         sold(QStringLiteral("S1"), kP, QStringLiteral("2026-02-10"), 2);
         sold(QStringLiteral("SR"), kQ, QStringLiteral("2026-03-10"), 1);
         sold(QStringLiteral("S3"), kP, QStringLiteral("2026-03-15"), 1);
         const auto both = [] {
           return query(QStringLiteral("2026-02-01"), QStringLiteral("2026-03-31"));
         };
         EXPECT_TRUE(both());
         EXPECT_EQ(cost("S3"), 100);
         ASSERT_TRUE(CloseMonths(QStringLiteral("2026-02"), QStringLiteral("2026-02")));
         EXPECT_TRUE(both());
         EXPECT_EQ(cost("S3"), 0);
       }},
      // A line that no run costs still starts the long way at its date: H's
      // line of a hidden product, a line of quantity 0, and under the
      // registered price a line of a product without a price row at the
      // place. Q's costs follow each correction of what they are made of.
      {"a hidden product's line at 0 before a corrected purchase", kCostFifo, 0,
       [] {
         lineAtZeroBeforeACorrection(
             [] {
               product(kR, 0);
               sold(QStringLiteral("SH"), kR, QStringLiteral("2026-03-02"), 1);
               ExecOrThrow(
                   QStringLiteral("UPDATE product_m SET hidden = 1 WHERE code = 'R00001'"));
             },
             QStringLiteral("UPDATE buy SET price = 250, total = 1250 WHERE code = 'BQ'"), 250);
       }},
      {"a line of quantity 0 before a corrected purchase", kCostFifo, 0,
       [] {
         lineAtZeroBeforeACorrection(
             [] {
               product(kR, 40);
               sold(QStringLiteral("SH"), kR, QStringLiteral("2026-03-02"), 0);
             },
             QStringLiteral("UPDATE buy SET price = 250, total = 1250 WHERE code = 'BQ'"), 250);
       }},
      {"a line without a price row before a changed buy price", kCostBuyPrice, 0,
       [] {
         lineAtZeroBeforeACorrection(
             [] {
               rules_test::addProduct(kR, QStringLiteral("품목R"), QString(), 1, QString(), 0, 0);
               sold(QStringLiteral("SH"), kR, QStringLiteral("2026-03-02"), 1);
               EXPECT_EQ(cost("SQ"), 280);
             },
             QStringLiteral("UPDATE product_d SET buyprice = 260 WHERE pcode = 'Q00001'"), 260);
       }},
      // Q's purchase corrected: P's line at 0 still starts the long way.
      {"the corrected purchase of another product, first in first out", kCostFifo, 0,
       [] {
         lineAtZeroBesideAPurchase();
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 300);
         EXPECT_FALSE(march());
         ExecOrThrow(QStringLiteral("UPDATE buy SET price = 250, total = 1250 WHERE code = 'BQ'"));
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 250);
       }},
      {"the corrected purchase of another product, the month's average", kCostAverage, kWindowMonth,
       [] {
         product(kP, 0);
         product(kQ, 0);
         sold(QStringLiteral("SP"), kP, QStringLiteral("2026-03-02"), 1);
         boughtTotal(QStringLiteral("BQ"), kQ, QStringLiteral("2026-03-01"), 5, 1500);
         sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-03-05"), 1);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 300);
         ExecOrThrow(QStringLiteral("UPDATE buy SET total = 1250 WHERE code = 'BQ'"));
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 250);
       }},
      // The window's run from 03-04 leaves S3 at 0 (S1 and its return
      // cancel out before it); the report of March starts at S1 again.
      {"the window's run of a later part, then the report of the period", kCostFifo, 0,
       [] {
         saleAndReturn(0);
         EXPECT_TRUE(march());
         ASSERT_TRUE(RunCostOfSales(kCostFifo, 0, QStringLiteral("2026-03-04"),
                                    QStringLiteral("2026-03-31"), true, nullptr));
         EXPECT_EQ(cost("S3"), 0);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S3"), 100);
       }},
      // P short of stock draws on the purchase of April when the walk
      // reads to April.
      {"a query of another end", kCostFifo, 0,
       [] {
         product(kP, 0);
         sold(QStringLiteral("S1"), kP, QStringLiteral("2026-03-10"), 1);
         bought(QStringLiteral("B1"), kP, QStringLiteral("2026-04-05"), 5, 300);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S1"), 0);
         EXPECT_FALSE(march());
         EXPECT_TRUE(query(QStringLiteral("2026-03-01"), QStringLiteral("2026-04-30")));
         EXPECT_EQ(cost("S1"), 300);
       }},
      // The averages of a longer period stand for a part of it.
      {"a query of part of the period, the day's average", kCostAverage, kWindowDay,
       [] {
         product(kP, 0);
         product(kQ, 0);
         sold(QStringLiteral("SP"), kP, QStringLiteral("2026-03-02"), 1);
         boughtTotal(QStringLiteral("BQ"), kQ, QStringLiteral("2026-03-12"), 2, 500);
         sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-03-12"), 1);
         EXPECT_TRUE(march());
         EXPECT_FALSE(query(QStringLiteral("2026-03-02"), QStringLiteral("2026-03-20")));
         EXPECT_EQ(cost("SQ"), 250);
       }},
      // An average of 0.4 is 0 at no decimals and 0.4 at one.
      {"the decimals raised, the average", kCostAverage, kWindowDay,
       [] {
         product(kP, 0);
         boughtTotal(QStringLiteral("BP"), kP, QStringLiteral("2026-03-10"), 5, 2);
         sold(QStringLiteral("S1"), kP, QStringLiteral("2026-03-10"), 10);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S1"), 0);
         setting(Setting::PriDec, 1);
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("S1"), 4);
       }},
      // The unit cost of an issuing adjustment is rounded at the price
      // decimals too; P's line at 0 starts the long way.
      {"the decimals raised, an adjustment out", kCostFifo, 0,
       [] {
         product(kP, 0);
         product(kQ, 0);
         sold(QStringLiteral("SP"), kP, QStringLiteral("2026-03-02"), 1);
         bought(QStringLiteral("BQ"), kQ, QStringLiteral("2026-03-01"), 5, 0.4);
         adjusted(kQ, QStringLiteral("2026-03-05"), -1, 0);
         EXPECT_TRUE(march());
         EXPECT_EQ(adjustmentPrices().toStdString(), "0");
         setting(Setting::PriDec, 1);
         EXPECT_TRUE(march());
         EXPECT_EQ(adjustmentPrices().toStdString(), "0.4");
       }},
      // Q costed, hidden, its purchase corrected, and shown again.
      {"a hidden product shown again", kCostFifo, 0,
       [] {
         lineAtZeroBesideAPurchase();
         EXPECT_TRUE(march());
         ExecOrThrow(QStringLiteral("UPDATE product_m SET hidden = 1 WHERE code = 'Q00001'"));
         ExecOrThrow(QStringLiteral("UPDATE buy SET price = 250, total = 1250 WHERE code = 'BQ'"));
         march();
         EXPECT_EQ(cost("SQ"), 300);
         ExecOrThrow(QStringLiteral("UPDATE product_m SET hidden = 0 WHERE code = 'Q00001'"));
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 250);
       }},
      // A cost is the runs' to write: one typed over is costed again.
      {"a cost written by hand", kCostBuyPrice, 0,
       [] {
         product(kP, 0);
         product(kQ, 70);
         sold(QStringLiteral("SP"), kP, QStringLiteral("2026-03-02"), 1);
         sold(QStringLiteral("SQ"), kQ, QStringLiteral("2026-03-05"), 2);
         EXPECT_TRUE(march());
         ExecOrThrow(QStringLiteral("UPDATE sale SET cost = 99 WHERE code = 'SQ'"));
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 140);
       }},
      // The database was used by a program that does not keep the records'
      // triggers (or an older set of them) while a purchase was corrected.
      {"a database with an older trigger set", kCostFifo, 0,
       [] {
         lineAtZeroBesideAPurchase();
         EXPECT_TRUE(march());
         dropRecordTriggers(QStringLiteral("costrun"));
         makeOlderTrigger(QStringLiteral("zerocost_buy_ins"),
                          QStringLiteral("belmoor_zerocost_buy"));
         ExecOrThrow(QStringLiteral("UPDATE buy SET price = 250, total = 1250 WHERE code = 'BQ'"));
         EXPECT_TRUE(march());
         EXPECT_EQ(cost("SQ"), 250);
         EXPECT_FALSE(march());
       }},
  };
}

class CostRefreshTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_sLockMon = QStringLiteral("000000");
  }
};

TEST_F(CostRefreshTest, AutoCalcLeavesEveryLineAsTheLongWayLeavesIt) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    clearMovements();
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_d WHERE pcode IN ('P00001', 'Q00001',"
                       " 'R00001')"));
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_m WHERE code IN ('P00001', 'Q00001',"
                       " 'R00001')"));
    if (IsMonthClosed(QStringLiteral("2026-02"))) {
      ASSERT_TRUE(ReopenFrom(QStringLiteral("2026-02")));
    }
    setting(Setting::PriDec, 0);
    setting(Setting::CostMethod, c.method);
    setting(Setting::CostMethodSub, c.sub);
    c.story();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    seam.boxes.clear();
  }
}

}  // namespace
