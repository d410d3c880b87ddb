#include "tools/ui/tool_windows.h"

#include "common/ui/forms.h"
#include "tools/ui/FrmTool_CalcCost.h"
#include "tools/ui/FrmTool_NTSetup.h"

void RegisterToolWindows() {
  RegisterFormFactory(QStringLiteral("FrmTool_NTSetup"), [] { return new FrmTool_NTSetup; });
  RegisterFormFactory(QStringLiteral("FrmTool_CalcCost"), [] { return new FrmTool_CalcCost; });
}
