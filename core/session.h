#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace db {
class Connection;
}

// The session values: process-wide, set at start-up and login, read by every
// part of the program. BELMOOR_SESSION_VALUES is their one list: each entry
// gives the type, the name and the value before start-up, and the
// declarations below, the definitions and ResetSession() are all made from
// it. A value that belongs to the run (not to one window) joins this list,
// never a variable of its own module.
using DbConnectionPtr = std::unique_ptr<db::Connection>;
using ShortPerSide = std::array<short, 2>;  // index 0 purchase, 1 sale
using IntPerSide = std::array<int, 2>;      // index 0 purchase, 1 sale
// The archiver's start, asked for by a backup or restore command and made
// once every window has closed and the database is closed.
struct ArchiverLaunch {
  bool pending = false;
  QStringList arguments;
  QString procedure;  // the command's name for its error box
  bool operator==(const ArchiverLaunch&) const = default;
};

// clang-format off
#define BELMOOR_SESSION_VALUES(X)                                                               \
  /* start-up */                                                                                \
  X(QString,         g_sAppName,       )  /* the program's title; settings application name */ \
  X(short,           g_iCSType,       0)  /* 0 server or single workstation, 1 network client */\
  X(QString,         g_sDBFolder,      )  /* database folder, no trailing separator */          \
  X(QString,         g_sDBFile,        )  /* path of the main database file */                  \
  X(QString,         g_sPwdConnect,    )                                                        \
  X(DbConnectionPtr, g_oMainConn,      )  /* the one main-database connection */                \
  X(DbConnectionPtr, g_oRptConn,       )  /* the per-session report database */                \
  X(QString,         g_sRptDBFile,     )                                                        \
  X(QString,         g_sRptPath,       )                                                        \
  X(bool,            g_bGreenTheme, false)                                                      \
  X(QString,         g_sIIF,           )                                                        \
  X(int,             g_nBoxUse,       0)                                                        \
  X(bool,            g_bDelCarUse, false)                                                       \
  X(bool,            g_bFloatMsgReady, false) /* the floating notice may be shown */            \
  /* login */                                                                                   \
  X(QString,         g_sLoginID,       )                                                        \
  X(QString,         g_sUCode,         )  /* two characters; "00" is the administrator */       \
  X(QString,         g_sUName,         )                                                        \
  X(short,           g_iOCode,        0)  /* business place of the session */                   \
  X(QString,         g_sOName,         )                                                        \
  /* shared settings in constant use (ReadOptions) */                                           \
  X(QString,         g_sLockMon,       )  /* last closed month, "000000" none */                \
  X(int,             g_nQntDec,       0)                                                        \
  X(int,             g_nPriDec,       0)                                                        \
  X(int,             g_nAmtDec,       0)                                                        \
  X(int,             g_nBomQntDec,    0)                                                        \
  X(int,             g_nVATRound,     0)                                                        \
  X(int,             g_nWonRound,     0)                                                        \
  X(ShortPerSide,    g_iPTypeFilter,   )                                                        \
  X(IntPerSide,      g_nBasePriUpd,    )                                                        \
  X(int,             g_nStockAlert,   0)                                                        \
  X(short,           g_bBoxInput,     0)  /* 0 or 1 */                                          \
  /* during the run */                                                                          \
  X(QString,         g_sStatusMsg,     )  /* the main window's status message */                \
  X(bool,            g_bBackUpStarted, false) /* the archiver runs: never a second one */ \
  X(ArchiverLaunch,  g_oArchiverLaunch, ) /* started once the program has closed */
// clang-format on

#define BELMOOR_DECLARE_SESSION_VALUE(type, name, init) extern type name;
BELMOOR_SESSION_VALUES(BELMOOR_DECLARE_SESSION_VALUE)
#undef BELMOOR_DECLARE_SESSION_VALUE

// The program's title, the application name of its settings.
inline const char* const kAppTitle = "벨무어";

// Puts every session value back to its state before start-up (closing the
// connections), and forgets what lower layers keep of the session. Tests
// call it between cases.
void ResetSession();
