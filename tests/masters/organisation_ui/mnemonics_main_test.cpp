#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "common/ui/CommandButton.h"
#include "core/session.h"
#include "core/ui/frmMain.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "office_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Access keys typed inside a list window shown in the main window.
class MnemonicsInMainWindowTest : public OfficeWindowsTest {
 protected:
  void SetUp() override {
    OfficeWindowsTest::SetUp();
    openReportDatabase();
    for (const char* key : {"시작화면", "OpenSeeIDPort1", "OpenSeeIDPort2"})
      SaveSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key),
                  QStringLiteral("0"));
    g_sLoginID = QStringLiteral("ADMIN");
    exec(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
    main = new frmMain;
    main->ShowAndStart();
    QApplication::setActiveWindow(main);
  }
  void TearDown() override {
    delete main.data();
    flushDeletes();
    OfficeWindowsTest::TearDown();
  }
  FrmOffice_admin* openFromMenu() {
    main->RunMenuCommand(QStringLiteral("mnuUser"));
    return FindForm<FrmOffice_admin>(QStringLiteral("FrmOffice_admin"));
  }
  static void alt(QWidget* target, Qt::Key key) { QTest::keyClick(target, key, Qt::AltModifier); }

  QPointer<frmMain> main;
};

TEST_F(MnemonicsInMainWindowTest, TheListsOwnAccessKeyWinsOverTheMainMenus) {
  FrmOffice_admin* form = openFromMenu();
  ASSERT_TRUE(form);
  form->spList()->setActiveCell(1, 2);
  form->spList()->setFocus();
  ASSERT_TRUE(QApplication::focusWidget());

  // Alt+E is "수정 &E" of the list and " 원격지원(&E) " of the main menu.
  then([](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmOffice_save"));
    click(d, QStringLiteral("btnClose"));
  });
  alt(QApplication::focusWidget(), Qt::Key_E);
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmOffice_save")});
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();

  // Pressed again, the same: no alternating with the main menu's item.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  alt(QApplication::focusWidget(), Qt::Key_E);
  EXPECT_EQ(shown.size(), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Alt+C closes the list ("닫기 &C"), not a menu of the main window.
  alt(QApplication::focusWidget(), Qt::Key_C);
  flushDeletes();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmOffice_admin")));
}

TEST_F(MnemonicsInMainWindowTest, AKeyTheListDoesNotHaveStillReachesTheMainMenu) {
  FrmOffice_admin* form = openFromMenu();
  ASSERT_TRUE(form);
  form->spList()->setFocus();
  // Alt+X is " 종료(&X) " of the main menu only: the program asks to end.
  g_iCSType = 1;
  seam.answer(vbNo);
  alt(QApplication::focusWidget(), Qt::Key_X);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("프로그램을 종료하시겠습니까?")});
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("FrmOffice_admin")));
}

TEST_F(MnemonicsInMainWindowTest, ADisabledButtonOfTheListKeepsItsKeyAwayFromTheMainMenu) {
  FrmOffice_admin* form = openFromMenu();
  ASSERT_TRUE(form);
  form->button(QStringLiteral("btnRecEdit"))->setEnabled(false);
  form->spList()->setFocus();
  alt(QApplication::focusWidget(), Qt::Key_E);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
