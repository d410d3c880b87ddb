#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "main_window_start.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "office_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "shell/frmMain.h"

namespace {

// The place windows inside the main window, opened by its menu and by its
// start.
class OfficeInMainWindowTest : public OfficeWindowsTest {
 protected:
  void SetUp() override {
    OfficeWindowsTest::SetUp();
    openReportDatabase();
    QuietStartSettings();
    g_sLoginID = QStringLiteral("ADMIN");
    g_sOName = QString::fromUtf8(kSampleOfficeName);
  }
  void start() { main = StartMainWindow(); }
  void restart() {
    delete main.data();
    flushDeletes();
    start();
  }
  QMdiSubWindow* openFromMenu() {
    main->RunMenuCommand(QStringLiteral("mnuUser"));
    auto* form = FindForm<FrmOffice_admin>(QStringLiteral("FrmOffice_admin"));
    return form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
  }

  FrmOffice_admin* openList() {
    ExecuteSQL(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
    start();
    openFromMenu();
    return FindForm<FrmOffice_admin>(QStringLiteral("FrmOffice_admin"));
  }
  // An access key typed where the focus is.
  static void altKey(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
  }
};

TEST_F(OfficeInMainWindowTest, TheFirstStartAsksForThePlacesOwnNameAndShowsIt) {
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사업장(지점) - 『수정』"));
    EXPECT_EQ(field(d, kOfficeName)->text(), QString::fromUtf8(kSampleOfficeName));
    type(d, kOfficeName, QStringLiteral("벨&무어 상사"));
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  start();
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmOffice_save")});
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")).toString(),
            QStringLiteral("벨&무어 상사"));
  EXPECT_EQ(g_sOName, QStringLiteral("벨&무어 상사"));
  EXPECT_EQ(main->pnlUserName()->caption(), QStringLiteral("벨&&무어 상사"));
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmOffice_save")));

  // Renamed: later starts go straight on.
  restart();
  EXPECT_EQ(shown.size(), 1);

  // Closing the editor unsaved asks again at the next start.
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"),
             {QString::fromUtf8(kSampleOfficeName)});
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  restart();
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  restart();
  EXPECT_EQ(shown.size(), 3);
}

// Access keys typed in the list, inside the main window.
TEST_F(OfficeInMainWindowTest, TheListsOwnAccessKeyWinsOverTheMainMenus) {
  FrmOffice_admin* form = openList();
  ASSERT_TRUE(form);
  form->spList()->setActiveCell(1, 2);
  form->spList()->setFocus();
  ASSERT_TRUE(QApplication::focusWidget());

  // Alt+E is "수정 &E" of the list and " 원격지원(&E) " of the main menu.
  then([](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmOffice_save"));
    click(d, QStringLiteral("btnClose"));
  });
  altKey(Qt::Key_E);
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmOffice_save")});
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();

  // Pressed again, the same: no alternating with the main menu's item.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  altKey(Qt::Key_E);
  EXPECT_EQ(shown.size(), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Alt+C closes the list ("닫기 &C"), not a menu of the main window.
  altKey(Qt::Key_C);
  flushDeletes();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmOffice_admin")));
}

TEST_F(OfficeInMainWindowTest, AKeyTheListDoesNotHaveStillReachesTheMainMenu) {
  FrmOffice_admin* form = openList();
  ASSERT_TRUE(form);
  form->spList()->setFocus();
  // Alt+X is " 종료(&X) " of the main menu only: the program asks to end.
  g_iCSType = 1;
  seam.answer(vbNo);
  altKey(Qt::Key_X);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("프로그램을 종료하시겠습니까?")});
  EXPECT_TRUE(IsFormLoaded(QStringLiteral("FrmOffice_admin")));
}

TEST_F(OfficeInMainWindowTest, ADisabledButtonOfTheListKeepsItsKeyAwayFromTheMainMenu) {
  FrmOffice_admin* form = openList();
  ASSERT_TRUE(form);
  form->button(QStringLiteral("btnRecEdit"))->setEnabled(false);
  form->spList()->setFocus();
  altKey(Qt::Key_E);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OfficeInMainWindowTest, TheMenuOpensOneListThatKeepsItsPlaceAndColumns) {
  ExecuteSQL(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
  start();
  ASSERT_TRUE(main->MenuAction(QStringLiteral("mnuUser"))->isEnabled());
  QMdiSubWindow* frame = openFromMenu();
  ASSERT_TRUE(frame);
  auto* form = static_cast<FrmOffice_admin*>(frame->widget());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("사업장(지점) 관리"));
  EXPECT_EQ(gridRow(form, 1).at(1), QStringLiteral("벨무어 상사"));
  // At the top of the client area, centred across it.
  EXPECT_EQ(frame->y(), 0);
  EXPECT_NEAR(frame->x() + frame->width() / 2.0, main->mdiArea()->viewport()->width() / 2.0, 2);
  WindowDriver::shot(frame, QStringLiteral("office_list"));

  // The menu again brings the same window forward.
  EXPECT_EQ(openFromMenu(), frame);

  // The user moves, sizes and widens a column; the next opening has them.
  const QRect place(30, 40, 700, 500);
  frame->setGeometry(place);
  QHeaderView* header = form->spList()->findChild<QHeaderView*>();
  ASSERT_EQ(header->orientation(), Qt::Horizontal);
  header->resizeSection(1, 240);
  const double width = form->spList()->sheet().columnWidth(2);
  QTest::mouseClick(form->button(QStringLiteral("btnClose")), Qt::LeftButton);
  flushDeletes();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmOffice_admin")));

  QMdiSubWindow* again = openFromMenu();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->geometry(), place);
  EXPECT_NEAR(static_cast<FrmOffice_admin*>(again->widget())->spList()->sheet().columnWidth(2),
              width, 1e-6);
  EXPECT_NE(width, 19.12);
}

}  // namespace
