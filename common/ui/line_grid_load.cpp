// Rows into a line grid: the stored rows in one update, the entry row of
// the next line under them, a line added at the end of a read-only list,
// rows taken away; block mode.
#include "common/ui/appended_rows.h"
#include "common/ui/line_grid.h"
#include "platform/ui/SpreadGrid.h"

void LineGrid::clear() {
  m_waiting.reset();
  m_grid.sheet().setRows(0);
}

void LineGrid::load(int count, const std::function<void(int row, int index)>& fill) {
  sheet::Sheet& s = m_grid.sheet();
  m_waiting.reset();
  {
    sheet::Sheet::UpdateBlocker noDrawing(s);
    s.setRows(0);
    s.setRows(count);
    for (int i = 0; i < count; ++i) fill(i + 1, i);
    if (m_setup.entryRow) appendEntryRow();
  }
  if (m_setup.entryRow && m_setup.entryCol > 0) m_grid.setActiveCell(s.rows(), m_setup.entryCol);
}

int LineGrid::loadEach(const std::function<void(AppendedRows& rows)>& read) {
  sheet::Sheet& s = m_grid.sheet();
  int count = 0;
  m_waiting.reset();
  {
    sheet::Sheet::UpdateBlocker noDrawing(s);
    s.setRows(0);
    {
      AppendedRows rows(s);
      read(rows);
      count = rows.last();
    }
    if (m_setup.entryRow) appendEntryRow();
  }
  if (m_setup.entryRow && m_setup.entryCol > 0) m_grid.setActiveCell(s.rows(), m_setup.entryCol);
  return count;
}

int LineGrid::appendEntryRow() {
  sheet::Sheet& s = m_grid.sheet();
  s.setRows(s.rows() + 1);
  if (m_setup.newEntry) m_setup.newEntry(s.rows());
  return s.rows();
}

void LineGrid::keepEntryInView() {
  const int entry = m_grid.sheet().rows();
  const int col = m_setup.entryCol > 0 ? m_setup.entryCol : m_grid.activeCol();
  if (m_grid.viewport()->rect().contains(m_grid.cellRect(entry, col))) return;
  m_grid.setTopRow(m_grid.topRow() + 1);
}

int LineGrid::appendRow(const std::function<void(int row)>& fill) {
  sheet::Sheet& s = m_grid.sheet();
  const int row = s.rows() + 1;
  s.setRows(row);
  {
    // Its cells and what they sum to are worked out once, at the end.
    const sheet::Sheet::ChangeBatch batch(s);
    fill(row);
  }
  // The cursor on the new line brings it into view.
  m_grid.setActiveCell(row, m_grid.activeCol() > 0 ? m_grid.activeCol() : 1);
  return row;
}

void LineGrid::removeRow(int row) {
  if (row < 1 || row > lastStored()) return;
  if (m_waiting && m_waiting->row >= row) {
    if (m_waiting->row == row)
      m_waiting.reset();
    else
      --m_waiting->row;
  }
  m_grid.sheet().removeRows(row, 1);
}

void LineGrid::setBlockMode(bool on) {
  m_grid.setPermanentEdit(!on);
  m_grid.setBlockSelection(on);
  m_grid.update();
}
