#pragma once

#include "reports/ui/ReportForm.h"

// "업체별 매출현황" and "업체별 매입현황": the ordinary lines of a period
// summed per customer, and per product, day or month, with subtotals per
// customer; the modes show their columns within the width of the name.
class FrmRPT_sale_cust : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_cust(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup customerSetup();
};
