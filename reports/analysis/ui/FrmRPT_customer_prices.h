#pragma once

#include "reports/ui/ReportForm.h"

// "특별단가 리스트" and "특별할인 리스트" of either side: the special
// prices or discounts agreed for products and customers, applying from a
// date in the period; F4 or Delete on the grid releases the active one
// after a question.
class FrmRPT_spec_price : public ReportForm {
  Q_OBJECT

 public:
  explicit FrmRPT_spec_price(QWidget* parent = nullptr);

  static Setup specialSetup();
  // F4 and Delete: the active row's special price or discount deleted.
  void DeleteSelRec();
};
