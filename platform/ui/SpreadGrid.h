#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/sheet.h"

class QPainter;
class QKeyEvent;
class QMouseEvent;

namespace sheet {

class SpreadView;
class SpreadDelegate;

// A colour of the sheet as Qt paints it.
inline QColor toQColor(Rgb c) { return QColor(red(c), green(c), blue(c)); }

// The program's grid on screen: a sheet (`sheet()`: cells, formats, merges,
// formulas, rows and columns, all 1-based) shown by a table view, with the
// keyboard and mouse behaviour the windows are written for.
//
// Input is handled as one transaction per key or click, in this order:
//   1. keyDown (a handler may consume the key: nothing else happens),
//   2. keyPressed for keys that give a character (Enter as 13),
//   3. when the input leaves a cell being edited: the text is stored,
//      cellChanged(User) and the formula notices, then editEnded(changed),
//   4. a handler that set the active cell in 1–3 cancels the grid's own move,
//   5. the target is computed from the grid as the handlers left it; moving
//      past the last or before the first row raises advance,
//   6. leavingCell (a handler may cancel or set the active cell itself),
//   7. in permanent edit mode the final active cell enters edit mode, with
//      one editStarted,
//   8. after a click: clicked, then a check cell's toggle or a button's
//      buttonClicked.
// Modal dialogs opened by handlers neither end nor restart the edit, and no
// focus change is reported for them.
class SpreadGrid : public QWidget {
  Q_OBJECT
 public:
  explicit SpreadGrid(QWidget* parent = nullptr);
  ~SpreadGrid() override;

  Sheet& sheet() { return *m_sheet; }
  const Sheet& sheet() const { return *m_sheet; }

  // ---- behaviour ---------------------------------------------------------
  // The active cell stays in edit mode and typing replaces its text.
  void setPermanentEdit(bool on);
  bool permanentEdit() const { return m_permanentEdit; }
  enum class Select { Cell, Row };
  // Row: the whole active row shows selected (lists, and editors while they ask).
  void setSelectMode(Select mode);
  Select selectMode() const { return m_select; }
  // Dragging selects a block (rows in row mode), reported by blockSelected.
  void setBlockSelection(bool on);
  // A click on a column header sorts by that column.
  void setUserSort(bool on) { m_userSort = on; }
  bool userSort() const { return m_userSort; }
  // Moving past the last row wraps to the first and back.
  void setWrapRows(bool on) { m_wrapRows = on; }

  // ---- active cell and view ----------------------------------------------
  int activeRow() const { return m_sheet->activeRow(); }
  int activeCol() const { return m_sheet->activeCol(); }
  // Outside an input transaction an open edit ends first (editEnded, no
  // leavingCell); (0, 0) means no active cell.
  void setActiveCell(int row, int col) { m_sheet->setActiveCell(row, col); }
  int topRow() const;
  void setTopRow(int row);
  bool isEditing() const { return bool(m_editor); }
  QWidget* editorWidget() const { return m_editor; }
  // The selected block, normalised; -1 for all rows or columns.
  struct Block {
    int col1, row1, col2, row2;
  };
  std::optional<Block> selectedBlock() const { return m_block; }
  void clearBlock();
  bool isSelected(int row, int col) const;

  // ---- look --------------------------------------------------------------
  // A colour overlay on one cell (asking whether an edit stands) that
  // touches no format.
  void highlightCell(int row, int col, Rgb back, Rgb fore);
  void clearHighlight();
  struct Highlight {
    int row, col;
    Rgb back, fore;
  };
  std::optional<Highlight> highlight() const { return m_highlight; }
  // A column drawn by the window; nullptr restores normal drawing.
  using CellPainter = std::function<void(QPainter&, const QRect&, int row)>;
  void setColumnPainter(int col, CellPainter painter);
  const CellPainter* columnPainter(int col) const;
  // Makes a column as wide as its widest text.
  void fitColumnWidth(int col);
  // The width, in character units, of a column that shows `text` whole, as
  // fitColumnWidth makes it.
  double charsToShow(const QString& text, bool bold) const;
  // Character units of column widths, in pixels of the grid font.
  int pixelsForChars(double chars) const;
  double charsForPixels(int pixels) const;
  int pixelsForPoints(double points) const;

  // Whether Tab reaches the grid (pickers take theirs out of the tab order).
  void setTabStop(bool on);
  // The width of the row-header column in pixels (a totals grid copies it).
  int rowHeaderPixels() const;

  // The table view inside (for painting into images and for tests).
  QWidget* viewport() const;
  QRect cellRect(int row, int col) const;

