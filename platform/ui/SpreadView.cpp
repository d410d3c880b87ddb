#include "platform/ui/SpreadView.h"

#include <QAccessible>
#include <QBitArray>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/ui/SpreadDelegate.h"
#include "platform/ui/SpreadGrid.h"

namespace sheet {

namespace {

QColor toColor(Rgb c) { return QColor(red(c), green(c), blue(c)); }

QColor borderOf(Rgb back) { return toColor(back).darker(135); }

QFont headerFont(const QFont& base, const HeaderStyle& style) {
  QFont f = base;
  f.setPointSizeF(style.fontSize);
  f.setBold(style.bold);
  return f;
}

}  // namespace

SpreadView::SpreadView(SpreadGrid* grid, SpreadDelegate* delegate)
    : QTableView(grid), m_grid(grid), m_delegate(delegate) {
  setHorizontalHeader(new SpreadHeader(grid));
  setVerticalHeader(new SpreadRowHeader(grid));
  setItemDelegate(delegate);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setAutoScroll(false);
  // Columns added or taken away lay the view out whole.
  connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this,
          [this] { m_insertedFrom = -1; });
}

QRect SpreadView::cellRect(int row, int col) const {
  if (!model() || row < 1 || col < 1 || row > model()->rowCount() || col > model()->columnCount())
    return {};
  if (isRowHidden(row - 1) || isColumnHidden(col - 1)) return {};
  return visualRect(model()->index(row - 1, col - 1));
}

std::pair<int, int> SpreadView::cellAt(const QPoint& pos) const {
  const int r = rowAt(pos.y()), c = columnAt(pos.x());
  return {r < 0 ? 0 : r + 1, c < 0 ? 0 : c + 1};
}

std::pair<int, int> SpreadView::rowsInView() const {
  const int count = qMin(m_grid->sheet().rows(), verticalHeader()->count());
  const int top = rowAt(0);
  if (top < 0 || count == 0) return {0, -1};
  const int bottom = rowAt(viewport()->height() - 1);
  return {top + 1, bottom < 0 ? count : bottom + 1};
}

QRect SpreadView::cellsRect(int r1, int c1, int r2, int c2) const {
  const auto [top, bottom] = rowsInView();
  r1 = qMax(r1, top);
  r2 = qMin(r2, bottom);
  c1 = qMax(c1, 1);
  c2 = qMin(c2, qMin(m_grid->sheet().cols(), horizontalHeader()->count()));
  if (r1 > r2 || c1 > c2) return {};
  const int y1 = rowViewportPosition(r1 - 1);
  const int y2 = rowViewportPosition(r2 - 1) + rowHeight(r2 - 1);
  const int x1 = columnViewportPosition(c1 - 1);
  const int x2 = columnViewportPosition(c2 - 1) + columnWidth(c2 - 1);
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(viewport()->rect());
}

void SpreadView::updateCells(int r1, int c1, int r2, int c2) {
  QRegion dirty(cellsRect(r1, c1, r2, c2));
  addRunsAround(dirty, r1, c1, r2, c2);
  if (!dirty.isEmpty()) viewport()->update(dirty);
}

// A region, not one rectangle around everything: a row and the runs of a
// column crossing it would make the whole view.
void SpreadView::addRunsAround(QRegion& dirty, int r1, int c1, int r2, int c2) const {
  const Sheet& s = m_grid->sheet();
  // A changed cell can join or cut the runs of its column (and of the
  // restricted columns chained to it) at its own row and the rows beside
  // it, and a run shows its first row's text in the middle of its part in
  // view: those runs repaint whole. A change above the view can move the
  // first row of the run that crosses its top edge.
  int lo = 0, hi = -1;
  for (int c = qMax(1, c1); c <= s.cols(); ++c) {
    const Merge merge = s.merge(c);
    if (c > c2 && merge != Merge::Restricted) break;
    if (merge == Merge::None) continue;
    if (hi < lo) {
      const auto [top, bottom] = rowsInView();
      lo = qMax(r1 - 1, top - 1);
      hi = qMin(r2 + 1, bottom + 1);
      if (r1 < top) {
        lo = qMin(lo, top);
        hi = qMax(hi, top);
      }
      if (hi < lo) return;
    }
    for (const auto& [a, b] : s.mergeRuns(c, lo, hi)) dirty += cellsRect(a, c, b, c);
  }
}

