#include "tools/backup.h"

// Stand-in until backup launching is built.
bool ExecBackUp(int, bool, const QString&) { return false; }
bool ExecRestore(int, const QString&) { return false; }
bool IsBackUpStarted() { return false; }
void ResetBackUpStarted() {}
