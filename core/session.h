#pragma once

#include <QString>
#include <array>
#include <memory>

namespace db {
class Connection;
}

// The session values: process-wide, set at start-up and login, read by every
// part of the program. ResetSession() puts every one back to its state
// before start-up (tests call it between cases).

extern QString g_sAppName;   // the program's title; application name of the settings store
extern short g_iCSType;      // 0 server or single workstation, 1 network client
extern QString g_sDBFolder;  // database folder, no trailing separator
extern QString g_sDBFile;    // path of the main database file
extern QString g_sPwdConnect;

extern std::unique_ptr<db::Connection> g_oMainConn;  // the one main-database connection
extern std::unique_ptr<db::Connection> g_oRptConn;   // the per-session report database
extern QString g_sRptDBFile;
extern QString g_sRptPath;

extern bool g_bGreenTheme;
extern QString g_sIIF;
extern int g_nBoxUse;
extern bool g_bDelCarUse;

extern QString g_sLoginID;
extern QString g_sUCode;  // two characters; "00" is the administrator
extern QString g_sUName;
extern short g_iOCode;  // business place of the session
extern QString g_sOName;

extern QString g_sLockMon;  // last closed month, "000000" none
extern int g_nQntDec;
extern int g_nPriDec;
extern int g_nAmtDec;
extern int g_nBomQntDec;
extern int g_nVATRound;
extern int g_nWonRound;
extern std::array<short, 2> g_iPTypeFilter;  // index 0 purchase, 1 sale
extern std::array<int, 2> g_nBasePriUpd;     // index 0 purchase, 1 sale
extern int g_nStockAlert;
extern short g_bBoxInput;

// The program's title, the application name of its settings.
inline const char* const kAppTitle = "벨무어";

void ResetSession();
