// The receivables and payables as the user lists them: each side and
// filter against its golden file, the info strip, sorting, the two
// remembered boxes, printing, closing.
#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

#include "balances_fixture.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "core/database.h"
#include "core/session.h"
#include "golden_csv.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "reports/balances/balances.h"

using namespace Balances;

namespace {

// Test fixture adding filter defaults, a settings reader, a count of the report's scratch table,
// and a column reader.
class BalancesReportTest : public BalancesWindowTest {
 protected:
  void TearDown() override {
    // Clears the PDF output path that the printing test sets, before the base teardown runs.
    SpreadPrinter::setPdfOutput(QString());
    BalancesWindowTest::TearDown();
  }
  // The filters as the window opens with them.
  void defaults() {
    tick(kWithZero, false);
    tick(kWithoutBothSides, false);
    chooseCustomer(QString(), QString());
    chooseUser(QString(), QString());
  }
  static QString setting(const char* key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key));
  }
  static int scratchRows() {
    // Counts the rows of balnlist on the report connection. The closing test expects rows while
    // the window is open and none after closing.
    return GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT COUNT(*) FROM balnlist")).toInt();
  }
  // Joins every row's display text in the column with '/'. An empty cell still adds its slash:
  // codes list as "000001/000006/" because the total row has no code.
  QString column(int col) const {
    QStringList texts;
    for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, col);
    return texts.join(QLatin1Char('/'));
  }
};

// Each case resets the defaults, applies its own setter, then queries its period. All cases of a
// side go into that side's golden file in order.
TEST_F(BalancesReportTest, EachSideAndFilterListsItsBalancesAsTheGoldenFilesHoldThem) {
  struct Case {
    const char* name;
    QString start, end;
    std::function<void()> set;
  };
  const QString dec1 = QStringLiteral("2026-12-01"), dec31 = QStringLiteral("2026-12-31");
  // The receivables (busimode 1) have nine cases, the payables three.
  const std::pair<int, std::vector<Case>> sides[] = {
      {1,
       {{"December", dec1, dec31, [] {}},
        {"with zero balances", dec1, dec31, [this] { tick(kWithZero, true); }},
        {"without customers of both sides", dec1, dec31, [this] { tick(kWithoutBothSides, true); }},
        {"one customer of both sides, both sides left out", dec1, dec31,
         [this] {
           // Both boxes are ticked and customer 000002, who is of both sides, is chosen.
           tick(kWithZero, true);
           tick(kWithoutBothSides, true);
           chooseCustomer(QStringLiteral("000002"), QStringLiteral("다라상회"));
         }},
        {"a customer of another place", dec1, dec31,
         [this] { chooseCustomer(QStringLiteral("000005"), QStringLiteral("자차물산")); }},
        {"the customers in 김담당's charge", dec1, dec31,
         [this] { chooseUser(QStringLiteral("03"), QStringLiteral("김담당")); }},
        {"November, from the first day of its opening rows", QStringLiteral("2026-11-01"),
         QStringLiteral("2026-11-30"), [] {}},
        {"the middle of December", QStringLiteral("2026-12-04"), QStringLiteral("2026-12-09"),
         [] {}},
        {"October, from the first opening rows", QStringLiteral("2026-10-01"),
         QStringLiteral("2026-10-31"), [this] { tick(kWithZero, true); }}}},
      {0,
       {{"December", dec1, dec31, [] {}},
        {"with zero balances", dec1, dec31, [this] { tick(kWithZero, true); }},
        {"without customers of both sides", dec1, dec31,
         [this] { tick(kWithoutBothSides, true); }}}},
  };
  for (const auto& [side, cases] : sides) {
    // Each side is opened once, and its cases run in that same window.
    ASSERT_TRUE(openReport(side));
    QString text;
    for (const Case& c : cases) {
      defaults();
      c.set();
      query(c.start, c.end);
      text += QStringLiteral("# ") + QString::fromUtf8(c.name) + QLatin1Char('\n') +
              SheetCsv(grid()->sheet());
    }
    const QString file =
        side == 1 ? QStringLiteral("receivables.csv") : QStringLiteral("payables.csv");
    EXPECT_TRUE(MatchesGolden(QStringLiteral(BALANCES_GOLDEN_DIR "/") + file, text));
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(BalancesReportTest, TheMenuOpensOneWindowForTheSideItNames) {
  // The main window is started before the menu items are checked for being enabled.
  startMain();
  for (int side : {1, 0}) {
    const char* item = side == 1 ? "mnuNonDeposite" : "mnuNonPay";
    ASSERT_TRUE(main->MenuAction(QLatin1String(item))->isEnabled()) << item;
    // The rights the menu asks are the ones the report names for its side.
    const ReportForm::Setup setup = FrmRPT_baln::balanceSetup();
    // The setup's side whose busimode matches is looked up. The menu row's rights key and title
    // must equal that side's rightsKey and caption.
    const auto mine =
        std::find_if(setup.sides.begin(), setup.sides.end(),
                     [side](const ReportForm::Side& s) { return s.busimode == side; });
    ASSERT_NE(mine, setup.sides.end());
    EXPECT_EQ(QLatin1String(FindMainMenuRow(QLatin1String(item))->key), mine->rightsKey);
    EXPECT_EQ(QString::fromUtf8(FindMainMenuRow(QLatin1String(item))->title), mine->caption);
  }
  ASSERT_TRUE(openReport(1));
  QPointer<FrmRPT_baln> receivables = window;
  EXPECT_EQ(window->windowTitle(), QStringLiteral("미수금 현황"));
  EXPECT_EQ(grid()->sheet().headerText(kColMoney), QStringLiteral("입금액"));
  // The customer box filters by "1" on the receivables and "0" on the payables.
  EXPECT_EQ(window->findBox(kCustomerBox)->filterVal(), QStringLiteral("1"));
  EXPECT_EQ(rows(), 0);  // nothing is listed before the query
  // The period opens from the first of the month to the fixture's today.
  EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2026-12-01"));
  EXPECT_EQ(window->hmDate()->endDate(), QStringLiteral("2026-12-12"));
  // The purchase-and-sale book is part of the program.
  EXPECT_TRUE(window->button(QStringLiteral("btnCallBothB"))->isEnabled());
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("receivables"));

  // The payables replace the receivables: one window at a time.
  ASSERT_TRUE(openReport(0));
  // Deletes are flushed before the QPointer is checked, so the replaced receivables window has
  // actually been destroyed. Only one FrmRPT_baln may then remain loaded.
  WindowDriver::flushDeletes();
  EXPECT_TRUE(receivables.isNull());
  const QList<QWidget*> loaded = LoadedForms();
  EXPECT_EQ(
      std::count_if(loaded.begin(), loaded.end(),
                    [](QWidget* w) { return w->objectName() == QLatin1String("FrmRPT_baln"); }),
      1);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("미불금 현황"));
  EXPECT_EQ(grid()->sheet().headerText(kColMoney), QStringLiteral("출금액"));
  EXPECT_EQ(window->findBox(kCustomerBox)->filterVal(), QStringLiteral("0"));
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("payables"));
}

