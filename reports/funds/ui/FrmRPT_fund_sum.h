#pragma once

#include "reports/ui/ReportForm.h"

// "자금현황": money in and out of a period per settlement kind and
// sub-account ("계정별로 상세히 보기": per account too), with a subtotal per
// kind of two or more rows (reports/funds/fund_reports.h). A double click
// or "상세내역" opens the row's detail for the same period: the cash
// journal for cash, the fund detail of its kind and sub-account otherwise,
// each afresh in place of an open one.
class FrmRPT_fund_sum : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_fund_sum(QWidget* parent = nullptr);
  static Setup summarySetup();

  // The detail of the current row; nothing on a subtotal or total row.
  void OpenDetail();
};
