/*
 * Makes the stock-move window creatable by its design name.
 */
#include "slips/moves/ui/move_windows.h"

#include "common/ui/forms.h"
#include "slips/moves/ui/FrmSlip_invnmove.h"

void RegisterMoveWindows() {
  RegisterFormFactory(QStringLiteral("FrmSlip_invnmove"), [] { return new FrmSlip_invnmove; });
}
