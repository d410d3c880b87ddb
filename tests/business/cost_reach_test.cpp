// How far a record of first in, first out stands for a later start. A walk
// from a later day of the same base month takes the lines between the two
// starts into its sums before the period, one a kind in the kinds' order.
// Takings commute; stock put back does not: put back after a taking that
// emptied a layer, it goes into the next layer holding stock. So stock put
// back before the later start, by a sum before the recording run's start
// or by a line of its period, of each kind that can put stock back, keeps
// the record from standing for that start, and AutoCalc walks the product
// again.
//
// In every case P holds three layers, 1 at 10, 1 at 100 and 1 at 200,
// bought in February, and is sold on 03-02 (T1) and 03-10 (X). Q, without
// stock or buy price, is sold on 03-05 and left at 0 by every run. The
// first query of March starts at T1 and records P from 03-02; it costs
// every line of P, so the next query's long way starts at Q's line, past
// the stock put back, and the walk from there costs X otherwise. A record
// standing for that start leaves X as the earlier walk costed it, which the
// check of each query against the long way tells.
//
// A sum of sales before the start that puts stock back has no case: the
// sales' sum is the walk's first outgoing, no taking comes before it, and
// the walks from either start cost every line alike.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "business/costing/cost_of_sales.h"
#include "core/database.h"
#include "core/settings_table.h"
#include "costing_fixture.h"
#include "program_fixture.h"

namespace cost_reach {

using costing_test::longWayLines;
using costing_test::longWayStart;
using costing_test::query;

const QString kP = QStringLiteral("P00001");
const QString kQ = QStringLiteral("Q00001");
// The product P goes into as a component.
const QString kMade = QStringLiteral("M00001");
const QString kFrom = QStringLiteral("2026-03-01");
const QString kTo = QStringLiteral("2026-03-31");
// The first query's start (T1) and the next one's (Q's line).
const QString kEarlier = QStringLiteral("2026-03-02");
const QString kLater = QStringLiteral("2026-03-05");

// An entry making one of kMade that takes back one of P from its
// components.
void componentPutBack(const QString& date) {
  costing_test::produced(kMade, date, 1, 0, {{kP, -1, -1}});
}

// A move from warehouse 1 to 2 whose quantity out is -1: warehouse 1 gets
// one back.
void movePutBack(const QString& date) { costing_test::moved(kP, date, -1, 100, 1, 2); }

struct ReachCase {
  const char* what;
  // P's rows besides its purchases, T1 and X.
  std::function<void()> rows;
  double fromEarlier;  // X's cost by the walk from 03-02
  double fromLater;    // by the walk from 03-05
};

// X's costs worked out by hand.
std::vector<ReachCase> reachCases() {
  const auto soldBefore = [] {
    costing_test::sold(QStringLiteral("SP"), kP, QStringLiteral("2026-02-10"), 1);
  };
  const auto soldBetween = [] {
    costing_test::sold(QStringLiteral("T2"), kP, QStringLiteral("2026-03-04"), 1);
  };
  return {
      // Before 03-02 the sales' sum (SP) takes the layer at 10 and the sum
      // putting back returns one into the layer at 100, whose two T1 and X
      // share. From 03-05 T1 joins the sales' sum, which takes the layers at
      // 10 and 100, and the one put back goes into the layer at 200.
      {"before the start: the moves' sum",
       [=] {
         soldBefore();
         movePutBack(QStringLiteral("2026-02-15"));
       },
       100, 200},
      {"before the start: the components' sum",
       [=] {
         soldBefore();
         componentPutBack(QStringLiteral("2026-02-15"));
       },
       100, 200},
      // From 03-02 T1 takes the layer at 10 and the return goes into the
      // layer at 100, which X takes; from 03-05 the two cancel out in the
      // sales' sum, and X takes the layer at 10.
      {"in the period: a sales return",
       [] { costing_test::sold(QStringLiteral("R1"), kP, QStringLiteral("2026-03-03"), -1); }, 100,
       10},
      // From 03-02 T1 takes the layer at 10, the one put back on 03-03 goes
      // into the layer at 100, whose two T2 and X share. From 03-05 the
      // sales' sum, T1 and T2, takes the layers at 10 and 100 before the sum
      // putting back comes, which returns one into the layer at 200.
      {"in the period: a move whose quantity out is negative",
       [=] {
         movePutBack(QStringLiteral("2026-03-03"));
         soldBetween();
       },
       100, 200},
      {"in the period: a component line of negative quantity",
       [=] {
         componentPutBack(QStringLiteral("2026-03-03"));
         soldBetween();
       },
       100, 200},
  };
}

class CostReachTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    costing_test::setting(Setting::CostMethod, kCostFifo);
    costing_test::setting(Setting::CostMethodSub, 0);
    costing_test::setting(Setting::PriDec, 0);
  }
};

TEST_F(CostReachTest, StockPutBackBeforeALaterStartKeepsTheRecordFromStandingForIt) {
  for (const ReachCase& c : reachCases()) {
    SCOPED_TRACE(c.what);
    costing_test::clearMovements();
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_d WHERE pcode IN ('P00001', 'Q00001', 'M00001')"));
    ExecOrThrow(
        QStringLiteral("DELETE FROM product_m WHERE code IN ('P00001', 'Q00001', 'M00001')"));
    costing_test::product(kP, 0);
    costing_test::product(kQ, 0);
    costing_test::product(kMade, 0);
    costing_test::bought(QStringLiteral("B1"), kP, QStringLiteral("2026-02-01"), 1, 10);
    costing_test::bought(QStringLiteral("B2"), kP, QStringLiteral("2026-02-01"), 1, 100);
    costing_test::bought(QStringLiteral("B3"), kP, QStringLiteral("2026-02-01"), 1, 200);
    costing_test::sold(QStringLiteral("T1"), kP, kEarlier, 1);
    costing_test::sold(QStringLiteral("SQ"), kQ, kLater, 1);
    costing_test::sold(QStringLiteral("X"), kP, QStringLiteral("2026-03-10"), 1);
    c.rows();

    ASSERT_EQ(longWayStart(kFrom, kTo), kEarlier);
    EXPECT_TRUE(query(kFrom, kTo));
    ASSERT_EQ(longWayStart(kFrom, kTo), kLater);
    // The teeth: the two walks cost X apart, whatever AutoCalc does.
    const QMap<QString, double> earlier = longWayLines(kEarlier, kTo);
    const QMap<QString, double> later = longWayLines(kLater, kTo);
    EXPECT_EQ(earlier.value(QStringLiteral("sale X")), c.fromEarlier);
    EXPECT_EQ(later.value(QStringLiteral("sale X")), c.fromLater);

    EXPECT_TRUE(query(kFrom, kTo));
    EXPECT_EQ(costing_test::placeLines(1).value(QStringLiteral("sale X")), c.fromLater);
    EXPECT_FALSE(query(kFrom, kTo));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  }
}

}  // namespace cost_reach
