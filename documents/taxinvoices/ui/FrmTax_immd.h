#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>

#include "common/ui/GridWindow.h"
#include "documents/taxinvoices/tax_direct.h"

class CaptionPanel;
class DateField;
class LineGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;
class TextField;
class ucFindBox;
enum class CommitOutcome;
struct LineEdit;
namespace sheet {
struct KeyDownEvent;
}  // namespace sheet

// The columns of the direct invoice's grid.
enum ImmdCol {
  kImDate = 1,
  kImItem = 2,
  kImUnit = 3,
  kImQnt = 4,
  kImPrice = 5,
  kImAmount = 6,
  kImTax = 7,
  kImSeq = 8,      // the stored line's seq; empty on the entry row
  kImAmtSum = 9,   // row 1: the sum of the supply amounts (hidden)
  kImTaxSum = 10,  // row 1: the sum of the VAT (hidden)
  kImCols = 10
};

// "매출 계산서 임의발행" / "매입 계산서 임의발행": a tax invoice written
// directly, without slip lines: the customer, issue date, numbers (sales),
// remarks and the tax-free box above, the item lines below on a line grid.
// There is no save button: the first item chosen stores the invoice with
// its first line, each later cell and each header field left with a change
// is written at once. "검색 F3" finds a stored invoice, "인쇄 F7" hands a
// sales invoice's day, customer and tax-free choice to "세금계산서 발행".
//
// Split by concern: FrmTax_immd.cpp (the window, header fields, buttons),
// FrmTax_immd_grid.cpp (the grid's columns, the cell commit and the keys).
class FrmTax_immd : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmTax_immd(QWidget* parent = nullptr);

  // 0 purchase, 1 sale; a new invoice unless one is shown.
  void InitForm(int busimode, int kind = 0) override;
  // The stored invoice shown; empty while nothing is stored.
  QString code() const { return m_code; }
  // Loads a stored invoice with its lines.
  void DispData(const QString& code);

 protected:
  void firstShown() override;
  void focusWindow() override;

 private:
  // FrmTax_immd.cpp
  void buildTop();
  void connectHeader();
  int side() const;
  void setCode(const QString& code);
  void ClearMaster(bool keepCustomer);
  void proposeNumbers();
  void btnNew_Click();
  void btnRecDel_Click();
  void btnPrint_Click();
  void btnFind_Click();
  void fbCust_FindComplete(bool succ);
  void writeHeader(DirectHeaderField field, const QVariant& value,
                   const std::function<void()>& restore);
  void chkFreeTax_Click();
  void sideChanged();
  bool DispMaster(const QString& code);
  DirectTaxHeader headerNow() const;

  // FrmTax_immd_grid.cpp
  void InitSpread();
  void AddNewRow();
  void showTotals();
  CommitOutcome commitCell(const LineEdit& edit);
  CommitOutcome commitDate(const LineEdit& edit);
  CommitOutcome commitItem(const LineEdit& edit);
  CommitOutcome commitNumber(const LineEdit& edit);
  // The item of the typed word into the row; false when none was taken,
  // with `readFailed` set when the search's read failed after its one box.
  bool resolveItem(int row, const QString& text, bool& readFailed);
  CommitOutcome SaveNewRow(int row);
  DirectTaxLine rowLine(int row) const;
  DirectVat newLineVat() const;
  void spList_KeyDown(sheet::KeyDownEvent& event);
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;
  void deleteLine();
  int GetRowSeq(int row) const;

  ucFindBox* m_fbCust;
  DateField* m_hdDate;
  TextField* m_htTaxSn;
  TextField* m_htBookNo;
  TextField* m_htisueNo;
  QFrame* m_pnlNumbers;
  TextField* m_htBigo;
  QCheckBox* m_chkFreeTax;
  QFrame* m_pnlVat;
  std::array<QRadioButton*, 2> m_optVat{};
  std::array<QRadioButton*, 2> m_optBMode{};
  std::array<CaptionPanel*, 3> m_pnlTot{};
  QLabel* m_lblCode;
  LineGrid* m_lines = nullptr;

  QString m_code;          // the stored invoice; empty while none is
  QString m_storedDate;    // the issue date as stored, to tell a change
  QString m_sLineDate;     // the date the next entry row starts with
  bool m_loading = false;  // fields being filled by the window, not typed
  QString m_sFindPCode;
};
