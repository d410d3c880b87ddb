// The sheet as an item model (model row i is sheet row i + 1).
#include "platform/sheet.h"

namespace sheet {

// The model is a flat table: any valid parent has no children.
int Sheet::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows(); }

int Sheet::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols(); }

QVariant Sheet::data(const QModelIndex& index, int role) const {
  // Indexes from another model or outside the sheet give nothing. Model positions are 0-based and
  // sheet cells are 1-based.
  if (!index.isValid() || index.model() != this || !validCell(index.row() + 1, index.column() + 1))
    return {};
  const int r = index.row() + 1, c = index.column() + 1;
  switch (role) {
    case Qt::DisplayRole:
      return displayText(r, c);
    case Qt::EditRole:
      return text(r, c);
    case Qt::TextAlignmentRole: {
      const CellStyle st = style(r, c);
      Qt::Alignment h = st.hAlign;
      // Without a horizontal alignment of its own, the kind decides: numbers and percents go
      // right, checks and buttons are centred, and everything else goes left. The vertical part is
      // added either way.
      if (!h) {
        h = st.kind == CellKind::Number || st.kind == CellKind::Percent ? Qt::AlignRight
            : st.kind == CellKind::Check || st.kind == CellKind::Button ? Qt::AlignHCenter
                                                                        : Qt::AlignLeft;
      }
      return int(h | st.vAlign);
    }
    case Qt::CheckStateRole:
      // Only check cells report a check state, so views draw no box on other cells.
      if (kind(r, c) != CellKind::Check) return {};
      return int(isChecked(r, c) ? Qt::Checked : Qt::Unchecked);
    case ValueRole:
      return value(r, c);
    case KindRole:
      return int(kind(r, c));
    case LockedRole:
      return isLocked(r, c);
    case BackRole: {
      const auto b = backColor(r, c);
      return b ? QVariant(uint(*b)) : QVariant();
    }
    case ForeRole: {
      const auto f = foreColor(r, c);
      return f ? QVariant(uint(*f)) : QVariant();
    }
    case BoldRole:
      return isBold(r, c);
    case FontSizeRole:
      return fontSize(r, c);
    case FormulaRole:
      return formula(r, c);
    default:
      return {};
  }
}

bool Sheet::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !validCell(index.row() + 1, index.column() + 1)) return false;
  const int r = index.row() + 1, c = index.column() + 1;
  if (role == Qt::EditRole) {
    setText(r, c, value.toString());
    return true;
  }
  if (role == Qt::CheckStateRole && kind(r, c) == CellKind::Check) {
    // A check is stored as the text "1" or "0" through the same setText path as an edit.
    setText(r, c, value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"));
    return true;
  }
  return false;
}

QVariant Sheet::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) {
    if (section < 0 || section >= rows()) return {};
    return rowHeaderText(section + 1);
  }
  // The search runs over header rows top to bottom and columns left to right. It returns the first
  // header cell whose span reaches the lowest header row and this column. For example, with two
  // header rows, a cell at row 0, column 2 spanning 2 rows and 2 columns labels column 3. Cells
  // with a row span of 0 are skipped.
  if (section < 0 || section >= cols() || m_headerRows == 0) return {};
  // The text of the header cell that covers the lowest header row.
  const int col = section + 1, last = m_headerRows - 1;
  for (int h = 0; h <= last; ++h) {
    for (int c = 1; c <= col; ++c) {
      const auto [rowSpan, colSpan] = headerSpan(h, c);
      if (rowSpan > 0 && h + rowSpan - 1 >= last && c + colSpan - 1 >= col) return headerText(c, h);
    }
  }
  return {};
}

Qt::ItemFlags Sheet::flags(const QModelIndex& index) const {
  if (!index.isValid() || !validCell(index.row() + 1, index.column() + 1)) return Qt::NoItemFlags;
  const CellStyle st = style(index.row() + 1, index.column() + 1);
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (st.editable()) f |= Qt::ItemIsEditable;
  // A check box is only user-checkable while the cell is unlocked. Editability comes from the
  // style.
  if (st.kind == CellKind::Check && !st.locked) f |= Qt::ItemIsUserCheckable;
  return f;
}

}  // namespace sheet
