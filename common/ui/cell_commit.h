#pragma once

#include <QObject>
#include <QString>
#include <functional>

class LineGrid;
class QAbstractButton;

namespace sheet {
class SpreadGrid;
}

// The line grid (common/ui/line_grid.h) of a window that designs its grid
// itself and only writes: every changed cell is written at once, without a
// save button.
//
//  - the text a cell holds when its editing begins is kept;
//  - when its editing ends with a changed text, the window's write runs at
//    once: an update of the row's record, or the insert of a new one;
//  - a write that is refused or changes no row answers false, and the kept
//    text is put back into the cell;
//  - with the window's lock box ("잠금") ticked, every change is asked first
//    (ReallyEdit: "정말 수정하시겠습니까?" with the kept text); No puts the
//    kept text back and writes nothing.
// The grid has the focus again after every commit that ended in it.
//
//   auto* commit = new CellCommit(*m_spList, [this](int row, int col) {
//     return writeCell(row, col);  // the new text is in the sheet,
//   }, this);                      // the old one in commit->keptText()
//   commit->setLockBox(m_chkLock);  // where the window has one
//
// The write decides which columns it stores: a column it does not store
// answers true. It runs inside the grid's input handling, so it may append
// the next entry row or move the active cell. What the write shows (its
// refusals, the error box after a rollback) is its own.
class CellCommit : public QObject {
  Q_OBJECT

 public:
  // True when the change stands.
  using Write = std::function<bool(int row, int col)>;

  CellCommit(sheet::SpreadGrid& grid, Write write, QObject* parent = nullptr);

  // Ticked, every change is asked first. The window keeps the box's setting.
  void setLockBox(QAbstractButton* lock);
  // The text of the cell being edited, or last edited, as its editing began.
  QString keptText() const;

 signals:
  // A change was written and stands.
  void committed(int row, int col);

 private:
  LineGrid* m_lines;
};
