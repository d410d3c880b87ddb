// Vertical merges: consecutive rows of a merged column whose texts are equal
// show as one cell. Empty cells never merge (a single blank does: reports
// write " " on purpose), and a restricted column merges only inside the runs
// of the column to its left, which may be restricted itself.
//
// Runs are kept as one bit per row marking where a run starts, built for a
// column when first asked and mended locally when one cell changes.
#include <bit>

#include "platform/sheet.h"

namespace sheet {

namespace {

bool bit(const std::vector<quint64>& bits, int row) {
  return (bits[size_t(row - 1) >> 6] >> ((row - 1) & 63)) & 1u;
}

void setBit(std::vector<quint64>& bits, int row, bool on) {
  const quint64 mask = quint64(1) << ((row - 1) & 63);
  if (on)
    bits[size_t(row - 1) >> 6] |= mask;
  else
    bits[size_t(row - 1) >> 6] &= ~mask;
}

// The last row ≤ row whose bit is set (row 1 always is).
int runStartAtOrBefore(const std::vector<quint64>& bits, int row) {
  size_t w = size_t(row - 1) >> 6;
  quint64 word = bits[w] & (~quint64(0) >> (63 - ((row - 1) & 63)));
  while (word == 0 && w > 0) word = bits[--w];
  return word == 0 ? 1 : int(w * 64 + size_t(63 - std::countl_zero(word))) + 1;
}

// The first row > row whose bit is set, or rows + 1.
int runStartAfter(const std::vector<quint64>& bits, int row, int rows) {
  if (row >= rows) return rows + 1;
  size_t w = size_t(row) >> 6;  // bit index of row + 1 is row
  quint64 word = bits[w] & (~quint64(0) << (row & 63));
  while (word == 0 && ++w < bits.size()) word = bits[w];
  if (word == 0) return rows + 1;
  return qMin(rows + 1, int(w * 64 + size_t(std::countr_zero(word))) + 1);
}

}  // namespace

bool Sheet::mergeable(int row, int col) const {
  const quint32 s = m_store.slot(row);
  return m_store.cell(s, col).tag != detail::Cell::kEmpty && !effectiveFormula(s, col);
}

bool Sheet::sameMergeText(int rowA, int rowB, int col) const {
  if (!mergeable(rowA, col) || !mergeable(rowB, col)) return false;
  const quint32 a = m_store.slot(rowA), b = m_store.slot(rowB);
  const detail::Cell& x = m_store.cell(a, col);
  const detail::Cell& y = m_store.cell(b, col);
  if (x.tag != y.tag) return text(rowA, col) == text(rowB, col);
  if (x.tag == detail::Cell::kNumber) return x.number == y.number;
  return m_store.text(a, col) == m_store.text(b, col);
}

bool Sheet::runStarts(int row, int col) const {
  if (row == 1 || !sameMergeText(row - 1, row, col)) return true;
  if (m_columns[size_t(col - 1)].merge != Merge::Restricted || col == 1) return false;
  // A left column that does not merge makes every row a run of its own.
  if (m_columns[size_t(col - 2)].merge == Merge::None) return true;
  buildRuns(col - 1);
  return bit(m_runs[size_t(col - 2)], row);
}

void Sheet::buildRuns(int col) const {
  if (m_runsValid[size_t(col - 1)]) return;
  if (m_columns[size_t(col - 1)].merge == Merge::Restricted && col > 1 &&
      m_columns[size_t(col - 2)].merge != Merge::None)
    buildRuns(col - 1);
  auto& bits = m_runs[size_t(col - 1)];
  bits.assign((size_t(rows()) + 63) / 64 + 1, 0);
  for (int r = 1; r <= rows(); ++r) {
    if (runStarts(r, col)) setBit(bits, r, true);
  }
  m_runsValid[size_t(col - 1)] = true;
}

void Sheet::dropRuns() { std::fill(m_runsValid.begin(), m_runsValid.end(), false); }

// A changed cell can only move the run starts at its row and the row below,
// in its column and in the restricted columns chained to its right.
void Sheet::touchRuns(int row, int col) {
  for (int c = col; c <= cols(); ++c) {
    if (c > col && m_columns[size_t(c - 1)].merge != Merge::Restricted) break;
    if (m_columns[size_t(c - 1)].merge == Merge::None || !m_runsValid[size_t(c - 1)]) {
      if (c == col) continue;
      break;
    }
    auto& bits = m_runs[size_t(c - 1)];
    for (int r = row; r <= qMin(row + 1, rows()); ++r) setBit(bits, r, runStarts(r, c));
  }
}

std::vector<std::pair<int, int>> Sheet::mergeRuns(int col, int row1, int row2) const {
  std::vector<std::pair<int, int>> runs;
  if (col < 1 || col > cols() || m_columns[size_t(col - 1)].merge == Merge::None || rows() == 0) return runs;
  row1 = qMax(1, row1);
  row2 = qMin(rows(), row2);
  if (row1 > row2) return runs;
  buildRuns(col);
  const auto& bits = m_runs[size_t(col - 1)];
  int start = runStartAtOrBefore(bits, row1);
  while (start <= row2) {
    const int next = runStartAfter(bits, start, rows());
    if (next - 1 > start) runs.emplace_back(start, next - 1);
    start = next;
  }
  return runs;
}

std::pair<int, int> Sheet::mergeRange(int row, int col) const {
  const int last = lastDataRow();
  if (!validCell(row, col) || row > last || m_columns[size_t(col - 1)].merge == Merge::None) return {row, row};
  buildRuns(col);
  const auto& bits = m_runs[size_t(col - 1)];
  const int first = runStartAtOrBefore(bits, row);
  const int end = runStartAfter(bits, row, rows()) - 1;
  return {first, qMin(end, last)};
}

}  // namespace sheet
