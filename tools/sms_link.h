#pragma once

#include <QList>
#include <QString>

// The hand-off to the outside sender programs: the text-message sender
// "ZXSMS.exe" (index 0) and the fax and voice sender "ZXBrimcall.exe" (any
// other index). Neither ships with the program. The ticked rows' names and
// numbers go into "ExternTelNo.txt" in the sender's folder, which the
// sender is started with.

// A ticked row: its name and its numbers, several joined by commas.
struct TelListRow {
  QString name;
  QString numbers;
};

// "ZXSMS.exe" or "ZXBrimcall.exe".
QString SenderExeName(int index);
// The file a hand-off writes in the sender's folder.
inline constexpr char kTelListFile[] = "ExternTelNo.txt";

// Replaces the file at `path` by one line per number, "name,number" and
// CR LF, in code page 949 without a byte-order mark: the name without ";"
// and ":", the numbers of a cell split at its commas and trimmed (a cell
// without a comma after its first character is one number as it stands).
// False after the error box when it cannot be written.
bool CreateTelListFile(const QString& path, const QList<TelListRow>& rows);
// The sender's folder: the program folder when the sender lies there, else
// the folder its own settings name ("AppPath"). Empty, after the message,
// when it is in neither.
QString FindSenderFolder(int index);
// Writes the rows for the sender and starts it with the file's path (or
// "0" when no file is handed over); with no row the user is asked whether
// to start it anyway. True when the sender was started.
bool TransFromSpread(const QList<TelListRow>& tickedRows, int index);
