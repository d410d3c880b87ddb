#pragma once

#include "masters/products/ui/DiscountRateForm.h"

// "대분류별 할인설정": a customer's discount percentage per product class,
// whole numbers, which a slip line of that class takes when it has no
// discount of its own.
class FrmPClsDC : public DiscountRateForm {
  Q_OBJECT

 public:
  explicit FrmPClsDC(QWidget* parent = nullptr)
      : DiscountRateForm(DiscountRates::Kind::Class, parent) {}
};
