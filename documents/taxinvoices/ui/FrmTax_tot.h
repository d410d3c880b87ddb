#pragma once

#include "reports/ui/ReportForm.h"

// "계산서 합계표": the recorded tax invoices of a period and business place
// summed per customer, sales beside purchases, for every kind or those
// issued from slips or written directly, and every, the tax-free or the
// taxable ones. "인쇄 F7" prints the period's purchase totals table, then
// the sales one, through the preview.
class FrmTax_tot : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmTax_tot(QWidget* parent = nullptr);
  static Setup totalsSetup();
};
