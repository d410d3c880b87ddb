#pragma once

#include "reports/ui/ReportForm.h"

// "일자별 매출현황" and "일자별 매입현황": the ordinary lines of a period
// day by day, line by line or summed per customer or per recorded product
// and day, all lines or without returns or the returns alone ("반품 내역서"
// on paper, their figures turned positive). The slip editor's F6 opens it
// on a customer's returns (presetFilter optFilter), listed at once.
class FrmRPT_sale_date : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_date(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup dateSetup();
};
