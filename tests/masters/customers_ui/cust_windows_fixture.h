#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>

#include "../customers/cust_fixture.h"
#include "app/windows.h"
#include "modal_users.h"
#include "window_driver.h"

using namespace WindowDriver;

// The customer windows over the sample database, with the program's window
// factories and find-box kinds registered. Every dialog shown modally goes
// to the next queued user, who works in it as a person would.
class CustWindowsTest : public CustTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override {
    CustTest::SetUp();
    g_iOCode = 1;
    RegisterAppWindows();
  }
  void TearDown() override {
    EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
    flushDeletes();
    CustTest::TearDown();
  }
  void then(User user) { modal.then(std::move(user)); }
  // A window shown as a top-level window, active.
  template <typename Window>
  static Window* showWindow(Window* window) {
    window->show();
    QApplication::setActiveWindow(window);
    return window;
  }

  ModalUsers modal;
  QStringList& shown = modal.shown;  // the dialogs shown modally, in order
};
