#include "documents/taxinvoices/ui/taxinvoice_windows.h"

#include "common/ui/forms.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"
#include "documents/taxinvoices/ui/FrmTax_immd.h"

void RegisterTaxInvoiceWindows() {
  RegisterFormFactory(QStringLiteral("FrmPrn_tax"), [] { return new FrmPrn_tax; });
  RegisterFormFactory(QStringLiteral("FrmTax_immd"), [] { return new FrmTax_immd; });
}
