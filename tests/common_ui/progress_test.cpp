/*
 * Exercises the progress window, which is a singleton. SetFormMode sets the title and maximum and
 * restarts the bar, ProgInc steps the value and wraps it to zero past the maximum, and
 * ProgressScope loads the window for a block and unloads it when the block ends, including by
 * exception.
 */
#include <gtest/gtest.h>

#include <QProgressBar>
#include <stdexcept>

#include "common/ui/FrmProgress.h"
#include "program_fixture.h"

namespace {

class FrmProgressTest : public SeamTest {
 protected:
  // Unloading after each test means the next Instance() starts from a new window rather than one
  // left with another test's maximum.
  void TearDown() override {
    FrmProgress::Unload();
    SeamTest::TearDown();
  }
};

TEST_F(FrmProgressTest, ALargeCountIsCappedAndTheBarWrapsAfterItsMaximum) {
  FrmProgress* progress = FrmProgress::Instance();
  progress->SetFormMode(QStringLiteral("원가 재계산"), 50000);
  EXPECT_EQ(progress->windowTitle(), QStringLiteral("원가 재계산"));
  // The asked count of 50000 is more than the bar takes, so the maximum stops at 32767.
  EXPECT_EQ(progress->maximum(), 32767);
  for (int i = 0; i < 32767; ++i) progress->ProgInc();
  EXPECT_EQ(progress->value(), 32767);
  // One step past the maximum wraps the value to 0; it does not stay at 32767.
  progress->ProgInc();
  EXPECT_EQ(progress->value(), 0);
  progress->ProgInc();
  EXPECT_EQ(progress->value(), 1);
}

TEST_F(FrmProgressTest, NoCountKeepsTheMaximumItHad) {
  FrmProgress* progress = FrmProgress::Instance();
  progress->SetFormMode(QStringLiteral("자료 준비"), 0);
  // A count of 0 on the first call leaves the bar's starting maximum of 100.
  EXPECT_EQ(progress->maximum(), 100);
  for (int i = 0; i < 100; ++i) progress->ProgInc();
  EXPECT_EQ(progress->value(), 100);
  progress->ProgInc();
  EXPECT_EQ(progress->value(), 0);

  progress->SetFormMode(QStringLiteral("자료 준비"), 250);
  progress->ProgInc();
  // A second call restarts the bar; a count of 0 keeps the 250.
  progress->SetFormMode(QStringLiteral("다시"), -5);
  // The -5 also leaves the maximum at 250, and the value is back at 0 even though one step was
  // taken after the 250 call.
  EXPECT_EQ(progress->maximum(), 250);
  EXPECT_EQ(progress->value(), 0);
  EXPECT_EQ(FrmProgress::Instance(), progress);
}

TEST_F(FrmProgressTest, TheScopeUnloadsTheWindowOnTheFailurePathToo) {
  try {
    ProgressScope scope(QStringLiteral("자료 점검"), 10);
    EXPECT_TRUE(FrmProgress::IsLoaded());
    scope.inc();
    EXPECT_EQ(FrmProgress::Instance()->value(), 1);
    // The throw leaves the block early, but the scope's destructor still runs during unwinding,
    // which the IsLoaded check below relies on.
    throw std::runtime_error("loop failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(FrmProgress::IsLoaded());
}

}  // namespace
