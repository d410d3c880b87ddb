#include <gtest/gtest.h>

#include "core/database.h"
#include "core/login.h"
#include "core/passwords.h"
#include "core/session.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// Users beside the sample's ADMIN (empty password): a hidden one, one
// without a password, one whose business place is gone, one without a code,
// and texts with quotes.
class LoginTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ExecuteSQL(QStringLiteral("INSERT INTO office (code, compname) VALUES (2, '부산지점')"));
    const QString insert = QStringLiteral(
        "INSERT INTO local_user (code, loginid, loginpwd, name, ocode, hidden) VALUES (?, ?, ?, ?, "
        "?, ?)");
    const SqlParams users[] = {
        {QStringLiteral("01"), QStringLiteral("KIM"), QStringLiteral("Secret7"),
         QStringLiteral("김철수"), 2, 0},
        {QStringLiteral("02"), QStringLiteral("LEE"), QString(), QStringLiteral("이영희"), 1, 0},
        {QStringLiteral("03"), QStringLiteral("PARK"), QStringLiteral("pw"),
         QStringLiteral("박민수"), 1, 1},
        {QStringLiteral("04"), QStringLiteral("ORPHAN"), QStringLiteral("x"),
         QStringLiteral("고아"), 9, 0},
        {QString(), QStringLiteral("NOCODE"), QString(), QStringLiteral("무코드"), 1, 0},
        {QStringLiteral("05"), QStringLiteral("O'NEIL"), QStringLiteral("it's' OR '1'='1"),
         QStringLiteral("오닐"), 1, 0},
    };
    for (const SqlParams& u : users) ASSERT_EQ(ExecuteSQL(insert, u), 1);
    g_sUCode.clear();
    g_iOCode = 0;
  }
};

