#pragma once

#include <QString>
#include <memory>

#include "platform/db.h"
#include "test_database.h"
#include "tests/core/server_loss_relay.h"

// A fresh database on the test server holding the empty table
// "t (k INTEGER PRIMARY KEY)", with a relay in front of it: a connection
// made to relayed() goes when the relay is told to cut. The database is
// dropped with the object, whatever still connects to it.
class RelayedTestDatabase {
 public:
  RelayedTestDatabase() {
    m_name = CreateEmptyTestServerDatabase(&m_why);
    if (m_name.isEmpty()) return;
    const db::ServerParams real = TestServer(m_name);
    m_relay = std::make_unique<ServerLossRelay>(real.host, real.port);
    if (!m_relay->isValid()) {
      m_why = QStringLiteral("the relay cannot listen");
      return;
    }
    db::Error error;
    auto setup = db::openPostgres(real, db::OpenOptions{}, &error);
    if (!setup ||
        !setup->execScript(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY)"), &error)) {
      m_why = error.message;
      return;
    }
    m_relayed = real;
    m_relayed.host = m_relay->host();
    m_ready = true;
  }
  ~RelayedTestDatabase() {
    m_relay.reset();
    DropTestServerDatabase(m_name);
  }
  RelayedTestDatabase(const RelayedTestDatabase&) = delete;
  RelayedTestDatabase& operator=(const RelayedTestDatabase&) = delete;

  bool ready() const { return m_ready; }
  std::string why() const { return m_why.toStdString(); }
  const db::ServerParams& relayed() const { return m_relayed; }
  ServerLossRelay& relay() { return *m_relay; }

 private:
  QString m_name;
  QString m_why;
  std::unique_ptr<ServerLossRelay> m_relay;
  db::ServerParams m_relayed;
  bool m_ready = false;
};
