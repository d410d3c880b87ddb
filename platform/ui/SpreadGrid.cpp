#include "platform/ui/SpreadGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/SpreadDelegate.h"
#include "platform/ui/SpreadView.h"

namespace sheet {

namespace {

// Space a column keeps beside its characters (cell padding and grid line).
constexpr int kColumnPadding = 5;

}  // namespace

SpreadGrid::SpreadGrid(QWidget* parent) : QWidget(parent), m_sheet(new Sheet(this)) {
  m_delegate = new SpreadDelegate(this);
  m_view = new SpreadView(this, m_delegate);
  m_view->setModel(m_sheet);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  setFocusProxy(m_view);
  setFocusPolicy(Qt::StrongFocus);

  m_view->installEventFilter(this);
  m_view->viewport()->installEventFilter(this);
  m_view->horizontalHeader()->viewport()->installEventFilter(this);
  m_view->verticalHeader()->viewport()->installEventFilter(this);
  if (auto* corner = m_view->findChild<QAbstractButton*>()) corner->installEventFilter(this);

  connect(m_sheet, &Sheet::cellChanged, this, &SpreadGrid::onSheetCellChanged);
  connect(m_sheet, &Sheet::activeCellAboutToChange, this, &SpreadGrid::onCursorAboutToChange);
  connect(m_sheet, &Sheet::activeCellChanged, this, &SpreadGrid::onCursorChanged);
  connect(m_sheet, &Sheet::batchAboutToBegin, this, &SpreadGrid::onBatchAboutToBegin);
  connect(m_sheet, &Sheet::batchEnded, this, &SpreadGrid::onBatchEnded);
  connect(m_sheet, &Sheet::columnGeometryChanged, this, &SpreadGrid::syncColumns);
  connect(m_sheet, &Sheet::rowGeometryChanged, this, &SpreadGrid::syncRows);
  connect(m_sheet, &Sheet::lookChanged, this, &SpreadGrid::syncLook);
  // Changed cells repaint through the view's own change notice (SpreadView::
  // dataChanged): only they and the merged runs around them.
  connect(m_sheet, &Sheet::headerDataChanged, m_view->horizontalHeader()->viewport(),
          qOverload<>(&QWidget::update));
  // The row header's own handling of a new row repaints all its numbers;
  // those above the first new row stay as they were, and the scroll that
  // keeps a new line in view then moves them instead of painting them.
  connect(m_sheet, &Sheet::rowsAboutToBeInserted, this, [this] {
    QWidget* numbers = m_view->verticalHeader()->viewport();
    m_rowNumbersQuiet = numbers->testAttribute(Qt::WA_UpdatesDisabled);
    numbers->setAttribute(Qt::WA_UpdatesDisabled, true);
  });
  // Rows added one by one take the row height of the grid; rows that come
  // with heights of their own (inserted totals) get them.
  connect(m_sheet, &Sheet::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
    QHeaderView* numbers = m_view->verticalHeader();
    numbers->viewport()->setAttribute(Qt::WA_UpdatesDisabled, m_rowNumbersQuiet);
    if (!m_rowNumbersQuiet) {
      const QRect area = numbers->viewport()->rect();
      const int top = qMax(area.top(), numbers->sectionViewportPosition(first));
      numbers->viewport()->update(area.adjusted(0, top - area.top(), 0, 0));
    }
    for (int r = first + 1; r <= last + 1; ++r) {
      if (m_sheet->hasOwnRowHeight(r) || m_sheet->isRowHidden(r)) syncRows(r);
    }
    if (m_editor && m_editRow >= first + 1) m_editRow += last - first + 1;
    emit m_view->verticalHeader()->geometriesChanged();
    placeEditor();
  });
  connect(m_sheet, &Sheet::rowsAboutToBeRemoved, this, &SpreadGrid::onRowsAboutToBeRemoved);
  connect(m_sheet, &Sheet::rowsRemoved, this, [this] {
    emit m_view->verticalHeader()->geometriesChanged();
    placeEditor();
    if (!m_txn.active) Transaction txn(*this);
  });
  connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
          &SpreadGrid::onSectionResized);
  connect(qApp, &QApplication::focusChanged, this, &SpreadGrid::onAppFocusChanged);

  syncLook();
  syncColumns(0);
  syncRows(0);
}

// A window that closes hides its grid first, and the focus leaving ends the
// edit while the window still stands; here its handlers may be gone.
SpreadGrid::~SpreadGrid() { disconnect(qApp, nullptr, this, nullptr); }

// ---- behaviour --------------------------------------------------------------

void SpreadGrid::setPermanentEdit(bool on) {
  m_permanentEdit = on;
  if (!on)
    commitEdit();
  else if (!m_txn.active)
    ensureEdit();
}

