#include "masters/organisation/ui/org_windows.h"

void RegisterWarehouseWindows() {}
