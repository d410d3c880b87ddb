#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "platform/sheet_types.h"

class QCheckBox;
class QLabel;
class QWidget;

namespace sheet {
class SpreadGrid;
}

// The ticks of a list from which the user picks rows for a command: the
// claim statements, the transaction statements, the tax invoices. Column 1
// holds a tick box ("1" when ticked); only rows whose key column is not
// empty take part, never a total or subtotal row. A row is ticked or
// unticked by a click on its box, by Space or Enter elsewhere in the row,
// by a double click on the row, by dragging over a block of rows (each row
// turns to the other state) and by "전체선택(&A)"; a window may have a
// double click on a merged column take the whole merged block, and handle
// a double click on a column of its own (a remark) itself. Every change,
// whatever made it, counts in "선택수:", colours the row where the window
// asks for it and is announced by tickChanged.
class TickList : public QObject {
  Q_OBJECT

 public:
  struct Setup {
    int keyCol = 2;  // a row takes part when this column's trimmed text is not empty
    std::optional<sheet::Rgb> tickedColor{};  // the whole row while ticked; white when not
    // A double click in one of these columns gives every row of the merged
    // block around it the state opposite to the clicked row's.
    std::vector<int> blockCols{};
    // A double click the window answers itself (true when it did).
    std::function<bool(int row, int col)> doubleClick{};
  };

  // Makes "전체선택(&A)" (chkAllSel), the caption "선택수:" and the count
  // (lblCountRec) in `strip`, where the window places them.
  TickList(sheet::SpreadGrid& grid, QWidget* strip, Setup setup);

  QCheckBox* allBox() const { return m_all; }
  QLabel* countCaption() const { return m_caption; }
  QLabel* countLabel() const { return m_count; }

  // Column 1 as the tick column of a list designed with SpreadDesignList.
  void designColumn();
  // After the window has filled the grid: nothing ticked, the count 0,
  // "전체선택" off, the boxes of rows without a key locked.
  void listed();

  bool hasKey(int row) const;
  bool isTicked(int row) const;
  int count() const { return m_ticked; }
  std::vector<int> tickedRows() const;
  // Sets a row's tick as a user would; rows without a key stay as they are.
  void setTicked(int row, bool ticked);
  // Every row with a key to `ticked`, changing only those that differ.
  void setAll(bool ticked);

 signals:
  void tickChanged(int row, bool ticked);

 private:
  void toggle(int row);
  void applied(int row, bool ticked);
  void onDoubleClick(int row, int col);
  void onBlock(int col1, int row1, int col2, int row2);

  sheet::SpreadGrid& m_grid;
  Setup m_setup;
  QCheckBox* m_all;
  QLabel* m_caption;
  QLabel* m_count;
  int m_ticked = 0;
};
