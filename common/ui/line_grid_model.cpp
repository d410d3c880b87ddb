// Which row of a line grid is what: the stored rows, each with its key, and
// under them the entry row of the next line; the ticked rows.
#include "common/ui/line_grid.h"
#include "platform/ui/SpreadGrid.h"

int LineGrid::entryRow() const { return m_setup.entryRow ? m_grid.sheet().rows() : 0; }

bool LineGrid::isEntry(int row) const { return row > 0 && row == entryRow(); }

int LineGrid::lastStored() const {
  const int rows = m_grid.sheet().rows();
  return m_setup.entryRow ? qMax(0, rows - 1) : rows;
}

bool LineGrid::isOlder(int row) const { return row >= 1 && row < lastStored(); }

QString LineGrid::key(int row) const {
  const sheet::Sheet& s = m_grid.sheet();
  if (row == -2) row = s.activeRow();
  if (m_setup.keyCol < 1 || row < 1 || row > s.rows()) return QString();
  return s.text(row, m_setup.keyCol);
}

int LineGrid::firstTicked() const {
  const sheet::Sheet& s = m_grid.sheet();
  if (m_setup.tickCol < 1) return 0;
  for (int r = 1; r <= lastStored(); ++r)
    if (s.isChecked(r, m_setup.tickCol)) return r;
  return 0;
}

int LineGrid::reverseTicks(int row1, int row2) {
  sheet::Sheet& s = m_grid.sheet();
  if (m_setup.tickCol < 1) return 0;
  const int first = row1 < 0 ? 1 : qMax(1, row1);
  const int last = row1 < 0 ? lastStored() : qMin(lastStored(), row2);
  int changed = 0;
  for (int r = first; r <= last; ++r) {
    const bool ticked = s.isChecked(r, m_setup.tickCol);
    s.setText(r, m_setup.tickCol, ticked ? QString() : QStringLiteral("1"));
    ++changed;
  }
  return changed;
}

int LineGrid::eachTicked(int from, const std::function<bool(int row)>& act) {
  const sheet::Sheet& s = m_grid.sheet();
  int done = 0;
  // The row count is read anew at every turn: a row taken away moves the
  // rows below it up, and the same number is looked at again.
  for (int r = qMax(1, from); r <= lastStored();) {
    if (!s.isChecked(r, m_setup.tickCol)) {
      ++r;
      continue;
    }
    if (r != m_grid.activeRow()) m_grid.setActiveCell(r, m_grid.activeCol());
    const int before = s.rows();
    if (!act(r)) break;
    ++done;
    if (s.rows() == before) ++r;
  }
  return done;
}
