/*
 * Registers a factory that builds the balance report window under its form name.
 */
#include "reports/balances/ui/balance_windows.h"

#include "common/ui/forms.h"
#include "reports/balances/ui/FrmRPT_baln.h"

void RegisterBalanceWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_baln"), [] { return new FrmRPT_baln; });
}
