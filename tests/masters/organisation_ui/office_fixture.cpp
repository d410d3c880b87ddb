/*
 * Implements the office test fixture. Setup registers the program's window factories after the
 * base setup, and teardown deletes the list window before the base teardown. The other helpers
 * forward to WindowDriver, so tests call them without the driver's prefix.
 */
#include "office_fixture.h"

#include <QApplication>
#include <QCoreApplication>

#include "app/windows.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "platform/db.h"
#include "platform/ui/SpreadGrid.h"
#include "window_driver.h"

void OfficeWindowsTest::SetUp() {
  ProgramWindowTest::SetUp();
  RegisterAppWindows();
}

void OfficeWindowsTest::TearDown() {
  // list is a QPointer, so it reads null once the window is gone, and deleting null does nothing.
  delete list.data();
  ProgramWindowTest::TearDown();
}

FrmOffice_admin* OfficeWindowsTest::openList() {
  // Kept in the QPointer so that TearDown can delete it.
  list = new FrmOffice_admin;
  list->show();
  QApplication::setActiveWindow(list);
  // Focus goes to the grid so that the keys the tests press reach the list.
  list->spList()->setFocus(Qt::OtherFocusReason);
  return list;
}

void OfficeWindowsTest::flushDeletes() { WindowDriver::flushDeletes(); }

TextField* OfficeWindowsTest::field(QWidget* editor, int index) {
  return WindowDriver::field(editor, index);
}

void OfficeWindowsTest::type(QWidget* editor, int index, const QString& text) {
  WindowDriver::type(editor, index, text);
}

void OfficeWindowsTest::typeText(QWidget* target, const QString& text) {
  WindowDriver::typeText(target, text);
}

void OfficeWindowsTest::pressF2(QWidget* window) { WindowDriver::press(window, Qt::Key_F2); }

void OfficeWindowsTest::click(QWidget* window, const QString& button) {
  WindowDriver::click(window, button);
}

QStringList OfficeWindowsTest::gridRow(QWidget* window, int row) {
  return WindowDriver::gridRow(window, row);
}

int OfficeWindowsTest::gridRows(QWidget* window) { return WindowDriver::gridRows(window); }
