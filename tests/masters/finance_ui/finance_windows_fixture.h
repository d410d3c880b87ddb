#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoreApplication>

#include "common/ui/forms.h"
#include "core/database.h"
#include "main_window_start.h"
#include "modal_users.h"
#include "program_fixture.h"
#include "shell/frmMain.h"
#include "window_driver.h"

class TextField;

// The sample database with the program's window factories registered.
// Every dialog shown modally goes to the next queued user, who works in it
// as a person would and leaves; the main window opens the lists from its
// menu as the user does.
class FinanceWindowsTest : public ProgramWindowTest {
 protected:
  void SetUp() override;

  // The list the menu item opens inside the main window, or null.
  template <typename List>
  List* openFromMenu(const char* menu, const char* form);
  // What a person does in the windows (tests/support/window_driver.h).
  static void flushDeletes() { WindowDriver::flushDeletes(); }
  static TextField* field(QWidget* editor, int index) { return WindowDriver::field(editor, index); }
  static void type(QWidget* editor, int index, const QString& text) {
    WindowDriver::type(editor, index, text);
  }
  static void typeText(QWidget* target, const QString& text) {
    WindowDriver::typeText(target, text);
  }
  static void pressF2(QWidget* window) { WindowDriver::press(window, Qt::Key_F2); }
  static void click(QWidget* window, const QString& button) { WindowDriver::click(window, button); }
  static QStringList gridRow(QWidget* window, int row) {
    return WindowDriver::gridRow(window, row);
  }
  static int gridRows(QWidget* window) { return WindowDriver::gridRows(window); }

  void exec(const QString& sql, const SqlParams& params = {}) { ExecuteSQL(sql, params); }

  QStringList& shown = modal.shown;  // names of the dialogs shown modally, in order
};

template <typename List>
List* FinanceWindowsTest::openFromMenu(const char* menu, const char* form) {
  if (!main) startMain();
  return OpenFromMenu<List>(main, QLatin1String(menu), QLatin1String(form));
}
