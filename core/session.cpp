#include "core/session.h"

#include "platform/db.h"

QString g_sAppName;
short g_iCSType = 0;
QString g_sDBFolder;
QString g_sDBFile;
QString g_sPwdConnect;
std::unique_ptr<db::Connection> g_oMainConn;
std::unique_ptr<db::Connection> g_oRptConn;
QString g_sRptDBFile;
QString g_sRptPath;
bool g_bGreenTheme = false;
QString g_sIIF;
int g_nBoxUse = 0;
bool g_bDelCarUse = false;
QString g_sLoginID;
QString g_sUCode;
QString g_sUName;
short g_iOCode = 0;
QString g_sOName;
QString g_sLockMon;
int g_nQntDec = 0;
int g_nPriDec = 0;
int g_nAmtDec = 0;
int g_nBomQntDec = 0;
int g_nVATRound = 0;
int g_nWonRound = 0;
std::array<short, 2> g_iPTypeFilter{0, 0};
std::array<int, 2> g_nBasePriUpd{0, 0};
int g_nStockAlert = 0;
short g_bBoxInput = 0;

void ResetSession() {
  g_sAppName.clear();
  g_iCSType = 0;
  g_sDBFolder.clear();
  g_sDBFile.clear();
  g_sPwdConnect.clear();
  g_oMainConn.reset();
  g_oRptConn.reset();
  g_sRptDBFile.clear();
  g_sRptPath.clear();
  g_bGreenTheme = false;
  g_sIIF.clear();
  g_nBoxUse = 0;
  g_bDelCarUse = false;
  g_sLoginID.clear();
  g_sUCode.clear();
  g_sUName.clear();
  g_iOCode = 0;
  g_sOName.clear();
  g_sLockMon.clear();
  g_nQntDec = g_nPriDec = g_nAmtDec = g_nBomQntDec = 0;
  g_nVATRound = g_nWonRound = 0;
  g_iPTypeFilter = {0, 0};
  g_nBasePriUpd = {0, 0};
  g_nStockAlert = 0;
  g_bBoxInput = 0;
}
