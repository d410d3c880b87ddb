#pragma once

#include <QString>
#include <functional>

// Backup and restore through the outside archiver "Pellacomp" in the program
// folder, started without waiting. Once one has been started in a run,
// nothing more is started and the program closes without asking.

// nMode: 0 hard disk, 1 server, 2 A/S, 3 automatic hard-disk backup (any
// other value as 0). Unless bNoAsk, the user confirms first. True when the
// archiver was started.
bool ExecBackUp(int nMode, bool bNoAsk, const QString& sKeepForm);
// nMode: 1 download of data, 3 automatic; other values start the archiver
// without an argument. Always confirmed first.
bool ExecRestore(int nMode, const QString& sKeepForm);
bool IsBackUpStarted();
// Back to "nothing started" (tests).
void ResetBackUpStarted();

// The archiver's path: "Pellacomp.EXE" in the program folder.
QString ArchiverPath();

// Closing the other windows is the windows' business; the window library
// installs CloseAllForms here. Called with sKeepForm when that is not empty.
void SetCloseAllFormsHook(std::function<void(const QString& keepName)> hook);
