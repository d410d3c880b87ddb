/*
 * Shared helpers that give spread grids the program's common setup: design presets for editable
 * and locked lists, number, lock and colour settings per column, row helpers, and totals rows
 * built from formulas. A totals grid is tied to its list by signals, so its column widths, hidden
 * columns and row header follow the list's later changes. ReallyEdit asks before a cell is
 * overwritten and puts the old text back if the answer is not Yes. The Excel export shows a wait
 * cursor while it works.
 */
#include "common/ui/spread_helpers.h"

#include <QApplication>
#include <QHeaderView>

#include "common/spread_export.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

constexpr Rgb kTotalRowColor = rgb(224, 240, 224);
constexpr Rgb kHeaderGreen = rgb(185, 220, 185);
constexpr Rgb kHeaderGreenText = rgb(3, 55, 6);

// The width the row header of a grid takes on screen, in pixels, whether or
// not the grid is shown yet.
int rowHeaderPixels(const SpreadGrid& grid) {
  // The first vertical header child is taken as the row header; its size hint gives a width before
  // layout has run, and a grid without one counts as 0.
  for (const QHeaderView* h : grid.findChildren<QHeaderView*>()) {
    if (h->orientation() == Qt::Vertical) return h->sizeHint().width();
  }
  return 0;
}

// A totals grid keeps the columns and the row header of its list lined up
// with the list's, also after the user or the window changes them.
void mirrorColumns(SpreadGrid& totals, const SpreadGrid& list, int col) {
  Sheet& t = totals.sheet();
  const Sheet& l = list.sheet();
  // A col above 0 mirrors only that column; 0 or less mirrors all of them. For example, col 0 on
  // an 8-column list covers columns 1 to 8, but the loop stops at the totals grid's own column
  // count.
  const int first = col > 0 ? col : 1, last = col > 0 ? col : l.cols();
  for (int c = first; c <= last && c <= t.cols(); ++c) {
    t.setColumnWidth(c, l.columnWidth(c));
    t.setColumnHidden(c, l.isColumnHidden(c));
  }
}

void mirrorRowHeader(SpreadGrid& totals, const SpreadGrid& list) {
  Sheet& t = totals.sheet();
  const Look& look = list.sheet().look();
  t.setRowHeaderVisible(look.rowHeaderVisible);
  if (!look.rowHeaderVisible) return;
  // A row header width of 0 or more is a fixed width in characters and is copied. A negative width
  // is worked out from the list header's measured pixels, converted into the totals grid's
  // characters.
  const double chars =
      look.rowHeaderWidth >= 0 ? look.rowHeaderWidth : totals.charsForPixels(rowHeaderPixels(list));
  // This runs on every list signal wired up below, so an unchanged width is not set again.
  if (t.look().rowHeaderWidth != chars) t.setRowHeaderWidth(chars);
}

// The header and row-header colours of the green theme (always on in the
// running program).
void greenHeader(Sheet& s) {
  if (!g_bGreenTheme) return;
  HeaderStyle h = s.look().header;
  h.back = kHeaderGreen;
  h.fore = kHeaderGreenText;
  s.setHeaderStyle(std::nullopt, h);
}

}  // namespace

Rgb GridColorGray() { return rgb(225, 225, 225); }
Rgb GridColorWhite() { return rgb(255, 255, 255); }
Rgb GridColorLight() { return rgb(245, 245, 245); }

// ---- designs ----------------------------------------------------------------

void CommonSpreadDesign(SpreadGrid& grid, bool locked, bool clearRows, bool sortable, bool rowMode,
                        bool alternating) {
  Sheet& s = grid.sheet();
  // A locked grid has every cell locked and block selection off, and whole-row selection when
  // rowMode is set. An editable grid keeps the active cell in edit mode instead.
  if (locked) {
    if (rowMode) grid.setSelectMode(SpreadGrid::Select::Row);
    grid.setBlockSelection(false);
    s.setLocked(Range::all(), true);
  } else {
    grid.setPermanentEdit(true);
  }
  if (sortable) grid.setUserSort(true);
  greenHeader(s);
  s.setSelectionColor(rgb(254, 254, 186));
  // LineGrid passes true here, so a grid starts with no rows.
  if (clearRows) s.setRows(0);
  if (alternating) s.setAlternatingRowColors(true, GridColorWhite(), GridColorLight());
  if (s.look().rowHeaderVisible) s.setCornerText(QStringLiteral("No"));
}

