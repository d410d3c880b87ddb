#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMdiArea>
#include <QStatusBar>
#include <QTimer>
#include <QTimerEvent>
#include <QToolBar>

#include "common/ui/CaptionPanel.h"
#include "common/ui/main_services.h"
#include "core/database.h"
#include "core/session.h"
#include "core/status.h"
#include "core/version.h"
#include "main_fixture.h"
#include "platform/caller_id.h"
#include "platform/settings_store.h"
#include "test_database.h"
#include "window_driver.h"

namespace {

using MainLayoutTest = MainWindowTest;

// Lets the window's clock tick once without waiting for it.
void tick(frmMain* main) {
  for (QTimer* timer : main->findChildren<QTimer*>())
    if (timer->interval() == 1000 && timer->isActive()) {
      QTimerEvent event(timer->timerId());
      QCoreApplication::sendEvent(timer, &event);
    }
}

}  // namespace

TEST_F(MainLayoutTest, StatusBarCaptionAndBusinessPlace) {
  g_sUCode = QStringLiteral("00");
  openMain();
  EXPECT_EQ(main->PanelText(1), QStringLiteral("2026-12-12"));
  EXPECT_EQ(main->PanelText(2), QLocale().dayName(Qt::Saturday, QLocale::ShortFormat));
  EXPECT_EQ(main->PanelText(3), QLocale().toString(QTime(10, 30), QLocale::ShortFormat));
  EXPECT_EQ(main->PanelText(4), QString());
  // The database folder, or the server that takes its place with its port,
  // the usual 5432 too (two servers on one host differ in nothing else), as
  // the about box names it.
  if (TestOnServer()) {
    const db::ServerParams server = TestServer(serverDatabase());
    ASSERT_GT(server.port, 0);
    const QString named = QStringLiteral("PostgreSQL %1:%2/%3")
                              .arg(server.host)
                              .arg(server.port)
                              .arg(server.database);
    EXPECT_EQ(main->PanelText(5), named);
    EXPECT_EQ(main->findChild<QLabel*>(QStringLiteral("StatusBar1_5"))->toolTip(), named);
    WindowDriver::shot(main->statusBar(), QStringLiteral("status_bar_server"));
  } else {
    EXPECT_EQ(main->PanelText(5), dbsFolder());
  }
  EXPECT_EQ(main->PanelText(6), QStringLiteral("00"));
  EXPECT_EQ(main->PanelText(7), QStringLiteral("ADMIN"));
  EXPECT_EQ(main->PanelText(8), QStringLiteral("관리자"));
  EXPECT_TRUE(main->PanelText(9).contains(QString::fromUtf8(version::kSupportPhone)));
  EXPECT_TRUE(main->PanelText(9).contains(QString::fromUtf8(version::kCompanyName)));

  // The sales slip's key help goes to the last panel, and away again.
  SetStatusMsg(QStringLiteral("새거래처:[F3], 삭제:[F4], 입금:[F5], 반품내역:[F6], 샘플출고:[F7]"));
  EXPECT_EQ(main->PanelText(9),
            QStringLiteral("새거래처:[F3], 삭제:[F4], 입금:[F5], 반품내역:[F6], 샘플출고:[F7]"));
  SetStatusMsg(QString());
  EXPECT_EQ(main->PanelText(9), QString());

  EXPECT_EQ(main->windowTitle(),
            QStringLiteral("다스트로Soft 벨무어 Ver.1.61.165           홈페이지 - ") +
                QString::fromUtf8(version::kSupportHost));
  // "&" in the name shows as itself, not as an access-key mark.
  EXPECT_EQ(main->pnlUserName()->caption(), QStringLiteral("벨&&무어 상사"));
  EXPECT_TRUE(main->isMaximized());
  EXPECT_EQ(main->centralWidget(), main->mdiArea());
  EXPECT_EQ(MdiArea(), main->mdiArea());
}

// Date and time follow the clock; the weekday keeps the start day's.
TEST_F(MainLayoutTest, ClockRunsPastMidnightWeekdayStays) {
  seam.clock = QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59));
  openMain();
  seam.clock = QDateTime(QDate(2026, 12, 13), QTime(0, 0, 1));
  tick(main);
  EXPECT_EQ(main->PanelText(1), QStringLiteral("2026-12-13"));
  EXPECT_EQ(main->PanelText(3), QLocale().toString(QTime(0, 0, 1), QLocale::ShortFormat));
  EXPECT_EQ(main->PanelText(2), QLocale().dayName(Qt::Saturday, QLocale::ShortFormat));
}

TEST_F(MainLayoutTest, BusinessPlaceNameStaysAtTheToolbarsRightEnd) {
  openMain();
  for (int width : {1280, 900}) {
    main->showNormal();
    main->resize(width, 700);
    main->layout()->activate();
    QToolBar* bar = main->Toolbar1();
    CaptionPanel* panel = main->pnlUserName();
    EXPECT_EQ(bar->width(), width);
    EXPECT_EQ(panel->geometry().right() + 1, bar->width()) << width;
    EXPECT_TRUE(panel->isVisible());
  }
}

// While business place 1 carries the sample database's name, its editor
// comes up modal in the middle of the client area, before the start screen.
TEST_F(MainLayoutTest, FirstRunAsksForTheBusinessPlace) {
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"),
             {QStringLiteral("다스트로Soft(본사)")});
  setConfig(QStringLiteral("시작화면"), QStringLiteral("5"));
  QStringList modes;
  QPoint centre;
  bool startScreenOpen = true;
  onModal = [&](QDialog* d) {
    modes = qobject_cast<FakeOfficeEditor*>(d)->modeCalls;
    centre = d->geometry().center();
    startScreenOpen = IsFormLoaded(QStringLiteral("FrmSlip_pos"));
    return 0;
  };
  openMain();
  EXPECT_EQ(modalShown, QStringList{QStringLiteral("FrmOffice_save")});
  EXPECT_EQ(modes, QStringList{QStringLiteral("2//1")});
  const QPoint client = main->mdiArea()->mapToGlobal(main->mdiArea()->rect().center());
  EXPECT_NEAR(centre.x(), client.x(), 2);
  EXPECT_NEAR(centre.y(), client.y(), 2);
  EXPECT_FALSE(startScreenOpen);
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("FrmSlip_pos")));
  delete main.data();

  // Renamed: later starts skip the editor.
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"),
             {QStringLiteral("우리상사")});
  modalShown.clear();
  openMain();
  EXPECT_TRUE(modalShown.isEmpty());
}

// Ports read afresh at each call; "0" means no device; a port that fails
// gives its own message and the other port is still handled.
TEST_F(MainLayoutTest, CallerIdPortsOpenAndClose) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CallerIdDevice8"),
              dir->filePath("no-such-tty"));
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("CallerIdDevice9"),
              dir->filePath("no-such-tty"));
  openMain();
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_FALSE(main->seeid(0)->IsPortOpen());

  setConfig(QStringLiteral("OpenSeeIDPort1"), QStringLiteral("8"));
  setConfig(QStringLiteral("OpenSeeIDPort2"), QStringLiteral("9"));
  // The settings dialog reaches the ports through the main-window services.
  MainOpenSeeID();
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("포트 COM8으로 SEE ID OPEN에 실패했습니다."));
  EXPECT_EQ(seam.boxes[1].text, QStringLiteral("포트 COM9으로 SEE ID OPEN에 실패했습니다."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly);

  // Closing ports that are not open asks nothing.
  seam.clear();
  MainCloseSeeID();
  EXPECT_TRUE(seam.boxes.isEmpty());
}
