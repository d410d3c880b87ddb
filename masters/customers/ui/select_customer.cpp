/*
 * Builds the customer picker and the customer editor that registers a new customer, and joins them
 * into one find-or-create call through SelectOrRegister. That call gets the picker, the typed
 * word, the code to fill, the side as text and a factory for the editor.
 */
#include "masters/customers/ui/select_customer.h"

#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masters/customers/ui/FrmCust_save.h"
#include "masters/customers/ui/FrmCust_sel.h"

std::unique_ptr<PickerWindow> CustomerPicker(QWidget* anchor, int alignment) {
  return std::make_unique<MasterPicker>(new FrmCust_sel, anchor, alignment);
}

std::unique_ptr<RegisterEditor> CustomerRegisterEditor(const QString& word, int side,
                                                       QWidget* anchor, int alignment) {
  return std::make_unique<MasterRegisterEditor>(new FrmCust_save, word, anchor, alignment,
                                                QVariant(side));
}

QString SelectCustomer(const QString& word, QString& code, int side, QWidget* anchor, int alignment,
                       bool offerNew) {
  // The lambda captures by value, so it still holds the same word, side and placement as the
  // search whenever SelectOrRegister calls it. The editor is only made when that happens.
  return SelectOrRegister(QStringLiteral("거래처"), CustomerPicker(anchor, alignment), word, code,
                          offerNew, QString::number(side),
                          [=] { return CustomerRegisterEditor(word, side, anchor, alignment); });
}
