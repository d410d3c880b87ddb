#pragma once

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "common/ui/forms.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/slip_state.h"

class CaptionPanel;
class CodeCombo;
class CommandButton;
class LineGrid;
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;
class TextField;
class ucFindBox;

namespace sheet {
class SpreadGrid;
struct KeyDownEvent;
}  // namespace sheet
enum class CommitOutcome;
struct LineEdit;
namespace slip {
enum class SlipCommand;
}

// The sales and purchase slip editor "매출전표 등록" / "매입전표 등록": one
// customer's lines of a day or of the work month in the grid spList, with
// an entry row at the bottom for the next line, the customer's panel, the
// day's sums and the balance above it. There is no save button: each
// committed cell is saved at once through the line save (RecSave), posted
// to the balance and the stock.
//
// The main window loads it afresh for each opening and tells it its side
// with InitForm (0 purchases over `buy`, 1 sales over `sale`).
//
// The grid is a line grid (common/ui/line_grid.h): its column table is
// FrmSlip_sale_columns.cpp, the window adds the slip's checks, writes and
// Enter moves.
//
// Split by concern: FrmSlip_sale.cpp (loading, layout, keys, closing),
// FrmSlip_sale_list.cpp (the listing and the row helpers),
// FrmSlip_sale_columns.cpp (the grid's columns and their commit rules),
// FrmSlip_sale_commands.cpp (date, customer and person in charge, the caller's
// number), FrmSlip_sale_sums.cpp (day sums and customer panel),
// FrmSlip_sale_save.cpp (the line save's glue), FrmSlip_sale_commit.cpp (the
// cell commit), FrmSlip_sale_keys.cpp (the keyboard flow),
// FrmSlip_sale_delete.cpp (deleting lines), FrmSlip_sale_stock.cpp (the
// stock under the grid), FrmSlip_sale_openers.cpp (the windows the slip leads
// on to, the export), FrmSlip_sale_memo.cpp (customer and line memos),
// FrmSlip_sale_block.cpp (block mode, the grid menu).
class FrmSlip_sale : public FormBase {
  Q_OBJECT
  // The settings the settings dialog writes into an open editor.
  Q_PROPERTY(int m_iAutoMVCol MEMBER m_iAutoMVCol)
  Q_PROPERTY(int m_iSkipQnt MEMBER m_iSkipQnt)
  Q_PROPERTY(int m_iViewOnlyMine MEMBER m_iViewOnlyMine)
  Q_PROPERTY(int m_iUseSpecPri MEMBER m_iUseSpecPri)
  Q_PROPERTY(int m_iNoLOCK MEMBER m_iNoLOCK)
  Q_PROPERTY(int m_iUseSpecDC MEMBER m_iUseSpecDC)
  Q_PROPERTY(int m_iTypeBatchDC MEMBER m_iTypeBatchDC)
  Q_PROPERTY(int m_iInputTypeDC MEMBER m_iInputTypeDC)
  Q_PROPERTY(int m_iInputTypePri MEMBER m_iInputTypePri)
  Q_PROPERTY(int m_iAllowEditSale MEMBER m_iAllowEditSale)
  Q_PROPERTY(int m_iAllowTStop MEMBER m_iAllowTStop)
  Q_PROPERTY(int m_iEditLog MEMBER m_iEditLog)

 public:
  explicit FrmSlip_sale(QWidget* parent = nullptr);
  ~FrmSlip_sale() override;

  // The side: 0 purchases, 1 sales; any other value changes nothing.
  void InitForm(int busimode, int kind = 0) override;
  // A caller's number into the customer box and its search, while the box
  // has the focus; an empty number takes the oldest waiting call. True when
  // the number was taken.
  bool InputFromSeeID(const QString& Telno) override;
  // The memo button blue while the chosen customer has a memo, black
  // otherwise; the customer-memo window tells it when it saves one.
  Q_INVOKABLE void SetMemoExist(bool existMemo);

