#include "slips/pos/ui/pos_windows.h"

#include "common/ui/forms.h"
#include "slips/pos/ui/FrmSlip_pos.h"

void RegisterPosWindows() {
  // The menu item, the toolbar button and start screen 5 open it by this name.
  RegisterFormFactory(QStringLiteral("FrmSlip_pos"), [] { return new FrmSlip_pos; });
}