void SpreadView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                             const QList<int>& roles) {
  if (!topLeft.isValid() || !bottomRight.isValid()) {
    QTableView::dataChanged(topLeft, bottomRight, roles);
    return;
  }
  // The table view would repaint a single cell's rectangle, which the
  // repaint below covers, and the whole viewport for a block (a running
  // balance down one column); it has no editors of its own to tell (the
  // grid's cell editor is the grid's). Accessibility is told here.
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent change(this, QAccessibleTableModelChangeEvent::DataChanged);
    change.setFirstRow(topLeft.row());
    change.setFirstColumn(topLeft.column());
    change.setLastRow(bottomRight.row());
    change.setLastColumn(bottomRight.column());
    QAccessible::updateAccessibility(&change);
  }
  // Results of column formulas that read other rows are told of no one.
  if (m_grid->sheet().columnFormulasReadOtherRows()) {
    viewport()->update();
    return;
  }
  // Grid lines included: a cell cut out of a run gets back the lines the
  // run had painted over, which the table view's own rectangle leaves out.
  updateCells(topLeft.row() + 1, topLeft.column() + 1, bottomRight.row() + 1,
              bottomRight.column() + 1);
}

// The focus goes from the view to the cell editor and back at every cell
// that opens and closes; nothing the cells show depends on it (the cursor's
// frame shows with or without it), but the table view repaints all of them
// each time. Only the view's own frame, which a style may draw otherwise
// with the focus, repaints.
void SpreadView::withoutRepaint(const std::function<void()>& handle) {
  QWidget* area = viewport();
  const bool viewQuiet = testAttribute(Qt::WA_UpdatesDisabled);
  const bool areaQuiet = area->testAttribute(Qt::WA_UpdatesDisabled);
  setAttribute(Qt::WA_UpdatesDisabled, true);
  area->setAttribute(Qt::WA_UpdatesDisabled, true);
  handle();
  area->setAttribute(Qt::WA_UpdatesDisabled, areaQuiet);
  setAttribute(Qt::WA_UpdatesDisabled, viewQuiet);
  // The band the frame is drawn in, not the scroll bars and headers inside
  // it, which show nothing of the focus.
  const int band = frameWidth();
  const QRect outer = frameRect();
  if (!viewQuiet && band > 0 && frameShowsFocus())
    update(QRegion(outer).subtracted(QRegion(outer.adjusted(band, band, -band, -band))));
}

// The frame is drawn by the style: most draw it alike with the focus and
// without, and then a cell opened or closed need not repaint it (stroked
// around the whole view, it cost a third of what a typed quantity painted).
// Asked once per style, by drawing a frame both ways.
bool SpreadView::frameShowsFocus() const {
  if (m_frameStyle == style()) return m_frameShowsFocus;
  m_frameStyle = style();
  QStyleOptionFrame option;
  initStyleOption(&option);
  option.rect = QRect(0, 0, 32, 32);
  QImage pictures[2];
  for (QImage& picture : pictures) {
    picture = QImage(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    option.state ^= QStyle::State_HasFocus;
  }
  m_frameShowsFocus = pictures[0] != pictures[1];
  return m_frameShowsFocus;
}

void SpreadView::focusInEvent(QFocusEvent* event) {
  withoutRepaint([&] { QTableView::focusInEvent(event); });
}

void SpreadView::focusOutEvent(QFocusEvent* event) {
  withoutRepaint([&] { QTableView::focusOutEvent(event); });
}

void SpreadView::paintEvent(QPaintEvent* event) {
  QPainter p(viewport());
  paintCells(p, event->region());
  const Sheet& s = m_grid->sheet();
  if (s.rows() == 0 || s.cols() == 0) return;
  // Only the runs that cross the part being painted; each is still laid
  // out over its whole part in view, as a full paint lays it out.
  int top = rowAt(event->rect().top()), bottom = rowAt(event->rect().bottom());
  if (top < 0) top = rowAt(0);
  if (top < 0) return;
  if (bottom < 0) bottom = s.rows() - 1;
  paintMerges(p, top + 1, bottom + 1);

  // The cursor is framed at all times, also while its cell is edited (the
  // editor stands inside the frame): an empty cell being typed into shows
  // nothing else of where the typing goes.
  const int ar = s.activeRow(), ac = s.activeCol();
  if (ar > 0 && ac > 0 && m_grid->selectMode() == SpreadGrid::Select::Cell) {
    const QRect r = cellRect(ar, ac);
    if (r.isValid()) {
      p.setPen(QPen(QColor(40, 40, 40), kCursorFrame));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(1, 1, -1, -1));
    }
  }
}

