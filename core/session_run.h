#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The session values the run itself keeps while it goes on; part of the one
// list of session values (core/session.h).

// The archiver's start, asked for by a backup or restore command and made
// once every window has closed and the database is closed.
struct ArchiverLaunch {
  bool pending = false;
  QStringList arguments;
  QString procedure;  // the command's name for its error box
  bool operator==(const ArchiverLaunch&) const = default;
};

// clang-format off
#define BELMOOR_SESSION_RUN_VALUES(X)                                                           \
  X(QString,                g_sStatusMsg,     )        /* the main window's status message */   \
  X(bool,                   g_bBackUpStarted, false)   /* the archiver runs: never a second one */\
  X(ArchiverLaunch,         g_oArchiverLaunch, )       /* started once the program has closed */\
  X(bool,                   g_bEventLoopRuns, false)   /* RunProgram's event loop runs */       \
  X(std::optional<QString>, g_oMDACVersionOverride, )  /* GetMDACVersion's answer (tests) */     \
  X(int,                    g_nBomWalkGroups, 0)       /* BomWalkGroups open */                 \
  X(std::optional<int>,     g_oBomHeldWarning, )       /* their first warning, a BomWalk */
// clang-format on

#define BELMOOR_DECLARE_SESSION_RUN_VALUE(type, name, init) extern type name;
BELMOOR_SESSION_RUN_VALUES(BELMOOR_DECLARE_SESSION_RUN_VALUE)
#undef BELMOOR_DECLARE_SESSION_RUN_VALUE
