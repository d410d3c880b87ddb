#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// The cells of a sheet, column by column. Rows live in storage rowSlots; the
// order in which the sheet shows them is a permutation over those rowSlots, so
// that inserting, deleting and sorting move 4-byte numbers rather than cells.
// A cell is 16 bytes; texts sit in one UTF-16 arena per column.
namespace sheet::detail {

struct Cell {
  enum Tag : quint8 { kEmpty, kNumber, kText };
  union {
    double number;
    struct {
      quint32 offset;  // text chunk << 16 | position in it
      quint32 length;
    } text;
  };
  Tag tag = kEmpty;
  Cell() : number(0) {}
};
static_assert(sizeof(Cell) == 16);

// Two numbers a cell would hold alike: equal, and shown alike (-0 and 0 are
// not).
inline bool sameNumber(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

struct RowMeta {
  double height = -1;     // points; below 0: the grid's row height
  quint16 dataCells = 0;  // cells holding a text or a number
  bool hidden = false;
  bool numberHidden = false;  // the row header shows no number
  bool cellFormulas = false;  // some cell of the row has a formula of its own
};

class CellStore {
 public:
  int rows() const { return int(m_order.size()); }
  int cols() const { return int(m_columns.size()); }
  size_t storageRows() const { return m_meta.size(); }

  // Display row (1-based) to storage slot.
  quint32 slot(int row) const { return m_order[size_t(row - 1)]; }
  const std::vector<quint32>& order() const { return m_order; }

  void clearAll();
  void setCols(int n);
  // New empty rows before display row `before` (rows() + 1 appends).
  void insertRows(int before, int count);
  // One new row before each of the given display rows (ascending; rows() + 1
  // appends); returns the display rows of the new rows.
  std::vector<int> insertRowsBefore(const std::vector<int>& before);
  // Takes rows out of the order and returns their rowSlots; the caller empties
  // them with `release` once it has dropped whatever else it keeps per slot.
  std::vector<quint32> takeRows(int first, int count);
  void release(const std::vector<quint32>& rowSlots);
  // Replaces the order of the display rows [first, first + n) by `rowSlots`.
  void reorder(int first, const std::vector<quint32>& rowSlots);

  const Cell& cell(quint32 slot, int col) const { return m_columns[size_t(col - 1)].at(slot); }
  QStringView text(quint32 slot, int col) const;
  void setEmpty(quint32 slot, int col);
  // A list fills empty cells: they have nothing to forget first.
  void setNumber(quint32 slot, int col, double v) {
    Cell& c = emptied(m_columns[size_t(col - 1)], slot);
    c.tag = Cell::kNumber;
    c.number = v;
    ++m_meta[slot].dataCells;
  }
  void setText(quint32 slot, int col, QStringView t) {
    Column& column = m_columns[size_t(col - 1)];
    Cell& c = emptied(column, slot);
    if (t.isEmpty()) return;
    c.text.offset = column.append(t);
    c.text.length = quint32(t.size());
    c.tag = Cell::kText;
    ++m_meta[slot].dataCells;
  }

  RowMeta& meta(quint32 slot) { return m_meta[slot]; }
  const RowMeta& meta(quint32 slot) const { return m_meta[slot]; }

 private:
  static constexpr int kRowChunkBits = 8;
  static constexpr quint32 kRowChunk = 1u << kRowChunkBits;
  static constexpr quint32 kTextChunk = 1u << 16;
  struct Column {
    std::vector<std::unique_ptr<Cell[]>> cells;  // kRowChunk cells each, by slot
    // Growing to kTextChunk characters each; a longer text gets one of its own.
    std::vector<std::unique_ptr<char16_t[]>> texts;
    quint32 lastUsed = 0, lastSize = 0;  // of the last text chunk
    size_t live = 0, garbage = 0;        // characters
    Cell& at(quint32 slot) { return cells[slot >> kRowChunkBits][slot & (kRowChunk - 1)]; }
    const Cell& at(quint32 slot) const {
      return cells[slot >> kRowChunkBits][slot & (kRowChunk - 1)];
    }
    QStringView text(const Cell& c) const {
      return QStringView(texts[c.text.offset >> 16].get() + (c.text.offset & 0xffff),
                         qsizetype(c.text.length));
    }
    // Appends a text to the column's text chunks; returns its offset.
    quint32 append(QStringView t) {
      const auto length = quint32(t.size());
      if (texts.empty() || lastUsed + length > lastSize) newChunk(length);
      std::memcpy(texts.back().get() + lastUsed, t.utf16(), sizeof(char16_t) * length);
      const quint32 offset = (quint32(texts.size() - 1) << 16) | lastUsed;
      lastUsed += length;
      // A text longer than a chunk fills its chunk: the next one starts afresh.
      if (lastSize > kTextChunk) lastUsed = lastSize;
      live += length;
      return offset;
    }
    void newChunk(quint32 length);
    void ensureRows(size_t rows);
  };
  quint32 newSlot();
  void forget(Column& column, Cell& c, RowMeta& meta);
  // Once the overwritten and deleted texts outweigh the live ones. The
  // cells stay where they are; their texts move.
  static void compactIfWasteful(Column& column) {
    if (column.garbage > kTextChunk && column.garbage > column.live) compact(column);
  }
  static void compact(Column& column);
  // The cell at `slot` of the column, with whatever it held forgotten.
  Cell& emptied(Column& column, quint32 slot) {
    Cell& c = column.at(slot);
    if (c.tag != Cell::kEmpty) {
      forget(column, c, m_meta[slot]);
      compactIfWasteful(column);
    }
    return c;
  }

  std::vector<quint32> m_order;
  std::vector<RowMeta> m_meta;
  std::vector<quint32> m_free;
  std::vector<Column> m_columns;
};

}  // namespace sheet::detail
