/*
 * Table-driven tests of TickList on a SpreadGrid. TickWindow builds a three-row keyed listing with
 * a total row below it, attaches a TickList that paints ticked rows yellow, and records every
 * tickChanged signal and every double click that the window handles itself. Each TickCase drives
 * the grid with clicks, keys, drags or the all box. The test then checks the ticked rows, the
 * order of the announcements, the count and its label, the column 1 check state, the back colour
 * of columns 1 and 4, and the window's remarks. A separate test checks that a fresh listed() call
 * drops all earlier ticks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "common/ui/TickList.h"
#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "window_driver.h"

using sheet::rgb;
using sheet::SpreadGrid;

namespace {

constexpr sheet::Rgb kYellow = rgb(254, 255, 186);

// Three rows with a key (rows 1 and 2 merged in column 3), a total row
// without one, and a window that answers double clicks on column 5 itself.
struct TickWindow {
  QWidget window;
  QWidget* strip = new QWidget(&window);
  SpreadGrid* grid = new SpreadGrid(&window);
  // Created only once the grid has its column count and design, because the TickList constructor
  // receives the grid.
  TickList* ticks = nullptr;
  QStringList remarks;
  QStringList announced;

  TickWindow() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(strip);
    layout->addWidget(grid);
    sheet::Sheet& s = grid->sheet();
    s.setCols(5);
    SpreadDesignList(*grid, 1, false);
    ticks = new TickList(*grid, strip,
                         {.keyCol = 2,
                          .tickedColor = kYellow,
                          .blockCols = {3},
                          .doubleClick = [this](int row, int col) {
                            // Returning false for every other column leaves the double click to
                            // TickList; returning true for column 5 means TickList must not tick
                            // the row.
                            if (col != 5) return false;
                            remarks << QString::number(row);
                            return true;
                          }});
    // The tick column is designed before the column 3 merge and the rows are set up.
    ticks->designColumn();
    s.setMerge(3, sheet::Merge::Always);
    const char* rows[][4] = {
        {"C1", "가", "10", ""}, {"C2", "가", "20", ""}, {"C3", "나", "30", ""}};
    s.setRows(3);
    for (int r = 1; r <= 3; ++r)
      for (int c = 0; c < 4; ++c) s.setText(r, c + 2, QString::fromUtf8(rows[r - 1][c]));
    // This appends row 4, the total row, which has no key in column 2 and must never be ticked.
    AddSumRow(*grid, 3, true);
    // Called after the rows and the total row exist, so TickList sees the finished listing.
    ticks->listed();
    QObject::connect(ticks, &TickList::tickChanged, ticks, [this](int row, bool on) {
      // Each change is recorded as "+row" or "-row", so a test can check both which rows changed
      // and in what order.
      announced << QStringLiteral("%1%2").arg(on ? '+' : '-').arg(row);
    });
    window.resize(600, 300);
    window.show();
    grid->setFocus();
  }

  void click(int row, int col) { WindowDriver::clickCell(grid, row, col); }
  void doubleClick(int row, int col) {
    const QPoint at = grid->cellRect(row, col).center();
    // The single click comes before the double click, so the viewport gets the same press sequence
    // a user's double click produces.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
  void key(int row, int col, Qt::Key k) {
    grid->setActiveCell(row, col);
    QTest::keyClick(grid->viewport(), k);
  }
  void drag(int row1, int row2, int col) {
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row1, col).center());
    QTest::mouseMove(grid->viewport(), grid->cellRect(row2, col).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row2, col).center());
  }
  void allBox() { QTest::mouseClick(ticks->allBox(), Qt::LeftButton); }
};

struct TickCase {
  const char* name;
  std::function<void(TickWindow&)> act;
  std::vector<int> ticked;
  QStringList announced;
  // Defaults to empty, so only the case answered by the window itself needs to list remarks.
  QStringList remarks = {};
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class TickListTable : public ::testing::TestWithParam<TickCase> {};

// clang-format off
const TickCase kCases[] = {
  {"a click on the box", [](TickWindow& w) { w.click(2, 1); }, {2}, {"+2"}},
  {"Space outside column 1", [](TickWindow& w) { w.key(3, 4, Qt::Key_Space); }, {3}, {"+3"}},
  {"Enter outside column 1, twice", [](TickWindow& w) {
     // The second Return unticks row 1, leaving nothing ticked but two announcements.
     w.key(1, 2, Qt::Key_Return); w.key(1, 2, Qt::Key_Return); }, {}, {"+1", "-1"}},
  {"a double click on a row", [](TickWindow& w) { w.doubleClick(3, 4); }, {3}, {"+3"}},
  {"a double click on the merged column takes the block",
   [](TickWindow& w) { w.doubleClick(2, 3); }, {1, 2}, {"+1", "+2"}},
  {"the block follows the clicked row, changing only what differs",
   [](TickWindow& w) { w.click(1, 1); w.doubleClick(2, 3); }, {1, 2}, {"+1", "+2"}},
  {"a double click the window answers itself",
   [](TickWindow& w) { w.doubleClick(2, 5); }, {}, {}, {"2"}},
  {"dragging over rows turns each of them",
   [](TickWindow& w) { w.click(2, 1); w.drag(1, 3, 4); }, {1, 3}, {"+2", "+1", "-2", "+3"}},
  {"전체선택 ticks every row with a key, and unticks them",
   [](TickWindow& w) { w.click(2, 1); w.allBox(); }, {1, 2, 3}, {"+2", "+1", "+3"}},
  {"전체선택 off", [](TickWindow& w) { w.allBox(); w.allBox(); }, {},
   {"+1", "+2", "+3", "-1", "-2", "-3"}},
  {"the total row never takes a tick", [](TickWindow& w) {
     // Every path is tried on row 4, including a direct setTicked. Only the drag's row 3 takes a
     // tick.
     w.click(4, 1); w.key(4, 3, Qt::Key_Space); w.doubleClick(4, 4); w.drag(3, 4, 4);
     w.ticks->setTicked(4, true); }, {3}, {"+3"}},
};
// clang-format on

TEST_P(TickListTable, TicksCountAndColourTheRows) {
  const TickCase& c = GetParam();
  TickWindow w;
  c.act(w);
  EXPECT_EQ(w.ticks->tickedRows(), c.ticked);
  EXPECT_EQ(w.announced, c.announced);
  // The count and its label must agree with the number of ticked rows in every case.
  EXPECT_EQ(w.ticks->count(), int(c.ticked.size()));
  EXPECT_EQ(w.ticks->countLabel()->text(), QString::number(c.ticked.size()));
  for (int r = 1; r <= 3; ++r) {
    const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), r) != c.ticked.end();
    EXPECT_EQ(w.grid->sheet().isChecked(r, 1), ticked) << r;
    for (int col : {1, 4})
      EXPECT_EQ(w.grid->sheet().backColor(r, col).value_or(rgb(255, 255, 255)),
                ticked ? kYellow : rgb(255, 255, 255))
          << r << "," << col;
  }
  EXPECT_FALSE(w.grid->sheet().isChecked(4, 1));
  EXPECT_EQ(w.remarks, c.remarks);
}

// gtest test names allow only letters, digits and underscores, so the index is used instead of the
// descriptive case names.
INSTANTIATE_TEST_SUITE_P(Cases, TickListTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

// A new listing starts with nothing ticked and the all box off.
TEST(TickList, ANewListingStartsAtNothing) {
  TickWindow w;
  w.allBox();
  // The all box has ticked all three keyed rows before the listing is replaced.
  ASSERT_EQ(w.ticks->count(), 3);
  w.grid->sheet().setRows(0);
  w.grid->sheet().setRows(2);
  w.grid->sheet().setText(1, 2, QStringLiteral("C9"));
  // Two rows now exist, and only row 1 has a key.
  w.ticks->listed();
  EXPECT_EQ(w.ticks->count(), 0);
  EXPECT_EQ(w.ticks->countLabel()->text(), QStringLiteral("0"));
  EXPECT_FALSE(w.ticks->allBox()->isChecked());
  w.allBox();
  // Row 2 has no key, so the all box ticks only row 1.
  EXPECT_EQ(w.ticks->tickedRows(), std::vector<int>{1});
}

}  // namespace
