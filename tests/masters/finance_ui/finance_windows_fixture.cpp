#include "finance_windows_fixture.h"

#include <QApplication>

#include "app/windows.h"
#include "core/session.h"
#include "core/ui/frmMain.h"
#include "platform/db.h"
#include "platform/settings_store.h"

void FinanceWindowsTest::SetUp() {
  ProgramFolderTest::SetUp();
  RegisterAppWindows();
}

void FinanceWindowsTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  delete main.data();
  flushDeletes();
  ProgramFolderTest::TearDown();
}

frmMain* FinanceWindowsTest::startMain() {
  openReportDatabase();
  for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
    SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key), QStringLiteral("0"));
  g_sLoginID = QStringLiteral("ADMIN");
  // A place of its own name: the first start asks for none.
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
  g_sOName = QStringLiteral("벨무어 상사");
  main = new frmMain;
  main->ShowAndStart();
  QApplication::setActiveWindow(main);
  return main;
}

int FinanceWindowsTest::txLevel() { return g_oMainConn->transactionLevel(); }
