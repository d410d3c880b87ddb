/*
 * Registers factories that create the receipt and payment slip window and its list under their
 * class names.
 */
#include "slips/receipts/ui/recv_windows.h"

#include "common/ui/forms.h"
#include "slips/receipts/ui/FrmRecv_sel.h"
#include "slips/receipts/ui/FrmSlip_recv.h"

void RegisterReceiptWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_recv"), [] { return new FrmSlip_recv; });
  RegisterFormFactory(QStringLiteral("FrmRecv_sel"), [] { return new FrmRecv_sel; });
}
