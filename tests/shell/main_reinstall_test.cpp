/*
 * Tests the reinstall menu command. With Tarnwick.exe and Fellgrove.exe in the program folder, the
 * command starts Tarnwick.exe from the reinstall folder with the argument "0". It also stores the
 * program's exe name under Tarnwick's FileURL setting. It then ends the main window without the
 * exit question or the backup dialog, drops the report connection and removes the report file. The
 * second test goes through three ways the command can stop, and checks that each one leaves the
 * window, the connection and the file in place.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/report_db.h"
#include "core/session.h"
#include "main_fixture.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "print_qstring.h"
#include "tools/reinstall.h"

namespace {

class MainReInstallTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The reinstall folder lies inside the test's own folder, so copies stay there; TearDown sets
    // it back to empty.
    SetReInstallFolder(folder());
    // On a server, where closing would otherwise offer the backup.
    g_iCSType = 0;
  }
  void TearDown() override {
    deleteAllWindows();
    SetReInstallFolder(QString());
    MainWindowTest::TearDown();
  }
  QString folder() const { return dir->filePath(QStringLiteral("data/ZODoza")); }
  // Writes a small shell script with owner-execute added. A failed open only returns from this
  // helper, since ASSERT leaves just the void function it is in.
  static void install(const char* name) {
    QFile f(ProgramPath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }
  QString reportFile() const {
    return dbsFolder() + QLatin1Char('/') + QString::fromLatin1(kReportFile);
  }
  // The three signs that the program is still running: the window is shown, the report connection
  // is open, and its file exists.
  void expectRunning() {
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(g_oRptConn, nullptr);
    EXPECT_TRUE(QFileInfo::exists(reportFile()));
  }
};

TEST_F(MainReInstallTest, TheManagerStartsAndTheProgramEndsWithoutAQuestion) {
  install("Tarnwick.exe");
  install("Fellgrove.exe");
  openMain();
  QAction* item = main->MenuAction(QStringLiteral("mnuReInstall"));
  ASSERT_TRUE(item->isEnabled());
  // An open calendar means the command must close a child window on its way out.
  main->RunMenuCommand(QStringLiteral("mnuSchedule"));
  ASSERT_NE(loaded(QStringLiteral("FrmTool_SCED")), nullptr);

  item->trigger();
  flushDeletes();
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].program, folder() + QStringLiteral("/Tarnwick.exe"));
  EXPECT_EQ(seam.started[0].arguments, QStringList{QStringLiteral("0")});
  // The manager learns which program to reinstall through its own settings, keyed by its name.
  EXPECT_EQ(
      GetSetting(QStringLiteral("Tarnwick"), QStringLiteral("Config"), QStringLiteral("FileURL")),
      ProgramExeName());
  // Neither the exit question nor the backup dialog.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(modalShown.isEmpty());
  // The main window may already be deleted, which leaves the guard null, or only hidden.
  EXPECT_TRUE(main.isNull() || !main->isVisible());
  EXPECT_EQ(g_oRptConn, nullptr);
  EXPECT_FALSE(QFileInfo::exists(reportFile()));
}

TEST_F(MainReInstallTest, WhatStopsTheReinstallLeavesTheProgramRunning) {
  struct Case {
    const char* what;
    bool downloader;
    bool copyFails;
    bool windowKeepsInput;
    int boxes;
  };
  // A missing downloader and a failed copy each show one message; a window keeping its input shows
  // none.
  const Case cases[] = {
      {"downloader missing", false, false, false, 1},
      {"copy fails", true, true, false, 1},
      {"a window keeps its unsaved input", true, false, true, 0},
  };
  install("Tarnwick.exe");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case resets the downloader and empties the reinstall folder, since an earlier case may
    // have left them behind.
    QFile::remove(ProgramPath(QStringLiteral("Fellgrove.exe")));
    if (c.downloader) {
      install("Fellgrove.exe");
    }
    QDir(folder()).removeRecursively();
    if (c.copyFails) {
      // A directory standing at the copy's target path makes the copy of Fellgrove.exe fail.
      ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/Fellgrove.exe")));
    }
    openMain();
    main->RunMenuCommand(QStringLiteral("mnuSchedule"));
    FakeForm* calendar = loaded(QStringLiteral("FrmTool_SCED"));
    ASSERT_NE(calendar, nullptr);
    calendar->refuseClose = c.windowKeepsInput;
    seam.clear();

    main->RunMenuCommand(QStringLiteral("mnuReInstall"));
    flushDeletes();
    EXPECT_EQ(seam.boxes.size(), c.boxes) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seam.started.isEmpty());
    expectRunning();
    // Nothing was copied while a window kept the program; a missing
    // downloader closed no window.
    if (c.windowKeepsInput) {
      EXPECT_FALSE(QDir(folder()).exists());
    }
    if (!c.downloader) {
      EXPECT_NE(loaded(QStringLiteral("FrmTool_SCED")), nullptr);
    }
    // The calendar is looked up again because the case may have closed it. Its refusal is then
    // cleared, so deleting the windows meets no kept input.
    calendar = loaded(QStringLiteral("FrmTool_SCED"));
    if (calendar) calendar->refuseClose = false;
    deleteAllWindows();
  }
}

}  // namespace
