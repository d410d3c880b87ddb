// Vertical merges: consecutive rows of a merged column whose texts are equal
// show as one cell. Empty cells never merge (a single blank does: reports
// write " " on purpose), and a restricted column merges only inside the runs
// of the column to its left, which may be restricted itself.
//
// Whether a row starts a run depends only on that row and the one above it
// (in its column and, for a restricted column, in the columns it is chained
// to). So runs are worked out only for the rows someone asks about — the
// screenful being painted, a page being printed — walking up and down from
// there to the true ends of the runs that cross the edges. What was worked
// out is kept per column as two bits per row (known, starts a run): a changed
// cell forgets its own row and the one below, in its column and the
// restricted columns chained to it; anything that moves rows forgets
// everything, which costs no more than the next screenful.
#include <bit>

#include "platform/sheet.h"
#include "platform/sheet_number.h"

namespace sheet {

namespace {

constexpr quint64 kOne = 1;

// The bits of rows first … last, both inside one 64-row word.
quint64 rowMask(int first, int last) {
  const int lo = (first - 1) & 63, hi = (last - 1) & 63;
  return (~quint64(0) >> (63 - hi)) & (~quint64(0) << lo);
}

size_t wordOf(int row) { return size_t(row - 1) >> 6; }

int firstRowOf(size_t word) { return int(word * 64) + 1; }

}  // namespace

// What a cell is compared by; empty for a cell that never merges (an empty
// one, or one that shows a formula's result).
struct Sheet::MergeKey {
  detail::Cell::Tag tag = detail::Cell::kEmpty;
  double number = 0;
  QStringView text;

  // Texts compare exactly; numbers by value; a number and a text by the
  // number's plain text.
  bool sameAs(const MergeKey& o) const {
    if (tag == detail::Cell::kEmpty || o.tag == detail::Cell::kEmpty) return false;
    if (tag != o.tag)
      return tag == detail::Cell::kNumber ? plainNumber(number) == o.text
                                          : text == plainNumber(o.number);
    return tag == detail::Cell::kNumber ? number == o.number : text == o.text;
  }
};

Sheet::MergeKey Sheet::mergeKey(int row, int col) const {
  const quint32 s = m_store.slot(row);
  const detail::Cell& c = m_store.cell(s, col);
  if (c.tag == detail::Cell::kEmpty || effectiveFormula(s, col)) return {};
  if (c.tag == detail::Cell::kNumber) return {c.tag, c.number, {}};
  return {c.tag, 0, m_store.text(s, col)};
}

Sheet::MergeRuns& Sheet::runsOf(int col) const {
  MergeRuns& m = m_runs[size_t(col - 1)];
  if (!m.valid || m.rows != rows()) {
    const size_t words = (size_t(rows()) + 63) / 64;
    m.starts.assign(words, 0);
    m.known.assign(words, 0);
    m.rows = rows();
    m.valid = true;
    m_runsKnown = true;
  }
  return m;
}

// Whether a restricted column is cut wherever the column to its left starts
// a run (true), or merges like an always column (false, the first column).
bool Sheet::followsLeftRuns(int col) const {
  return col > 1 && m_columns[size_t(col - 1)].merge == Merge::Restricted;
}

void Sheet::learnRuns(int col, int row1, int row2) const {
  MergeRuns& m = runsOf(col);
  const bool restricted = followsLeftRuns(col);
  // A left column that does not merge makes every row a run of its own.
  const bool leftMerges = restricted && m_columns[size_t(col - 2)].merge != Merge::None;
  for (int r = row1; r <= row2;) {
    const size_t w = wordOf(r);
    const int last = qMin(row2, firstRowOf(w) + 63);
    const quint64 missing = ~m.known[w] & rowMask(r, last);
    if (missing) {
      // The left column's starts for the same rows, learnt in one go.
      if (leftMerges) learnRuns(col - 1, r, last);
      const MergeRuns* left = leftMerges ? &m_runs[size_t(col - 2)] : nullptr;
      quint64 starts = m.starts[w] & ~missing;
      // Consecutive rows (the usual case) read each cell once.
      int keyRow = 0;
      MergeKey key;
      for (quint64 todo = missing; todo; todo &= todo - 1) {
        const quint64 bit = todo & (~todo + 1);
        const int row = firstRowOf(w) + std::countr_zero(todo);
        bool start = row == 1;
        if (!start) {
          const MergeKey above = keyRow == row - 1 ? key : mergeKey(row - 1, col);
          key = mergeKey(row, col);
          keyRow = row;
          start = !above.sameAs(key) || (restricted && (!left || (left->starts[w] & bit)));
        }
        if (start) starts |= bit;
      }
      m.starts[w] = starts;
      m.known[w] |= missing;
    }
    r = last + 1;
  }
}

int Sheet::runStartAtOrBefore(int row, int col) const {
  for (int r = row;;) {
    const size_t w = wordOf(r);
    learnRuns(col, firstRowOf(w), r);
    const quint64 word = m_runs[size_t(col - 1)].starts[w] & rowMask(firstRowOf(w), r);
    if (word) return firstRowOf(w) + 63 - std::countl_zero(word);
    r = firstRowOf(w) - 1;  // row 1 always starts a run, so this ends
  }
}

int Sheet::runStartAfter(int row, int col) const {
  for (int r = row + 1; r <= rows();) {
    const size_t w = wordOf(r);
    const int last = qMin(rows(), firstRowOf(w) + 63);
    learnRuns(col, r, last);
    const quint64 word = m_runs[size_t(col - 1)].starts[w] & rowMask(r, last);
    if (word) return firstRowOf(w) + std::countr_zero(word);
    r = last + 1;
  }
  return rows() + 1;
}

void Sheet::dropRuns() {
  if (!m_runsKnown) return;
  for (auto& m : m_runs) m.valid = false;
  m_runsKnown = false;
}

// A changed cell can only move the run starts at its row and the row below,
// in its column and in the restricted columns chained to its right: those
// bits are forgotten.
void Sheet::touchRuns(int row, int col) {
  for (int c = col; c <= cols(); ++c) {
    if (c > col && m_columns[size_t(c - 1)].merge != Merge::Restricted) break;
    MergeRuns& m = m_runs[size_t(c - 1)];
    if (!m.valid || m.rows != rows()) continue;
    for (int r = row; r <= qMin(row + 1, rows()); ++r)
      m.known[wordOf(r)] &= ~(kOne << ((r - 1) & 63));
  }
}

std::vector<std::pair<int, int>> Sheet::mergeRuns(int col, int row1, int row2) const {
  std::vector<std::pair<int, int>> runs;
  if (col < 1 || col > cols() || m_columns[size_t(col - 1)].merge == Merge::None || rows() == 0)
    return runs;
  row1 = qMax(1, row1);
  row2 = qMin(rows(), row2);
  if (row1 > row2) return runs;
  int start = runStartAtOrBefore(row1, col);
  while (start <= row2) {
    const int next = runStartAfter(start, col);
    if (next - 1 > start) runs.emplace_back(start, next - 1);
    start = next;
  }
  return runs;
}

std::pair<int, int> Sheet::mergeRange(int row, int col) const {
  const int last = lastDataRow();
  if (!validCell(row, col) || row > last || m_columns[size_t(col - 1)].merge == Merge::None)
    return {row, row};
  const int first = runStartAtOrBefore(row, col);
  const int end = runStartAfter(row, col) - 1;
  return {first, qMin(end, last)};
}

}  // namespace sheet
