/*
 * Starts the main window for window tests as an administrator's login would, then opens windows
 * through its menu and picks customers in a find box. ProgramWindowTest::startMain opens the
 * report database before the start.
 */
#include "main_window_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/settings_store.h"
#include "shell/frmMain.h"
#include "window_driver.h"

void QuietStartSettings() {
  for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
    SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key), QStringLiteral("0"));
}

frmMain* StartMainWindow() {
  auto* main = new frmMain;
  main->ShowAndStart();
  QApplication::setActiveWindow(main);
  return main;
}

frmMain* StartMainAsAdministrator() {
  QuietStartSettings();
  g_sLoginID = QStringLiteral("ADMIN");
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
  g_sOName = QStringLiteral("벨무어 상사");
  return StartMainWindow();
}

QWidget* OpenFromMenu(frmMain* main, const QString& menu, const QString& form) {
  main->RunMenuCommand(menu);
  // Processing events lets the opened window stand before it is looked up by name.
  QCoreApplication::processEvents();
  return FindForm(form);
}

void ChooseCustomer(QWidget* window, const QString& word) {
  QLineEdit* box = window->findChild<ucFindBox*>(QStringLiteral("fbCust"))->nameBox();
  box->setFocus(Qt::TabFocusReason);
  // Selecting all and pressing Delete replaces whatever the box held, as a person would, before
  // the word is typed.
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  WindowDriver::typeText(box, word);
  QTest::keyClick(box, Qt::Key_Return);
}

void ProgramWindowTest::TearDown() {
  EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
  // main is a QPointer, so a main window already destroyed leaves null here, and deleting null
  // does nothing.
  delete main.data();
  // Deferred deletions left by the closed windows run here, before the folder fixture's own
  // teardown.
  WindowDriver::flushDeletes();
  ProgramFolderTest::TearDown();
}

frmMain* ProgramWindowTest::startMain() {
  openReportDatabase();
  main = StartMainAsAdministrator();
  return main;
}
