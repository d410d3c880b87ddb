// Formulas, their change notices, and sorting.
#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/sheet.h"
#include "platform/sheet_number.h"

namespace sheet {

// Adapts the sheet to the Formula::Context interface, so a formula's cell and block references are
// answered by the sheet's own value and blockSum. Evaluating one formula can therefore reach
// formulas in other cells.
class Sheet::Evaluator : public Formula::Context {
 public:
  explicit Evaluator(const Sheet& sheet) : m_sheet(sheet) {}
  double cellValue(int row, int col) override { return m_sheet.value(row, col); }
  double blockSum(int row1, int col1, int row2, int col2) override {
    return m_sheet.blockSum(row1, col1, row2, col2);
  }

 private:
  // Held by reference, because an Evaluator lives only for one evaluate call inside formulaResult.
  const Sheet& m_sheet;
};

// Maps a storage slot to its 1-based display row by inverting m_store.order(). The table is
// rebuilt only when m_displayValid is false. Slots not in the order, or past the table, give 0.
// Example: order {5, 2} sets m_displayOf[5] = 1 and m_displayOf[2] = 2, and slot 0 stays 0.
int Sheet::display(quint32 slot) const {
  if (!m_displayValid) {
    m_displayOf.assign(m_store.storageRows(), 0);
    const auto& order = m_store.order();
    for (size_t i = 0; i < order.size(); ++i) m_displayOf[order[i]] = quint32(i + 1);
    m_displayValid = true;
  }
  return slot < m_displayOf.size() ? int(m_displayOf[slot]) : 0;
}

// A per-cell entry wins over the column formula even when its formula is null, so a frozen or
// cleared cell hides its column's formula. The row's cellFormulas flag skips the hash lookup for
// rows without entries. col must lie in 1..cols().
const Formula* Sheet::effectiveFormula(quint32 slot, int col) const {
  if (m_store.meta(slot).cellFormulas) {
    const auto it = m_cellFormulas.constFind(key(slot, col));
    if (it != m_cellFormulas.cend()) return it->formula.get();
  }
  return m_columns[size_t(col - 1)].formula.get();
}

std::optional<double> Sheet::formulaResult(int row, int col, const Formula& f) const {
  // Row goes in the high 32 bits and column in the low 32 bits, giving each cell one key on the
  // evaluation stack.
  const quint64 here = (quint64(row) << 32) | quint32(col);
  // Only the outermost evaluation clears the flag, so a cycle found deep inside stays visible to
  // every enclosing call.
  if (m_evaluating.empty()) m_cycle = false;
  // A formula that reaches itself, directly or through others, has no value,
  // and neither has any formula on the way.
  if (m_evaluating.size() > 256 ||
      std::find(m_evaluating.begin(), m_evaluating.end(), here) != m_evaluating.end()) {
    // More than 256 nested evaluations count as a cycle too.
    m_cycle = true;
    return std::nullopt;
  }
  m_evaluating.push_back(here);
  Evaluator context(*this);
  const auto result = f.evaluate(context, row, col);
  m_evaluating.pop_back();
  // Every frame that unwinds after a cycle was found returns no value. With A reading B and B
  // reading A, both A and B get none, not just the inner A.
  if (m_cycle) return std::nullopt;
  return result;
}

// Reads the stored contents only and ignores formulas: a number is returned as is, text goes
// through leadingValue, and anything else gives 0.
double Sheet::storedValue(quint32 slot, int col) const {
  const detail::Cell& c = m_store.cell(slot, col);
  if (c.tag == detail::Cell::kNumber) return c.number;
  if (c.tag == detail::Cell::kText) return leadingValue(m_store.text(slot, col));
  return 0;
}

// Sums the block after clipping it to the sheet, and a block lying wholly outside gives 0.
// Example: rows 0–10 on a 5-row sheet become rows 1–5. Up to 64 totals are cached under their
// clipped bounds and matched exactly.
double Sheet::blockSum(int r1, int c1, int r2, int c2) const {
  r1 = qMax(1, r1);
  c1 = qMax(1, c1);
  r2 = qMin(rows(), r2);
  c2 = qMin(cols(), c2);
  if (r1 > r2 || c1 > c2) return 0;
  for (const BlockSum& b : m_sums) {
    if (b.r1 == r1 && b.c1 == c1 && b.r2 == r2 && b.c2 == c2) return b.total;
  }
  double total = 0;
  bool readsFormulas = false;
  for (int c = c1; c <= c2; ++c) {
    const bool columnFormula = bool(m_columns[size_t(c - 1)].formula);
    for (int r = r1; r <= r2; ++r) {
      const quint32 s = m_store.slot(r);
      // Cells that may carry a formula, or any cell while m_anyButton is set, are read through
      // value(). All other cells are read straight from storage, which is cheaper.
      if (columnFormula || m_store.meta(s).cellFormulas || m_anyButton) {
        // Marks the cached total as depending on formulas, so dropSums discards it on any later
        // change.
        readsFormulas = readsFormulas || effectiveFormula(s, c);
        total += value(r, c);
      } else {
        total += storedValue(s, c);
      }
    }
  }
  // A total touched by a cycle is not cached, and m_cycle stays set for the formulaResult call
  // that asked for it.
  if (m_cycle) return total;
  // The oldest entry is evicted first.
  if (m_sums.size() >= 64) m_sums.erase(m_sums.begin());
  m_sums.push_back({r1, c1, r2, c2, total, readsFormulas});
  return total;
}

// Row 0 drops every cached total. Otherwise a total is dropped if its block covers the changed
// cell or if it read any formula, since a formula inside the block may depend on that cell.
void Sheet::dropSums(int row, int col) const {
  if (m_sums.empty()) return;
  if (row == 0) {
    m_sums.clear();
    return;
  }
  std::erase_if(m_sums, [row, col](const BlockSum& b) {
    return b.readsFormulas || (row >= b.r1 && row <= b.r2 && col >= b.c1 && col <= b.c2);
  });
}

// Each distinct formula text is parsed once, and its Formula is shared by every cell and column
// that uses it, invalid parses included.
std::shared_ptr<const Formula> Sheet::intern(const QString& text) {
  auto it = m_formulaTexts.constFind(text);
  if (it != m_formulaTexts.cend()) return *it;
  auto f = Formula::parse(text);
  m_formulaTexts.insert(text, f);
  return f;
}

// Removes every per-cell formula entry of the slot and clears the slot's flag. The list of
// formulas that read other rows must then be rebuilt.
void Sheet::dropCellFormulas(quint32 slot) {
  detail::RowMeta& meta = m_store.meta(slot);
  if (!meta.cellFormulas) return;
  for (int c = 1; c <= cols(); ++c) m_cellFormulas.remove(key(slot, c));
  meta.cellFormulas = false;
  m_globalFormulasDirty = true;
}

// Text that is blank after trimming sets a null formula, which clears. For whole-row ranges the
// formula becomes the column formula, and the columns' per-cell entries are removed so the column
// formula shows. Otherwise each cell gets its own entry, and a null entry hides the column
// formula.
void Sheet::setFormula(Range range, const QString& r1c1) {
  int r1, c1, r2, c2;
  if (!resolve(range, r1, c1, r2, c2)) return;
  const auto f = r1c1.trimmed().isEmpty() ? nullptr : intern(r1c1.trimmed());
  m_globalFormulasDirty = true;
  if (range.allRows()) {
    for (int c = c1; c <= c2; ++c) m_columns[size_t(c - 1)].formula = f;
    for (int r = 1; r <= rows(); ++r) {
      const quint32 s = m_store.slot(r);
      if (!m_store.meta(s).cellFormulas) continue;
      for (int c = c1; c <= c2; ++c) m_cellFormulas.remove(key(s, c));
    }
  } else {
    for (int r = r1; r <= r2; ++r) {
      const quint32 s = m_store.slot(r);
      for (int c = c1; c <= c2; ++c) {
        // The cell reports a change when the formula's result differs from
        // what it showed before.
        const double before = value(r, c);
        // The value shown before becomes the entry's notified baseline, which globalFormulasMoved
        // compares against.
        m_cellFormulas.insert(key(s, c), {f, before});
      }
      m_store.meta(s).cellFormulas = true;
    }
  }
  dropRuns();
  // Only a single-cell change can use the narrow dropSums; anything wider drops all cached totals.
  if (!range.allRows() && r1 == r2 && c1 == c2)
    dropSums(r1, c1);
  else
    dropSums();
  if (rows() > 0) cellsChanged(r1, c1, r2, c2);
  // Row 0 with no snapshot skips the row-local comparison, so only formulas that read other rows
  // are checked for moved results.
  notifyFormulas(0, {});
}

// True when any column formula refers to an explicit row number, that is, when it reads rows other
// than its own.
bool Sheet::columnFormulasReadOtherRows() const {
  return std::any_of(m_columns.begin(), m_columns.end(),
                     [](const ColumnInfo& c) { return c.formula && !c.formula->rowLocal(); });
}

// Returns empty for an invalid cell, for a cell with no formula, or for a cell whose entry holds a
// null formula.
QString Sheet::formula(int row, int col) const {
  if (!validCell(row, col)) return QString();
  const Formula* f = effectiveFormula(m_store.slot(row), col);
  return f ? f->text() : QString();
}

// Replaces every formula cell of the range with its current result as a stored number. A cell with
// no result (a cycle, division by zero or an invalid formula) is emptied instead.
void Sheet::freezeFormulas(Range range) {
  int r1, c1, r2, c2;
  if (!resolve(range, r1, c1, r2, c2)) return;
  m_globalFormulasDirty = true;
  for (int r = r1; r <= r2; ++r) {
    const quint32 s = m_store.slot(r);
    for (int c = c1; c <= c2; ++c) {
      const Formula* f = effectiveFormula(s, c);
      if (!f) continue;
      // Evaluated before the null entry goes in, since that entry makes effectiveFormula return
      // nothing for the cell.
      const auto v = formulaResult(r, c, *f);
      // The null entry keeps the column formula from reappearing over the frozen value. Its empty
      // notified value is never read, because globalFormulasMoved skips null formulas.
      m_cellFormulas.insert(key(s, c), {nullptr, std::nullopt});
      m_store.meta(s).cellFormulas = true;
      if (v)
        m_store.setNumber(s, c, *v);
      else
        m_store.setEmpty(s, c);
    }
  }
  dropRuns();
  dropSums();
  cellsChanged(r1, c1, r2, c2);
}

// Snapshots the row's row-local formula results, indexed by column with index 0 unused, for
// formulasMoved to compare against after a write. An empty vector means there is nothing to
// compare: during m_batch, for a row outside the sheet, or when no formula can apply to the row.
// Formulas that read other rows stay nullopt here.
std::vector<std::optional<double>> Sheet::rowFormulaResults(int row) const {
  std::vector<std::optional<double>> out;
  if (m_batch || row < 1 || row > rows()) return out;
  const quint32 s = m_store.slot(row);
  const bool any = m_store.meta(s).cellFormulas ||
                   std::any_of(m_columns.begin(), m_columns.end(),
                               [](const ColumnInfo& c) { return bool(c.formula); });
  if (!any) return out;
  out.resize(size_t(cols()) + 1);
  for (int c = 1; c <= cols(); ++c) {
    const Formula* f = effectiveFormula(s, c);
    if (f && f->rowLocal()) out[size_t(c)] = formulaResult(row, c, *f);
  }
  return out;
}

// Raises cellChanged(Formula) for every formula cell whose result moved: the
// cells of the changed row whose formulas read only that row (their results
// before the change in `before`), and the cells whose own formulas read
// other rows.
void Sheet::notifyFormulas(int row, const std::vector<std::optional<double>>& before) {
  // During m_batch no notices go out at all. During a change batch the row's earliest snapshot is
  // kept, and reporting waits for reportChanges.
  if (m_batch) return;
  if (m_changeBatch) {
    if (row >= 1 && !before.empty()) keepRowResults(row, before);
    m_keptFormulas = true;
    return;
  }
  std::vector<std::pair<int, int>> moved;
  formulasMoved(row, before, moved);
  globalFormulasMoved(moved);
  reportMoved(moved);
}

// Adds each row-local formula cell of the row whose result differs from its snapshot. A result
// gained or lost also counts as a difference.
void Sheet::formulasMoved(int row, const std::vector<std::optional<double>>& before,
                          std::vector<std::pair<int, int>>& moved) const {
  if (row < 1 || row > rows() || before.empty()) return;
  const quint32 s = m_store.slot(row);
  for (int c = 1; c < int(before.size()) && c <= cols(); ++c) {
    const Formula* f = effectiveFormula(s, c);
    if (f && f->rowLocal() && formulaResult(row, c, *f) != before[size_t(c)])
      moved.emplace_back(row, c);
  }
}

// Re-evaluates each per-cell formula that reads other rows, and adds the cells whose result
// differs from the last notified one, updating that value. Keys are by storage slot, so the cached
// list survives sorting. The list is rebuilt only when marked dirty.
void Sheet::globalFormulasMoved(std::vector<std::pair<int, int>>& moved) {
  if (m_globalFormulasDirty) {
    m_globalFormulas.clear();
    for (auto it = m_cellFormulas.cbegin(); it != m_cellFormulas.cend(); ++it) {
      if (it->formula && !it->formula->rowLocal()) m_globalFormulas.push_back(it.key());
    }
    m_globalFormulasDirty = false;
  }
  for (quint64 k : m_globalFormulas) {
    auto it = m_cellFormulas.find(k);
    if (it == m_cellFormulas.end() || !it->formula) continue;
    const int r = display(quint32(k >> 32));
    const int c = int(k & 0xffffffffu);
    // A slot with no display row is skipped.
    if (r == 0) continue;
    const auto now = formulaResult(r, c, *it->formula);
    if (now == it->notified) continue;
    it->notified = now;
    moved.emplace_back(r, c);
  }
}

// Sorting and removing duplicates reports each cell once, in row-then-column order, even when both
// the row-local and the other-rows paths found it.
void Sheet::reportMoved(std::vector<std::pair<int, int>>& moved) {
  std::sort(moved.begin(), moved.end());
  moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
  for (const auto& [r, c] : moved) {
    const QModelIndex i = index(r - 1, c - 1);
    emit dataChanged(i, i);
    emit cellChanged(r, c, Source::Formula);
  }
}

// ---- change batches ---------------------------------------------------------

Sheet::KeptWrite& Sheet::noteWrite(int row, int col, Source source) {
  // Records a write inside a change batch. A repeated write to the same cell only updates its
  // source and keeps the contents from before the first write, which reportChanges compares with
  // the final contents. The row's formula results are snapshotted at its first write. The returned
  // reference points into a vector, so a later noteWrite may invalidate it.
  m_keptFormulas = true;
  for (KeptWrite& w : m_keptWrites) {
    if (w.row == row && w.col == col) {
      w.source = source;
      return w;
    }
  }
  if (!rowResultsKept(row)) keepRowResults(row, rowFormulaResults(row));
  const quint32 s = m_store.slot(row);
  const detail::Cell& c = m_store.cell(s, col);
  m_keptWrites.push_back(
      {row, col, source, false, c.tag, c.tag == detail::Cell::kNumber ? c.number : 0,
       c.tag == detail::Cell::kText ? m_store.text(s, col).toString() : QString()});
  return m_keptWrites.back();
}

bool Sheet::rowResultsKept(int row) const {
  return std::any_of(m_keptRows.begin(), m_keptRows.end(),
                     [row](const auto& kept) { return kept.first == row; });
}

// The row's results from before its first write in the batch stand.
void Sheet::keepRowResults(int row, std::vector<std::optional<double>> before) {
  // Later calls for the same row are ignored.
  if (!rowResultsKept(row)) m_keptRows.emplace_back(row, std::move(before));
}

// A block is repainted whole in reportChanges, without comparing its contents.
void Sheet::noteBlock(int r1, int c1, int r2, int c2) {
  m_keptBlocks.push_back({r1, c1, r2, c2});
  m_keptFormulas = true;
}

// In the order single writes report: the cells, then the formula results.
void Sheet::reportChanges() {
  if (!m_keptFormulas) return;
  // The kept lists are taken out and reset before any signal is emitted. clear() makes the
  // moved-from vectors certainly empty for the next batch.
  auto writes = std::move(m_keptWrites);
  auto rowsBefore = std::move(m_keptRows);
  auto blocks = std::move(m_keptBlocks);
  m_keptWrites.clear();
  m_keptRows.clear();
  m_keptBlocks.clear();
  m_keptFormulas = false;
  // The cells that hold something new, a run of neighbours in a row as one
  // notice: the view repaints each run, and the cells written unchanged not.
  std::vector<std::pair<int, int>> cells;
  for (const KeptWrite& w : writes) {
    if (w.emptied) continue;  // told with the block cleared
    const quint32 s = m_store.slot(w.row);
    const detail::Cell& now = m_store.cell(s, w.col);
    // A cell counts as unchanged when its tag matches and, for numbers, sameNumber holds, or for
    // text, the strings are equal. Two empties always match.
    const bool same = now.tag == w.tag &&
                      (now.tag == detail::Cell::kEmpty ||
                       (now.tag == detail::Cell::kNumber ? detail::sameNumber(now.number, w.number)
                                                         : m_store.text(s, w.col) == w.text));
    if (!same) cells.emplace_back(w.row, w.col);
  }
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  // Runs of adjacent columns within one row become one notice. Example: (3,2), (3,3) and (3,5)
  // give one notice for row 3 columns 2–3 and another for row 3 column 5.
  for (size_t i = 0; i < cells.size();) {
    size_t j = i + 1;
    while (j < cells.size() && cells[j].first == cells[i].first &&
           cells[j].second == cells[j - 1].second + 1)
      ++j;
    emit dataChanged(index(cells[i].first - 1, cells[i].second - 1),
                     index(cells[i].first - 1, cells[j - 1].second - 1));
    i = j;
  }
  for (const KeptBlock& b : blocks)
    emit dataChanged(index(b.r1 - 1, b.c1 - 1), index(b.r2 - 1, b.c2 - 1));
  // cellChanged goes out for every noted write, changed or not, in order of first write.
  for (const KeptWrite& w : writes) emit cellChanged(w.row, w.col, w.source);
  std::vector<std::pair<int, int>> moved;
  // Each row is compared against its results from before the batch began.
  for (const auto& [row, before] : rowsBefore) formulasMoved(row, before, moved);
  globalFormulasMoved(moved);
  reportMoved(moved);
}

// ---- sorting ----------------------------------------------------------------

void Sheet::sortRows(int col, Qt::SortOrder order) {
  // Sorts rows 1..n by column col and leaves the m_pinnedBottom rows at the end in place. Fewer
  // than two sortable rows, or a column out of range, does nothing.
  const int n = rows() - m_pinnedBottom;
  if (n < 2 || col < 1 || col > cols()) return;

  struct Key {
    bool empty = true;
    double number = 0;
    std::optional<QCollatorSortKey> text;
  };
  QCollator collator{QLocale(QLocale::Korean, QLocale::SouthKorea)};
  collator.setNumericMode(true);
  std::vector<Key> keys;
  keys.reserve(size_t(n));
  for (int r = 1; r <= n; ++r) {
    Key k;
    const CellKind kd = kind(r, col);
    // Number and percent cells key on their value, and such a cell is empty only if it has neither
    // a formula nor stored contents. Other kinds key on their displayed text through collator sort
    // keys in numeric mode, so a2 sorts before a10.
    if (kd == CellKind::Number || kd == CellKind::Percent) {
      const quint32 s = m_store.slot(r);
      k.empty = !effectiveFormula(s, col) && m_store.cell(s, col).tag == detail::Cell::kEmpty;
      k.number = value(r, col);
    } else {
      const QString t = text(r, col);
      k.empty = t.isEmpty();
      if (!k.empty) k.text = collator.sortKey(t);
    }
    keys.push_back(std::move(k));
  }
  const auto less = [&keys](int a, int b) {
    const Key& x = keys[size_t(a)];
    const Key& y = keys[size_t(b)];
    // Empty keys sort first when ascending and, because descending swaps the arguments, last when
    // descending. Text keys carry number 0, so against numeric keys they order as 0, and a text
    // key ties with a numeric 0.
    if (x.empty || y.empty) return x.empty && !y.empty;
    if (x.number != y.number) return x.number < y.number;
    return x.text && y.text && x.text->compare(*y.text) < 0;
  };
  std::vector<int> perm(static_cast<size_t>(n));
  std::iota(perm.begin(), perm.end(), 0);
  // stable_sort keeps the current order of tied rows in both directions.
  if (order == Qt::AscendingOrder)
    std::stable_sort(perm.begin(), perm.end(), less);
  else
    std::stable_sort(perm.begin(), perm.end(), [&less](int a, int b) { return less(b, a); });

  // newPlace inverts perm so the active row can follow its contents. rowSlots lists the storage
  // slots in their new order, and they are written back starting at row 1.
  std::vector<int> newPlace(static_cast<size_t>(n));
  std::vector<quint32> rowSlots(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    newPlace[size_t(perm[size_t(i)])] = i;
    rowSlots[size_t(i)] = m_store.slot(perm[size_t(i)] + 1);
  }
  // A sort rearranges every row: one batch.
  UpdateBlocker blocker(*this);
  m_store.reorder(1, rowSlots);
  // Only an explicitly placed active row inside the sorted part moves.
  if (m_cursor == CursorState::Explicit && m_activeRow >= 1 && m_activeRow <= n)
    m_activeRow = newPlace[size_t(m_activeRow - 1)] + 1;
  structureChanged();
}

}  // namespace sheet
