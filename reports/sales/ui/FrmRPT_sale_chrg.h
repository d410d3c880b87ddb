#pragma once

#include "reports/ui/ReportForm.h"

// "담당별 매출현황" and "담당별 매입현황": the ordinary lines of a period
// summed per person in charge of the customer, and per customer, product,
// day or month; customers without a valid person in charge under "미지정",
// so that no line is lost.
class FrmRPT_sale_chrg : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_chrg(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup chargeSetup();
};
