/*
 * Registers a factory by name for each of the four customer windows, and links the customer kind
 * of find box to CustomerPicker for searching and to CustomerRegisterEditor for registering a
 * typed word.
 */
#include "masters/customers/ui/cust_windows.h"

#include "business/ui/ucFindBox.h"
#include "common/ui/forms.h"
#include "core/text.h"
#include "masters/customers/ui/FrmCust_admin.h"
#include "masters/customers/ui/FrmCust_memo.h"
#include "masters/customers/ui/FrmCust_save.h"
#include "masters/customers/ui/FrmCust_sel.h"
#include "masters/customers/ui/select_customer.h"

void RegisterCustomerWindows() {
  RegisterFormFactory(QStringLiteral("FrmCust_admin"), [] { return new FrmCust_admin; });
  RegisterFormFactory(QStringLiteral("FrmCust_save"), [] { return new FrmCust_save; });
  RegisterFormFactory(QStringLiteral("FrmCust_sel"), [] { return new FrmCust_sel; });
  RegisterFormFactory(QStringLiteral("FrmCust_memo"), [] { return new FrmCust_memo; });
  // Every customer find box searches as SelectCustomer does; a customer it
  // registers starts on the box's trade side.
  RegisterFindPicker(FindCustomer, CustomerPicker,
                     [](const QString& word, const QString& side, QWidget* anchor, int alignment) {
                       // Only the leading number of the box's side string is taken as the new
                       // customer's trade side.
                       return CustomerRegisterEditor(word, int(LeadingNumber(side)), anchor,
                                                     alignment);
                     });
}
