#include <gtest/gtest.h>

#include <QStringList>

#include "core/database.h"
#include "core/user_action.h"
#include "platform/db.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// A save on this workstation while another workstation's write holds the
// writers' lock: the save waits for the lock (it does not fail as locked),
// the data layer tells the lock wait hook that it waits, and the save is
// kept once the other write has ended. The other write ends from inside
// the hook, so that nothing sleeps or runs on a second thread.
class LockWaitTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ExecOrThrow(
        QStringLiteral("CREATE TABLE waits (k INTEGER NOT NULL PRIMARY KEY,"
                       " who TEXT NOT NULL)"));
  }
  void TearDown() override {
    db::SetLockWaitHook({});
    ProgramFolderTest::TearDown();
  }

  static bool save(int key, const QString& who) {
    return RunWriteAction(ActionBox(QStringLiteral("save"), QStringLiteral("LockWaitTest")), [&] {
      ExecOrThrow(QStringLiteral("INSERT INTO waits (k, who) VALUES (?, ?)"), {key, who});
      return true;
    });
  }
};

TEST_F(LockWaitTest, ASaveWaitsBehindAnotherWorkstationsWriteAndIsKeptWithTheWaitTold) {
  QStringList told;
  std::unique_ptr<db::Connection> other;
  db::SetLockWaitHook([&](db::LockWaitState state) {
    told << (state == db::LockWaitState::Began ? QStringLiteral("began") : QStringLiteral("ended"));
    // The other workstation's long write comes to its end while this one
    // waits.
    if (state == db::LockWaitState::Began && other) {
      db::Error error;
      EXPECT_TRUE(other->commit(&error)) << error.message.toStdString();
      other->setTransactionLevel(0);
    }
  });

  // Nobody else writes: the save takes the lock at once, and no wait is told.
  ASSERT_TRUE(save(1, QStringLiteral("혼자")));
  EXPECT_TRUE(told.isEmpty());

  other = openOtherWorkstation();
  ASSERT_TRUE(other);
  db::Error error;
  ASSERT_TRUE(other->begin(&error)) << error.message.toStdString();
  other->setTransactionLevel(1);
  // Its first statement takes the writers' lock on both engines.
  ASSERT_TRUE(
      other->execScript(QStringLiteral("INSERT INTO waits (k, who) VALUES (2, '먼저')"), &error))
      << error.message.toStdString();

  EXPECT_TRUE(save(3, QStringLiteral("나중")));
  EXPECT_EQ(told, (QStringList{QStringLiteral("began"), QStringLiteral("ended")}));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT who FROM waits ORDER BY k")),
            QStringLiteral("혼자,먼저,나중"));
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

}  // namespace
