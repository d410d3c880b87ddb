#include "core/ui/app_flow.h"

// Stand-in until the main window is built.
int RunProgram(int, char**) { return 0; }
void ContinueAfterLogin() {}
void EndProgram() {}
