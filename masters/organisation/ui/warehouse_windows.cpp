/*
 * Registers factories for the warehouse list, editor and picker under their class names; no
 * find-box picker is registered here.
 */
#include "common/ui/forms.h"
#include "masters/organisation/ui/FrmSHouse_admin.h"
#include "masters/organisation/ui/FrmSHouse_save.h"
#include "masters/organisation/ui/FrmSHouse_sel.h"
#include "masters/organisation/ui/org_windows.h"

void RegisterWarehouseWindows() {
  RegisterFormFactory(QStringLiteral("FrmSHouse_admin"), [] { return new FrmSHouse_admin; });
  RegisterFormFactory(QStringLiteral("FrmSHouse_save"), [] { return new FrmSHouse_save; });
  RegisterFormFactory(QStringLiteral("FrmSHouse_sel"), [] { return new FrmSHouse_sel; });
}
