#pragma once

#include <QString>
#include <Qt>
#include <QtGlobal>
#include <optional>

// Plain value types of the grid. They carry no widget or paint type, so that
// the sheet (and everything that reads a sheet: export, layout files) stays
// in the logic layer; the view converts colours and fonts.
namespace sheet {

// A colour as 0xRRGGBB.
using Rgb = quint32;
constexpr Rgb rgb(int r, int g, int b) {
  return (Rgb(r & 0xff) << 16) | (Rgb(g & 0xff) << 8) | Rgb(b & 0xff);
}
constexpr int red(Rgb c) { return int((c >> 16) & 0xff); }
constexpr int green(Rgb c) { return int((c >> 8) & 0xff); }
constexpr int blue(Rgb c) { return int(c & 0xff); }

// Rows and columns count from 1, as the windows address them; -1 stands for
// "all rows" or "all columns".
struct Range {
  int row1 = -1, col1 = -1, row2 = -1, col2 = -1;
  static constexpr Range cell(int r, int c) { return {r, c, r, c}; }
  static constexpr Range row(int r) { return {r, -1, r, -1}; }
  static constexpr Range rows(int r1, int r2) { return {r1, -1, r2, -1}; }
  static constexpr Range column(int c) { return {-1, c, -1, c}; }
  static constexpr Range columns(int c1, int c2) { return {-1, c1, -1, c2}; }
  static constexpr Range all() { return {-1, -1, -1, -1}; }
  // Corners in the order the windows give them: column, row, column, row.
  static constexpr Range block(int c1, int r1, int c2, int r2) { return {r1, c1, r2, c2}; }

  constexpr bool allRows() const { return row1 < 0; }
  constexpr bool allColumns() const { return col1 < 0; }
};

enum class CellKind : quint8 { Text, Number, Percent, Check, Combo, Button, Static, Custom };
enum class Merge : quint8 { None, Always, Restricted };
// Who changed a cell: the user through the grid, the program, or a formula
// whose result moved.
enum class Source : quint8 { User, Program, Formula };
enum class TextCase : quint8 { Any, Upper, Lower };

// What `Sheet::clear` removes.
enum class Clear : quint8 { Text = 1, Format = 2, Formula = 4, All = 7 };
constexpr Clear operator|(Clear a, Clear b) { return Clear(quint8(a) | quint8(b)); }
constexpr bool has(Clear set, Clear flag) { return (quint8(set) & quint8(flag)) != 0; }

constexpr double kNumberLimit = 999'999'999'999.0;

struct NumberFormat {
  int decimals = 0;
  bool grouping = true;
  double min = -kNumberLimit;
  double max = kNumberLimit;
  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};

// The effective look and behaviour of one cell after "last setting wins".
struct CellStyle {
  CellKind kind = CellKind::Text;
  bool locked = false;
  NumberFormat number;
  std::optional<Rgb> back;  // none: the grid's row colours
  std::optional<Rgb> fore;  // none: black
  bool bold = false;
  double fontSize = 0;   // 0: the grid's font size
  Qt::Alignment hAlign;  // none: by kind (numbers right, checks centred, text left)
  Qt::Alignment vAlign = Qt::AlignVCenter;
  int maxLength = 0;  // 0: no limit
  TextCase textCase = TextCase::Any;
  int itemsId = 0;  // combo items, see Sheet::items
  bool editable() const {
    return !locked && (kind == CellKind::Text || kind == CellKind::Number ||
                       kind == CellKind::Percent || kind == CellKind::Combo);
  }
};

struct HeaderStyle {
  Rgb back = rgb(240, 240, 240);
  Rgb fore = rgb(0, 0, 0);
  double fontSize = 9;
  bool bold = false;
  friend bool operator==(const HeaderStyle&, const HeaderStyle&) = default;
};

// The grid-wide look.
struct Look {
  bool alternating = false;
  Rgb oddBack = rgb(255, 255, 255);
  Rgb evenBack = rgb(245, 245, 245);
  Rgb selectionBack = rgb(254, 254, 186);
  Rgb emptyArea = rgb(255, 255, 255);
  HeaderStyle header;
  bool rowHeaderVisible = true;
  double rowHeaderWidth = -1;  // in characters; below 0: as wide as the row numbers need
  QString cornerText;
  double fontSize = 9;      // points, every cell unless a cell says otherwise
  double rowHeight = 13.5;  // points, rows without a height of their own
  double headerRowHeight = 13.5;
};

// A move of the active cell the user asked for; a `leavingCell` handler may
// cancel it (and then usually sets the active cell itself).
struct CellMove {
  int row = 0, col = 0, newRow = 0, newCol = 0;
  bool cancel = false;
};

// A key as it reaches the grid, before anything else happens with it.
struct KeyDownEvent {
  int key = 0;
  Qt::KeyboardModifiers mods;
  bool consumed = false;
};

}  // namespace sheet
