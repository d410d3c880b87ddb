#include "documents/taxinvoices/ui/taxinvoice_windows.h"

#include "common/ui/forms.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"

void RegisterTaxInvoiceWindows() {
  RegisterFormFactory(QStringLiteral("FrmPrn_tax"), [] { return new FrmPrn_tax; });
}
