#include "slips/orders/ui/order_windows.h"

#include "common/ui/forms.h"
#include "slips/orders/ui/FrmSlip_ord.h"

void RegisterOrderWindows() {
  // The slip editor's order button and the order menu open it by this name.
  RegisterFormFactory(QStringLiteral("FrmSlip_ord"), [] { return new FrmSlip_ord; });
}
