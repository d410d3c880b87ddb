/*
 * Registers the place list, editor and picker factories under their class names;
 * RegisterOrganisationWindows runs the place, warehouse and staff registrations in that order.
 */
#include "masters/organisation/ui/org_windows.h"

#include "common/ui/forms.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "masters/organisation/ui/FrmOffice_save.h"
#include "masters/organisation/ui/FrmOffice_sel.h"

void RegisterOrganisationWindows() {
  RegisterPlaceWindows();
  RegisterWarehouseWindows();
  RegisterStaffWindows();
}

void RegisterPlaceWindows() {
  RegisterFormFactory(QStringLiteral("FrmOffice_admin"), [] { return new FrmOffice_admin; });
  RegisterFormFactory(QStringLiteral("FrmOffice_save"), [] { return new FrmOffice_save; });
  RegisterFormFactory(QStringLiteral("FrmOffice_sel"), [] { return new FrmOffice_sel; });
}
