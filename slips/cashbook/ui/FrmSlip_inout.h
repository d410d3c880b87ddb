#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "common/ui/GridWindow.h"
#include "slips/cashbook/cash_book_entries.h"
#include "slips/cashbook/cash_means_names.h"

class CodeCombo;
class CommandButton;
class DateRange;
class LineGrid;
class MasterPickForm;
class QComboBox;
class QRadioButton;
class TextField;

namespace sheet {
class SpreadGrid;
}  // namespace sheet

struct LineEdit;
enum class CommitOutcome;

// The cash book "경비 입출 관리": the entries of a period with the balance
// carried forward from before it in the first row, a running balance on
// every entry, the totals below the grid and an empty last row in which a
// new entry is typed. Every committed cell is written at once: a new entry
// is stored as soon as its account is given, and every later change of a
// cell writes that one column of the stored entry. No closed-month guard:
// the cash book is kept apart from the closed postings.
//
// Filters: the period, the means and its detail, text found in the account
// name and in the description, incomes or outlays only. Keys (the window
// sees them before its controls): F4 deletes the active entry, F5 lists
// again, F6 manages the accounts, F7 exports and F8 prints (the buttons'
// captions say it the other way round, as the users know them).
class FrmSlip_inout : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmSlip_inout(QWidget* parent = nullptr);

 protected:
  QString printSubtitle() const override;
  void firstShown() override;
  void layoutList() override;

 private:
  // FrmSlip_inout.cpp: the window, its filters and commands
  void buildTop();
  void buildGrids();
  void typeChosen(int index);
  void OpenAccounts();
  // Shows a picker of the cash book with the word's matches, centred below
  // the filters, whatever their number; its result. The caller says where
  // the focus goes afterwards.
  QString runPicker(MasterPickForm& picker, const QString& word);
  void OpenReport();
  void focusGrid();
  CashBookFilter filter() const;

  // FrmSlip_inout_grid.cpp: the listing, balances and totals
  void Refresh_Sheet();
  int fillEntries(const CashBookFilter& f);
  void writeEntry(int row, const CashBookEntry& e);
  void fillNewEntry(int row);
  void CalcBalance(int fromRow);
  void laySumFormulas();
  void copyTotals();
  void markIncomeRow(int row);

  // FrmSlip_inout_edit.cpp: the cell commit, Enter's moves, deleting
  void InitSheet();
  CommitOutcome commitCell(const LineEdit& edit);
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;
  bool pickMeans(int row, QString& text);
  bool pickAccount(int row, QString& text);
  bool RecSave(int row, int col);
  CashBookEntry rowEntry(int row) const;
  void RecDelete();

  DateRange* m_hmDate;
  CodeCombo* m_cboType;
  CodeCombo* m_cboSubcode;
  QComboBox* m_cmbAcnt;
  TextField* m_HCTxtDetail;
  QRadioButton* m_optGubun[3];
  sheet::SpreadGrid* m_spTotal;

  LineGrid* m_lines = nullptr;

  CashMeansNames m_means;
  QString m_rememberedDate;  // the date a new entry row gets
};
