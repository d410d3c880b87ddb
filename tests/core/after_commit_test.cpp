#include <gtest/gtest.h>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "program_fixture.h"

namespace {

class AfterCommitTest : public ProgramFolderTest {
 protected:
  void hold(const char* text) {
    ShowAfterCommit([this, text] {
      shownAtLevel << g_oMainConn->transactionLevel();
      MsgInfo(QString::fromUtf8(text));
    });
  }
  QList<int> shownAtLevel;
};

TEST_F(AfterCommitTest, OutsideATransactionTheBoxComesAtOnce) {
  hold("지금");
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("지금")});
}

TEST_F(AfterCommitTest, TheOutermostCommitShowsWhatWasHeldInOrder) {
  {
    DbTransaction outer(DbTransaction::Failure::Throw);
    hold("하나");
    {
      DbTransaction inner(DbTransaction::Failure::Throw);
      hold("둘");
      inner.commit();
    }
    EXPECT_TRUE(seam.boxes.isEmpty());  // an inner commit holds on
    hold("셋");
    outer.commit();
  }
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{QStringLiteral("하나"), QStringLiteral("둘"), QStringLiteral("셋")}));
  EXPECT_EQ(shownAtLevel, (QList<int>{0, 0, 0}));

  // Nothing is left over for the next transaction.
  seam.clear();
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    tx.commit();
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(AfterCommitTest, ARollbackDropsWhatWasHeldSinceItsLevelBegan) {
  {
    DbTransaction outer(DbTransaction::Failure::Throw);
    hold("남음");
    {
      DbTransaction inner(DbTransaction::Failure::Throw);
      hold("버림");
    }  // the savepoint rolls back
    outer.commit();
  }
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("남음")});

  seam.clear();
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    hold("버림");
  }
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    tx.commit();
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
