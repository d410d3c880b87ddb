/*
 * Wraps the finance pickers for typed-word lookups. Each function builds a MasterPicker around a
 * new picker window and passes it to SelectRecord. For vehicles it goes instead to
 * SelectOrRegister, together with a factory for the vehicle editor.
 */
#include "masters/finance/ui/finance_select.h"

#include "masterdata/ui/MasterEditForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masters/finance/ui/FrmBNote_sel.h"
#include "masters/finance/ui/FrmDCar_save.h"
#include "masters/finance/ui/FrmDCar_sel.h"
#include "masters/finance/ui/FrmSaleType_sel.h"

QString SelectBillNote(const QString& word, QString& code, QWidget* anchor, int alignment) {
  QString fields;
  SelectRecord(QStringLiteral("어음"),
               std::make_unique<MasterPicker>(new FrmBNote_sel, anchor, alignment), word, code,
               fields, true);
  // Whatever SelectRecord left in `fields` is dropped when no code was taken.
  return code.isEmpty() ? QString() : fields;
}

QString SelectSaleType(const QString& word, QString& code, QWidget* anchor, int alignment) {
  QString name;
  SelectRecord(QStringLiteral("출고구분"),
               std::make_unique<MasterPicker>(new FrmSaleType_sel, anchor, alignment), word, code,
               name, false);
  // As with bills, the name counts only when a code was taken.
  return code.isEmpty() ? QString() : name;
}

std::unique_ptr<PickerWindow> DelCarPicker(QWidget* anchor, int alignment) {
  return std::make_unique<MasterPicker>(new FrmDCar_sel, anchor, alignment);
}

QString SelectDelCar(const QString& word, QString& code, QWidget* anchor, int alignment,
                     bool offerNew) {
  // QString() fills the unnamed argument. The factory captures word, anchor and alignment by
  // value, so it can still run after this function returns, and it builds a new FrmDCar_save each
  // time.
  return SelectOrRegister(QStringLiteral("운행차량"), DelCarPicker(anchor, alignment), word, code,
                          offerNew, QString(), [=] {
                            return std::make_unique<MasterRegisterEditor>(new FrmDCar_save, word,
                                                                          anchor, alignment);
                          });
}
