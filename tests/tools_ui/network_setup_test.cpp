/*
 * Exercises the network setup window, which chooses between running as the server, using the
 * program's own DBS folder, and running as a client that reaches the data through a shared folder
 * and mapped drive or through a database server. Each test builds the window directly, clicks its
 * controls, and then reads back what a save stored in the settings store under the program's name,
 * in the 환경설정 and Config sections, and in the database server setting. Message boxes, notices and
 * folder browser answers pass through the SeamTest seam. Drive mapping points at a drives folder
 * inside the test directory for the length of each test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "common/ui/TextField.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/netdrive.h"
#include "platform/paths.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/ui/FrmTool_NTSetup.h"

namespace {

// Settings sections used by the setup window: kEnv holds the mode, share and drive, kConfig the
// database path.
const QString kEnv = QStringLiteral("환경설정");
const QString kConfig = QStringLiteral("Config");

class NetworkSetupTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    // Drive links are made in the test directory, so mapping a drive touches nothing outside it.
    SetDriveLinkFolder(dir->filePath(QStringLiteral("drives")));
  }
  void TearDown() override {
    // Cleared again so later tests do not inherit this test's folder.
    SetDriveLinkFolder(QString());
    SeamTest::TearDown();
  }

  QString get(const QString& section, const QString& key) {
    return GetSetting(g_sAppName, section, key);
  }
  void set(const QString& section, const QString& key, const QString& value) {
    SaveSetting(g_sAppName, section, key, value);
  }
  template <typename T>
  static T* child(QWidget* w, const QString& name) {
    // Only an EXPECT: a missing child is reported and null is still returned to the caller.
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  static void click(QWidget* w, const QString& name) {
    QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
  }
  static void type(QWidget* w, const QString& name, const QString& text) {
    child<TextField>(w, name)->setText(text);
  }
  // The two boxes of a save, the floating notice before them.
  void expectSaved() {
    EXPECT_EQ(seam.notices, QStringList{QStringLiteral("설정이 저장되었습니다.")});
    // Exactly one box, so no validation box came before the save.
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral(
        "설정이 저장되었습니다.\r\n프로그램을 다시 시작해야 정상적으로 적용됩니다.")));
  }
};

TEST_F(NetworkSetupTest, SavingAsServerKeepsTheShareAndUsesTheProgramsOwnFolder) {
  set(kEnv, QStringLiteral("네트웍경로"), QStringLiteral("//server/belmoor"));
  set(kEnv, QStringLiteral("네트웍드라이브"), QStringLiteral("H:"));
  // 1 is the client mode, as the checked optCSType(1) shows.
  g_iCSType = 1;
  FrmTool_NTSetup w;
  w.show();
  EXPECT_TRUE(child<QRadioButton>(&w, QStringLiteral("optCSType(1)"))->isChecked());
  // Off while a drive is stored.
  EXPECT_FALSE(child<QPushButton>(&w, QStringLiteral("btnAutoNTDrv"))->isEnabled());
  click(&w, QStringLiteral("optCSType(0)"));
  // In server mode the share field is switched off.
  EXPECT_FALSE(child<TextField>(&w, QStringLiteral("txtInput(0)"))->isEnabled());
  click(&w, QStringLiteral("btnSave"));

  expectSaved();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(g_iCSType, 0);  // at once, before any restart
  EXPECT_EQ(get(kEnv, QStringLiteral("CSType")), QStringLiteral("0"));
  // As server the database path is the program's own DBS folder, while the stored share and drive
  // stay for a later switch back.
  EXPECT_EQ(get(kConfig, QStringLiteral("DB경로")), ProgramPath(QStringLiteral("DBS")));
  EXPECT_EQ(get(kEnv, QStringLiteral("네트웍경로")), QStringLiteral("//server/belmoor"));
  EXPECT_EQ(get(kEnv, QStringLiteral("네트웍드라이브")), QStringLiteral("H:"));
}

TEST_F(NetworkSetupTest, AClientNeedsItsShareAndDriveAndGetsTheDrivesFolder) {
  FrmTool_NTSetup w;
  w.show();
  click(&w, QStringLiteral("optCSType(1)"));
  type(&w, QStringLiteral("txtInput(0)"), QStringLiteral("//server/belmoor"));
  // The share alone is not enough for a client; the drive is required too.
  click(&w, QStringLiteral("btnSave"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("[네트웍 Drive]은(는) 필수 입력 사항입니다.")});
  // A refused save writes nothing, not even the mode.
  EXPECT_FALSE(HasSetting(g_sAppName, kEnv, QStringLiteral("CSType")));

  seam.clear();
  type(&w, QStringLiteral("txtInput(1)"), QStringLiteral("H:"));
  click(&w, QStringLiteral("btnSave"));
  expectSaved();
  // A client's database path is its drive followed by DBS.
  EXPECT_EQ(get(kConfig, QStringLiteral("DB경로")), QStringLiteral("H:\\DBS"));
  EXPECT_EQ(get(kEnv, QStringLiteral("네트웍경로")), QStringLiteral("//server/belmoor"));
  EXPECT_EQ(get(kEnv, QStringLiteral("CSType")), QStringLiteral("1"));
  // The server box was never ticked, so no server setting is stored.
  EXPECT_TRUE(ReadServerSetting().isEmpty());
}

TEST_F(NetworkSetupTest, ChoosingAFolderClearsTheDriveAndAutoConnectMapsIt) {
  const QString share = dir->filePath(QStringLiteral("server"));
  ASSERT_TRUE(QDir().mkpath(share));
  set(kEnv, QStringLiteral("네트웍드라이브"), QStringLiteral("H:"));
  g_iCSType = 1;
  FrmTool_NTSetup w;
  w.show();
  click(&w, QStringLiteral("btnAutoNTDrv"));  // disabled while a drive is stored
  EXPECT_TRUE(seam.notices.isEmpty());

  seam.answerFile(QString());  // the browser cancelled
  click(&w, QStringLiteral("btnPath"));
  // Even a cancelled choice clears the drive, which turns auto connect back on.
  EXPECT_EQ(child<TextField>(&w, QStringLiteral("txtInput(0)"))->text(), QString());
  EXPECT_EQ(child<TextField>(&w, QStringLiteral("txtInput(1)"))->text(), QString());
  // With no share chosen, auto connect asks for one instead of mapping.
  click(&w, QStringLiteral("btnAutoNTDrv"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("서버경로를 먼저 설정하세요.")});

  seam.answerFile(share);
  click(&w, QStringLiteral("btnPath"));
  // Maps the chosen folder to H:, fills the drive field and turns itself off, as it is whenever a
  // drive is stored.
  click(&w, QStringLiteral("btnAutoNTDrv"));
  EXPECT_EQ(child<TextField>(&w, QStringLiteral("txtInput(1)"))->text(), QStringLiteral("H:"));
  EXPECT_EQ(seam.notices.last(),
            QStringLiteral("H:\\ 드라이브로 네트워크 드라이브 연결이 되었습니다."));
  EXPECT_FALSE(child<QPushButton>(&w, QStringLiteral("btnAutoNTDrv"))->isEnabled());
}

// A database server in place of the shared folder: no share or drive is
// needed, the server's address is stored, and unticking it goes back to the
// database file.
TEST_F(NetworkSetupTest, AServerAddressTakesThePlaceOfTheSharedFolder) {
  {
    // The window lives in this block so it is gone before the stored settings are read.
    FrmTool_NTSetup w;
    w.show();
    // The server frame stays off until chkDBServer is ticked.
    EXPECT_FALSE(child<QWidget>(&w, QStringLiteral("fraDBServer"))->isEnabled());
    click(&w, QStringLiteral("optCSType(1)"));
    click(&w, QStringLiteral("chkDBServer"));
    EXPECT_TRUE(child<QWidget>(&w, QStringLiteral("fraDBServer"))->isEnabled());
    // Ticking the server turns the share field off, so no share is asked for.
    EXPECT_FALSE(child<TextField>(&w, QStringLiteral("txtInput(0)"))->isEnabled());

    click(&w, QStringLiteral("btnSave"));
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral("[서버 주소]은(는) 필수 입력 사항입니다.")});
    seam.clear();
    type(&w, QStringLiteral("txtServer(0)"), QStringLiteral("192.168.0.10"));
    // 70000 lies outside 1..65535 and is refused.
    type(&w, QStringLiteral("txtServer(1)"), QStringLiteral("70000"));
    type(&w, QStringLiteral("txtServer(2)"), QStringLiteral("belmoor"));
    click(&w, QStringLiteral("btnSave"));
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral("포트는 1에서 65535 사이의 번호입니다.")});
    // A refused port stores no server setting.
    EXPECT_TRUE(ReadServerSetting().isEmpty());

    seam.clear();
    type(&w, QStringLiteral("txtServer(1)"), QStringLiteral("5433"));
    type(&w, QStringLiteral("txtServer(3)"), QStringLiteral("kim"));
    click(&w, QStringLiteral("btnSave"));
    expectSaved();
  }
  const db::ServerParams saved = ReadServerSetting();
  EXPECT_EQ(saved.host, QStringLiteral("192.168.0.10"));
  EXPECT_EQ(saved.port, 5433);
  EXPECT_EQ(saved.database, QStringLiteral("belmoor"));
  EXPECT_EQ(saved.user, QStringLiteral("kim"));
  EXPECT_EQ(get(kEnv, QStringLiteral("CSType")), QStringLiteral("1"));
  // The database path stays the program's DBS folder and no share is written.
  EXPECT_EQ(get(kConfig, QStringLiteral("DB경로")), ProgramPath(QStringLiteral("DBS")));
  EXPECT_FALSE(HasSetting(g_sAppName, kEnv, QStringLiteral("네트웍경로")));

  seam.clear();
  FrmTool_NTSetup again;
  again.show();
  EXPECT_TRUE(child<QCheckBox>(&again, QStringLiteral("chkDBServer"))->isChecked());
  EXPECT_EQ(child<TextField>(&again, QStringLiteral("txtServer(1)"))->text(),
            QStringLiteral("5433"));
  // Unticking the server and choosing server mode goes back to the database file.
  click(&again, QStringLiteral("chkDBServer"));
  click(&again, QStringLiteral("optCSType(0)"));
  click(&again, QStringLiteral("btnSave"));
  EXPECT_TRUE(ReadServerSetting().isEmpty());
  EXPECT_EQ(ReadServerSetting().database, QStringLiteral("belmoor"));  // kept for next time
}

// The connection check answers before the user restarts on the server: one
// that does not answer (nothing listens in the folder named as its socket
// folder) and, with the test server, one that holds a business.
TEST_F(NetworkSetupTest, TheConnectionCheckTellsWhetherTheServerAnswers) {
  FrmTool_NTSetup w;
  w.show();
  click(&w, QStringLiteral("chkDBServer"));
  // A folder as host is taken as a socket folder where nothing listens, so the check reports
  // failure; only the start of its text is fixed.
  type(&w, QStringLiteral("txtServer(0)"), dir->path());
  type(&w, QStringLiteral("txtServer(2)"), QStringLiteral("belmoor"));
  click(&w, QStringLiteral("btnTestServer"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("연결 확인"));
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("데이터베이스 서버(")))
      << seam.boxes[0].text.toStdString();

  // The rest needs the test server.
  if (!TestOnServer()) return;
  QString error;
  const QString name = CreateTestServerDatabase(&error);
  ASSERT_FALSE(name.isEmpty()) << error.toStdString();
  const db::ServerParams server = TestServer(name);
  type(&w, QStringLiteral("txtServer(0)"), server.host);
  // A port of 0 means none was given, so the field is left empty.
  type(&w, QStringLiteral("txtServer(1)"),
       server.port > 0 ? QString::number(server.port) : QString());
  type(&w, QStringLiteral("txtServer(2)"), name);
  type(&w, QStringLiteral("txtServer(3)"), server.user);
  seam.clear();
  click(&w, QStringLiteral("btnTestServer"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("데이터베이스 서버에 연결되었습니다.")});
  // Removes the database made for this check.
  DropTestServerDatabase(name);
}

}  // namespace
