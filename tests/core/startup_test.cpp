/*
 * Drives InitApp and DestroyApp through a fresh installation, the database-folder and drive cases,
 * a server in place of a shared folder, the stored database version and its update program,
 * unreadable shared settings, a main database that cannot be opened, and the data-access version
 * question. StartupTest keeps drive links in a folder of the test's own and clears any injected
 * data-access version before and after each test. The table cases are structs run as parameterised
 * suites, named through PrintTo and the name generator. Results are read back from the settings
 * store, the session globals and the seam's recorded boxes, waited programs and opened documents.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/database.h"
#include "core/messages.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/startup.h"
#include "core/version.h"
#include "platform/netdrive.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

const QString kConfig = QStringLiteral("Config");
const QString kEnv = QStringLiteral("환경설정");

class StartupTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // Drive letters become links in this folder, so mapping a drive touches nothing outside the
    // test.
    SetDriveLinkFolder(dir->filePath(QStringLiteral("drives")));
    // Cleared in TearDown as well, so a version injected by one test never reaches the next.
    SetMDACVersionOverride(std::nullopt);
  }
  void TearDown() override {
    SetMDACVersionOverride(std::nullopt);
    SetDriveLinkFolder(QString());
    ProgramFolderTest::TearDown();
  }

  QString get(const QString& section, const QString& key) {
    return GetSetting(g_sAppName, section, key);
  }
  void set(const QString& section, const QString& key, const QString& value) {
    SaveSetting(g_sAppName, section, key, value);
  }
  QString reportCopy() const { return dbsFolder() + QStringLiteral("/dbReport.db"); }
};

TEST_F(StartupTest, AFreshInstallationStartsOnTheProgramsOwnDatabaseAndShutsDownCleanly) {
  set(kConfig, QStringLiteral("박스관리여부"), QStringLiteral("1"));
  ASSERT_TRUE(InitApp());
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();

  // Start-up records where the program lies and the name it runs under.
  EXPECT_EQ(get(kConfig, QStringLiteral("AppPath")), programFolder());
  EXPECT_EQ(get(kConfig, QStringLiteral("AppExeName")), QStringLiteral("core_tests.exe"));
  // A fresh installation writes no folder key; the folder defaults to the local DBS folder.
  EXPECT_FALSE(HasSetting(g_sAppName, kConfig, QStringLiteral("DB경로")));
  EXPECT_EQ(g_sDBFolder, dbsFolder());
  if (TestOnServer()) {
    EXPECT_EQ(g_sDBFile, TestServer(serverDatabase()).display());
    EXPECT_EQ(MainDatabaseLabel(), QStringLiteral("PostgreSQL ") + g_sDBFile);
  } else {
    EXPECT_EQ(g_sDBFile, dbsFolder() + QStringLiteral("/dbMain.db"));
    EXPECT_EQ(MainDatabaseLabel(), QStringLiteral("SQLite ") + g_sDBFile);
  }
  EXPECT_EQ(g_sPwdConnect, QStringLiteral("PWD=rq5183"));
  // The archiver's settings get the database folder with a trailing slash.
  EXPECT_EQ(GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
            dbsFolder() + QStringLiteral("/"));
  EXPECT_EQ(g_iCSType, 0);
  EXPECT_TRUE(g_bGreenTheme);
  EXPECT_EQ(g_sIIF, QStringLiteral("IIF"));
  EXPECT_EQ(g_nBoxUse, 1);
  EXPECT_TRUE(FloatMsgReady());
  // 3 comes from the shared settings, so seeing it shows they were read.
  EXPECT_EQ(g_nStockAlert, 3);  // the shared settings were read
  EXPECT_TRUE(GetMDACVersion().startsWith(QStringLiteral("3.")));
  ASSERT_TRUE(g_oMainConn);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")).toString(),
            QStringLiteral("다스트로Soft(본사)"));
  // Start-up opens a copy of the report database in the DBS folder, with its tmp_product table
  // empty.
  ASSERT_TRUE(g_oRptConn);
  EXPECT_EQ(g_sRptDBFile, reportCopy());
  EXPECT_EQ(
      GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT COUNT(*) FROM tmp_product")).toInt(),
      0);

  // DestroyApp closes both connections, deletes the report copy and ends the floating message; a
  // second call shows no box.
  DestroyApp();
  EXPECT_FALSE(g_oMainConn);
  EXPECT_FALSE(g_oRptConn);
  EXPECT_FALSE(QFile::exists(reportCopy()));
  EXPECT_FALSE(FloatMsgReady());
  DestroyApp();
  EXPECT_TRUE(seam.boxes.isEmpty());

  // The installation is recorded once; a later start leaves it alone.
  set(kConfig, QStringLiteral("AppExeName"), QStringLiteral("old.exe"));
  ASSERT_TRUE(InitApp());
  EXPECT_EQ(get(kConfig, QStringLiteral("AppExeName")), QStringLiteral("old.exe"));
}

// The database folder at start-up. In the stored values, %share% is the
// mounted server share (its DBS holds the database), %missing% a folder
// that is not there.
struct FolderCase {
  const char* name;
  const char* csType;
  const char* dbFolder;  // nullptr: key missing
  const char* share;
  const char* drive;
  bool ok;
  const char* folderAfter;  // g_sDBFolder
  const char* storedAfter;  // "Config"/"DB경로"; nullptr: not written
  const char* driveAfter;   // "환경설정"/"네트웍드라이브"
};

// In ClientOtherLetter the stored folder H:\old\DBS and drive G: are both rewritten: the drive
// becomes H: and the folder H:\DBS, on the mounted share. In MissingKeyIsNotWritten the local
// folder is used and the key stays absent, while EmptyFolderIsReplaced writes the local folder
// over the empty value. Each failing case keeps its stored values unchanged.
const FolderCase kFolderCases[] = {
    {"ServerWithMissingFolder", "0", "%missing%", "%share%", "H:", false, "%missing%", "%missing%",
     "H:"},
    {"ClientWithoutShare", "1", "H:\\DBS", "", "H:", false, "H:\\DBS", "H:\\DBS", "H:"},
    {"ClientWithoutDrive", "1", "H:\\DBS", "%share%", "", false, "H:\\DBS", "H:\\DBS", ""},
    {"ClientShareNotMounted", "1", "H:\\DBS", "%missing%", "H:", false, "H:\\DBS", "H:\\DBS", "H:"},
    {"ClientOnALocalFolder", "1", "%missing%", "%share%", "H:", false, "%missing%", "%missing%",
     "H:"},
    // The stored drive compares without regard to case and is not rewritten.
    {"ClientSameLetter", "1", "H:\\DBS", "%share%", "h:", true, "H:\\DBS", "H:\\DBS", "h:"},
    {"ClientOtherLetter", "1", "H:\\old\\DBS", "%share%", "G:", true, "H:\\DBS", "H:\\DBS", "H:"},
    {"EmptyFolderIsReplaced", "0", "", "", "", true, "%local%", "%local%", ""},
    {"MissingKeyIsNotWritten", "0", nullptr, "", "", true, "%local%", nullptr, ""},
};

// Lets the test output name a case by its name field.
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class StartupFolderTest : public StartupTest, public ::testing::WithParamInterface<FolderCase> {
 protected:
  // Puts the test's own paths in place of the placeholders in a case's stored text.
  QString fill(const char* text) const {
    QString t = QString::fromUtf8(text);
    t.replace(QStringLiteral("%share%"), share());
    t.replace(QStringLiteral("%missing%"), dir->filePath(QStringLiteral("moved/DBS")));
    t.replace(QStringLiteral("%local%"), dbsFolder());
    return t;
  }
  QString share() const { return dir->filePath(QStringLiteral("server/belmoor")); }
};

TEST_P(StartupFolderTest, FindsOrRemapsTheDatabaseFolder) {
  if (TestOnServer()) GTEST_SKIP() << "the folder of a database file; a server needs none";
  const FolderCase& c = GetParam();
  // The share holds a copy of the database; a link left by an earlier
  // session points at a share that is gone.
  CloseDB();
  ASSERT_TRUE(QDir().mkpath(share() + QStringLiteral("/DBS")));
  ASSERT_TRUE(QFile::copy(dbsFolder() + QStringLiteral("/dbMain.db"),
                          share() + QStringLiteral("/DBS/dbMain.db")));
  ASSERT_TRUE(QDir().mkpath(dir->filePath(QStringLiteral("drives"))));
  // The H link points at a folder that does not exist, so a start that uses drive H must replace
  // the link.
  ASSERT_TRUE(
      QFile::link(dir->filePath(QStringLiteral("old-share")), DriveLinkPath(QStringLiteral("H"))));

  set(kEnv, QStringLiteral("CSType"), QString::fromUtf8(c.csType));
  // A null folder leaves the key absent, unlike an empty string, which is stored.
  if (c.dbFolder) set(kConfig, QStringLiteral("DB경로"), fill(c.dbFolder));
  set(kEnv, QStringLiteral("네트웍경로"), fill(c.share));
  set(kEnv, QStringLiteral("네트웍드라이브"), QString::fromUtf8(c.drive));

  EXPECT_EQ(InitApp(), c.ok);
  EXPECT_EQ(g_sDBFolder, fill(c.folderAfter));
  if (c.storedAfter)
    EXPECT_EQ(get(kConfig, QStringLiteral("DB경로")), fill(c.storedAfter));
  else
    EXPECT_FALSE(HasSetting(g_sAppName, kConfig, QStringLiteral("DB경로")));
  EXPECT_EQ(get(kEnv, QStringLiteral("네트웍드라이브")), QString::fromUtf8(c.driveAfter));

  if (c.ok) {
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(g_oMainConn);
    // The open connection's path is the native form of g_sDBFile, so a folder on H is reached
    // through the drive link.
    EXPECT_EQ(g_oMainConn->path(), NativePath(g_sDBFile));
    if (g_sDBFolder.startsWith(QLatin1String("H:"))) {
      EXPECT_EQ(g_sDBFile, QStringLiteral("H:\\DBS\\dbMain.db"));
      EXPECT_EQ(
          GetSetting(QStringLiteral("Backup"), QStringLiteral("DB경로"), QStringLiteral("경로")),
          QStringLiteral("H:\\DBS\\"));
      // The database opened is the share's, through drive H.
      EXPECT_EQ(QFileInfo(DriveLinkPath(QStringLiteral("H"))).symLinkTarget(),
                QDir::cleanPath(share()));
    }
    // The report database stays on this workstation.
    EXPECT_EQ(g_sRptDBFile, dbsFolder() + QStringLiteral("/dbReport.db"));
  } else {
    // A failed start shows one box that ends with the stored folder and opens no report database.
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("파일 경로 오류"));
    EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);
    EXPECT_EQ(seam.boxes[0].text,
              QStringLiteral("데이터베이스 파일 경로가 없어졌거나 옮겨졌습니다.\r\n"
                             "데이터베이스 파일 경로를 확인하세요.\r\n") +
                  fill(c.dbFolder));
    EXPECT_FALSE(g_oRptConn);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupFolderTest, ::testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A workstation that names a server needs no database folder: it maps no
// drive, even as a network client whose folder is gone, and opens the
// server's database; the report database stays on the workstation.
TEST_F(StartupTest, AServerTakesThePlaceOfTheSharedFolder) {
  if (!TestOnServer()) GTEST_SKIP() << "needs the test server (BELMOOR_TEST_DB=postgres)";
  set(kEnv, QStringLiteral("CSType"), QStringLiteral("1"));
  set(kConfig, QStringLiteral("DB경로"), QStringLiteral("H:\\DBS"));
  set(kEnv, QStringLiteral("네트웍경로"), dir->filePath(QStringLiteral("server/belmoor")));
  set(kEnv, QStringLiteral("네트웍드라이브"), QStringLiteral("H:"));
  CloseDB();

  ASSERT_TRUE(InitApp());
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // No drive link is made at all.
  EXPECT_FALSE(QFileInfo::exists(DriveLinkPath(QStringLiteral("H"))));
  ASSERT_TRUE(g_oMainConn);
  EXPECT_EQ(g_oMainConn->engine(), db::Engine::Postgres);
  // The connection reaches the server's database, not a file.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT current_database()")).toString(), serverDatabase());
  EXPECT_EQ(g_sRptDBFile, reportCopy());
}

// The stored database version and the update program. The fake update
// program records its parameters and, when told, sets the version.
struct VersionCase {
  const char* name;
  const char* stored;  // "missing" row, "no table" or the version
  int updaterSets;     // 0: leaves the version; -1: no update program at all
  bool ok;
  const char* runWith;  // the parameters it was started with; nullptr: not started
  const char* message;  // part of the box shown; nullptr: none
};

// Box text for a database newer than the program.
const char* const kNewer =
    "데이터베이스 구조가 업그레이드 되었습니다.\r\n\r\n프로그램을 재설치하시기 "
    "바랍니다.\r\n\r\n문의전화: 1588-0000"
    "\r\n\r\n다스트로Soft";
// Box text for a database still older than the program after the update.
const char* const kOlder =
    "데이터베이스 구조를 업그레이드하지 못했습니다.\r\n\r\n필요한 데이터베이스 버전: 5\r\n현재 "
    "데이터베이스 버전: 4";

// In OlderIsUpdated, the stored 4 gives the parameters "QMTRV64 2 4" and the program sets 5, so
// start-up goes on; a missing row passes 0. UpdateWentPast sets 6 and gets the box for a newer
// database, and Newer is refused without running the program. A dropped version table ends
// start-up with an error box from ChkDBpatch.
const VersionCase kVersionCases[] = {
    {"Current", "5", 5, true, nullptr, nullptr},
    {"OlderIsUpdated", "4", 5, true, "QMTRV64 2 4", nullptr},
    {"MissingRowIsUpdated", "missing", 5, true, "QMTRV64 2 0", nullptr},
    {"UpdateLeftItOlder", "4", 0, false, "QMTRV64 2 4", kOlder},
    {"NoUpdateProgram", "4", -1, false, nullptr, kOlder},
    {"UpdateWentPast", "4", 6, false, "QMTRV64 2 4", kNewer},
    {"Newer", "6", 5, false, nullptr, kNewer},
    {"NoVersionTable", "no table", 5, false, nullptr,
     "in procedure ChkDBpatch of Module modMain_dbPatch"},
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class StartupVersionTest : public StartupTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(StartupVersionTest, GoesOnOnlyOnTheProgramsVersion) {
  const VersionCase& c = GetParam();
  const QString stored = QString::fromUtf8(c.stored);
  if (stored == QLatin1String("missing"))
    ExecuteSQL(QStringLiteral("DELETE FROM dbversion"));
  else if (stored == QLatin1String("no table"))
    ExecuteSQL(QStringLiteral("DROP TABLE dbversion"));
  else
    ExecuteSQL(QStringLiteral("UPDATE dbversion SET ver = ? WHERE dbid = 'main'"),
               {stored.toInt()});

  const QString updater = programFolder() + QStringLiteral("/Mossbeck.exe");
  const QString argsFile = programFolder() + QStringLiteral("/updater-args.txt");
  // The fake update program is a shell script that writes its parameters to updater-args.txt in
  // its working folder, the program folder.
  if (c.updaterSets >= 0) {
    QFile f(updater);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray script = "#!/bin/sh\nprintf '%s' \"$*\" > updater-args.txt\n";
    // The update program works on the database the workstation uses.
    const QByteArray target =
        TestOnServer() ? "postgresql:" + serverDatabase().toUtf8() : QByteArray("DBS/dbMain.db");
    // With a version to set, the script ends by running the probe on that database.
    if (c.updaterSets > 0)
      script += "exec '" BELMOOR_DB_VERSION_PROBE "' " + target + " " +
                QByteArray::number(c.updaterSets) + "\n";
    f.write(script);
    f.close();
    // Without the owner's execute bit the script could not be started.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  }

  EXPECT_EQ(InitApp(), c.ok);

  if (c.runWith) {
    // seam.waited records every program started and waited for.
    ASSERT_EQ(seam.waited.size(), 1);
    EXPECT_EQ(seam.waited[0].program, updater);
    EXPECT_EQ(seam.waited[0].workingFolder, programFolder());
    EXPECT_FALSE(seam.waited[0].hidden);
    QFile args(argsFile);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()), QString::fromUtf8(c.runWith));
  } else if (c.updaterSets < 0) {
    // Tried, could not start.
    EXPECT_EQ(seam.waited.size(), 1);
  } else {
    EXPECT_TRUE(seam.waited.isEmpty());
  }

  if (c.message) {
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.contains(QString::fromUtf8(c.message)))
        << seam.boxes[0].text.toStdString();
    EXPECT_EQ(seam.boxes[0].title, g_sAppName);
    // A version failure ends start-up before the report database is opened.
    EXPECT_FALSE(g_oRptConn);  // start-up ended before the report database
  } else {
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(g_oRptConn);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupVersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, SharedSettingsThatCannotBeReadEndStartUp) {
  // A number too large for this shared setting makes ReadOptions fail.
  ExecuteSQL(
      QStringLiteral("UPDATE options SET optvalue = '99999999999' WHERE optname = '수량소수점수'"));
  EXPECT_FALSE(InitApp());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure ReadOptions of Module modMain")));
  // The report database it had prepared is gone again.
  EXPECT_FALSE(g_oRptConn);
  EXPECT_FALSE(QFile::exists(reportCopy()));
}

// A missing file, or a server that does not answer (nothing listens in the
// folder named as its socket folder).
TEST_F(StartupTest, AMainDatabaseThatCannotBeOpenedEndsStartUp) {
  CloseDB();
  // The test server's own values but with a host folder where nothing listens.
  db::ServerParams down = TestServer(serverDatabase());
  down.host = dir->path();
  if (TestOnServer()) {
    // Stored as the workstation's server, so InitApp tries to reach it.
    SaveServerSetting(down);
  } else {
    ASSERT_TRUE(QFile::remove(dbsFolder() + QStringLiteral("/dbMain.db")));
  }
  EXPECT_FALSE(InitApp());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("오류"));
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("DB 연결 실패\r\n")));
  if (TestOnServer()) {
    EXPECT_TRUE(seam.boxes[0].text.startsWith(
        QStringLiteral("DB 연결 실패\r\n3043 : 데이터베이스 서버(%1)에 연결할 수 없습니다.")
            .arg(down.display())))
        << seam.boxes[0].text.toStdString();
  }
  EXPECT_FALSE(g_oMainConn);
  EXPECT_FALSE(g_oRptConn);
}

// The data-access check, with an injected version (the real one is SQLite's).
struct DataAccessCase {
  const char* name;
  const char* version;
  int answer;  // 0: no question expected
  bool ok;
  bool downloadOpened;
  const char* skipAfter;
};

// An empty version as well as 1.5 asks the question. Yes opens the page and stops, No stops, and
// Cancel goes on and stores 1 in the skip key.
const DataAccessCase kDataAccessCases[] = {
    {"RecentEnough", "2.81.1117.0", 0, true, false, ""},
    {"YesOpensTheDownloadPage", "", vbYes, false, true, ""},
    {"NoStops", "1.5", vbNo, false, false, ""},
    {"CancelGoesOnAndAsksNoMore", "", vbCancel, true, false, "1"},
};

void PrintTo(const DataAccessCase& c, std::ostream* os) { *os << c.name; }

class StartupDataAccessTest : public StartupTest,
                              public ::testing::WithParamInterface<DataAccessCase> {};

TEST_P(StartupDataAccessTest, AsksAboutAnOldDataLayer) {
  const DataAccessCase& c = GetParam();
  SetMDACVersionOverride(QString::fromUtf8(c.version));
  // The answer is given to the next question shown.
  if (c.answer) seam.answer(c.answer);

  EXPECT_EQ(InitApp(), c.ok);
  EXPECT_EQ(get(kConfig, QStringLiteral("MDAC_SKIP")), QString::fromUtf8(c.skipAfter));
  // Only Yes opens a document: the download page.
  EXPECT_EQ(seam.documents, c.downloadOpened
                                ? QStringList{QString::fromUtf8(version::kDataAccessDownloadUrl)}
                                : QStringList{});
  if (!c.answer) {
    EXPECT_TRUE(seam.boxes.isEmpty());
    return;
  }
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("MDAC누락"));
  EXPECT_EQ(seam.boxes[0].style, vbYesNoCancel + vbQuestion);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("MDAC(Microsoft Data Access Components)가 설치 되어 있지 않거나 버전이 "
                           "낮습니다.(현재Ver:") +
                QString::fromUtf8(c.version) +
                QStringLiteral(")\r\n당사 홈페이지 자료실 8번[데이타전송/임대회원용 설치파일]에서 "
                               "다운로드하여 설치하세요."
                               "\r\n지금 다운로드 하시겠습니까?"));
  // The report database is opened only when start-up goes on.
  EXPECT_EQ(bool(g_oRptConn), c.ok);
  if (c.ok) {
    // The next start asks nothing (an unexpected question fails the test).
    DestroyApp();
    // Boxes of the first start are cleared, so only boxes from the second start are counted.
    seam.clear();
    EXPECT_TRUE(InitApp());
    EXPECT_TRUE(seam.boxes.isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupDataAccessTest, ::testing::ValuesIn(kDataAccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
