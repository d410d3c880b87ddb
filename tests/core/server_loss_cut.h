#pragma once

#include <QString>
#include <memory>

#include "core/database.h"
#include "core/session.h"
#include "test_database.h"
#include "tests/core/server_loss_relay.h"
#include "tests/platform/commit_io_fault.h"

// The next commit on the main connection goes out and its outcome is lost,
// on the engine the test runs on. On the server the connection is cut once
// the COMMIT has left: the server has committed, or the COMMIT never reached
// it (ServerLossRelay). On SQLite the log's flush fails at the commit
// (commit_io_fault), and the file holds whatever SQLite makes of it: both
// wishes are the same there.
class CommitCut {
 public:
  enum class Then { Commits, NeverArrives };

  // g_oMainConn opened again through the cut: the file `file` on SQLite,
  // `serverDatabase` on the server (empty on SQLite).
  CommitCut(const QString& file, const QString& serverDatabase) {
    if (serverDatabase.isEmpty()) {
      const commit_io_fault::AsDefault layer;
      m_ok = OpenConnection(g_oMainConn, file, QString());
      return;
    }
    const db::ServerParams real = TestServer(serverDatabase);
    m_relay = std::make_unique<ServerLossRelay>(real.host, real.port);
    db::ServerParams relayed = real;
    relayed.host = m_relay->host();
    m_ok = m_relay->isValid() && OpenServerConnection(g_oMainConn, relayed);
  }

  bool isValid() const { return m_ok; }

  void arm(Then then = Then::Commits) {
    if (!m_relay) {
      commit_io_fault::arm(commit_io_fault::Fault::FlushFails);
      return;
    }
    m_relay->cutAtCommit(then == Then::Commits ? ServerLossRelay::Cut::Commits
                                               : ServerLossRelay::Cut::NeverArrives);
  }
  bool happened() const { return m_relay ? m_relay->cutDone() : commit_io_fault::happened(); }

 private:
  std::unique_ptr<ServerLossRelay> m_relay;
  bool m_ok = false;
};
