#pragma once

#include <QHash>
#include <QHeaderView>
#include <QRegion>
#include <QStaticText>
#include <QTableView>
#include <functional>

namespace sheet {

class SpreadGrid;
class SpreadDelegate;

// The table view inside a SpreadGrid. It paints what a plain table view
// cannot: vertical merged runs as one cell and the active cell's frame.
// Input is the grid's (an event filter), not the view's.
// The width in pixels of the frame around the active cell; an open editor
// stands inside it.
constexpr int kCursorFrame = 2;

class SpreadView : public QTableView {
  Q_OBJECT
 public:
  SpreadView(SpreadGrid* grid, SpreadDelegate* delegate);

  // The rectangle of a cell in viewport coordinates, or an empty one when
  // it is hidden.
  QRect cellRect(int row, int col) const;
  // Sheet row and column under a viewport point; 0 where there is none.
  std::pair<int, int> cellAt(const QPoint& pos) const;
  // The part of the viewport that shows rows r1 … r2 of columns c1 … c2,
  // grid lines included; empty when none of it is in view.
  QRect cellsRect(int r1, int c1, int r2, int c2) const;
  // Repaints those cells and the merged runs around them, and no more: a
  // key in a long list costs the cells it changed, not a screenful.
  void updateCells(int r1, int c1, int r2, int c2);
  // The view's items laid out again. After rows were only inserted it
  // repaints the rows from the first inserted one down (and the merged runs
  // the insertion cut above it) instead of the whole view.
  void doItemsLayout() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void reset() override;

 private:
  void paintCells(QPainter& p, const QRegion& region);
  void paintMerges(QPainter& p, int top, int bottom);
  // The table view's own handling of a focus change, without its repaint
  // of the whole view.
  void withoutRepaint(const std::function<void()>& handle);
  // Whether the style draws the view's frame otherwise with the focus.
  bool frameShowsFocus() const;
  mutable const QStyle* m_frameStyle = nullptr;
  mutable bool m_frameShowsFocus = true;
  // Adds the merged runs a change of those cells may have moved.
  void addRunsAround(QRegion& dirty, int r1, int c1, int r2, int c2) const;
  // The first and last sheet rows in view; {0, -1} when none.
  std::pair<int, int> rowsInView() const;
  // The first sheet row inserted since the last layout when nothing else
  // asked for one; 0: the whole view repaints.
  int m_insertedFrom = 0;
  SpreadGrid* m_grid;
  SpreadDelegate* m_delegate;
};

// The column header: several header rows with spans, the header colours of
// the sheet, and the sort mark.
class SpreadHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit SpreadHeader(SpreadGrid* grid);
  QSize sizeHint() const override;
  void setSortMark(int col, Qt::SortOrder order);
  // Whether a point lies on a section border (the user resizes there).
  bool onBorder(const QPoint& pos) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SpreadGrid* m_grid;
  int m_sortCol = 0;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// The row header: row numbers (or none for rows that hide theirs).
class SpreadRowHeader : public QHeaderView {
  Q_OBJECT
 public:
  explicit SpreadRowHeader(SpreadGrid* grid);
  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  SpreadGrid* m_grid;
  // The numbers laid out in the font they were laid out in.
  mutable QFont m_font;
  mutable QHash<QString, QStaticText> m_texts;
  // The width last worked out, and what it was worked out for: a new line
  // asks for it again, and it changes only with the numbers' digits.
  struct Width {
    QFont font;
    QString corner;
    qsizetype digits = -1;
    int pixels = 0;
  };
  mutable Width m_width;
};

}  // namespace sheet
