#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

#include "common/ui/TextField.h"
#include "core/login.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "main_window_start.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "platform/settings_store.h"
#include "shell/frmMain.h"
#include "staff_fixture.h"

namespace {

// The staff windows inside the main window: the administrator grants a
// menu in the rights grid, and the users log in and meet their rights.
class StaffInMainWindowTest : public StaffWindowsTest {
 protected:
  void SetUp() override {
    StaffWindowsTest::SetUp();
    openReportDatabase();
    QuietStartSettings();
    // A place with its own name: the start asks for nothing.
    exec(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
    logIn("ADMIN");
    main = StartMainWindow();
  }
  void TearDown() override {
    delete main.data();
    flushDeletes();
    StaffWindowsTest::TearDown();
  }
  // The session of a login, as the login window leaves it.
  static void logIn(const char* loginId) {
    g_sLoginID = QLatin1String(loginId);
    ASSERT_TRUE(GetLoginUserInfo(g_sLoginID));
  }
  // The menu command; the window it opened, null when none.
  template <typename Form>
  Form* run(const char* item, const char* window) {
    main->RunMenuCommand(QLatin1String(item));
    return FindForm<Form>(QLatin1String(window));
  }
  void closeAll() {
    main->RunMenuCommand(QStringLiteral("mnuAllWinClose"));
    flushDeletes();
  }
};

TEST_F(StaffInMainWindowTest, AGrantedUserOpensTheWindowAndOneNotGrantedIsRefused) {
  // The administrator opens both windows once, which registers their menus.
  ASSERT_TRUE((run<FrmOffice_admin>("mnuUser", "FrmOffice_admin")));
  auto* list = run<FrmLUser_admin>("mnuCharge", "FrmLUser_admin");
  ASSERT_TRUE(list);
  staff = list;
  EXPECT_EQ(list->windowTitle(), QStringLiteral("사용자 관리"));

  // Two users, one after the other in the editor.
  then([](QDialog* d) {
    const std::pair<const char*, const char*> users[] = {{"KIM", "김직원"}, {"LEE", "이직원"}};
    for (const auto& [login, name] : users) {
      type(d, kUserLogin, QLatin1String(login));
      type(d, kUserPassword, QStringLiteral("pw"));
      type(d, kUserName, QString::fromUtf8(name));
      pressF2(d);
    }
    click(d, QStringLiteral("btnClose"));
  });
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F2);
  ASSERT_EQ(gridRows(list), 3);

  // KIM may keep business places and his own record; LEE nothing.
  clickCell(list->spList(), userRow("01"), 2);
  ASSERT_EQ(list->rightsUser(), QStringLiteral("01"));
  EXPECT_EQ(list->spMenu()->sheet().rows(), 2);
  clickCell(list->spMenu(), menuRow("사업장(지점) 관리"), 1);
  clickCell(list->spMenu(), menuRow("사용자 관리"), 1);
  EXPECT_EQ(grantedTo("01"),
            (QStringList{QStringLiteral("사업장(지점) 관리"), QStringLiteral("사용자 관리")}));
  EXPECT_TRUE(grantedTo("02").isEmpty());
  closeAll();

  logIn("LEE");
  seam.clear();
  EXPECT_FALSE((run<FrmOffice_admin>("mnuUser", "FrmOffice_admin")));
  EXPECT_FALSE((run<FrmLUser_admin>("mnuCharge", "FrmLUser_admin")));
  EXPECT_EQ(seam.boxTexts(), QStringList(2, QStringLiteral("해당메뉴 사용권한이 없습니다.")));

  // KIM opens both; in the staff list he finds himself alone and changes
  // his password, and nothing else.
  logIn("KIM");
  seam.clear();
  EXPECT_TRUE((run<FrmOffice_admin>("mnuUser", "FrmOffice_admin")));
  list = run<FrmLUser_admin>("mnuCharge", "FrmLUser_admin");
  ASSERT_TRUE(list);
  staff = list;
  ASSERT_EQ(gridRows(list), 1);
  EXPECT_EQ(gridRow(list, 1).mid(0, 3),
            (QStringList{QStringLiteral("01"), QStringLiteral("KIM"), QStringLiteral("김직원")}));
  then([](QDialog* d) {
    EXPECT_FALSE(field(d, kUserName)->isEnabled());
    type(d, kUserPassword, QStringLiteral("new1"));
    pressF2(d);
  });
  QTest::keyClick(list->spList()->viewport(), Qt::Key_Return);
  EXPECT_TRUE(CheckLogin(QStringLiteral("KIM"), QStringLiteral("NEW1")));
  EXPECT_TRUE(CheckLogin(QStringLiteral("LEE"), QStringLiteral("PW")));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT name FROM local_user WHERE code = '01'")).toString(),
            QStringLiteral("김직원"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shown, QStringList(2, QStringLiteral("FrmLUser_save")));
}

}  // namespace
