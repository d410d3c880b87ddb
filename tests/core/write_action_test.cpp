#include <gtest/gtest.h>

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "program_fixture.h"

namespace {

// Every case writes the office's remark first, then ends as the case says;
// what the table holds afterwards tells whether the write was kept.
class WriteActionTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    seam.onBox = [this](const ScriptedSeam::Box&) {
      levelsWhenShown << g_oMainConn->transactionLevel();
      remarkWhenShown << remark();
    };
  }
  static QString remark() {
    return GetSQLValue(QStringLiteral("SELECT bigo FROM office WHERE code = 1")).toString();
  }
  static void writeRemark(const char* text) {
    ExecOrThrow(QStringLiteral("UPDATE office SET bigo = ? WHERE code = 1"),
                {QString::fromUtf8(text)});
  }
  static ActionBox box() {
    return {QStringLiteral("SaveRec"), QStringLiteral("FrmTest"), ActionHolder::Form};
  }
  QList<int> levelsWhenShown;
  QStringList remarkWhenShown;
};

enum class Ending { Done, Undone, Refused, Failed };

struct EndingCase {
  const char* name;
  Ending ending;
  bool committed;
  const char* box;  // the one box's text starts so; empty: no box
};

// clang-format off
const EndingCase kEndings[] = {
    {"done",    Ending::Done,    true,  ""},
    {"undone",  Ending::Undone,  false, ""},
    {"refused", Ending::Refused, false, "마감된 월입니다."},
    {"failed",  Ending::Failed,  false, "Error 3022 ("},
};
// clang-format on

// Only a write that says it is done is kept; a refusal and a failure are
// told once, after the rollback, so the box never holds the write lock and
// never sees the half-made write.
TEST_F(WriteActionTest, TheWriteIsKeptOnlyWhenDoneAndAnyBoxComesAfterTheRollback) {
  for (const EndingCase& c : kEndings) {
    SCOPED_TRACE(c.name);
    seam.boxes.clear();
    levelsWhenShown.clear();
    remarkWhenShown.clear();
    ExecOrThrow(QStringLiteral("UPDATE office SET bigo = '' WHERE code = 1"));
    const bool committed = RunWriteAction(box(), [&]() -> WriteEnd {
      writeRemark("바뀜");
      switch (c.ending) {
        case Ending::Done:
          return true;
        case Ending::Undone:
          return false;
        case Ending::Refused:
          return WriteEnd::Refused(QStringLiteral("마감된 월입니다."));
        case Ending::Failed:
          ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (1, 'dup')"));
          break;
      }
      return true;
    });
    EXPECT_EQ(committed, c.committed);
    EXPECT_EQ(remark(), c.committed ? QStringLiteral("바뀜") : QString());
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
    if (QByteArray(c.box).isEmpty()) {
      EXPECT_TRUE(seam.boxes.isEmpty());
      continue;
    }
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QString::fromUtf8(c.box)))
        << seam.boxes[0].text.toStdString();
    EXPECT_EQ(levelsWhenShown, QList<int>{0});
    EXPECT_EQ(remarkWhenShown, QStringList{QString()});
  }
}

TEST_F(WriteActionTest, TheFailureBoxNamesTheProcedureAndItsHolder) {
  RunWriteAction(box(), [] {
    ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (1, 'dup')"));
    return true;
  });
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(QStringLiteral("in procedure SaveRec of Form FrmTest")));
}

// A store's write inside a bigger action is part of that action: the
// caller's rollback takes it back, and its failure reaches the caller's
// handler, which shows the one box after the whole action has rolled back.
TEST_F(WriteActionTest, NestedItJoinsTheCallersTransaction) {
  {
    DbTransaction outer(DbTransaction::Failure::Throw);
    EXPECT_TRUE(RunWriteAction(box(), [] {
      writeRemark("안쪽");
      return true;
    }));
    EXPECT_EQ(g_oMainConn->transactionLevel(), 1);
    EXPECT_EQ(remark(), QStringLiteral("안쪽"));
  }  // the caller gives up
  EXPECT_EQ(remark(), QString());

  const bool ran = RunUserAction(QStringLiteral("SlipSave"), QStringLiteral("modOuter"), [] {
    DbTransaction outer(DbTransaction::Failure::Throw);
    writeRemark("바깥");
    RunWriteAction(box(), [] {
      ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (1, 'dup')"));
      return true;
    });
    ADD_FAILURE() << "the failure went on past the inner write";
    outer.commit();
  });
  EXPECT_FALSE(ran);
  EXPECT_EQ(remark(), QString());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure SlipSave of Module modOuter")));
  EXPECT_EQ(levelsWhenShown, QList<int>{0});
}

// A refusal inside a bigger action undoes only its own part; the caller
// goes on and commits the rest.
TEST_F(WriteActionTest, ANestedRefusalUndoesOnlyItsOwnPart) {
  {
    DbTransaction outer(DbTransaction::Failure::Throw);
    writeRemark("바깥");
    EXPECT_FALSE(RunWriteAction(box(), []() -> WriteEnd {
      ExecOrThrow(QStringLiteral("UPDATE office SET compname = 'x' WHERE code = 1"));
      return WriteEnd::Refused(QStringLiteral("거절"), MsgWarn);
    }));
    EXPECT_EQ(g_oMainConn->transactionLevel(), 1);
    outer.commit();
  }
  EXPECT_EQ(remark(), QStringLiteral("바깥"));
  EXPECT_NE(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")).toString(),
            QStringLiteral("x"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("거절")});
  EXPECT_EQ(seam.boxes[0].style & vbExclamation, vbExclamation);
}

// A store whose callers catch: its failure reaches them after its own
// rollback, with no box of its own, even where it began the transaction;
// an outcome other than the one that keeps the write takes it back.
TEST_F(WriteActionTest, AStoreWritePassesItsFailureOnAndKeepsOnlyItsDoneOutcome) {
  enum class Outcome { Done, Gone };
  EXPECT_THROW(RunWriteAction(ActionBox::PassOn(),
                              [] {
                                writeRemark("바뀜");
                                ExecOrThrow(QStringLiteral(
                                    "INSERT INTO office (code, compname) VALUES (1, 'dup')"));
                                return true;
                              }),
               DbException);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  EXPECT_EQ(remark(), QString());

  EXPECT_EQ(RunStoreWrite(Outcome::Done,
                          [] {
                            writeRemark("바뀜");
                            return Outcome::Gone;
                          }),
            Outcome::Gone);
  EXPECT_EQ(remark(), QString());
  EXPECT_EQ(RunStoreWrite(Outcome::Done,
                          [] {
                            writeRemark("바뀜");
                            return Outcome::Done;
                          }),
            Outcome::Done);
  EXPECT_EQ(remark(), QStringLiteral("바뀜"));
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
