#pragma once

#include "reports/ui/ReportForm.h"

// "제품별 생산원가 조회": the material cost of one unit of each manufactured
// product by its bill of material, a subtotal per product
// (reports/stock/production.h).
class FrmRPT_make_cost : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_make_cost(QWidget* parent = nullptr);
  static Setup costSetup();
};

// "제품별 생산현황": the production entries of a period with the components
// each consumed, under two header rows, and the quantity produced counted
// once per entry (reports/stock/production.h).
class FrmRPT_make_pd : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_make_pd(QWidget* parent = nullptr);
  static Setup listSetup();
};
