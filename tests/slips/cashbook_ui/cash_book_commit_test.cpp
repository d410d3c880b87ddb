// Typing into the cash book: every committed cell is written at once, a
// new entry as soon as its account is given.
#include <QTest>
#include <functional>
#include <tuple>

#include "cash_book_window_fixture.h"
#include "platform/ui/SpreadGrid.h"

namespace {

using CashBookCommitTest = CashBookWindowTest;

// The first line of each box: the date checker's message goes on with the
// forms it accepts.
QStringList firstLines(const ScriptedSeam& seam) {
  QStringList lines;
  for (const ScriptedSeam::Box& box : seam.boxes)
    lines << box.text.section(QStringLiteral("\r\n"), 0, 0);
  return lines;
}

// Each case empties the table, optionally stores the two December entries, and opens the book with
// the active cell on the account column (7) of the new entry row. It then acts and checks the
// boxes, the stored rows, the shown cells, the active cell and that no transaction is left open.
TEST_F(CashBookCommitTest, EachCellIsStoredAsItIsLeftOrPutBackWhenRefused) {
  using Cell = std::tuple<int, int, QString>;  // row, column, the text shown
  // Both are in the form stored() returns. The refusal cases expect them unchanged.
  const QString dec03 = QStringLiteral("2026-12-03|1|1|식대|점심|0|12000");
  const QString dec04 = QStringLiteral("2026-12-04|1|1|이자수입|이자|1000|0");
  const struct {
    const char* name;
    bool entries;  // the two entries of December stored first (rows 2 and 3)
    std::function<void()> act;
    QStringList boxes;
    QStringList stored;
    QList<Cell> cells;
    std::pair<int, int> active;  // (0, 0): not looked at
  } cases[] = {
      // ---- the new entry row (row 2 of an empty book) ----
      {"an amount before the account is refused",
       false,
       [this] {
         // Two Tabs go from the account column to the income column (9). The refusal clears the
         // cell and puts the cursor back on the account.
         key(Qt::Key_Tab);
         key(Qt::Key_Tab);
         typeText(QStringLiteral("5000"));
         key(Qt::Key_Return);
       },
       {QStringLiteral("계정을 먼저 입력하세요.")},
       {},
       {{2, 9, QString()}},
       {2, 7}},
      {"a description before the account is refused",
       false,
       [this] {
         key(Qt::Key_Tab);
         typeText(QStringLiteral("점심"));
         key(Qt::Key_Return);
       },
       {QStringLiteral("계정을 먼저 입력하세요.")},
       {},
       {{2, 8, QString()}},
       {2, 7}},
      {"the date and the means wait for the account, which stores the entry with them",
       false,
       [this] {
         // Shift+Tab twice reaches the date column, where the typed 5 becomes 2026-12-05. Nothing
         // is stored until the account is given.
         key(Qt::Key_Tab, Qt::ShiftModifier);
         key(Qt::Key_Tab, Qt::ShiftModifier);
         typeText(QStringLiteral("5"));
         key(Qt::Key_Return);
         // Each user is queued before the key that opens its picker, because every modal dialog
         // goes to the next queued user.
         then(choose(0));  // one bank account matches: closing takes it
         typeText(QStringLiteral("운영"));
         key(Qt::Key_Return);
         then(choose(0));
         typeText(QStringLiteral("식"));
         key(Qt::Key_Return);
       },
       {},
       {QStringLiteral("2026-12-05|2|1|식대||0|0")},
       {{2, 2, QStringLiteral("2026-12-05")},
        {2, 4, QStringLiteral("통장")},
        {2, 6, QStringLiteral("국민 운영 자금")},
        {2, 11, QStringLiteral("0")},
        // A fresh entry row with the date typed last.
        {3, 2, QStringLiteral("2026-12-05")},
        {3, 4, QStringLiteral("현금")},
        {3, 6, QStringLiteral("현금")},
        {3, 7, QString()}},
       {2, 8}},
      {"Enter on the empty account offers every account",
       false,
       [this] {
         then(choose(2));  // 이자수입, then the expenses by name: 교통비 …
         // No date was typed, so the stored entry takes today, 2026-12-12.
         key(Qt::Key_Return);
       },
       {},
       {QStringLiteral("2026-12-12|1|1|교통비||0|0")},
       {{2, 7, QStringLiteral("교통비")}, {3, 2, QStringLiteral("2026-12-12")}},
       {2, 8}},
      {"the account picker closed without a choice stores nothing",
       false,
       [this] {
         // Closing the picker without a choice leaves the account empty, stores nothing and keeps
         // the cursor on the account cell.
         then(choose(0));
         key(Qt::Key_Return);
       },
       {},
       {},
       {{2, 7, QString()}},
       {2, 7}},
      // ---- a stored entry (row 2), each column alone ----
      {"a date",
       true,
       [this] { enter(2, 2, QStringLiteral("7")); },
       {},
       {QStringLiteral("2026-12-07|1|1|식대|점심|0|12000"), dec04},
       {{2, 2, QStringLiteral("2026-12-07")}, {2, 8, QStringLiteral("점심")}},
       {}},
      {"a means",
       true,
       [this] {
         // Only 비씨카드 matches, so closing the picker takes it. The entry becomes type 3 with detail
         // code 1, and the type cell shows 카드.
         then(choose(0));
         enter(2, 6, QStringLiteral("비씨"));
       },
       {},
       {QStringLiteral("2026-12-03|3|1|식대|점심|0|12000"), dec04},
       {{2, 4, QStringLiteral("카드")}, {2, 6, QStringLiteral("비씨카드")}},
       {}},
      {"an account",
       true,
       [this] {
         then(choose(0));
         enter(2, 7, QStringLiteral("교통"));
       },
       {},
       {QStringLiteral("2026-12-03|1|1|교통비|점심|0|12000"), dec04},
       {{2, 7, QStringLiteral("교통비")}},
       {}},
      {"a description with a quote",
       true,
       [this] { enter(2, 8, QStringLiteral("O'Neil 점심")); },
       {},
       {QStringLiteral("2026-12-03|1|1|식대|O'Neil 점심|0|12000"), dec04},
       {{2, 8, QStringLiteral("O'Neil 점심")}},
       {}},
      {"an income",
       true,
       [this] { enter(2, 9, QStringLiteral("3000")); },
       {},
       {QStringLiteral("2026-12-03|1|1|식대|점심|3000|12000"), dec04},
       {{2, 9, QStringLiteral("3,000")}},
       {2, 10}},
      {"an outlay emptied is 0",
       true,
       [this] {
         // An emptied amount is stored as 0 and shown blank.
         clickCell(2, 10);
         key(Qt::Key_Backspace);
         key(Qt::Key_Return);
       },
       {},
       {QStringLiteral("2026-12-03|1|1|식대|점심|0|0"), dec04},
       {{2, 10, QString()}},
       {}},
      // ---- refusals put the cell back ----
      {"the means picker closed without a choice",
       true,
       [this] {
         // Two cards match, so closing without a choice takes neither, and both the type and the
         // detail return to 현금.
         then(choose(0));  // two cards match
         enter(2, 6, QStringLiteral("카드"));
       },
       {},
       {dec03, dec04},
       {{2, 4, QStringLiteral("현금")}, {2, 6, QStringLiteral("현금")}},
       {}},
      {"a date that is none",
       true,
       [this] { enter(2, 2, QStringLiteral("99")); },
       {QStringLiteral("[99]는 날짜형식이 아닙니다.             ")},
       {dec03, dec04},
       {{2, 2, QStringLiteral("2026-12-03")}},
       {}},
      {"a change of an entry another workstation deleted",
       true,
       [this] {
         // The row is deleted behind the window, so the update finds nothing to change. A box is
         // shown and the description goes back to 점심.
         ExecuteSQL(QStringLiteral("DELETE FROM cashbook WHERE detail = '점심'"));
         enter(2, 8, QStringLiteral("저녁"));
       },
       {QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")},
       {dec04},
       {{2, 8, QStringLiteral("점심")}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty table, so the stored rows of one case cannot leak into the
    // next.
    ExecuteSQL(QStringLiteral("DELETE FROM cashbook"));
    if (c.entries) {
      entry("2026-12-03", 1, 1, QStringLiteral("식대"), QStringLiteral("점심"), 0, 12000);
      entry("2026-12-04", 1, 1, QStringLiteral("이자수입"), QStringLiteral("이자"), 1000, 0);
    }
    ASSERT_TRUE(openCashBook());
    ASSERT_EQ(grid()->activeRow(), rows());
    // Opening always leaves the cursor on the account of the new entry row, the last row.
    ASSERT_EQ(grid()->activeCol(), 7);
    if (!c.entries) {
      // The no-results notice only appears when the book is empty, so it is checked only then.
      EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
    }
    // Clears the opening's notices so that only the act's boxes are compared.
    seam.clear();
    c.act();
    // Each queued picker user must have been consumed by a dialog.
    EXPECT_TRUE(modal.allServed());
    EXPECT_EQ(firstLines(seam), c.boxes);
    EXPECT_EQ(stored(), c.stored);
    const sheet::Sheet& s = grid()->sheet();
    for (const auto& [r, col, text] : c.cells)
      EXPECT_EQ(s.displayText(r, col), text) << "row " << r << " column " << col;
    if (c.active.first > 0) {
      EXPECT_EQ((std::pair<int, int>{grid()->activeRow(), grid()->activeCol()}), c.active);
    }
    // Every committed or refused cell must end with no write transaction open.
    EXPECT_EQ(txLevel(), 0);
    // Closing between cases makes the next opening build a fresh window.
    closeCashBook();
  }
}

}  // namespace
