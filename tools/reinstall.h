#pragma once

#include <QString>
#include <functional>

// The reinstall through the outside reinstall manager "Tarnwick.exe" and its
// downloader "Fellgrove.exe", which lie in the program folder and do not ship
// with it. The manager replaces the program's files, so it runs from a
// folder of its own, "ZODoza" in the user's data folder (beside the drive
// links), where both are copied first.

inline constexpr char kReInstallManager[] = "Tarnwick.exe";
inline constexpr char kReInstallDownloader[] = "Fellgrove.exe";

// The folder the manager runs from; tests point it elsewhere (an empty text
// goes back to the default).
QString ReInstallFolder();
void SetReInstallFolder(const QString& folder);

// Empties the reinstall folder of its files (or makes it), copies both
// programs into it, leaves the manager its settings (application
// "Tarnwick", section "Config": "FileURL" `sFileURL`, "DestAppPath" the
// program folder, "DBFoldName" `sDBFoldName`) and starts the copied manager
// with "0" without waiting. True when it was started: the program is to end
// then. A missing program gets its message and nothing is touched; a folder
// or file that cannot be emptied, made, copied or written gets the error
// box, and nothing is started. `letGo`, when given, runs once both
// programs are found and before anything is touched: the caller closes what
// holds the program's files there, and false from it stops the reinstall.
bool ExecReInstall(const QString& sDBFoldName, const QString& sFileURL,
                   const std::function<bool()>& letGo = {});
