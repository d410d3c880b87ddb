#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "core/report_db.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "main_fixture.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "tools/backup.h"

namespace {

const QString kExitQuestion = QStringLiteral("프로그램을 종료하시겠습니까?");
const QString kServerOnly = QStringLiteral("이기능은 서버에서만 가능합니다.");

class MainCloseTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    InstallFakeArchiver();
  }
  QString reportFile() const {
    return dbsFolder() + QLatin1Char('/') + QString::fromLatin1(kReportFile);
  }
  // The run has ended: the window is gone, the databases closed, the
  // report database deleted.
  void expectEnded() {
    EXPECT_TRUE(main.isNull() || !main->isVisible());
    EXPECT_EQ(g_oMainConn, nullptr);
    EXPECT_EQ(g_oRptConn, nullptr);
    EXPECT_FALSE(QFileInfo::exists(reportFile()));
  }
  void expectRunning() {
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(g_oMainConn, nullptr);
    EXPECT_NE(g_oRptConn, nullptr);
    EXPECT_TRUE(QFileInfo::exists(reportFile()));
  }
  // A new run after one that ended: both databases open again.
  void reopenSession() {
    if (!g_oMainConn) reopenMainDatabase();
    if (!g_oRptConn) openReportDatabase();
  }
  // The exit-backup dialog answered with one of its buttons (3 = cancel).
  void answerBackupDialog(int button) {
    onModal = [button](QDialog* d) {
      d->findChild<QAbstractButton*>(QStringLiteral("btnResult(%1)").arg(button))->click();
      return d->result();
    };
  }
};

}  // namespace

TEST_F(MainCloseTest, NetworkClientAsksFirst) {
  g_iCSType = 1;
  openMain();
  seam.answer(vbNo);
  EXPECT_FALSE(main->close());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, kExitQuestion);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("프로그램 종료"));
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion);
  expectRunning();

  seam.answer(vbYes);
  EXPECT_TRUE(main->close());
  expectEnded();
}

TEST_F(MainCloseTest, ServerOffersTheBackupDialog) {
  g_iCSType = 0;
  openMain();
  answerBackupDialog(3);
  EXPECT_FALSE(main->close());
  EXPECT_EQ(modalShown, QStringList{QStringLiteral("frmMsgBackUp")});
  EXPECT_TRUE(seam.boxes.isEmpty());
  expectRunning();

  answerBackupDialog(2);  // close without a backup
  EXPECT_TRUE(main->close());
  EXPECT_TRUE(seam.started.isEmpty());
  expectEnded();
}

// Once the archiver has been started, closing asks nothing, on a client or
// a server; a reinstall closes without asking too.
TEST_F(MainCloseTest, NothingAskedAfterABackupOrForAReinstall) {
  struct Case {
    const char* name;
    short csType;
    bool backupStarted;
    bool noExitQuery;
  };
  for (const Case& c :
       {Case{"client after backup", 1, true, false}, Case{"server after backup", 0, true, false},
        Case{"client reinstall", 1, false, true}, Case{"server reinstall", 0, false, true}}) {
    SCOPED_TRACE(c.name);
    g_iCSType = c.csType;
    reopenSession();
    openMain();
    if (c.backupStarted) {
      ASSERT_TRUE(ExecBackUp(0, true, QString()));
    }
    main->m_bNoExitQuery = c.noExitQuery;
    seam.clear();
    modalShown.clear();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(seam.boxes.isEmpty());
    EXPECT_TRUE(modalShown.isEmpty());
    expectEnded();
    deleteAllWindows();
    ResetBackUpStarted();
  }
}

// A child window that keeps its unsaved input keeps the program open.
TEST_F(MainCloseTest, WindowKeepingItsInputKeepsTheProgramOpen) {
  g_iCSType = 1;
  openMain();
  main->RunMenuCommand(QStringLiteral("mnuBuyer"));
  main->RunMenuCommand(QStringLiteral("mnuSlip2"));
  loaded(QStringLiteral("FrmSlip_sale"))->refuseClose = true;
  seam.answer(vbYes);
  EXPECT_FALSE(main->close());
  flushDeletes();
  expectRunning();
  EXPECT_EQ(loadedCount(QStringLiteral("FrmSlip_sale")), 1);
  EXPECT_EQ(loadedCount(QStringLiteral("FrmCust_admin")), 0);

  loaded(QStringLiteral("FrmSlip_sale"))->refuseClose = false;
  seam.answer(vbYes);
  EXPECT_TRUE(main->close());
  expectEnded();
}

