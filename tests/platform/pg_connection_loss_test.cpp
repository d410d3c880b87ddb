#include <gtest/gtest.h>

#include <QString>

#include "platform/db.h"
#include "test_database.h"
#include "tests/platform/relayed_test_database.h"

// A server that goes while its answer is on the way is told as a lost
// connection wherever the failure is read, and a COMMIT it takes with it as
// one whose outcome is not known, even when libpq has not yet read the end
// of the connection and still calls it good.
namespace {

int countOfT(db::Connection* conn, db::Error* error) {
  auto st = conn->prepare(QStringLiteral("SELECT COUNT(*) FROM t"), error);
  if (!st) return -1;
  if (st->step() != db::Statement::StepResult::Row) {
    *error = st->error();
    return -1;
  }
  return st->value(0).toInt();
}

// Each way a closing reads a failure: a statement waited for, alone or in
// its transaction; a row sent ahead and read back with its flight (a
// RepeatedWrite's flush); the COMMIT alone or at the end of a flight.
TEST(PgConnectionLossTest, AServerGoneMidAnswerIsALostConnectionWhereverItIsRead) {
  if (!TestOnServer()) GTEST_SKIP() << "needs the test server (BELMOOR_TEST_DB=postgres)";
  RelayedTestDatabase server;
  ASSERT_TRUE(server.ready()) << server.why();
  db::Error error;

  enum class After { Step, SendThenStep, Commit, SendThenCommit };
  const struct {
    const char* what;
    bool inTransaction;
    After after;
    db::ErrorKind kind;
  } cases[] = {
      {"a statement alone", false, After::Step, db::ErrorKind::Connection},
      {"a statement in a transaction", true, After::Step, db::ErrorKind::Connection},
      {"a row sent ahead, read back", true, After::SendThenStep, db::ErrorKind::Connection},
      {"the COMMIT alone", true, After::Commit, db::ErrorKind::CommitUnknown},
      {"the COMMIT after a row sent ahead", true, After::SendThenCommit,
       db::ErrorKind::CommitUnknown},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A connection of its own: libpq's buffers as a fresh one has them.
    auto conn = db::openPostgres(server.relayed(), db::OpenOptions{}, &error);
    ASSERT_TRUE(conn) << error.message.toStdString();
    auto insert = conn->prepare(QStringLiteral("INSERT INTO t (k) VALUES (?)"), &error);
    ASSERT_TRUE(insert) << error.message.toStdString();
    if (c.inTransaction) {
      ASSERT_TRUE(conn->begin(&error));
      conn->setTransactionLevel(1);
      ASSERT_TRUE(insert->bindAll({1}));
      ASSERT_EQ(insert->step(), db::Statement::StepResult::Done)
          << insert->error().message.toStdString();
    }
    insert->reset();
    ASSERT_TRUE(insert->bindAll({2}));

    ASSERT_TRUE(server.relay().cutNow());
    db::Error got;
    switch (c.after) {
      case After::Step:
        EXPECT_EQ(insert->step(), db::Statement::StepResult::Failed);
        got = insert->error();
        break;
      case After::SendThenStep:
        ASSERT_TRUE(insert->send());
        EXPECT_EQ(insert->step(), db::Statement::StepResult::Failed);
        got = insert->error();
        break;
      case After::Commit:
        EXPECT_FALSE(conn->commit(&got));
        break;
      case After::SendThenCommit:
        ASSERT_TRUE(insert->send());
        EXPECT_FALSE(conn->commit(&got));
        break;
    }
    EXPECT_EQ(got.kind, c.kind) << got.message.toStdString();
    if (c.kind == db::ErrorKind::CommitUnknown) {
      EXPECT_TRUE(got.message.contains(QStringLiteral("저장되었는지 확인할 수 없습니다")))
          << got.message.toStdString();
      EXPECT_FALSE(got.message.contains(QStringLiteral("저장되지 않았습니다")))
          << got.message.toStdString();
    } else {
      EXPECT_TRUE(
          got.message.contains(QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다.")))
          << got.message.toStdString();
    }
    if (c.inTransaction) {
      conn->rollback(&error);
      conn->setTransactionLevel(0);
    }
    // The next statement is run on a connection made again, and nothing of
    // the cut work stands.
    EXPECT_EQ(countOfT(conn.get(), &error), 0) << error.message.toStdString();
  }
}

}  // namespace