TEST_F(BalancesReportTest, TheInfoStripFollowsTheRowAndASortKeepsOneTotalRowLast) {
  ASSERT_TRUE(openReport(1));
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  // The December receivables list 가나상사 and 카타상사, then the total.
  ASSERT_EQ(column(kColName), QStringLiteral("가나상사/카타상사/[합 계]"));
  // The listing leaves the first customer shown.
  EXPECT_EQ(window->infoPanel(0)->text(), QStringLiteral(" O'Brien 소개"));
  EXPECT_EQ(window->infoPanel(1)->text(), QStringLiteral("김가나"));
  EXPECT_EQ(window->infoPanel(2)->text(), QStringLiteral(" 서울 중구 1층"));
  // Row 3 is the total row, and selecting it empties all three panels.
  clickCell(3, kColName);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(window->infoPanel(i)->text().isEmpty()) << i;

  // With the zero balances: 가나 67 200, 다라 0, 사아 0, 카타 10 100.
  // Sorted by the balance up and down, the total row stays last with the
  // same sums (equal balances keep their order).
  tick(kWithZero, true);
  ASSERT_EQ(rows(), 5);
  QHeaderView* header = grid()->findChild<QHeaderView*>();
  const int x = header->sectionViewportPosition(kColBalance - 1) + 5;
  // Ascending puts the two zeros first in their listed order, then 10 100, then 67 200. Descending
  // reverses the non-zero balances while the tied zeros keep their order. Both ways the total row
  // holds 77 300 = 67 200 + 10 100.
  for (const char* order : {"다라상회/사아식품/카타상사/가나상사/[합 계]",
                            "가나상사/카타상사/다라상회/사아식품/[합 계]"}) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(column(kColName), QString::fromUtf8(order));
    EXPECT_EQ(window->rowsOf(RowKind::Total), QList<int>{5});
    EXPECT_EQ(grid()->sheet().displayText(5, kColBalance), QStringLiteral("77,300"));
    EXPECT_EQ(grid()->sheet().displayText(5, kColTotal), QStringLiteral("33,300"));
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(BalancesReportTest, ZeroBalancesListTheBuildShownAgainAndBothSidesBuildAnew) {
  ASSERT_TRUE(openReport(1));
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  ASSERT_EQ(column(kColCode), QStringLiteral("000001/000006/"));
  // Another workstation sells to 사아식품 meanwhile.
  ExecuteSQL(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, amount,"
                     " tax, dc, total) VALUES ('261212000009', 1, '000004', 1, '000000',"
                     " '2026-12-12', 1000, 100, 0, 1100)"));
  tick(kWithZero, true);
  // The zero box lists the rows already built: 000004 appears at row 3 with a balance of "0", not
  // counting the new sale.
  EXPECT_EQ(column(kColCode), QStringLiteral("000001/000002/000004/000006/"));
  EXPECT_EQ(grid()->sheet().displayText(3, kColBalance), QStringLiteral("0"));
  EXPECT_EQ(setting("미수금현황_잔액0포함"), QStringLiteral("1"));
  tick(kWithoutBothSides, true);
  // The other box builds anew: 000002, being of both sides, drops out, and 000004 now shows the 1
  // 100 of the new sale at row 2.
  EXPECT_EQ(column(kColCode), QStringLiteral("000001/000004/000006/"));
  EXPECT_EQ(grid()->sheet().displayText(2, kColBalance), QStringLiteral("1,100"));
  EXPECT_EQ(setting("미수금현황_동시거래처제외"), QStringLiteral("1"));

  // Both boxes serve the payables too, and come back ticked.
  ASSERT_TRUE(openReport(0));
  // Both boxes are remembered in settings, so the payables open with them ticked.
  EXPECT_TRUE(window->optionButton(kWithZero)->isChecked());
  EXPECT_TRUE(window->optionButton(kWithoutBothSides)->isChecked());
  EXPECT_EQ(rows(), 0);  // restoring them lists nothing
  // On an empty grid the box queries in full.
  tick(kWithZero, false);
  // With the grid empty, unticking builds in full. Only 000003 remains, since 000002 is still left
  // out as a customer of both sides.
  EXPECT_EQ(column(kColCode), QStringLiteral("000003/"));
}

