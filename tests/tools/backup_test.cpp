/*
 * Tests the commands that hand backup and restore to the separate archiver program. ExecBackUp or
 * ExecRestore asks a yes-or-no question unless told not to, closes other windows when one is named
 * to keep, and marks the run, while LaunchPendingArchiver later starts the archiver with an
 * argument chosen from the mode. The mark is process-wide state, so each test resets it, and the
 * close-all hook is installed and removed around every test. The scripted seam supplies answers
 * and records boxes and started programs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/paths.h"
#include "program_fixture.h"
#include "tools/backup.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBackUpQuestion =
    QStringLiteral("안전한 백업을 위하여 현재 사용중인 벨무어 프로그램을 종료합니다.") + kCrLf +
    QStringLiteral("계속하시겠습니까?");
const QString kRestoreQuestion =
    QStringLiteral("안전한 복구를 위하여 현재 사용중인 벨무어 프로그램을 종료합니다.") + kCrLf +
    QStringLiteral("계속하시겠습니까?");

// Starts programs for real, so that a missing archiver fails as it would
// in the program; it is only ever asked for one that is not there.
class RealStartSeam : public ScriptedSeam {
 public:
  // Records the start as the scripted seam does, then really starts the program, so a missing
  // archiver fails with a real error.
  bool startProgram(const QString& program, const QStringList& arguments,
                    const QString& workingFolder) override {
    ScriptedSeam::startProgram(program, arguments, workingFolder);
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past the scripted seam on purpose
    return SystemInteraction::startProgram(program, arguments, workingFolder);
  }
};

class BackUpTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    InstallFakeArchiver();
    ResetBackUpStarted();
    // The hook records the window name each close-all would keep instead of closing anything.
    SetCloseAllFormsHook([this](const QString& keep) { closedAllBut << keep; });
  }
  void TearDown() override {
    ResetBackUpStarted();
    SetCloseAllFormsHook(nullptr);
    SeamTest::TearDown();
  }
  QStringList closedAllBut;
};

TEST_F(BackUpTest, EachKindAsksWithItsTitleAndStartsTheArchiverWithItsArgument) {
  struct Case {
    bool restore;
    int mode;
    QString title;
    QStringList arguments;
  };
  // Backup mode 1 gives SERVERUP, 2 AS and 3 HDDAUTO; restore mode 1 gives UNZIP and 3 HDDAUTO;
  // any other mode, negative included, starts with no argument and, for a backup, the hard-disk
  // title.
  const QList<Case> cases = {
      {false, 0, QStringLiteral("데이터 백업(하드)"), {}},
      {false, 1, QStringLiteral("데이터 백업(서버)"), {QStringLiteral("SERVERUP")}},
      {false, 2, QStringLiteral("데이터 백업(AS)"), {QStringLiteral("AS")}},
      {false, 3, QStringLiteral("데이터 백업(하드)"), {QStringLiteral("HDDAUTO")}},
      {false, 9, QStringLiteral("데이터 백업(하드)"), {}},
      {false, -1, QStringLiteral("데이터 백업(하드)"), {}},
      {true, 0, QStringLiteral("데이터 내려받기"), {}},
      {true, 1, QStringLiteral("데이터 내려받기"), {QStringLiteral("UNZIP")}},
      {true, 2, QStringLiteral("데이터 내려받기"), {}},
      {true, 3, QStringLiteral("데이터 내려받기"), {QStringLiteral("HDDAUTO")}},
      {true, 5, QStringLiteral("데이터 내려받기"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.restore ? "restore " : "backup ") + std::to_string(c.mode));
    // Once a run is marked no further command is accepted, so each case clears the mark and the
    // seam's records.
    ResetBackUpStarted();
    seam.clear();
    seam.answer(vbYes);
    EXPECT_TRUE(c.restore ? ExecRestore(c.mode, QString()) : ExecBackUp(c.mode, false, QString()));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].title, c.title);
    EXPECT_EQ(seam.boxes[0].text, c.restore ? kRestoreQuestion : kBackUpQuestion);
    EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion);
    // Marked now, started when the program has closed its database.
    EXPECT_TRUE(seam.started.isEmpty());
    EXPECT_TRUE(LaunchPendingArchiver());
    ASSERT_EQ(seam.started.size(), 1);
    // The archiver lives in the program folder, which is also its working folder.
    EXPECT_EQ(seam.started[0].program, ProgramFolder() + QStringLiteral("/Pellacomp.EXE"));
    EXPECT_EQ(seam.started[0].arguments, c.arguments);
    EXPECT_EQ(seam.started[0].workingFolder, ProgramFolder());
    EXPECT_TRUE(IsBackUpStarted());
  }
  // No caller named a window to keep, so none was closed.
  EXPECT_TRUE(closedAllBut.isEmpty());
}

TEST_F(BackUpTest, NoStartsNothingAndLeavesTheRunUnmarked) {
  seam.answer(vbNo);
  EXPECT_FALSE(ExecBackUp(0, false, QStringLiteral("frmMain")));
  seam.answer(vbNo);
  EXPECT_FALSE(ExecRestore(1, QStringLiteral("frmMain")));
  // Each No still showed its box, but no window was closed for frmMain.
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_TRUE(seam.started.isEmpty());
  EXPECT_TRUE(closedAllBut.isEmpty());
  EXPECT_FALSE(IsBackUpStarted());
}

TEST_F(BackUpTest, OnceStartedNothingMoreIsAskedOrStarted) {
  EXPECT_TRUE(ExecBackUp(1, true, QString()));  // no question with bNoAsk
  EXPECT_TRUE(seam.boxes.isEmpty());

  // With a run marked, later commands return false without a box, and only the first launch starts
  // anything.
  EXPECT_FALSE(ExecBackUp(0, false, QString()));
  EXPECT_FALSE(ExecBackUp(2, true, QString()));
  EXPECT_FALSE(ExecRestore(1, QString()));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_TRUE(LaunchPendingArchiver());
  EXPECT_FALSE(LaunchPendingArchiver());
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].arguments, QStringList{QStringLiteral("SERVERUP")});
  EXPECT_TRUE(IsBackUpStarted());
}

TEST_F(BackUpTest, ACloseThatWasRefusedStartsNothingAndAllowsAnotherCommand) {
  seam.answer(vbYes);
  ASSERT_TRUE(ExecBackUp(0, false, QString()));
  // Cancelling clears both the pending launch and the mark, so the restore below is asked and
  // launched as usual.
  CancelPendingArchiver();
  EXPECT_FALSE(IsBackUpStarted());
  EXPECT_FALSE(LaunchPendingArchiver());
  EXPECT_TRUE(seam.started.isEmpty());

  seam.answer(vbYes);
  EXPECT_TRUE(ExecRestore(1, QString()));
  EXPECT_TRUE(LaunchPendingArchiver());
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].arguments, QStringList{QStringLiteral("UNZIP")});
}

TEST_F(BackUpTest, AWindowToKeepClosesTheOthersBeforeTheStart) {
  seam.answer(vbYes);
  EXPECT_TRUE(ExecRestore(3, QStringLiteral("frmMain")));
  // The named window is passed to the close-all hook before anything starts.
  EXPECT_EQ(closedAllBut, QStringList{QStringLiteral("frmMain")});
}

TEST_F(BackUpTest, AMissingArchiverIsReportedAndTheRunStaysUnmarked) {
  ASSERT_TRUE(QFile::remove(ArchiverPath()));
  RealStartSeam real;
  // The real-starting seam replaces the fixture's, and the previous one is put back before any
  // assertion, so a failed assertion cannot leave it installed.
  Interaction* previous = InstallSeam(&real);
  real.answer(vbYes);
  const bool backedUp = ExecBackUp(0, false, QString());
  const bool startedNoAsk = ExecBackUp(1, true, QString());
  real.answer(vbYes);
  const bool restored = ExecRestore(1, QString());
  InstallSeam(previous);

  EXPECT_FALSE(backedUp);
  EXPECT_FALSE(startedNoAsk);
  EXPECT_FALSE(restored);
  EXPECT_FALSE(IsBackUpStarted());
  const QString path = ProgramFolder() + QStringLiteral("/Pellacomp.EXE");
  const QString missing = QStringLiteral("Error 53 (파일을 찾을 수 없습니다: ") + path +
                          QStringLiteral(") in procedure ");
  // Five boxes: the backup question and its error, the error of the unasked backup, then the
  // restore question and its error.
  ASSERT_EQ(real.boxes.size(), 5);
  EXPECT_EQ(real.boxes[1].text, missing + QStringLiteral("ExecBackUp of Module mdlBackUp"));
  EXPECT_EQ(real.boxes[2].text, missing + QStringLiteral("ExecBackUp of Module mdlBackUp"));
  EXPECT_EQ(real.boxes[4].text, missing + QStringLiteral("ExecRestore of Module mdlBackUp"));
  EXPECT_EQ(real.boxes[4].style, vbOKOnly);
}

}  // namespace
