#include "app/windows.h"

#include "masters/customers/ui/cust_windows.h"
#include "masters/organisation/ui/org_windows.h"

void RegisterAppWindows() {
  // One registration per area beyond the core, as each area is built.
  RegisterOrganisationWindows();
  RegisterCustomerWindows();
}
