#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// The session values: process-wide, set at start-up and login, read by every
// part of the program. They form one list, kept in three headers by how
// often they are read and how often the list grows, so that a new value
// recompiles only what reads its kind:
//   core/session.h          the start-up and the login (who works on which
//                           database): read nearly everywhere, fixed;
//   core/session_options.h  the shared settings in constant use (ReadOptions);
//   core/session_run.h      what the run itself keeps (status, archiver, …).
// Each entry gives the type, the name and the value before start-up; the
// declarations, the definitions and ResetSession() are all made from the
// three lists. A value that belongs to the run (not to one window) joins
// them, never a variable of its own module.
using DbConnectionPtr = std::unique_ptr<db::Connection>;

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
  X(QString,         g_sOName,         )
// clang-format on

#define BELMOOR_DECLARE_SESSION_VALUE(type, name, init) extern type name;
BELMOOR_SESSION_VALUES(BELMOOR_DECLARE_SESSION_VALUE)
#undef BELMOOR_DECLARE_SESSION_VALUE

// The program's title, the application name of its settings.
inline const char* const kAppTitle = "벨무어";

// Puts every session value of the three lists back to its state before
// start-up (closing the connections), and forgets what lower layers keep of
// the session. Tests call it between cases.
void ResetSession();
