/*
 * Registers every finance window under its name through RegisterFormFactory, so each can be built
 * from that name. It also connects the vehicle find box to the vehicle picker.
 */
#include "masters/finance/ui/finance_windows.h"

#include "business/ui/ucFindBox.h"
#include "common/ui/forms.h"
#include "masters/finance/ui/FrmAcnt_save.h"
#include "masters/finance/ui/FrmAcnt_sel.h"
#include "masters/finance/ui/FrmBBook_admin.h"
#include "masters/finance/ui/FrmBBook_save.h"
#include "masters/finance/ui/FrmBBook_sel.h"
#include "masters/finance/ui/FrmBNote_save.h"
#include "masters/finance/ui/FrmBNote_sel.h"
#include "masters/finance/ui/FrmCRCard_admin.h"
#include "masters/finance/ui/FrmCRCard_save.h"
#include "masters/finance/ui/FrmCRCard_sel.h"
#include "masters/finance/ui/FrmDCar_admin.h"
#include "masters/finance/ui/FrmDCar_save.h"
#include "masters/finance/ui/FrmDCar_sel.h"
#include "masters/finance/ui/FrmSTL_sel.h"
#include "masters/finance/ui/FrmSaleType_sel.h"
#include "masters/finance/ui/finance_select.h"

namespace {

// Each factory builds a new window with its default arguments. The key is the text passed in,
// which here is written to match the class name.
template <typename Window>
void add(const char* name) {
  RegisterFormFactory(QLatin1String(name), [] { return new Window; });
}

}  // namespace

// Until this runs, none of these windows can be built by name and the vehicle find box has no
// picker.
void RegisterFinanceWindows() {
  add<FrmBBook_admin>("FrmBBook_admin");
  add<FrmBBook_save>("FrmBBook_save");
  add<FrmBBook_sel>("FrmBBook_sel");
  add<FrmCRCard_admin>("FrmCRCard_admin");
  add<FrmCRCard_save>("FrmCRCard_save");
  add<FrmCRCard_sel>("FrmCRCard_sel");
  add<FrmBNote_save>("FrmBNote_save");
  add<FrmBNote_sel>("FrmBNote_sel");
  add<FrmAcnt_save>("FrmAcnt_save");
  add<FrmAcnt_sel>("FrmAcnt_sel");
  add<FrmDCar_admin>("FrmDCar_admin");
  add<FrmDCar_save>("FrmDCar_save");
  add<FrmDCar_sel>("FrmDCar_sel");
  add<FrmSTL_sel>("FrmSTL_sel");
  add<FrmSaleType_sel>("FrmSaleType_sel");
  // A vehicle find box resolves a typed car number; it never registers.
  RegisterFindPicker(FindDelCar, DelCarPicker);
}
