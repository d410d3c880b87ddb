// The running balance and the totals follow every income and outlay;
// leaving a cell keeps a new entry starting at its account; F4 deletes.
#include <QTest>
#include <functional>

#include "cash_book_window_fixture.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/ui/cash_book_grid.h"

namespace {

class CashBookBalanceTest : public CashBookWindowTest {
 protected:
  // Carried forward 10 000; then rows 2 to 4 and the new entry row 5.
  void SetUp() override {
    CashBookWindowTest::SetUp();
    entry("2026-11-30", 1, 1, QStringLiteral("이자수입"), QStringLiteral("지난달"), 10000, 0);
    entry("2026-12-01", 1, 1, QStringLiteral("식대"), QStringLiteral("점심"), 0, 3000);
    entry("2026-12-02", 2, 1, QStringLiteral("이자수입"), QStringLiteral("이자"), 5000, 0);
    entry("2026-12-03", 1, 1, QStringLiteral("교통비"), QStringLiteral("택시"), 0, 1000);
  }
  QStringList balances() const {
    QStringList texts;
    for (int r = 1; r <= rows(); ++r) texts << grid()->sheet().displayText(r, kColBalance);
    return texts;
  }
  QStringList sums() const {
    const sheet::Sheet& t = totals()->sheet();
    return {t.displayText(1, kColIncome), t.displayText(1, kColOutlay)};
  }
  bool blue(int row) const { return grid()->sheet().foreColor(row, kColDetail) == kIncomeColor; }
};

TEST_F(CashBookBalanceTest, AnAmountChangedMovesTheBalancesFromItsRowDownAndTheTotals) {
  ASSERT_TRUE(openCashBook());
  EXPECT_EQ(balances(), (QStringList{"10,000", "7,000", "12,000", "11,000", ""}));
  EXPECT_EQ(sums(), (QStringList{"5,000", "4,000"}));
  EXPECT_TRUE(blue(1));
  EXPECT_FALSE(blue(2));
  EXPECT_TRUE(blue(3));

  enter(2, kColIncome, QStringLiteral("2000"));
  EXPECT_EQ(balances(), (QStringList{"10,000", "9,000", "14,000", "13,000", ""}));
  EXPECT_EQ(sums(), (QStringList{"7,000", "4,000"}));
  EXPECT_TRUE(blue(2));

  enter(3, kColOutlay, QStringLiteral("500"));
  EXPECT_EQ(balances(), (QStringList{"10,000", "9,000", "13,500", "12,500", ""}));
  EXPECT_EQ(sums(), (QStringList{"7,000", "4,500"}));

  clickCell(2, kColIncome);
  key(Qt::Key_Backspace);
  key(Qt::Key_Return);
  EXPECT_EQ(balances(), (QStringList{"10,000", "7,000", "11,500", "10,500", ""}));
  EXPECT_EQ(sums(), (QStringList{"5,000", "4,500"}));
  EXPECT_FALSE(blue(2));

  // A new entry's amounts join the totals and the balance.
  then(choose(0));
  enter(5, kColAcnt, QStringLiteral("교통"));
  enter(5, kColOutlay, QStringLiteral("2500"));
  EXPECT_EQ(balances(), (QStringList{"10,000", "7,000", "11,500", "10,500", "8,000", ""}));
  EXPECT_EQ(sums(), (QStringList{"5,000", "7,000"}));
  EXPECT_EQ(stored().value(4), QStringLiteral("2026-12-12|1|1|교통비||0|2500"));
}

// A month of more entries than the grid grows by at a time: every entry
// listed once, in order, with its running balance and, for an income, its
// colour, a run of incomes crossing the growth steps and one ending the
// book; the new entry row right under the last entry.
TEST_F(CashBookBalanceTest, ALongBookListsEveryEntryWithItsBalanceAndColour) {
  constexpr int kEntries = 1100;
  // Entry i (0 on) has an income of 100 from 500 to 699 and from 1050 on,
  // else an outlay of 7; entered in that order on the 5th.
  ExecOrThrow(QStringLiteral(
      "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay)"
      " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1099)"
      " SELECT 1, '2026-12-05', 1, 1, '식대', 'no', CASE WHEN (i >= 500 AND i < 700) OR i >= 1050"
      " THEN 100 ELSE 0 END, CASE WHEN (i >= 500 AND i < 700) OR i >= 1050 THEN 0 ELSE 7 END"
      " FROM n ORDER BY i"));
  ASSERT_TRUE(openCashBook());
  const sheet::Sheet& s = grid()->sheet();
  // The carried-forward row, the three entries of SetUp, the month's
  // entries and the new entry row.
  ASSERT_EQ(rows(), 1 + 3 + kEntries + 1);
  double balance = 11000;  // after the three entries of SetUp
  for (int i = 0; i < kEntries; ++i) {
    const int r = 5 + i;
    const bool income = (i >= 500 && i < 700) || i >= 1050;
    balance += income ? 100 : -7;
    ASSERT_FALSE(s.text(r, kColKey).isEmpty()) << r;
    EXPECT_EQ(s.value(r, kColBalance), balance) << r;
    EXPECT_EQ(blue(r), income) << r;
  }
  EXPECT_TRUE(s.text(rows(), kColKey).isEmpty());
  EXPECT_FALSE(s.hasData(rows(), kColBalance));
  EXPECT_EQ(sums(), (QStringList{"30,000", "9,950"}));
}

TEST_F(CashBookBalanceTest, LeavingACellKeepsANewEntryAtItsAccountAndSkipsTheOutlayAfterAnIncome) {
  const struct {
    const char* name;
    std::function<void()> act;
    std::pair<int, int> active;
  } cases[] = {
      {"a click into the new entry row",
       [this] {
         clickCell(2, kColDetail);
         clickCell(5, kColIncome);
       },
       {5, kColAcnt}},
      {"down into the new entry row",
       [this] {
         clickCell(4, kColDetail);
         key(Qt::Key_Down);
       },
       {5, kColAcnt}},
      {"an income with Enter in the last entry",
       [this] { enter(4, kColIncome, "700"); },
       {5, kColAcnt}},
      {"an income with Tab",
       [this] {
         clickCell(4, kColIncome);
         typeText(QStringLiteral("800"));
         key(Qt::Key_Tab);
       },
       {4, kColOutlay}},
      {"Enter without an income",
       [this] {
         clickCell(4, kColIncome);
         key(Qt::Key_Return);
       },
       {4, kColOutlay}},
      {"Enter on the income of an earlier entry",
       [this] {
         clickCell(3, kColIncome);
         key(Qt::Key_Return);
       },
       {3, kColOutlay}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExecuteSQL(QStringLiteral("UPDATE cashbook SET income = 0 WHERE detail = '택시'"));
    ASSERT_TRUE(openCashBook());
    c.act();
    EXPECT_EQ(active(), c.active);
    closeCashBook();
  }
}

TEST_F(CashBookBalanceTest, F4DeletesTheActiveEntryAfterTheQuestionAndNothingElse) {
  ASSERT_TRUE(openCashBook());
  const QStringList before = stored();
  for (const auto& [r, c] : {std::pair{1, kColDetail}, std::pair{5, kColAcnt}}) {
    clickCell(r, c);
    key(Qt::Key_F4);
  }
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("삭제할 자료를 선택하세요."),
                                          QStringLiteral("삭제할 자료를 선택하세요.")}));

  // No: the entry stands.
  seam.clear();
  bool wholeRow = false;
  seam.onBox = [&](const ScriptedSeam::Box&) {
    wholeRow = grid()->selectMode() == sheet::SpreadGrid::Select::Row;
  };
  seam.answer(vbNo);
  clickCell(3, kColDetail);
  key(Qt::Key_F4);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("삭제"));
  EXPECT_TRUE(wholeRow);
  EXPECT_EQ(grid()->selectMode(), sheet::SpreadGrid::Select::Cell);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(rows(), 5);

  // Yes: gone from the book and the grid; the balances and totals follow.
  seam.clear();
  seam.onBox = nullptr;
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(stored(), (QStringList{before[0], before[1], before[3]}));
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(row(3).at(kColDetail - 1), QStringLiteral("택시"));
  EXPECT_EQ(balances(), (QStringList{"10,000", "7,000", "6,000", ""}));
  EXPECT_EQ(sums(), (QStringList{"0", "4,000"}));
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
