#pragma once

#include "reports/ui/ReportForm.h"

// "월별 매출현황" and "월별 매입현황": supply amounts or quantities of a
// period, one column per month, for the whole business or per person in
// charge, customer or product, the row total in front of the months. A
// period that ends before it starts is refused, the grid left as it was.
class FrmRPT_sale_month : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_month(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup monthSetup();
};
