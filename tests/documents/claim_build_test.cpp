#include <gtest/gtest.h>

#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "documents/claim_statement.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tests/documents/claim_fixture.h"

using namespace claim_test;

namespace {

class ClaimBuildTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openReportDatabase();
    makeBusiness();
  }
};

struct BuildCase {
  const char* name;
  ClaimPeriod period;
  QStringList rows;
};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class ClaimBuildTable : public ClaimBuildTest, public ::testing::WithParamInterface<BuildCase> {};

// clang-format off
const BuildCase kBuildCases[] = {
  // C1 owes what was carried into May (100,000) and what it bought (20,000)
  // less what it paid (30,000) from May 1st to the day before the period.
  // A sale of 10,000 with a discount of 1,000 shows 11,000 and adds 10,000;
  // a receipt of 50,000 with 500 off takes 50,500. C2 has nothing in the
  // period; C3, without a row for May, is kept with its earlier sale as its
  // carry; C4 (a supplier) and C5 (another place) have no statement.
  {"one line per sales line", {kFrom, kTo, false, false}, {
    "C1|[전기이월]||0|0|0|0|90000|90000",
    "C1|2024-05-12|볼'펜(0.5mm)|10|11000|1000|0|0|100000",
    "C1|2024-05-12|연필|5|2500|0|0|0|102500",
    "C1|2024-05-12|지우개|2|1000|0|0|0|103500",
    "C1|2024-05-20|[입금]|0|0|500|50000|0|53000",
    "C1|2024-05-25|공책(A4)|4|4000|0|0|0|57000",
    "C3|[전기이월]||0|0|0|0|7000|7000",
    "C3|2024-05-15|풀|3|3000|0|0|0|10000",
    "C6|[전기이월]||0|0|0|0|0|0",
    "C6|2024-05-15|풀|1|500|0|0|0|500"}},
  // A day of three lines is named by its first line, with its sums.
  {"one line per day", {kFrom, kTo, false, true}, {
    "C1|[전기이월]||0|0|0|0|90000|90000",
    "C1|2024-05-12|볼'펜(0.5mm) 외 2건|17|14500|1000|0|0|103500",
    "C1|2024-05-20|[입금]|0|0|500|50000|0|53000",
    "C1|2024-05-25|공책(A4)|4|4000|0|0|0|57000",
    "C3|[전기이월]||0|0|0|0|7000|7000",
    "C3|2024-05-15|풀|3|3000|0|0|0|10000",
    "C6|[전기이월]||0|0|0|0|0|0",
    "C6|2024-05-15|풀|1|500|0|0|0|500"}},
  // Unnumbered lines leave the period but still count in the carry; C3 and
  // C6 then have nothing in the period.
  {"numbered lines only", {kFrom, kTo, true, false}, {
    "C1|[전기이월]||0|0|0|0|90000|90000",
    "C1|2024-05-12|볼'펜(0.5mm)|10|11000|1000|0|0|100000",
    "C1|2024-05-20|[입금]|0|0|500|50000|0|49500",
    "C1|2024-05-25|공책(A4)|4|4000|0|0|0|53500"}},
  // On the first day of the closed month the carry is the month's row alone.
  {"a period from the month's first day", {"2024-05-01", "2024-05-05", false, false}, {
    "C1|[전기이월]||0|0|0|0|100000|100000",
    "C1|2024-05-03|연필|20|20000|0|0|0|120000",
    "C1|2024-05-05|[입금]|0|0|0|30000|0|90000",
    "C3|[전기이월]||0|0|0|0|0|0",
    "C3|2024-05-04|자|1|7000|0|0|0|7000"}},
  // June has no closing: the carry runs from May's row over all of May.
  {"a month after the last closing", {"2024-06-01", "2024-06-30", false, false}, {
    "C1|[전기이월]||0|0|0|0|57000|57000",
    "C1|2024-06-03|풀|1|1000|0|0|0|58000"}},
};
// clang-format on

