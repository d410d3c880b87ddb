#pragma once

#include "reports/ui/ReportForm.h"

// "매출처 원장" and "매입처 원장": each customer's carry into the period, its
// slip lines (one by one, per day and product, or per day: optSUMType) and
// receipts or payments, with the balance after every row, a subtotal per
// customer and the carry and closing totals (reports/ledgers/ledger.h).
// The info strip shows the customer of the current row. Opened from the
// main menu for a side (InitForm: 1 sale, 0 purchase); "기간:" unticked
// lists the whole history.
class FrmRPT_ledger : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_ledger(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup ledgerSetup();
};