TEST_F(BalancesReportTest, PaperNamesThePeriodAndStaffOfTheListingShownAndClosingEmptiesTheTable) {
  ASSERT_TRUE(openReport(1));
  chooseUser(QStringLiteral("03"), QStringLiteral("김담당"));
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  ASSERT_EQ(rows(), 2);
  // The period and staff are changed after the listing.
  window->hmDate()->setStartDate(QStringLiteral("2026-01-01"));
  chooseUser(QString(), QString());
  const QString pdf = dir->filePath(QStringLiteral("receivables.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  // F7 prints into the PDF path set above, and the printed text is read back from that file.
  key(Qt::Key_F7);
  const QString printed = WindowDriver::printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("(검색기간:2026-12-01~2026-12-31,담당자:김담당)")))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("미수금현황")));
  EXPECT_TRUE(printed.contains(QStringLiteral("벨무어상사")));
  // 67,200 is 가나상사's balance in this listing.
  EXPECT_TRUE(printed.contains(QStringLiteral("67,200")));

  EXPECT_GT(scratchRows(), 0);
  // Closing the window must leave no rows in the scratch table.
  click(QStringLiteral("btnClose"));
  WindowDriver::flushDeletes();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmRPT_baln")));
  EXPECT_EQ(scratchRows(), 0);
}

TEST_F(BalancesReportTest, ABuildThatFailsIsToldOnceAndListsNothing) {
  ASSERT_TRUE(openReport(1));
  query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
  ASSERT_EQ(rows(), 3);
  db::Error err;
  // Dropping the scratch table on the report connection makes the next build fail.
  ASSERT_TRUE(g_oRptConn->execScript(QStringLiteral("DROP TABLE balnlist"), &err));
  // Boxes from earlier steps are cleared, so only the ones raised by this F5 are counted.
  seam.clear();
  key(Qt::Key_F5);
  // The failed build leaves the grid empty. Exactly one box names the procedure and form where it
  // failed, and no notice is raised.
  EXPECT_EQ(rows(), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.contains(QStringLiteral("in procedure CreateReport of Form FrmRPT_baln")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.notices.isEmpty());
}

}  // namespace
