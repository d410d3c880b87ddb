#pragma once

#include "reports/ui/ReportForm.h"

// "적정 보유량 미달현황": the stock of one warehouse of the session's place
// against the products' safety stock, with order quantities and prices the
// user may change in the list (tried out only, never saved), printed as the
// list or as an order sheet "발주서" of the rows with an order quantity
// (reports/stock/shortage.h).
class FrmRPT_safeInvn : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_safeInvn(QWidget* parent = nullptr);
  static Setup shortageSetup();
  // The order sheet's lines: the list's data rows with an order quantity,
  // columns 1 to 7 as the list shows them now.
  static ReportRows orderedRows(const ReportForm& window);
};
