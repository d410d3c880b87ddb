/*
 * Tests the login window against a seeded database. Each test sets workstation settings, opens the
 * window and finds its ID box, password box and save box by object name. It then types or presses
 * keys and checks three things: the outcomes the window reported through its callback, the message
 * boxes recorded by the fixture's seam, and the session globals and settings left behind. SetUp
 * adds one office and three users, each used by a different test, and the window is deleted in
 * TearDown whether or not it already destroyed itself.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/settings_store.h"
#include "program_fixture.h"
#include "shell/FrmLogin.h"

namespace {

// Expected on each wrong password; the empty QString entries become the blank lines between the
// sentences.
const QString kWrong = JoinLines(
    {QStringLiteral("유저명과 암호가 일치하지 않습니다."), QString(),
     QStringLiteral("존재하지 않는 유저명이거나,"), QStringLiteral("암호가 잘못 입력되었습니다."),
     QString(), QStringLiteral("※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요.")});
// Shown only once the tries run out, after the last kWrong, as the wrong_three_times case expects.
const QString kLimit = QStringLiteral("암호입력 제한 횟수를 초과하여, 프로그램이 종료됩니다.");

class LoginTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The session before login: nobody logged in yet.
    g_sUCode.clear();
    // Zeroed so a test can tell that a successful login set the office, not the fixture.
    g_iOCode = 0;
    // Office 2 gives KIM's office a name, which AChangedIdIsTypedInCapitalsAndRemembered reads
    // back as g_sOName.
    ExecuteSQL(
        QStringLiteral("INSERT INTO office (code, compname, def_scode) VALUES (2, '부산지점', 1)"));
    // KIM is an ordinary user of office 2, LEE is hidden below, and PARK's office 99 is not
    // inserted here.
    ExecuteSQL(
        QStringLiteral("INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES "
                       "('01', 'KIM', 'pw1', '김영업', 2), "
                       "('02', 'LEE', 'secret', '이퇴사', 1), "
                       "('03', 'PARK', 'park', '박지점', 99)"));
    // A hidden user with the right password still gets kWrong, not a message of its own.
    ExecuteSQL(QStringLiteral("UPDATE local_user SET hidden = 1 WHERE loginid = 'LEE'"));
  }
  void TearDown() override {
    // QPointer turns null when the window deletes itself, and deleting null does nothing, so this
    // covers both ends of a test.
    delete login.data();
    ProgramFolderTest::TearDown();
  }

  QString config(const QString& key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), key, QStringLiteral("<none>"));
  }
  void setConfig(const QString& key, const QString& value) {
    SaveSetting(g_sAppName, QStringLiteral("Config"), key, value);
  }

  void open() {
    // Every report is appended, so a window reporting twice would show as two entries in outcomes.
    login = new FrmLogin([this](bool ok) { outcomes << ok; });
    login->show();
    user = login->findChild<QLineEdit*>(QStringLiteral("txtUser"));
    pass = login->findChild<QLineEdit*>(QStringLiteral("txtPass"));
    save = login->findChild<QCheckBox*>(QStringLiteral("chkSavePwd"));
    ASSERT_TRUE(user && pass && save);
  }
  // keyClicks appends to what is there, such as the hint or a remembered password, so the box is
  // cleared first.
  void typePassword(const QString& text) {
    pass->clear();
    QTest::keyClicks(pass, text);
  }
  void enter() { QTest::keyClick(pass, Qt::Key_Return); }

  // Held as QPointer so tests can check with isNull whether the window destroyed itself.
  QPointer<FrmLogin> login;
  QLineEdit* user = nullptr;
  QLineEdit* pass = nullptr;
  QCheckBox* save = nullptr;
  QList<bool> outcomes;
};

// With no RecentID setting, ADMIN is offered with the hint shown in plain echo, and Enter on the
// hint alone logs in as code 00 in office 1.
TEST_F(LoginTest, AFreshWorkstationOffersAdminWithTheHintAndEnterLogsIn) {
  open();
  EXPECT_EQ(user->text(), QStringLiteral("ADMIN"));
  EXPECT_EQ(pass->text(), QStringLiteral("엔터를 치세요"));
  EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);

  enter();
  EXPECT_EQ(outcomes, QList<bool>{true});
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(g_sLoginID, QStringLiteral("ADMIN"));
  EXPECT_EQ(g_sUCode, QStringLiteral("00"));
  EXPECT_EQ(g_sUName, QStringLiteral("관리자"));
  EXPECT_EQ(g_iOCode, 1);
  // The ID box was not changed: nothing is remembered.
  EXPECT_EQ(config(QStringLiteral("RecentID")), QStringLiteral("<none>"));
  EXPECT_EQ(config(QStringLiteral("passwd")), QStringLiteral("<none>"));
}

TEST_F(LoginTest, AnUnknownRememberedIdIsOfferedTheHintToo) {
  setConfig(QStringLiteral("RecentID"), QStringLiteral("nobody"));
  open();
  // A remembered ID is shown in capitals even when no user has it, and still gets the hint.
  EXPECT_EQ(user->text(), QStringLiteral("NOBODY"));
  EXPECT_EQ(pass->text(), QStringLiteral("엔터를 치세요"));
  EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
}

// Tries in a row with their passwords, and what each brings.
struct TryCase {
  // Also the parameter's test name, through the generator at the end of INSTANTIATE_TEST_SUITE_P.
  const char* name;
  QStringList passwords;
  QStringList boxes;
  // Empty when the window never reported, that is, when it stays open.
  QList<bool> outcomes;
};

class LoginTriesTest : public LoginTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(LoginTriesTest, ThreeWrongTriesEndTheProgram) {
  const TryCase c = GetParam();
  // KIM is a known user, so the password box starts in Password echo rather than showing the hint.
  setConfig(QStringLiteral("RecentID"), QStringLiteral("KIM"));
  open();
  EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
  for (const QString& pw : c.passwords) {
    // Stops the case if the window went away before all its passwords were typed.
    ASSERT_FALSE(login.isNull());
    typePassword(pw);
    enter();
  }
  EXPECT_EQ(seam.boxTexts(), c.boxes);
  for (const auto& box : seam.boxes) EXPECT_EQ(box.title, g_sAppName);
  EXPECT_EQ(outcomes, c.outcomes);
  // Any reported outcome leaves the window gone or hidden; with none it must still be visible.
  EXPECT_EQ(login.isNull() || !login->isVisible(), !c.outcomes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tries, LoginTriesTest,
    ::testing::Values(
        TryCase{"wrong_three_times", {"x", "y", "z"}, {kWrong, kWrong, kLimit}, {false}},
        TryCase{"right_at_the_third", {"x", "y", "pw1"}, {kWrong, kWrong}, {true}},
        // Letter case does not matter, as the shared database always compared.
        TryCase{"any_case", {"PW1"}, {}, {true}},
        TryCase{"two_wrong_stay_open", {"x", ""}, {kWrong, kWrong}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A database not written by the staff editor can hold two IDs differing
// only in case: the session is the user whose password was typed.
TEST_F(LoginTest, TheSessionIsTheUserWhosePasswordMatched) {
  // ADMIN (code 00) gets the password secret, and a lowercase admin with an empty password is
  // added in office 2.
  ExecuteSQL(QStringLiteral("UPDATE local_user SET loginpwd = 'secret' WHERE code = '00'"));
  ExecuteSQL(
      QStringLiteral("INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES "
                     "('09', 'admin', '', '소문자', 2)"));
  struct Case {
    const char* password;
    const char* code;
    int ocode;
  } const cases[] = {{"", "09", 2}, {"secret", "00", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    // The globals and outcomes carry over between loop turns, so each turn starts them afresh.
    g_sUCode.clear();
    g_iOCode = 0;
    outcomes.clear();
    open();
    user->setText(QStringLiteral("ADMIN"));
    typePassword(QString::fromUtf8(c.password));
    enter();
    ASSERT_EQ(outcomes, QList<bool>{true});
    EXPECT_EQ(g_sUCode, QString::fromUtf8(c.code));
    EXPECT_EQ(g_iOCode, c.ocode);
    // Each turn deletes its window so the next open builds a new one; TearDown then deletes null.
    delete login.data();
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(LoginTest, ABlankIdIsRefusedAndNotCounted) {
  open();
  user->setText(QStringLiteral("   "));
  // Three Enters with a blank ID show the prompt three times but count no try, so the program is
  // not ended.
  for (int i = 0; i < 3; ++i) enter();
  EXPECT_EQ(seam.boxTexts(), QStringList(3, QStringLiteral("사용자 ID를 입력하세요.")));
  EXPECT_EQ(login->tries(), 0);
  EXPECT_TRUE(outcomes.isEmpty());
}

TEST_F(LoginTest, AHiddenUserGetsTheOrdinaryFailure) {
  setConfig(QStringLiteral("RecentID"), QStringLiteral("LEE"));
  open();
  typePassword(QStringLiteral("secret"));
  enter();
  EXPECT_EQ(seam.boxTexts(), QStringList{kWrong});
  EXPECT_TRUE(outcomes.isEmpty());
}

TEST_F(LoginTest, AChangedIdIsTypedInCapitalsAndRemembered) {
  open();
  user->clear();
  QTest::keyClicks(user, QStringLiteral("kim"));
  // Lowercase keys appear as capitals in the ID box.
  EXPECT_EQ(user->text(), QStringLiteral("KIM"));
  typePassword(QStringLiteral("pw1"));
  enter();
  ASSERT_EQ(outcomes, QList<bool>{true});
  // The ID was changed, so it is remembered after the login.
  EXPECT_EQ(config(QStringLiteral("RecentID")), QStringLiteral("KIM"));
  // "저장" is not ticked: the password is not kept.
  EXPECT_EQ(config(QStringLiteral("passwd")), QStringLiteral("<none>"));
  EXPECT_EQ(g_sUCode, QStringLiteral("01"));
  EXPECT_EQ(g_sUName, QStringLiteral("김영업"));
  EXPECT_EQ(g_iOCode, 2);
  EXPECT_EQ(g_sOName, QStringLiteral("부산지점"));
}

TEST_F(LoginTest, ATickedBoxRemembersAnEditedPasswordAfterLogin) {
  setConfig(QStringLiteral("RecentID"), QStringLiteral("KIM"));
  setConfig(QStringLiteral("SavePWD"), QStringLiteral("1"));
  setConfig(QStringLiteral("passwd"), EncodeRememberedPassword(QStringLiteral("old")));
  open();
  EXPECT_TRUE(save->isChecked());
  // With SavePWD at 1, the remembered password is decoded into the box.
  EXPECT_EQ(pass->text(), QStringLiteral("old"));
  typePassword(QStringLiteral("pw1"));
  enter();
  ASSERT_EQ(outcomes, QList<bool>{true});
  EXPECT_EQ(config(QStringLiteral("passwd")), QStringLiteral("cHcx"));  // Base64 of "pw1"
  EXPECT_EQ(config(QStringLiteral("RecentID")), QStringLiteral("KIM"));
}

TEST_F(LoginTest, ARememberedPasswordUsedAsItIsIsNotWrittenBack) {
  setConfig(QStringLiteral("RecentID"), QStringLiteral("KIM"));
  setConfig(QStringLiteral("SavePWD"), QStringLiteral("1"));
  // The encoded form of pw1, as the previous test checks.
  setConfig(QStringLiteral("passwd"), QStringLiteral("cHcx"));
  open();
  EXPECT_EQ(pass->text(), QStringLiteral("pw1"));
  // Changed behind the window's back: a write would show.
  setConfig(QStringLiteral("passwd"), QStringLiteral("marker"));
  pass->setFocus();
  enter();
  ASSERT_EQ(outcomes, QList<bool>{true});
  // The password was used unchanged, so the marker survives and nothing was written.
  EXPECT_EQ(config(QStringLiteral("passwd")), QStringLiteral("marker"));
}

TEST_F(LoginTest, TheSaveBoxWritesAtOnceAndUntickingClears) {
  setConfig(QStringLiteral("RecentID"), QStringLiteral("KIM"));
  open();
  typePassword(QStringLiteral("pw1"));
  // Ticking saves SavePWD and the encoded current password at once, before any login.
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(config(QStringLiteral("SavePWD")), QStringLiteral("1"));
  EXPECT_EQ(config(QStringLiteral("passwd")), QStringLiteral("cHcx"));
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(config(QStringLiteral("SavePWD")), QStringLiteral("0"));
  // Unticking writes an empty password rather than removing the key.
  EXPECT_EQ(config(QStringLiteral("passwd")), QString());
  EXPECT_TRUE(outcomes.isEmpty());
}

TEST_F(LoginTest, TheHintIsNeverRememberedAsAPassword) {
  open();
  ASSERT_EQ(pass->text(), QStringLiteral("엔터를 치세요"));
  // Ticking while the hint fills the box stores an empty password, not the hint.
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(config(QStringLiteral("passwd")), QString());
}

TEST_F(LoginTest, EscAsksAndYesEndsTheProgram) {
  open();
  // Esc from the ID box asks the exit question; No keeps the window open with no outcome.
  seam.answer(vbNo);
  QTest::keyClick(user, Qt::Key_Escape);
  EXPECT_TRUE(outcomes.isEmpty());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("프로그램을 종료하시겠습니까?"));
  // The question's default button is not the second one.
  EXPECT_EQ(seam.boxes[0].style & vbDefaultButton2, 0);

  seam.answer(vbYes);
  // Esc from the password box asks again, and Yes reports false.
  QTest::keyClick(pass, Qt::Key_Escape);
  EXPECT_EQ(outcomes, QList<bool>{false});
}

TEST_F(LoginTest, ClosingTheWindowAnyOtherWayEndsTheProgram) {
  open();
  login->close();
  EXPECT_EQ(outcomes, QList<bool>{false});
}

TEST_F(LoginTest, AUserWithoutABusinessPlaceIsRefusedRatherThanRunAsAdministrator) {
  setConfig(QStringLiteral("RecentID"), QStringLiteral("PARK"));
  open();
  typePassword(QStringLiteral("park"));
  enter();
  // The user logs in with the right password, yet the window stays open, no outcome is reported
  // and the session is neither admin nor logged in.
  EXPECT_TRUE(outcomes.isEmpty());
  EXPECT_FALSE(login.isNull());
  EXPECT_NE(g_sUCode, QStringLiteral("00"));
  EXPECT_TRUE(g_sLoginID.isEmpty());
}

// Encoding goes through code page 949 bytes, so Korean text round-trips; input that is not Base64
// decodes to empty, and empty encodes to empty.
TEST(RememberedPasswordTest, KeepsCodePage949BytesInBase64) {
  EXPECT_EQ(EncodeRememberedPassword(QStringLiteral("pw1")), QStringLiteral("cHcx"));
  EXPECT_EQ(DecodeRememberedPassword(QStringLiteral("cHcx")), QStringLiteral("pw1"));
  const QString korean = QStringLiteral("암호12");
  EXPECT_EQ(DecodeRememberedPassword(EncodeRememberedPassword(korean)), korean);
  EXPECT_EQ(DecodeRememberedPassword(QStringLiteral("not base64!")), QString());
  EXPECT_EQ(EncodeRememberedPassword(QString()), QString());
}

}  // namespace
