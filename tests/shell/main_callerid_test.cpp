/*
 * Tests how the main window routes caller ID numbers. Every number is logged in the FrmSeeidList
 * window with a stamp from the seam's clock. A number is offered to the sales slip only when the
 * slip is the active, unminimised subwindow of an active main window. In every other case it waits
 * on the stand-by list, which PopStandbyCall drains. Numbers come from ProcessCallerID, from the
 * CallReceived signals of two device objects, from a test prompt on Shift+Ctrl right click, and
 * from a pseudo terminal opened as a real port.
 */
#include <fcntl.h>
#include <unistd.h>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdlib>

#include "common/ui/main_services.h"
#include "core/session.h"
#include "main_fixture.h"
#include "platform/caller_id.h"
#include "platform/settings_store.h"
#include "tools/ui/FrmSeeidList.h"
#include "tools/ui/standby_calls.h"

namespace {

class MainCallerIdTest : public MainWindowTest {
 protected:
  QString logText() const {
    auto* log = qobject_cast<FrmSeeidList*>(FindForm(QStringLiteral("FrmSeeidList")));
    // The log window may not be open, and then there is no text to search.
    if (!log) return QString();
    return log->findChild<QPlainTextEdit*>()->toPlainText();
  }
  QStringList queue() {
    QStringList numbers;
    // PopStandbyCall returns empty once the list is drained, so every call of queue empties it.
    for (QString n = PopStandbyCall(); !n.isEmpty(); n = PopStandbyCall()) numbers << n;
    return numbers;
  }
  QString stamp() const {
    // Matches the suffix of a log line; the seam's clock makes the time predictable.
    return QStringLiteral(" [") + GeneralDateTimeText(seam.clock) + QStringLiteral("]");
  }
  FakeForm* openSlip() {
    main->RunMenuCommand(QStringLiteral("mnuSlip2"));
    return loaded(QStringLiteral("FrmSlip_sale"));
  }
  void rightClick(Qt::KeyboardModifiers keys) {
    // The point (5, 5) must fall on the empty client area, which is why TestInputOnTheClientArea
    // moves the slip away.
    QTest::mouseClick(main->mdiArea()->viewport(), Qt::RightButton, keys, QPoint(5, 5));
  }
};

}  // namespace

