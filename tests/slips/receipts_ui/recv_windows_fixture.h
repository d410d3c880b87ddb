#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "../receipts/recv_fixture.h"
#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "main_window_start.h"
#include "modal_users.h"
#include "platform/settings_store.h"
#include "shell/frmMain.h"
#include "slips/receipts/ui/FrmRecv_sel.h"
#include "slips/receipts/ui/FrmSlip_recv.h"
#include "window_driver.h"

using namespace WindowDriver;

// The receipt and payment windows over the sample database with partners A
// and B, the program's windows and find-box kinds registered. Every dialog
// shown modally goes to the next queued user, who works in it as a person
// would. With BELMOOR_SHOT_DIR set, shot() saves pictures of the windows.
class RecvWindowsTest : public RecvTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override {
    RecvTest::SetUp();
    RegisterAppWindows();
  }
  void TearDown() override {
    EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
    delete slip.data();
    delete main.data();
    flushDeletes();
    RecvTest::TearDown();
  }
  void then(User user) { modal.then(std::move(user)); }

  // The main window, started as after a login of the administrator.
  frmMain* startMain() {
    openReportDatabase();
    main = StartMainAsAdministrator();
    return main;
  }

  // A slip made as its callers make it, shown as a top-level window.
  FrmSlip_recv* openSlip(int mode, int side, const QString& param = QString()) {
    slip = new FrmSlip_recv;
    slip->SetFormMode(mode, side, param);
    return slip;
  }
  void showSlip() {
    slip->show();
    QApplication::setActiveWindow(slip);
  }

  // The slip's controls by their design names.
  template <typename T = QWidget>
  static T* control(QWidget* w, const QString& name) {
    T* found = w->findChild<T*>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
  }
  static QString caption(QWidget* w, const QString& name) {
    return control<CaptionPanel>(w, name)->caption();
  }
  static ucFindBox* cust(QWidget* w) { return control<ucFindBox>(w, QStringLiteral("fbCust")); }
  static CodeCombo* combo(QWidget* w, const char* name) {
    return control<CodeCombo>(w, QLatin1String(name));
  }
  static QCheckBox* box(QWidget* w, const char* name) {
    return control<QCheckBox>(w, QLatin1String(name));
  }
  // Types a partner's code or name into the slip's find box and presses Enter.
  static void pickPartner(QWidget* w, const QString& word) { ChooseCustomer(w, word); }
  // Chooses a settlement means as the user does: the list, then Enter.
  static void chooseMeans(QWidget* w, int type) {
    CodeCombo* c = combo(w, "cmbCashType");
    c->setFocus(Qt::TabFocusReason);
    c->hidePopup();
    c->setCurrentIndex(c->findData(type));
    QTest::keyClick(c, Qt::Key_Return);
  }
  // What a person reads on the slip: previous balance, total, current.
  static QStringList balancesShown(QWidget* w) {
    return {caption(w, QStringLiteral("pnlPrevBaln")), caption(w, QStringLiteral("pnlTotal")),
            caption(w, QStringLiteral("pnlCurBaln"))};
  }

  QPointer<frmMain> main;
  QPointer<FrmSlip_recv> slip;
  ModalUsers modal;
  QStringList& shown = modal.shown;
};