TEST_P(ClaimBuildTable, BuildsTheStatementsOfThePeriod) {
  const BuildCase& c = GetParam();
  ASSERT_TRUE(CreateClaimList(c.period, nullptr));
  EXPECT_EQ(billRows(), c.rows);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, ClaimBuildTable, ::testing::ValuesIn(kBuildCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The list the window shows: one row per visible customer with its sums,
// in the order of the short names; the hidden C6 is built but not listed.
TEST_F(ClaimBuildTest, ListsVisibleCustomersWithTheirSums) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  std::vector<ClaimListRow> rows;
  ASSERT_TRUE(ReadClaimList(rows));
  QStringList shown;
  for (const ClaimListRow& r : rows)
    shown << QStringList{r.code,
                         r.name,
                         NumberToText(r.carried),
                         NumberToText(r.sales),
                         NumberToText(r.discounts),
                         NumberToText(r.receipts)}
                 .join(QLatin1Char('|'));
  EXPECT_EQ(shown, (QStringList{QStringLiteral("C1|가나상사|90000|18500|1500|50000"),
                                QStringLiteral("C3|마바유통|7000|3000|0|0")}));
}

// A build that fails halfway leaves no list and no ticks behind, after one
// box: nothing of the earlier list can print as if it were the new one.
TEST_F(ClaimBuildTest, AFailedBuildLeavesAnEmptyListAndNoTicks) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("billlist"), QStringLiteral("UPDATE"),
                           QStringLiteral("disk full"), g_oRptConn.get()));

  EXPECT_FALSE(CreateClaimList({kFrom, kTo, false, true}, nullptr));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.contains(QStringLiteral("in procedure CreateReport of Form FrmPrn_bill")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(billRows().isEmpty());
  EXPECT_EQ(
      GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT SUM(sel) FROM tmp_customer")).toInt(),
      0);
}

// A period that is no span of calendar days builds nothing: one message,
// and the list built last stays as it was, with its ticks.
TEST_F(ClaimBuildTest, AnImpossiblePeriodIsRefusedAndTheListKept) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));
  const QStringList built = billRows();
  const struct {
    const char* from;
    const char* to;
  } periods[] = {{"2024-02-30", "2024-05-31"}, {"2024-05-01", "0000-00-00"}, {"", "2024-05-31"}};
  for (const auto& p : periods) {
    SCOPED_TRACE(std::string(p.from) + " - " + p.to);
    seam.clear();
    EXPECT_FALSE(CreateClaimList({QString::fromUtf8(p.from), QString::fromUtf8(p.to), false, false},
                                 nullptr));
    EXPECT_EQ(seam.boxTexts(), QStringList{"존재하지 않는 날짜입니다."});
    EXPECT_EQ(billRows(), built);
    EXPECT_EQ(GetSQLValueOn(g_oRptConn.get(),
                            QStringLiteral("SELECT code FROM tmp_customer WHERE sel = 1"))
                  .toString(),
              QStringLiteral("C1"));
  }
}

// Ticks are the `sel` flags of the customers' copy; a new build clears them.
TEST_F(ClaimBuildTest, TicksAreKeptPerCustomerUntilTheNextBuild) {
  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C3"), true));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), true));
  ASSERT_TRUE(SetClaimTicked(QStringLiteral("C1"), false));
  Recordset rs;
  ASSERT_TRUE(OpenRecordsetOn(g_oRptConn.get(), rs,
                              QStringLiteral("SELECT code FROM tmp_customer WHERE sel = 1")));
  ASSERT_EQ(rs.recordCount(), 1);
  EXPECT_EQ(rs.text(0), QStringLiteral("C3"));

  ASSERT_TRUE(CreateClaimList({kFrom, kTo, false, false}, nullptr));
  EXPECT_EQ(
      GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT SUM(sel) FROM tmp_customer")).toInt(),
      0);
}

}  // namespace
