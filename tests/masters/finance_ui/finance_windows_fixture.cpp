/*
 * Prepares each finance window test by running the base program fixture's setup first and then
 * registering the application's window factories.
 */
#include "finance_windows_fixture.h"

#include <QApplication>

#include "app/windows.h"
#include "main_window_start.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "shell/frmMain.h"

void FinanceWindowsTest::SetUp() {
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
}
