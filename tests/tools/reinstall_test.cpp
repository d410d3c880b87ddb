/*
 * Checks ExecReInstall, which empties a reinstall folder of its files and copies the manager and
 * its downloader there from the program folder. It then writes the manager's settings and starts
 * the copy. The fixture installs a StandInSeam so that starts and message boxes are recorded, and
 * it points the reinstall folder into the test directory. Each failure must show one message box
 * and start nothing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/session.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "stand_in_program.h"
#include "tools/reinstall.h"

namespace {

const QString kNoManager = QStringLiteral("재설치관리자(Tarnwick.exe)를 찾을 수 없습니다.");
const QString kNoDownloader = QStringLiteral("자동 다운로드(Fellgrove.exe)를 찾을 수 없습니다.");

class ReInstallTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // InstallSeam returns the seam it replaces. TearDown puts that seam back and clears the
    // reinstall folder so later tests do not inherit either.
    m_previous = InstallSeam(&run);
    SetReInstallFolder(folder());
    ASSERT_TRUE(QDir().mkpath(ProgramFolder()));
  }
  void TearDown() override {
    SetReInstallFolder(QString());
    InstallSeam(m_previous);
    SeamTest::TearDown();
  }
  QString folder() const { return dir->filePath(QStringLiteral("data/ZODoza")); }
  QString in(const QString& name) const { return folder() + QLatin1Char('/') + name; }
  void installPrograms(bool manager, bool downloader) {
    if (manager) {
      ASSERT_TRUE(WriteStandIn(ProgramPath(QStringLiteral("Tarnwick.exe"))));
    }
    if (downloader) {
      QFile f(ProgramPath(QStringLiteral("Fellgrove.exe")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("downloader");
    }
  }
  // "(none)" marks a key that was never written, so a failed run can be told from one that wrote
  // an empty value.
  static QString setting(const char* key) {
    return GetSetting(QStringLiteral("Tarnwick"), QStringLiteral("Config"),
                      QString::fromLatin1(key), QStringLiteral("(none)"));
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
  }
  // Leaves a log, an old manager and a subfolder holding a file, to show which of them emptying
  // the folder removes.
  void putOldFiles() {
    ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("keep/sub"))));
    for (const char* name : {"old.log", "Tarnwick.exe", "keep/inner.txt"}) {
      QFile f(in(QString::fromLatin1(name)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
  }

  StandInSeam run;

 private:
  Interaction* m_previous = nullptr;
};

TEST_F(ReInstallTest, TheManagerIsCopiedWithItsDownloaderGivenItsSettingsAndStartedWithZero) {
  installPrograms(true, true);
  putOldFiles();
  ASSERT_TRUE(ExecReInstall(QStringLiteral("DBS"), QStringLiteral("belmoor")));

  // Emptied of its files only: the subfolder and what it holds stay.
  EXPECT_EQ(QDir(folder()).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("Fellgrove.exe"), QStringLiteral("Tarnwick.exe"),
                         QStringLiteral("Tarnwick.exe.run")}));
  EXPECT_EQ(read(in(QStringLiteral("keep/inner.txt"))), QByteArray("old"));
  EXPECT_TRUE(QDir(in(QStringLiteral("keep/sub"))).exists());
  // The manager copy must match the program folder's manager byte for byte.
  EXPECT_EQ(read(in(QStringLiteral("Tarnwick.exe"))),
            read(ProgramPath(QStringLiteral("Tarnwick.exe"))));
  EXPECT_EQ(read(in(QStringLiteral("Fellgrove.exe"))), QByteArray("downloader"));

  // The first argument is written as DBFoldName and the second as FileURL, and DestAppPath gets
  // the program folder.
  EXPECT_EQ(setting("FileURL"), QStringLiteral("belmoor"));
  EXPECT_EQ(setting("DestAppPath"), ProgramFolder());
  EXPECT_EQ(setting("DBFoldName"), QStringLiteral("DBS"));

  // The copy runs, not the program folder's own manager.
  ASSERT_EQ(run.started.size(), 1);
  EXPECT_EQ(run.started[0].program, in(QStringLiteral("Tarnwick.exe")));
  // StandInRun reads back the arguments the copy was given: the reinstall folder, then 0.
  EXPECT_EQ(StandInRun(in(QStringLiteral("Tarnwick.exe"))),
            (QStringList{folder(), QStringLiteral("0")}));
  EXPECT_TRUE(run.boxes.isEmpty()) << run.boxTexts().join(QLatin1Char('|')).toStdString();
}

// The reinstall folder is created when it does not exist, and the copy and start then go ahead as
// usual.
TEST_F(ReInstallTest, AMissingFolderIsMadeFirst) {
  installPrograms(true, true);
  ASSERT_FALSE(QDir(folder()).exists());
  ASSERT_TRUE(ExecReInstall(QStringLiteral("DBS"), QStringLiteral("belmoor")));
  EXPECT_TRUE(QFile::exists(in(QStringLiteral("Fellgrove.exe"))));
  EXPECT_EQ(StandInRun(in(QStringLiteral("Tarnwick.exe"))),
            (QStringList{folder(), QStringLiteral("0")}));
}

TEST_F(ReInstallTest, AMissingProgramIsToldAndNothingIsTouched) {
  struct Case {
    bool manager;
    bool downloader;
    QString message;
  };
  const Case cases[] = {
      {false, false, kNoManager},
      {false, true, kNoManager},
      {true, false, kNoDownloader},
  };
  // The manager is checked before the downloader, so its message wins when both are missing. Both
  // programs are removed each round because the fixture is not rebuilt between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + (c.downloader ? " with downloader" : ""));
    run.clear();
    QFile::remove(ProgramPath(QStringLiteral("Tarnwick.exe")));
    QFile::remove(ProgramPath(QStringLiteral("Fellgrove.exe")));
    installPrograms(c.manager, c.downloader);
    putOldFiles();
    EXPECT_FALSE(ExecReInstall(QStringLiteral("DBS"), QStringLiteral("belmoor")));
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_EQ(run.boxes[0].text, c.message);
    EXPECT_EQ(run.boxes[0].title, g_sAppName);
    // The old files and the settings stay as they were, which shows the check comes before any
    // emptying, writing or start.
    EXPECT_EQ(read(in(QStringLiteral("old.log"))), QByteArray("old"));
    EXPECT_EQ(read(in(QStringLiteral("Tarnwick.exe"))), QByteArray("old"));
    EXPECT_EQ(setting("FileURL"), QStringLiteral("(none)"));
    EXPECT_TRUE(run.started.isEmpty());
  }
}

TEST_F(ReInstallTest, ACopyThatFailsIsReportedAndNothingIsStarted) {
  installPrograms(true, true);
  // A folder where the downloader's copy goes: emptying leaves it, the copy fails.
  ASSERT_TRUE(QDir().mkpath(in(QStringLiteral("Fellgrove.exe"))));
  // The message ends with the procedure and module names and contains the path that failed.
  // DestAppPath staying unset shows the settings are written only after the copies succeed.
  EXPECT_FALSE(ExecReInstall(QStringLiteral("DBS"), QStringLiteral("belmoor")));
  ASSERT_EQ(run.boxes.size(), 1);
  EXPECT_TRUE(
      run.boxes[0].text.endsWith(QStringLiteral("in procedure ExecReInstall of Module modReInst")))
      << run.boxes[0].text.toStdString();
  EXPECT_TRUE(run.boxes[0].text.contains(in(QStringLiteral("Fellgrove.exe"))));
  EXPECT_TRUE(run.started.isEmpty());
  EXPECT_EQ(setting("DestAppPath"), QStringLiteral("(none)"));
}

TEST_F(ReInstallTest, AFolderThatCannotBeMadeIsReportedAndNothingIsStarted) {
  installPrograms(true, true);
  // A file where the folder should be.
  ASSERT_TRUE(QDir().mkpath(dir->filePath(QStringLiteral("data"))));
  // A plain file at the folder's path makes creating the folder fail, and the failure is reported
  // with the procedure's name.
  QFile blocker(folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(ExecReInstall(QStringLiteral("DBS"), QStringLiteral("belmoor")));
  ASSERT_EQ(run.boxes.size(), 1);
  EXPECT_TRUE(run.boxes[0].text.contains(QStringLiteral("in procedure ExecReInstall")));
  EXPECT_TRUE(run.started.isEmpty());
}

}  // namespace
