#pragma once

#include <QString>
#include <vector>

#include "documents/statements/statement_list.h"
#include "documents/statements/statement_run.h"
#include "documents/ui/TickListWindow.h"

namespace sheet {
struct KeyDownEvent;
}

// The columns of the statement list.
enum StatementCol {
  kStTick = 1,
  kStCustomer = 2,  // code, a blank and the name
  kStNumber = 3,    // the statement number, or "미발행"
  kStDate = 4,
  kStPName = 5,
  kStPNorm = 6,
  kStBoxes = 7,
  kStPieces = 8,  // loose pieces, or the whole quantity without a box split
  kStQnt = 9,
  kStPrice = 10,
  kStAmount = 11,
  kStTax = 12,
  kStDC = 13,
  kStTotal = 14,
  kStRemark = 15,  // typed for the print only
  kStCode = 16,    // the sales line's code: empty on total and subtotal rows
  kStPCode = 17,
  kStBCode = 18,
  kStUnit = 19,
  kStPack = 20,
  kStCCode = 21,
  kStPart = 22,  // the customer's trade side
  kStCols = 22
};

// "거래명세표 발행": the sales lines of a period gathered into transaction
// statements. It lists the unissued lines (or, with "발행내역(&L)", the
// issued ones by the date of their number), the user ticks lines and types
// a line remark, and "발행 F7" numbers the ticked lines one statement per
// customer and prints them as the options dialog says; in issued mode the
// numbers can be withdrawn (F4, Delete).
//
// Opened from the main menu, and by the sales slip editor for its day and
// customer in the automatic mode: it then lists, ticks everything, prints
// at once, and closes when nothing is left to issue.
class FrmPrn_sale : public TickListWindow {
  Q_OBJECT

 public:
  explicit FrmPrn_sale(QWidget* parent = nullptr);

  void Refresh_Sheet() override;

 protected:
  void addTotals() override;
  void deleteKey() override;
  void goOnTicked() override;

 private:
  // FrmPrn_sale.cpp: the window, its strip and keys
  void buildTop();

  // FrmPrn_sale_grid.cpp: the list
  void InitSheet();
  void fillRow(int row, const StatementLine& line);
  void InputRemark(int row);
  QString GetLineCode(int row) const;

  // FrmPrn_sale_print.cpp: numbering, printing, withdrawal
  void btnPrint_Click();
  // False when the selection was refused whole: nothing is numbered.
  bool SetDealListNo();
  void DeleteIssued();
  void PrintDealList();
  StatementRow rowOf(int row) const;

  int m_iPrnPriceChg = 0;  // 매출가변동인쇄, read when the window opens
  DocumentParty m_office;  // the supplier, read when the window opens
};
