#pragma once

#include <QtGlobal>
#include <array>
#include <climits>
#include <vector>

// Formats of the grid, one rule for every attribute: a setting applies to the
// grid, a column, or a span of columns of a row (a cell is a span of one),
// and the most recent setting that covers a cell wins. Rows keep their
// settings under their storage number, so sorting moves them with the row;
// rows added later have none and take the column and grid settings.
namespace sheet::detail {

enum Attr : quint8 {
  kLock,
  kKind,
  kNumber,
  kBack,
  kFore,
  kBold,
  kFontSize,
  kHAlign,
  kVAlign,
  kMaxLength,
  kCase,
  kItems,
  kAttrCount
};

struct Setting {
  quint32 seq = 0;  // 0: never set
  double value = 0;
};

using Settings = std::array<Setting, kAttrCount>;

class FormatStore {
 public:
  void reset();
  void setColumnCount(int cols);
  void setStorageRows(size_t n);

  void setGrid(Attr a, double v);
  void setColumn(int col, Attr a, double v);
  void setRow(quint32 storageRow, int col1, int col2, Attr a, double v);

  // Removes settings, so that the cells fall back to the wider ones.
  void clearColumns(int col1, int col2);
  void clearRowSpan(quint32 storageRow, int col1, int col2);
  void clearRow(quint32 storageRow);

  // The winning setting of every attribute for one cell.
  Settings effective(quint32 storageRow, int col) const;
  // One attribute only. Asked for every cell a list writes (its kind), so
  // kept here to be inlined.
  Setting effective(quint32 storageRow, int col, Attr a) const {
    Setting out = m_grid[a];
    if (col >= 1 && size_t(col) <= m_columns.size() && m_columns[size_t(col - 1)][a].seq > out.seq)
      out = m_columns[size_t(col - 1)][a];
    if (storageRow < m_rows.size()) {
      for (const Span& s : m_rows[storageRow]) {
        if (s.attr == a && col >= s.col1 && col <= s.col2 && s.setting.seq > out.seq)
          out = s.setting;
      }
    }
    return out;
  }
  bool rowHasSettings(quint32 storageRow) const {
    return storageRow < m_rows.size() && !m_rows[storageRow].empty();
  }

 private:
  struct Span {
    int col1, col2;
    Attr attr;
    Setting setting;
  };
  quint32 next() { return ++m_seq; }

  quint32 m_seq = 0;
  Settings m_grid{};
  std::vector<Settings> m_columns;        // index col - 1
  std::vector<std::vector<Span>> m_rows;  // by storage row
};

}  // namespace sheet::detail
