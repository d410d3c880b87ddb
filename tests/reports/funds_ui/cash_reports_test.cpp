// The cash book by account and the cash journal as the user lists them:
// each against its golden file, the typed filters taken literally, and the
// journal's carry and balance of the choice listed.
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "funds_fixture.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/cash_reports.h"

namespace Funds {
namespace {

// Adds the ways the cash tests reach their two reports. The cash book by account is opened through
// the cash-book window's list button, and the cash journal from the menu. It also chooses a
// journal account and turns the grid into a titled CSV block.
class CashReportTest : public FundsWindowTest {
 protected:
  // The cash book by account as the cash-book window's list button opens it.
  ReportForm* openCashBook() {
    // The main window is started only when no earlier step did, since OpenFromMenu looks up the
    // menu item in it.
    if (!main) startMain();
    QWidget* book = OpenFromMenu(main, QStringLiteral("mnuCash"), QStringLiteral("FrmSlip_inout"));
    if (!book) return nullptr;
    auto* list = book->findChild<CommandButton*>(QStringLiteral("btnList"));
    // A missing or disabled list button returns null, so the caller's ASSERT_TRUE stops the test
    // instead of clicking a dead button.
    if (!list || !list->isEnabled()) return nullptr;
    QTest::mouseClick(list, Qt::LeftButton);
    // The opened report becomes the fixture's window; a failed cast leaves it null.
    window = qobject_cast<ReportForm*>(FindForm(QStringLiteral("FrmRPT_cashbook")));
    return window;
  }
  ReportForm* openJournal() {
    return openFromMenu(QStringLiteral("mnuCashBook"), QStringLiteral("FrmRPT_fund_dtl1"));
  }
  void chooseJournalAccount(const QString& text) {
    CodeCombo* account = window->combo(kJournalAccount);
    // Empty text picks index 0, the choice listed as "전체"; a name the combo lacks gives findText's
    // -1.
    account->setCurrentIndex(text.isEmpty() ? 0 : account->findText(text));
  }
  // The "# title" line ahead of each block keeps the listings apart within one golden file.
  QString listing(const QString& title) {
    return QStringLiteral("# %1\n").arg(title) + SheetCsv(grid()->sheet());
  }
};

TEST_F(CashReportTest, TheCashBookByAccountListsAsItsGoldenFileHoldsIt) {
  ASSERT_TRUE(openCashBook());
  // The default period runs from the year's start to today, and today is the fixture clock's
  // 2026-12-12.
  EXPECT_EQ(window->hmDate()->startDate(), QStringLiteral("2026-01-01"));
  EXPECT_EQ(window->hmDate()->endDate(), QStringLiteral("2026-12-12"));
  QString text;
  const QString start = QStringLiteral("2026-11-01"), end = QStringLiteral("2026-12-31");
  query(start, end);
  text += listing(QStringLiteral("전체"));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("cashbook_all"));
  // The in/out options are clicked without a new query, so they filter the rows already listed.
  QTest::mouseClick(window->optionButton(kInOut, 0), Qt::LeftButton);
  text += listing(QStringLiteral("수입만"));
  QTest::mouseClick(window->optionButton(kInOut, 1), Qt::LeftButton);
  text += listing(QStringLiteral("지출만"));
  // Option 2 brings both sides back, and the means and item combos then narrow a fresh query to
  // the account titled "통장 국민 가나".
  QTest::mouseClick(window->optionButton(kInOut, 2), Qt::LeftButton);
  window->combo(kMeans)->setCurrentIndex(2);
  window->combo(kMeansItem)->setCurrentIndex(1);
  query(start, end);
  text += listing(QStringLiteral("통장 국민 가나"));
  EXPECT_TRUE(MatchesGolden(QStringLiteral(FUNDS_GOLDEN_DIR "/cashbook.csv"), text));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// The "%" and "_" cases match only "100%_할인", which shows the typed text is not a wildcard. "다'"
// matches nothing and raises no box, and "예금" finds the two cash-book details holding it.
TEST_F(CashReportTest, TheCashBooksTypedFiltersAreLiteralContainsAndAQuoteIsText) {
  const struct {
    const char* account;
    const char* detail;
    const char* accounts;  // column 1 of the data rows
  } cases[] = {
      {"100%", "", "100%_할인"},         {"%", "", "100%_할인"},  {"_", "", "100%_할인"},
      {"잡", "", "잡비/잡비/잡비"},      {"", "주차'비", "잡비"}, {"다'", "", ""},
      {"", "예금", "이자수입/이자수입"},
  };
  ASSERT_TRUE(openCashBook());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account + std::string(" ") + c.detail);
    window->combo(kAccountText)->setEditText(QString::fromUtf8(c.account));
    window->textFilter(kDetailText)->setText(QString::fromUtf8(c.detail));
    seam.clear();
    query(QStringLiteral("2026-11-01"), QStringLiteral("2026-12-31"));
    QStringList shown;
    for (int r : window->rowsOf(RowKind::Detail)) shown << grid()->sheet().text(r, kBookAccount);
    EXPECT_EQ(shown.join(QLatin1Char('/')), QString::fromUtf8(c.accounts));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
    // The total row stays last even when the filter leaves no data rows.
    EXPECT_EQ(grid()->sheet().text(rows(), kBookAccount), QStringLiteral("[합 계]"));
  }
}

