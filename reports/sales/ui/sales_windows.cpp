/*
 * Maps each of the six sales report window names to a factory that builds a new form of the
 * matching class, so the shared form registry can open any of these reports by name.
 */
#include "reports/sales/ui/sales_windows.h"

#include "common/ui/forms.h"
#include "reports/sales/ui/FrmRPT_sale_chrg.h"
#include "reports/sales/ui/FrmRPT_sale_cust.h"
#include "reports/sales/ui/FrmRPT_sale_date.h"
#include "reports/sales/ui/FrmRPT_sale_month.h"
#include "reports/sales/ui/FrmRPT_sale_pcls.h"
#include "reports/sales/ui/FrmRPT_sale_prod.h"

// Each key string equals the class name of the form its lambda builds. The lambdas capture
// nothing, so a form is only built when its window is asked for.
void RegisterSalesReportWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_date"), [] { return new FrmRPT_sale_date; });
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_cust"), [] { return new FrmRPT_sale_cust; });
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_prod"), [] { return new FrmRPT_sale_prod; });
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_chrg"), [] { return new FrmRPT_sale_chrg; });
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_month"), [] { return new FrmRPT_sale_month; });
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_pcls"), [] { return new FrmRPT_sale_pcls; });
}
