#pragma once

#include <QList>
#include <QString>

#include "common/ui/GridWindow.h"
#include "slips/orders/order_store.h"

class CaptionPanel;
class CodeCombo;
class DateField;
class LineGrid;
class QButtonGroup;
class QLabel;
class QRadioButton;
class TextField;
class ucFindBox;
struct LineEdit;
enum class CommitOutcome;

namespace sheet {
struct KeyDownEvent;
}  // namespace sheet

// The columns of the order grid.
enum OrderCol {
  kOrdPName = 1,
  kOrdNorm = 2,
  kOrdQnt = 3,
  kOrdUnit = 4,  // not stored; hidden
  kOrdPrice = 5,
  kOrdAmount = 6,  // quantity × price, computed by the grid
  kOrdBigo = 7,
  kOrdState = 8,  // the "미납" button, or the delivery state as text
  kOrdSeq = 9,    // the line's seq; empty on the entry row
  kOrdPCode = 10,
  kOrdTotal = 11,  // row 1: the sum of the amounts
  kOrdCols = 11
};

// "발주 등록 관리(매입)" / "수주 등록 관리(매출)": one order at a time, its
// header above and its lines below, typed into an entry row. Nothing is
// saved by a button: the first product chosen stores the header with its
// line, and from then on each header field and each cell is written the
// moment it is committed. From the order state 접수 on the lines are frozen.
//
// Opened by the slip editor's order button and by the order menu, both
// with InitForm(side); a new, empty order shows first.
class FrmSlip_ord : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmSlip_ord(QWidget* parent = nullptr);

  void InitForm(int busimode, int kind = 0) override;
  // Shows the stored order of that number; 0 only clears the window.
  void DispData(int ordno);

  int busimode() const { return m_busimode; }
  // The order shown; 0 while none is stored.
  int orderNo() const;

 protected:
  void focusWindow() override;

 private:
  // FrmSlip_ord.cpp: the window, the header and its writes
  void buildTop();
  void setOrderNo(int ordno);
  void btnNew_Click();
  void ClearMaster(bool keepCustomer);
  void DispMaster(const OrderHeader& header);
  void DispCustInfo(bool setRoute);
  void customerChosen(bool found);
  void showStates(int part, int ordstate, bool stored);
  int chosenState() const;
  OrderHeader screenHeader() const;
  void writeHeader(OrderHeaderField field, const QString& value);
  void stateClicked(int state);
  void btnRecDel_Click();
  void btnPrint_Click();
  void btnFind_Click();
  void btnBatchSale_Click();

  // FrmSlip_ord_grid.cpp: the grid, the cell commit, the keys, deleting
  void InitSpread();
  void DispDetail(const std::vector<OrderLine>& lines);
  void fillRow(int row, const OrderLine& line);
  void showLineState(int row, int deltype, double ordqnt, double delqnt);
  void AddBlankRow();
  OrderLine rowLine(int row) const;
  int GetLineSeq(int row) const;
  CommitOutcome checkCell(const LineEdit& edit);
  CommitOutcome commitCell(const LineEdit& edit);
  // The product of the typed word into the row; false when none was taken,
  // with `readFailed` set when the search's read failed after its one box.
  bool pickProduct(int row, QString& text, bool& readFailed);
  CommitOutcome SaveNewLine(int row);
  CommitOutcome UpdateDetail(const LineEdit& edit);
  bool showStoredLine(int row);
  void totalChanged(int row, int col);
  void keyDown(sheet::KeyDownEvent& event);
  void deleteLine();
  void deliveryClicked(int row, int col);

  int m_busimode = 1;
  QString m_priceColumn = QStringLiteral("saleprice");
  bool m_loading = false;  // the window fills its fields: nothing is written back
  // The stored values of the header, put back when a write fails.
  OrderHeader m_stored;

  QLabel* lblCode;
  ucFindBox* fbCust;
  DateField* hdOrdDate;  // hdField(0)
  DateField* hdDelDate;  // hdField(1)
  TextField* htBigo;     // htField(5)
  CaptionPanel* pnlTel;  // pnlInfo(0)
  CaptionPanel* pnlFax;  // pnlInfo(1)
  CodeCombo* cboRoute;   // cboField(0)
  QList<QRadioButton*> optState;
  QButtonGroup* m_states;
  CaptionPanel* pnlTot;
  QLabel* lblOrdTime;
  LineGrid* m_lines = nullptr;
};
