/*
 * Checks the store behind the menu-rights grid. MenuRights::load lists every menu with a granted
 * flag for one user, set and setAll add or drop that user's priv_menu rows, and maySelectAll tells
 * whether select-all is offered. Every test starts from SetUp's two users, three menus and two
 * grants, so priv_menu counts are read against 2. A refusal must show one recorded box, leave the
 * count unchanged and leave no transaction open. Tests that need a non-administrator session set
 * g_sUCode themselves.
 */
#include "masters/organisation/menu_rights.h"
#include "org_fixture.h"

namespace {

class MenuRightsTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // 01 holds menu 10 and 02 holds menu 12; menu 11 is granted to nobody.
    exec(R"(
      INSERT INTO local_user (code, loginid, name) VALUES ('01', 'LEE', '이'), ('02', 'PARK', '박');
      INSERT INTO app_menu (menuid, menuname, bigo) VALUES (10, 'FRMSLIP_SALE_S', '매출전표'),
        (11, 'FRMCUST_ADMIN', '거래처 관리'), (12, 'FRMOFFICE_ADMIN', '사업장(지점) 관리');
      INSERT INTO priv_menu (menuid, ucode) VALUES (10, '01'), (12, '02');
    )");
  }
  // Keeps load's order, so each comparison also checks the row order.
  static QList<std::pair<qint64, bool>> marks(const QString& ucode) {
    QList<std::pair<qint64, bool>> result;
    for (const MenuRight& r : MenuRights::load(ucode)) result.append({r.menuId, r.granted});
    return result;
  }
  using Marks = QList<std::pair<qint64, bool>>;
};

TEST_F(MenuRightsTest, TheGridListsEveryMenuByTitleMarkedForTheUserAsked) {
  const QList<MenuRight> rights = MenuRights::load(QStringLiteral("01"));
  ASSERT_EQ(rights.size(), 3);
  EXPECT_EQ(rights[0].title, QStringLiteral("거래처 관리"));
  // Rows are sorted by title, not by id: 11, 10, 12.
  EXPECT_EQ(marks(QStringLiteral("01")), (Marks{{11, false}, {10, true}, {12, false}}));
  EXPECT_EQ(marks(QStringLiteral("02")), (Marks{{11, false}, {10, false}, {12, true}}));
  // 00 has no priv_menu row yet sees every menu granted.
  EXPECT_EQ(marks(QStringLiteral("00")), (Marks{{11, true}, {10, true}, {12, true}}));
  EXPECT_EQ(count(QStringLiteral("priv_menu")), 2);  // loading writes nothing
}

TEST_F(MenuRightsTest, AToggleWritesTheRightOfTheUserItNames) {
  // The grid was loaded for "01"; whatever row the list shows afterwards,
  // the toggle carries "01".
  ASSERT_TRUE(MenuRights::set(11, QStringLiteral("01"), true));
  // A repeated grant adds no second row.
  ASSERT_TRUE(MenuRights::set(11, QStringLiteral("01"), true));  // granted twice, one row
  EXPECT_EQ(marks(QStringLiteral("01")), (Marks{{11, true}, {10, true}, {12, false}}));
  EXPECT_EQ(marks(QStringLiteral("02")), (Marks{{11, false}, {10, false}, {12, true}}));
  ASSERT_TRUE(MenuRights::set(10, QStringLiteral("01"), false));
  EXPECT_EQ(marks(QStringLiteral("01")), (Marks{{11, true}, {10, false}, {12, false}}));
  EXPECT_EQ(count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '02'")), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(MenuRightsTest, RefusedTogglesWriteNothing) {
  // The cases are 00 editing itself, a non-administrator session editing itself or another user, a
  // user missing from local_user, and a menu missing from app_menu.
  const struct {
    const char* session;
    const char* user;
    qint64 menu;
    const char* box;
  } cases[] = {
      {"00", "00", 11, "관리자의 메뉴 사용권한은 수정할 수 없습니다."},
      {"01", "01", 11, "관리자만 권한을 수정할 수 있습니다."},
      {"01", "02", 11, "관리자만 권한을 수정할 수 있습니다."},
      {"00", "09", 11, "수정된 내용이 없거나, 자료저장을 실패하였습니다."},  // deleted meanwhile
      {"00", "01", 99, "수정된 내용이 없거나, 자료저장을 실패하였습니다."},
  };
  for (const auto& c : cases) {
    seam.clear();
    g_sUCode = QString::fromLatin1(c.session);
    EXPECT_FALSE(MenuRights::set(c.menu, QString::fromLatin1(c.user), true)) << c.box;
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, QString::fromUtf8(c.box));
    EXPECT_EQ(count(QStringLiteral("priv_menu")), 2);
    EXPECT_EQ(txLevel(), 0);
  }
  g_sUCode = QStringLiteral("01");
  // setAll is refused the same way under a non-administrator session.
  EXPECT_FALSE(MenuRights::setAll(QStringLiteral("02"), false));
  EXPECT_EQ(count(QStringLiteral("priv_menu")), 2);
}

TEST_F(MenuRightsTest, SelectingAllGrantsOrWithdrawsEveryMenuOfOneUser) {
  // Select-all is offered for an ordinary user but not for 00.
  EXPECT_TRUE(MenuRights::maySelectAll(QStringLiteral("01")));
  EXPECT_FALSE(MenuRights::maySelectAll(QStringLiteral("00")));
  ASSERT_TRUE(MenuRights::setAll(QStringLiteral("01"), true));
  EXPECT_EQ(marks(QStringLiteral("01")), (Marks{{11, true}, {10, true}, {12, true}}));
  EXPECT_EQ(count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '01'")), 3);
  ASSERT_TRUE(MenuRights::setAll(QStringLiteral("01"), false));
  EXPECT_EQ(count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '01'")), 0);
  EXPECT_EQ(count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '02'")), 1);

  // A non-administrator session is offered no select-all, even for its own rights.
  g_sUCode = QStringLiteral("01");
  EXPECT_FALSE(MenuRights::maySelectAll(QStringLiteral("01")));
}

}  // namespace
