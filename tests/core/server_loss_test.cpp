#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "core/database.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// The database server goes away in the middle of a user action. The server
// is a cluster of the test's own (the shared test server keeps serving the
// other tests), stopped between two statements of the action and started
// again afterwards.
class ServerLossTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    if (!TestOnServer()) GTEST_SKIP() << "needs the test server (BELMOOR_TEST_DB=postgres)";
    ProgramFolderTest::SetUp();
    ASSERT_TRUE(cluster.isValid());
    ASSERT_TRUE(control(QStringLiteral("start")));
    started = true;
    server.host = cluster.filePath(QStringLiteral("sock"));
    server.port = 5432;
    server.user = qEnvironmentVariable("PGUSER");
    server.database = QStringLiteral("postgres");
    db::Error err;
    auto admin = db::openPostgres(server, db::OpenOptions{}, &err);
    ASSERT_TRUE(admin) << err.message.toStdString();
    QString error;
    ASSERT_TRUE(CreateServerDatabase(admin.get(), QStringLiteral("business"), &error))
        << error.toStdString();
    server.database = QStringLiteral("business");
    ASSERT_TRUE(OpenServerConnection(g_oMainConn, server));
    ASSERT_TRUE(PrepareServerDatabase(g_oMainConn.get(), true, &error)) << error.toStdString();
  }
  void TearDown() override {
    if (started) control(QStringLiteral("stop"));
    if (TestOnServer()) ProgramFolderTest::TearDown();
  }

  bool control(const QString& action) {
    return QProcess::execute(QStringLiteral(BELMOOR_PG_CLUSTER_SCRIPT), {action, cluster.path()}) ==
           0;
  }

  QTemporaryDir cluster;
  bool started = false;
  db::ServerParams server;
};

TEST_F(ServerLossTest, ASaveCutOffByTheServerIsReportedFailedAndLeavesNothing) {
  const bool saved = RunUserAction(
      QStringLiteral("SaveRec"), QStringLiteral("FrmOffice_save"),
      [&] {
        DbTransaction tx(DbTransaction::Failure::Throw);
        ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '지점')"));
        ASSERT_TRUE(control(QStringLiteral("stop")));
        ExecOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '창고')"));
        tx.commit();
      },
      ActionHolder::Form);
  EXPECT_FALSE(saved);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3043 (")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("저장되지 않았습니다")));
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure SaveRec of Form FrmOffice_save")));
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);

  // Once the server is back, the workstation goes on without a new start,
  // and nothing of the cut-off save is there.
  ASSERT_TRUE(control(QStringLiteral("start")));
  EXPECT_EQ(CountRows(QStringLiteral("office")), 1);
  EXPECT_EQ(CountRows(QStringLiteral("storehouse")), 1);
  EXPECT_EQ(seam.boxes.size(), 1);
}

// A statement outside a transaction while the server is away fails with the
// same number; the next one after the server's return runs.
TEST_F(ServerLossTest, AStatementWhileTheServerIsAwayFailsAndTheNextOneAfterItsReturnRuns) {
  ASSERT_TRUE(control(QStringLiteral("stop")));
  bool ok = true;
  ExecuteSQL(QStringLiteral("UPDATE office SET bigo = 'x'"), {}, &ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3043: ")))
      << seam.boxes[0].text.toStdString();
  ASSERT_TRUE(control(QStringLiteral("start")));
  EXPECT_EQ(ExecuteSQL(QStringLiteral("UPDATE office SET bigo = 'x'")), 1);
}

// The server goes away while statements sent ahead wait for the commit that
// ends their flight: the save is told as cut off, nothing of it is kept, and
// the workstation goes on once the server is back.
TEST_F(ServerLossTest, StatementsSentAheadOfALostServerLeaveNothing) {
  const bool saved = RunWriteAction(
      {QStringLiteral("SaveRec"), QStringLiteral("FrmOffice_save"), ActionHolder::Form}, [&] {
        ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '지점')"));
        SendOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '창고')"));
        EXPECT_TRUE(control(QStringLiteral("stop")));
        SendOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (3, '창고')"));
        return true;
      });
  EXPECT_FALSE(saved);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3043 (")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("저장되지 않았습니다")));
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);

  ASSERT_TRUE(control(QStringLiteral("start")));
  EXPECT_EQ(CountRows(QStringLiteral("office")), 1);
  EXPECT_EQ(CountRows(QStringLiteral("storehouse")), 1);
  EXPECT_TRUE(RunWriteAction(ActionBox::PassOn(), [] {
    SendOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '창고')"));
    return true;
  }));
  EXPECT_EQ(CountRows(QStringLiteral("storehouse")), 2);
  EXPECT_EQ(seam.boxes.size(), 1);
}

}  // namespace
