/*
 * Wraps a LineGrid whose commit callback runs the window's write for the edited cell and turns its
 * answer into a commit outcome. LineGrid's committed signal is forwarded as it is, and the lock
 * box and kept text are passed straight through.
 */
#include "common/ui/cell_commit.h"

#include "common/ui/line_grid.h"

CellCommit::CellCommit(sheet::SpreadGrid& grid, Write write, QObject* parent)
    : QObject(parent),
      m_lines(new LineGrid(grid,
                           {.commit =
                                [write = std::move(write)](const LineEdit& edit) {
                                  // An empty write counts as refused, so every change is put back.
                                  return write && write(edit.row, edit.col)
                                             ? CommitOutcome::Stands
                                             : CommitOutcome::Restore;
                                }},
                           this)) {
  connect(m_lines, &LineGrid::committed, this, &CellCommit::committed);
}

void CellCommit::setLockBox(QAbstractButton* lock) { m_lines->setLockBox(lock); }

QString CellCommit::keptText() const { return m_lines->keptText(); }