TEST_F(LoginTest, CheckLoginMatchesVisibleUsersInAnyCase) {
  struct Case {
    const char* id;
    const char* password;
    bool ok;
  } const cases[] = {
      {"KIM", "Secret7", true},
      {"kim", "SECRET7", true},  // the shared database always compared in any case
      {"KIM", "Secret", false},
      {"KIM", "", false},
      {"NOBODY", "", false},
      {"LEE", "", true},
      {"ADMIN", "", true},
      {"PARK", "pw", false},  // hidden
      {"O'NEIL", "it's' OR '1'='1", true},
      {"O'NEIL", "' OR '1'='1", false},
      {"KIM' --", "", false},
      {"NOCODE", "", false},  // a row without a user code is nobody
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.password);
    EXPECT_EQ(CheckLogin(QString::fromUtf8(c.id), QString::fromUtf8(c.password)), c.ok);
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(LoginTest, EmptyPasswordHintForPasswordlessAndUnknownUsers) {
  struct Case {
    const char* id;
    bool empty;
  } const cases[] = {
      {"LEE", true},     {"lee", true},  {"ADMIN", true}, {"NOBODY", true},
      {"KIM", false},    {"kim", false}, {"PARK", true},  // a hidden user is no user
      {"O'NEIL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(IsEmptyPassword(QString::fromUtf8(c.id)), c.empty);
  }
}

TEST_F(LoginTest, UserInfoFillsTheSession) {
  ASSERT_TRUE(GetLoginUserInfo(QStringLiteral("kim")));
  EXPECT_EQ(g_sUCode, QStringLiteral("01"));
  EXPECT_EQ(g_sUName, QStringLiteral("김철수"));
  EXPECT_EQ(g_iOCode, 2);
  EXPECT_EQ(g_sOName, QStringLiteral("부산지점"));

  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Two IDs differing only in case, as a database not written by the staff
// editor can hold them: whatever the case typed, the session is the row
// whose password matched.
TEST_F(LoginTest, TheMatchedRowIsTheSessionsUser) {
  ExecuteSQL(QStringLiteral("UPDATE local_user SET loginpwd = 'secret' WHERE code = '00'"));
  ASSERT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO local_user (code, loginid, loginpwd, name,"
                                      " ocode) VALUES ('09', 'admin', '', '소문자', 2)")),
            1);
  struct Case {
    const char* id;
    const char* password;
    const char* code;
  } const cases[] = {
      {"ADMIN", "", "09"},
      {"ADMIN", "secret", "00"},
      {"admin", "SECRET", "00"},
      {"admin", "", "09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " / " + c.password);
    g_sUCode.clear();
    QString code;
    ASSERT_TRUE(CheckLogin(QString::fromUtf8(c.id), QString::fromUtf8(c.password), &code));
    EXPECT_EQ(code, QString::fromUtf8(c.code));
    ASSERT_TRUE(GetLoginUserInfo(QString::fromUtf8(c.id), code));
    EXPECT_EQ(g_sUCode, QString::fromUtf8(c.code));
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// An empty code would make the session the administrator "00".
TEST_F(LoginTest, ARowWithoutAUserCodeNeverLogsIn) {
  EXPECT_FALSE(CheckLogin(QStringLiteral("NOCODE"), QString()));
  EXPECT_FALSE(GetLoginUserInfo(QStringLiteral("NOCODE")));
  EXPECT_EQ(g_sUCode, QString());
  EXPECT_EQ(seam.boxes.size(), 1);
}

// The sample's users were stored as plain text, as an older database holds
// them: the first login that proves a password replaces it by its hash.
TEST_F(LoginTest, APlainPasswordLogsInOnceAndIsReplacedByItsHash) {
  const auto stored = [] {
    return GetSQLValue(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '01'"))
        .toString();
  };
  EXPECT_FALSE(CheckLogin(QStringLiteral("KIM"), QStringLiteral("Secret")));
  EXPECT_EQ(stored(), QStringLiteral("Secret7"));  // a wrong try converts nothing

  EXPECT_TRUE(CheckLogin(QStringLiteral("kim"), QStringLiteral("secret7")));
  const QString hash = stored();
  EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$"))) << hash.toStdString();
  EXPECT_FALSE(hash.contains(QStringLiteral("ecret"), Qt::CaseInsensitive));
  // From now on the hash answers, in any case, and only to the password.
  EXPECT_TRUE(CheckLogin(QStringLiteral("KIM"), QStringLiteral("SECRET7")));
  EXPECT_TRUE(CheckLogin(QStringLiteral("KIM"), QStringLiteral("Secret7")));
  EXPECT_FALSE(CheckLogin(QStringLiteral("KIM"), QStringLiteral("Secret")));
  EXPECT_FALSE(CheckLogin(QStringLiteral("KIM"), hash));
  EXPECT_FALSE(IsEmptyPassword(QStringLiteral("KIM")));
  EXPECT_EQ(stored(), hash);

  // A database that cannot take the write still lets the user in.
  reopenMainDatabaseReadOnly();
  EXPECT_TRUE(CheckLogin(QStringLiteral("O'NEIL"), QStringLiteral("it's' OR '1'='1")));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(
      GetSQLValue(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '05'")).toString(),
      QStringLiteral("it's' OR '1'='1"));
}

TEST_F(LoginTest, TheSetUpConvertsEveryPlainPasswordOfADatabase) {
  if (TestOnServer()) GTEST_SKIP() << "the set-up converts an SQLite file; on a server logins do";
  const QString file = g_oMainConn->path();
  CloseAdoObj(g_oMainConn);
  QString error;
  EXPECT_EQ(HashStoredPasswords(file, &error), 4)
      << error.toStdString();  // KIM, PARK, ORPHAN, O'NEIL
  EXPECT_EQ(HashStoredPasswords(file, &error), 0);
  ASSERT_TRUE(OpenConnection(g_oMainConn, file, QString()));
  EXPECT_EQ(CountRows(QStringLiteral("local_user"),
                      QStringLiteral("loginpwd <> '' AND SUBSTR(loginpwd, 1, 10) <> '$argon2id$'")),
            0);
  EXPECT_TRUE(CheckLogin(QStringLiteral("KIM"), QStringLiteral("Secret7")));
  EXPECT_TRUE(CheckLogin(QStringLiteral("LEE"), QString()));  // no password stays none
  EXPECT_TRUE(IsEmptyPassword(QStringLiteral("LEE")));
}

TEST_F(LoginTest, AUserWhoseRowsCannotBeReadIsRefusedAndNeverBecomesTheAdministrator) {
  for (const char* id : {"ORPHAN", "NOBODY", "PARK"}) {
    SCOPED_TRACE(id);
    seam.clear();
    g_sLoginID = QString::fromUtf8(id);
    EXPECT_FALSE(GetLoginUserInfo(QString::fromUtf8(id)));
    EXPECT_EQ(g_sUCode, QString());
    EXPECT_EQ(g_sUName, QString());
    EXPECT_EQ(g_iOCode, 0);
    EXPECT_EQ(g_sOName, QString());
    EXPECT_EQ(g_sLoginID, QString());
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
    EXPECT_TRUE(seam.boxes[0].text.startsWith(
        QStringLiteral("사용자 정보 또는 사업장 정보를 읽을 수 없습니다.\r\n")));
    EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("관리자에게")));
  }
}

TEST_F(LoginTest, ADatabaseErrorRefusesTheLogin) {
  ExecuteSQL(QStringLiteral("ALTER TABLE local_user RENAME TO local_user_old"));
  // The checks leave the failure to the login window, which tells it apart
  // from a wrong password.
  EXPECT_THROW(CheckLogin(QStringLiteral("ADMIN"), QString()), DbException);
  EXPECT_THROW(IsEmptyPassword(QStringLiteral("ADMIN")), DbException);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_FALSE(GetLoginUserInfo(QStringLiteral("ADMIN")));
  EXPECT_NE(g_sUCode, QStringLiteral("00"));
  ASSERT_EQ(seam.boxes.size(), 2);  // the data-access box, then the refusal
  EXPECT_TRUE(seam.boxes[1].text.startsWith(
      QStringLiteral("사용자 정보 또는 사업장 정보를 읽을 수 없습니다.")));
}

}  // namespace
