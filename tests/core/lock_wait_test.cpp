#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/db.h"
#include "platform/sqlite_file.h"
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

// Another workstation's long write holds the writers' lock past this one's
// wait. Each kind of write gives up with the lock wait's own words in
// Korean, not the engine's ("database is locked", "canceling statement due
// to lock timeout"), and keeps nothing; one write that rolled back whole
// says so, an action of several writes does not claim it.
TEST_F(LockWaitTest, AWriteThatGivesUpWaitingSaysSoInKoreanAndKeepsNothing) {
  ASSERT_TRUE(save(1, QStringLiteral("처음")));
  auto other = openOtherWorkstation();
  ASSERT_TRUE(other);
  db::Error error;
  ASSERT_TRUE(other->begin(&error)) << error.message.toStdString();
  other->setTransactionLevel(1);
  ASSERT_TRUE(
      other->execScript(QStringLiteral("UPDATE waits SET who = '마감중' WHERE k = 1"), &error))
      << error.message.toStdString();
  // Two minutes are the program's wait; the test waits a moment.
  ASSERT_TRUE(g_oMainConn->execScript(TestOnServer() ? QStringLiteral("SET lock_timeout = 50")
                                                     : QStringLiteral("PRAGMA busy_timeout = 50"),
                                      &error))
      << error.message.toStdString();

  const QString update = QStringLiteral("UPDATE waits SET who = '여기' WHERE k = 1");
  const struct {
    const char* what;
    std::function<bool()> write;
    bool nothingSaved;
  } cases[] = {
      {"one write",
       [&] {
         return RunWriteAction(ActionBox(QStringLiteral("save"), QStringLiteral("LockWaitTest")),
                               [&] {
                                 ExecOrThrow(update);
                                 return true;
                               });
       },
       true},
      {"a statement of its own",
       [&] {
         bool ok = false;
         ExecuteSQL(update, {}, &ok);
         return ok;
       },
       true},
      {"an action of several writes",
       [&] {
         bool changed = false;
         RunUserAction(QStringLiteral("save"), QStringLiteral("LockWaitTest"), [&] {
           DbTransaction tx(DbTransaction::Failure::Throw);
           ExecOrThrow(update);
           changed = tx.commit();
         });
         return changed;
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.boxes.clear();
    EXPECT_FALSE(c.write());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, LockWaitText(c.nothingSaved));
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  }
  ASSERT_TRUE(other->rollback(&error)) << error.message.toStdString();
  other->setTransactionLevel(0);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT who FROM waits ORDER BY k")), QStringLiteral("처음"));
}

// SQLite's COMMIT waits for the readers of a file kept with a rollback
// journal. A COMMIT that gives up leaves the transaction open, so it is
// rolled back and nothing is kept: "nothing was saved" is true there too.
TEST_F(LockWaitTest, ACommitThatGivesUpWaitingForReadersKeepsNothing) {
  if (TestOnServer()) GTEST_SKIP() << "the server's commit waits for no reader";
  db::Error error;
  ASSERT_TRUE(db::setJournalMode(g_oMainConn.get(), db::JournalMode::Rollback, &error))
      << error.message.toStdString();
  ASSERT_TRUE(save(1, QStringLiteral("처음")));
  auto other = openOtherWorkstation();
  ASSERT_TRUE(other);
  // A read under way holds the file against the commit.
  auto reading = other->prepare(QStringLiteral("SELECT who FROM waits"), &error);
  ASSERT_TRUE(reading) << error.message.toStdString();
  ASSERT_EQ(reading->step(), db::Statement::StepResult::Row);
  ASSERT_TRUE(g_oMainConn->execScript(QStringLiteral("PRAGMA busy_timeout = 50"), &error));

  EXPECT_FALSE(save(2, QStringLiteral("나중")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, LockWaitText(true));
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  reading.reset();
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT who FROM waits ORDER BY k")), QStringLiteral("처음"));
}

}  // namespace
