#pragma once

#include <QStyledItemDelegate>

namespace sheet {

class SpreadGrid;

// Draws the cells of a grid from its sheet: colours, fonts, number formats,
// check boxes, buttons and the window-drawn columns. Merged runs and the
// active cell's frame are drawn by the view on top.
class SpreadDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit SpreadDelegate(SpreadGrid* grid);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // One cell (row, col) into a rectangle; a merged run passes its first row
  // and the run's rectangle. `textRect` limits where the text goes.
  void paintCell(QPainter& painter, const QRect& rect, const QRect& textRect, int row, int col,
                 bool selectable) const;

 private:
  SpreadGrid* m_grid;
};

}  // namespace sheet
