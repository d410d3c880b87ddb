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

// A window that first shows what the write left holds the boxes its commit
// releases until it has: they come at show() or at the end of the hold, in
// their order; what comes outside a transaction (a question) does not wait,
// and what a rollback dropped never comes.
TEST_F(AfterCommitTest, AHoldKeepsWhatACommitReleasedUntilTheWindowShowsIt) {
  const auto write = [this](const char* text, bool commit) {
    DbTransaction tx(DbTransaction::Failure::Throw);
    hold(text);
    if (commit) tx.commit();
  };
  {
    HoldCommitBoxes held;
    write("재고 경고", true);
    write("버림", false);
    EXPECT_TRUE(seam.boxes.isEmpty());
    hold("질문");
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("질문")});
    seam.clear();
    held.show();
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("재고 경고")});
    seam.clear();
    write("한도 경고", true);
    EXPECT_TRUE(seam.boxes.isEmpty());
  }
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("한도 경고")});
  // Without a hold, the commit shows at once again.
  seam.clear();
  write("다음", true);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("다음")});
}

}  // namespace
