#pragma once

#include <QString>

#include "common/ui/GridWindow.h"
#include "slips/pos/pos_deal.h"

class CaptionPanel;
class CodeCombo;
class DateField;
class LineGrid;
class QLabel;
class TextField;
class ucFindBox;

namespace sheet {
struct KeyDownEvent;
}  // namespace sheet

// The columns of the counter's grid; 7 to 12 are hidden.
enum PosCol {
  kPosBarcode = 1,
  kPosName,
  kPosNorm,
  kPosQnt,
  kPosPrice,
  kPosAmount,  // supply + VAT − discount, computed by the grid
  kPosKey,     // the line's sale.code; "*" while it lives only here
  kPosPCode,
  kPosSupply,
  kPosVat,
  kPosDc,
  kPosTotal,  // row 1: the deal's total
};

// "POS용 매출전표": the counter rings up a sale in one entry box. A scanned
// barcode, a code or a name and Enter adds a line of quantity 1; a number
// below 1000 sets the current line's quantity, "+" and "-" change it by
// one, F4 deletes it. The lines of a new deal live only here (PosDeal);
// the first save (F5, or the question when the deal is left) stores them
// under one deal number, and from then on every line and change is
// stored at once (pos_store.h). F5 settles the deal in FrmSlip_posrecv,
// F3 reopens a stored deal (FrmSlip_possel), a settled deal's receipt is
// printed again, F9 opens the cash drawer. The grid is the deal as the
// database holds it after each write; a new deal's unsaved lines show "*"
// in their key and are never left or dropped without the question.
class FrmSlip_pos : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmSlip_pos(QWidget* parent = nullptr);
  ~FrmSlip_pos() override;

  const PosDeal& deal() const { return m_deal; }

  // The commands, by their buttons' design names.
  void btnNew_Click();
  void btnFindSlip_Click();
  void btnDelRow_Click();
  void btnPay_Click();
  void btnOpenCD_Click();
  void btnCustFind_Click();
  void btnPrnRcpt_Click();
  // Enter in the entry box.
  void takeEntry();
  // The current line's quantity changed by `change` ("+", "-").
  void ChangeQnt(double change);
  // Shows the stored deal of that number (after the new-deal question).
  void LoadDeal(const QString& deallistno);

 protected:
  void firstShown() override;
  void focusWindow() override;
  bool queryUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // FrmSlip_pos.cpp: the window, the default customer, customer and date
  void buildTop();
  void settleDefaultCustomer();
  void takeCustomer(const QString& code);
  void customerChanged();
  void dateLeft();
  void ShowPrevBalance();
  // The new-deal question over unsaved lines: true when the window may go
  // on (saved, discarded or none), false to stay with them.
  bool askToSave(bool forClosing);
  void showDealState();

  // FrmSlip_pos_lines.cpp: the grid and the writes of the lines
  void InitSheet();
  void showDeal(int currentRow);
  void fillRow(int row, const PosLine& line);
  void showTotal();
  int currentIndex() const;
  void AddProductRow(const QString& text);
  void setQnt(int index, double qnt);
  void moveCurrent(int step);
  void keyDown(sheet::KeyDownEvent& event);

  PosDeal m_deal;
  QString m_dateOnFocus;

  QLabel* lblSaleNo;
  DateField* hdDate;
  CodeCombo* hcmbSHouse;
  ucFindBox* fbCust;
  CaptionPanel* pnlBaln;
  CaptionPanel* pnlTot;
  TextField* txtInput;
  LineGrid* m_lines = nullptr;
};
