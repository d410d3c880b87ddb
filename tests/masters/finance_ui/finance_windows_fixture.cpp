#include "finance_windows_fixture.h"

#include <QApplication>

#include "app/windows.h"
#include "core/session.h"
#include "core/ui/frmMain.h"
#include "main_window_start.h"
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
  main = StartMainAsAdministrator();
  return main;
}

int FinanceWindowsTest::txLevel() { return g_oMainConn->transactionLevel(); }