// Backup, restore and the A/S data: server only, after the question about
// the clients; the report database is closed for the archiver and prepared
// again when the program goes on.
TEST_F(MainCloseTest, BackupCommands) {
  struct Case {
    const char* item;
    short csType;
    std::vector<int> answers;
    QStringList arguments;  // the archiver's; empty with `starts` false
    bool starts;
  };
  const Case cases[] = {
      {"mnuDataBackup", 1, {}, {}, false},
      {"mnuFile_Restore", 1, {}, {}, false},
      {"mnuFile_DBAS", 1, {}, {}, false},
      {"mnuDataBackup", 0, {vbNo}, {}, false},
      {"mnuDataBackup", 0, {vbYes, vbNo}, {}, false},
      {"mnuFile_Restore", 0, {vbYes, vbNo}, {}, false},
      {"mnuDataBackup", 0, {vbYes, vbYes}, {}, true},
      {"mnuFile_DBAS", 0, {vbYes, vbYes}, {QStringLiteral("AS")}, true},
      {"mnuFile_Restore", 0, {vbYes, vbYes}, {QStringLiteral("UNZIP")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.csType ? " client" : " server") + " answers " +
                 std::to_string(c.answers.size()));
    g_iCSType = c.csType;
    reopenSession();
    openMain();
    seam.clear();
    for (int a : c.answers) seam.answer(a);
    main->RunMenuCommand(QString::fromLatin1(c.item));
    EXPECT_TRUE(seam.boxAnswers.empty());
    if (c.csType != 0) {
      EXPECT_EQ(seam.boxTexts(), QStringList{kServerOnly});
    } else {
      ASSERT_FALSE(seam.boxes.isEmpty());
      EXPECT_EQ(seam.boxes[0].text,
                QStringLiteral("모든 클라이언트를 종료후 처리하세요.\r\n모두 종료하였습니까?"));
      EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    }
    if (c.starts) {
      ASSERT_EQ(seam.started.size(), 1);
      EXPECT_EQ(seam.started[0].arguments, c.arguments);
      expectEnded();
    } else {
      EXPECT_TRUE(seam.started.isEmpty());
      expectRunning();
    }
    deleteAllWindows();
    ResetBackUpStarted();
  }
}

// The archiver takes the database files: it starts after every window has
// agreed to close and the database is closed, and not at all when a window
// keeps its input.
TEST_F(MainCloseTest, TheArchiverStartsOnlyAfterEveryWindowClosedAndTheDatabaseIsClosed) {
  class WatchingSeam : public ScriptedSeam {
   public:
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& folder) override {
      databaseOpenAtStart = g_oMainConn != nullptr || g_oRptConn != nullptr;
      return ScriptedSeam::startProgram(program, arguments, folder);
    }
    bool databaseOpenAtStart = true;
  } watching;
  Interaction* previous = InstallSeam(&watching);
  g_iCSType = 0;
  openMain();
  main->RunMenuCommand(QStringLiteral("mnuSlip2"));
  loaded(QStringLiteral("FrmSlip_sale"))->refuseClose = true;

  // From the exit dialog ("하드백업") and from the menu.
  answerBackupDialog(1);
  EXPECT_FALSE(main->close());
  watching.answer(vbYes);
  watching.answer(vbYes);
  main->RunMenuCommand(QStringLiteral("mnuDataBackup"));
  flushDeletes();
  EXPECT_TRUE(watching.started.isEmpty());
  EXPECT_FALSE(IsBackUpStarted());
  expectRunning();

  loaded(QStringLiteral("FrmSlip_sale"))->refuseClose = false;
  watching.answer(vbYes);
  watching.answer(vbYes);
  main->RunMenuCommand(QStringLiteral("mnuDataBackup"));
  InstallSeam(previous);
  ASSERT_EQ(watching.started.size(), 1);
  EXPECT_EQ(watching.started[0].program, ArchiverPath());
  EXPECT_FALSE(watching.databaseOpenAtStart);
  expectEnded();
}

