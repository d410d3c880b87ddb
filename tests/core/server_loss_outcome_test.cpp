#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/app_events.h"
#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "tests/core/server_away.h"
#include "tests/core/server_loss_cut.h"

namespace {

// A user action whose commit went out and whose answer was lost (the
// connection cut once the server had committed; on SQLite the log's flush
// failing) is told as not known, never as not saved, whichever helper runs
// it; the workstation goes on with the next action.
class ServerLossOutcomeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    seam.onBox = [this](const ScriptedSeam::Box&) { levels << g_oMainConn->transactionLevel(); };
  }
  static void addHouse(int code) {
    ExecOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, '창고')"), {code});
  }
  QList<int> levels;
};

TEST_F(ServerLossOutcomeTest, ACommitWhoseAnswerIsLostIsToldAsNotKnown) {
  CommitCut cut(dbsFolder() + QStringLiteral("/dbMain.db"), serverDatabase());
  ASSERT_TRUE(cut.isValid());
  const ActionBox box{QStringLiteral("SaveRec"), QStringLiteral("FrmTest"), ActionHolder::Form};
  const struct {
    const char* what;
    std::function<bool(int)> run;
  } ways[] = {
      {"RunWriteAction",
       [&](int code) {
         return RunWriteAction(box, [&] {
           addHouse(code);
           return true;
         });
       }},
      {"a store's RunStoreWrite inside RunWriteAction",
       [&](int code) {
         return RunWriteAction(box, [&] {
           return RunStoreWrite(1, [&] {
                    addHouse(code);
                    return 1;
                  }) == 1;
         });
       }},
      {"RunUserAction with a transaction of its own",
       [&](int code) {
         return RunUserAction(QStringLiteral("SaveRec"), QStringLiteral("FrmTest"), [&] {
           DbTransaction tx(DbTransaction::Failure::Throw);
           addHouse(code);
           tx.commit();
         });
       }},
      {"a transaction that shows its own box",
       [&](int code) {
         DbTransaction tx;
         addHouse(code);
         return tx.commit();
       }},
  };
  int code = 10;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    seam.clear();
    levels.clear();
    QSignalSpy announced(&AppEvents::instance(), &AppEvents::writeOutcomeUnknown);
    const int before = CountRows(QStringLiteral("storehouse"));
    cut.arm(CommitCut::Then::Commits);
    EXPECT_FALSE(way.run(++code));
    EXPECT_TRUE(cut.happened());
    ASSERT_EQ(seam.boxes.size(), 1);
    const QString text = seam.boxes[0].text;
    EXPECT_TRUE(text.startsWith(OutcomeUnknownText())) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("저장되지 않았습니다"))) << text.toStdString();
    EXPECT_EQ(levels, QList<int>{0});
    EXPECT_EQ(announced.count(), 1);
    // The next action reaches the database again and finds the write as
    // the database holds it: made by the server, not in SQLite's view.
    EXPECT_EQ(CountRows(QStringLiteral("storehouse")), before + (TestOnServer() ? 1 : 0));
    EXPECT_EQ(seam.boxes.size(), 1);
  }
}

// The failure of whatever looks for a lost commit's write while the server
// is still away says, in the engine's words, that the work was not saved.
// Under the unknown outcome's headline that sentence goes, for the commit
// may have been made; the rest of the engine's words stay.
TEST_F(ServerLossOutcomeTest, AnUnknownOutcomeNeverSaysThatNothingWasSaved) {
  if (!TestOnServer()) GTEST_SKIP() << "the server's lost connection; SQLite has none";
  ServerAway server(serverDatabase());
  ASSERT_TRUE(server.isValid());
  server.cutAtCommitAndStayAway(ServerLossRelay::Cut::Commits);
  EXPECT_THROW(RunWriteAction(ActionBox::PassOn(),
                              [] {
                                addHouse(11);
                                return true;
                              }),
               DbOutcomeUnknown);
  ASSERT_TRUE(server.cutDone());
  ASSERT_TRUE(server.isAway());
  ErrInfo look;
  try {
    CountRows(QStringLiteral("storehouse"));
  } catch (const DbException& e) {
    look = e.info();
  }
  const QString nothingSaved = QStringLiteral("저장되지 않았습니다.");
  ASSERT_TRUE(look.description.contains(nothingSaved)) << look.description.toStdString();
  const QString engine = look.description.section(nothingSaved, 1).trimmed();
  ASSERT_FALSE(engine.isEmpty());

  seam.clear();
  ShowOutcomeUnknown(look);
  ASSERT_EQ(seam.boxes.size(), 1);
  const QString text = seam.boxes[0].text;
  EXPECT_TRUE(text.startsWith(OutcomeUnknownText())) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("저장되지 않았"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("데이터베이스 서버와의 연결이 끊어졌습니다. ") + engine))
      << text.toStdString();

  ASSERT_TRUE(server.back());
  EXPECT_EQ(CountRows(QStringLiteral("storehouse"), QStringLiteral("code = 11")), 1);
}

}  // namespace
