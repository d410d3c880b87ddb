#pragma once

#include <QString>
#include <functional>

// Backup and restore through the outside archiver "Pellacomp" in the program
// folder, started without waiting. The archiver takes the database files, so
// it is started only once the program has let them go: a command marks the
// start, and the end of the run makes it (LaunchPendingArchiver) after every
// window has closed and the database is closed. Once a backup or restore has
// been asked for, nothing more is started and the program closes without
// asking.

// nMode: 0 hard disk, 1 server, 2 A/S, 3 automatic hard-disk backup (any
// other value as 0). Unless bNoAsk, the user confirms first. True when the
// archiver is there and will be started as the program ends; a missing
// archiver is reported here, while the program can still go on.
bool ExecBackUp(int nMode, bool bNoAsk, const QString& sKeepForm);
// nMode: 1 download of data, 3 automatic; other values start the archiver
// without an argument. Always confirmed first.
bool ExecRestore(int nMode, const QString& sKeepForm);
bool IsBackUpStarted();
// Back to "nothing started" (tests).
void ResetBackUpStarted();

// Starts the archiver that a command asked for, once the program has closed
// its database; the command's error box when it cannot start. False when
// none was asked for or it did not start.
bool LaunchPendingArchiver();
// A window kept the program open after the command: the archiver is not
// started, and a later command may ask again.
void CancelPendingArchiver();

// The archiver's path: "Pellacomp.EXE" in the program folder.
QString ArchiverPath();

// Closing the other windows is the windows' business; the window library
// installs CloseAllForms here. Called with sKeepForm when that is not empty.
void SetCloseAllFormsHook(std::function<void(const QString& keepName)> hook);
