/*
 * Registers a factory under each of the four tax-invoice window names, so the registry can create
 * FrmPrn_tax, FrmTax_buy, FrmTax_immd and FrmTax_tot by name, then registers the totals reports.
 */
#include "documents/taxinvoices/ui/taxinvoice_windows.h"

#include "common/ui/forms.h"
#include "documents/taxinvoices/tax_totals.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"
#include "documents/taxinvoices/ui/FrmTax_buy.h"
#include "documents/taxinvoices/ui/FrmTax_immd.h"
#include "documents/taxinvoices/ui/FrmTax_tot.h"

void RegisterTaxInvoiceWindows() {
  RegisterFormFactory(QStringLiteral("FrmPrn_tax"), [] { return new FrmPrn_tax; });
  RegisterFormFactory(QStringLiteral("FrmTax_buy"), [] { return new FrmTax_buy; });
  RegisterFormFactory(QStringLiteral("FrmTax_immd"), [] { return new FrmTax_immd; });
  RegisterFormFactory(QStringLiteral("FrmTax_tot"), [] { return new FrmTax_tot; });
  RegisterTaxTotalsReports();
}
