/*
 * Checks the staff store: saving and loading every field, two-digit auto codes, the refusals of a
 * save and what each leaves behind, the rights of the administrator against other users, password
 * hashing, login IDs unique in any case, and the deletes that are refused. Each refusal must show
 * exactly one box through the seam, and txLevel() of 0 confirms that no transaction stays open
 * after any outcome. The session user starts as the administrator "00" and tests change g_sUCode
 * or g_sLoginID to act as someone else.
 */
#include <QChar>

#include "core/passwords.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "masters/organisation/staff_store.h"
#include "org_fixture.h"
#include "test_database.h"

namespace {

// Fills every field but the code with a text made of its column name, the tag and quotes, so each
// field differs from the others and quotes in values are written and read back; the place goes in
// ocode, outside the text fields.
StaffRecord filledUser(const QString& tag, qint64 ocode) {
  StaffRecord r;
  for (const EditorField& f : StaffStore::fields())
    if (f.index != kUserCode)
      r[f.index] = QStringLiteral("%1 '%2' 홍길동").arg(QLatin1String(f.column), tag);
  r[kUserLogin] = QStringLiteral("O'HONG") + tag.toUpper();
  r.ocode = ocode;
  return r;
}

class StaffStoreTest : public OrgTest {
 protected:
  void SetUp() override {
    OrgTest::SetUp();
    // A second place lets tests move users between places 1 and 2.
    exec("INSERT INTO office (code, compname) VALUES (2, '부산지점')");
  }
};

TEST_F(StaffStoreTest, EveryFieldAndThePlaceRoundTripThroughNewAndEdit) {
  StaffRecord added = filledUser(QStringLiteral("new"), 2);
  added[kUserLogin] = QStringLiteral("kim");
  const SaveResult created = StaffStore::save(added, kModeNew, true);
  ASSERT_TRUE(created.ok);
  // With only "00" in the table the first auto code is "01".
  EXPECT_EQ(added[kUserCode], QStringLiteral("01"));
  EXPECT_EQ(added[kUserLogin], QStringLiteral("KIM"));  // login IDs are kept in capitals
  // addedRec joins the code and the capitalised login with a NUL character.
  EXPECT_EQ(created.addedRec, QStringLiteral("01") + QChar(0) + QStringLiteral("KIM"));

  StaffRecord changed = filledUser(QStringLiteral("edit"), 1);
  changed[kUserCode] = QStringLiteral("01");
  ASSERT_TRUE(StaffStore::save(changed, kModeEdit, true).ok);
  StaffRecord loaded;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("01"), loaded));
  // The password field matches too, because save clears it in the record and load returns it
  // empty.
  for (int i = 0; i < kOrgFieldCount; ++i) EXPECT_EQ(loaded[i], changed[i]) << i;
  EXPECT_EQ(loaded.ocode, 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(StaffStoreTest, AutoCodesCountOnlyTwoDigitCodes) {
  const struct {
    const char* rows;
    const char* prefix;
    const char* next;
  } cases[] = {
      {"", "", "01"},  {"('01', 'A', 'x'), ('05', 'B', 'x'), ('A1', 'C', 'x')", "", "06"},
      {"", "A", "A1"}, {"('A3', 'A', 'x')", "A", "A4"},
      {"", "1", "11"}, {"('99', 'A', 'x')", "", ""},
  };
  // Each case lists existing rows, the typed prefix and the expected code; for rows 01, 05 and A1
  // with no prefix the result is 06, since A1 is not two digits counted; prefix "A" gives A1, and
  // with A3 present A4; with 99 present the codes are used up and the result is empty.
  for (const auto& c : cases) {
    seam.clear();
    // Only the administrator is kept between cases.
    exec("DELETE FROM local_user WHERE code <> '00'");
    if (*c.rows)
      exec(qPrintable(
          QStringLiteral("INSERT INTO local_user (code, loginid, name) VALUES %1").arg(c.rows)));
    QString typed = QString::fromUtf8(c.prefix);
    EXPECT_TRUE(StaffStore::codeOnLeave(typed)) << c.rows;
    EXPECT_EQ(typed, QString::fromUtf8(c.next)) << c.rows << " " << c.prefix;
    // A box appears exactly when no code could be given.
    EXPECT_EQ(seam.boxes.isEmpty(), *c.next != 0) << c.rows;
  }
  seam.clear();
  exec("DELETE FROM local_user WHERE code <> '00'");
  QString taken = QStringLiteral("00");
  // A typed code that already exists is refused and names that code.
  EXPECT_FALSE(StaffStore::codeOnLeave(taken));
  EXPECT_EQ(seam.boxes.last().text, CodeExistsText(QStringLiteral("00")));
}

TEST_F(StaffStoreTest, RefusedSavesWriteNothing) {
  // Each case holds a record the save must refuse, the mode, the auto-code flag, the one expected
  // message and the field to focus, -1 for none.
  const struct {
    StaffRecord record;
    EditorMode mode;
    bool autoCode;
    const char* box;
    int focus;
  } cases[] = {
      {[] {
         auto r = filledUser("a", 1);
         r[kUserLogin].clear();
         return r;
       }(),
       kModeNew, true, "[아이디]은(는) 필수 입력 사항입니다.", kUserLogin},
      {[] {
         auto r = filledUser("a", 1);
         r[kUserName].clear();
         return r;
       }(),
       kModeNew, true, "[성명]은(는) 필수 입력 사항입니다.", kUserName},
      {filledUser("a", 1), kModeNew, false, "[코드]은(는) 필수 입력 사항입니다.", kUserCode},
      {filledUser("a", 0), kModeNew, true, "[소속사업장]은(는) 필수 입력 사항입니다.", kUserPlace},
      {filledUser("a", 9), kModeNew, true, "[소속사업장]은(는) 필수 입력 사항입니다.", kUserPlace},
      {[] {
         auto r = filledUser("a", 1);
         // The message shows this login in capitals, so the duplicate check compares the
         // capitalised ID with the existing ones.
         r[kUserLogin] = QStringLiteral("admin");
         return r;
       }(),
       kModeNew, true, "『ADMIN』는 이미 존재하는 아이디입니다.", kUserLogin},
      {[] {
         auto r = filledUser("a", 1);
         // With auto code off the typed "00" is checked against the table and refused.
         r[kUserCode] = QStringLiteral("00");
         return r;
       }(),
       kModeNew, false, "『00』는 이미 존재하는 코드입니다.", kUserCode},
      {[] {
         auto r = filledUser("a", 1);
         // Code 05 does not exist, so the edit changes no row and gives the general failure with
         // no field to focus.
         r[kUserCode] = QStringLiteral("05");
         return r;
       }(),
       kModeEdit, true, "수정된 내용이 없거나, 자료저장을 실패하였습니다.", -1},
  };
  for (const auto& c : cases) {
    seam.clear();
    StaffRecord r = c.record;
    const SaveResult result = StaffStore::save(r, c.mode, c.autoCode);
    EXPECT_FALSE(result.ok) << c.box;
    EXPECT_EQ(result.focusField, c.focus) << c.box;
    ASSERT_EQ(seam.boxes.size(), 1) << c.box;
    EXPECT_EQ(seam.boxes[0].text, QString::fromUtf8(c.box));
    // Whatever is refused, only the administrator's row remains.
    EXPECT_EQ(count(QStringLiteral("local_user")), 1);
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(StaffStoreTest, TheSharedLoginCannotChangeTheAdministrator) {
  // Logged in under this ID, editing the administrator is refused, the message shows the ID in
  // lower case and the stored password stays empty.
  g_sLoginID = QStringLiteral("QZ");
  StaffRecord admin;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("00"), admin));
  admin[kUserPassword] = QStringLiteral("NEW");
  EXPECT_FALSE(StaffStore::save(admin, kModeEdit, true).ok);
  EXPECT_EQ(seam.boxes.last().text,
            QStringLiteral("공유ID(qz)로 접속하신 경우 관리자 정보를 수정할 수 없습니다."));
  EXPECT_EQ(value(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '00'")).toString(),
            QString());
}

TEST_F(StaffStoreTest, OthersThanTheAdministratorOpenOnlyTheirOwnRecordAndChangeOnlyThePassword) {
  exec(R"(INSERT INTO local_user (code, loginid, loginpwd, name, ocode) VALUES
            ('01', 'LEE', 'OLD', '이', 1), ('02', 'PARK', 'OLD', '박', 1))");
  // The session user becomes 01, not the administrator.
  g_sUCode = QStringLiteral("01");
  EXPECT_TRUE(StaffStore::mayOpen(QStringLiteral("01")));
  EXPECT_TRUE(seam.boxes.isEmpty());
  // Both another user and the administrator are refused, each with one box.
  for (const char* other : {"02", "00"}) {
    seam.clear();
    EXPECT_FALSE(StaffStore::mayOpen(QString::fromLatin1(other)));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text,
              QStringLiteral("관리자만 다른 사용자의 정보를 수정할 수 있습니다."));
  }

  // The administrator's password stays his own, whatever the picker hands over.
  StaffRecord admin;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("00"), admin));
  admin[kUserPassword] = QStringLiteral("HIJACK");
  // The save refuses the administrator's record even though it was loaded directly, without
  // mayOpen.
  EXPECT_FALSE(StaffStore::save(admin, kModeEdit, true).ok);
  EXPECT_EQ(value(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '00'")).toString(),
            QString());

  StaffRecord own;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("01"), own));
  // A user's own record is password-only.
  EXPECT_TRUE(StaffStore::passwordOnly(QStringLiteral("01")));
  own[kUserPassword] = QStringLiteral("NEW");
  own[kUserName] = QStringLiteral("바꾼 이름");
  own.ocode = 2;
  // The save succeeds but writes only the password: name and place are put back to the stored
  // values, in the record as well.
  ASSERT_TRUE(StaffStore::save(own, kModeEdit, true).ok);
  EXPECT_EQ(own[kUserName], QStringLiteral("이"));  // what the list's callback reads
  StaffRecord stored;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("01"), stored));
  EXPECT_TRUE(PasswordMatches(
      value(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '01'")).toString(),
      QStringLiteral("NEW")));
  EXPECT_EQ(stored[kUserName], QStringLiteral("이"));
  EXPECT_EQ(stored.ocode, 1);

  StaffRecord added = filledUser(QStringLiteral("x"), 1);
  // A user other than the administrator cannot add users, so the count stays at 3.
  EXPECT_FALSE(StaffStore::save(added, kModeNew, true).ok);
  EXPECT_EQ(count(QStringLiteral("local_user")), 3);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(StaffStoreTest, TheLoggedInUsersOwnRecordChangesOnlyItsPasswordAndTheSessionStays) {
  // The logged-in administrator cannot move himself to another place: the
  // session's place code and name never part.
  g_sOName = QStringLiteral("다스트로Soft(본사)");
  // The session's own code, "00" here, is password-only, even for the administrator.
  EXPECT_TRUE(StaffStore::passwordOnly(QStringLiteral("00")));
  EXPECT_FALSE(StaffStore::passwordOnly(QStringLiteral("01")));
  StaffRecord admin;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("00"), admin));
  admin[kUserPassword] = QStringLiteral("SECRET");
  admin[kUserName] = QStringLiteral("다른 이름");
  admin.ocode = 2;
  // Name and place stay in the table, so the session's place code and name in g_iOCode and
  // g_sOName stay as they were.
  ASSERT_TRUE(StaffStore::save(admin, kModeEdit, true).ok);
  EXPECT_EQ(value(QStringLiteral("SELECT name || '/' || ocode FROM local_user WHERE code = '00'"))
                .toString(),
            QStringLiteral("관리자/1"));
  EXPECT_TRUE(PasswordMatches(
      value(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = '00'")).toString(),
      QStringLiteral("SECRET")));
  EXPECT_EQ(g_iOCode, 1);
  EXPECT_EQ(g_sOName, QStringLiteral("다스트로Soft(본사)"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The password is kept as its hash and never shown: the editor's password
// field comes back empty, an empty field keeps the stored password and a
// typed one replaces it.
TEST_F(StaffStoreTest, ThePasswordIsStoredAsItsHashNeverShownAndKeptWhenLeftEmpty) {
  // Reads the stored loginpwd of one user code, bound as a parameter.
  const auto stored = [this](const char* code) {
    return value(QStringLiteral("SELECT loginpwd FROM local_user WHERE code = ?"),
                 {QString::fromLatin1(code)})
        .toString();
  };
  StaffRecord user = filledUser(QStringLiteral("a"), 1);
  user[kUserPassword] = QStringLiteral("pw1");
  ASSERT_TRUE(StaffStore::save(user, kModeNew, true).ok);
  const QString code = user[kUserCode];
  const QString hash = stored("01");
  EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
  // The hash matches "PW1" although "pw1" was typed, so the password is compared in capitals.
  EXPECT_TRUE(PasswordMatches(hash, QStringLiteral("PW1")));
  // Save clears the typed password from the record.
  EXPECT_EQ(user[kUserPassword], QString());
  StaffRecord loaded;
  ASSERT_TRUE(StaffStore::load(code, loaded));
  EXPECT_EQ(loaded[kUserPassword], QString());

  // Saved again with the field empty: the name changes, the password stays.
  loaded[kUserName] = QStringLiteral("새 이름");
  // An empty password field leaves the stored hash byte for byte.
  ASSERT_TRUE(StaffStore::save(loaded, kModeEdit, true).ok);
  EXPECT_EQ(stored("01"), hash);
  EXPECT_EQ(value(QStringLiteral("SELECT name FROM local_user WHERE code = '01'")).toString(),
            QStringLiteral("새 이름"));

  loaded[kUserPassword] = QStringLiteral("pw2");
  ASSERT_TRUE(StaffStore::save(loaded, kModeEdit, true).ok);
  // A typed password replaces the hash, and the old one no longer matches.
  EXPECT_TRUE(PasswordMatches(stored("01"), QStringLiteral("PW2")));
  EXPECT_FALSE(PasswordMatches(stored("01"), QStringLiteral("PW1")));

  // A new user without a password has none.
  StaffRecord none = filledUser(QStringLiteral("b"), 1);
  none[kUserPassword].clear();
  ASSERT_TRUE(StaffStore::save(none, kModeNew, true).ok);
  // A new user saved with an empty password gets an empty loginpwd, not a hash of nothing.
  EXPECT_EQ(stored("02"), QString());
  EXPECT_EQ(txLevel(), 0);
}

// Another program wrote bytes that are not UTF-8 (CP949 "가나" and a cut
// character) into the remarks; an edit of the name leaves them as they were.
TEST_F(StaffStoreTest, TextWrittenFromOutsideSurvivesAnEditOfAnotherField) {
  // A server database rejects invalid UTF-8, so the bytes cannot be written there.
  if (TestOnServer()) GTEST_SKIP() << "the server takes only valid UTF-8";
  exec(
      "INSERT INTO local_user (code, loginid, name, bigo, addr1) VALUES"
      " ('07', 'KIM', '김', CAST(X'B0A1B3AA' AS TEXT), CAST(X'41EAB0' AS TEXT))");
  StaffRecord user;
  ASSERT_TRUE(StaffStore::load(QStringLiteral("07"), user));
  user[kUserName] = QStringLiteral("김철수");
  ASSERT_TRUE(StaffStore::save(user, kModeEdit, true).ok);
  // hex() compares the stored bytes, which a round trip through text would change.
  EXPECT_EQ(value(QStringLiteral("SELECT name || '|' || hex(bigo) || '|' || hex(addr1)"
                                 " FROM local_user WHERE code = '07'"))
                .toString(),
            QStringLiteral("김철수|B0A1B3AA|41EAB0"));
}

// Login IDs are looked up in any case, so they are unique in any case.
TEST_F(StaffStoreTest, ALoginIdDifferingOnlyInCaseIsRefused) {
  // An existing login in lower case that a capitalised login must collide with.
  exec("INSERT INTO local_user (code, loginid, name) VALUES ('07', 'park', '박')");
  StaffRecord user = filledUser(QStringLiteral("c"), 1);
  user[kUserLogin] = QStringLiteral("PARK");
  EXPECT_FALSE(StaffStore::save(user, kModeNew, true).ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  // The message shows the login as typed for the new user.
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("『PARK』는 이미 존재하는 아이디입니다."));
  EXPECT_EQ(count(QStringLiteral("local_user")), 2);
}

TEST_F(StaffStoreTest, DeletesAreRefusedForTheAdministratorAndForUsersInUse) {
  exec("INSERT INTO local_user (code, loginid, name) VALUES ('07', 'KIM', '김')");
  // With no code the select-to-delete box shows.
  EXPECT_FALSE(StaffStore::confirmDelete(QString()));
  EXPECT_EQ(seam.boxes.last().text, SelectToDeleteText());
  // The administrator is refused both at the question and at remove itself.
  EXPECT_FALSE(StaffStore::confirmDelete(QStringLiteral("00")));
  EXPECT_EQ(seam.boxes.last().text, SystemRecordText());
  EXPECT_FALSE(StaffStore::remove(QStringLiteral("00")));
  EXPECT_EQ(seam.boxes.last().text, SystemRecordText());

  const struct {
    const char* row;
    const char* table;
    const char* label;
  } cases[] = {
      {"INSERT INTO customer (code, ocode, compname, compalias, part, charge) VALUES ('000001', 1, "
       "'c', 'c', 1, '07')",
       "customer", "거래처담당자"},
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, charge) VALUES ('S', 1, 'C', "
       "1, 'P', 'd', '07')",
       "sale", "매출전표"},
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, regucode)"
       " VALUES ('S', 1, 'C', 1, 'P', 'd', '07')",
       "sale", "매출전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, charge) VALUES ('B', 1, 'C', "
       "1, 'P', 'd', '07')",
       "buy", "매입전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, regucode)"
       " VALUES ('B', 1, 'C', 1, 'P', 'd', '07')",
       "buy", "매입전표"},
      {"INSERT INTO receive (ocode, dealdate, ccode, type, charge) VALUES (1, 'd', 'C', 1, '07')",
       "receive", "입금전표"},
      {"INSERT INTO receive (ocode, dealdate, ccode, type, regucode) VALUES (1, 'd', 'C', 1, '07')",
       "receive", "입금전표"},
      {"INSERT INTO payment (ocode, dealdate, ccode, type, charge) VALUES (1, 'd', 'C', 1, '07')",
       "payment", "출금전표"},
      {"INSERT INTO payment (ocode, dealdate, ccode, type, regucode) VALUES (1, 'd', 'C', 1, '07')",
       "payment", "출금전표"},
      {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate, regucode)"
       " VALUES (1, 1, 1, 1, 'P', 'd', '07')",
       "invn_move", "창고간 재고이동"},
  };
  // Each case puts one reference to user 07 in a charge or regucode column; remove is refused with
  // the label for that table, the user stays, no transaction stays open, and the table is emptied
  // so the next case starts clean.
  for (const auto& c : cases) {
    seam.clear();
    exec(c.row);
    EXPECT_FALSE(StaffStore::remove(QStringLiteral("07"))) << c.row;
    ASSERT_EQ(seam.boxes.size(), 1) << c.row;
    EXPECT_EQ(seam.boxes[0].text, InUseMessage(QString::fromUtf8(c.label))) << c.row;
    EXPECT_EQ(count(QStringLiteral("local_user"), QStringLiteral("code = '07'")), 1);
    EXPECT_EQ(txLevel(), 0);
    exec(qPrintable(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table))));
  }

  // The session user cannot remove himself; one box is shown and the row stays.
  g_sUCode = QStringLiteral("07");
  seam.clear();
  EXPECT_FALSE(StaffStore::remove(QStringLiteral("07")));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(count(QStringLiteral("local_user"), QStringLiteral("code = '07'")), 1);
}

TEST_F(StaffStoreTest, ADeletedUserTakesHisRightsWithHim) {
  // Both users hold rights on the same two menus.
  exec(R"(
    INSERT INTO local_user (code, loginid, name) VALUES ('07', 'KIM', '김'), ('08', 'LEE', '이');
    INSERT INTO app_menu (menuname, bigo) VALUES ('FRMA', '가'), ('FRMB', '나');
    INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '07' FROM app_menu;
    INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '08' FROM app_menu;
  )");
  // Removing 07 deletes his priv_menu rows and leaves the two rows of 08.
  EXPECT_TRUE(StaffStore::remove(QStringLiteral("07")));
  EXPECT_EQ(count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '07'")), 0);
  EXPECT_EQ(count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '08'")), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
