#include "tools/ui/tool_windows.h"

#include "common/ui/forms.h"
#include "tools/ui/FrmTool_CalcCost.h"
#include "tools/ui/FrmTool_NTSetup.h"
#include "tools/ui/FrmTool_SCED.h"
#include "tools/ui/FrmTool_SMS.h"

void RegisterToolWindows() {
  RegisterFormFactory(QStringLiteral("FrmTool_NTSetup"), [] { return new FrmTool_NTSetup; });
  RegisterFormFactory(QStringLiteral("FrmTool_SCED"), [] { return new FrmTool_SCED; });
  RegisterFormFactory(QStringLiteral("FrmTool_SMS"), [] { return new FrmTool_SMS; });
  RegisterFormFactory(QStringLiteral("FrmTool_CalcCost"), [] { return new FrmTool_CalcCost; });
}
