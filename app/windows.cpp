#include "app/windows.h"

#include "common/ui/forms.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "masters/organisation/ui/FrmOffice_save.h"
#include "masters/organisation/ui/FrmOffice_sel.h"

void RegisterAppWindows() {
  // One RegisterFormFactory line per window of the areas beyond the core,
  // as each area is built.
  RegisterFormFactory(QStringLiteral("FrmOffice_admin"), [] { return new FrmOffice_admin; });
  RegisterFormFactory(QStringLiteral("FrmOffice_save"), [] { return new FrmOffice_save; });
  RegisterFormFactory(QStringLiteral("FrmOffice_sel"), [] { return new FrmOffice_sel; });
}
