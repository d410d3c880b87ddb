/*
 * Registers the production window's factory under the name FrmSlip_make.
 */
#include "slips/production/ui/production_windows.h"

#include "common/ui/forms.h"
#include "slips/production/ui/FrmSlip_make.h"

void RegisterProductionWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_make"), [] { return new FrmSlip_make; });
}
