/*
 * Checks the merge runs Sheet works out per column. Under Merge::Always, neighbouring rows with
 * equal non-empty text form a run; Merge::Restricted runs are also cut wherever the run of the
 * column to the left ends. runsText and windowRuns print runs as "first-last" joined by commas,
 * and mergeRange gives the run under a row, or the row alone. Table tests pin down the rules.
 * Randomised tests edit, insert, remove, sort and hide rows in a sheet whose runs were already
 * asked for, then compare with a fresh sheet built from the same texts, so runs kept from an
 * earlier question must follow every later change.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <functional>
#include <vector>

#include "platform/sheet.h"
#include "print_qstring.h"

using namespace sheet;

namespace {

// One column of a case: its merge mode, whether it is hidden, one text per row, and its expected
// runs; rows in no run are not listed.
struct ColumnCase {
  Merge merge;
  bool hidden;
  std::vector<const char*> texts;
  const char* runs;  // expected merged runs, "1-2,4-5"
};

struct MergeCase {
  const char* name;
  std::vector<ColumnCase> columns;
};

// Prints every run of the column over all rows; a column with no runs gives an empty string.
QString runsText(const Sheet& s, int col) {
  QStringList parts;
  for (const auto& [a, b] : s.mergeRuns(col, 1, s.rows()))
    parts << QStringLiteral("%1-%2").arg(a).arg(b);
  return parts.join(QLatin1Char(','));
}

// The first column's text count sets the row count, so every column of a case needs at least that
// many texts; merge mode and hidden state are set before any text.
void fill(Sheet& s, const std::vector<ColumnCase>& columns) {
  s.setCols(int(columns.size()));
  s.setRows(int(columns.front().texts.size()));
  for (int c = 1; c <= s.cols(); ++c) {
    const ColumnCase& column = columns[size_t(c - 1)];
    s.setMerge(c, column.merge);
    s.setColumnHidden(c, column.hidden);
    for (int r = 1; r <= s.rows(); ++r)
      s.setText(r, c, QString::fromUtf8(column.texts[size_t(r - 1)]));
  }
}

TEST(SheetMerges, RunsFollowTheAlwaysAndRestrictedRules) {
  // A text standing alone, such as "C", forms no run. In the hidden-key case column 1 joins rows
  // 1–3; column 2 can only merge inside that run, so its "b" in rows 3 and 4 is cut at row 3;
  // column 3 then follows column 2's single run 1–2.
  const MergeCase cases[] = {
      {"always", {{Merge::Always, false, {"A", "A", "B", "B", "B", "C"}, "1-2,3-5"}}},
      {"empty never merges, a blank does",
       {{Merge::Always, false, {"", "", " ", " ", "x"}, "3-4"}}},
      {"case and blanks differ", {{Merge::Always, false, {"a", "A", "A", "a ", " a"}, "2-3"}}},
      {"no merge", {{Merge::None, false, {"A", "A"}, ""}}},
      {"restricted run cut by the left column",
       {{Merge::Always, false, {"A", "A", "B", "B"}, "1-2,3-4"},
        {Merge::Restricted, false, {"x", "x", "x", "x"}, "1-2,3-4"}}},
      {"restricted chain behind a hidden key column",
       {{Merge::Always, true, {"K1", "K1", "K1", "K2"}, "1-3"},
        {Merge::Restricted, false, {"a", "a", "b", "b"}, "1-2"},
        {Merge::Restricted, false, {"z", "z", "z", "z"}, "1-2"}}},
      {"restricted behind a column that does not merge",
       {{Merge::None, false, {"A", "A"}, ""}, {Merge::Restricted, false, {"x", "x"}, ""}}},
      {"restricted in the first column merges like always",
       {{Merge::Restricted, false, {"x", "x", "y"}, "1-2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    fill(s, c.columns);
    for (int col = 1; col <= s.cols(); ++col) {
      SCOPED_TRACE(col);
      EXPECT_EQ(runsText(s, col), QString::fromUtf8(c.columns[size_t(col - 1)].runs));
      // The range a double-click acts on is the run that shows.
      for (int r = 1; r <= s.rows(); ++r) {
        // A row outside every run is expected to report itself alone as its merge range.
        std::pair<int, int> shown{r, r};
        for (const auto& run : s.mergeRuns(col, 1, s.rows())) {
          if (r >= run.first && r <= run.second) shown = run;
        }
        EXPECT_EQ(s.mergeRange(r, col), shown) << "row " << r;
      }
    }
  }
}

TEST(SheetMerges, NumbersMergeByValueAndFormulaCellsDoNot) {
  Sheet s;
  s.setCols(2);
  s.setRows(3);
  s.setKind(Range::column(1), CellKind::Number);
  s.setMerge(1, Merge::Always);
  s.setMerge(2, Merge::Always);
  s.setText(1, 1, QStringLiteral("1"));
  // Column 1 is numeric, so "1" and "1.0" are expected to merge as equal values, while column 2's
  // equal formula results must not.
  s.setText(2, 1, QStringLiteral("1.0"));
  s.setText(3, 1, QStringLiteral("2"));
  s.setFormula(Range::column(2), QStringLiteral("RC1"));
  EXPECT_EQ(runsText(s, 1), QStringLiteral("1-2"));
  EXPECT_EQ(runsText(s, 2), QString());
}

TEST(SheetMerges, AnEntryRowWithTheSameDateJoinsTheRunUntilItIsCleared) {
  Sheet s;
  s.setCols(2);
  s.setRows(4);
  s.setMerge(1, Merge::Always);
  for (int r = 1; r <= 4; ++r) s.setText(r, 1, QStringLiteral("2026-01-05"));
  s.setText(1, 2, QStringLiteral("x"));
  s.setText(2, 2, QStringLiteral("x"));
  // Row 4 is an entry row holding only its default date.
  s.removeRows(3);
  s.setRows(3);
  s.setText(3, 1, QStringLiteral("2026-01-05"));
  EXPECT_EQ(runsText(s, 1), QStringLiteral("1-3"));
  EXPECT_EQ(s.mergeRange(1, 1), std::make_pair(1, 3));
  s.clear(Range::cell(3, 1), Clear::Text);
  EXPECT_EQ(s.mergeRange(2, 1), std::make_pair(1, 2));
}

// Runs mended cell by cell must equal runs built afresh, whatever the edits.
TEST(SheetMerges, RunsMendedAfterEachEditMatchAFreshBuild) {
  const char* pool[] = {"", " ", "a", "b"};
  // A fixed seed makes every run of the test make the same edits, so a failure repeats.
  QRandomGenerator random(20260105);
  Sheet s;
  s.setCols(4);
  s.setRows(40);
  s.setMerge(1, Merge::Always);
  s.setMerge(2, Merge::Restricted);
  s.setMerge(3, Merge::Restricted);
  s.setMerge(4, Merge::Always);
  for (int r = 1; r <= 40; ++r) {
    for (int c = 1; c <= 4; ++c) s.setText(r, c, QString::fromUtf8(pool[random.bounded(4)]));
  }
  for (int step = 0; step < 300; ++step) {
    // Asking for the runs before each edit makes the sheet build and keep them, so the comparison
    // tests that a single setText mends the kept runs.
    for (int c = 1; c <= 4; ++c) runsText(s, c);  // builds the runs
    const int r = 1 + int(random.bounded(40)), c = 1 + int(random.bounded(4));
    s.setText(r, c, QString::fromUtf8(pool[random.bounded(4)]));
    // The fresh sheet gets the same merge modes and texts and has answered no question yet, so its
    // runs come from a full build.
    Sheet fresh;
    fresh.setCols(4);
    fresh.setRows(40);
    for (int col = 1; col <= 4; ++col) fresh.setMerge(col, s.merge(col));
    for (int row = 1; row <= 40; ++row) {
      for (int col = 1; col <= 4; ++col) fresh.setText(row, col, s.text(row, col));
    }
    for (int col = 1; col <= 4; ++col)
      ASSERT_EQ(runsText(s, col), runsText(fresh, col)) << "step " << step;
  }
}

TEST(SheetMerges, LongRunsAreFoundAcrossManyWords) {
  Sheet s;
  s.setCols(1);
  {
    // Under the blocker, 700 rows of "x" and 300 of "y" are written; the run 1–700 spans eleven of
    // the 64-row words.
    Sheet::UpdateBlocker blocker(s);
    s.setRows(1000);
    s.setMerge(1, Merge::Always);
    for (int r = 1; r <= 1000; ++r)
      s.setText(r, 1, r <= 700 ? QStringLiteral("x") : QStringLiteral("y"));
  }
  EXPECT_EQ(s.mergeRange(500, 1), std::make_pair(1, 700));
  EXPECT_EQ(s.mergeRange(701, 1), std::make_pair(701, 1000));
  // The window 640–650 lies inside the first run, and the whole run 1–700 is expected back, not
  // only the rows asked for.
  const auto runs = s.mergeRuns(1, 640, 650);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], std::make_pair(1, 700));
}

// The runs that touch rows row1 … row2, as a paint or a printed page asks.
QString windowRuns(const Sheet& s, int col, int row1, int row2) {
  QStringList parts;
  for (const auto& [a, b] : s.mergeRuns(col, row1, row2))
    parts << QStringLiteral("%1-%2").arg(a).arg(b);
  return parts.join(QLatin1Char(','));
}

// A hidden key column (1, always) and a restricted column behind it (2), 200
// rows: "A" in rows 1–99, "B" in row 100, "A" again in rows 101–200; column 2
// holds "x" throughout, so its runs are cut where column 1's are. Runs cross
// the 64-row words the runs are kept in.
void keyAndName(Sheet& s) {
  s.setCols(2);
  s.setRows(200);
  s.setMerge(1, Merge::Always);
  s.setColumnHidden(1, true);
  s.setMerge(2, Merge::Restricted);
  for (int r = 1; r <= 200; ++r) {
    // Row 100's "B" splits column 1 into 1–99 and 101–200, and restricted column 2 takes on that
    // cut.
    s.setText(r, 1, r == 100 ? QStringLiteral("B") : QStringLiteral("A"));
    s.setText(r, 2, QStringLiteral("x"));
  }
}

// Runs are worked out only around the rows asked for and kept; whatever
// changes afterwards must show in the next question about the same rows.
TEST(SheetMerges, RunsAskedForAWindowFollowEveryLaterChange) {
  struct Case {
    const char* name;
    int row1, row2;  // the window asked about before and after the change
    std::function<void(Sheet&)> change;
    const char* col1;
    const char* col2;
  };
  // Builds a change setting one cell's text; row, col and the pointer t are copied into the
  // lambda, so t must point to a string that outlives the case.
  const auto text = [](int row, int col, const char* t) {
    return [=](Sheet& s) { s.setText(row, col, QString::fromUtf8(t)); };
  };
  const Case cases[] = {
      {"runs crossing both edges of the window", 40, 60, [](Sheet&) {}, "1-99", "1-99"},
      {"a run starting above and one ending below", 90, 110, [](Sheet&) {}, "1-99,101-200",
       "1-99,101-200"},
      {"a change inside a run splits it", 40, 60, text(50, 1, "Z"), "1-49,51-99", "1-49,51-99"},
      {"a change in the restricted column splits only it", 40, 60, text(50, 2, "y"), "1-99",
       "1-49,51-99"},
      {"an emptied cell splits its run", 40, 70,
       [](Sheet& s) { s.clear(Range::cell(64, 1), Clear::Text); }, "1-63,65-99", "1-63,65-99"},
      {"a change joins two runs", 90, 110, text(100, 1, "A"), "1-200", "1-200"},
      {"two changes apart, the second like the row above the first", 90, 130,
       [](Sheet& s) {
         // Row 99 becomes "C" and row 120 "B"; rows 99, 100 and 120 then stand alone, leaving
         // 1–98, 101–119 and 121–200.
         s.setText(99, 1, QStringLiteral("C"));
         s.setText(120, 1, QStringLiteral("B"));
       },
       "1-98,101-119,121-200", "1-98,101-119,121-200"},
      {"a formula cell does not merge", 90, 110,
       [](Sheet& s) { s.setFormula(Range::cell(105, 1), QStringLiteral("1+1")); },
       "1-99,101-104,106-200", "1-99,101-104,106-200"},
      {"empty rows inserted above the window", 90, 110, [](Sheet& s) { s.insertRows(10, 5); },
       "15-104,106-205", "15-104,106-205"},
      {"filled rows inserted above the window join the run", 90, 110,
       [](Sheet& s) {
         // Five rows go in before row 10, moving every later row down by 5; filled with "A" and
         // "x" they bridge rows 1–9 and 15–104 into one run.
         s.insertRows(10, 5);
         for (int r = 10; r < 15; ++r) {
           s.setText(r, 1, QStringLiteral("A"));
           s.setText(r, 2, QStringLiteral("x"));
         }
       },
       "1-104,106-205", "1-104,106-205"},
      {"rows removed above the window", 70, 110, [](Sheet& s) { s.removeRows(1, 20); },
       "1-79,81-180", "1-79,81-180"},
      {"the separating row removed", 90, 110, [](Sheet& s) { s.removeRows(100); }, "1-199",
       "1-199"},
      {"rows inserted in one pass", 40, 160,
       [](Sheet& s) {
         // Empty rows go in before old rows 50 and 150, so later rows move down by one or two: new
         // rows 50 and 151 are empty, 101 holds the old "B", leaving 1–49, 51–100, 102–150 and
         // 152–202.
         s.insertRowsBefore(std::vector<int>{50, 150});
       },
       "1-49,51-100,102-150,152-202", "1-49,51-100,102-150,152-202"},
      {"a sort", 90, 110, [](Sheet& s) { s.sortRows(1); }, "1-199", "1-199"},
      {"a sort the other way", 190, 200, [](Sheet& s) { s.sortRows(1, Qt::DescendingOrder); },
       "2-200", "2-200"},
      {"a fill under a blocker", 90, 110,
       [](Sheet& s) {
         Sheet::UpdateBlocker blocker(s);
         // Emptying the sheet and refilling 150 rows replaces every text: "K" in rows 1–95 and "L"
         // in rows 96–150.
         s.setRows(0);
         s.setRows(150);
         for (int r = 1; r <= 150; ++r) {
           s.setText(r, 1, r <= 95 ? QStringLiteral("K") : QStringLiteral("L"));
           s.setText(r, 2, QStringLiteral("x"));
         }
       },
       "1-95,96-150", "1-95,96-150"},
      {"the left column stops merging", 40, 60, [](Sheet& s) { s.setMerge(1, Merge::None); }, "",
       ""},
      {"a hidden row stays inside its run", 90, 110, [](Sheet& s) { s.setRowHidden(95, true); },
       "1-99,101-200", "1-99,101-200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    keyAndName(s);
    // Asks both columns for the window, and a merge range, before the change, so runs are kept and
    // the check shows whether the change reached them.
    for (int col = 1; col <= 2; ++col) windowRuns(s, col, c.row1, c.row2);
    s.mergeRange(c.row1, 2);
    c.change(s);
    EXPECT_EQ(windowRuns(s, 1, c.row1, c.row2), QString::fromUtf8(c.col1));
    EXPECT_EQ(windowRuns(s, 2, c.row1, c.row2), QString::fromUtf8(c.col2));
    // A double-click in the window acts on the run that shows.
    for (int r = c.row1; r <= qMin(c.row2, s.rows()); ++r) {
      std::pair<int, int> shown{r, r};
      // mergeRuns for one row yields at most the run holding it; without one, the row stands
      // alone.
      for (const auto& run : s.mergeRuns(2, r, r)) shown = run;
      EXPECT_EQ(s.mergeRange(r, 2), shown) << "row " << r;
    }
  }
}

// A column's formula hides the texts stored under it; removing the formula
// brings them back, and with them their runs.
TEST(SheetMerges, TextsUnderARemovedFormulaMergeAgain) {
  Sheet s;
  s.setCols(2);
  s.setRows(4);
  s.setMerge(2, Merge::Always);
  // Column 1 is empty, so the formula results form no runs, and the equal texts stored underneath
  // stay hidden.
  s.setFormula(Range::column(2), QStringLiteral("RC1"));
  for (int r = 1; r <= 4; ++r) s.setText(r, 2, QStringLiteral("같음"));
  EXPECT_EQ(runsText(s, 2), QString());
  s.clear(Range::column(2), Clear::Formula);
  EXPECT_EQ(runsText(s, 2), QStringLiteral("1-4"));
  // A formula in row 2 separates row 1 from rows 3–4, leaving only 3–4 as a run.
  s.setFormula(Range::cell(2, 2), QStringLiteral("1"));
  EXPECT_EQ(runsText(s, 2), QStringLiteral("3-4"));
  s.clear(Range::cell(2, 2), Clear::Formula);
  EXPECT_EQ(runsText(s, 2), QStringLiteral("1-4"));
}

// Windows asked for in any order, between edits and row moves of every kind,
// answer what a sheet that never kept anything answers.
TEST(SheetMerges, WindowsAgreeWithAFreshSheetThroughEditsAndRowMoves) {
  const char* pool[] = {"", " ", "a", "b"};
  constexpr int kCols = 4;
  QRandomGenerator random(20260112);
  const Merge merges[kCols] = {Merge::Always, Merge::Restricted, Merge::Restricted, Merge::Always};
  Sheet s;
  s.setCols(kCols);
  for (int c = 1; c <= kCols; ++c) s.setMerge(c, merges[c - 1]);
  // Long runs of one text, so that runs reach across several 64-row words.
  const auto writeRows = [&](int first, int last) {
    for (int c = 1; c <= kCols; ++c) {
      QString t;
      for (int r = first; r <= last; ++r) {
        if (r == first || random.bounded(c == 1 ? 40 : 12) == 0)
          t = QString::fromUtf8(pool[random.bounded(4)]);
        s.setText(r, c, t);
      }
    }
  };
  s.setRows(300);
  writeRows(1, 300);
  for (int step = 0; step < 400; ++step) {
    const int n = s.rows();
    const int r = 1 + int(random.bounded(n));
    // Branches 0–4 insert rows, remove rows (only above 100 rows), sort on a random column,
    // rewrite a span under a blocker, or toggle a row's hidden state; the other five, half of all
    // steps, make up to three single edits.
    switch (random.bounded(10)) {
      case 0:
        s.insertRows(r, 1 + int(random.bounded(70)));
        // Inserted rows stay empty unless this fills up to the first six rows from r on.
        if (random.bounded(2)) writeRows(r, qMin(s.rows(), r + 5));
        break;
      case 1:
        if (n > 100) s.removeRows(r, 1 + int(random.bounded(70)));
        break;
      case 2:
        s.sortRows(1 + int(random.bounded(kCols)),
                   random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
        break;
      case 3: {
        Sheet::UpdateBlocker blocker(s);
        // n is the row count before the step and this branch adds no rows, so the span stays
        // within existing rows.
        writeRows(r, qMin(n, r + int(random.bounded(120))));
        break;
      }
      case 4:
        s.setRowHidden(r, !s.isRowHidden(r));
        break;
      default:
        // Edits a few rows apart leave gaps between the rows to work out again.
        for (int k = 0, at = r; k < 3 && at <= n; ++k, at += 1 + int(random.bounded(20)))
          s.setText(at, 1 + int(random.bounded(kCols)), QString::fromUtf8(pool[random.bounded(4)]));
    }
    // Only texts and merge modes are copied, not hidden rows, so the check also holds that hiding
    // a row leaves its runs unchanged; merges are set after the texts here, the opposite order to
    // s.
    Sheet fresh;
    fresh.setCols(kCols);
    {
      Sheet::UpdateBlocker blocker(fresh);
      fresh.setRows(s.rows());
      for (int row = 1; row <= s.rows(); ++row) {
        for (int col = 1; col <= kCols; ++col) fresh.setText(row, col, s.text(row, col));
      }
    }
    for (int c = 1; c <= kCols; ++c) fresh.setMerge(c, merges[c - 1]);
    for (int ask = 0; ask < 3; ++ask) {
      const int col = 1 + int(random.bounded(kCols));
      // A window of up to 41 rows, clipped at the last row.
      const int row1 = 1 + int(random.bounded(s.rows())), row2 = qMin(s.rows(), row1 + 40);
      QStringList expected;
      // The expected answer is the fresh sheet's full list of runs filtered to those overlapping
      // row1–row2.
      for (const auto& [a, b] : fresh.mergeRuns(col, 1, fresh.rows())) {
        if (b >= row1 && a <= row2) expected << QStringLiteral("%1-%2").arg(a).arg(b);
      }
      ASSERT_EQ(windowRuns(s, col, row1, row2), expected.join(QLatin1Char(',')))
          << "step " << step << " col " << col;
      const int row = 1 + int(random.bounded(s.rows()));
      ASSERT_EQ(s.mergeRange(row, col), fresh.mergeRange(row, col))
          << "step " << step << " row " << row;
    }
  }
}

}  // namespace
