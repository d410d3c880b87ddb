/*
 * Checks how cell formats resolve when settings on the whole grid, rows, columns, blocks and
 * single cells overlap. Each PrecedenceCase pairs a list of steps with a check. The table test
 * gives every case a fresh Sheet shaped by grid(), runs the steps and then the check, so no case
 * sees another case's settings. The rule under test is that the most recent setting covering a
 * cell wins, whatever its scope, and that row and column settings also cover rows added
 * afterwards. A last test expects that formats set on a removed row are gone when a row of that
 * number is added again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/sheet.h"

using namespace sheet;

namespace {

constexpr Rgb kGray = rgb(225, 225, 225);
constexpr Rgb kTotal = rgb(224, 240, 224);
constexpr Rgb kTicked = rgb(254, 254, 186);
constexpr Rgb kWhite = rgb(255, 255, 255);

// One named scenario: steps change the sheet, check only reads it, and name labels any failure
// through SCOPED_TRACE.
struct PrecedenceCase {
  const char* name;
  std::function<void(Sheet&)> steps;
  std::function<void(const Sheet&)> check;
};

// A 12-column grid of 3 rows.
void grid(Sheet& s) {
  s.setCols(12);
  s.setRows(3);
}

TEST(SheetFormats, TheLatestSettingCoveringACellWins) {
  const PrecedenceCase cases[] = {
      {"all locked, then one column unlocked",
       [](Sheet& s) {
         s.setLocked(Range::all(), true);
         s.setLocked(Range::column(3), false);
       },
       [](const Sheet& s) {
         EXPECT_FALSE(s.isLocked(2, 3));
         EXPECT_TRUE(s.isLocked(2, 1));
         EXPECT_TRUE(s.isLocked(2, 4));
       }},
      {"a total row locked after a column was unlocked",
       [](Sheet& s) {
         s.setLocked(Range::all(), true);
         s.setLocked(Range::column(3), false);
         // Row 4 exists only from here, so the total row's lock and colour are set after the
         // column was unlocked; (4,3) is then locked because the row setting is the newer one.
         s.setRows(4);
         s.setLocked(Range::row(4), true);
         s.setBackColor(Range::row(4), kTotal);
       },
       [](const Sheet& s) {
         EXPECT_TRUE(s.isLocked(4, 3));
         EXPECT_FALSE(s.isLocked(3, 3));
         EXPECT_EQ(s.backColor(4, 12), kTotal);
       }},
      {"a grey locked column reaches rows added later",
       [](Sheet& s) {
         s.setLocked(Range::column(12), true);
         s.setBackColor(Range::column(12), kGray);
         s.setRows(5);
         // Five rows plus one inserted at the top make 6 rows, so rows 1, 5 and 6 were never given
         // the column's settings one by one and still show them.
         s.insertRows(1);
       },
       [](const Sheet& s) {
         for (int r : {1, 5, 6}) {
           EXPECT_TRUE(s.isLocked(r, 12));
           EXPECT_EQ(s.backColor(r, 12), kGray);
         }
         EXPECT_FALSE(s.isLocked(1, 11));
       }},
      {"a button column with one static cell",
       [](Sheet& s) {
         s.setKind(Range::column(8), CellKind::Button);
         s.setKind(Range::cell(2, 8), CellKind::Static);
         s.setAlignment(Range::cell(2, 8), Qt::AlignHCenter);
         s.setRows(4);
       },
       [](const Sheet& s) {
         EXPECT_EQ(s.kind(1, 8), CellKind::Button);
         EXPECT_EQ(s.kind(2, 8), CellKind::Static);
         EXPECT_EQ(s.kind(4, 8), CellKind::Button);
         EXPECT_EQ(s.style(2, 8).hAlign, Qt::AlignHCenter);
         // Only the horizontal alignment was set, so the vertical one is expected to keep its
         // centred default.
         EXPECT_EQ(s.style(2, 8).vAlign, Qt::AlignVCenter);
       }},
      {"a ticked row untinted to white stays white between grey rows",
       [](Sheet& s) {
         s.setAlternatingRowColors(true);
         s.setBackColor(Range::row(2), kTicked);
         s.setBackColor(Range::row(2), kWhite);
       },
       [](const Sheet& s) {
         EXPECT_EQ(s.shownBackColor(2, s.style(2, 1)), kWhite);
         EXPECT_EQ(s.shownBackColor(3, s.style(3, 1)), kWhite);
         // Row 1's style carries no back colour of its own, so with alternating colours turned on,
         // row 2 is expected to show the alternating shade instead of white.
         EXPECT_EQ(s.shownBackColor(2, s.style(1, 1)), rgb(245, 245, 245));
       }},
      {"a whole-grid setting made last overrides cells and columns",
       [](Sheet& s) {
         s.setBold(Range::cell(1, 1), true);
         s.setBold(Range::column(2), true);
         s.setBold(Range::all(), false);
       },
       [](const Sheet& s) {
         EXPECT_FALSE(s.isBold(1, 1));
         EXPECT_FALSE(s.isBold(1, 2));
       }},
      {"a column setting made after a cell setting wins there too",
       [](Sheet& s) {
         s.setForeColor(Range::cell(2, 5), rgb(255, 0, 0));
         s.setForeColor(Range::column(5), rgb(0, 0, 255));
       },
       [](const Sheet& s) { EXPECT_EQ(s.foreColor(2, 5), rgb(0, 0, 255)); }},
      {"a block sets every cell of it and only those",
       [](Sheet& s) { s.setBackColor(Range::block(2, 1, 3, 2), kTicked); },
       [](const Sheet& s) {
         // The block's arguments run column, row, column, row: block(2, 1, 3, 2) covers columns
         // 2–3 of rows 1–2, so (1,2) and (2,3) are set while (3,2) and (1,4) fall outside and stay
         // unset.
         EXPECT_EQ(s.backColor(1, 2), kTicked);
         EXPECT_EQ(s.backColor(2, 3), kTicked);
         EXPECT_FALSE(s.backColor(3, 2).has_value());
         EXPECT_FALSE(s.backColor(1, 4).has_value());
       }},
      {"clearing a block's formats falls back to the column",
       [](Sheet& s) {
         s.setFontSize(Range::column(4), 12);
         s.setFontSize(Range::row(2), 14);
         // Clears only cell (2,4): it loses the row's 14 and falls back to the column's 12, while
         // (2,5) keeps the row's 14 and (1,5), covered by neither, reads 9.
         s.clear(Range::block(4, 2, 4, 2), Clear::Format);
       },
       [](const Sheet& s) {
         EXPECT_EQ(s.fontSize(2, 4), 12);
         EXPECT_EQ(s.fontSize(2, 5), 14);
         EXPECT_EQ(s.fontSize(1, 5), 9);
       }},
      {"number format and combo items by column",
       [](Sheet& s) {
         s.setKind(Range::column(3), CellKind::Combo);
         s.setItems(Range::column(3), {QStringLiteral("0 직접입력"), QStringLiteral("1 매입가 +")});
         s.setNumberFormat(Range::column(5), NumberFormat{2, true});
         // The cell setting comes after the column's, so row 1 shows 0 decimals while row 2 keeps
         // the column's 2.
         s.setNumberFormat(Range::cell(1, 5), NumberFormat{0, false});
         s.setMaxLength(Range::column(6), 500);
       },
       [](const Sheet& s) {
         EXPECT_EQ(s.items(2, 3).size(), 2);
         EXPECT_EQ(s.numberFormat(2, 5).decimals, 2);
         EXPECT_EQ(s.numberFormat(1, 5).decimals, 0);
         EXPECT_EQ(s.style(3, 6).maxLength, 500);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sheet s;
    grid(s);
    c.steps(s);
    c.check(s);
  }
}

TEST(SheetFormats, FormatsOfADeletedRowDoNotReachARowAddedLater) {
  Sheet s;
  s.setCols(2);
  s.setRows(3);
  s.setLocked(Range::row(3), true);
  s.setBackColor(Range::row(3), kTotal);
  // Row 3 is removed and a new row 3 added; the new row is expected to start without the lock and
  // colour the removed row had.
  s.removeRows(3);
  s.setRows(3);
  EXPECT_FALSE(s.isLocked(3, 1));
  EXPECT_FALSE(s.backColor(3, 1).has_value());
}

}  // namespace
