#pragma once

#include "reports/ui/ReportForm.h"

// "거래처별 매입매출 집계": per customer the payable and receivable carried
// into the period, the period's purchases, payments, sales and receipts,
// the balances at its end and their offset (reports/ledgers/salebuy.h).
// "상세화면", or a double click on a customer's row, opens the book
// (FrmRPT_salebuy_dtl) on that customer and the period of the listing.
class FrmRPT_salebuy_sum : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_salebuy_sum(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup summarySetup();

 private:
  void OpenBook();  // btnCallSum
};