void SetListColumns(SpreadGrid& grid, std::span<const ListColumn> columns) {
  Sheet& s = grid.sheet();
  // Columns are numbered from 1, so entry i of the span fills column i + 1.
  s.setCols(int(columns.size()));
  for (int c = 1; c <= int(columns.size()); ++c) {
    const ListColumn& col = columns[c - 1];
    s.setHeaderText(c, QString::fromUtf8(col.caption));
    s.setColumnWidth(c, col.width);
    s.setColumnHidden(c, col.hidden);
  }
}

void SpreadDesignList(SpreadGrid& grid, int editableCol, bool sortable) {
  Sheet& s = grid.sheet();
  s.setLocked(Range::all(), true);
  // At most one column is left unlocked; an editableCol below 1 keeps the whole list read-only.
  if (editableCol >= 1) s.setLocked(Range::column(editableCol), false);
  s.setSelectionColor(rgb(0, 80, 250));
  grid.setBlockSelection(true);
  s.setRows(0);
  greenHeader(s);
  if (s.look().rowHeaderVisible) s.setCornerText(QStringLiteral("No"));
  if (sortable) grid.setUserSort(true);
}

// ---- column types, locks, colours -------------------------------------------

void SetNumberCellType(SpreadGrid& grid, int col, int decimals, bool centreVertically) {
  Sheet& s = grid.sheet();
  s.setKind(Range::column(col), CellKind::Number);
  // Negative decimals become 0, and values are limited to the range from -kNumberLimit to
  // kNumberLimit.
  s.setNumberFormat(Range::column(col),
                    NumberFormat{qMax(0, decimals), true, -kNumberLimit, kNumberLimit});
  if (centreVertically) s.setAlignment(Range::column(col), Qt::AlignVCenter);
}

void SetIntCellType(SpreadGrid& grid, int col, bool centreVertically) {
  Sheet& s = grid.sheet();
  s.setKind(Range::column(col), CellKind::Number);
  // A default format with only the grouping turned off.
  NumberFormat whole;
  whole.grouping = false;
  s.setNumberFormat(Range::column(col), whole);
  if (centreVertically) s.setAlignment(Range::column(col), Qt::AlignVCenter);
}

void SetColLock(SpreadGrid& grid, int col, bool grey, bool lock) {
  Sheet& s = grid.sheet();
  s.setLocked(Range::column(col), lock);
  // Grey applies only while locking; unlocking a column leaves its back colour as it was.
  if (grey && lock) s.setBackColor(Range::column(col), GridColorGray());
}

void LockRow(SpreadGrid& grid, int row) { grid.sheet().setLocked(Range::row(row), true); }

void SetBlockColor(SpreadGrid& grid, int col, int row, int col2, int row2, Rgb color) {
  grid.sheet().setBackColor(Range::block(col, row, col2, row2), color);
}

// ---- cells and rows ---------------------------------------------------------

QString GetCellText(const SpreadGrid& grid, int col, int row) {
  // -2 means the active column or row.
  if (col == -2) col = grid.activeCol();
  if (row == -2) row = grid.activeRow();
  return grid.sheet().text(row, col);
}

int DeleteGridRow(SpreadGrid& grid, int row, bool notice, bool shrink) {
  Sheet& s = grid.sheet();
  if (row == -2) row = grid.activeRow();
  s.removeRows(row, 1);
  // Shrinking cuts the row count to the last row that holds data, which drops empty rows left at
  // the end.
  if (shrink) s.setRows(s.lastDataRow());
  if (notice) MyFloatMsg(DeletedText());
  // Returns the row that was removed, with -2 already turned into the active row.
  return row;
}

std::pair<int, int> GetMergeRange(const SpreadGrid& grid, int row, int col) {
  return grid.sheet().mergeRange(row, col);
}

// ---- totals -----------------------------------------------------------------

