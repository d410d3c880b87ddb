/*
 * Registers a factory that builds a new FrmPrn_sale under its design name.
 */
#include "documents/statements/ui/statement_windows.h"

#include "common/ui/forms.h"
#include "documents/statements/ui/FrmPrn_sale.h"

void RegisterStatementWindows() {
  RegisterFormFactory(QStringLiteral("FrmPrn_sale"), [] { return new FrmPrn_sale; });
}
