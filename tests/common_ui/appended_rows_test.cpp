// Rows added as a read hands them over: the grid ends with exactly the rows
// written after those it had, whatever the number against the steps it
// grows by, also when the read fails half-way.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "common/ui/appended_rows.h"
#include "platform/sheet.h"

namespace {

struct Case {
  int before;  // rows the sheet has already
  int written;
  bool failsAfter;  // the read throws after the last row written
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.before << " rows, " << c.written << " written"
       << (c.failsAfter ? ", then a failure" : "");
}

class AppendedRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AppendedRowsTest, TheSheetEndsWithTheRowsWrittenAndNoMore) {
  const Case c = GetParam();
  sheet::Sheet s;
  s.setCols(2);
  s.setRows(c.before);
  for (int r = 1; r <= c.before; ++r) s.setText(r, 1, QStringLiteral("kept"));
  {
    sheet::Sheet::UpdateBlocker batch(s);
    try {
      AppendedRows rows(s);
      for (int i = 1; i <= c.written; ++i) {
        const int row = rows.next();
        ASSERT_EQ(row, c.before + i);
        s.setText(row, 2, QString::number(i));
      }
      EXPECT_EQ(rows.last(), c.before + c.written);
      if (c.failsAfter) throw std::runtime_error("read failed");
    } catch (const std::runtime_error&) {
      EXPECT_TRUE(c.failsAfter);
    }
  }
  ASSERT_EQ(s.rows(), c.before + c.written);
  for (int r = 1; r <= c.before; ++r) EXPECT_EQ(s.text(r, 1), QStringLiteral("kept"));
  for (int i = 1; i <= c.written; ++i) EXPECT_EQ(s.text(c.before + i, 2), QString::number(i));
  EXPECT_EQ(s.lastDataRow(), c.before + c.written);
}

// Around the sheet's steps of growth (512 rows), from an empty sheet and
// from one with rows.
INSTANTIATE_TEST_SUITE_P(Counts, AppendedRowsTest,
                         ::testing::Values(Case{0, 0, false}, Case{0, 1, false},
                                           Case{0, 512, false}, Case{0, 513, false},
                                           Case{0, 1100, false}, Case{3, 0, false},
                                           Case{3, 510, false}, Case{3, 1025, false},
                                           Case{0, 700, true}, Case{2, 0, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           const Case& c = info.param;
                           return "After" + std::to_string(c.before) + "Rows" +
                                  std::to_string(c.written) + (c.failsAfter ? "ThenAFailure" : "");
                         });

}  // namespace
