#pragma once

#include "reports/ui/ReportForm.h"

// "상품별 매출현황" and "상품별 매입현황": the ordinary lines of a period
// summed per product as recorded, and per customer, day or month, with
// subtotals per product code.
class FrmRPT_sale_prod : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_prod(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup productSetup();
};
