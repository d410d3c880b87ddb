/*
 * Registers a factory for each of the seven product windows under its class name. It then
 * registers the product kind of the find boxes: a picker that searches before it makes any window,
 * and an editor that registers a typed word as a new product.
 */
#include "masters/products/ui/product_windows.h"

#include "business/ui/ucFindBox.h"
#include "common/ui/forms.h"
#include "masters/products/ui/FrmInvnBase_spr.h"
#include "masters/products/ui/FrmMltyPrice.h"
#include "masters/products/ui/FrmPClsDC.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "masters/products/ui/FrmQltyDC.h"
#include "masters/products/ui/select_product.h"

void RegisterProductWindows() {
  RegisterFormFactory(QStringLiteral("FrmProd_save"), [] { return new FrmProd_save; });
  RegisterFormFactory(QStringLiteral("FrmProd_sel"), [] { return new FrmProd_sel; });
  RegisterFormFactory(QStringLiteral("FrmMltyPrice"), [] { return new FrmMltyPrice; });
  RegisterFormFactory(QStringLiteral("FrmProd_admin"), [] { return new FrmProd_admin; });
  RegisterFormFactory(QStringLiteral("FrmInvnBase_spr"), [] { return new FrmInvnBase_spr; });
  RegisterFormFactory(QStringLiteral("FrmPClsDC"), [] { return new FrmPClsDC; });
  RegisterFormFactory(QStringLiteral("FrmQltyDC"), [] { return new FrmQltyDC; });
  // Every product find box searches as SelectProduct does, with its
  // FilterVal as the picker's options.
  RegisterFindPicker(
      FindProduct, [](QWidget* anchor, int alignment) { return ProductPicker(anchor, alignment); },
      [](const QString& word, const QString&, QWidget* anchor, int alignment) {
        // The find box's second argument is ignored, so the editor always opens with the word and
        // no class.
        return ProductRegisterEditor(word, anchor, alignment);
      });
}
