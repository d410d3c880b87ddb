// The daily summary as the user lists and prints it: its four grids and
// seven sums against the golden file, sums that follow slips changed
// elsewhere between two listings of one day, and the paper of the day
// listed.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "common/ui/DateField.h"
#include "core/database.h"
#include "funds_fixture.h"
#include "golden_csv.h"
#include "pdf_layout.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"
#include "printing/printers.h"
#include "printing/ui/qt_print_output.h"
#include "reports/funds/cash_reports.h"
#include "reports/funds/daily_summary.h"
#include "reports/funds/fund_reports.h"
#include "reports/funds/ui/FrmRPT_dailysum.h"

namespace Funds {
namespace {

const QString kDay = QStringLiteral("2026-12-10");

class DailySummaryTest : public FundsWindowTest {
 protected:
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    FundsWindowTest::TearDown();
  }
  FrmRPT_dailysum* openDaily() {
    openFromMenu(QStringLiteral("mnuDay"), QStringLiteral("FrmRPT_dailysum"));
    return qobject_cast<FrmRPT_dailysum*>(window.data());
  }
  FrmRPT_dailysum* daily() const { return qobject_cast<FrmRPT_dailysum*>(window.data()); }
  // A key pressed in the window, which the user's click made the active one.
  void press(int k) {
    QApplication::setActiveWindow(window->window());
    window->spList()->setFocus();
    key(k);
  }
  void listDay(const QString& day) {
    window->hcDate()->setText(day);
    press(Qt::Key_F5);
  }
  QStringList sums() const {
    QStringList texts;
    for (int i = 0; i < 7; ++i) texts << daily()->sumPanel(i)->text();
    return texts;
  }
  QString shown(const QString& title) const {
    QString text = QStringLiteral("# %1\n").arg(title);
    for (int g = 0; g < 4; ++g) text += SheetCsv(window->grid(g)->sheet());
    return text + CsvLine(sums()) + QLatin1Char('\n');
  }
};

TEST_F(DailySummaryTest, FourGridsAndSevenSumsListAsTheirGoldenFileHoldsThem) {
  ASSERT_TRUE(openDaily());
  EXPECT_EQ(window->hcDate()->text(), QStringLiteral("2026-12-12"));
  // Nothing is listed before the first query.
  EXPECT_EQ(window->grid(0)->sheet().rows(), 0);
  QString text;
  listDay(kDay);
  text += shown(QStringLiteral("부가세 포함"));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("dailysum"));
  QTest::mouseClick(window->optionButton(kWithVat), Qt::LeftButton);
  text += shown(QStringLiteral("부가세 제외"));
  listDay(QStringLiteral("2026-12-09"));
  text += shown(QStringLiteral("빈 날"));
  EXPECT_TRUE(MatchesGolden(QStringLiteral(FUNDS_GOLDEN_DIR "/dailysum.csv"), text));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// Another workstation writes a sale of the day between two listings: the
// second listing counts it in the day's change and in the balances alike.
TEST_F(DailySummaryTest, TheSumsFollowASlipWrittenElsewhereBetweenTwoListingsOfADay) {
  ASSERT_TRUE(openDaily());
  listDay(kDay);
  const QStringList before = sums();
  auto other = openOtherWorkstation();
  ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm,"
                             " qnt, price, dealdate, amount, tax, dc, total, tcode) VALUES"
                             " ('261210000009', 1, '000002', 1, '100001', '연필', 'HB', 10, 1000,"
                             " ?, 10000, 1000, 0, 11000, 1)"),
              {kDay}, other.get());
  listDay(kDay);
  const QStringList after = sums();
  const auto number = [](const QString& text) { return text.trimmed().remove(',').toDouble(); };
  // 당일 미수 and 총 미수 grow by the sale, 전일 미수 stays.
  EXPECT_EQ(number(after[3]) - number(before[3]), 11000);
  EXPECT_EQ(number(after[5]) - number(before[5]), 11000);
  EXPECT_EQ(after[4], before[4]);
  EXPECT_EQ(after.mid(0, 3), before.mid(0, 3));
}

