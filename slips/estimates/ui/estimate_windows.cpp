/*
 * Registers the estimate window under its design name with a factory for new instances, then
 * registers the estimate reports.
 */
#include "slips/estimates/ui/estimate_windows.h"

#include "common/ui/forms.h"
#include "slips/estimates/estimate_print.h"
#include "slips/estimates/ui/FrmSlip_esti.h"

void RegisterEstimateWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_esti"), [] { return new FrmSlip_esti; });
  estimate::RegisterEstimateReports();
}