// The cells and grid lines the table view would paint, the same pixels,
// without what it does per cell that shows nothing here: an item option
// copied, the model's flags read, the style's row panel drawn under a cell
// that paints its own background. The grid lines are filled as rectangles,
// which the raster engine does in a fraction of a stroked line's time.
void SpreadView::paintCells(QPainter& p, const QRegion& region) {
  const QHeaderView* rowsH = verticalHeader();
  const QHeaderView* colsH = horizontalHeader();
  if (!model() || colsH->count() == 0 || rowsH->count() == 0) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const bool grid = showGrid();
  const int gridSize = grid ? 1 : 0;
  const QColor gridColor = QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  const bool edgeLines =
      grid && style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
  const int lastX = colsH->length() - colsH->offset() - 1;
  const int lastY = rowsH->length() - rowsH->offset() - 1;
  const int firstRow = qMax(rowsH->visualIndexAt(0), 0);
  int lastRow = rowsH->visualIndexAt(rowsH->height());
  if (lastRow < 0) lastRow = rowsH->count() - 1;
  const int firstCol = qMax(colsH->visualIndexAt(0), 0);
  int lastCol = colsH->visualIndexAt(colsH->width());
  if (lastCol < 0) lastCol = colsH->count() - 1;
  const int across = lastCol - firstCol + 1;
  // A cell lies in several rectangles of a region that is no rectangle.
  QBitArray drawn(qMax(0, (lastRow - firstRow + 1) * across));
  for (QRect dirty : region) {
    dirty.setBottom(qMin(dirty.bottom(), lastY));
    dirty.setRight(qMin(dirty.right(), lastX));
    if (!dirty.isValid()) continue;
    int left = colsH->visualIndexAt(dirty.left()), right = colsH->visualIndexAt(dirty.right());
    if (left < 0) left = 0;
    if (right < 0) right = colsH->count() - 1;
    int top = rowsH->visualIndexAt(dirty.top()), bottom = rowsH->visualIndexAt(dirty.bottom());
    if (bottom < 0) bottom = rowsH->count() - 1;
    if (top < 0 || top > bottom) continue;
    for (int v = top; v <= bottom; ++v) {
      const int row = rowsH->logicalIndex(v);
      if (rowsH->isSectionHidden(row)) continue;
      const int y = rowViewportPosition(row), h = rowHeight(row) - gridSize;
      for (int u = left; u <= right; ++u) {
        const int bit = (v - firstRow) * across + u - firstCol;
        if (bit < 0 || bit >= drawn.size() || drawn.testBit(bit)) continue;
        drawn.setBit(bit);
        const int col = colsH->logicalIndex(u);
        if (colsH->isSectionHidden(col)) continue;
        const QRect cell(columnViewportPosition(col), y, columnWidth(col) - gridSize, h);
        m_delegate->paintCell(p, cell, cell, row + 1, col + 1, true);
      }
    }
    if (!grid) continue;
    while (bottom > 0 && rowsH->isSectionHidden(rowsH->logicalIndex(bottom))) --bottom;
    for (int v = top; v <= bottom; ++v) {
      const int row = rowsH->logicalIndex(v);
      if (rowsH->isSectionHidden(row)) continue;
      const int y = rowViewportPosition(row) + rowHeight(row) - 1;
      p.fillRect(QRect(dirty.left(), y, dirty.width(), 1), gridColor);
    }
    for (int u = left; u <= right; ++u) {
      const int col = colsH->logicalIndex(u);
      if (colsH->isSectionHidden(col)) continue;
      const int x = columnViewportPosition(col) + columnWidth(col) - 1;
      p.fillRect(QRect(x, dirty.top(), 1, dirty.height()), gridColor);
    }
    if (edgeLines && colsH->isHidden()) {
      const int row = rowsH->logicalIndex(top);
      if (!rowsH->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
        p.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), gridColor);
    }
    if (edgeLines && rowsH->isHidden()) {
      const int col = colsH->logicalIndex(left);
      if (!colsH->isSectionHidden(col) && columnViewportPosition(col) == dirty.left())
        p.fillRect(QRect(dirty.left(), dirty.top(), 1, dirty.height()), gridColor);
    }
  }
}

