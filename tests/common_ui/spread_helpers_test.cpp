/*
 * Tests the spreadsheet helpers used by report and editor windows. InsertSubTotal adds a subtotal
 * row after each group of equal keys and keeps the total row last with frozen sums. Other tests
 * cover the lock and colour precedence among the design helpers, row deletion, sum formulas, merge
 * ranges, a totals grid that mirrors its list, and ReallyEdit's question. The last group covers
 * the grid menu, whose row height, font size and reset items write to the window's layout file.
 * Sheets use 1-based rows and columns, and the seam records message boxes and prompts instead of
 * showing them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <ostream>

#include "common/ui/form_ini.h"
#include "common/ui/spread_helpers.h"
#include "core/session.h"
#include "platform/private_profile.h"
#include "platform/ui/SpreadGrid.h"
#include "program_fixture.h"

using namespace sheet;

namespace {

// A report grid: 1 key, 2 label, 3 and 4 amounts, 5 a remark carried into
// subtotal rows. Rows are given as "key|label|amount|amount|remark".
void fill(SpreadGrid& grid, const QStringList& rows) {
  Sheet& s = grid.sheet();
  s.setCols(5);
  // Column 3 holds whole numbers and column 4 numbers with two decimals, which is why the sums
  // below read as 6 and 3.5.
  SetNumberCellType(grid, 3, 0);
  SetNumberCellType(grid, 4, 2);
  s.setRows(int(rows.size()));
  // Row r takes the string at index r - 1, since sheet rows start at 1.
  for (int r = 1; r <= rows.size(); ++r) {
    // The empty field after the last '|' still becomes the fifth cell, so every given row fills
    // all five columns.
    const QStringList cells = rows[r - 1].split(QLatin1Char('|'));
    for (int c = 1; c <= cells.size(); ++c) s.setText(r, c, cells[c - 1]);
  }
}

void addTotal(SpreadGrid& grid) {
  // Appends a bold total row labelled in column 2, then fills its columns 3 and 4 with sums of the
  // data rows above.
  AddSumRow(grid, 2, true);
  SetSumFormula(grid, 3);
  SetSumFormula(grid, 4);
}

// Returns the vertical header's preferred pixel width, or -1 when the grid has no vertical header
// view.
int rowHeaderWidth(const SpreadGrid& grid) {
  for (const QHeaderView* h : grid.findChildren<QHeaderView*>()) {
    if (h->orientation() == Qt::Vertical) return h->sizeHint().width();
  }
  return -1;
}

// Gives one "a|b|c" string per row, the same form fill takes, so expected grids read like the
// input rows.
QStringList contents(const Sheet& s) {
  QStringList out;
  for (int r = 1; r <= s.rows(); ++r) {
    QStringList cells;
    for (int c = 1; c <= s.cols(); ++c) cells << s.text(r, c);
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// One table case: its input rows, whether a total row is added before grouping, an optional change
// to the default layout, and the rows expected afterwards.
struct SubTotalCase {
  const char* name;
  QStringList rows;
  bool totalRow;
  std::function<void(SubTotalLayout&)> adjust;
  QStringList expected;  // the grid afterwards
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SubTotalCase& c, std::ostream* os) { *os << c.name; }

class InsertSubTotalTest : public ::testing::TestWithParam<SubTotalCase> {};

TEST_P(InsertSubTotalTest, InsertsOneRowAfterEachGroup) {
  const SubTotalCase& c = GetParam();
  SpreadGrid grid;
  fill(grid, c.rows);
  if (c.totalRow) addTotal(grid);
  // The default layout groups on column 1, sums columns 3 and 4, writes the label into column 2
  // and makes subtotals bold; hasTotalRow follows the case.
  SubTotalLayout layout{
      .groupCol = 1, .sumCols = {3, 4}, .labelCol = 2, .hasTotalRow = c.totalRow, .bold = true};
  if (c.adjust) c.adjust(layout);
  InsertSubTotal(grid, layout);
  const Sheet& s = grid.sheet();
  EXPECT_EQ(contents(s), c.expected);
  const QStringList lines = contents(s);
  for (int r = 1; r <= s.rows(); ++r) {
    // Subtotal and total rows are found by their labels. Only those rows have column 1 locked, and
    // data rows stay editable.
    const bool subtotal = lines[r - 1].contains(QStringLiteral("[소 계]"));
    EXPECT_EQ(s.isLocked(r, 1), subtotal || lines[r - 1].contains(QStringLiteral("[합 계]"))) << r;
    if (subtotal) {
      // The light-green fill and the bold reach beyond the summed columns, up to the carried
      // column 5.
      EXPECT_EQ(s.backColor(r, 3), rgb(224, 255, 224)) << r;
      EXPECT_TRUE(s.isBold(r, 5)) << r;
    }
  }
  // The total row keeps its sums, without the subtotals added in.
  if (c.totalRow) {
    // With no formula left, the total holds a fixed value. In the one-row-group case it is 110 = 1
    // + 2 + 100 + 3 + 4, without the subtotals 3 and 7.
    EXPECT_TRUE(s.formula(s.rows(), 3).isEmpty());
  }
}

// The label InsertSubTotal writes into each subtotal row.
const QString kSub = QStringLiteral("[소 계]");

// Fewer than three data rows leave the grid as it was unless singleRowGroups is set, and a one-row
// group gets no subtotal. Keys compare exactly, so "a", "A" and "A " make three groups. With
// startRow 2 the carried-over first row joins no group, yet the total still counts it: 5 + 1 + 1 +
// 2 + 2 = 11.
INSTANTIATE_TEST_SUITE_P(
    PartCases, InsertSubTotalTest,
    ::testing::Values(
        SubTotalCase{"FewerThanThreeDataRowsChangeNothing",
                     {"A||1|1|", "B||2|2|"},
                     false,
                     {},
                     {"A||1|1|", "B||2|2|"}},
        SubTotalCase{"OneKeyWithATotalRowOnlyFreezesTheTotal",
                     {"A||1|1.5|", "A||2|1|", "A||3|1|"},
                     true,
                     {},
                     {"A||1|1.5|", "A||2|1|", "A||3|1|", "|[합 계]|6|3.5|"}},
        SubTotalCase{"OneKeyWithoutATotalRowGetsOneSubtotalAtTheEnd",
                     {"A||1|1|", "A||2|1|", "A||3|1|"},
                     false,
                     {},
                     {"A||1|1|", "A||2|1|", "A||3|1|", "|[소 계]|6|3|"}},
        SubTotalCase{"AOneRowGroupGetsNoSubtotalAndIsNotCarriedOn",
                     {"A||1|0|", "A||2|0|", "B||100|0|", "C||3|0|", "C||4|0|"},
                     true,
                     {},
                     {"A||1|0|", "A||2|0|", "|[소 계]|3|0|", "B||100|0|", "C||3|0|", "C||4|0|",
                      "|[소 계]|7|0|", "|[합 계]|110|0|"}},
        SubTotalCase{
            "SingleRowGroupsWhenAsked",
            {"A||1|0|", "B||2|0|", "C||3|0|"},
            false,
            [](SubTotalLayout& s) { s.singleRowGroups = true; },
            {"A||1|0|", "|[소 계]|1|0|", "B||2|0|", "|[소 계]|2|0|", "C||3|0|", "|[소 계]|3|0|"}},
        SubTotalCase{"SingleRowGroupsInAGridOfTwoRows",
                     {"A||1|0|", "B||2|0|"},
                     false,
                     [](SubTotalLayout& s) { s.singleRowGroups = true; },
                     {"A||1|0|", "|[소 계]|1|0|", "B||2|0|", "|[소 계]|2|0|"}},
        SubTotalCase{"KeysDifferingInCaseOrATrailingBlankAreDifferentGroups",
                     {"a||1|0|", "a||1|0|", "A||2|0|", "A||2|0|", "A ||4|0|", "A ||4|0|"},
                     false,
                     {},
                     {"a||1|0|", "a||1|0|", "|[소 계]|2|0|", "A||2|0|", "A||2|0|", "|[소 계]|4|0|",
                      "A ||4|0|", "A ||4|0|", "|[소 계]|8|0|"}},
        SubTotalCase{"SumColumnZeroIsSkipped",
                     {"A||1|7|", "A||2|7|", "B||3|7|", "B||3|7|"},
                     false,
                     [](SubTotalLayout& s) {
                       // A sum column of 0 is passed over rather than failing, so column 4 stays
                       // empty in every subtotal row.
                       s.sumCols = {3, 0};
                     },
                     {"A||1|7|", "A||2|7|", "|[소 계]|3||", "B||3|7|", "B||3|7|", "|[소 계]|6||"}},
        SubTotalCase{"CarriedColumnsAndTheKeyComeFromTheGroupsLastRow",
                     {"A|x|1|0|잔액1", "A|y|2|0|잔액2", "B|z|3|0|잔액3", "B|w|4|0|잔액4"},
                     false,
                     [](SubTotalLayout& s) {
                       // Column 5 is copied from each group's last row, which gives each subtotal
                       // the remark of row 2 or row 4.
                       s.carryCol = 5;
                       // Writes the group's key into column 1 of each subtotal instead of leaving
                       // it blank.
                       s.writeKey = true;
                       // Moving the label to column 4 frees column 2 for the key's companion.
                       s.labelCol = 4;
                       s.sumCols = {3};
                       // Column 2 comes along with the key from the group's last row, giving y for
                       // group A and w for group B.
                       s.keyCompanionCol = 2;
                     },
                     {"A|x|1|0|잔액1", "A|y|2|0|잔액2", "A|y|3|[소 계]|잔액2", "B|z|3|0|잔액3",
                      "B|w|4|0|잔액4", "B|w|7|[소 계]|잔액4"}},
        SubTotalCase{"RowsAboveTheStartRowAreLeftOut",
                     {"[전기이월]||5|0|", "A||1|0|", "A||1|0|", "B||2|0|", "B||2|0|"},
                     true,
                     [](SubTotalLayout& s) { s.startRow = 2; },
                     {"[전기이월]||5|0|", "A||1|0|", "A||1|0|", "|[소 계]|2|0|", "B||2|0|",
                      "B||2|0|", "|[소 계]|4|0|", "|[합 계]|11|0|"}}),
    [](const ::testing::TestParamInfo<SubTotalCase>& info) {
      // Each instantiation is named after its case, so a failure reports the case name.
      return std::string(info.param.name);
    });

TEST(InsertSubTotal, SubtotalRowsTakeTheHeightOfTheRowTheyGoBefore) {
  SpreadGrid grid;
  fill(grid, {"A||1|0|", "A||1|0|", "B||2|0|", "B||2|0|"});
  Sheet& s = grid.sheet();
  // Row 3 is B's first row, the one the first subtotal is inserted before; its height of 20 is
  // what the new row should copy.
  s.setRowHeight(3, 20);
  InsertSubTotal(grid, {.groupCol = 1, .sumCols = {3}, .labelCol = 2});
  ASSERT_EQ(s.rows(), 6);
  EXPECT_EQ(s.text(3, 2), kSub);
  EXPECT_EQ(s.rowHeight(3), 20);
  // The last one, appended at the end, has the grid's height.
  EXPECT_EQ(s.text(6, 2), kSub);
  // The last subtotal is appended after the last data row, so there is no following row to copy
  // from, and it gets no height of its own.
  EXPECT_FALSE(s.hasOwnRowHeight(6));
}

TEST(InsertSubTotal, ThousandsOfGroupsInOneCall) {
  SpreadGrid grid;
  Sheet& s = grid.sheet();
  s.setCols(5);
  SetNumberCellType(grid, 3, 0);
  {
    Sheet::UpdateBlocker blocker(s);
    s.setRows(100000);
    for (int r = 1; r <= 100000; ++r) {
      // The key changes every ten rows ("0" for rows 1 to 10, "1" for 11 to 20, and so on), giving
      // 10000 groups of ten.
      s.setText(r, 1, QString::number((r - 1) / 10));
      s.setValue(r, 3, 1);
    }
  }
  addTotal(grid);
  // The return value counts the inserted subtotal rows, one per group: 10000 here.
  EXPECT_EQ(
      InsertSubTotal(grid, {.groupCol = 1, .sumCols = {3}, .labelCol = 2, .hasTotalRow = true}),
      10000);
  // 100000 data rows, 10000 subtotals and the total row make 110001. The first subtotal, at row
  // 11, sums ten 1s to 10, and the total stays 100000 because subtotals are not added in.
  ASSERT_EQ(s.rows(), 110001);
  EXPECT_EQ(s.text(11, 2), kSub);
  EXPECT_EQ(s.value(11, 3), 10);
  EXPECT_EQ(s.text(110000, 2), kSub);
  EXPECT_EQ(s.text(110001, 2), QStringLiteral("[합 계]"));
  EXPECT_EQ(s.value(110001, 3), 100000);
}

// A report window drops its total row before a user sort and adds it back
// after, with the helpers; the subtotals were frozen, the total stays last.
TEST(SpreadHelpers, TheTotalRowStaysLastAfterAUserSort) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* grid = new SpreadGrid(&window);
  layout->addWidget(grid);
  window.resize(600, 300);
  // The window is shown so the header click below reaches a laid-out view.
  window.show();
  fill(*grid, {"나||30|0|", "가||10|0|", "다||20|0|"});
  addTotal(*grid);
  CommonSpreadDesign(*grid, true, false, true, true, true);
  Sheet& s = grid->sheet();
  // The total row is the last row when the sort begins. Dropping it keeps it out of the sort, and
  // addTotal appends it and sums it again afterwards.
  QObject::connect(grid, &SpreadGrid::beforeUserSort, grid,
                   [&](int) { DeleteGridRow(*grid, s.rows(), false, false); });
  QObject::connect(grid, &SpreadGrid::afterUserSort, grid, [&](int) { addTotal(*grid); });
  QHeaderView* header = grid->findChild<QTableView*>()->horizontalHeader();
  // Clicks inside section 2 of the header, which is sheet column 3. The rows then sort by the
  // amounts 10, 20 and 30.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
  EXPECT_EQ(contents(s), (QStringList{"가||10|0|", "다||20|0|", "나||30|0|", "|[합 계]|60|0|"}));
  // The total row keeps rgb(224, 240, 224); subtotal rows use rgb(224, 255, 224).
  EXPECT_TRUE(s.isBold(4, 3));
  EXPECT_EQ(s.backColor(4, 1), rgb(224, 240, 224));
}

// ---- formats ------------------------------------------------------------------

struct FormatCase {
  const char* name;
  std::function<void(SpreadGrid&)> steps;
  std::function<void(const Sheet&)> check;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatPrecedenceTest : public ::testing::TestWithParam<FormatCase> {};

// Each case runs its steps on a new grid of 4 columns and 3 rows, then checks the sheet they
// leave.
TEST_P(FormatPrecedenceTest, TheLatestSettingWins) {
  SpreadGrid grid;
  grid.sheet().setCols(4);
  grid.sheet().setRows(3);
  GetParam().steps(grid);
  GetParam().check(grid.sheet());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FormatPrecedenceTest,
    ::testing::Values(FormatCase{"ListDesignLeavesOnlyItsTickColumnEditable",
                                 [](SpreadGrid& g) {
                                   SpreadDesignList(g, 3, true);
                                   // Rows are created after the design, which shows that its locks
                                   // also reach rows added later.
                                   g.sheet().setRows(2);
                                 },
                                 [](const Sheet& s) {
                                   EXPECT_FALSE(s.isLocked(2, 3));
                                   EXPECT_TRUE(s.isLocked(2, 2));
                                   EXPECT_EQ(s.rows(), 2);
                                 }},
                      FormatCase{"TheTotalRowLockBeatsAnEarlierColumnUnlock",
                                 [](SpreadGrid& g) {
                                   CommonSpreadDesign(g, true, false, false, true, false);
                                   // Column 3 is unlocked before the total row exists. The row
                                   // appended afterwards is still locked in that column, with the
                                   // total fill and bold, because the later setting wins.
                                   SetColLock(g, 3, false, false);
                                   AddSumRow(g, 1, true);
                                 },
                                 [](const Sheet& s) {
                                   EXPECT_FALSE(s.isLocked(3, 3));
                                   EXPECT_TRUE(s.isLocked(4, 3));
                                   EXPECT_EQ(s.backColor(4, 3), rgb(224, 240, 224));
                                   EXPECT_TRUE(s.isBold(4, 2));
                                   EXPECT_EQ(s.text(4, 1), QStringLiteral("[합 계]"));
                                 }},
                      FormatCase{"AGreyLockedColumnHoldsForRowsAddedLater",
                                 [](SpreadGrid& g) {
                                   CommonSpreadDesign(g, false, true, false, false, true);
                                   SetColLock(g, 2, true, true);
                                   // The row is added after the column was locked grey, and it
                                   // takes both the lock and the grey.
                                   g.sheet().setRows(1);
                                 },
                                 [](const Sheet& s) {
                                   EXPECT_TRUE(s.isLocked(1, 2));
                                   EXPECT_EQ(s.backColor(1, 2), GridColorGray());
                                   EXPECT_FALSE(s.isLocked(1, 1));
                                 }},
                      FormatCase{"UnlockingWithTheGreyFlagKeepsTheColour",
                                 [](SpreadGrid& g) {
                                   SetColLock(g, 2, true, true);
                                   // The last argument now clears the lock. The third, still true,
                                   // keeps the grey, so the column looks grey yet can be edited.
                                   SetColLock(g, 2, true, false);
                                 },
                                 [](const Sheet& s) {
                                   EXPECT_FALSE(s.isLocked(1, 2));
                                   EXPECT_EQ(s.backColor(1, 2), GridColorGray());
                                 }},
                      FormatCase{
                          "AnExplicitWhiteBeatsTheEvenRowGrey",
                          [](SpreadGrid& g) {
                            CommonSpreadDesign(g, true, false, false, true, true);
                            // Yellow and then white go on the same block. The later white wins
                            // over the yellow and over the grey that even row 2 would otherwise
                            // show.
                            SetBlockColor(g, -1, 2, -1, 2, rgb(254, 254, 186));
                            SetBlockColor(g, -1, 2, -1, 2, GridColorWhite());
                          },
                          [](const Sheet& s) {
                            EXPECT_EQ(s.shownBackColor(2, s.style(2, 1)), rgb(255, 255, 255));
                            EXPECT_EQ(s.shownBackColor(2, s.style(2, 2)), rgb(255, 255, 255));
                            EXPECT_EQ(s.shownBackColor(3, s.style(3, 1)), rgb(255, 255, 255));
                            EXPECT_EQ(s.shownBackColor(1, s.style(1, 1)), rgb(255, 255, 255));
                          }},
                      FormatCase{"IntegerColumnsHaveNoGroupsNumberColumnsDo",
                                 [](SpreadGrid& g) {
                                   // An integer column shows digits without grouping. A number
                                   // column with 2 decimals groups and rounds on screen, so
                                   // 1234.567 shows as 1,234.57.
                                   SetIntCellType(g, 1);
                                   SetNumberCellType(g, 2, 2);
                                   g.sheet().setText(1, 1, QStringLiteral("12345"));
                                   g.sheet().setText(1, 2, QStringLiteral("1,234.567"));
                                 },
                                 [](const Sheet& s) {
                                   EXPECT_EQ(s.displayText(1, 1), QStringLiteral("12345"));
                                   EXPECT_EQ(s.displayText(1, 2), QStringLiteral("1,234.57"));
                                   EXPECT_EQ(s.text(1, 2), QStringLiteral("1234.567"));
                                   // The text typed with a comma is stored without it and at full
                                   // precision, and number cells accept values up to 999999999999.
                                   EXPECT_EQ(s.numberFormat(1, 2).max, 999999999999.0);
                                 }}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(SpreadHelpers, TheDesignsSetLookAndBehaviour) {
  // The design reads this global flag. EXPECT checks do not stop the test, so the reset at the end
  // runs and other tests keep the default theme.
  g_bGreenTheme = true;
  SpreadGrid list;
  list.sheet().setCols(3);
  list.sheet().setRows(4);
  CommonSpreadDesign(list, true, true, true, true, true);
  // With these flags the design also empties the grid, so the 4 rows are gone.
  EXPECT_EQ(list.sheet().rows(), 0);
  EXPECT_EQ(list.selectMode(), SpreadGrid::Select::Row);
  EXPECT_TRUE(list.userSort());
  EXPECT_FALSE(list.permanentEdit());
  EXPECT_EQ(list.sheet().look().cornerText, QStringLiteral("No"));
  EXPECT_EQ(list.sheet().look().header.back, rgb(185, 220, 185));
  EXPECT_EQ(list.sheet().look().header.fore, rgb(3, 55, 6));
  EXPECT_EQ(list.sheet().look().selectionBack, rgb(254, 254, 186));
  // Rows added afterwards take the list's locks and the light colour of even row 2.
  list.sheet().setRows(2);
  EXPECT_TRUE(list.sheet().isLocked(2, 3));
  EXPECT_EQ(list.sheet().shownBackColor(2, list.sheet().style(2, 1)), GridColorLight());

  SpreadGrid editor;
  editor.sheet().setCols(3);
  // These flags give an editor: single-cell selection, editing always on and no user sort.
  CommonSpreadDesign(editor, false, false, false, true, false);
  EXPECT_TRUE(editor.permanentEdit());
  EXPECT_EQ(editor.selectMode(), SpreadGrid::Select::Cell);
  EXPECT_FALSE(editor.userSort());
  g_bGreenTheme = false;
}

// ---- rows and cells -----------------------------------------------------------

// The order editor's entry row carries only a column formula: deleting a
// stored line and shrinking must not leave a second entry row.
TEST(SpreadHelpers, DeleteGridRowDeletesTheActiveRowAndShrinksToTheData) {
  SpreadGrid grid;
  Sheet& s = grid.sheet();
  s.setCols(5);
  // The formula covers the whole of column 5, so every row, including the empty entry row, shows 0
  // there (empty columns 3 and 4 multiply to 0).
  s.setFormula(Range::column(5), QStringLiteral("RC3*RC4"));
  s.setRows(4);
  for (int r = 1; r <= 3; ++r) s.setText(r, 1, QStringLiteral("P%1").arg(r));
  grid.setActiveCell(2, 1);
  // Row -2 stands for the active row, here 2. The last flag then shrinks the grid to its data,
  // taking the formula-only entry row with it.
  EXPECT_EQ(DeleteGridRow(grid, -2, false, true), 2);
  EXPECT_EQ(contents(s).join(QLatin1Char(',')), QStringLiteral("P1||||0,P3||||0"));
  s.setRows(s.rows() + 1);  // the window appends its entry row again
  // Shrinking left 2 rows, so the appended entry row makes 3.
  EXPECT_EQ(s.rows(), 3);
  EXPECT_EQ(DeleteGridRow(grid, 1, false, false), 1);
  EXPECT_EQ(s.rows(), 2);
  // Deleting row 1 moved P3 up into it.
  EXPECT_EQ(GetCellText(grid, 1, 1), QStringLiteral("P3"));
  grid.setActiveCell(1, 1);
  // -2 for both row and column reads the active cell. Column 9 is past the five columns and gives
  // an empty string.
  EXPECT_EQ(GetCellText(grid, -2, -2), QStringLiteral("P3"));
  EXPECT_EQ(GetCellText(grid, 1, 9), QString());
}

class SpreadHelpersSeam : public SeamTest {};

TEST_F(SpreadHelpersSeam, DeleteGridRowWithTheNoticeShowsIt) {
  SpreadGrid grid;
  grid.sheet().setCols(1);
  grid.sheet().setRows(2);
  // The third argument makes the seam record the deletion notice.
  DeleteGridRow(grid, 1, true, false);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
}

TEST(SpreadHelpers, SumFormulasCoverTheRowsAboveOrTheWholeColumn) {
  SpreadGrid grid;
  Sheet& s = grid.sheet();
  s.setCols(6);
  s.setRows(3);
  for (int r = 1; r <= 3; ++r) s.setText(r, 2, QString::number(r * 100));
  s.setText(2, 6, QStringLiteral("stale"));
  // Puts the column 2 sum for all rows into column 6 of row 1 only (100 + 200 + 300 = 600), and
  // clears the stale text in row 2.
  SetColSumFormula(grid, 2, 6);
  EXPECT_EQ(s.formula(1, 6), QStringLiteral("SUM(R1C2:R3C2)"));
  EXPECT_EQ(s.text(1, 6), QStringLiteral("600"));
  EXPECT_EQ(s.text(2, 6), QString());
  // The false flag leaves the new total row at row 4 unbolded; its sum covers rows 1 to 3 above
  // it.
  AddSumRow(grid, 1, false);
  SetSumFormula(grid, 2);
  EXPECT_EQ(s.formula(4, 2), QStringLiteral("SUM(R1C2:R3C2)"));
  EXPECT_EQ(s.value(4, 2), 600);
  EXPECT_FALSE(s.isBold(4, 2));
}

TEST(SpreadHelpers, GetMergeRangeFollowsTheShownRuns) {
  SpreadGrid grid;
  Sheet& s = grid.sheet();
  s.setCols(3);
  s.setRows(6);
  const QStringList left{"a", "a", "b", "b", "b", ""};
  const QStringList mid{"x", "x", "x", "x", "y", ""};
  for (int r = 1; r <= 6; ++r) {
    s.setText(r, 1, left[r - 1]);
    s.setText(r, 2, mid[r - 1]);
  }
  s.setMerge(1, Merge::Always);
  s.setMerge(2, Merge::Always);
  // With Always, column 2 merges its run of "x" on rows 1 to 4 on its own.
  EXPECT_EQ(GetMergeRange(grid, 2, 2), std::make_pair(1, 4));
  // Restricted also breaks a run where the column to the left changes, so the x run splits at the
  // a/b boundary into rows 1 to 2 and 3 to 4.
  s.setMerge(2, Merge::Restricted);
  EXPECT_EQ(GetMergeRange(grid, 2, 2), std::make_pair(1, 2));
  EXPECT_EQ(GetMergeRange(grid, 3, 2), std::make_pair(3, 4));
  EXPECT_EQ(GetMergeRange(grid, 4, 1), std::make_pair(3, 5));
  // Column 3 is not merged, so the range is just the row asked for.
  EXPECT_EQ(GetMergeRange(grid, 4, 3), std::make_pair(4, 4));
}

TEST(SpreadHelpers, TheTotalsGridMirrorsItsList) {
  SpreadGrid list, totals;
  Sheet& l = list.sheet();
  l.setCols(4);
  l.setRows(3);
  l.setColumnWidth(2, 14.5);
  l.setColumnHidden(3, true);
  totals.sheet().setRows(1);
  // Mirrors the list's column count, widths and hidden columns into the totals grid and labels its
  // one row in column 2.
  InitSumSpread(totals, list, 2);
  const Sheet& t = totals.sheet();
  EXPECT_EQ(t.cols(), 4);
  EXPECT_EQ(t.columnWidth(2), 14.5);
  EXPECT_TRUE(t.isColumnHidden(3));
  EXPECT_EQ(t.text(1, 2), QStringLiteral("[합 계]"));
  EXPECT_EQ(t.backColor(1, 4), rgb(224, 240, 224));
  EXPECT_EQ(t.look().emptyArea, rgb(224, 240, 224));
  EXPECT_TRUE(t.isLocked(1, 1));
  EXPECT_EQ(totals.activeRow(), 0);
  EXPECT_EQ(t.rowHeaderText(1), QString());
  // The row header width is stored in characters, so it is converted to pixels before being
  // compared with the list's header.
  EXPECT_EQ(totals.pixelsForChars(t.look().rowHeaderWidth), rowHeaderWidth(list));
  // A list grown to four-digit row numbers widens its row header; the
  // totals grid's follows.
  l.setRows(12000);
  // Twelve thousand rows widen the list's row header, and the totals grid's width follows.
  EXPECT_EQ(totals.pixelsForChars(t.look().rowHeaderWidth), rowHeaderWidth(list));
  // The window's later changes to the list follow.
  l.setColumnWidth(4, 20);
  l.setColumnHidden(3, false);
  // Later changes to the list still reach the totals grid, so it stays linked to the list after
  // the initial copy.
  EXPECT_EQ(t.columnWidth(4), 20);
  EXPECT_FALSE(t.isColumnHidden(3));
}

// ---- asking -------------------------------------------------------------------

// A seam that also notes how the cell looked while the question was open.
struct WatchingSeam : ScriptedSeam {
  SpreadGrid* grid = nullptr;
  std::optional<SpreadGrid::Highlight> seen;
  // Records the grid's highlight when the question is asked, so the test can check how the cell
  // looked while the box was open.
  int messageBox(const QString& text, const QString& title, int style) override {
    seen = grid->highlight();
    return ScriptedSeam::messageBox(text, title, style);
  }
};

TEST(SpreadHelpers, ReallyEditAsksWithTheCellHighlightedAndNoRestoresTheOldValue) {
  WatchingSeam seam;
  // This test installs its own seam instead of using SeamTest, so it keeps the previous one to put
  // back at the end.
  Interaction* previous = InstallSeam(&seam);
  SpreadGrid grid;
  seam.grid = &grid;
  Sheet& s = grid.sheet();
  s.setCols(2);
  s.setRows(1);
  s.setText(1, 2, QStringLiteral("new"));

  // The next message box is answered No.
  seam.answer(vbNo);
  // The arguments after the old value are column and then row, so cell (1, 2). No writes the old
  // value back; here it is empty.
  EXPECT_FALSE(ReallyEdit(grid, QString(), 2, 1));
  EXPECT_EQ(s.text(1, 2), QString());
  ASSERT_TRUE(seam.seen.has_value());
  EXPECT_EQ(seam.seen->back, rgb(0, 80, 250));
  EXPECT_EQ(seam.seen->fore, rgb(255, 255, 128));
  EXPECT_FALSE(grid.highlight().has_value());
  EXPECT_EQ(seam.boxes.value(0).text, QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: "));

  s.setText(1, 2, QStringLiteral("new"));
  seam.answer(vbYes);
  EXPECT_TRUE(ReallyEdit(grid, QStringLiteral("old"), 2, 1));
  EXPECT_EQ(s.text(1, 2), QStringLiteral("new"));
  EXPECT_EQ(seam.boxes.value(1).text, QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: old"));
  // Puts back the seam that was installed before this test.
  InstallSeam(previous);
}

// ---- the grid menu ----------------------------------------------------------

// A report window with its grid, as the menu sees them.
class GridMenuTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // The window's name chooses the layout file through FormIniPath.
    window.setObjectName(QStringLiteral("FrmRPT_menu"));
    grid = new SpreadGrid(&window);
    // The grid's name makes the section "spList_General" that stored() reads.
    grid->setObjectName(QStringLiteral("spList"));
    grid->sheet().setCols(3);
    grid->sheet().setRows(2);
  }
  void TearDown() override {
    SetGridMenuHook({});
    SeamTest::TearDown();
  }
  // Opens the menu and chooses the item at that place (separators count).
  int choose(int index) {
    // The hook receives the menu instead of running it. It records each item's text, with
    // separators as empty strings, and returns the chosen action, or null for -1, which acts as a
    // dismissed menu.
    SetGridMenuHook([this, index](QMenu* menu) {
      for (QAction* a : menu->actions()) items << a->text();
      return index < 0 ? nullptr : menu->actions().value(index);
    });
    // Returns 1 for row height, 2 for font size and 3 for reset, and 0 when the menu is dismissed
    // or the close item is chosen.
    return ShowGridMenu(&window, *grid);
  }
  QString stored(const QString& key) const {
    const QString path = FormIniPath(window.objectName());
    // Reports "(none)" for a missing key, so a missing key is not mistaken for an empty stored
    // value.
    return HasProfileKey(path, QStringLiteral("spList_General"), key)
               ? ReadProfileString(path, QStringLiteral("spList_General"), key)
               : QStringLiteral("(none)");
  }

  QWidget window;
  SpreadGrid* grid = nullptr;
  QStringList items;
};

TEST_F(GridMenuTest, OffersItsItemsAndDismissingDoesNothing) {
  EXPECT_EQ(choose(-1), 0);
  EXPECT_EQ(items, (QStringList{"그리드 줄높이 변경", "글자크기        변경", "",
                                "폼 및 그리드 설정 초기화", "", "메    뉴      닫    기"}));
  // Item 5 is the close item: it asks nothing and creates no layout file.
  EXPECT_EQ(choose(5), 0);
  EXPECT_TRUE(seam.inputs.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(FormIniPath(window.objectName())));
}

struct HeightCase {
  const char* name;
  // Input answers in the order asked; nullopt acts as Cancel.
  std::vector<std::optional<QString>> answers;
  double rows;     // every row's height afterwards
  double header;   // the header rows'
  QString stored;  // under "RowHeight"
};

void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class GridMenuHeightTest : public GridMenuTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(GridMenuHeightTest, AsksUntilTheAnswerFitsAndStoresItAsTyped) {
  const HeightCase& c = GetParam();
  // Rows and header both start at 13.5, so an answer of 13 counts as the current height.
  grid->sheet().setRowHeight(-1, 13.5);
  grid->sheet().setRowHeight(0, 13.5);
  // Queues every answer before the menu opens; the seam hands them out one per prompt.
  for (const auto& a : c.answers) seam.answerInput(a);
  EXPECT_EQ(choose(0), 1);
  EXPECT_EQ(seam.inputs.size(), qsizetype(c.answers.size()));
  EXPECT_EQ(seam.inputs.value(0),
            QStringLiteral("변경할 그리드의 줄높이를 입력하세요.(입력범위: 8~20, 0:기본값)"));
  // 25 and 7 fall outside 8 to 20 and are asked again. The accepted 12 sets every row to 12 and
  // the header rows to 14.
  EXPECT_EQ(grid->sheet().rowHeight(1), c.rows);
  EXPECT_EQ(grid->sheet().rowHeight(0), c.header);
  EXPECT_EQ(stored(QStringLiteral("RowHeight")), c.stored);
}

// 0 is stored but leaves the grid alone. Cancel and the current height store nothing, and "abc"
// counts as zero but is stored as typed.
INSTANTIATE_TEST_SUITE_P(
    Answers, GridMenuHeightTest,
    ::testing::Values(
        HeightCase{
            "OutOfRangeIsAskedAgain", {QString("25"), QString("7"), QString("12")}, 12, 14, "12"},
        HeightCase{"ZeroIsStoredAndLeavesTheGrid", {QString("0")}, 13.5, 13.5, "0"},
        HeightCase{"CancelStoresNothing", {std::nullopt}, 13.5, 13.5, "(none)"},
        HeightCase{"TheCurrentHeightStoresNothing", {QString("13")}, 13.5, 13.5, "(none)"},
        HeightCase{"NoNumberCountsZeroAndIsStoredAsTyped", {QString("abc")}, 13.5, 13.5, "abc"}),
    [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

TEST_F(GridMenuTest, FontSizeReachesEveryCellWhileTheHeaderKeepsTen) {
  Sheet& s = grid->sheet();
  s.setFontSize(Range::row(2), 11);
  HeaderStyle sunday = s.look().header;
  sunday.fore = rgb(255, 0, 0);
  s.setHeaderStyle(1, sunday);
  // The width is measured in pixels before the change; it must not move when the font grows.
  const int widthBefore = grid->pixelsForChars(s.columnWidth(1));
  seam.answerInput(QStringLiteral("12"));
  EXPECT_EQ(choose(1), 2);
  EXPECT_EQ(grid->pixelsForChars(s.columnWidth(1)), widthBefore);
  EXPECT_EQ(
      seam.inputs,
      QStringList{QStringLiteral("변경할 글자의 크기를 입력하세요.(입력범위: 8~20, 0:기본값)")});
  EXPECT_EQ(s.fontSize(1, 1), 12);
  EXPECT_EQ(s.fontSize(2, 3), 12);
  // Only cells take the new size: every header section keeps 10, and section 1 keeps its red text.
  EXPECT_EQ(s.headerStyle(2).fontSize, 10);
  EXPECT_EQ(s.headerStyle(1).fontSize, 10);
  EXPECT_EQ(s.headerStyle(1).fore, rgb(255, 0, 0));
  EXPECT_EQ(stored(QStringLiteral("FontSize")), QStringLiteral("12"));
}

TEST_F(GridMenuTest, ResetDeletesTheLayoutFileAfterAskingAndSaysSo) {
  // Saving a value creates the layout file, so the reset has something to delete.
  SaveSpreadIni_Gn(&window, *grid, QStringLiteral("FontSize"), QStringLiteral("12"));
  const QString path = FormIniPath(window.objectName());
  ASSERT_TRUE(QFileInfo::exists(path));
  seam.answer(vbNo);
  // Answering No keeps the file, and the menu still returns 3 for the reset item.
  EXPECT_EQ(choose(3), 3);
  EXPECT_TRUE(QFileInfo::exists(path));

  seam.answer(vbYes);
  choose(3);
  EXPECT_FALSE(QFileInfo::exists(path));
  // Three boxes: the question answered No, then the question answered Yes and the OK-only notice
  // that the reset is done.
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_EQ(seam.boxes[1].text, QStringLiteral("해당폼의 폼의 위치 및 크기, 그리드의 각 칸의 "
                                               "넓이\r\n\r\n, 줄높이, 글자크기등이 모두 초기화 "
                                               "됩니다.\r\n\r\n초기화 하시겠습니까?"));
  EXPECT_EQ(
      seam.boxes[2].text,
      QStringLiteral("초기화를 완료하였습니다.\r\n\r\n현재창을 닫고 다시 열어 주셔야 초기화된 "
                     "형태가 제대로 보여집니다."));
  EXPECT_EQ(seam.boxes[2].style, vbOKOnly + vbInformation);
  // The next stored value starts a fresh file.
  SaveSpreadIni_Gn(&window, *grid, QStringLiteral("RowHeight"), QStringLiteral("15"));
  // The deleted file takes the earlier FontSize with it, so the file written next holds only
  // RowHeight.
  EXPECT_EQ(stored(QStringLiteral("FontSize")), QStringLiteral("(none)"));
  EXPECT_EQ(stored(QStringLiteral("RowHeight")), QStringLiteral("15"));
}

}  // namespace
