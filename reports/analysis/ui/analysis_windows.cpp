#include "reports/analysis/ui/analysis_windows.h"

#include "common/ui/forms.h"
#include "reports/analysis/ui/FrmRPT_profit.h"
#include "reports/analysis/ui/FrmRPT_recv_cust.h"
#include "reports/analysis/ui/FrmRPT_spec_price.h"

void RegisterAnalysisWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_spec_price"), [] { return new FrmRPT_spec_price; });
  RegisterFormFactory(QStringLiteral("FrmRPT_profit"), [] { return new FrmRPT_profit; });
  RegisterFormFactory(QStringLiteral("FrmRPT_recv_cust"), [] { return new FrmRPT_recv_cust; });
}
