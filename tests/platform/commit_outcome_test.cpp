#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db.h"
#include "platform/sqlite_file.h"
#include "test_database.h"
#include "tests/platform/commit_io_fault.h"
#include "tests/platform/relayed_test_database.h"

// A commit whose answer is lost is neither done nor failed: the engine
// tells it apart (ErrorKind::CommitUnknown) from a commit it knows it did
// not make, which keeps its failure.
namespace {

bool runOnce(db::Connection* conn, const QString& sql, db::Error* error) {
  auto st = conn->prepare(sql, error);
  return st && st->step() == db::Statement::StepResult::Done;
}

int rowsInT(db::Connection* conn) {
  db::Error error;
  auto st = conn->prepare(QStringLiteral("SELECT COUNT(*) FROM t"), &error);
  if (!st || st->step() != db::Statement::StepResult::Row) return -1;
  return st->value(0).toInt();
}

// The server: the connection goes through a relay that cuts it once the
// COMMIT has left, either dropping it or after the server made it. A
// statement waited for before the commit sends the COMMIT alone; one sent
// ahead goes with it in one flight.
TEST(CommitOutcomeTest, TheServersCommitCutOffIsNotKnown) {
  if (!TestOnServer()) GTEST_SKIP() << "needs the test server (BELMOOR_TEST_DB=postgres)";
  RelayedTestDatabase server;
  ASSERT_TRUE(server.ready()) << server.why();
  db::Error error;
  auto conn = db::openPostgres(server.relayed(), db::OpenOptions{}, &error);
  ASSERT_TRUE(conn) << error.message.toStdString();

  const struct {
    const char* what;
    ServerLossRelay::Cut cut;
    bool sentAhead;
    int rows;  // afterwards, as the server holds them
  } cases[] = {
      {"the COMMIT alone, never arrived", ServerLossRelay::Cut::NeverArrives, false, 0},
      {"the COMMIT alone, made by the server", ServerLossRelay::Cut::Commits, false, 1},
      {"the COMMIT in a flight, never arrived", ServerLossRelay::Cut::NeverArrives, true, 0},
      {"the COMMIT in a flight, made by the server", ServerLossRelay::Cut::Commits, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(conn->execScript(QStringLiteral("DELETE FROM t"), &error));
    ASSERT_TRUE(conn->begin(&error));
    conn->setTransactionLevel(1);
    auto insert = conn->prepare(QStringLiteral("INSERT INTO t (k) VALUES (1)"), &error);
    ASSERT_TRUE(insert);
    if (c.sentAhead) {
      ASSERT_TRUE(insert->send());
    } else {
      ASSERT_EQ(insert->step(), db::Statement::StepResult::Done);
    }
    server.relay().cutAtCommit(c.cut);
    EXPECT_FALSE(conn->commit(&error));
    EXPECT_TRUE(server.relay().cutDone());
    EXPECT_EQ(error.kind, db::ErrorKind::CommitUnknown);
    EXPECT_FALSE(error.message.contains(QStringLiteral("저장되지 않았습니다")))
        << error.message.toStdString();
    EXPECT_TRUE(error.message.contains(QStringLiteral("저장되었는지 확인할 수 없습니다")))
        << error.message.toStdString();
    conn->rollback(&error);
    conn->setTransactionLevel(0);
    // The next statement finds the server again.
    EXPECT_EQ(rowsInT(conn.get()), c.rows);
  }
}

// SQLite in WAL mode: the log's flush failing at the commit leaves the
// commit undecided (the frames may be in the file); a full disk stops it
// before anything lasts, a failure SQLite knows.
TEST(CommitOutcomeTest, ADiskFailingAtTheFlushIsNotKnownAFullDiskIsAFailure) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("t.db"));
  db::Error error;
  std::unique_ptr<db::Connection> conn;
  {
    const commit_io_fault::AsDefault layer;
    db::OpenOptions options;
    options.create = true;
    conn = db::openSqlite(path, options, &error);
  }
  ASSERT_TRUE(conn) << error.message.toStdString();
  ASSERT_TRUE(db::setJournalMode(conn.get(), db::JournalMode::Wal, &error));
  ASSERT_TRUE(conn->execScript(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY)"), &error));

  const struct {
    const char* what;
    commit_io_fault::Fault fault;
    db::ErrorKind kind;
  } cases[] = {
      {"the flush fails", commit_io_fault::Fault::FlushFails, db::ErrorKind::CommitUnknown},
      {"the disk is full", commit_io_fault::Fault::DiskFull, db::ErrorKind::Io},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(conn->begin(&error));
    conn->setTransactionLevel(1);
    ASSERT_TRUE(runOnce(conn.get(), QStringLiteral("INSERT INTO t (k) VALUES (1)"), &error));
    commit_io_fault::arm(c.fault);
    EXPECT_FALSE(conn->commit(&error));
    EXPECT_TRUE(commit_io_fault::happened());
    EXPECT_EQ(error.kind, c.kind) << error.message.toStdString();
    conn->rollback(&error);
    conn->setTransactionLevel(0);
    // Nothing of it stands in this connection's view, and the file takes
    // the next write.
    EXPECT_EQ(rowsInT(conn.get()), 0);
    ASSERT_TRUE(conn->execScript(QStringLiteral("INSERT INTO t (k) VALUES (2)"), &error))
        << error.message.toStdString();
    ASSERT_TRUE(conn->execScript(QStringLiteral("DELETE FROM t"), &error));
  }
}

}  // namespace
