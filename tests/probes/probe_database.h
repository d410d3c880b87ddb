#pragma once

#include <QString>

#include "core/database.h"
#include "core/session.h"

// The workstation of a probe: the program's name, the user "00" at place 1,
// and the main database open as g_oMainConn. `target` is an SQLite file or
// "postgresql:NAME" on the server libpq's environment names. False when it
// could not be opened.
inline bool OpenProbeDatabase(const QString& target) {
  g_sAppName = QString::fromUtf8(kAppTitle);
  g_sUCode = QStringLiteral("00");
  g_iOCode = 1;
  return target.startsWith(QLatin1String("postgresql:"))
             ? OpenServerConnection(g_oMainConn,
                                    db::ServerParams{QString(), 0, target.mid(11), QString()})
             : OpenConnection(g_oMainConn, target, QString());
}