// Runs are painted over the single cells the table view drew: one
// background, the text once in the middle of the part in view, no inner
// lines. The active row's cell stays a cell of its own so that it can be
// edited and seen as the cursor.
void SpreadView::paintMerges(QPainter& p, int top, int bottom) {
  const Sheet& s = m_grid->sheet();
  const int ar = s.activeRow(), ac = s.activeCol();
  const bool rowMode = m_grid->selectMode() == SpreadGrid::Select::Row;
  const QRect area = viewport()->rect();
  for (int c = 1; c <= s.cols(); ++c) {
    if (s.merge(c) == Merge::None || isColumnHidden(c - 1)) continue;
    const int x = columnViewportPosition(c - 1);
    const int w = columnWidth(c - 1) - (showGrid() ? 1 : 0);
    if (x + w < 0 || x > area.right()) continue;
    for (const auto& [a, b] : s.mergeRuns(c, top, bottom)) {
      std::pair<int, int> parts[2] = {{a, b}, {0, -1}};
      if (ar >= a && ar <= b && (rowMode || ac == c))
        parts[0] = {a, ar - 1}, parts[1] = {ar + 1, b};
      for (const auto& [first, last] : parts) {
        if (last <= first) continue;
        const int y1 = rowViewportPosition(first - 1);
        const int y2 = rowViewportPosition(last - 1) + rowHeight(last - 1) - (showGrid() ? 1 : 0);
        const QRect rect(x, y1, w, y2 - y1);
        if (rect.height() <= 0 || !rect.intersects(area)) continue;
        m_delegate->paintCell(p, rect, rect.intersected(area), first, c, false);
      }
    }
  }
}

// A scroll by a few rows moves the pixels already painted (when nothing
// waits to be painted there) and paints only what comes into view; but a
// merged run crossing an edge of the view shows its text in the middle of
// its part in view, which the move does not, so such runs repaint.
void SpreadView::scrollContentsBy(int dx, int dy) {
  const int before = verticalHeader()->offset();
  QTableView::scrollContentsBy(dx, dy);
  // A scroll by a screenful or more repaints everything anyway.
  if (dy == 0 || qAbs(verticalHeader()->offset() - before) >= viewport()->height()) return;
  const auto [top, bottom] = rowsInView();
  if (bottom < top) return;
  const Sheet& s = m_grid->sheet();
  QRegion dirty;
  for (int c = 1; c <= s.cols(); ++c) {
    if (s.merge(c) == Merge::None) continue;
    for (int edge : {top, bottom}) {
      for (const auto& [a, b] : s.mergeRuns(c, edge, edge)) dirty += cellsRect(a, c, b, c);
    }
  }
  if (!dirty.isEmpty()) viewport()->update(dirty);
}