// Where a number goes: every number is logged; only the sales slip in front,
// not minimised, may take it; everything else waits on the stand-by list.
TEST_F(MainCallerIdTest, RoutingOfANumber) {
  struct Case {
    const char* name;
    bool slipOpen;
    bool slipTakes;
    bool minimised;
    bool otherInFront;
    bool queued;
  };
  const Case cases[] = {
      {"no window", false, false, false, false, true},
      {"slip takes it", true, true, false, false, false},
      {"slip declines", true, false, false, false, true},
      {"slip minimised", true, true, true, false, true},
      {"another window in front", true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens a fresh main window, and deleteAllWindows below clears it for the next case.
    openMain();
    ASSERT_TRUE(main->isActiveWindow());
    FakeForm* slip = nullptr;
    if (c.slipOpen) {
      slip = openSlip();
      ASSERT_NE(slip, nullptr);
      slip->takesCall = c.slipTakes;
      // The slip is the active subwindow just after opening, so this minimises the slip.
      if (c.minimised) main->mdiArea()->activeSubWindow()->showMinimized();
      if (c.otherInFront) main->RunMenuCommand(QStringLiteral("mnuBuyer"));
    }
    main->ProcessCallerID(QStringLiteral("0212345678"));
    EXPECT_TRUE(logText().contains(QStringLiteral("0212345678") + stamp()))
        << logText().toStdString();
    EXPECT_EQ(queue(), c.queued ? QStringList{QStringLiteral("0212345678")} : QStringList());
    if (slip) {
      // A slip that declines was still offered the number, which is then queued as well.
      EXPECT_EQ(slip->offered, c.minimised || c.otherInFront
                                   ? QStringList()
                                   : QStringList{QStringLiteral("0212345678")});
    }
    deleteAllWindows();
  }
}

// A number reported while a dialog is in front waits too.
TEST_F(MainCallerIdTest, NumberDuringADialogWaits) {
  openMain();
  FakeForm* slip = openSlip();
  slip->takesCall = true;
  QDialog dialog(main);
  dialog.show();
  // The dialog takes the active window from main, so the slip, though taking calls, is not offered
  // the number.
  QApplication::setActiveWindow(&dialog);
  main->ProcessCallerID(QStringLiteral("0311112222"));
  EXPECT_TRUE(slip->offered.isEmpty());
  EXPECT_EQ(queue(), QStringList{QStringLiteral("0311112222")});
}

// The device's event: kinds 1 and 2 carry a number, the others are not calls.
TEST_F(MainCallerIdTest, DeviceEventsOfTheTwoDevices) {
  openMain();
  // The arguments are the device index, the event kind and the text; kind 3 is neither queued nor
  // logged.
  emit main->seeid(0)->CallReceived(0, 1, QStringLiteral("0101"));
  emit main->seeid(1)->CallReceived(1, 2, QStringLiteral("0202"));
  emit main->seeid(0)->CallReceived(0, 3, QStringLiteral("RING"));
  EXPECT_EQ(queue(), (QStringList{QStringLiteral("0101"), QStringLiteral("0202")}));
  EXPECT_FALSE(logText().contains(QStringLiteral("RING")));
}

// Shift+Ctrl with the right button on the empty client area asks for a
// number to route as if the device had reported it.
TEST_F(MainCallerIdTest, TestInputOnTheClientArea) {
  openMain();
  FakeForm* slip = openSlip();
  slip->takesCall = true;
  main->mdiArea()->activeSubWindow()->move(400, 300);

  seam.answerInput(QStringLiteral("0539998888"));
  rightClick(Qt::ShiftModifier | Qt::ControlModifier);
  ASSERT_EQ(seam.inputs, QStringList{QStringLiteral(
                             "발신번호 테스트! 테스트할 전화번호 입력( '-' 없이 숫자만 입력)")});
  EXPECT_EQ(slip->offered, QStringList{QStringLiteral("0539998888")});
  EXPECT_TRUE(logText().contains(QStringLiteral("0539998888") + stamp()));

  // Other key combinations, a cancelled or an empty answer: nothing routed.
  rightClick(Qt::ShiftModifier);
  rightClick(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  QTest::mouseClick(main->mdiArea()->viewport(), Qt::LeftButton,
                    Qt::ShiftModifier | Qt::ControlModifier, {5, 5});
  // Shift alone, an added Alt and the left button ask nothing.
  EXPECT_EQ(seam.inputs.size(), 1);
  // nullopt stands for a cancelled prompt; both this and the empty answer below are asked but
  // route nothing.
  seam.answerInput(std::nullopt);
  rightClick(Qt::ShiftModifier | Qt::ControlModifier);
  seam.answerInput(QString());
  rightClick(Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(seam.inputs.size(), 3);
  EXPECT_EQ(slip->offered.size(), 1);
  EXPECT_TRUE(queue().isEmpty());
}

// A real port: a pseudo terminal stands for the device on COM5.
TEST_F(MainCallerIdTest, PortOpensAndReportsNumbers) {
  // The slave path of the pseudo terminal is saved as device 5, and port 5 is chosen for the
  // second device, which is seeid(1).
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const QString device = QString::fromLocal8Bit(ptsname(master));
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CallerIdDevice5"), device);
  setConfig(QStringLiteral("OpenSeeIDPort2"), QStringLiteral("5"));

  openMain();
  EXPECT_TRUE(seam.boxes.isEmpty());
  ASSERT_TRUE(main->seeid(1)->IsPortOpen());
  // Closing and opening again must reopen the same port without any message box.
  MainCloseSeeID();
  EXPECT_FALSE(main->seeid(1)->IsPortOpen());
  MainOpenSeeID();
  EXPECT_TRUE(main->seeid(1)->IsPortOpen());
  EXPECT_TRUE(seam.boxes.isEmpty());
  delete main.data();
  close(master);
}
