/*
 * Keeps a sheet's cells in per-column chunks addressed by storage slot, while m_order maps display
 * rows to slots. New rows take slots from the free list before growing m_meta, and every column is
 * extended to cover new slots. Removal is split into takeRows and release so callers can drop
 * their own per-slot data in between. Emptied texts count as garbage in their column's arena until
 * compact rebuilds it.
 */
#include "platform/sheet_store.h"

#include <algorithm>
#include <cstring>

namespace sheet::detail {

void CellStore::Column::ensureRows(size_t rows) {
  while (cells.size() * kRowChunk < rows) cells.push_back(std::make_unique<Cell[]>(kRowChunk));
}

void CellStore::Column::newChunk(quint32 length) {
  // Small grids keep small chunks.
  lastSize = std::max(std::min(kTextChunk, std::max(256u, lastSize * 2)), length);
  // Written before it is read: no zeros first.
  texts.push_back(std::make_unique_for_overwrite<char16_t[]>(lastSize));
  lastUsed = 0;
}

void CellStore::clearAll() {
  m_order = {};
  m_meta = {};
  m_free = {};
  // The column count stays; only the cells and texts go.
  for (auto& c : m_columns) c = Column{};
}

void CellStore::setCols(int n) {
  m_columns.resize(size_t(qMax(0, n)));
  for (auto& c : m_columns) c.ensureRows(m_meta.size());
}

quint32 CellStore::newSlot() {
  if (!m_free.empty()) {
    const quint32 s = m_free.back();
    m_free.pop_back();
    return s;
  }
  const auto s = quint32(m_meta.size());
  m_meta.emplace_back();
  // Columns grow only when a fresh slot opens a new chunk of 256: slot 256 adds each column's
  // second chunk.
  if (s % kRowChunk == 0) {
    for (auto& c : m_columns) c.ensureRows(m_meta.size());
  }
  return s;
}

void CellStore::insertRows(int before, int count) {
  if (count <= 0) return;
  // Only slots the free list cannot supply grow m_meta.
  if (size_t(count) > m_free.size()) m_meta.reserve(m_meta.size() + size_t(count) - m_free.size());
  std::vector<quint32> rowSlots(static_cast<size_t>(count));
  for (auto& s : rowSlots) s = newSlot();
  m_order.insert(m_order.begin() + (before - 1), rowSlots.begin(), rowSlots.end());
}

std::vector<int> CellStore::insertRowsBefore(const std::vector<int>& before) {
  std::vector<int> added;
  added.reserve(before.size());
  std::vector<quint32> order;
  order.reserve(m_order.size() + before.size());
  size_t next = 0;
  // Running to rows() + 1 lets a new row be appended. For rows 1..3 and before {2, 4}, the order
  // becomes old1, new, old2, old3, new, and added is {2, 5}.
  for (int row = 1; row <= rows() + 1; ++row) {
    while (next < before.size() && before[next] == row) {
      order.push_back(newSlot());
      added.push_back(int(order.size()));
      ++next;
    }
    if (row <= rows()) order.push_back(m_order[size_t(row - 1)]);
  }
  m_order = std::move(order);
  return added;
}

std::vector<quint32> CellStore::takeRows(int first, int count) {
  const auto b = m_order.begin() + (first - 1);
  std::vector<quint32> rowSlots(b, b + count);
  m_order.erase(b, b + count);
  return rowSlots;
}

void CellStore::release(const std::vector<quint32>& rowSlots) {
  for (quint32 s : rowSlots) {
    // Emptying each cell keeps the column's live and garbage counts right before the meta is
    // reset.
    for (int c = 1; c <= cols(); ++c) setEmpty(s, c);
    m_meta[s] = RowMeta{};
    m_free.push_back(s);
  }
}

void CellStore::reorder(int first, const std::vector<quint32>& rowSlots) {
  std::copy(rowSlots.begin(), rowSlots.end(), m_order.begin() + (first - 1));
}

QStringView CellStore::text(quint32 slot, int col) const {
  const Column& column = m_columns[size_t(col - 1)];
  const Cell& c = column.at(slot);
  return c.tag == Cell::kText ? column.text(c) : QStringView();
}

void CellStore::forget(Column& column, Cell& c, RowMeta& meta) {
  if (c.tag == Cell::kText) {
    column.garbage += c.text.length;
    column.live -= c.text.length;
  }
  if (c.tag != Cell::kEmpty && meta.dataCells > 0) --meta.dataCells;
  c = Cell{};
}

void CellStore::setEmpty(quint32 slot, int col) { emptied(m_columns[size_t(col - 1)], slot); }

// Copies the live texts into fresh chunks once the overwritten and deleted
// ones outweigh them.
void CellStore::compact(Column& column) {
  Column fresh;
  fresh.cells = std::move(column.cells);
  for (auto& chunk : fresh.cells) {
    for (quint32 i = 0; i < kRowChunk; ++i) {
      Cell& c = chunk[i];
      // Only the cells moved into fresh, so column.text still reads the old arena while each text
      // is copied.
      if (c.tag == Cell::kText) c.text.offset = fresh.append(column.text(c));
    }
  }
  column = std::move(fresh);
}

}  // namespace sheet::detail
