#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "modal_users.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "shell/frmMain.h"
#include "slips/estimates/ui/FrmSlip_esti.h"
#include "tests/slips/estimates/estimate_fixture.h"
#include "window_driver.h"

using namespace WindowDriver;

// The estimate window opened from the main window's menu over the estimate
// tests' customers and products (in a class, as the product search lists
// them), typed into as a person types. Every dialog shown modally goes to
// the next queued user.
class EstimateWindowTest : public EstimateTest {
 protected:
  using User = ModalUsers::User;

  void SetUp() override {
    EstimateTest::SetUp();
    RegisterAppWindows();
    openReportDatabase();
    for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
      SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key),
                  QStringLiteral("0"));
    g_sLoginID = QStringLiteral("ADMIN");
    ExecOrThrow(
        QStringLiteral("UPDATE office SET compname = '벨무어상사', compsn = '123-45-67890'"
                       " WHERE code = 1"));
    g_sOName = QStringLiteral("벨무어상사");
    ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0001', '문구')"));
    ExecOrThrow(QStringLiteral("UPDATE product_m SET classcode = '0001'"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                       " SELECT 1, 1, code, 0 FROM product_m"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET fax = '02-555-0102' WHERE code = 'C1'"));
  }
  void TearDown() override {
    EXPECT_TRUE(modal.allServed()) << modal.waiting() << " dialog(s) expected but not shown";
    delete main.data();
    flushDeletes();
    EstimateTest::TearDown();
  }
  void then(User user) { modal.then(std::move(user)); }

  // The window as the menu item "견적서 관리" opens it.
  FrmSlip_esti* open() {
    if (!main) {
      main = new frmMain;
      main->ShowAndStart();
      QApplication::setActiveWindow(main);
    }
    main->RunMenuCommand(QStringLiteral("mnuEstimate"));
    QCoreApplication::processEvents();
    window = FindForm<FrmSlip_esti>(QStringLiteral("FrmSlip_esti"));
    return window;
  }
  // The window with C1 chosen, the grid focused on the entry row.
  FrmSlip_esti* openFor(const QString& word = QStringLiteral("한빛")) {
    open();
    chooseCustomer(word);
    return window;
  }
  void chooseCustomer(const QString& word) {
    QLineEdit* box = window->findChild<ucFindBox*>(QStringLiteral("fbCust"))->nameBox();
    box->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    box->clear();
    typeText(box, word);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  // Steps as a person takes them: "<Enter>", "<Up>", "<F4>", "<F7>";
  // "@row,col" a click on that cell; "#name" a click on the button;
  // anything else typed.
  void keys(const QStringList& steps) {
    for (const QString& step : steps) {
      if (step.startsWith(QLatin1Char('#'))) {
        click(window, step.mid(1));
      } else if (step.startsWith(QLatin1Char('@'))) {
        const QStringList at = step.mid(1).split(QLatin1Char(','));
        clickCell(list(), at.value(0).toInt(), at.value(1).toInt());
      } else if (step == QLatin1String("<Enter>")) {
        keyToFocus(Qt::Key_Return);
      } else if (step == QLatin1String("<Up>")) {
        keyToFocus(Qt::Key_Up);
      } else if (step == QLatin1String("<F4>")) {
        keyToFocus(Qt::Key_F4);
      } else if (step == QLatin1String("<F7>")) {
        keyToFocus(Qt::Key_F7);
      } else {
        typeToFocus(step);
      }
      QCoreApplication::processEvents();
    }
  }

  sheet::SpreadGrid* list() const {
    return window->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  }
  std::pair<int, int> active() const { return {list()->activeRow(), list()->activeCol()}; }
  QString caption(const QString& name) const {
    auto* p = window->findChild<CaptionPanel*>(name);
    return p ? p->caption() : QStringLiteral("<none>");
  }
  template <typename T>
  T* child(const QString& name) const {
    return window->findChild<T*>(name);
  }
  // The stored lines: product, quantity, price, amount.
  static QStringList stored(const QString& code) {
    QStringList out;
    for (const estimate::Line& l : estimate::ReadLines(code))
      out << QStringLiteral("%1 q%2 p%3 a%4").arg(l.pname).arg(l.qnt).arg(l.price).arg(l.amount);
    return out;
  }
  // The window in its frame as a picture, when BELMOOR_SHOT_DIR names a folder.
  void shot(const QString& name) const {
    WindowDriver::shot(window->parentWidget() ? window->parentWidget() : window, name);
  }

  QPointer<frmMain> main;
  QPointer<FrmSlip_esti> window;
  ModalUsers modal;
};
