#pragma once

#include "masters/products/ui/DiscountRateForm.h"

// "재질별 할인설정": a customer's unit-price multiplier per material (two
// decimals), which a slip line takes when its class has no percentage.
// "재질관리" keeps the list of materials (the system materials 0 and 1
// stay out of it and out of the grid). The grid is exported with F8 only.
class FrmQltyDC : public DiscountRateForm {
  Q_OBJECT

 public:
  explicit FrmQltyDC(QWidget* parent = nullptr);

  // btnQlty: the materials in the code-table editor, then the list again.
  void EditMaterials();
};

// "재질관리": the list of materials in the code-table editor, modal over
// `parent`; the system materials 0 and 1 stay out of it.
void EditMaterialList(QWidget* parent);
