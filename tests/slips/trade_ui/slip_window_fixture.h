#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "core/settings_table.h"
#include "modal_users.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "shell/frmMain.h"
#include "slips/trade/ui/FrmSlip_sale.h"
#include "tests/slips/trade/slip_fixture.h"
#include "window_driver.h"

using namespace WindowDriver;

// The slip editor opened from the main window's menu over the slip tests'
// customer and products, with the program's windows registered. Every
// dialog shown modally goes to the next queued user.
class SlipWindowTest : public SlipTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override {
    SlipTest::SetUp();
    RegisterAppWindows();
    openReportDatabase();
    for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
      SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key),
                  QStringLiteral("0"));
    g_sLoginID = QStringLiteral("ADMIN");
    ExecOrThrow(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
    g_sOName = QStringLiteral("벨무어 상사");
  }
  void TearDown() override {
    EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
    delete main.data();
    flushDeletes();
    SlipTest::TearDown();
  }
  void then(User user) { modal.then(std::move(user)); }

  frmMain* startMain() {
    main = new frmMain;
    main->ShowAndStart();
    QApplication::setActiveWindow(main);
    return main;
  }
  // The slip of a side as its menu item opens it.
  FrmSlip_sale* open(int side) {
    return openFromMenu<FrmSlip_sale>(
        side == 1 ? QStringLiteral("mnuSlip2") : QStringLiteral("mnuSlip1"),
        QStringLiteral("FrmSlip_sale"));
  }
  // Another window of the main menu (a line editor beside the slip).
  template <typename Form>
  Form* openFromMenu(const QString& item, const QString& name) {
    if (!main) startMain();
    main->RunMenuCommand(item);
    QCoreApplication::processEvents();
    return FindForm<Form>(name);
  }

  static ucFindBox* findBox(QWidget* w, const char* name) {
    return w->findChild<ucFindBox*>(QLatin1String(name));
  }
  static sheet::SpreadGrid* grid(QWidget* w, const char* name = "spList") {
    return w->findChild<sheet::SpreadGrid*>(QLatin1String(name));
  }
  static QString caption(QWidget* w, const QString& name) {
    auto* p = w->findChild<CaptionPanel*>(name);
    return p ? p->caption() : QStringLiteral("<none>");
  }
  // A customer typed into the window's box and searched with Enter.
  static void chooseCustomer(QWidget* window, const QString& word) {
    QLineEdit* box = findBox(window, "fbCust")->nameBox();
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    box->clear();
    typeText(box, word);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // The codes of the stored rows, and "entry" for the entry row.
  static QStringList listed(FrmSlip_sale* slip) {
    const sheet::Sheet& s = grid(slip)->sheet();
    QStringList codes;
    for (int r = 1; r <= s.rows(); ++r) {
      const QString code = s.text(r, slip::kColCode);
      codes << (code.isEmpty() ? QStringLiteral("entry ") + s.text(r, slip::kColDay) : code);
    }
    return codes;
  }
  static QString sum(FrmSlip_sale* slip, int col, int row) {
    return grid(slip, "spSum")->sheet().displayText(row, col);
  }
  // The window in its frame as a picture, when BELMOOR_SHOT_DIR names a folder.
  static void shot(QWidget* window, const QString& name) {
    WindowDriver::shot(window->parentWidget() ? window->parentWidget() : window, name);
  }

  QPointer<frmMain> main;
  ModalUsers modal;
};
