/*
 * Registers, under its form name, a factory for each analysis report window, so menu code and
 * other forms can create them by name; each factory builds its window with default arguments.
 */
#include "reports/analysis/ui/analysis_windows.h"

#include "common/ui/forms.h"
#include "reports/analysis/ui/FrmRPT_Cartage.h"
#include "reports/analysis/ui/FrmRPT_profit.h"
#include "reports/analysis/ui/FrmRPT_recv_cust.h"
#include "reports/analysis/ui/FrmRPT_sale_editlog.h"
#include "reports/analysis/ui/FrmRPT_samp.h"
#include "reports/analysis/ui/FrmRPT_customer_prices.h"

void RegisterAnalysisWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_spec_price"), [] { return new FrmRPT_spec_price; });
  // With its default arguments FrmRPT_profit gets an empty updater, so it falls back to the
  // progress-window cost calculation.
  RegisterFormFactory(QStringLiteral("FrmRPT_profit"), [] { return new FrmRPT_profit; });
  RegisterFormFactory(QStringLiteral("FrmRPT_recv_cust"), [] { return new FrmRPT_recv_cust; });
  // These strings are the keys that FindForm, CreateForm and HasFormFactory look up, so each must
  // match the form name exactly.
  RegisterFormFactory(QStringLiteral("FrmRPT_sale_editlog"),
                      [] { return new FrmRPT_sale_editlog; });
  RegisterFormFactory(QStringLiteral("FrmRPT_Cartage"), [] { return new FrmRPT_Cartage; });
  RegisterFormFactory(QStringLiteral("FrmRPT_samp"), [] { return new FrmRPT_samp; });
}
