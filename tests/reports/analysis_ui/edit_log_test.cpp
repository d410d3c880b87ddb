// The sales-slip edit log: what it lists for a place and for all, its
// colours by the text shown, and the delete of the rows listed.
#include <QLabel>

#include "analysis_fixture.h"
#include "common/ui/CodeCombo.h"
#include "core/database.h"
#include "golden_csv.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/analysis/analysis.h"
#include "reports/analysis/ui/FrmRPT_sale_editlog.h"

namespace Analysis {
namespace {

class EditLogTest : public AnalysisWindowTest {
 protected:
  void SetUp() override {
    AnalysisWindowTest::SetUp();
    ASSERT_TRUE(
        openFromMenu(QStringLiteral("mnuSaleEditLog"), QStringLiteral("FrmRPT_sale_editlog")));
    place = window->findChild<CodeCombo*>(kPlaceCombo);
    ASSERT_TRUE(place);
  }
  void list() {
    grid()->setFocus();
    key(Qt::Key_F5);
  }
  QString count() const {
    return qobject_cast<FrmRPT_sale_editlog*>(window.data())->countLabel()->text();
  }
  CodeCombo* place = nullptr;
};

TEST_F(EditLogTest, ThePlaceOrAllListAsTheGoldenFileHoldsThem) {
  EXPECT_EQ(place->currentText(), QStringLiteral("벨무어 상사"));
  list();
  QString text =
      QStringLiteral("# %1 %2\n").arg(place->currentText(), count()) + SheetCsv(grid()->sheet());
  WindowDriver::shot(window->parentWidget(), QStringLiteral("editlog_place"));
  place->setCurrentIndex(0);
  EXPECT_EQ(rows(), 0);  // another choice empties the list at once
  list();
  text +=
      QStringLiteral("# %1 %2\n").arg(place->currentText(), count()) + SheetCsv(grid()->sheet());
  EXPECT_TRUE(MatchesGolden(QStringLiteral(ANALYSIS_GOLDEN_DIR "/editlog.csv"), text));
}

TEST_F(EditLogTest, AChangedCellIsBlueByItsTextAndADeletedLineRed) {
  list();
  ASSERT_EQ(rows(), 3);
  const sheet::Sheet& s = grid()->sheet();
  const sheet::Rgb blue = sheet::rgb(0, 0, 255), red = sheet::rgb(255, 0, 0);
  // The change: quantity, amount, VAT and total moved; the unit price
  // moved too little to show, and stays black.
  QStringList blueCols;
  for (int c = 1; c <= kLogUser; ++c)
    if (s.foreColor(2, c) == blue) blueCols << s.headerText(c);
  EXPECT_EQ(blueCols, (QStringList{"수량", "공급가액", "부가세", "합계액"}));
  for (int c = 1; c <= kLogUser; ++c) {
    EXPECT_EQ(s.foreColor(1, c), std::nullopt) << c;
    EXPECT_EQ(s.foreColor(3, c), red) << c;
  }
  // A customer and a product no longer registered.
  EXPECT_EQ(row(3).mid(kLogCust - 1, 3), (QStringList{"(?)000009", "(?)999999", " "}));
  EXPECT_EQ(row(2)[kLogTime - 1], QStringLiteral("2026-01-06 14:30"));
}

TEST_F(EditLogTest, TheDeleteTakesTheListedRowsOfThePlaceAndKeepsLaterOnes) {
  const auto left = [] {
    QStringList rows;
    DbQuery q(QStringLiteral("SELECT logno, part FROM sale_log ORDER BY logno, part"));
    while (q.next()) rows << q.text(0) + QLatin1Char('.') + q.text(1);
    return rows.join(QLatin1Char(' '));
  };
  const struct {
    const char* what;
    int placeIndex;  // 0: 전체
    int answer;
    const char* left;
  } cases[] = {
      {"no", 1, vbNo, "1.2 2.0 2.1 3.2 4.2"},
      {"the place's rows", 1, vbYes, "1.2 4.2"},
      {"every place's rows", 0, vbYes, "4.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    exec("DELETE FROM sale_log WHERE logno = 4");
    place->setCurrentIndex(c.placeIndex);
    list();
    ASSERT_GT(rows(), 0);
    // Logged at another workstation after the listing.
    exec(
        "INSERT INTO sale_log (logno, part, saleno, ocode, dealdate, logtime)"
        " VALUES (4, 2, '260120000001', 1, '2026-01-20', '2601201200')");
    seam.clear();
    seam.answer(c.answer);
    key(Qt::Key_F4);
    EXPECT_EQ(seam.boxTexts(),
              QStringList{"정말로 삭제하시겠습니까? 삭제시 전체가 한꺼번에 삭제됩니다."});
    EXPECT_EQ(left(), QLatin1String(c.left));
    EXPECT_EQ(rows() == 0, c.answer == vbYes);
    EXPECT_EQ(seam.notices.contains(QStringLiteral("자료가 삭제되었습니다.")), c.answer == vbYes);
  }
  // Nothing listed: nothing to delete.
  seam.clear();
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), QStringList{"삭제할 내용이 없습니다."});
  EXPECT_EQ(left(), QStringLiteral("4.2"));
}

}  // namespace
}  // namespace Analysis
