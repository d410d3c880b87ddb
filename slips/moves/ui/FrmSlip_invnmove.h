#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "common/ui/GridWindow.h"
#include "slips/moves/stock_moves.h"

class DateRange;
class LineGrid;
struct LineEdit;
enum class CommitOutcome;

// The columns of the move grid. The codes beside the names are hidden and
// filled by the pickers.
enum MoveCol {
  kMoveDate = 1,
  kMoveSCodeO = 2,
  kMoveSNameO = 3,
  kMoveSCodeI = 4,
  kMoveSNameI = 5,
  kMovePCode = 6,
  kMovePName = 7,
  kMoveNorm = 8,
  kMoveBox = 9,     // shown with box management
  kMovePiece = 10,  // the same; the whole quantity without more than one piece per box
  kMoveQnt = 11,
  kMovePrice = 12,
  kMoveAmount = 13,  // quantity × unit cost, computed by the grid
  kMoveBigo = 14,
  kMoveCode = 15,  // the move's code; empty on the entry row
  kMoveListNo = 16,
  kMovePack = 17,
  kMoveOCodeO = 18,
  kMoveOCodeI = 19,
  kMoveCols = 19
};

// The amount of a stored move; the entry row shows none until it is one.
inline constexpr const char* kMoveAmountFormula = "RC11*RC12";

// "창고간 재고이동": the moves of a period between the warehouses of the
// session's place, typed into the grid's last row. There is no save button:
// a move is stored with its stock the moment its product is chosen, as one
// box or one piece at the product's purchase price, and every later change
// of a cell is written at once with the stock it moves; F4 deletes the move
// of the active row and gives its stock back. A closed month refuses all of
// it. With box management the quantity is also shown, and may be typed, as
// boxes and pieces.
//
// Opened from the menu after the rights check; nothing else opens it.
class FrmSlip_invnmove : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmSlip_invnmove(QWidget* parent = nullptr);

  void Refresh_Sheet();  // btnQuery, F5

 protected:
  QString printSubtitle() const override;
  void firstShown() override;

 private:
  // FrmSlip_invnmove.cpp: the window, its strip and keys
  void buildTop();
  void focusGrid();
  void byButton(const char* name, void (FrmSlip_invnmove::*action)());

  // FrmSlip_invnmove_grid.cpp: the columns, the listing, a row in and out
  void InitSheet();
  void fillRow(int row, const StockMove& move);
  void fillNewEntry(int row);
  void ShowBoxPiece(int row);
  StockMove rowMove(int row) const;
  bool showStoredMove(int row);

  // FrmSlip_invnmove_edit.cpp: the cell commit, Enter's moves, deleting
  CommitOutcome commitCell(const LineEdit& edit);
  CommitOutcome commitTyped(const LineEdit& edit);
  bool pick(int row, int col, QString& text, bool& readFailed);
  CommitOutcome saveEntryRow(int row);
  CommitOutcome commitBoxes(const LineEdit& edit);
  CommitOutcome RecSave(int row, MoveColumn column, const MoveChange& change = {});
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;
  void RecDelete();  // btnRecDel, F4

  DateRange* m_hmDate;
  LineGrid* m_lines = nullptr;
  QString m_sLastDate;  // the date of the next entry row
};
