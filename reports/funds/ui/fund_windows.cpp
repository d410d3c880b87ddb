#include "reports/funds/ui/fund_windows.h"

#include "common/ui/forms.h"
#include "reports/funds/ui/FrmRPT_cashbook.h"
#include "reports/funds/ui/FrmRPT_fund_dtl1.h"

void RegisterFundWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_cashbook"), [] { return new FrmRPT_cashbook; });
  RegisterFormFactory(QStringLiteral("FrmRPT_fund_dtl1"), [] { return new FrmRPT_fund_dtl1; });
}
