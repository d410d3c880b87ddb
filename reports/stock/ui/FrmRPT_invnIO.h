#pragma once

#include "reports/ui/ReportForm.h"

// "수불 현황": the stock in/out ledger of one place
// (reports/stock/inout_ledger.h), each product's carry, its receipts and
// outgoings with the balance after each, a subtotal per product and the
// totals.
class FrmRPT_invnIO : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_invnIO(QWidget* parent = nullptr);
  static Setup ledgerSetup();
};
