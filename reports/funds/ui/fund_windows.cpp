/*
 * Registers a factory under each report window's class name, and each factory creates a new window
 * of that class. The seven windows covered are the bill notes, cash book, daily sum, both fund
 * details, the fund summary and the trade graph.
 */
#include "reports/funds/ui/fund_windows.h"

#include "common/ui/forms.h"
#include "reports/funds/ui/FrmRPT_billnote.h"
#include "reports/funds/ui/FrmRPT_cashbook.h"
#include "reports/funds/ui/FrmRPT_dailysum.h"
#include "reports/funds/ui/FrmRPT_fund_dtl1.h"
#include "reports/funds/ui/FrmRPT_fund_dtl2.h"
#include "reports/funds/ui/FrmRPT_fund_sum.h"
#include "reports/funds/ui/FrmRPT_graph.h"

void RegisterFundWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_billnote"), [] { return new FrmRPT_billnote; });
  RegisterFormFactory(QStringLiteral("FrmRPT_cashbook"), [] { return new FrmRPT_cashbook; });
  RegisterFormFactory(QStringLiteral("FrmRPT_dailysum"), [] { return new FrmRPT_dailysum; });
  RegisterFormFactory(QStringLiteral("FrmRPT_fund_dtl1"), [] { return new FrmRPT_fund_dtl1; });
  RegisterFormFactory(QStringLiteral("FrmRPT_fund_dtl2"), [] { return new FrmRPT_fund_dtl2; });
  RegisterFormFactory(QStringLiteral("FrmRPT_fund_sum"), [] { return new FrmRPT_fund_sum; });
  RegisterFormFactory(QStringLiteral("FrmRPT_graph"), [] { return new FrmRPT_graph; });
}
