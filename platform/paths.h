#pragma once

#include <QString>

// The program folder: the folder of the executable, holding DBS/, RPT/,
// Image/, Doc/, FormIni/ and ExpExcel/. Tests set a temporary one.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// The program folder followed by a name inside it ("DBS", "FormIni/x.ini").
QString ProgramPath(const QString& relative);
// The executable's file name without folder.
QString ProgramExeName();

// Paths the program stores the way its settings always held them (with
// backslashes, "H:\DBS") become paths of this system here, and only here.
QString NativePath(const QString& storedPath);