// The day's cash is one figure whichever report shows it: the daily
// summary's "현금 잔액", the fund summary's cash row over the day, and the
// cash journal's day (its final balance less its carry). The gone
// customer's cash receipt counts in each.
TEST_F(DailySummaryTest, TheDaysCashIsTheSameInTheDailySummaryFundSummaryAndCashJournal) {
  const auto number = [](const QString& text) { return text.trimmed().remove(',').toDouble(); };
  ASSERT_TRUE(openDaily());
  listDay(kDay);
  const double daily = number(sums().value(6));

  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuFund"), QStringLiteral("FrmRPT_fund_sum")));
  query(kDay, kDay);
  double fund = 0;
  int cashRows = 0;
  for (int r : window->rowsOf(RowKind::Detail)) {
    if (grid()->sheet().text(r, kSumKindCode) != QLatin1String("1")) continue;
    fund += number(grid()->sheet().displayText(r, kSumNet));
    ++cashRows;
  }
  EXPECT_EQ(cashRows, 1);

  ASSERT_TRUE(openFromMenu(QStringLiteral("mnuCashBook"), QStringLiteral("FrmRPT_fund_dtl1")));
  query(kDay, kDay);
  const sheet::Sheet& s = grid()->sheet();
  ASSERT_EQ(window->rowsOf(RowKind::Carry), QList<int>{1});
  const int total = window->rowsOf(RowKind::Total).value(0);
  const double journal =
      number(s.displayText(total, kJournalBalance)) - number(s.displayText(1, kJournalBalance));

  // Received 40 000 and 4 000 (the gone 000008) and 2 500 of the cash
  // book's income; paid 30 000 and 7 600 of its outlay.
  EXPECT_EQ(daily, 8900);
  EXPECT_EQ(fund, daily);
  EXPECT_EQ(journal, daily);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// The paper is the day listed, whatever the date field says at the print.
TEST_F(DailySummaryTest, ThePaperShowsTheDayListedAfterTheDateChangedWithoutAQuery) {
  InstallPrintOutput();
  ForgetCurrentPrinter();
  const QString pdf = dir->filePath(QStringLiteral("daily.pdf"));
  PrintDestination::setPdfOutput(pdf);
  ASSERT_TRUE(openDaily());
  seam.clear();
  press(Qt::Key_F7);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("조회한 자료가 없습니다.")});
  EXPECT_FALSE(QFile::exists(pdf));

  listDay(kDay);
  const QStringList listed = sums();
  window->hcDate()->setText(QStringLiteral("2026-12-11"));
  seam.clear();
  press(Qt::Key_F7);
  ASSERT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  const QString paper = WindowDriver::printedText(pdf);
  EXPECT_TRUE(paper.contains(QStringLiteral("일자:2026-12-10(부가세포함)"))) << paper.toStdString();
  EXPECT_FALSE(paper.contains(QStringLiteral("2026-12-11")));
  EXPECT_TRUE(paper.contains(QStringLiteral("다라's상회")));
  EXPECT_TRUE(paper.contains(QStringLiteral("주차'비")));
  EXPECT_TRUE(paper.contains(QStringLiteral("총미수:") + QString(listed[5]).remove(' ')))
      << paper.toStdString();
  EXPECT_TRUE(paper.contains(QStringLiteral("현금잔액:") + QString(listed[6]).remove(' ')));
  const QString shots = qEnvironmentVariable("BELMOOR_SHOT_DIR");
  if (!shots.isEmpty())
    PdfLayout::PageImage(pdf, 1, 100)
        .save(QDir(shots).filePath(QStringLiteral("dailysum_paper.png")));
}

}  // namespace
}  // namespace Funds
