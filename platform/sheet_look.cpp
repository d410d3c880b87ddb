// Formats, geometry and look of the sheet.
#include <algorithm>
#include <climits>

#include "platform/sheet.h"

namespace sheet {

using detail::Attr;

// Resolves the range to corners, then writes the attribute at one of three levels: a range of all
// rows and all columns sets the grid default, whole columns set each column, and anything else
// sets each row. When resolve reports no cells, the column and row forms stop before writing or
// notifying, but the grid default is still written. Changed cells are announced only when the
// range resolved and the sheet has rows.
void Sheet::setAttr(const Range& range, Attr attr, double v) {
  int r1, c1, r2, c2;
  const bool any = resolve(range, r1, c1, r2, c2);
  if (range.allRows() && range.allColumns()) {
    m_formats.setGrid(attr, v);
  } else if (range.allRows()) {
    if (!any) return;
    for (int c = c1; c <= c2; ++c) m_formats.setColumn(c, attr, v);
  } else {
    if (!any) return;
    // A range of whole rows stores its format from column 1 with no upper column bound (INT_MAX)
    // instead of stopping at c2.
    const int first = range.allColumns() ? 1 : c1, last = range.allColumns() ? INT_MAX : c2;
    // Row formats are kept by the row's storage slot from m_store, not by its row number.
    for (int r = r1; r <= r2; ++r) m_formats.setRow(m_store.slot(r), first, last, attr, v);
  }
  // A kind decides how values read (buttons are 0) and how cells merge.
  if (attr == detail::kKind) {
    // Setting any other kind does not lower the flag here. The cached sums are dropped for every
    // kind change, because a kind decides how a cell's value reads.
    if (CellKind(int(v)) == CellKind::Button) m_anyButton = true;
    dropSums();
  }
  if (any && rows() > 0) cellsChanged(r1, c1, r2, c2);
}

// An attribute whose seq is 0 was never set. For back, fore and vertical alignment, the style then
// leaves the field empty so readers can fall back.
CellStyle Sheet::styleFrom(const detail::Settings& s) const {
  CellStyle st;
  st.locked = s[detail::kLock].value != 0;
  st.kind = CellKind(int(s[detail::kKind].value));
  // The stored number is an index into m_numberFormats, as written by setNumberFormat.
  st.number = m_numberFormats[size_t(s[detail::kNumber].value)];
  if (s[detail::kBack].seq) st.back = Rgb(s[detail::kBack].value);
  if (s[detail::kFore].seq) st.fore = Rgb(s[detail::kFore].value);
  st.bold = s[detail::kBold].value != 0;
  st.fontSize = s[detail::kFontSize].value;
  st.hAlign = Qt::Alignment(int(s[detail::kHAlign].value));
  if (s[detail::kVAlign].seq) st.vAlign = Qt::Alignment(int(s[detail::kVAlign].value));
  st.maxLength = int(s[detail::kMaxLength].value);
  st.textCase = TextCase(int(s[detail::kCase].value));
  st.itemsId = int(s[detail::kItems].value);
  return st;
}

CellStyle Sheet::style(int row, int col) const {
  return styleFrom(m_formats.effective(slotOrNone(row), col));
}

void Sheet::setKind(Range range, CellKind kind) {
  setAttr(range, detail::kKind, double(int(kind)));
}

CellKind Sheet::kind(int row, int col) const {
  return CellKind(int(m_formats.effective(slotOrNone(row), col, detail::kKind).value));
}

void Sheet::setNumberFormat(Range range, const NumberFormat& format) {
  // Equal formats share one table entry: the first use appends it and takes the old size as its
  // index, and later uses find that same index.
  auto it = std::find(m_numberFormats.begin(), m_numberFormats.end(), format);
  if (it == m_numberFormats.end()) it = m_numberFormats.insert(m_numberFormats.end(), format);
  setAttr(range, detail::kNumber, double(it - m_numberFormats.begin()));
}

NumberFormat Sheet::numberFormat(int row, int col) const {
  return m_numberFormats[size_t(m_formats.effective(slotOrNone(row), col, detail::kNumber).value)];
}

void Sheet::setMaxLength(Range range, int length) {
  // A negative length is stored as 0.
  setAttr(range, detail::kMaxLength, qMax(0, length));
}

void Sheet::setTextCase(Range range, TextCase textCase) {
  setAttr(range, detail::kCase, double(int(textCase)));
}

void Sheet::setItems(Range range, const QStringList& items) {
  auto it = std::find(m_itemLists.begin(), m_itemLists.end(), items);
  // Item lists are shared by equality the same way as number formats, and the cell stores the
  // list's index.
  if (it == m_itemLists.end()) it = m_itemLists.insert(m_itemLists.end(), items);
  setAttr(range, detail::kItems, double(it - m_itemLists.begin()));
}

QStringList Sheet::items(int row, int col) const {
  return items(int(m_formats.effective(slotOrNone(row), col, detail::kItems).value));
}

QStringList Sheet::items(int itemsId) const {
  // Any id outside the table, including a negative one, gives an empty list.
  return itemsId >= 0 && size_t(itemsId) < m_itemLists.size() ? m_itemLists[size_t(itemsId)]
                                                              : QStringList();
}

void Sheet::setLocked(Range range, bool locked) { setAttr(range, detail::kLock, locked ? 1 : 0); }

bool Sheet::isLocked(int row, int col) const {
  return m_formats.effective(slotOrNone(row), col, detail::kLock).value != 0;
}

void Sheet::setBackColor(Range range, Rgb color) { setAttr(range, detail::kBack, double(color)); }

std::optional<Rgb> Sheet::backColor(int row, int col) const {
  const auto s = m_formats.effective(slotOrNone(row), col, detail::kBack);
  // An attribute that was never set gives no colour, so the caller picks the default.
  return s.seq ? std::optional<Rgb>(Rgb(s.value)) : std::nullopt;
}

void Sheet::setForeColor(Range range, Rgb color) { setAttr(range, detail::kFore, double(color)); }

std::optional<Rgb> Sheet::foreColor(int row, int col) const {
  const auto s = m_formats.effective(slotOrNone(row), col, detail::kFore);
  return s.seq ? std::optional<Rgb>(Rgb(s.value)) : std::nullopt;
}

void Sheet::setBold(Range range, bool bold) { setAttr(range, detail::kBold, bold ? 1 : 0); }

bool Sheet::isBold(int row, int col) const {
  return m_formats.effective(slotOrNone(row), col, detail::kBold).value != 0;
}

void Sheet::setFontSize(Range range, double points) {
  setAttr(range, detail::kFontSize, qMax(0.0, points));
}

double Sheet::fontSize(int row, int col) const {
  const double own = m_formats.effective(slotOrNone(row), col, detail::kFontSize).value;
  // Zero means no size of the cell's own, because setFontSize stores negatives as 0. For example,
  // setFontSize(range, -3) leaves those cells at the grid's m_look.fontSize.
  return own > 0 ? own : m_look.fontSize;
}

void Sheet::setAlignment(Range range, Qt::Alignment alignment) {
  // The horizontal and vertical parts are stored as separate attributes. For example,
  // Qt::AlignRight alone writes only kHAlign and keeps the cell's vertical alignment.
  if (alignment & Qt::AlignHorizontal_Mask)
    setAttr(range, detail::kHAlign, int(alignment & Qt::AlignHorizontal_Mask));
  if (alignment & Qt::AlignVertical_Mask)
    setAttr(range, detail::kVAlign, int(alignment & Qt::AlignVertical_Mask));
}

// ---- geometry ---------------------------------------------------------------

void Sheet::setColumnWidth(int col, double chars) {
  // Columns outside 1..cols() are ignored. Widths are counted in characters and clamped at 0.
  if (col < 1 || col > cols()) return;
  m_columns[size_t(col - 1)].width = qMax(0.0, chars);
  emitColumnGeometry(col);
}

double Sheet::columnWidth(int col) const {
  return col >= 1 && col <= cols() ? m_columns[size_t(col - 1)].width : 0;
}

void Sheet::setColumnHidden(int col, bool hidden) {
  if (col < 1 || col > cols()) return;
  m_columns[size_t(col - 1)].hidden = hidden;
  emitColumnGeometry(col);
}

bool Sheet::isColumnHidden(int col) const {
  return col >= 1 && col <= cols() && m_columns[size_t(col - 1)].hidden;
}

void Sheet::setRowHidden(int row, bool hidden) {
  if (row < 1 || row > rows()) return;
  changeRowMeta(row, [hidden](detail::RowMeta& m) { m.hidden = hidden; });
  emitRowGeometry(row);
}

bool Sheet::isRowHidden(int row) const {
  return row >= 1 && row <= rows() && m_store.meta(m_store.slot(row)).hidden;
}

void Sheet::setRowHeight(int row, double points) {
  points = qMax(0.0, points);
  // Row -1 sets the default height. If any row has a height of its own, every row's height is
  // reset to -1 so all rows take the new default. Row 0 sets the header height. Rows past rows()
  // are ignored.
  if (row == -1) {
    m_look.rowHeight = points;
    if (m_rowsWithGeometry > 0) {
      for (int r = 1; r <= rows(); ++r) changeRowMeta(r, [](detail::RowMeta& m) { m.height = -1; });
    }
    emitRowGeometry(0);
  } else if (row == 0) {
    m_look.headerRowHeight = points;
    emitRowGeometry(0);
  } else if (row <= rows()) {
    changeRowMeta(row, [points](detail::RowMeta& m) { m.height = points; });
    emitRowGeometry(row);
  }
}

double Sheet::rowHeight(int row) const {
  if (row == 0) return m_look.headerRowHeight;
  // A stored height of 0 or more is the row's own height; -1 means the row uses the default.
  if (hasOwnRowHeight(row)) return m_store.meta(m_store.slot(row)).height;
  return m_look.rowHeight;
}

bool Sheet::hasOwnRowHeight(int row) const {
  return row >= 1 && row <= rows() && m_store.meta(m_store.slot(row)).height >= 0;
}

void Sheet::setMerge(int col, Merge merge) {
  if (col < 1 || col > cols()) return;
  m_columns[size_t(col - 1)].merge = merge;
  // A column's merge mode decides its own runs and the restricted columns chained to it, so all
  // cached runs are dropped.
  dropRuns();
  emitLook();
}

Merge Sheet::merge(int col) const {
  return col >= 1 && col <= cols() ? m_columns[size_t(col - 1)].merge : Merge::None;
}

std::vector<int> Sheet::visibleColumns() const {
  std::vector<int> out;
  for (int c = 1; c <= cols(); ++c) {
    if (!m_columns[size_t(c - 1)].hidden) out.push_back(c);
  }
  return out;
}

// ---- look -------------------------------------------------------------------

void Sheet::setGridFontSize(double points) {
  // A size of 0 or less is ignored. Column geometry is signalled too, since widths are held in
  // characters of the grid font.
  if (points <= 0) return;
  m_look.fontSize = points;
  emitLook();
  emitColumnGeometry(0);
}

void Sheet::setAlternatingRowColors(bool on, Rgb odd, Rgb even) {
  m_look.alternating = on;
  m_look.oddBack = odd;
  m_look.evenBack = even;
  emitLook();
}

void Sheet::setSelectionColor(Rgb color) {
  m_look.selectionBack = color;
  emitLook();
}

void Sheet::setEmptyAreaColor(Rgb color) {
  m_look.emptyArea = color;
  emitLook();
}

Rgb Sheet::shownBackColor(int row, const CellStyle& style) const {
  // The cell's own colour comes first, then the alternating colours, then white. For example, row
  // 3 with no colour of its own and alternating on gets oddBack.
  if (style.back) return *style.back;
  if (m_look.alternating) return row % 2 == 1 ? m_look.oddBack : m_look.evenBack;
  return rgb(255, 255, 255);
}

}  // namespace sheet
