#pragma once

#include "reports/ui/ReportForm.h"

// "당일 출고분 재고": what went out of the place's warehouses in a
// period (today, as it opens) and the stock left of it
// (reports/stock/today_outgoing.h).
class FrmRPT_todayInvn : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_todayInvn(QWidget* parent = nullptr);
  static Setup todaySetup();
};
