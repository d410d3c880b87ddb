/*
 * Holds the sheet's rows, columns, cell contents and header rows, and ties each change to Qt's
 * item-model notices. Rows are reached through `m_store.slot(row)`, and formats, cell formulas and
 * row meta are keyed by slot, so they travel with a row when rows are inserted or removed. Each
 * write goes through storeText/storeValue, which answer whether the cell's content really changed.
 * The caller then takes one of three paths: inside an UpdateBlocker (`m_batch > 0`) it only
 * stores; inside a ChangeBatch it records the write for reportChanges; otherwise it sends
 * dataChanged, cellChanged and the formula results that moved. The last endBatch sends one model
 * reset, then the geometry, look and formula notices that were held back.
 */
#include "platform/sheet.h"

#include <algorithm>
#include <cmath>

#include "platform/sheet_number.h"

namespace sheet {

// The one list stands for header row 0; setHeaderRows never shrinks this below one list, so header
// row 0 stays addressable even with no header rows.
Sheet::Sheet(QObject* parent) : QAbstractTableModel(parent) { m_headerTexts.resize(1); }

Sheet::~Sheet() = default;

// ---- batches and notices ----------------------------------------------------

void Sheet::beginBatch() {
  // Only the outermost blocker acts, and nested ones only count. Writes kept by a ChangeBatch are
  // reported first, while the model still has its old layout, and views are warned before the
  // reset begins.
  if (m_batch == 0) {
    reportChanges();
    emit batchAboutToBegin();
    beginResetModel();
  }
  ++m_batch;
}

void Sheet::endBatch() {
  // Only the last endBatch does this work. The caches are dropped before endResetModel so that
  // views reading after the reset see the new contents. The emit helpers stayed silent while
  // `m_batch` was above zero, so each sends its "any" notice once here.
  if (--m_batch > 0) return;
  structureChanged();
  endResetModel();
  emitRowGeometry(0);
  emitColumnGeometry(0);
  emitLook();
  notifyFormulas(0, {});
  emit batchEnded();
}

void Sheet::beginRowChange(bool insert, int first, int last) {
  // Inside a batch the final model reset covers row changes, so no insert or remove notice is
  // begun.
  if (m_batch) return;
  // What was written before is reported by the rows it was written to.
  reportChanges();
  if (insert)
    beginInsertRows(QModelIndex(), first, last);
  else
    beginRemoveRows(QModelIndex(), first, last);
}

void Sheet::endRowChange(bool insert) {
  if (m_batch) return;
  if (insert)
    endInsertRows();
  else
    endRemoveRows();
}

void Sheet::structureChanged() {
  // Block sums, the display map and merge runs all depend on row count or order, so every
  // structural change drops all three.
  dropSums();
  m_displayValid = false;
  dropRuns();
}

void Sheet::changed(int row, int col, Source source) {
  forgetAround(row, col);
  if (m_batch) return;
  // Model indexes count from 0: sheet cell (3, 2) is index(2, 1).
  const QModelIndex i = index(row - 1, col - 1);
  emit dataChanged(i, i);
  emit cellChanged(row, col, source);
}

void Sheet::cellsChanged(int r1, int c1, int r2, int c2) {
  // An inverted rectangle is ignored; inside a ChangeBatch the block is only noted and is reported
  // when the batch ends.
  if (m_batch || r1 > r2 || c1 > c2) return;
  if (m_changeBatch) {
    noteBlock(r1, c1, r2, c2);
    return;
  }
  emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

void Sheet::emitColumnGeometry(int col) {
  if (!m_batch) emit columnGeometryChanged(col);
}

void Sheet::emitRowGeometry(int row) {
  if (!m_batch) emit rowGeometryChanged(row);
}

void Sheet::emitLook() {
  if (!m_batch) emit lookChanged();
}

bool Sheet::resolve(const Range& range, int& r1, int& c1, int& r2, int& c2) const {
  // An all-rows or all-columns range takes the full extent; otherwise the ends are ordered and
  // clamped. Example: row1 = 5, row2 = 2 with 4 rows gives r1 = 2, r2 = 4. On a sheet with no
  // rows, an all-rows range yields r1 = 1, r2 = 0, so callers' row loops run zero times.
  if (range.allRows()) {
    r1 = 1;
    r2 = rows();
  } else {
    r1 = qMax(1, qMin(range.row1, range.row2));
    r2 = qMin(rows(), qMax(range.row1, range.row2));
    if (r1 > r2) return false;
  }
  if (range.allColumns()) {
    c1 = 1;
    c2 = cols();
  } else {
    c1 = qMax(1, qMin(range.col1, range.col2));
    c2 = qMin(cols(), qMax(range.col1, range.col2));
  }
  return c1 <= c2;
}

// ---- structure --------------------------------------------------------------

void Sheet::setRows(int n) {
  n = qMax(0, n);
  // Growing, or shrinking to a nonzero count, goes through insertRows/removeRows and their row
  // notices; only emptying uses the reset below.
  if (n == rows()) return;
  if (n > rows()) {
    insertRows(rows() + 1, n - rows());
    return;
  }
  if (n > 0) {
    removeRows(n + 1, rows() - n);
    return;
  }
  // Emptying is a batch of its own: one reset, the notices after.
  UpdateBlocker blocker(*this);
  m_store.clearAll();
  m_rowsWithGeometry = 0;
  m_formats.setStorageRows(0);
  m_cellFormulas.clear();
  m_cellFormulas.squeeze();
  m_globalFormulasDirty = true;
  // The cursor goes back to Default, so activeRow no longer names a row that is gone.
  m_cursor = CursorState::Default;
  structureChanged();
}

void Sheet::setCols(int n) {
  n = qMax(0, n);
  const int old = cols();
  if (n == old) return;
  // Writes kept from earlier are reported under the old column layout, before the column notice
  // begins.
  reportChanges();
  if (!m_batch) {
    if (n > old)
      beginInsertColumns(QModelIndex(), old, n - 1);
    else
      beginRemoveColumns(QModelIndex(), n, old - 1);
  }
  m_store.setCols(n);
  m_formats.setColumnCount(n);
  m_columns.resize(size_t(n));
  m_runs.resize(size_t(n));
  for (auto& texts : m_headerTexts) texts.resize(n);
  if (n < old) {
    // The key's low 32 bits hold the column, so shrinking to 3 columns drops the cell formulas and
    // header spans anchored at column 4 and beyond.
    erase_if(m_cellFormulas, [n](auto it) { return int(it.key() & 0xffffffffu) > n; });
    m_globalFormulasDirty = true;
    erase_if(m_headerSpans, [n](auto it) { return int(it.key() & 0xffffffffu) > n; });
  }
  structureChanged();
  if (!m_batch) {
    if (n > old)
      endInsertColumns();
    else
      endRemoveColumns();
  }
  emitColumnGeometry(0);
  notifyFormulas(0, {});
}

int Sheet::lastDataRow() const {
  // Scans up from the bottom using each slot's count of data cells, so the cost grows with the
  // number of trailing empty rows.
  for (int r = rows(); r >= 1; --r) {
    if (m_store.meta(m_store.slot(r)).dataCells > 0) return r;
  }
  return 0;
}

void Sheet::insertRows(int before, int count) {
  if (count <= 0) return;
  // The position is clamped to 1 … rows()+1. Inserting 2 rows before row 3 announces model rows
  // 2..3. An explicitly chosen active row at or below the insertion point moves down by count.
  before = qBound(1, before, rows() + 1);
  beginRowChange(true, before - 1, before + count - 2);
  m_store.insertRows(before, count);
  if (m_cursor == CursorState::Explicit && m_activeRow >= before) m_activeRow += count;
  structureChanged();
  endRowChange(true);
  notifyFormulas(0, {});
}

std::vector<int> Sheet::insertRowsBefore(std::span<const int> rowsBefore) {
  std::vector<int> before(rowsBefore.begin(), rowsBefore.end());
  // Each entry adds one row. The positions are sorted so the store can insert them in one pass.
  if (before.empty()) return {};
  for (int& r : before) r = qBound(1, r, rows() + 1);
  std::stable_sort(before.begin(), before.end());
  UpdateBlocker blocker(*this);
  auto added = m_store.insertRowsBefore(before);
  // upper_bound counts the positions at or before the active row, because each of them adds a row
  // above it. Example: positions {2, 2, 5} with the active row at 4 count 2, so the active row
  // becomes 6.
  if (m_cursor == CursorState::Explicit)
    m_activeRow +=
        int(std::upper_bound(before.begin(), before.end(), m_activeRow) - before.begin());
  structureChanged();
  return added;
}

void Sheet::removeRows(int first, int count) {
  first = qMax(1, first);
  // The count is cut to the rows that exist: removeRows(4, 10) on 5 rows removes rows 4..5.
  count = qMin(count, rows() - first + 1);
  if (count <= 0) return;
  beginRowChange(false, first - 1, first + count - 2);
  const auto rowSlots = m_store.takeRows(first, count);
  // Each slot's geometry count, formats and cell formulas are dropped before release hands the
  // slots back to the store for reuse.
  for (quint32 s : rowSlots) {
    m_rowsWithGeometry -= ownGeometry(m_store.meta(s));
    m_formats.clearRow(s);
    dropCellFormulas(s);
  }
  m_store.release(rowSlots);
  if (m_cursor == CursorState::Explicit && m_activeRow >= first)
    m_activeRow = m_activeRow >= first + count ? m_activeRow - count : first;
  structureChanged();
  endRowChange(false);
  notifyFormulas(0, {});
}

void Sheet::clear(Range range, Clear what) {
  int r1, c1, r2, c2;
  const bool any = resolve(range, r1, c1, r2, c2);
  if (has(what, Clear::Format)) {
    // Resetting every format also clears `m_anyButton`, so value() skips its kind lookup again.
    if (range.allRows() && range.allColumns()) {
      m_formats.reset();
      m_anyButton = false;
    } else if (range.allRows()) {
      if (any) m_formats.clearColumns(c1, c2);
    } else if (any) {
      for (int r = r1; r <= r2; ++r) {
        if (range.allColumns())
          m_formats.clearRow(m_store.slot(r));
        else
          m_formats.clearRowSpan(m_store.slot(r), c1, c2);
      }
    }
  }
  if (has(what, Clear::Formula) && any) {
    m_globalFormulasDirty = true;
    // The texts stored under the formulas show again, and merge.
    dropRuns();
    if (range.allRows()) {
      // A whole-column range also drops the column's own formula, not only the per-cell ones.
      for (int c = c1; c <= c2; ++c) m_columns[size_t(c - 1)].formula.reset();
    }
    for (int r = r1; r <= r2; ++r) {
      const quint32 s = m_store.slot(r);
      // Rows whose meta says they carry no cell formulas are skipped without any hash lookups.
      if (!m_store.meta(s).cellFormulas) continue;
      for (int c = c1; c <= c2; ++c) m_cellFormulas.remove(key(s, c));
    }
  }
  std::vector<std::pair<int, int>> emptied;
  if (has(what, Clear::Text) && any) {
    for (int r = r1; r <= r2; ++r) {
      const quint32 s = m_store.slot(r);
      if (m_store.meta(s).dataCells == 0) continue;
      for (int c = c1; c <= c2; ++c) {
        if (m_store.cell(s, c).tag == detail::Cell::kEmpty) continue;
        m_store.setEmpty(s, c);
        // Each emptied cell is remembered so that it gets its own cellChanged, or a kept write
        // marked as emptied inside a ChangeBatch.
        emptied.emplace_back(r, c);
      }
    }
    dropRuns();
  }
  // Any cleared value or formula may feed a stored sum, so all sums are dropped at once.
  if (has(what, Clear::Text) || has(what, Clear::Formula)) dropSums();
  if (any) cellsChanged(r1, c1, r2, c2);
  if (!m_batch) {
    for (const auto& [r, c] : emptied) {
      if (m_changeBatch)
        noteWrite(r, c, Source::Program).emptied = true;
      else
        emit cellChanged(r, c, Source::Program);
    }
  }
  notifyFormulas(0, {});
}

void Sheet::setColumnId(int col, const QString& id) {
  if (col >= 1 && col <= cols()) m_columns[size_t(col - 1)].id = id;
}

QString Sheet::columnId(int col) const {
  return col >= 1 && col <= cols() ? m_columns[size_t(col - 1)].id : QString();
}

int Sheet::columnById(QStringView id) const {
  for (int c = 1; c <= cols(); ++c) {
    // Linear search; the first column with the id wins.
    if (m_columns[size_t(c - 1)].id == id) return c;
  }
  return 0;
}

// ---- content ----------------------------------------------------------------

QString Sheet::text(int row, int col) const {
  if (!validCell(row, col)) return QString();
  const quint32 s = m_store.slot(row);
  // A formula hides the stored content; a formula with no result reads as empty text.
  if (const Formula* f = effectiveFormula(s, col)) {
    const auto v = formulaResult(row, col, *f);
    return v ? plainNumber(*v) : QString();
  }
  const detail::Cell& c = m_store.cell(s, col);
  switch (c.tag) {
    case detail::Cell::kNumber:
      return plainNumber(c.number);
    case detail::Cell::kText:
      return m_store.text(s, col).toString();
    default:
      return QString();
  }
}

// A cell given what it holds already is left as it is: a line written
// back after its save rewrites mostly the same texts, which would only
// grow the column's text store.
bool Sheet::storeText(int row, int col, QStringView text) {
  const quint32 s = m_store.slot(row);
  const detail::Cell& old = m_store.cell(s, col);
  // The effective kind is stored as a format value and is read back as a CellKind.
  const auto k = CellKind(int(m_formats.effective(s, col, detail::kKind).value));
  if (k == CellKind::Number || k == CellKind::Percent) {
    // In a number or percent cell, text that is blank or only spaces empties the cell. Text that
    // parses is stored as a number, and any other text falls through to be stored as text.
    if (text.trimmed().isEmpty()) {
      if (old.tag == detail::Cell::kEmpty) return false;
      m_store.setEmpty(s, col);
      return true;
    }
    if (const auto v = parseNumber(text)) {
      if (old.tag == detail::Cell::kNumber && detail::sameNumber(old.number, *v)) return false;
      m_store.setNumber(s, col, *v);
      return true;
    }
  }
  // "Unchanged" means an empty text on an empty cell, or the same text on a text cell.
  if (text.isEmpty() ? old.tag == detail::Cell::kEmpty
                     : old.tag == detail::Cell::kText && m_store.text(s, col) == text)
    return false;
  m_store.setText(s, col, text);
  return true;
}

bool Sheet::storeValue(int row, int col, double value) {
  const quint32 s = m_store.slot(row);
  const detail::Cell& old = m_store.cell(s, col);
  // NaN and infinities empty the cell instead of storing a number.
  if (!std::isfinite(value)) {
    if (old.tag == detail::Cell::kEmpty) return false;
    m_store.setEmpty(s, col);
    return true;
  }
  // `-0.0 == 0` is true, so this assignment stores +0.0 in place of negative zero.
  if (value == 0) value = 0.0;  // no negative zero
  if (old.tag == detail::Cell::kNumber && detail::sameNumber(old.number, value)) return false;
  m_store.setNumber(s, col, value);
  return true;
}

void Sheet::setText(int row, int col, QStringView text, Source source) {
  if (!validCell(row, col)) return;
  if (m_batch) {
    // Nothing is told inside a batch, and no formula result is taken.
    storeText(row, col, text);
    forgetAround(row, col);
    return;
  }
  if (m_changeBatch) {
    // The write is noted before storing, so the cell's old content and its row's formula results
    // are captured as they were before the batch.
    noteWrite(row, col, source);
    // Merge runs and sums are forgotten only when the content really changed.
    if (storeText(row, col, text)) forgetAround(row, col);
    return;
  }
  // The results of the row's own-row formulas are taken beforehand, so notifyFormulas can report
  // only those that moved.
  const auto before = rowFormulaResults(row);
  storeText(row, col, text);
  changed(row, col, source);
  notifyFormulas(row, before);
}

void Sheet::setRowTexts(int firstRow, const QList<QStringList>& texts) {
  UpdateBlocker batch(*this);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const int row = firstRow + int(i);
    // Rows outside the sheet are skipped, and extra texts past the last column are ignored.
    if (row < 1 || row > rows()) continue;
    const QStringList& line = texts.at(i);
    const int last = qMin(int(line.size()), cols());
    for (int c = 1; c <= last; ++c) storeText(row, c, line.at(c - 1));
  }
  // The batch's end drops what a cell's change would drop, once for all.
}

void Sheet::setValue(int row, int col, double value, Source source) {
  if (!validCell(row, col)) return;
  if (m_batch) {
    storeValue(row, col, value);
    forgetAround(row, col);
    return;
  }
  if (m_changeBatch) {
    noteWrite(row, col, source);
    if (storeValue(row, col, value)) forgetAround(row, col);
    return;
  }
  const auto before = rowFormulaResults(row);
  storeValue(row, col, value);
  changed(row, col, source);
  notifyFormulas(row, before);
}

void Sheet::setColumnValues(int col, int firstRow, std::span<const double> values) {
  if (col < 1 || col > cols() || firstRow < 1 || firstRow > rows() || values.empty()) return;
  // Example: firstRow 3, 5 values and 6 rows give last = 6; only values[0..3] are written.
  const int last = qMin(rows(), firstRow + int(values.size()) - 1);
  const bool columnFormulas = std::any_of(m_columns.begin(), m_columns.end(),
                                          [](const ColumnInfo& c) { return bool(c.formula); });
  // A row whose own formulas may read the cell has their results taken
  // before, to report those that moved once every number is in.
  std::vector<std::pair<int, std::vector<std::optional<double>>>> before;
  for (int r = firstRow; r <= last; ++r) {
    const double v = values[size_t(r - firstRow)];
    const quint32 s = m_store.slot(r);
    // Formula results are taken only for rows that may hold a formula: some column has one, or the
    // slot has cell formulas.
    if (columnFormulas || m_store.meta(s).cellFormulas) {
      auto results = rowFormulaResults(r);
      if (!results.empty()) before.emplace_back(r, std::move(results));
    }
    storeValue(r, col, v);
    forgetAround(r, col);
  }
  if (m_batch) return;
  if (m_changeBatch) {
    noteBlock(firstRow, col, last, col);
    // The results taken before are kept, and the flag makes the batch's end report formulas that
    // read other rows.
    for (auto& [r, results] : before) keepRowResults(r, std::move(results));
    m_keptFormulas = true;
    return;
  }
  emit dataChanged(index(firstRow - 1, col - 1), index(last - 1, col - 1));
  for (const auto& [r, results] : before) notifyFormulas(r, results);
  // Formulas reading other rows (a column's sum).
  notifyFormulas(0, {});
}

double Sheet::value(int row, int col) const {
  if (!validCell(row, col)) return 0;
  const quint32 s = m_store.slot(row);
  if (const Formula* f = effectiveFormula(s, col)) return formulaResult(row, col, *f).value_or(0.0);
  // The kind is looked up only when some button exists, so cells on sheets without buttons skip
  // the format lookup.
  if (m_anyButton && kind(row, col) == CellKind::Button) return 0;
  return storedValue(s, col);
}

bool Sheet::hasData(int row, int col) const {
  return validCell(row, col) && m_store.cell(m_store.slot(row), col).tag != detail::Cell::kEmpty;
}

QString Sheet::displayText(int row, int col) const {
  return displayText(row, col, style(row, col));
}

QString Sheet::displayText(int row, int col, const CellStyle& st) const {
  if (!validCell(row, col)) return QString();
  const quint32 s = m_store.slot(row);
  std::optional<double> number;
  if (const Formula* f = effectiveFormula(s, col)) {
    number = formulaResult(row, col, *f);
    // A formula that gives no result shows as empty text, whatever its cell stores.
    if (!number) return QString();
  } else if (m_store.cell(s, col).tag == detail::Cell::kNumber) {
    number = m_store.cell(s, col).number;
  }
  if (number) {
    if (st.kind == CellKind::Number) return formatNumber(*number, st.number);
    if (st.kind == CellKind::Percent) return formatPercent(*number, st.number.decimals);
    return plainNumber(*number);
  }
  const QStringView t = m_store.text(s, col);
  // A number cell that was given text before it became a number cell.
  if (st.kind == CellKind::Number || st.kind == CellKind::Percent) {
    if (const auto v = parseNumber(t))
      return st.kind == CellKind::Number ? formatNumber(*v, st.number)
                                         : formatPercent(*v, st.number.decimals);
  }
  return t.toString();
}

// ---- header rows, row header ------------------------------------------------

void Sheet::setHeaderRows(int n) {
  n = qMax(0, n);
  if (n == m_headerRows) return;
  m_headerRows = n;
  // At least one text list is kept, as in the constructor, and every list is padded to the column
  // count.
  m_headerTexts.resize(size_t(qMax(1, n)));
  for (auto& texts : m_headerTexts) texts.resize(cols());
  // The high 32 bits of a span key hold the header row; spans anchored at removed header rows are
  // dropped.
  erase_if(m_headerSpans, [n](auto it) { return int(it.key() >> 32) >= n; });
  if (!m_batch && cols() > 0) emit headerDataChanged(Qt::Horizontal, 0, cols() - 1);
  emitRowGeometry(0);
}

QString Sheet::headerText(int col, int hrow) const {
  if (col < 1 || col > cols() || hrow < 0 || size_t(hrow) >= m_headerTexts.size()) return QString();
  return m_headerTexts[size_t(hrow)].value(col - 1);
}

void Sheet::setHeaderText(int col, const QString& text, int hrow) {
  // Header row 0 takes text even when there are no header rows, matching the one list always kept.
  if (col < 1 || col > cols() || hrow < 0 || hrow >= qMax(1, m_headerRows)) return;
  m_headerTexts[size_t(hrow)][col - 1] = text;
  if (!m_batch) emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

void Sheet::setHeaderSpan(int hrow, int col, int rowSpan, int colSpan) {
  if (col < 1 || col > cols() || hrow < 0 || hrow >= m_headerRows) return;
  // Spans are clipped to the header rows and columns that remain. With 2 header rows, a span at
  // row 1 is cut to a row span of 1. A 1×1 span removes the entry.
  rowSpan = qBound(1, rowSpan, m_headerRows - hrow);
  colSpan = qBound(1, colSpan, cols() - col + 1);
  if (rowSpan == 1 && colSpan == 1)
    m_headerSpans.remove(key(quint32(hrow), col));
  else
    m_headerSpans.insert(key(quint32(hrow), col), {rowSpan, colSpan});
  if (!m_batch) emit headerDataChanged(Qt::Horizontal, col - 1, col + colSpan - 2);
}

std::pair<int, int> Sheet::headerSpan(int hrow, int col) const {
  // The cell's own anchor answers first. Otherwise every span is scanned to see whether one covers
  // the cell, so the cost grows with the number of spans.
  const auto own = m_headerSpans.constFind(key(quint32(hrow), col));
  if (own != m_headerSpans.cend()) return *own;
  for (auto it = m_headerSpans.cbegin(); it != m_headerSpans.cend(); ++it) {
    const int h = int(it.key() >> 32), c = int(it.key() & 0xffffffffu);
    if (hrow >= h && hrow < h + it->first && col >= c && col < c + it->second) return {0, 0};
  }
  return {1, 1};
}

void Sheet::setHeaderStyle(std::optional<int> col, const HeaderStyle& style) {
  if (col) {
    m_columnHeaderStyles.insert(*col, style);
  } else {
    // A whole-header style clears the per-column overrides, so headerStyle falls back to it for
    // every column.
    m_look.header = style;
    m_columnHeaderStyles.clear();
  }
  emitLook();
}

HeaderStyle Sheet::headerStyle(int col) const {
  return m_columnHeaderStyles.value(col, m_look.header);
}

void Sheet::setRowHeaderVisible(bool visible) {
  m_look.rowHeaderVisible = visible;
  emitRowGeometry(0);
}

void Sheet::setRowHeaderWidth(double chars) {
  m_look.rowHeaderWidth = chars;
  emitRowGeometry(0);
}

void Sheet::setCornerText(const QString& text) {
  m_look.cornerText = text;
  emitLook();
}

void Sheet::setRowNumberVisible(int row, bool visible) {
  if (row < 1 || row > rows()) return;
  // The flag lives in the slot's meta, so it follows the row when rows are inserted or removed.
  m_store.meta(m_store.slot(row)).numberHidden = !visible;
  if (!m_batch) emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
}

bool Sheet::isRowNumberVisible(int row) const {
  return row >= 1 && row <= rows() && !m_store.meta(m_store.slot(row)).numberHidden;
}

QString Sheet::rowHeaderText(int row) const {
  return isRowNumberVisible(row) ? QString::number(row) : QString();
}

}  // namespace sheet
