#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "common/ui/GridWindow.h"
#include "platform/sheet_types.h"
#include "slips/production/production_entries.h"

class DateRange;
class LineGrid;
class ucFindBox;
struct LineEdit;
enum class CommitOutcome;

namespace sheet {
class SpreadGrid;
}  // namespace sheet

// The columns of the production grid. The codes beside the names are hidden
// and filled by the pickers; row 1 of the hidden sums adds up the whole list
// for the totals grid.
enum MakeCol {
  kMakeDate = 1,
  kMakeSCode = 2,
  kMakeSName = 3,
  kMakePName = 4,
  kMakeNorm = 5,
  kMakeTotal = 6,
  kMakeBad = 7,
  kMakeRecycled = 8,
  kMakeGood = 9,    // total − bad, computed by the grid
  kMakeBasis = 10,  // total − recycled, what consumes components
  kMakePCode = 11,
  kMakeKey = 12,
  kMakeTotalSum = 13,
  kMakeBadSum = 14,
  kMakeRecycledSum = 15,
  kMakeGoodSum = 16,
  kMakeBasisSum = 17,
  kMakeCols = 17
};

// The back colour of the computed quantities.
inline constexpr sheet::Rgb kMakeComputedBack = sheet::rgb(224, 240, 224);

// "제품생산 등록": the production entries of a period at the session's
// place, typed into the grid's last row, with their sums in the totals
// grid below. There is no save button: an entry is stored with its stock as
// one unit made the moment its product is chosen, the components of the
// product's bill of materials taken out of the warehouse; every later change
// of a cell is written at once with the stock it moves. F4 deletes the entry
// of the active row with its component lines, F6 sets one entry's components
// by hand (FrmSlip_makeManl). A closed month refuses all of it.
class FrmSlip_make : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmSlip_make(QWidget* parent = nullptr);

  void Refresh_Sheet();  // btnQuery, F5

 protected:
  QString printSubtitle() const override;
  void firstShown() override;
  void layoutList() override;

 private:
  // FrmSlip_make.cpp: the window, its strip, keys and totals
  void buildTop();
  void focusGrid();
  void readHouses();
  void RecDel();    // btnRecDel, F4
  void OpenManl();  // btnManl, F6

  // FrmSlip_make_grid.cpp: the columns, the listing, a row in and out
  void InitSheet();
  void fillRow(int row, const MakeEntry& entry);
  void fillNewEntry(int row);
  void renewSums();
  void copyTotals();
  MakeEntry rowEntry(int row) const;
  bool showStoredEntry(int row);

  // FrmSlip_make_edit.cpp: the cell commit and Enter's moves
  CommitOutcome commitCell(const LineEdit& edit);
  CommitOutcome commitTyped(const LineEdit& edit);
  CommitOutcome commitProduct(const LineEdit& edit);
  bool takesProductWithoutParts(const QString& pcode);
  CommitOutcome saveEntryRow(int row);
  CommitOutcome RecSave(int row, MakeColumn column);
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;

  ucFindBox* m_fbProd;
  DateRange* m_hmDate;
  sheet::SpreadGrid* m_spTotal;
  LineGrid* m_lines = nullptr;
  QString m_lastDate;       // the date of the next entry row
  bool m_oneHouse = false;  // exactly one warehouse: its column is not typed
  QString m_firstHouse;     // the name of warehouse 1, the first entry's
};
