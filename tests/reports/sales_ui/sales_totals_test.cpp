// The six reports total one period alike where every line stands at its
// customer's place and every product has a class; where not, each differs
// only as it is meant to: the class report counts by the line's place and
// only products with a class, the monthly report needs no product row.
#include "platform/ui/SpreadGrid.h"
#include "reports/sales/sales_query.h"
#include "sales_fixture.h"

// Inside the reports' own namespace: their column and control names read
// unqualified, as in the reports.
namespace Sales {
namespace {

class SalesTotalsTest : public SalesWindowTest {
 protected:
  // Every report's supply amount of the period, by report, grouped by
  // person in charge where it has a choice (the grouping that loses lines
  // when customers without a valid one drop out).
  QStringList totals(int side) {
    const struct {
      const char* report;
      int grouping;
      int col;
    } reports[] = {{"date", 0, kDateAmount}, {"cust", 0, kCustAmount}, {"prod", 0, kProdAmount},
                   {"chrg", 0, kChrgAmount}, {"month", 1, kMonTotal},  {"pcls", -1, kClsAmount}};
    QStringList amounts;
    for (const auto& r : reports) {
      openReport(QLatin1String(r.report), side);
      if (r.grouping >= 0) clickOption(kSumType, r.grouping);
      query(kStart, kEnd);
      const QList<int> total = window->rowsOf(RowKind::Total);
      amounts << QStringLiteral("%1 %2").arg(
          QLatin1String(r.report), total.isEmpty()
                                       ? QStringLiteral("none")
                                       : grid()->sheet().displayText(total.first(), r.col));
    }
    return amounts;
  }
};

TEST_F(SalesTotalsTest, OnePeriodTotalsAlikeInEveryReport) {
  keepAgreeingLinesOnly();
  EXPECT_EQ(totals(1), (QStringList{"date 16,500", "cust 16,500", "prod 16,500", "chrg 16,500",
                                    "month 16,500", "pcls 16,500"}));
  EXPECT_EQ(totals(0), (QStringList{"date 52,000", "cust 52,000", "prod 52,000", "chrg 52,000",
                                    "month 52,000", "pcls 52,000"}));
}

TEST_F(SalesTotalsTest, TheClassAndMonthlyReportsDifferOnlyAsTheyAreMeantTo) {
  // 20,100 of the customers of place 1; the class report leaves out the
  // 2,600 typed by name (no class) and counts 가나's 1,000 written at place
  // 2 there; the monthly report adds the 700 of a product without a row.
  EXPECT_EQ(totals(1), (QStringList{"date 20,100", "cust 20,100", "prod 20,100", "chrg 20,100",
                                    "month 20,800", "pcls 16,500"}));
}

}  // namespace
}  // namespace Sales
