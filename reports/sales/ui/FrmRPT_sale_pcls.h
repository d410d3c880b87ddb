#pragma once

#include "reports/ui/ReportForm.h"

// "대분류별 매출현황" and "대분류별 매입현황": the ordinary lines of a
// period, by the lines' own place, summed per product class; a header click
// sorts, the total row staying last.
class FrmRPT_sale_pcls : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_sale_pcls(QWidget* parent = nullptr);

  // The setup of the window, for its tests and the menu's.
  static Setup classSetup();
};