 signals:
  void editStarted(int row, int col);
  void editEnded(int row, int col, bool changed);
  void leavingCell(sheet::CellMove& move);
  void keyDown(sheet::KeyDownEvent& event);
  // A key that a shortcut of the windows around the grid would take before
  // the grid sees it; consumed, it comes to the grid as a key (keyDown).
  void shortcutOverride(sheet::KeyDownEvent& event);
  void keyPressed(QChar ch);
  // Row 0: a column header; column 0: the row header.
  void clicked(int row, int col);
  void doubleClicked(int row, int col);
  void contextMenuRequested(int row, int col, QPoint globalPos);
  // The user pressed a button cell or toggled a check cell.
  void buttonClicked(int row, int col);
  void cellChanged(int row, int col, sheet::Source source);
  void blockSelected(int col1, int row1, int col2, int row2);
  // The user dragged column widths.
  void columnWidthChanged(int col1, int col2);
  void beforeUserSort(int col);
  void afterUserSort(int col);
  void advance(bool forward);
  void focusChanged(bool hasFocus);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class SpreadView;
  double charsForWidest(qreal textPixels) const;
  enum class Move {
    Enter,
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    First,
    Last
  };

  // One input transaction; the outermost one ends with step 7.
  class Transaction {
   public:
    explicit Transaction(SpreadGrid& grid);
    ~Transaction();

   private:
    SpreadGrid& m_grid;
    bool m_outer;
  };

  // SpreadGridInput.cpp
  bool handleKey(QKeyEvent* event, bool fromEditor);
  bool editorKeepsKey(QKeyEvent* event) const;
  void moveBy(Move move);
  std::pair<int, int> target(Move move, int row, int col, bool* past, bool* forward) const;
  void moveTo(int row, int col);
  void handleMousePress(QMouseEvent* event);
  void handleMouseMove(QMouseEvent* event);
  void handleMouseRelease(QMouseEvent* event);
  void handleDoubleClick(QMouseEvent* event);
  bool handleHeaderEvent(QObject* header, QEvent* event);
  void sortByHeader(int col);
  void pressCell(int row, int col);
  void onAppFocusChanged(QWidget* old, QWidget* now);
  bool focusInside() const;
  bool inside(QWidget* w) const;
  void reconcileFocus();
  void finishTransaction();

  // SpreadGridEdit.cpp
  bool editable(int row, int col) const;
  // Hides a closed editor; the first one-line editor is kept for reuse.
  void releaseEditor(QWidget* editor);
  void ensureEdit();
  void startEdit(int row, int col, const QString* typed);
  bool commitEdit();
  void restoreEditorText();
  void placeEditor();
  void onCursorAboutToChange();
  void onCursorChanged();
  void onSheetCellChanged(int row, int col, Source source);
  void onRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
  void onBatchAboutToBegin();
  void onBatchEnded();

  // SpreadGrid.cpp
  // The block shown selected; the old and the new one repaint.
  void showBlock(std::optional<Block> block);
  void updateBlock(const std::optional<Block>& block);
  // What shows the cursor at a cell: its frame (or, selecting rows, its
  // whole row) and the merged runs it cuts.
  void updateCursorAt(int row, int col);
  void updateCell(int row, int col);
  void syncColumns(int col);
  void syncRows(int row);
  void syncLook();
  void scrollToActive();
  void onSectionResized(int logical, int oldSize, int newSize);

  Sheet* m_sheet;
  SpreadView* m_view;
  SpreadDelegate* m_delegate;
  bool m_permanentEdit = false;
  Select m_select = Select::Cell;
  bool m_blockSelection = false;
  bool m_userSort = false;
  bool m_wrapRows = false;

  struct {
    bool active = false;
    bool redirected = false;
  } m_txn;
  bool m_ownMove = false;
  int m_cursorCalls = 0;
  bool m_cursorTransaction = false;
  bool m_focused = false;
  bool m_syncing = false;
  bool m_rowNumbersQuiet = false;  // the row header's own state while rows are inserted

  // Where the cursor was when it was last about to move.
  int m_cursorRowBefore = 0, m_cursorColBefore = 0;
  // The view holds rows at other heights than the grid's, or hidden.
  bool m_viewRowGeometry = false;

  QPointer<QWidget> m_editor;
  // The one-line editor the last edit closed, kept hidden for the next:
  // Enter after Enter in a slip needs no new widget each time.
  QPointer<QWidget> m_spareEditor;
  int m_editRow = 0, m_editCol = 0;
  QString m_startText;

  std::optional<Block> m_block;
  bool m_dragging = false;
  int m_pressRow = 0, m_pressCol = 0;
  bool m_pressMoved = false;
  int m_headerPress = 0;
  int m_sortCol = 0;
  Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
  std::optional<Highlight> m_highlight;
  std::vector<CellPainter> m_painters;
};

}  // namespace sheet
