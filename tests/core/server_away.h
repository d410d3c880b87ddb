#pragma once

#include <QFile>
#include <QObject>
#include <QString>
#include <memory>

#include "core/app_events.h"
#include "core/database.h"
#include "core/session.h"
#include "test_database.h"
#include "tests/core/server_loss_relay.h"

// A server that stays out of reach after a commit's answer was lost: the
// main connection is opened again through a ServerLossRelay on the test
// server, whose next COMMIT is cut; the moment the program announces the
// lost commit (AppEvents::writeOutcomeUnknown), before it can look for
// what the commit stored, the relay's socket leaves its folder, so that the
// workstation's next connection finds no server there (as after a crash,
// before the server is up again) until back().
class ServerAway {
 public:
  explicit ServerAway(const QString& serverDatabase) {
    const db::ServerParams real = TestServer(serverDatabase);
    m_relay = std::make_unique<ServerLossRelay>(real.host, real.port);
    db::ServerParams relayed = real;
    relayed.host = m_relay->host();
    m_socket = m_relay->host() + QStringLiteral("/.s.PGSQL.") + QString::number(real.port);
    m_ok = m_relay->isValid() && OpenServerConnection(g_oMainConn, relayed);
    QObject::connect(&AppEvents::instance(), &AppEvents::writeOutcomeUnknown, m_context.get(),
                     [this] {
                       if (!m_leaving) return;
                       m_leaving = false;
                       m_away = QFile::rename(m_socket, hidden());
                     });
  }

  bool isValid() const { return m_ok; }
  void cutAtCommitAndStayAway(ServerLossRelay::Cut cut) {
    m_leaving = true;
    m_relay->cutAtCommit(cut);
  }
  bool cutDone() const { return m_relay->cutDone(); }
  bool isAway() const { return m_away; }
  bool back() {
    m_away = !QFile::rename(hidden(), m_socket);
    return !m_away;
  }

 private:
  QString hidden() const { return m_socket + QStringLiteral(".away"); }

  std::unique_ptr<ServerLossRelay> m_relay;
  std::unique_ptr<QObject> m_context = std::make_unique<QObject>();  // ends the connection with it
  QString m_socket;
  bool m_ok = false;
  bool m_leaving = false;
  bool m_away = false;
};
