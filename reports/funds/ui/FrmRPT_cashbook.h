#pragma once

#include "reports/ui/ReportForm.h"

// "계정별 입출현황": the cash book's entries of a period by account, with a
// subtotal per account (reports/funds/cash_reports.h). The cash-book
// window's list button opens it; an open one comes forward as it is.
class FrmRPT_cashbook : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_cashbook(QWidget* parent = nullptr);
  static Setup cashBookSetup();
};
