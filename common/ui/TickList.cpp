/*
 * Keeps a grid's tick column in step with a count label and an "all" box. The constructor routes
 * box clicks, Space or Enter, double clicks and dragged blocks to toggle() or setTicked(), and
 * every change passes through applied(), which updates m_ticked, the label and the row colour and
 * emits tickChanged. m_ticked only counts changes and never rescans the sheet, so listed() must
 * run after each refill. hasKey() keeps rows without a key out of every path.
 */
#include "common/ui/TickList.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>

#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"

using sheet::Range;
using sheet::SpreadGrid;

namespace {

// The tick boxes' column; rows and columns of the sheet are counted from 1 here.
constexpr int kTickCol = 1;

}  // namespace

TickList::TickList(SpreadGrid& grid, QWidget* strip, Setup setup)
    : QObject(&grid),
      m_grid(grid),
      m_setup(std::move(setup)),
      m_all(new QCheckBox(QStringLiteral("전체선택(&A)"), strip)),
      m_caption(new QLabel(QStringLiteral("선택수:"), strip)),
      m_count(new QLabel(QStringLiteral("0"), strip)) {
  m_all->setObjectName(QStringLiteral("chkAllSel"));
  m_count->setObjectName(QStringLiteral("lblCountRec"));
  m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("00000")));

  connect(m_all, &QCheckBox::clicked, this, [this](bool on) { setAll(on); });
  // The click has already flipped the box: a keyless row's box is blanked again, any other row's
  // new state is only counted and coloured.
  connect(&grid, &SpreadGrid::buttonClicked, this, [this](int row, int col) {
    if (col != kTickCol || row < 1) return;
    if (!hasKey(row)) {
      m_grid.sheet().setText(row, kTickCol, QString());
      return;
    }
    applied(row, isTicked(row));
  });
  // Only unmodified Space or Enter outside the tick column toggles the active keyed row; marking
  // the event consumed keeps the grid from also handling it.
  connect(&grid, &SpreadGrid::keyDown, this, [this](sheet::KeyDownEvent& e) {
    const bool toggles =
        e.key == Qt::Key_Space || e.key == Qt::Key_Return || e.key == Qt::Key_Enter;
    const int row = m_grid.activeRow();
    if (!toggles || e.mods != Qt::NoModifier || m_grid.activeCol() == kTickCol || !hasKey(row))
      return;
    toggle(row);
    e.consumed = true;
  });
  connect(&grid, &SpreadGrid::doubleClicked, this, &TickList::onDoubleClick);
  connect(&grid, &SpreadGrid::blockSelected, this, &TickList::onBlock);
}

void TickList::designColumn() {
  sheet::Sheet& s = m_grid.sheet();
  s.setKind(Range::column(kTickCol), sheet::CellKind::Check);
  s.setAlignment(Range::column(kTickCol), Qt::AlignCenter);
  s.setHeaderText(kTickCol, QString());
}

// The count starts again from 0 with the fresh fill, since later changes only add or subtract.
void TickList::listed() {
  m_ticked = 0;
  m_count->setText(QStringLiteral("0"));
  m_all->setChecked(false);
  sheet::Sheet& s = m_grid.sheet();
  for (int r = 1; r <= s.rows(); ++r)
    if (!hasKey(r)) s.setLocked(Range::cell(r, kTickCol), true);
}

bool TickList::hasKey(int row) const {
  const sheet::Sheet& s = m_grid.sheet();
  return row >= 1 && row <= s.rows() && !s.text(row, m_setup.keyCol).trimmed().isEmpty();
}

bool TickList::isTicked(int row) const { return m_grid.sheet().isChecked(row, kTickCol); }

std::vector<int> TickList::tickedRows() const {
  std::vector<int> rows;
  for (int r = 1; r <= m_grid.sheet().rows(); ++r)
    if (hasKey(r) && isTicked(r)) rows.push_back(r);
  return rows;
}

void TickList::setTicked(int row, bool ticked) {
  // Skipping rows already in the wanted state keeps the count exact: setAll(true) over three keyed
  // rows, one already ticked, adds 2.
  if (!hasKey(row) || isTicked(row) == ticked) return;
  m_grid.sheet().setText(row, kTickCol, ticked ? QStringLiteral("1") : QStringLiteral("0"));
  applied(row, ticked);
}

void TickList::setAll(bool ticked) {
  for (int r = 1; r <= m_grid.sheet().rows(); ++r) setTicked(r, ticked);
}

void TickList::toggle(int row) { setTicked(row, !isTicked(row)); }

void TickList::applied(int row, bool ticked) {
  m_ticked += ticked ? 1 : -1;
  m_count->setText(QString::number(m_ticked));
  if (m_setup.tickedColor)
    SetBlockColor(m_grid, -1, row, -1, row,
                  ticked ? *m_setup.tickedColor : sheet::rgb(255, 255, 255));
  emit tickChanged(row, ticked);
}

void TickList::onDoubleClick(int row, int col) {
  if (row < 1 || col < 1 || col == kTickCol) return;
  // The window's handler goes first and, returning true, stops any toggling.
  if (m_setup.doubleClick && m_setup.doubleClick(row, col)) return;
  if (!hasKey(row)) return;
  const auto& blocks = m_setup.blockCols;
  if (std::find(blocks.begin(), blocks.end(), col) == blocks.end()) {
    toggle(row);
    return;
  }
  // The whole merged block takes the opposite of the clicked row's state, so a mixed block becomes
  // uniform.
  const bool ticked = !isTicked(row);
  const auto [first, last] = GetMergeRange(m_grid, row, col);
  for (int r = first; r <= last; ++r) setTicked(r, ticked);
}

// Dragging over rows turns each of them; a click on a column header (a
// block of whole columns) ticks nothing.
void TickList::onBlock(int col1, int row1, int col2, int row2) {
  // The drag's selection is cleared. The active cell moves to the block's last row and to col2,
  // or, when col2 is not a column, to the larger of col1 and the current active column.
  m_grid.clearBlock();
  if (row1 < 1) return;
  for (int r = row1; r <= row2; ++r)
    if (hasKey(r)) toggle(r);
  m_grid.setActiveCell(row2, col2 > 0 ? col2 : qMax(col1, m_grid.activeCol()));
}
