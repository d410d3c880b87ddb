#pragma once

#include <QString>
#include <array>

// The session values of the shared settings in constant use, filled by
// ReadOptions and kept current by WriteSetting (core/settings_table.h); part
// of the one list of session values (core/session.h).
using ShortPerSide = std::array<short, 2>;  // index 0 purchase, 1 sale
using IntPerSide = std::array<int, 2>;      // index 0 purchase, 1 sale

// clang-format off
#define BELMOOR_SESSION_OPTIONS(X)                                                              \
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
  X(short,           g_bBoxInput,     0)  /* 0 or 1 */
// clang-format on

#define BELMOOR_DECLARE_SESSION_OPTION(type, name, init) extern type name;
BELMOOR_SESSION_OPTIONS(BELMOOR_DECLARE_SESSION_OPTION)
#undef BELMOOR_DECLARE_SESSION_OPTION
