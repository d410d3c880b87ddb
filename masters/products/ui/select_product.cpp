#include "masters/products/ui/select_product.h"

#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masters/products/ui/FrmProd_save.h"
#include "masters/products/ui/FrmProd_sel.h"

std::unique_ptr<PickerWindow> ProductPicker(QWidget* anchor, int alignment) {
  return std::make_unique<MasterPicker>(new FrmProd_sel, anchor, alignment);
}

std::unique_ptr<RegisterEditor> ProductRegisterEditor(const QString& word, QWidget* anchor,
                                                      int alignment) {
  // A product registered from a search starts without a class.
  return std::make_unique<MasterRegisterEditor>(new FrmProd_save, word, anchor, alignment,
                                                QVariant(QString()));
}

QString SelectProduct(const QString& word, QString& code, QWidget* anchor, int alignment,
                      bool offerNew, bool raw, const QString& options) {
  return SelectProductRecord(ProductPicker(anchor, alignment), word, code, offerNew, raw, options,
                             [=] { return ProductRegisterEditor(word, anchor, alignment); });
}
