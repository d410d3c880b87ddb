#pragma once

#include <QString>
#include <optional>
#include <utility>

#include "common/ui/GridWindow.h"
#include "slips/samples/sample_dispatches.h"

class CodeCombo;
class DateRange;
class LineGrid;
class ucFindBox;

struct LineEdit;
enum class CommitOutcome;

// The columns of the dispatch grid; the code columns are hidden and filled
// by the pickers together with the names beside them.
enum SampleCol {
  kSampDate = 1,
  kSampSCode = 2,
  kSampSName = 3,
  kSampTCode = 4,
  kSampTName = 5,
  kSampCCode = 6,
  kSampCName = 7,
  kSampPCode = 8,
  kSampPName = 9,
  kSampNorm = 10,
  kSampQnt = 11,
  kSampPrice = 12,
  kSampRemark = 13,
  kSampCode = 14,  // the row's DocCode; empty on the entry row
  kSampCols = 14
};

// "샘플출고": samples and the other dispatches that leave stock without a sale,
// of many customers and days in one grid. The grid lists the dispatches of the
// period, dispatch type, customer and product chosen above it, and its last
// row (pinned there when the grid is sorted) takes a new dispatch, stored as
// soon as its product is given. Every later commit of a cell writes that
// column of the stored dispatch at once and posts stock; no customer balance
// moves. The dispatch types are kept through "...".
//
// Opened by its design name from the main menu's 샘플출고 관리 and by F7
// in the slip editor; nothing is handed to it.
class FrmSlip_samp : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmSlip_samp(QWidget* parent = nullptr);

 protected:
  void firstShown() override;

 private:
  // FrmSlip_samp.cpp: the window, its search conditions and commands
  void buildTop();
  void fillTypes();
  void EditTypes();
  void focusPeriod();
  void focusGrid();
  SampleFilter filter() const;

  // FrmSlip_samp_grid.cpp: the grid and the listing
  void InitSheet();
  void Refresh_Sheet();
  void fillRow(int row, const SampleRow& dispatch);
  void fillNewEntry(int row);
  SampleRow rowDispatch(int row) const;

  // FrmSlip_samp_edit.cpp: the cell commit, Enter's moves, deleting
  CommitOutcome commitCell(const LineEdit& edit);
  // `readFailed`: the product search's read failed after its one box.
  bool commitChecked(const LineEdit& edit, bool& readFailed);
  bool pick(int row, int col, QString& text, bool& readFailed);
  bool saveEntryRow(int row);
  bool RecSave(int row, int col, const QString& oldText);
  bool tellRefusal(SampleWrite result);
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;
  void RecDelete();

  CodeCombo* m_cboSaleType;
  ucFindBox* m_fbCust;
  ucFindBox* m_fbProd;
  DateRange* m_hmDate;
  LineGrid* m_lines = nullptr;

  QString m_rememberedDate;  // the date new rows get
};
