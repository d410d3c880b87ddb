/*
 * Tests ShellAndWait, which starts a program and waits for it to end, recording each start in
 * seam.waited, and the cash-drawer functions, which take their device path from the workstation's
 * Config settings. With seam.runReally off, a start is only recorded and nothing runs.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "core/session.h"
#include "core/system.h"
#include "platform/settings_store.h"
#include "program_fixture.h"

namespace {

class SystemTest : public SeamTest {
 protected:
  QString path(const char* name) const { return dir->filePath(QLatin1String(name)); }
};

TEST_F(SystemTest, ShellAndWaitReturnsOnlyAfterTheProgramHasEnded) {
  // The quoted part of the parameter string becomes one argument. The delay before the file is
  // written means it is only there if the call really waited.
  ShellAndWait(QStringLiteral("/bin/sh"), 0,
               QStringLiteral("-c \"sleep 0.2; echo done > out.txt\""), dir->path(), false);
  QFile out(path("out.txt"));
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll(), QByteArray("done\n"));
  ASSERT_EQ(seam.waited.size(), 1);
  EXPECT_EQ(seam.waited[0].arguments,
            QStringList({QStringLiteral("-c"), QStringLiteral("sleep 0.2; echo done > out.txt")}));
  EXPECT_EQ(seam.waited[0].workingFolder, dir->path());
}

TEST_F(SystemTest, ShellAndWaitPassesTheHideFlag) {
  // Only the recorded start is checked, so nothing is run.
  seam.runReally = false;
  for (bool hide : {true, false}) {
    // Cleared each round, so each pass sees exactly one start.
    seam.clear();
    ShellAndWait(QStringLiteral("dbupdate"), 0, QStringLiteral("/auto"), dir->path(), hide);
    ASSERT_EQ(seam.waited.size(), 1);
    EXPECT_EQ(seam.waited[0].program, QStringLiteral("dbupdate"));
    EXPECT_EQ(seam.waited[0].arguments, QStringList{QStringLiteral("/auto")});
    EXPECT_EQ(seam.waited[0].hidden, hide);
  }
}

TEST_F(SystemTest, AProgramThatDoesNotExistReturnsWithoutAMessage) {
  ShellAndWait(path("no-such-program"), 0, QString(), dir->path(), false);
  // A failed start is still recorded once and shows no box.
  EXPECT_EQ(seam.waited.size(), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SystemTest, CashDrawerDeviceIsAWorkstationSetting) {
  // With no setting saved, the default device path is used.
  EXPECT_EQ(CashDrawerDevice(), QStringLiteral("/dev/lp0"));
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CashDrawerDevice"),
              QStringLiteral("/dev/usb/lp1"));
  EXPECT_EQ(CashDrawerDevice(), QStringLiteral("/dev/usb/lp1"));
}

TEST_F(SystemTest, OpenCashDrawerWritesTheKickCommandAndNothingElse) {
  // The device here is a plain file, so the bytes written can be read back.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CashDrawerDevice"),
              path("drawer"));
  OpenCashDrawer();
  QFile device(path("drawer"));
  ASSERT_TRUE(device.open(QIODevice::ReadOnly));
  // Exactly these bytes and nothing more reach the device.
  EXPECT_EQ(device.readAll(), QByteArray("\x1B\x70\x30\x5A\x5A"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SystemTest, ADeviceThatWillNotOpenGivesABoxPerStepAndReturns) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CashDrawerDevice"),
              path("missing/lp0"));
  OpenCashDrawer();
  // The open fails on the missing folder, then the next step on the file that never opened fails
  // as well; each gives its own box and the call returns.
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(
      seam.boxes[0].text,
      QStringLiteral(
          "Error 75 (경로/파일 액세스 오류입니다.) in procedure OpenCashDrawer of Module modMain"));
  EXPECT_EQ(seam.boxes[1].text, QStringLiteral("Error 52 (파일 이름이나 번호가 잘못되었습니다.) in "
                                               "procedure OpenCashDrawer of Module modMain"));
  for (const auto& box : seam.boxes) {
    EXPECT_EQ(box.title, g_sAppName);
    EXPECT_EQ(box.style, vbOKOnly);
  }
  // The missing folder and device file are not created.
  EXPECT_FALSE(QFile::exists(path("missing/lp0")));
}

}  // namespace
