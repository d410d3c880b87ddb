#pragma once

#include "reports/ui/ReportForm.h"

// "현금 출납장": the cash movements of a period with the carry
// "[전기이월]", the balance after every row, a subtotal per day of two or
// more movements and the final balance (reports/funds/cash_reports.h).
// Opened from its menu item, or by the fund summary with its period.
class FrmRPT_fund_dtl1 : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_fund_dtl1(QWidget* parent = nullptr);
  static Setup journalSetup();
};