void SpreadGrid::setSelectMode(Select mode) {
  m_select = mode;
  m_view->viewport()->update();
}

void SpreadGrid::setBlockSelection(bool on) {
  m_blockSelection = on;
  if (!on) clearBlock();
}

void SpreadGrid::clearBlock() { showBlock(std::nullopt); }

void SpreadGrid::showBlock(std::optional<Block> block) {
  updateBlock(m_block);
  m_block = block;
  updateBlock(m_block);
}

void SpreadGrid::updateBlock(const std::optional<Block>& block) {
  if (!block) return;
  const bool allRows = block->row1 < 0, allCols = block->col1 < 0;
  m_view->updateCells(allRows ? 1 : block->row1, allCols ? 1 : block->col1,
                      allRows ? m_sheet->rows() : block->row2,
                      allCols ? m_sheet->cols() : block->col2);
}

void SpreadGrid::updateCursorAt(int row, int col) {
  if (row < 1 || row > m_sheet->rows()) return;
  if (m_select == Select::Row) {
    m_view->updateCells(row, 1, row, m_sheet->cols());
    return;
  }
  updateCell(row, col);
}

// A cell with the cursor's frame, which reaches a pixel past the cell.
void SpreadGrid::updateCell(int row, int col) {
  if (row < 1 || col < 1) return;
  m_view->updateCells(row, col, row, col);
  const QRect r = m_view->cellsRect(row, col, row, col);
  if (!r.isEmpty()) m_view->viewport()->update(r.adjusted(-kCursorFrame, -kCursorFrame, 0, 0));
}

bool SpreadGrid::isSelected(int row, int col) const {
  if (m_block) {
    const bool rowIn = m_block->row1 < 0 || (row >= m_block->row1 && row <= m_block->row2);
    const bool colIn = m_block->col1 < 0 || (col >= m_block->col1 && col <= m_block->col2);
    if (rowIn && colIn) return true;
  }
  return m_select == Select::Row && row == activeRow();
}

int SpreadGrid::topRow() const {
  const int r = m_view->rowAt(0);
  return r < 0 ? 0 : r + 1;
}

void SpreadGrid::setTopRow(int row) {
  if (row < 1 || row > m_sheet->rows()) return;
  const int col = qMax(1, activeCol());
  m_view->scrollTo(m_sheet->index(row - 1, col - 1), QAbstractItemView::PositionAtTop);
}

// ---- look -------------------------------------------------------------------

void SpreadGrid::highlightCell(int row, int col, Rgb back, Rgb fore) {
  clearHighlight();
  m_highlight = Highlight{row, col, back, fore};
  updateCell(row, col);
}

void SpreadGrid::clearHighlight() {
  if (!m_highlight) return;
  updateCell(m_highlight->row, m_highlight->col);
  m_highlight.reset();
}

void SpreadGrid::setColumnPainter(int col, CellPainter painter) {
  if (col < 1) return;
  if (size_t(col) > m_painters.size()) m_painters.resize(size_t(col));
  m_painters[size_t(col - 1)] = std::move(painter);
  m_view->viewport()->update();
}

const SpreadGrid::CellPainter* SpreadGrid::columnPainter(int col) const {
  if (col < 1 || size_t(col) > m_painters.size() || !m_painters[size_t(col - 1)]) return nullptr;
  return &m_painters[size_t(col - 1)];
}

