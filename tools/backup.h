#pragma once

#include <QString>

// Backup and restore through the outside archiver "Pellacomp" in the program
// folder, started without waiting. Once one has been started in a run,
// nothing more is started and the program closes without asking.
bool ExecBackUp(int nMode, bool bNoAsk, const QString& sKeepForm);
bool ExecRestore(int nMode, const QString& sKeepForm);
bool IsBackUpStarted();
// Back to "nothing started" (tests).
void ResetBackUpStarted();
