/*
 * Registers a factory that makes a new FrmSlip_inout form on each call.
 */
#include "slips/cashbook/ui/cashbook_windows.h"

#include "common/ui/forms.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"

void RegisterCashBookWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_inout"), [] { return new FrmSlip_inout; });
}
