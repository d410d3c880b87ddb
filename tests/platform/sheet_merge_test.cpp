#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <vector>

#include "platform/sheet.h"

using namespace sheet;

namespace {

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

QString runsText(const Sheet& s, int col) {
  QStringList parts;
  for (const auto& [a, b] : s.mergeRuns(col, 1, s.rows())) parts << QStringLiteral("%1-%2").arg(a).arg(b);
  return parts.join(QLatin1Char(','));
}

void fill(Sheet& s, const std::vector<ColumnCase>& columns) {
  s.setCols(int(columns.size()));
  s.setRows(int(columns.front().texts.size()));
  for (int c = 1; c <= s.cols(); ++c) {
    const ColumnCase& column = columns[size_t(c - 1)];
    s.setMerge(c, column.merge);
    s.setColumnHidden(c, column.hidden);
    for (int r = 1; r <= s.rows(); ++r) s.setText(r, c, QString::fromUtf8(column.texts[size_t(r - 1)]));
  }
}

TEST(SheetMerges, RunsFollowTheAlwaysAndRestrictedRules) {
  const MergeCase cases[] = {
      {"always", {{Merge::Always, false, {"A", "A", "B", "B", "B", "C"}, "1-2,3-5"}}},
      {"empty never merges, a blank does", {{Merge::Always, false, {"", "", " ", " ", "x"}, "3-4"}}},
      {"case and blanks differ", {{Merge::Always, false, {"a", "A", "A", "a ", " a"}, "2-3"}}},
      {"no merge", {{Merge::None, false, {"A", "A"}, ""}}},
      {"restricted run cut by the left column",
       {{Merge::Always, false, {"A", "A", "B", "B"}, "1-2,3-4"}, {Merge::Restricted, false, {"x", "x", "x", "x"}, "1-2,3-4"}}},
      {"restricted chain behind a hidden key column",
       {{Merge::Always, true, {"K1", "K1", "K1", "K2"}, "1-3"},
        {Merge::Restricted, false, {"a", "a", "b", "b"}, "1-2"},
        {Merge::Restricted, false, {"z", "z", "z", "z"}, "1-2"}}},
      {"restricted behind a column that does not merge",
       {{Merge::None, false, {"A", "A"}, ""}, {Merge::Restricted, false, {"x", "x"}, ""}}},
      {"restricted in the first column merges like always", {{Merge::Restricted, false, {"x", "x", "y"}, "1-2"}}},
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
    for (int c = 1; c <= 4; ++c) runsText(s, c);  // builds the runs
    const int r = 1 + int(random.bounded(40)), c = 1 + int(random.bounded(4));
    s.setText(r, c, QString::fromUtf8(pool[random.bounded(4)]));
    Sheet fresh;
    fresh.setCols(4);
    fresh.setRows(40);
    for (int col = 1; col <= 4; ++col) fresh.setMerge(col, s.merge(col));
    for (int row = 1; row <= 40; ++row) {
      for (int col = 1; col <= 4; ++col) fresh.setText(row, col, s.text(row, col));
    }
    for (int col = 1; col <= 4; ++col) ASSERT_EQ(runsText(s, col), runsText(fresh, col)) << "step " << step;
  }
}

TEST(SheetMerges, LongRunsAreFoundAcrossManyWords) {
  Sheet s;
  s.setCols(1);
  {
    Sheet::UpdateBlocker blocker(s);
    s.setRows(1000);
    s.setMerge(1, Merge::Always);
    for (int r = 1; r <= 1000; ++r) s.setText(r, 1, r <= 700 ? QStringLiteral("x") : QStringLiteral("y"));
  }
  EXPECT_EQ(s.mergeRange(500, 1), std::make_pair(1, 700));
  EXPECT_EQ(s.mergeRange(701, 1), std::make_pair(701, 1000));
  const auto runs = s.mergeRuns(1, 640, 650);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], std::make_pair(1, 700));
}

}  // namespace
