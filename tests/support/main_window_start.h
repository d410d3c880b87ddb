#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "common/ui/forms.h"
#include "database_fixture.h"
#include "modal_users.h"
#include "platform/ui/SpreadGrid.h"
#include "shell/frmMain.h"
#include "window_driver.h"

// The program's main window in the window tests, started as the login
// starts it, opening windows through its menu as the user does.

// The settings the main window reads at its start at quiet values: no start
// screen, no caller-ID ports.
void QuietStartSettings();
// The main window built and started as the login does, the active window.
// The caller deletes it.
frmMain* StartMainWindow();
// Once the report database is open: the quiet settings, the administrator
// logged in at place 1 under a name of its own, "벨무어 상사" (so that the
// first start asks for none), and the main window started.
frmMain* StartMainAsAdministrator();
// Runs the menu item; the window of that name it opened (once it stands,
// so that a list that opens its editor at once has done so), or null.
QWidget* OpenFromMenu(frmMain* main, const QString& menu, const QString& form);
template <typename Window>
Window* OpenFromMenu(frmMain* main, const QString& menu, const QString& form) {
  return qobject_cast<Window*>(OpenFromMenu(main, menu, form));
}

// Types a customer's code or name into the window's find box fbCust (its
// text replaced, as a person selects it and types) and searches with Enter.
void ChooseCustomer(QWidget* window, const QString& word);

// A test of windows the main window opens: every dialog shown modally goes
// to the next queued user (then). At the end every queued user has been
// served, and the main window is gone with what its windows left.
class ProgramWindowTest : public DatabaseTest {
 protected:
  using User = ModalUsers::User;

  void TearDown() override;

  void then(User user) { modal.then(std::move(user)); }
  // The main window, started as after a login of the administrator.
  frmMain* startMain();

  QPointer<frmMain> main;
  ModalUsers modal;
};

// The same around one window the menu opens, whose grid "spList" the user
// works in.
template <typename Window>
class MenuWindowTest : public ProgramWindowTest {
 protected:
  // The window as the menu item opens it (the main window is started first).
  Window* openFromMenu(const QString& menu, const QString& form) {
    if (!main) startMain();
    window = OpenFromMenu<Window>(main, menu, form);
    return window;
  }

  sheet::SpreadGrid* grid() const {
    return window->template findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  }
  // Keys go where a user's keys go: the focused control.
  static void key(int k, int modifiers = 0) { WindowDriver::keyToFocus(k, modifiers); }
  static void typeText(const QString& text) { WindowDriver::typeToFocus(text); }
  // Moves to the cell as a click would.
  void clickCell(int row, int col) { WindowDriver::clickCell(grid(), row, col); }
  // Types into the cell and leaves it with Enter.
  void enter(int row, int col, const QString& text) {
    WindowDriver::enterCell(grid(), row, col, text);
  }
  void click(const QString& button) { WindowDriver::click(window, button); }
  // Steps as a person takes them: "<Enter>" and "<F1>" to "<F12>" the key,
  // "@row,col" a click on that cell, anything else typed.
  void steps(const QStringList& list) {
    for (const QString& step : list) {
      if (step == QLatin1String("<Enter>")) {
        key(Qt::Key_Return);
      } else if (step.startsWith(QLatin1String("<F")) && step.endsWith(QLatin1Char('>'))) {
        key(Qt::Key_F1 + step.mid(2, step.size() - 3).toInt() - 1);
      } else if (step.startsWith(QLatin1Char('@'))) {
        const QStringList at = step.mid(1).split(QLatin1Char(','));
        clickCell(at.value(0).toInt(), at.value(1).toInt());
      } else {
        typeText(step);
      }
    }
  }
  // The grid's cursor, row and column.
  std::pair<int, int> active() const { return {grid()->activeRow(), grid()->activeCol()}; }
  // A user of the product picker who takes the row.
  static User pickRow(int row) {
    return [row](QDialog* d) {
      auto* g = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spPList"));
      ASSERT_TRUE(g);
      g->setFocus();
      g->setActiveCell(row, g->sheet().firstVisibleColumn());
      WindowDriver::click(d, QStringLiteral("btnSel"));
    };
  }
  // The texts of a row, column 1 first.
  QStringList row(int r) const { return WindowDriver::gridRow(window, r); }
  int rows() const { return WindowDriver::gridRows(window); }

  QPointer<Window> window;
};
