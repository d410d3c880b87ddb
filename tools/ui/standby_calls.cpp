#include "tools/ui/standby_calls.h"

// Stand-in until the stand-by queue is built.
void AddStandbyCall(const QString&) {}
QString PopStandbyCall() { return QString(); }
void AddSeeIdLog(const QString&) {}
void CloseStandbyWindows() {}
