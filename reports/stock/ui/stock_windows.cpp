/*
 * Makes the stock and production report windows reachable by name. Each window class gets a
 * factory registered under its name string, and each call of that factory creates a new window of
 * the class with no parent. Nothing is built until a factory is called.
 */
#include "reports/stock/ui/stock_windows.h"

#include "common/ui/forms.h"
#include "reports/stock/ui/FrmRPT_invn.h"
#include "reports/stock/ui/FrmRPT_invnIO.h"
#include "reports/stock/ui/FrmRPT_invnedit.h"
#include "reports/stock/ui/FrmRPT_make.h"
#include "reports/stock/ui/FrmRPT_safeInvn.h"
#include "reports/stock/ui/FrmRPT_todayInvn.h"

void RegisterStockReportWindows() {
  RegisterFormFactory(QStringLiteral("FrmRPT_invn"), [] { return new FrmRPT_invn; });
  RegisterFormFactory(QStringLiteral("FrmRPT_invnIO"), [] { return new FrmRPT_invnIO; });
  RegisterFormFactory(QStringLiteral("FrmRPT_todayInvn"), [] { return new FrmRPT_todayInvn; });
  // The production cost and production list windows are two classes from one header, each
  // registered under its own name.
  RegisterFormFactory(QStringLiteral("FrmRPT_make_cost"), [] { return new FrmRPT_make_cost; });
  RegisterFormFactory(QStringLiteral("FrmRPT_make_pd"), [] { return new FrmRPT_make_pd; });
  RegisterFormFactory(QStringLiteral("FrmRPT_invnedit"), [] { return new FrmRPT_invnedit; });
  RegisterFormFactory(QStringLiteral("FrmRPT_safeInvn"), [] { return new FrmRPT_safeInvn; });
}