  // ---- the list (FrmSlip_sale_list.cpp) ------------------------------------
  // The chosen customer's lines of the working day or month and the entry row.
  void Refresh_Sheet();
  // Appends the entry row, its day the current day.
  void AddNewRow();
  // The line code of a row (-2 the active row); empty on the entry row or
  // an empty grid.
  QString GetRowCode(int row) const;
  // The date of a row (-2 the active row): the work month and its day cell;
  // with no rows, the work month and today's day (the month's last day when
  // the month is shorter).
  QString GetSlipDate(int row) const;
  // The statement number of a sales row in the caption.
  void ShowDealListNo(int row);
  // The stock panel under the grid back to 0.
  void ClearCurStock();
  // The stock of the row's product in the row's warehouse, under the grid;
  // a save's posting of that product there answers it without a read.
  void ShowCurStock(int row, const std::optional<slip::PostedStock>& posted = std::nullopt);

  // ---- sums and panel (FrmSlip_sale_sums.cpp) ------------------------------
  // The day's sums of the date; the balance cell too unless keepBalance.
  // Nothing while "숨김" is ticked.
  void RefreshSum(const QString& date, bool keepBalance);
  // The chosen customer's panel (emptied without one).
  void DispCustInfo();

  // ---- saving (FrmSlip_sale_save.cpp) --------------------------------------
  // Saves the line of a grid row: mode 1 the entry row as a new line (`code`
  // receives its code), mode 2 the committed column of a stored line. The
  // row then shows the line as the database holds it (after a failed change
  // too), and the day's sums and balance are read again. True when saved.
  bool RecSave(QString& code, int col, int row, const QString& oldText, const QString& newText,
               int mode);
  // The editor's state as the line save reads it.
  slip::SlipState slipState() const;

  // ---- the public settings (m_i…), read at loading ---------------------------
  int m_iAutoMVCol = 0;
  int m_iSkipQnt = 0;
  int m_iViewOnlyMine = 0;
  int m_iUseSpecPri = 1;
  int m_iNoLOCK = 0;
  int m_iUseSpecDC = 1;
  int m_iTypeBatchDC = 0;
  int m_iInputTypeDC = 0;
  int m_iInputTypePri = 0;
  int m_iAllowEditSale = 0;
  int m_iAllowTStop = 0;
  int m_iEditLog = 0;

 protected:
  bool queryUnload() override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  // FrmSlip_sale.cpp
  void buildTop();
  void buildList();
  void buildKeys();
  void InitSumSheet();
  void readSettings();
  void closeWindow();
  // The window became the active one (true) or stopped being it.
  void activated(bool active);

  // FrmSlip_sale_sums.cpp: RefreshSum without its box (throws DbException).
  void readSums(const QString& date, bool keepBalance);

  // FrmSlip_sale_list.cpp
  // Refresh_Sheet; with `tellNone` false an empty list says nothing: the
  // lines read because a customer was just chosen, or read again by the
  // program, are no search of the user's that could find nothing.
  void listLines(bool tellNone);
  void fillRow(int row, const slip::SlipLine& line);
  // A stored line's row as the database holds it; false when it cannot be read.
  bool showStoredLine(int row);
  // The status text of the side, while the window is the active one.
  QString statusText() const;

  // FrmSlip_sale_columns.cpp
  void InitSheet();

  // ---- typing and deleting ----------------------------------------------------
  // FrmSlip_sale_keys.cpp
  void connectTyping();
  void spList_KeyDown(sheet::KeyDownEvent& event);
  // Where Enter leads within a row.
  std::optional<std::pair<int, int>> enterMove(int row, int col) const;
  // What the window shows for the row the cursor arrives on.
  void arriveAtRow(int fromRow, int row);
  // After a question or a refusal the user goes on in the grid.
  void focusBackToGrid();
  // FrmSlip_sale_commit.cpp
  CommitOutcome checkCell(const LineEdit& edit);
  CommitOutcome commitCell(const LineEdit& edit);
  bool passLocks(int row);
  bool resolveVehicle(int row);
  // The products picked for the typed word; none, with `readFailed` set,
  // when the search's read failed after its one box.
  std::vector<slip::PickedProduct> resolveProduct(int row, int col, QString& text,
                                                  bool& readFailed);
  void takePick(int row, const slip::PickedProduct& pick, bool withPack);
  // A row with its product (the entry row once picked, every stored line)
  // computes its total by the column's formula.
  void showTotal(int row);
  void showBoxPieces(int row);
  CommitOutcome enterLine(int row, int col, const std::vector<slip::PickedProduct>& picks);
  CommitOutcome commitStored(int row, int col, const QString& oldText, const QString& text);
  CommitOutcome commitBoxes(int row, int col, const QString& text);
  CommitOutcome commitPrice(int row, const QString& oldText, const QString& text);
  CommitOutcome commitDiscount(int row, const QString& oldText, const QString& text);
  CommitOutcome saveStored(int row, int col, const QString& oldText, const QString& newText,
                           const slip::CommitExtras& extras = {});
  // What a line just written shows: its row, the day's sums, its stock.
  void showWritten(int row, const slip::LineSaveResult& saved);
  // FrmSlip_sale_delete.cpp
  void btnDel_Click();
  bool RecDelete(int row);
  // The memo and the stock of the line under the cursor after a deletion.
  void showActiveLine();

