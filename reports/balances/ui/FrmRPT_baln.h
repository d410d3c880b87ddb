#pragma once

#include "reports/ui/ReportForm.h"

// "미수금 현황" and "미불금 현황": per customer of one trade side the
// balance carried into a period, the period's slips, the receipts or
// payments and the balance at its end (reports/balances/balances.h), with
// the customer's remarks, representative and address in the info strip
// below the grid. Opened from the main menu for a side (InitForm: 1
// receivables, 0 payables); the grid sorts by a click on a column header.
//
// "잔액0포함" lists the build shown again with or without the customers
// whose balance is 0 (built again when the period or a filter changed
// since); "동시거래처 제외" builds again. Both are remembered, for either
// side alike.
class FrmRPT_baln : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_baln(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup balanceSetup();

 private:
  void OpenBook();  // btnCallBothB
};
