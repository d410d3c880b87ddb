/*
 * Checks row sorting and the cursor helpers. marked() puts the values to sort in column 1 and a
 * letter a, b, c… in column 2 naming each row's starting place, so column() printed after a sort
 * shows where each row went. Further tests expect whole rows, with formats, height, hidden state,
 * own formulas and the active cell, to move with a sort while pinned bottom rows stay. They also
 * check that insertRowsBefore adds every row in one pass and that the navigation calls skip hidden
 * and locked cells.
 */
#include <gtest/gtest.h>

#include "platform/sheet.h"

using namespace sheet;

namespace {

QString column(const Sheet& s, int col) {
  QStringList out;
  for (int r = 1; r <= s.rows(); ++r) out << s.text(r, col);
  return out.join(QLatin1Char('|'));
}

// Column 1 is made numeric only when numbers is set; the pointer returned is the sheet passed in.
Sheet* marked(Sheet& s, const QStringList& values, bool numbers) {
  s.setCols(4);
  s.setRows(int(values.size()));
  if (numbers) s.setKind(Range::column(1), CellKind::Number);
  for (int r = 1; r <= s.rows(); ++r) {
    s.setText(r, 1, values[r - 1]);
    s.setText(r, 2, QString(QChar(u'a' + r - 1)));
  }
  return &s;
}

struct SortCase {
  const char* name;
  QStringList values;
  bool numbers;
  Qt::SortOrder order;
  const char* marks;
};

TEST(SheetSort, NumbersByValueTextsInKoreanOrderStableBothWays) {
  // Ties keep their first order in both directions: the two "10"s come out a before d ascending
  // and descending, while the empty cell comes first ascending and last descending.
  const SortCase cases[] = {
      {"numbers ascending, empty first, stable",
       {"10", "", "2", "10", "1"},
       true,
       Qt::AscendingOrder,
       "b|e|c|a|d"},
      {"numbers descending, stable",
       {"10", "", "2", "10", "1"},
       true,
       Qt::DescendingOrder,
       "a|d|c|e|b"},
      {"negative and decimal values",
       {"-1", "0.5", "-10", "3"},
       true,
       Qt::AscendingOrder,
       "c|a|b|d"},
      {"Korean texts", {"나", "가", "다", "가"}, false, Qt::AscendingOrder, "b|d|a|c"},
      {"texts with digits sort by number",
       {"품목10", "품목9", "품목100"},
       false,
       Qt::AscendingOrder,
       "b|a|c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    marked(s, c.values, c.numbers);
    s.sortRows(1, c.order);
    EXPECT_EQ(column(s, 2), QString::fromUtf8(c.marks));
  }
}

TEST(SheetSort, RowsMoveWholeAndPinnedRowsStay) {
  Sheet s;
  marked(s, {"3", "1", "2", ""}, true);
  // Row 4, the empty one, is pinned to the bottom, so only rows 1–3 take part in the sort.
  s.setPinnedBottomRows(1);
  s.setFormula(Range::column(4), QStringLiteral("RC1*10"));
  // Row 1 ("3") carries formats, a height, a formula of its own and is hidden.
  s.setBold(Range::row(1), true);
  s.setRowHeight(1, 20);
  s.setFormula(Range::cell(1, 3), QStringLiteral("RC1+100"));
  s.setRowHidden(1, true);
  s.setRowNumberVisible(1, false);
  s.setActiveCell(1, 2);

  // Row 1 ("3") moves to row 3, taking its bold, height 20, hidden state, hidden row number and
  // own formula, which there reads 3+100 = 103.
  s.sortRows(1, Qt::AscendingOrder);
  EXPECT_EQ(column(s, 2), QStringLiteral("b|c|a|d"));
  EXPECT_TRUE(s.isBold(3, 2));
  EXPECT_FALSE(s.isBold(1, 2));
  EXPECT_EQ(s.rowHeight(3), 20);
  EXPECT_TRUE(s.isRowHidden(3));
  EXPECT_EQ(s.rowHeaderText(3), QString());
  EXPECT_EQ(s.rowHeaderText(1), QStringLiteral("1"));
  EXPECT_EQ(s.text(3, 3), QStringLiteral("103"));
  EXPECT_EQ(s.formula(1, 3), QString());
  // The column formula stays with its column and reads the row it is on.
  EXPECT_EQ(column(s, 4), QStringLiteral("10|20|30|0"));
  EXPECT_EQ(s.activeRow(), 3);
  EXPECT_EQ(s.activeCol(), 2);
}

TEST(SheetSort, OneRowBeforeEachGroupInOnePass) {
  Sheet s;
  s.setCols(1);
  s.setRows(5);
  for (int r = 1; r <= 5; ++r) s.setText(r, 1, QString::number(r));
  s.setActiveCell(4, 1);
  // Rows go before old row 3 twice, before 6 (past the last of 5 rows, so appended) and before 1;
  // the new row numbers come back sorted as 1, 4, 5, 9.
  const std::vector<int> before{3, 3, 6, 1};
  const auto added = s.insertRowsBefore(before);
  EXPECT_EQ(added, (std::vector<int>{1, 4, 5, 9}));
  EXPECT_EQ(column(s, 1), QStringLiteral("|1|2|||3|4|5|"));
  // Three inserted rows lie above the active row 4, so it moves to 7.
  EXPECT_EQ(s.activeRow(), 7);
}

TEST(SheetCursor, EnterSkipsHiddenAndLockedColumnsAndStopsPastTheLastRow) {
  Sheet s;
  s.setCols(5);
  s.setRows(3);
  s.setColumnHidden(2, true);
  s.setLocked(Range::column(4), true);
  s.setRowHidden(2, true);
  // Column 2 is hidden, column 4 locked and row 2 hidden: moving forward from (1,1) skips to 3,
  // then to 5, then wraps to column 1 of the next visible row, 3.
  EXPECT_EQ(s.nextUnlockedCell(1, 1, true), std::make_pair(1, 3));
  EXPECT_EQ(s.nextUnlockedCell(1, 3, true), std::make_pair(1, 5));
  EXPECT_EQ(s.nextUnlockedCell(1, 5, true), std::make_pair(3, 1));
  // Past the last cell of the last row there is no next cell, shown as (0,0); moving backward from
  // (3,1) goes back to (1,5).
  EXPECT_EQ(s.nextUnlockedCell(3, 5, true), std::make_pair(0, 0));
  EXPECT_EQ(s.nextUnlockedCell(3, 1, false), std::make_pair(1, 5));
  EXPECT_EQ(s.nextVisibleRow(1, 1), 3);
  // No visible column lies after column 5, so the answer is 0.
  EXPECT_EQ(s.nextVisibleColumn(5, 1), 0);
}

TEST(SheetCursor, TheActiveCellDefaultsFollowsRowsAndTheCornerMeansNone) {
  Sheet s;
  s.setCols(3);
  EXPECT_EQ(s.activeRow(), 0);
  s.setColumnHidden(1, true);
  s.setRows(4);
  // Once rows exist, the active cell starts on row 1 and on column 2, the first visible one, since
  // column 1 is hidden.
  EXPECT_EQ(s.activeRow(), 1);
  EXPECT_EQ(s.activeCol(), 2);
  s.setActiveCell(3, 3);
  s.insertRows(1, 2);
  // Two rows inserted at row 1 move the active row 3 down to 5.
  EXPECT_EQ(s.activeRow(), 5);
  s.removeRows(1, 4);
  // Removing rows 1–4 moves the active row 5 up to 1.
  EXPECT_EQ(s.activeRow(), 1);
  s.setActiveCell(0, 0);
  EXPECT_EQ(s.activeRow(), 0);
  EXPECT_EQ(s.activeCol(), 0);
}

}  // namespace
