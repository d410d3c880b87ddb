// The vehicle runs of both sides and the sample issues, against their
// golden files; the samples' kind filter and sorting by a header.
#include <QHeaderView>
#include <QTest>

#include "analysis_fixture.h"
#include "common/ui/CodeCombo.h"
#include "core/session.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"

namespace Analysis {
namespace {

using RunsAndSamplesTest = AnalysisWindowTest;

// The sale side (1) and the purchase side (0) open the same form FrmRPT_Cartage from their own
// menu items. Their listings and two filtered sale listings all go into cartage.csv.
TEST_F(RunsAndSamplesTest, VehicleRunsOfBothSidesListAsTheGoldenFileHoldsThem) {
  // The global g_bDelCarUse is set before any window opens.
  g_bDelCarUse = true;
  QString text;
  for (int side : {1, 0}) {
    ASSERT_TRUE(openFromMenu(
        side == 1 ? QStringLiteral("mnuCartageList_Sale") : QStringLiteral("mnuCartageList_Buy"),
        QStringLiteral("FrmRPT_Cartage")));
    query();
    text += QStringLiteral("# %1\n").arg(window->windowTitle()) + SheetCsv(grid()->sheet());
    WindowDriver::shot(window->parentWidget(), QStringLiteral("cartage_%1").arg(side));
  }
  // One vehicle, and a customer of another place chosen.
  ASSERT_TRUE(
      openFromMenu(QStringLiteral("mnuCartageList_Sale"), QStringLiteral("FrmRPT_Cartage")));
  choose(kCarBox, QStringLiteral("1"), QStringLiteral("서울12가3456"));
  query();
  text += QStringLiteral("# 1\n") + SheetCsv(grid()->sheet());
  // The car box is emptied, code and text, before the customer is chosen, so only the customer
  // filter applies to the next query.
  choose(kCarBox, QString(), QString());
  choose(kCustomerBox, QStringLiteral("000006"), QStringLiteral("자차물산"));
  query();
  text += QStringLiteral("# 자차물산\n") + SheetCsv(grid()->sheet());
  EXPECT_TRUE(MatchesGolden(QStringLiteral(ANALYSIS_GOLDEN_DIR "/cartage.csv"), text));
  // The fare of 3 × 2.5 rounded half away from zero, and of -1 × 2.5.
  ASSERT_TRUE(
      openFromMenu(QStringLiteral("mnuCartageList_Sale"), QStringLiteral("FrmRPT_Cartage")));
  choose(kCarBox, QStringLiteral("1"), QStringLiteral("서울12가3456"));
  query();
  // 3 × 2.5 = 7.5 rounds to 8, and -1 × 2.5 = -2.5 rounds away from zero to -3. These are rows 1
  // and 2 of the single-vehicle listing.
  EXPECT_EQ(grid()->sheet().value(1, kCarAmount), 8.0);
  EXPECT_EQ(grid()->sheet().value(2, kCarAmount), -3.0);
}

// The unfiltered listing (전체) and the listing of kind code 2 (titled 샘플) go together into
// samples.csv.
TEST_F(RunsAndSamplesTest, SampleIssuesOfEveryPlaceListAsTheGoldenFileHoldsThem) {
  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuSaleRPT_samp"), QStringLiteral("FrmRPT_samp")));
  auto* kinds = window->findChild<CodeCombo*>(kIssueCombo);
  ASSERT_TRUE(kinds);
  // The kind combo opens on 전체.
  EXPECT_EQ(kinds->currentText(), QStringLiteral("전체"));
  query();
  QString text = QStringLiteral("# 전체\n") + SheetCsv(grid()->sheet());
  WindowDriver::shot(window->parentWidget(), QStringLiteral("samples"));
  kinds->selectCode(2);
  query();
  text += QStringLiteral("# 샘플\n") + SheetCsv(grid()->sheet());
  EXPECT_TRUE(MatchesGolden(QStringLiteral(ANALYSIS_GOLDEN_DIR "/samples.csv"), text));
  // The product of 3 × 2.5 as it comes.
  kinds->selectCode(3);
  query();
  // Kind 3 gives an amount of 7.5, left unrounded unlike the vehicle fare.
  EXPECT_EQ(grid()->sheet().value(1, kSampAmount), 7.5);
}

TEST_F(RunsAndSamplesTest, ASortByAHeaderKeepsOneTotalRowLast) {
  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuSaleRPT_samp"), QStringLiteral("FrmRPT_samp")));
  query();
  const int count = rows();
  // The four rows include the total row.
  ASSERT_EQ(count, 4);
  QHeaderView* header = grid()->findChild<QHeaderView*>();
  ASSERT_TRUE(header);
  for (int click = 0; click < 2; ++click) {
    // Each click lands 5 pixels into the kSampQnt header section (its zero-based index is kSampQnt
    // - 1). The first click sorts one way and the second the other.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(kSampQnt - 1) + 5, 5));
    EXPECT_EQ(rows(), count);
    // After either sort, exactly one total row remains and it is the last. It still sums the
    // quantity to 8 and carries the [합 계] label in the date column.
    EXPECT_EQ(window->rowsOf(RowKind::Total), QList<int>{count});
    EXPECT_EQ(row(count)[kSampQnt - 1], QStringLiteral("8"));
    EXPECT_EQ(row(count)[kSampDate - 1], QStringLiteral("[합 계]"));
  }
}

}  // namespace
}  // namespace Analysis
