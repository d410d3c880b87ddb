#pragma once

#include "reports/ui/ReportForm.h"

// "거래처별 매입매출장": per customer its carry row "[전기이월]" and a row per
// day it traded, with the running payable and receivable and their offset,
// a subtotal per customer and the closing totals
// (reports/ledgers/salebuy.h). "집계화면" shows the summary
// (FrmRPT_salebuy_sum), which opens this book on one of its customers.
class FrmRPT_salebuy_dtl : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_salebuy_dtl(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup bookSetup();

 private:
  void OpenSummary();  // btnCallSum
};
