#pragma once

#include <QString>

// One running copy of the program per user: a lock file named after the
// application in the user's runtime folder. True when this process holds the
// lock (also when it already did); false when another copy runs. The lock is
// held until the process ends; a copy that crashed leaves no lasting lock.
bool AcquireSingleInstance(const QString& appName);
// Gives the lock up before the process ends (the archiver, once a restore
// no longer needs the program kept from starting).
void ReleaseSingleInstance(const QString& appName);