  // FrmSlip_sale_commands.cpp
  QString workMonth() const;
  void setWorkMonth(const QString& month);
  void cmdMoveMon_Click(int index);
  void btnDate_Click();
  void MonthView1_DateClick();
  void hideCalendar();
  void optListDay_Click(int index);
  void todayMonth();
  void newCustomer();
  void chkHideSum_Click();
  void fbCust_FindComplete(bool Succ);
  void fbUser_FindComplete(bool Succ);
  void takeWaitingCall();

  // FrmSlip_sale_openers.cpp
  void buildCommands();
  // Each button to another window usable while that window belongs to the
  // program (and the side has one).
  void updateCommandButtons();
  bool canRun(slip::SlipCommand command) const;
  void commandKey(int key);
  void btnPay_Click();
  void openDateReport();
  void openSamples();
  void btnPrnSale_Click();
  void btnPrnTax_Click();
  void btnOrdbook_Click();
  void btnExcel_Click();

  // FrmSlip_sale_memo.cpp
  void buildMemo();
  void btnMemo_Click();
  // Opens the customer-memo window afresh, or only refreshes an open one.
  void ShowCustMemo(bool refreshOnly);
  // The memo flag of a customer just chosen.
  void showMemoFlag();
  void txtMemo_GotFocus();
  void txtMemo_Change();
  void txtMemo_LostFocus();

  // FrmSlip_sale_block.cpp
  void buildBlockMode();
  void btnBlockMode_Click();

  // ---- window state ----------------------------------------------------------
  int m_iBusiMode = 1;
  QString m_sCurDay;  // "DD"
  int m_iEntryCol = slip::kColPName;
  QString m_sMemoOld;
  bool m_bMemoAsking = false;  // the memo's length message is up
  QString m_sFindPCode;        // the code field of the product search
  bool m_bJegoShown = true;    // the stock panel under the grid is shown

  // ---- typing ----------------------------------------------------------------
  // The grid's line editing (its entry row, commits and Enter moves).
  LineGrid* m_lines = nullptr;

  // ---- controls (design names as objectName) --------------------------------
  QFrame* pnlTop;
  std::array<QFrame*, 4> pnlTopsub;
  QFrame* pnlList;
  QFrame* pnlCustInfoAdv;
  std::array<CaptionPanel*, 7> pnlTitle;
  std::array<CaptionPanel*, 6> pnlInfo;
  CommandButton* btnBlockMode;
  CommandButton* btnMemo;
  CommandButton* btnRefresh;
  std::array<CommandButton*, 2> cmdMoveMon;
  CommandButton* btnDate;
  ucFindBox* fbCust;
  ucFindBox* fbUser;
  std::array<QRadioButton*, 2> optListDay;
  CodeCombo* hcmbSHouse;
  TextField* txtInput2;  // txtInput(2): the price level, its number in the tag
  TextField* txtInput5;  // txtInput(5): the standing discount rate
  int m_iPriceNo = 0;    // the tag of txtInput(2)
  CommandButton* btnPay;
  CommandButton* btnDel;
  CommandButton* btnClose;
  CommandButton* btnExcel;
  CommandButton* btnOrdbook;
  CommandButton* btnPrnSale;
  CommandButton* btnPrnTax;
  sheet::SpreadGrid* spSum;
  QCheckBox* chkHideSum;
  sheet::SpreadGrid* spList;
  CaptionPanel* pnlJego;
  QLabel* lblJego;
  CaptionPanel* pnlBigo;
  QLineEdit* txtMemo;
  QCalendarWidget* MonthView1;
  bool m_bLoaded = false;  // loading has ended: clicks of the option buttons count
  bool m_bActive = false;  // the active window (its status text shown)
};
