/*
 * Maps each maintenance tool's window name to a factory, so the main window can open the seven
 * tools by name.
 */
#include "tools/ui/tool_windows.h"

#include "common/ui/forms.h"
#include "tools/ui/FrmTool_CalcCost.h"
#include "tools/ui/FrmTool_ClearAll.h"
#include "tools/ui/FrmTool_LockMon.h"
#include "tools/ui/FrmTool_NTSetup.h"
#include "tools/ui/FrmTool_Repair.h"
#include "tools/ui/FrmTool_SCED.h"
#include "tools/ui/FrmTool_SMS.h"

void RegisterToolWindows() {
  // Each factory builds a new window on every call, and each registered name is spelled as its
  // class name.
  RegisterFormFactory(QStringLiteral("FrmTool_NTSetup"), [] { return new FrmTool_NTSetup; });
  RegisterFormFactory(QStringLiteral("FrmTool_SCED"), [] { return new FrmTool_SCED; });
  RegisterFormFactory(QStringLiteral("FrmTool_SMS"), [] { return new FrmTool_SMS; });
  RegisterFormFactory(QStringLiteral("FrmTool_CalcCost"), [] { return new FrmTool_CalcCost; });
  RegisterFormFactory(QStringLiteral("FrmTool_LockMon"), [] { return new FrmTool_LockMon; });
  RegisterFormFactory(QStringLiteral("FrmTool_Repair"), [] { return new FrmTool_Repair; });
  RegisterFormFactory(QStringLiteral("FrmTool_ClearAll"), [] { return new FrmTool_ClearAll; });
}