TEST_F(CashReportTest, TheCashJournalListsAsItsGoldenFileHoldsIt) {
  ASSERT_TRUE(openJournal());
  QString text;
  for (const QString& account :
       {QString(), kCustomerMoney, kCashBookMoney, QStringLiteral("잡비")}) {
    chooseJournalAccount(account);
    query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
    text += listing(account.isEmpty() ? QStringLiteral("전체") : account);
    if (account.isEmpty()) WindowDriver::shot(window->parentWidget(), QStringLiteral("journal"));
  }
  // The empty January period is listed with 잡비 still chosen from the loop.
  query(QStringLiteral("2027-01-01"), QStringLiteral("2027-01-31"));
  text += listing(QStringLiteral("빈 기간"));
  EXPECT_TRUE(MatchesGolden(QStringLiteral(FUNDS_GOLDEN_DIR "/journal.csv"), text));
}

// The carry is that of the rows the choice lists, so the final balance is
// the carry plus what is listed; a receipt whose customer is gone counts in
// both.
TEST_F(CashReportTest, TheJournalsCarryAndBalanceFollowTheChosenAccount) {
  // Each final balance is the carry plus December's movements. For 잡비 nothing precedes December,
  // so the carry is 0, and 500 in less 7,000 and 1,000 out ends at -7,500. For all accounts,
  // 34,000 plus 7,900 gives 41,900.
  const struct {
    QString account;
    const char* carry;
    const char* final;
  } cases[] = {
      {QString(), "34,000", "41,900"},
      {kCustomerMoney, "33,000", "47,000"},
      {kCashBookMoney, "1,000", "-5,100"},
      {QStringLiteral("잡비"), "0", "-7,500"},
  };
  ASSERT_TRUE(openJournal());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account.toStdString());
    chooseJournalAccount(c.account);
    query(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"));
    const sheet::Sheet& s = grid()->sheet();
    // The carry is always row 1, ahead of every movement.
    ASSERT_EQ(window->rowsOf(RowKind::Carry), QList<int>{1});
    EXPECT_EQ(s.displayText(1, kJournalBalance), QString::fromUtf8(c.carry));
    const int total = window->rowsOf(RowKind::Total).value(0);
    // value(0) gives 0 when no total row exists, so the comparison then reads row 0.
    EXPECT_EQ(s.displayText(total, kJournalBalance), QString::fromUtf8(c.final));
    // The last movement's balance is the final one.
    EXPECT_EQ(s.displayText(total - 1, kJournalBalance), QString::fromUtf8(c.final));
  }
}

}  // namespace
}  // namespace Funds
