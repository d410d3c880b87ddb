#include <gtest/gtest.h>

#include "core/database.h"
#include "core/rights.h"
#include "core/session.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

class RightsTest : public ProgramFolderTest {
 protected:
  // The registered menus as "KEY=title", in order of registration.
  QStringList menus() {
    QStringList rows;
    DbQuery q(QStringLiteral("SELECT menuname, bigo FROM app_menu ORDER BY menuid"));
    while (q.next()) rows << q.text(0) + QLatin1Char('=') + q.text(1);
    return rows;
  }
  int menuId(const QString& key) {
    return GetSQLValue(QStringLiteral("SELECT menuid FROM app_menu WHERE menuname = ?"), {key})
        .toInt();
  }
  void grant(const QString& key, const QString& userCode) {
    ASSERT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) VALUES (?, ?)"),
                         {menuId(key), userCode}),
              1);
  }
  void expectRefusal() {
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("해당메뉴 사용권한이 없습니다."));
    EXPECT_EQ(seam.boxes[0].title, g_sAppName);
    EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
    seam.clear();
  }
};

TEST_F(RightsTest, TheAdministratorPassesAndRegistersKeysUpperCasedWithTheLatestTitle) {
  g_sUCode = QStringLiteral("00");
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmSlip_sale_S"), QStringLiteral("매출전표")));
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmRPT_fund_dtl1"), QStringLiteral("현금 출납장")));
  // Keys differing in case are one menu; the title follows the latest caller.
  EXPECT_TRUE(PassAuthority(QStringLiteral("frmrpt_FUND_dtl1"), QStringLiteral("현금출납장")));
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmSlip_sale_S"), QStringLiteral("매출전표")));
  // Titles are bound as they are, quotes included.
  EXPECT_TRUE(
      PassAuthority(QStringLiteral("FrmTax_immd_U"), QStringLiteral("매입 '세금계산서' 임의발행")));

  EXPECT_EQ(menus(), (QStringList{QStringLiteral("FRMSLIP_SALE_S=매출전표"),
                                  QStringLiteral("FRMRPT_FUND_DTL1=현금출납장"),
                                  QStringLiteral("FRMTAX_IMMD_U=매입 '세금계산서' 임의발행")}));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

TEST_F(RightsTest, AUserIsRefusedUntilGrantedForThatMenu) {
  g_sUCode = QStringLiteral("01");
  // The first use registers the key and refuses: no right can exist yet.
  EXPECT_FALSE(PassAuthority(QStringLiteral("FrmCust_admin"), QStringLiteral("거래처 관리")));
  expectRefusal();
  EXPECT_EQ(menus(), QStringList{QStringLiteral("FRMCUST_ADMIN=거래처 관리")});

  grant(QStringLiteral("FRMCUST_ADMIN"), QStringLiteral("02"));  // someone else's right
  EXPECT_FALSE(PassAuthority(QStringLiteral("FrmCust_admin"), QStringLiteral("거래처 관리")));
  expectRefusal();

  grant(QStringLiteral("FRMCUST_ADMIN"), QStringLiteral("01"));
  EXPECT_TRUE(PassAuthority(QStringLiteral("FRMCUST_admin"), QStringLiteral("거래처 관리")));
  EXPECT_TRUE(CheckMenuRight(QStringLiteral("01"), menuId(QStringLiteral("FRMCUST_ADMIN"))));
  EXPECT_TRUE(seam.boxes.isEmpty());
  // Granted for one menu is not granted for another.
  EXPECT_FALSE(PassAuthority(QStringLiteral("FrmProd_admin"), QStringLiteral("품목 관리")));
  expectRefusal();
}

TEST_F(RightsTest, ACheckThatCannotBeMadeRefusesAndWritesNothing) {
  struct Case {
    const char* name;
    const char* userCode;
    const char* table;
  } const cases[] = {
      {"menu table unreadable", "00", "app_menu"},
      {"rights table unreadable", "01", "priv_menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seam.clear();
    g_sUCode = QString::fromUtf8(c.userCode);
    const QString table = QString::fromUtf8(c.table);
    ExecuteSQL(QStringLiteral("ALTER TABLE %1 RENAME TO %1_old").arg(table));
    EXPECT_FALSE(PassAuthority(QStringLiteral("FrmBBook_admin"), QStringLiteral("통장 관리")));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3011 (")));
    EXPECT_TRUE(seam.boxes[0].text.endsWith(
        QStringLiteral("in procedure PassAuthority of Module modMain_SQL")));
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
    ExecuteSQL(QStringLiteral("ALTER TABLE %1_old RENAME TO %1").arg(table));
  }
  EXPECT_EQ(menus(), QStringList{QStringLiteral(
                         "FRMBBOOK_ADMIN=통장 관리")});  // registered before the count failed
  seam.clear();
  ExecuteSQL(QStringLiteral("DROP TABLE priv_menu"));
  EXPECT_FALSE(CheckMenuRight(QStringLiteral("01"), 1));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral("in procedure CheckMenuRight of Module modMain_SQL")));
}

// Opening a window only reads once its key is registered with its title:
// it opens on a read-only database and while another workstation writes.
TEST_F(RightsTest, AKnownKeyWithItsTitleOnlyReads) {
  g_sUCode = QStringLiteral("00");
  ASSERT_TRUE(PassAuthority(QStringLiteral("FrmBBook_admin"), QStringLiteral("통장 관리")));
  // Another workstation is saving: it holds the writers' lock, and this
  // one waits for no lock.
  auto other = openOtherWorkstation();
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->begin(nullptr));
  ASSERT_TRUE(g_oMainConn->execScript(TestOnServer() ? QStringLiteral("SET lock_timeout = 50")
                                                     : QStringLiteral("PRAGMA busy_timeout = 50"),
                                      nullptr));
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmBBook_admin"), QStringLiteral("통장 관리")));
  // A changed title cannot be written now: the window opens all the same.
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmBBook_admin"), QStringLiteral("통장")));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(other->rollback(nullptr));
  other.reset();
  // The title follows the latest caller once it can be written.
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmBBook_admin"), QStringLiteral("통장 관리")));

  reopenMainDatabaseReadOnly();
  EXPECT_TRUE(PassAuthority(QStringLiteral("FrmBBook_admin"), QStringLiteral("통장 관리")));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(menus(), QStringList{QStringLiteral("FRMBBOOK_ADMIN=통장 관리")});
  // A key never registered cannot be on a read-only database: refused after the box.
  EXPECT_FALSE(PassAuthority(QStringLiteral("FrmCard_admin"), QStringLiteral("카드 관리")));
  EXPECT_EQ(seam.boxes.size(), 1);
}

}  // namespace