void SpreadView::updateGeometries() {
  QTableView::updateGeometries();
  m_grid->placeEditor();
}

void SpreadView::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTableView::rowsInserted(parent, start, end);
  if (m_insertedFrom >= 0)
    m_insertedFrom = m_insertedFrom > 0 ? qMin(m_insertedFrom, start + 1) : start + 1;
}

void SpreadView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  m_insertedFrom = -1;
  QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void SpreadView::reset() {
  m_insertedFrom = -1;
  QTableView::reset();
}

// A new line appended to a slip of a thousand lines: the rows above it
// show what they showed, only the new row, the rows that moved below it
// and the runs it cut repaint. Anything else that asked for a layout
// meanwhile (rows removed, a reset, columns) repaints the whole view as
// before; so does a layout that moved the scroll position.
void SpreadView::doItemsLayout() {
  const int from = m_insertedFrom;
  m_insertedFrom = 0;
  const Sheet& s = m_grid->sheet();
  if (from <= 0 || from > s.rows() || !isVisible()) {
    QTableView::doItemsLayout();
    return;
  }
  const int top = verticalScrollBar()->value(), left = horizontalScrollBar()->value();
  QWidget* area = viewport();
  const bool areaQuiet = area->testAttribute(Qt::WA_UpdatesDisabled);
  area->setAttribute(Qt::WA_UpdatesDisabled, true);
  QTableView::doItemsLayout();
  area->setAttribute(Qt::WA_UpdatesDisabled, areaQuiet);
  if (areaQuiet) return;
  if (verticalScrollBar()->value() != top || horizontalScrollBar()->value() != left) {
    area->update();
    return;
  }
  const auto [first, last] = rowsInView();
  if (first <= 0 || from <= first) {
    area->update();
    return;
  }
  if (from > last + 1) return;
  // Down to the view's bottom: the rows below moved, and the empty area
  // under the last row may now hold one.
  QRegion dirty(QRect(0, rowViewportPosition(from - 1), area->width(), area->height()));
  // The run the new row cut shows its text in the middle of what is left.
  addRunsAround(dirty, from - 1, 1, from - 1, s.cols());
  area->update(dirty);
}

// ---- column header ----------------------------------------------------------

SpreadHeader::SpreadHeader(SpreadGrid* grid) : QHeaderView(Qt::Horizontal), m_grid(grid) {
  setSectionsClickable(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Interactive);
  setMinimumSectionSize(0);
}

QSize SpreadHeader::sizeHint() const {
  const Sheet& s = m_grid->sheet();
  return {length(), s.headerRows() * m_grid->pixelsForPoints(s.look().headerRowHeight)};
}

void SpreadHeader::setSortMark(int col, Qt::SortOrder order) {
  m_sortCol = col;
  m_sortOrder = order;
  viewport()->update();
}

bool SpreadHeader::onBorder(const QPoint& pos) const {
  const int logical = logicalIndexAt(pos.x());
  if (logical < 0) return false;
  const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
  const int start = sectionViewportPosition(logical);
  return pos.x() - start < grip || start + sectionSize(logical) - pos.x() <= grip;
}

