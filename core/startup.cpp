#include "core/startup.h"

// Stand-in until start-up is built.
bool InitApp() { return false; }
void DestroyApp() {}
bool ChkDBpatch() { return false; }
bool OpenDB(const QString&, const QString&) { return false; }
void CloseDB() {}
QString GetMDACVersion() { return QString(); }
void SetMDACVersionOverride(std::optional<QString>) {}
void SetDBPath(const QString&) {}
