/*
 * Checks what formula cells show and report. The table test builds each case on a fresh Sheet and
 * compares text() and value() at one cell, and for an expected empty text also displayText().
 * Formulas use R/C references, where a bare R or C means the cell's own row or column, and blocks
 * inside SUM. Errors such as division by zero, bad syntax or a cycle are expected to show empty
 * with value 0. Later tests check how errors display in a percent column, which cellChanged
 * signals a change raises and with what source, and that clearing a column removes its formulas
 * and texts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/sheet.h"

using namespace sheet;

namespace {

// Five rows, columns 1–4 numbers, column 5 text.
void fiveRows(Sheet& s) {
  s.setCols(9);
  s.setRows(5);
  s.setKind(Range::columns(1, 4), CellKind::Number);
}

// row and col name the 1-based cell read after build; text and value are what it is expected to
// show and hold.
struct FormulaCase {
  const char* name;
  std::function<void(Sheet&)> build;
  int row, col;
  const char* text;  // text() of the cell
  double value;
};

TEST(SheetFormulas, ResultsFollowTheRulesTheWindowsRelyOn) {
  const FormulaCase cases[] = {
      {"column formula holds for rows appended later",
       [](Sheet& s) {
         fiveRows(s);
         // RC1*RC2 multiplies columns 1 and 2 of whichever row holds the cell, so row 6, added
         // afterwards, gives 3*4 = 12.
         s.setFormula(Range::column(3), QStringLiteral("RC1*RC2"));
         s.setRows(6);
         s.setText(6, 1, QStringLiteral("3"));
         s.setText(6, 2, QStringLiteral("4"));
       },
       6, 3, "12", 12},
      {"column formula holds for rows inserted later",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(3), QStringLiteral("RC1*RC2"));
         s.insertRows(2);
         s.setText(2, 1, QStringLiteral("2.5"));
         s.setText(2, 2, QStringLiteral("2"));
       },
       2, 3, "5", 5},
      {"cell formula wins over the column formula",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(3), QStringLiteral("RC1+RC2"));
         // Only cell (2,3) takes RC1-RC2, so it shows 10-4 = 6 instead of the column's 10+4 = 14.
         s.setFormula(Range::cell(2, 3), QStringLiteral("RC1-RC2"));
         s.setText(2, 1, QStringLiteral("10"));
         s.setText(2, 2, QStringLiteral("4"));
       },
       2, 3, "6", 6},
      {"SUM adds what the cells read as numbers",
       [](Sheet& s) {
         fiveRows(s);
         const char* texts[] = {"5", "", "abc", "2.5", "3x"};
         // Of the texts in rows 1–5 of column 5, only "5" and "2.5" read as numbers; the empty
         // text, "abc" and "3x" add nothing, so the SUM in row 6 gives 10.5.
         for (int r = 1; r <= 5; ++r) s.setText(r, 5, QString::fromUtf8(texts[r - 1]));
         s.setRows(6);
         s.setFormula(Range::cell(6, 5), QStringLiteral("SUM(R1C5:R5C5)"));
       },
       6, 5, "10.5", 10.5},
      {"references beyond the rows are empty",
       [](Sheet& s) {
         fiveRows(s);
         // With 5 rows, R10C1 is empty and counts as 0, and the SUM meets only rows 4 and 5 of
         // column 1; row 5 holds 2, so the result is 0+2+1 = 3.
         s.setFormula(Range::cell(1, 4), QStringLiteral("R10C1+SUM(R4C1:R99C1)+1"));
         s.setText(5, 1, QStringLiteral("2"));
       },
       1, 4, "3", 3},
      {"division by zero is empty",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(4), QStringLiteral("RC1/RC2"));
         s.setText(1, 1, QStringLiteral("5"));
         s.setText(1, 2, QStringLiteral("0"));
       },
       1, 4, "", 0},
      {"division by an empty cell is empty",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(4), QStringLiteral("RC1/RC2"));
         s.setText(1, 1, QStringLiteral("5"));
       },
       1, 4, "", 0},
      {"an invalid formula is empty",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::cell(1, 4), QStringLiteral("RC1+"));
       },
       1, 4, "", 0},
      {"a circular reference is empty",
       [](Sheet& s) {
         fiveRows(s);
         // R1C1 reads R1C2, which reads R1C1 again, so neither can resolve and (1,2) is expected
         // empty.
         s.setFormula(Range::cell(1, 1), QStringLiteral("R1C2"));
         s.setFormula(Range::cell(1, 2), QStringLiteral("R1C1+1"));
       },
       1, 2, "", 0},
      {"a sum that takes in its own cell is circular",
       [](Sheet& s) {
         fiveRows(s);
         for (int r = 1; r <= 4; ++r) s.setText(r, 1, QString::number(r));
         // The block R1C1:R5C1 takes in row 5, the formula's own cell.
         s.setFormula(Range::cell(5, 1), QStringLiteral("SUM(R1C1:R5C1)"));
       },
       5, 1, "", 0},
      {"relative block, operators and case",
       [](Sheet& s) {
         fiveRows(s);
         for (int c = 1; c <= 3; ++c) s.setText(2, c, QString::number(c * 10));
         // Lower case, a leading "=" and spaces are accepted; in row 2, rc1:rc3 sums 10+20+30 =
         // 60, -(r2c1 + 2) is -12, -12*2/4 is -6, and 60 - -6 gives 66.
         s.setFormula(Range::cell(2, 4), QStringLiteral("=sum(rc1:rc3) - -(r2c1 + 2) * 2 / 4"));
       },
       2, 4, "66", 66},
      {"setText on a formula cell keeps the result showing",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(3), QStringLiteral("RC1*2"));
         s.setText(1, 1, QStringLiteral("4"));
         // The 999 is stored under the column formula, which keeps showing 4*2 = 8.
         s.setText(1, 3, QStringLiteral("999"));
       },
       1, 3, "8", 8},
      {"removing the formula shows what the cell stores",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(3), QStringLiteral("RC1*2"));
         s.setText(1, 3, QStringLiteral("999"));
         // An empty formula on the cell removes the column formula there, uncovering the 999
         // stored earlier.
         s.setFormula(Range::cell(1, 3), QString());
       },
       1, 3, "999", 999},
      {"frozen formulas keep their values",
       [](Sheet& s) {
         fiveRows(s);
         for (int r = 1; r <= 4; ++r) s.setText(r, 1, QStringLiteral("1"));
         s.setFormula(Range::cell(5, 1), QStringLiteral("SUM(R1C1:R4C1)"));
         // Freezing row 5 keeps its sum of four 1s at 4, even after row 1 becomes 100.
         s.freezeFormulas(Range::row(5));
         s.setText(1, 1, QStringLiteral("100"));
       },
       5, 1, "4", 4},
      {"a frozen cell overrides its column formula",
       [](Sheet& s) {
         fiveRows(s);
         s.setFormula(Range::column(3), QStringLiteral("RC1+1"));
         s.setText(5, 1, QStringLiteral("1"));
         s.freezeFormulas(Range::row(5));
         // Row 5 shows 1+1 = 2 when frozen; the later 7 in column 1 is expected not to move it to
         // 8.
         s.setText(5, 1, QStringLiteral("7"));
       },
       5, 3, "2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    c.build(s);
    EXPECT_EQ(s.text(c.row, c.col), QString::fromUtf8(c.text));
    EXPECT_DOUBLE_EQ(s.value(c.row, c.col), c.value);
    // Only cases expected to be empty also check displayText, so an error shows nothing rather
    // than a formatted number.
    if (QString::fromUtf8(c.text).isEmpty()) {
      EXPECT_EQ(s.displayText(c.row, c.col), QString());
    }
  }
}

TEST(SheetFormulas, ErrorsNeverShowAsInfinityInAnyKind) {
  Sheet s;
  s.setCols(10);
  s.setRows(2);
  s.setKind(Range::column(9), CellKind::Number);
  s.setKind(Range::column(10), CellKind::Percent);
  s.setNumberFormat(Range::column(10), NumberFormat{1, false});
  s.setFormula(Range::column(9), QStringLiteral("RC8-RC7"));
  s.setFormula(Range::column(10), QStringLiteral("RC9/RC8"));
  // Row 1 has nothing in column 8, so column 9 gives 0-50 = -50 and column 10 divides by zero and
  // must show empty; row 2 gives (120-30)/120 = 0.75, shown with one decimal as "75.0 %".
  s.setText(1, 7, QStringLiteral("50"));
  s.setText(2, 7, QStringLiteral("30"));
  s.setText(2, 8, QStringLiteral("120"));
  EXPECT_EQ(s.displayText(1, 10), QString());
  EXPECT_EQ(s.displayText(1, 9), QStringLiteral("-50"));
  EXPECT_EQ(s.displayText(2, 10), QStringLiteral("75.0 %"));
  s.setRows(3);
  // The sum over column 10 takes row 1's error as empty, so it stays 0.75 and shows like row 2.
  s.setFormula(Range::cell(3, 10), QStringLiteral("SUM(R1C10:R2C10)"));
  EXPECT_EQ(s.displayText(3, 10), QStringLiteral("75.0 %"));
}

// Every cellChanged as "row,col,source".
struct Recorder {
  // Logs every cellChanged from construction on; the lambda captures this, so the Recorder must
  // outlive every change made to the sheet.
  explicit Recorder(Sheet& s) {
    QObject::connect(&s, &Sheet::cellChanged, [this](int r, int c, Source src) {
      // Indexed by int(src), so the order of these names must follow the order of the Source
      // values.
      static const char* names[] = {"User", "Program", "Formula"};
      log << QStringLiteral("%1,%2,%3").arg(r).arg(c).arg(QLatin1String(names[int(src)]));
    });
  }
  // Returns what was logged since the last call and empties the log, so each expectation sees only
  // the signals of its own step.
  QStringList take() { return std::exchange(log, {}); }
  QStringList log;
};

TEST(SheetFormulas, AHiddenSumReportsEachChangeOnceAndOnlyWhenItMoves) {
  Sheet s;
  s.setCols(4);
  s.setRows(4);
  s.setKind(Range::column(2), CellKind::Number);
  s.setColumnHidden(4, true);
  s.setFormula(Range::column(3), QStringLiteral("RC2*2"));
  for (int r = 1; r <= 3; ++r) s.setText(r, 2, QStringLiteral("1"));
  Recorder rec(s);

  // Rows 1–3 of column 2 hold 1, so the hidden sum starts at 3 and raises one Formula change for
  // its own cell.
  s.setFormula(Range::cell(1, 4), QStringLiteral("SUM(R1C2:R4C2)"));
  EXPECT_EQ(rec.take(), QStringList{QStringLiteral("1,4,Formula")});

  s.setText(2, 2, QStringLiteral("10"));
  // Ten in (2,2) reports the cell itself as Program, then the sum at (1,4) and the column formula
  // at (2,3) as Formula, in that order.
  EXPECT_EQ(rec.take(), (QStringList{QStringLiteral("2,2,Program"), QStringLiteral("1,4,Formula"),
                                     QStringLiteral("2,3,Formula")}));

  // The same value again moves nothing but the cell itself.
  s.setText(2, 2, QStringLiteral("10"));
  EXPECT_EQ(rec.take(), QStringList{QStringLiteral("2,2,Program")});

  // A change outside the summed block leaves the sum quiet.
  s.setText(4, 1, QStringLiteral("x"));
  EXPECT_EQ(rec.take(), QStringList{QStringLiteral("4,1,Program")});

  {
    // While the blocker lives, no cellChanged reaches the recorder; on release only the sum is
    // reported, now 5+10+5 = 20, with the new row 5 outside its block.
    Sheet::UpdateBlocker blocker(s);
    s.setText(1, 2, QStringLiteral("5"));
    s.setText(3, 2, QStringLiteral("5"));
    s.setRows(5);
    s.setText(5, 2, QStringLiteral("5"));
    EXPECT_TRUE(rec.log.isEmpty());
  }
  EXPECT_EQ(rec.take(), QStringList{QStringLiteral("1,4,Formula")});
  EXPECT_EQ(s.text(1, 4), QStringLiteral("20"));

  // Deleting a summed row moves the sum too (the block stays rows 1–4).
  s.removeRows(2);
  EXPECT_EQ(rec.take(), QStringList{QStringLiteral("1,4,Formula")});
  EXPECT_EQ(s.text(1, 4), QStringLiteral("15"));
}

TEST(SheetFormulas, ClearingTheTargetColumnRemovesItsFormulasAndTexts) {
  Sheet s;
  s.setCols(3);
  s.setRows(3);
  s.setText(2, 3, QStringLiteral("old"));
  s.setFormula(Range::cell(1, 3), QStringLiteral("SUM(R1C1:R3C1)"));
  s.setFormula(Range::column(2), QStringLiteral("RC1"));
  // Clearing text and formula in column 3 removes the cell formula at (1,3) and the text at (2,3)
  // but leaves column 2's formula alone.
  s.clear(Range::column(3), Clear::Text | Clear::Formula);
  EXPECT_EQ(s.formula(1, 3), QString());
  EXPECT_EQ(s.text(2, 3), QString());
  EXPECT_EQ(s.formula(1, 2), QStringLiteral("RC1"));
  s.clear(Range::column(2), Clear::Formula);
  EXPECT_EQ(s.formula(3, 2), QString());
}

}  // namespace