void SpreadHeader::paintEvent(QPaintEvent* event) {
  const Sheet& s = m_grid->sheet();
  QPainter p(viewport());
  p.fillRect(event->rect(), toColor(s.look().header.back));
  const int rowPx = m_grid->pixelsForPoints(s.look().headerRowHeight);
  for (int c = 1; c <= s.cols(); ++c) {
    for (int h = 0; h < s.headerRows(); ++h) {
      const auto [rowSpan, colSpan] = s.headerSpan(h, c);
      if (rowSpan == 0) continue;
      int x1 = INT_MAX, x2 = INT_MIN;
      for (int k = c; k < c + colSpan; ++k) {
        if (isSectionHidden(k - 1)) continue;
        x1 = qMin(x1, sectionViewportPosition(k - 1));
        x2 = qMax(x2, sectionViewportPosition(k - 1) + sectionSize(k - 1));
      }
      if (x1 >= x2) continue;
      const QRect rect(x1, h * rowPx, x2 - x1, rowSpan * rowPx);
      if (!rect.intersects(event->rect())) continue;
      const HeaderStyle st = s.headerStyle(c);
      p.fillRect(rect, toColor(st.back));
      p.setPen(borderOf(st.back));
      p.drawLine(rect.topRight(), rect.bottomRight());
      p.drawLine(rect.bottomLeft(), rect.bottomRight());
      p.setPen(toColor(st.fore));
      p.setFont(headerFont(font(), st));
      QString text = s.headerText(c, h);
      p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignCenter, text.remove(QLatin1Char('\r')));
      if (c == m_sortCol && h + rowSpan == s.headerRows()) {
        const int m = rect.right() - 8, y = rect.center().y();
        const QPolygon mark =
            m_sortOrder == Qt::AscendingOrder
                ? QPolygon({QPoint(m - 3, y + 2), QPoint(m + 3, y + 2), QPoint(m, y - 2)})
                : QPolygon({QPoint(m - 3, y - 2), QPoint(m + 3, y - 2), QPoint(m, y + 2)});
        p.setBrush(toColor(st.fore));
        p.drawPolygon(mark);
        p.setBrush(Qt::NoBrush);
      }
    }
  }
}

// ---- row header -------------------------------------------------------------

SpreadRowHeader::SpreadRowHeader(SpreadGrid* grid) : QHeaderView(Qt::Vertical), m_grid(grid) {
  setSectionsClickable(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setMinimumSectionSize(0);
}

QSize SpreadRowHeader::sizeHint() const {
  const Sheet& s = m_grid->sheet();
  const Look& look = s.look();
  if (look.rowHeaderWidth >= 0) return {m_grid->pixelsForChars(look.rowHeaderWidth), length()};
  const QFont f = headerFont(font(), look.header);
  const qsizetype digits = QString::number(qMax(99, s.rows())).size();
  if (digits != m_width.digits || look.cornerText != m_width.corner || f != m_width.font) {
    const QFontMetrics fm(f);
    const QString widest(digits, QLatin1Char('0'));
    m_width = {f, look.cornerText, digits,
               qMax(fm.horizontalAdvance(widest), fm.horizontalAdvance(look.cornerText)) + 10};
  }
  return {m_width.pixels, length()};
}

void SpreadRowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  const Sheet& s = m_grid->sheet();
  const HeaderStyle st = s.look().header;
  painter->fillRect(rect, toColor(st.back));
  // The borders filled, not stroked, and the numbers laid out once: a
  // scroll repaints every row's section.
  const QColor border = borderOf(st.back);
  painter->fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), border);
  painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), border);
  const QString text = s.rowHeaderText(logicalIndex + 1);
  if (text.isEmpty()) return;
  QFont f = headerFont(font(), st);
  f.setBold(false);
  if (f != m_font) {
    m_font = f;
    m_texts.clear();
  }
  painter->setFont(m_font);
  painter->setPen(toColor(st.fore));
  // A text that breaks lines is laid out as drawText lays it out.
  if (text.contains(QLatin1Char('\n'))) {
    painter->drawText(rect, Qt::AlignCenter, text);
    return;
  }
  if (m_texts.size() > 10'000) m_texts.clear();
  auto it = m_texts.find(text);
  if (it == m_texts.end()) {
    it = m_texts.insert(text, QStaticText(text));
    it->setTextFormat(Qt::PlainText);
  }
  const QSizeF size = it->size();
  painter->drawStaticText(QPointF(rect.x() + (rect.width() - size.width()) / 2,
                                  rect.y() + (rect.height() - size.height()) / 2),
                          *it);
}

}  // namespace sheet
