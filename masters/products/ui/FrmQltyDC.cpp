/*
 * The material discount window: the Material kind of the discount-rate form, with its Excel button
 * hidden and a "재질관리" button that edits the material list and then reloads the grid.
 */
#include "masters/products/ui/FrmQltyDC.h"

#include "common/ui/CommandButton.h"
#include "masterdata/ui/frmCommSprEdit.h"

FrmQltyDC::FrmQltyDC(QWidget* parent) : DiscountRateForm(DiscountRates::Kind::Material, parent) {
  button(QStringLiteral("btnExcel"))->setVisible(false);
  CommandButton* materials = addButton(QStringLiteral("btnQlty"), QStringLiteral("재질관리"));
  connect(materials, &QPushButton::clicked, this, &FrmQltyDC::EditMaterials);
}

void EditMaterialList(QWidget* parent) {
  frmCommSprEdit editor(parent);
  editor.SetFormMode(QStringLiteral("재질관리"), QStringLiteral("qlty"), QStringLiteral("code"),
                     QStringLiteral("name"), QStringLiteral("code > 1"));
  ShowModal(&editor);
}

void FrmQltyDC::EditMaterials() {
  EditMaterialList(this);
  // Reread so that materials added or renamed in the editor appear at once.
  Refresh_Sheet();
}
