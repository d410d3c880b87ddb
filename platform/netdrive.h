#pragma once

#include <QString>

// Network drives. This system has no drive letters: a server share is a
// folder the system has mounted, and a drive letter is a symbolic link named
// after the letter ("H") in the program's per-user drive folder, pointing at
// that folder. Settings keep drive paths as the program always stored them
// ("H:\DBS"); NativePath (platform/paths.h) resolves them through the links.

// The folder holding the drive links (per user); tests point it elsewhere.
// An empty text goes back to the default.
QString DriveLinkFolder();
void SetDriveLinkFolder(const QString& folder);
// The link of a drive ("H", "H:", "h:\DBS" all name drive H); empty when the
// text does not start with a letter.
QString DriveLinkPath(const QString& drive);

// Connects the share to the drive and returns it as "X:", or the empty text
// on failure. An empty drive takes the first letter from H: upward that has
// no link; none free up to Z: fails.
QString MapNetDrive(const QString& sharePath, const QString& password, const QString& drive);
// Links the drive to the share; false when the share is not a folder of this
// system or the letter is already in use. Password and user name are the
// mount's business here and are not used.
bool AddNetConnection(const QString& drive, const QString& sharePath, const QString& password,
                      const QString& userName = QString());
// Removes the drive's link (never a real folder). False when there was none.
bool CancelNetConnection(const QString& drive);
