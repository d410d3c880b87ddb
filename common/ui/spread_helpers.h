#pragma once

#include <QString>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/sheet_types.h"

class QAction;
class QMenu;
class QWidget;

namespace sheet {
class SpreadGrid;
}

// One look and one set of operations for every grid of the program: the
// designs, number columns, locks, colours, the total row "[합 계]", the
// subtotal rows "[소 계]", the one-row totals grid, the right-click grid
// menu, the question before a stored value is changed, and the rows of a
// merged cell.
//
// Rows and columns count from 1. Where an operation names a cell by both,
// the column comes first, as the windows have always written it
// (GetCellText(grid, col, row)); GetMergeRange alone takes the row first.

// Back colour of a locked column shown grey, and of odd and even rows.
sheet::Rgb GridColorGray();   // RGB(225,225,225)
sheet::Rgb GridColorWhite();  // RGB(255,255,255)
sheet::Rgb GridColorLight();  // RGB(245,245,245)

// The design of every grid but the tick lists. Locked: every cell locked,
// with rowMode the whole active row shows selected. Not locked: the active
// cell stays in edit mode and typing replaces its text (rowMode is then
// ignored). sortable: a header click sorts; clearRows empties the grid;
// alternating: odd rows white, even rows light grey.
void CommonSpreadDesign(sheet::SpreadGrid& grid, bool locked, bool clearRows, bool sortable,
                        bool rowMode, bool alternating);
// The design of lists in which one column (a tick column, 0 for none) can
// be changed: every other cell locked, blocks of rows selectable, emptied.
void SpreadDesignList(sheet::SpreadGrid& grid, int editableCol, bool sortable);

// A list's column as its window declares it in a table: the caption, the
// width in characters and whether it is hidden (codes kept for the window).
struct ListColumn {
  const char* caption;
  double width;
  bool hidden;
};
// Gives the grid exactly these columns, in this order.
void SetListColumns(sheet::SpreadGrid& grid, std::span<const ListColumn> columns);

// Number cells over a whole column: decimals, "," groups, range
// ±999,999,999,999.
void SetNumberCellType(sheet::SpreadGrid& grid, int col, int decimals,
                       bool centreVertically = false);
// Whole numbers without "," groups (code columns).
void SetIntCellType(sheet::SpreadGrid& grid, int col, bool centreVertically = false);
// Locks or unlocks a column; locking with grey also paints it grey.
// Unlocking leaves its colour.
void SetColLock(sheet::SpreadGrid& grid, int col, bool grey, bool lock);
void LockRow(sheet::SpreadGrid& grid, int row);
// -1 for a column or row means all of them.
void SetBlockColor(sheet::SpreadGrid& grid, int col, int row, int col2, int row2, sheet::Rgb color);

// The cell's text; -2 for the column or row means the active one; "" for a
// cell that does not exist.
QString GetCellText(const sheet::SpreadGrid& grid, int col, int row);
// Deletes a row (-2: the active row) and returns its number. shrink cuts
// the grid to its last row holding data (an entry row stays last when the
// window appends it again); notice shows "자료를 삭제하였습니다.".
int DeleteGridRow(sheet::SpreadGrid& grid, int row, bool notice, bool shrink);

// Appends the total row: "[합 계]" in the label column, light green,
// locked, bold when asked, as high as the row above it.
void AddSumRow(sheet::SpreadGrid& grid, int labelCol, bool bold);
// The last row of the column sums all rows above it.
void SetSumFormula(sheet::SpreadGrid& grid, int col);
// Row 1 of the target column (as a rule a hidden one) sums every row of the
// source column; the rest of the target column is emptied. Lay it again
// after rows are added or deleted: formulas do not follow row changes.
void SetColSumFormula(sheet::SpreadGrid& grid, int sourceCol, int targetCol);

// A one-row totals grid under a list: the list's column count, hidden
// columns, widths and row header, locked, "[합 계]" in the label column of
// row 1, light green. Later width and hidden-column changes of the list
// follow into the totals grid; the window fills the sums itself.
void InitSumSpread(sheet::SpreadGrid& totals, sheet::SpreadGrid& list, int labelCol);

// Subtotal rows "[소 계]" after each run of consecutive rows with the same
// key (the group column's text, compared exactly), built in one pass.
struct SubTotalLayout {
  int groupCol = 0;
  std::vector<int> sumCols;  // columns summed per group; entries below 1 are skipped
  int labelCol = 0;          // receives "[소 계]"
  int carryCol = 0;          // above 0: repeats this column of the group's last row
  int startRow = 1;          // the first data row
  // The grid's last row is the total row: its formulas are frozen first (so
  // that it does not add the subtotals), and it stays last.
  bool hasTotalRow = false;
  int carryCol2 = 0;
  bool writeKey = false;    // the group column of the subtotal row gets the key
  int keyCompanionCol = 0;  // with writeKey: repeats this column of the group's last row
  bool bold = false;
  // Every group gets its subtotal: one of a single row, and in a grid of
  // fewer than 3 rows too.
  bool singleRowGroups = false;
};
// Returns the number of subtotal rows inserted. Nothing happens while the
// grid has fewer than 3 rows holding data (but with singleRowGroups); with
// a total row and one key over all rows only the total row is frozen.
int InsertSubTotal(sheet::SpreadGrid& grid, const SubTotalLayout& layout);

// The rows of the merged cell shown at (row, col) as {first, last}, within
// row 1 and the last row holding data; {row, row} in a column that does not
// merge.
std::pair<int, int> GetMergeRange(const sheet::SpreadGrid& grid, int row, int col);

// Asks "정말 수정하시겠습니까?" with the old value while the cell stands out.
// No writes the old value back (even an empty one). The grid gets the focus
// again either way; true when the change stands.
bool ReallyEdit(sheet::SpreadGrid& grid, const QString& oldValue, int col, int row);

// The right-click menu: row height, font size (8 to 20, 0 for the design),
// both kept in the window's layout file, and the reset of that file.
// Returns the item chosen (1 row height, 2 font size, 3 reset; 0 none).
int ShowGridMenu(QWidget* window, sheet::SpreadGrid& grid);
// Tests choose the menu's item instead of a user (null: dismissed); an
// empty hook shows the menu.
using GridMenuHook = std::function<QAction*(QMenu*)>;
void SetGridMenuHook(GridMenuHook hook);

// Font size and row height of the whole grid as the grid menu and the
// layout files set them: every cell gets the size (column widths keep their
// measure) while the column headers keep 10 points; every row gets the
// height, the header rows 2 points more.
void applyGridFontSize(sheet::SpreadGrid& grid, double points);
void applyGridRowHeight(sheet::SpreadGrid& grid, double points);

// The spreadsheet export of a grid (see common/spread_export.h) with the
// hourglass pointer. The grid is only read: its locks, rows and headers
// stay as they are.
void ExportToExcelFile(const sheet::SpreadGrid& grid,
                       const QString& sheetName = QStringLiteral("Sheet1"), bool quiet = false);
