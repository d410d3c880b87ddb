/*
 * Registers the sales slip window's factory under its design name.
 */
#include "slips/trade/ui/trade_windows.h"

#include "common/ui/forms.h"
#include "slips/trade/ui/FrmSlip_sale.h"

void RegisterTradeWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_sale"), [] { return new FrmSlip_sale; });
}
