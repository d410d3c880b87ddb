/*
 * Tests the backup step at program exit. ExecBackUpAuto shows frmMsgBackUp through the modal hook,
 * and the clicked button decides whether the program closes and which archiver run is queued.
 * LaunchPendingArchiver starts that run later, after the database is closed. driveDialog puts a
 * callback in place of the modal run: it shows the dialog, acts on it and returns its result,
 * while seam records boxes and starts. ResetBackUpStarted runs in SetUp, in TearDown and before
 * each case, because the started flag lasts beyond one call.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "modal_users.h"
#include "platform/paths.h"
#include "program_fixture.h"
#include "tools/backup.h"
#include "tools/ui/frmMsgBackUp.h"

namespace {

// An archiver that is not there: the start fails as the real one would.
class NoArchiverSeam : public ScriptedSeam {
 public:
  // Records the start as the scripted seam does, then reports failure, which ExecBackUp turns into
  // an Error 53 box.
  bool startProgram(const QString& program, const QStringList& arguments,
                    const QString& workingFolder) override {
    ScriptedSeam::startProgram(program, arguments, workingFolder);
    return false;
  }
};

class ExitBackUpTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    ResetBackUpStarted();
  }
  void TearDown() override {
    RefuseUnattendedModals();
    ResetBackUpStarted();
    SeamTest::TearDown();
  }
  // Answers the dialog the way `answer` does; counts how often it was shown.
  void driveDialog(std::function<void(QDialog*)> answer) {
    // The hook runs in place of the modal loop. Its return value, the dialog's result after the
    // answer, is what the dialog hands back.
    SetModalHook([this, answer](QDialog* d) {
      ++shown;
      d->show();
      answer(d);
      return d->result();
    });
  }
  static void click(QDialog* d, int index) {
    // The four buttons are named btnResult(0) to btnResult(3), in the order of the captions the
    // first test checks.
    auto* button = d->findChild<QPushButton*>(QStringLiteral("btnResult(%1)").arg(index));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  int shown = 0;
};

TEST_F(ExitBackUpTest, DialogOffersFourChoicesAndStartsAsCancelled) {
  frmMsgBackUp dialog;
  // Result 3 is the cancel button's index, so a dialog closed without a click counts as cancel, as
  // the frame-closed and Esc cases show.
  EXPECT_EQ(dialog.Result(), 3);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("frmMsgBackUp"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("데이터 백업"));
  const QStringList captions = {QStringLiteral("서버백업"), QStringLiteral("하드백업"),
                                QStringLiteral("종료 &X"), QStringLiteral("취소 &C")};
  for (int i = 0; i < 4; ++i) {
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnResult(%1)").arg(i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->text(), captions[i]);
  }
  auto* text = dialog.findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(
      text->toPlainText().split(QLatin1Char('\n')),
      (QStringList{QString(), QString(28, QLatin1Char(' ')) + QStringLiteral("[데이터 백업]"),
                   QString(), QStringLiteral("   ※프로그램의 안전한 사용을 위하여 현재까지 작업한"),
                   QStringLiteral("   데이터를 보관하세요."), QString(),
                   QStringLiteral("   데이터 문제 발생시 보관한 파일로 복구가 가능합니다.")}));
}

// Server backup queues the archiver with SERVERUP, and hard-disk backup queues it with no
// arguments; both close the program. Closing without backup closes and queues nothing. Cancel,
// closing the frame and Esc keep the program open.
TEST_F(ExitBackUpTest, EachAnswerDecidesBackupAndClosing) {
  struct Case {
    const char* name;
    std::function<void(QDialog*)> answer;
    bool closes;
    std::optional<QStringList> archiverArguments;  // none: not started
  };
  const QList<Case> cases = {
      {"server backup", [](QDialog* d) { click(d, 0); }, true,
       QStringList{QStringLiteral("SERVERUP")}},
      {"hard-disk backup", [](QDialog* d) { click(d, 1); }, true, QStringList{}},
      {"close without backup", [](QDialog* d) { click(d, 2); }, true, std::nullopt},
      {"cancel", [](QDialog* d) { click(d, 3); }, false, std::nullopt},
      {"frame closed", [](QDialog* d) { d->close(); }, false, std::nullopt},
      {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false, std::nullopt},
  };
  InstallFakeArchiver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBackUpStarted();
    seam.clear();
    shown = 0;
    driveDialog(c.answer);
    EXPECT_EQ(ExecBackUpAuto(QString()), c.closes);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(seam.boxes.isEmpty());  // the dialog was the question
    // The program closes its database, then starts the archiver.
    EXPECT_TRUE(seam.started.isEmpty());
    // Only this call starts the queued archiver; until then seam.started stays empty.
    LaunchPendingArchiver();
    if (c.archiverArguments) {
      ASSERT_EQ(seam.started.size(), 1);
      EXPECT_EQ(seam.started[0].program, ProgramFolder() + QStringLiteral("/Pellacomp.EXE"));
      EXPECT_EQ(seam.started[0].arguments, *c.archiverArguments);
      EXPECT_TRUE(IsBackUpStarted());
    } else {
      EXPECT_TRUE(seam.started.isEmpty());
      EXPECT_FALSE(IsBackUpStarted());
    }
  }
}

// A backup already started by ExecBackUp with a yes answer skips the dialog on exit. The program
// closes, shown stays 0 and the queued archiver still starts once.
TEST_F(ExitBackUpTest, AfterAStartedBackupTheProgramClosesWithoutTheDialog) {
  InstallFakeArchiver();
  seam.answer(vbYes);
  ASSERT_TRUE(ExecBackUp(2, false, QString()));
  driveDialog([](QDialog* d) { click(d, 3); });
  EXPECT_TRUE(ExecBackUpAuto(QString()));
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(LaunchPendingArchiver());
  EXPECT_EQ(seam.started.size(), 1);
}

TEST_F(ExitBackUpTest, AMissingArchiverIsReportedAndTheProgramStillCloses) {
  NoArchiverSeam noArchiver;
  Interaction* previous = InstallSeam(&noArchiver);
  driveDialog([](QDialog* d) { click(d, 1); });
  const bool closes = ExecBackUpAuto(QString());
  // The earlier seam is put back before any assertion, so a failing ASSERT cannot leave noArchiver
  // installed.
  InstallSeam(previous);

  // A failed archiver start does not stop the exit; it only leaves the started flag false and
  // shows one error box.
  EXPECT_TRUE(closes);
  EXPECT_FALSE(IsBackUpStarted());
  ASSERT_EQ(noArchiver.boxes.size(), 1);
  EXPECT_TRUE(
      noArchiver.boxes[0].text.startsWith(QStringLiteral("Error 53 (파일을 찾을 수 없습니다: ")));
  EXPECT_TRUE(noArchiver.boxes[0].text.endsWith(
      QStringLiteral(") in procedure ExecBackUp of Module mdlBackUp")));
}

}  // namespace
