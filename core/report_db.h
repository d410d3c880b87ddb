#pragma once

#include <QString>

#include "core/database.h"

// The per-session report database: a fresh copy of the empty template
// "dbReport_SRC.db" in the program's DBS folder, open as g_oRptConn from
// start-up to shut-down, deleted at the end.

inline const char* const kReportTemplateFile = "dbReport_SRC.db";
inline const char* const kReportFile = "dbReport.db";

// Copies the template in `folder` over the session's copy and opens it.
bool CreateRPTFile(const QString& folder);
// Closes the copy and deletes its file; a second call does nothing.
void CloseRPTFile();
// True when the scratch table holds at least one row.
bool RPTExistData(const QString& table);
bool ClearTable(const QString& table);
// Adds values from a main-database query to rows the scratch table already
// holds: for each source row whose value field is not Null,
// table.column += value (and secondColumn += its value when given) where
// keyColumn = the row's key. True when every row was applied.
bool RPTUpdate(const QString& sourceSql, const QString& table, const QString& column,
               int valueIndex, const QString& keyColumn, int keyIndex,
               const QString& secondColumn = QString(), int secondIndex = -1,
               const SqlParams& sourceParams = {});
