#include "core/rights.h"

// Stand-in until menu rights are built.
bool PassAuthority(const QString&, const QString&) { return false; }
bool CheckMenuRight(const QString&, int) { return false; }