void AddSumRow(SpreadGrid& grid, int labelCol, bool bold) {
  Sheet& s = grid.sheet();
  s.setRows(s.rows() + 1);
  const int r = s.rows();
  s.setText(r, labelCol, QStringLiteral("[합 계]"));
  s.setBackColor(Range::row(r), kTotalRowColor);
  s.setLocked(Range::row(r), true);
  // The new totals row copies the previous row's height only when that row has a height of its
  // own.
  if (r > 1 && s.hasOwnRowHeight(r - 1)) s.setRowHeight(r, s.rowHeight(r - 1));
  if (bold) s.setBold(Range::row(r), true);
}

void SetSumFormula(SpreadGrid& grid, int col) {
  Sheet& s = grid.sheet();
  const int r = s.rows();
  // The totals row is the last row, so this must follow AddSumRow. For example, with 11 rows and
  // col 4 the formula is SUM(R1C4:R10C4), which adds every row above the totals.
  s.setFormula(Range::cell(r, col), QStringLiteral("SUM(R1C%1:R%2C%1)").arg(col).arg(r - 1));
}

void SetColSumFormula(SpreadGrid& grid, int sourceCol, int targetCol) {
  Sheet& s = grid.sheet();
  // Text and formulas in the target column are cleared, and row 1 then sums the whole source
  // column. With 20 rows and sourceCol 3 the formula is SUM(R1C3:R20C3).
  s.clear(Range::column(targetCol), Clear::Text | Clear::Formula);
  s.setFormula(Range::cell(1, targetCol),
               QStringLiteral("SUM(R1C%1:R%2C%1)").arg(sourceCol).arg(s.rows()));
}

void InitSumSpread(SpreadGrid& totals, SpreadGrid& list, int labelCol) {
  Sheet& t = totals.sheet();
  t.setCols(list.sheet().cols());
  mirrorColumns(totals, list, 0);
  CommonSpreadDesign(totals, true, false, true, true, true);
  totals.setSelectMode(SpreadGrid::Select::Cell);
  totals.setBlockSelection(false);
  // The totals grid keeps at least one row, and the label goes in row 1.
  if (t.rows() == 0) t.setRows(1);
  t.setText(1, labelCol, QStringLiteral("[합 계]"));
  totals.setActiveCell(0, 0);
  t.setBackColor(Range::row(t.rows()), kTotalRowColor);
  t.setEmptyAreaColor(kTotalRowColor);
  mirrorRowHeader(totals, list);
  t.setRowNumberVisible(1, false);

  const Sheet* l = &list.sheet();
  // The sender is the list's sheet and the context is the totals grid, so each link ends as soon
  // as either one is destroyed.
  QObject::connect(l, &Sheet::columnGeometryChanged, &totals,
                   [&totals, &list](int col) { mirrorColumns(totals, list, col); });
  // The row header is mirrored again after every list change that can move it: row geometry, look,
  // rows added or removed, and a reset.
  const auto header = [&totals, &list] { mirrorRowHeader(totals, list); };
  QObject::connect(l, &Sheet::rowGeometryChanged, &totals, header);
  QObject::connect(l, &Sheet::lookChanged, &totals, header);
  QObject::connect(l, &Sheet::rowsInserted, &totals, header);
  QObject::connect(l, &Sheet::rowsRemoved, &totals, header);
  QObject::connect(l, &Sheet::modelReset, &totals, header);
}

// ---- asking -----------------------------------------------------------------

bool ReallyEdit(SpreadGrid& grid, const QString& oldValue, int col, int row) {
  // The cell stays highlighted only while the question is open.
  grid.highlightCell(row, col, rgb(0, 80, 250), rgb(255, 255, 128));
  const int answer = MsgYesNo(JoinLines(
      {QStringLiteral("정말 수정하시겠습니까?"), QStringLiteral("이전 데이터: ") + oldValue}));
  grid.clearHighlight();
  // Any answer other than Yes writes the old text straight back into the cell before returning
  // false.
  if (answer != vbYes) grid.sheet().setText(row, col, oldValue);
  grid.setFocus(Qt::OtherFocusReason);
  return answer == vbYes;
}

// ---- export -----------------------------------------------------------------

void ExportToExcelFile(const SpreadGrid& grid, const QString& sheetName, bool quiet) {
  // The callback sets the wait cursor when busy is true and restores it when false; override
  // cursors stack, so every true needs a matching false.
  ExportToExcelFile(grid.sheet(), sheetName, quiet, [](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
}
