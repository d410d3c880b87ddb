/*
 * Binds each window's name to a factory that builds it, so the ledger, the summary and the book
 * can be created by the names the menu and ShowSaleBuyWindow use.
 */
#include "reports/ledgers/ui/ledger_windows.h"

#include "common/ui/forms.h"
#include "reports/ledgers/ui/FrmRPT_ledger.h"
#include "reports/ledgers/ui/FrmRPT_salebuy_dtl.h"
#include "reports/ledgers/ui/FrmRPT_salebuy_sum.h"

void RegisterLedgerWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_ledger"), [] { return new FrmRPT_ledger; });
  RegisterFormFactory(QStringLiteral("FrmRPT_salebuy_sum"), [] { return new FrmRPT_salebuy_sum; });
  RegisterFormFactory(QStringLiteral("FrmRPT_salebuy_dtl"), [] { return new FrmRPT_salebuy_dtl; });
}