// What a user does: back up from the menu and from the exit dialog, change
// data, restore from the menu, and find the old data again. The archiver
// the program asks for runs for real (without its window) each time.
TEST_F(MainCloseTest, BackupAndRestoreThroughTheProgramGiveTheOldDataBack) {
  // The archiver reads this workstation's settings and the program's lock
  // from folders of the test.
  const QString xdg = dir->filePath(QStringLiteral("xdg"));
  const QString runtime = dir->filePath(QStringLiteral("runtime"));
  QDir().mkpath(xdg);
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(QFile::link(SettingsFolder(), xdg + QStringLiteral("/belmoor")));
  // Installed in the program folder: it works on the folder it lies in.
  ASSERT_TRUE(QFile::remove(ArchiverPath()));
  ASSERT_TRUE(QFile::copy(QStringLiteral(BELMOOR_ARCHIVER), ArchiverPath()));
  const QString backups = dir->filePath(QStringLiteral("backup"));
  WriteSetting(Setting::BackupDBFolder, dbsFolder() + QStringLiteral("/"));
  WriteSetting(Setting::BackupHardDiskFolder, backups);
  const auto runArchiver = [&](QStringList arguments) {
    EXPECT_EQ(seam.started.size(), 1);
    if (seam.started.isEmpty()) return QString();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), xdg);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    p.setProcessEnvironment(env);
    p.start(seam.started[0].program, seam.started[0].arguments + arguments);
    EXPECT_TRUE(p.waitForFinished(-1));
    QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    return out;
  };
  const auto placeName = [] {
    return GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")).toString();
  };
  const QStringList batch = {QStringLiteral("--batch"), QStringLiteral("--wait"),
                             QStringLiteral("0")};
  g_iCSType = 0;

  // The menu's backup.
  openMain();
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '첫째상사' WHERE code = 1"));
  seam.answer(vbYes);
  seam.answer(vbYes);
  main->RunMenuCommand(QStringLiteral("mnuDataBackup"));
  expectEnded();
  const QString first = runArchiver(batch);
  deleteAllWindows();
  ResetBackUpStarted();

  // The exit dialog's hard-disk backup, on the next day's data.
  reopenSession();
  openMain();
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '둘째상사' WHERE code = 1"));
  seam.clear();
  answerBackupDialog(1);
  EXPECT_TRUE(main->close());
  expectEnded();
  const QString second = runArchiver(batch);
  EXPECT_NE(second, first);
  deleteAllWindows();
  ResetBackUpStarted();

  // More changes, then the menu's restore of the first backup.
  reopenSession();
  openMain();
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '셋째상사' WHERE code = 1"));
  seam.clear();
  seam.answer(vbYes);
  seam.answer(vbYes);
  main->RunMenuCommand(QStringLiteral("mnuFile_Restore"));
  expectEnded();
  ASSERT_EQ(seam.started.size(), 1);
  EXPECT_EQ(seam.started[0].arguments, QStringList{QStringLiteral("UNZIP")});
  runArchiver(batch + QStringList{QStringLiteral("--archive"), first});
  deleteAllWindows();
  ResetBackUpStarted();

  reopenSession();
  EXPECT_EQ(placeName(), QStringLiteral("첫째상사"));
}

TEST_F(MainCloseTest, ExitCommandsRunTheCloseSequence) {
  g_iCSType = 1;
  for (const char* item : {"mnuBase_Exit", "mnuExit"}) {
    SCOPED_TRACE(item);
    reopenSession();
    openMain();
    seam.clear();
    seam.answer(vbNo);
    main->RunMenuCommand(QString::fromLatin1(item));
    EXPECT_EQ(seam.boxTexts(), QStringList{kExitQuestion});
    expectRunning();
    seam.answer(vbYes);
    main->RunToolbarCommand(19);
    expectEnded();
    deleteAllWindows();
  }
}
