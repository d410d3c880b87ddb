#include "slips/samples/ui/sample_windows.h"

#include "common/ui/forms.h"
#include "slips/samples/ui/FrmSlip_invn.h"
#include "slips/samples/ui/FrmSlip_samp.h"

void RegisterSampleWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_samp"), [] { return new FrmSlip_samp; });
  // No menu opens it: the stock report does, by name, with SetFormMode.
  RegisterFormFactory(QStringLiteral("FrmSlip_invn"), [] { return new FrmSlip_invn; });
}