int SpreadGrid::pixelsForChars(double chars) const {
  QFont f = font();
  f.setPointSizeF(m_sheet->look().fontSize);
  return qRound(chars * QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'))) + kColumnPadding;
}

double SpreadGrid::charsForPixels(int pixels) const {
  QFont f = font();
  f.setPointSizeF(m_sheet->look().fontSize);
  return qMax(0, pixels - kColumnPadding) / QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
}

int SpreadGrid::pixelsForPoints(double points) const {
  return qRound(points * logicalDpiY() / 72.0);
}

void SpreadGrid::fitColumnWidth(int col) {
  if (col < 1 || col > m_sheet->cols()) return;
  QFont f = font();
  f.setPointSizeF(m_sheet->look().fontSize);
  QFont bold = f;
  bold.setBold(true);
  const QFontMetricsF plain(f), strong(bold);
  qreal widest = 0;
  for (int h = 0; h < m_sheet->headerRows(); ++h)
    widest = qMax(widest, plain.horizontalAdvance(m_sheet->headerText(col, h)));
  for (int r = 1; r <= m_sheet->rows(); ++r) {
    const CellStyle st = m_sheet->style(r, col);
    for (const QString& line : m_sheet->displayText(r, col, st).split(QLatin1Char('\n')))
      widest = qMax(widest, (st.bold ? strong : plain).horizontalAdvance(line));
  }
  m_sheet->setColumnWidth(col, charsForWidest(widest));
}

double SpreadGrid::charsToShow(const QString& text, bool bold) const {
  QFont f = font();
  f.setPointSizeF(m_sheet->look().fontSize);
  f.setBold(bold);
  return charsForWidest(QFontMetricsF(f).horizontalAdvance(text));
}

// The text's room beside it: 3 pixels either side where a cell draws it.
double SpreadGrid::charsForWidest(qreal textPixels) const {
  return charsForPixels(qCeil(textPixels) + 6 + kColumnPadding);
}

void SpreadGrid::setTabStop(bool on) {
  m_view->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
  setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

int SpreadGrid::rowHeaderPixels() const {
  return m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->sizeHint().width() : 0;
}

QWidget* SpreadGrid::viewport() const { return m_view->viewport(); }

QRect SpreadGrid::cellRect(int row, int col) const { return m_view->cellRect(row, col); }

// ---- keeping the view in step with the sheet --------------------------------

void SpreadGrid::syncColumns(int col) {
  m_syncing = true;
  QHeaderView* header = m_view->horizontalHeader();
  const int first = col > 0 ? col : 1, last = col > 0 ? col : m_sheet->cols();
  for (int c = first; c <= last && c <= m_sheet->cols(); ++c) {
    header->resizeSection(c - 1, pixelsForChars(m_sheet->columnWidth(c)));
    header->setSectionHidden(c - 1, m_sheet->isColumnHidden(c));
  }
  m_syncing = false;
  placeEditor();
}

// Row 0: every row (one pass over the rows' flags; the view keeps sizes
// only for rows that differ from the grid's row height), the header rows
// and the row header.
void SpreadGrid::syncRows(int row) {
  QHeaderView* rowsHeader = m_view->verticalHeader();
  const int standard = pixelsForPoints(m_sheet->look().rowHeight);
  const auto apply = [&](int r) {
    const int px = m_sheet->hasOwnRowHeight(r) ? pixelsForPoints(m_sheet->rowHeight(r)) : standard;
    if (rowsHeader->sectionSize(r - 1) != px) rowsHeader->resizeSection(r - 1, px);
    const bool hidden = m_sheet->isRowHidden(r);
    if (rowsHeader->isSectionHidden(r - 1) != hidden) rowsHeader->setSectionHidden(r - 1, hidden);
    if (px != standard || hidden) m_viewRowGeometry = true;
  };
  if (row > 0) {
    if (row <= m_sheet->rows() && row <= rowsHeader->count()) apply(row);
    placeEditor();
    return;
  }
  // A listing of a year has no row of its own height and none hidden: once
  // the view's rows are all standard they need no look each. (A reset of
  // the model keeps the view's hidden rows: they are walked once more.)
  const bool walk = m_sheet->anyRowGeometry() || m_viewRowGeometry ||
                    rowsHeader->defaultSectionSize() != standard;
  rowsHeader->setDefaultSectionSize(standard);
  if (walk) {
    m_viewRowGeometry = false;
    for (int r = 1; r <= m_sheet->rows() && r <= rowsHeader->count(); ++r) apply(r);
  }
  rowsHeader->setVisible(m_sheet->look().rowHeaderVisible);
  rowsHeader->updateGeometry();
  emit rowsHeader->geometriesChanged();
  QHeaderView* columns = m_view->horizontalHeader();
  columns->setVisible(m_sheet->headerRows() > 0);
  columns->updateGeometry();
  emit columns->geometriesChanged();
  placeEditor();
}

void SpreadGrid::syncLook() {
  QFont f = font();
  f.setPointSizeF(m_sheet->look().fontSize);
  m_view->setFont(f);
  QPalette pal = m_view->viewport()->palette();
  pal.setColor(QPalette::Base, toQColor(m_sheet->look().emptyArea));
  m_view->viewport()->setPalette(pal);
  m_view->viewport()->update();
  m_view->horizontalHeader()->viewport()->update();
  m_view->verticalHeader()->viewport()->update();
  // The row header's width follows the corner text and the header font.
  emit m_view->verticalHeader()->geometriesChanged();
  if (auto* corner = m_view->findChild<QAbstractButton*>()) corner->update();
}

void SpreadGrid::onSectionResized(int logical, int, int newSize) {
  if (m_syncing || m_sheet->updatesBlocked()) return;
  const int col = logical + 1;
  const double chars = charsForPixels(newSize);
  // The width a user drags is kept in characters; set back it gives the
  // same pixels.
  m_syncing = true;
  m_sheet->setColumnWidth(col, chars);
  m_syncing = false;
  placeEditor();
  emit columnWidthChanged(col, col);
}

void SpreadGrid::scrollToActive() {
  const int r = activeRow(), c = activeCol();
  if (r > 0 && c > 0) m_view->scrollTo(m_sheet->index(r - 1, c - 1));
}

}  // namespace sheet
