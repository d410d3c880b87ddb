// The column table of a line grid onto its grid: headers, widths, cell
// kinds, locks, back colours, merges, the formula column, the hidden
// columns; the grid's common look in cell mode (the active cell framed),
// the entry row kept last by sorting; widths saved as the user drags them,
// the grid menu, the ticked rows' colour.
#include <algorithm>

#include "common/ui/form_ini.h"
#include "common/ui/line_grid.h"
#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"

using sheet::Range;

namespace {

constexpr sheet::Rgb kTickedRow = sheet::rgb(254, 254, 186);
constexpr sheet::Rgb kPlainRow = sheet::rgb(255, 255, 255);

}  // namespace

void LineGrid::applyColumns() {
  const QList<LineColumn>& columns = m_setup.columns;
  if (columns.isEmpty()) return;
  sheet::Sheet& s = m_grid.sheet();
  int cols = 0;
  for (const LineColumn& c : columns) cols = std::max(cols, c.col);
  s.setCols(cols);
  for (const LineColumn& c : columns) {
    s.setHeaderText(c.col, c.header);
    s.setColumnWidth(c.col, c.width);
  }
  // Cells typed in place (the active cell in edit mode), or read only:
  // every cell locked and whole rows selected. No rows yet.
  CommonSpreadDesign(m_grid, m_setup.readOnly, true, m_setup.sortable, true, m_setup.alternating);
  if (m_setup.entryRow) s.setPinnedBottomRows(1);
  for (const LineColumn& c : columns) {
    const Range col = Range::column(c.col);
    switch (c.kind) {
      case sheet::CellKind::Number:
        SetNumberCellType(m_grid, c.col, c.decimals, true);
        break;
      case sheet::CellKind::Combo:
        s.setKind(col, c.kind);
        s.setItems(col, c.items);
        break;
      case sheet::CellKind::Text:
        if (c.maxLength > 0) s.setMaxLength(col, c.maxLength);
        break;
      default:
        s.setKind(col, c.kind);
        break;
    }
    if (c.grey) SetColLock(m_grid, c.col, true, true);
    if (c.back) s.setBackColor(col, *c.back);
    if (c.locked) s.setLocked(col, true);
    if (c.merge != sheet::Merge::None) s.setMerge(c.col, c.merge);
    if (!c.formula.isEmpty()) s.setFormula(col, c.formula);
  }
  for (const LineColumn& c : columns) {
    if (!c.hidden) continue;
    if (c.widthTo > 0) s.setColumnWidth(c.widthTo, s.columnWidth(c.widthTo) + s.columnWidth(c.col));
    s.setColumnHidden(c.col, true);
  }
}

void LineGrid::connectLayout() {
  QWidget* form = m_setup.form;
  if (form) {
    connect(&m_grid, &sheet::SpreadGrid::columnWidthChanged, this, [this, form](int c1, int c2) {
      for (int c = c1; c <= c2; ++c) SaveSpreadIni(form, m_grid, c);
    });
    connect(&m_grid, &sheet::SpreadGrid::contextMenuRequested, this,
            [this, form](int, int, QPoint) { ShowGridMenu(form, m_grid); });
  }
  if (m_setup.tickCol > 0) {
    connect(&m_grid, &sheet::SpreadGrid::blockSelected, this,
            [this](int, int row1, int col2, int row2) {
              reverseTicks(row1, row2);
              // After a block of rows the cursor stands on its last cell.
              if (row1 >= 0) m_grid.setActiveCell(row2, col2 > 0 ? col2 : m_grid.activeCol());
              m_grid.update();
            });
    connect(&m_grid, &sheet::SpreadGrid::buttonClicked, this, [this](int row, int col) {
      if (col != m_setup.tickCol) return;
      sheet::Sheet& s = m_grid.sheet();
      const bool ticked = s.isChecked(row, col);
      SetBlockColor(m_grid, 1, row, s.cols(), row, ticked ? kTickedRow : kPlainRow);
      // Unticked, a column of its own colour shows it again.
      if (!ticked)
        for (const LineColumn& c : m_setup.columns)
          if (c.back) s.setBackColor(Range::cell(row, c.col), *c.back);
    });
  }
}
