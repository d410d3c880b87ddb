#include "common/ui/cell_commit.h"

#include <QAbstractButton>

#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"

CellCommit::CellCommit(sheet::SpreadGrid& grid, Write write, QObject* parent)
    : QObject(parent), m_grid(grid), m_write(std::move(write)) {
  connect(&grid, &sheet::SpreadGrid::editStarted, this,
          [this](int row, int col) { m_kept = m_grid.sheet().text(row, col); });
  connect(&grid, &sheet::SpreadGrid::editEnded, this, &CellCommit::onEditEnded);
}

void CellCommit::onEditEnded(int row, int col, bool changed) {
  if (!changed) return;
  // ReallyEdit has put the kept text back on No.
  if (m_lock && m_lock->isChecked() && !ReallyEdit(m_grid, m_kept, col, row)) return;
  const bool stands = m_write && m_write(row, col);
  sheet::Sheet& s = m_grid.sheet();
  if (!stands) {
    if (row <= s.rows() && col <= s.cols()) s.setText(row, col, m_kept);
  } else {
    emit committed(row, col);
  }
  m_grid.setFocus(Qt::OtherFocusReason);
}
