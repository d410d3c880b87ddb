// The active cell and the moves the keyboard makes from it.
#include "platform/sheet.h"

namespace sheet {

// 0 means there is no active cell. The default state reports row 1 and the first visible column.
// An explicit position is clamped to the current size, so shrinking the sheet needs no update
// here.
int Sheet::activeRow() const {
  if (rows() == 0 || m_cursor == CursorState::None) return 0;
  if (m_cursor == CursorState::Default) return 1;
  return qBound(1, m_activeRow, rows());
}

int Sheet::activeCol() const {
  if (rows() == 0 || m_cursor == CursorState::None || cols() == 0) return 0;
  if (m_cursor == CursorState::Default) return firstVisibleColumn();
  return qBound(1, m_activeCol, cols());
}

// If both arguments are at most 0, the cursor is removed. Otherwise each argument is raised to at
// least 1, so (0, 5) becomes (1, 5).
void Sheet::setActiveCell(int row, int col) {
  emit activeCellAboutToChange();
  if (row <= 0 && col <= 0) {
    m_cursor = CursorState::None;
    m_activeRow = m_activeCol = 0;
  } else {
    m_cursor = CursorState::Explicit;
    m_activeRow = qMax(1, row);
    m_activeCol = qMax(1, col);
  }
  emit activeCellChanged(activeRow(), activeCol());
}

int Sheet::firstVisibleColumn() const {
  const int c = nextVisibleColumn(0, 1);
  // With every column hidden this gives column 1, or 0 when there are no columns.
  return c > 0 ? c : qMin(1, cols());
}

int Sheet::nextVisibleRow(int row, int step) const {
  for (int r = row + step; r >= 1 && r <= rows(); r += step) {
    if (!isRowHidden(r)) return r;
  }
  return 0;
}

int Sheet::nextVisibleColumn(int col, int step) const {
  for (int c = col + step; c >= 1 && c <= cols(); c += step) {
    if (!isColumnHidden(c)) return c;
  }
  return 0;
}

// Walks the visible columns along the row and wraps to the next visible row, returning {0, 0} past
// the edge. Each wrap restarts from 0 or cols() + 1, so the first or last column is included.
std::pair<int, int> Sheet::nextUnlockedCell(int row, int col, bool forward) const {
  const int step = forward ? 1 : -1;
  int r = row, c = col;
  for (;;) {
    c = nextVisibleColumn(c, step);
    if (c == 0) {
      r = nextVisibleRow(r, step);
      if (r == 0) return {0, 0};
      c = forward ? 0 : cols() + 1;
      continue;
    }
    if (!isLocked(r, c)) return {r, c};
  }
}

}  // namespace sheet
