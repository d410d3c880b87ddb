/*
 * Tests the user editor FrmLUser_save, opened from the fixture's staff list. It covers new users
 * typed in and saved, edits read back, refused or abandoned saves, automatic and hand-typed codes,
 * and the limits on editing one's own record. Dialog steps are queued with then() before the key
 * that opens the editor: F2 on the list for a new user, Return on a grid row for an edit. Results
 * are checked in the local_user table through stored(), in the list grid and in the session
 * globals.
 */
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "core/login.h"
#include "core/passwords.h"
#include "core/program_folder.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "platform/settings_store.h"
#include "staff_fixture.h"

namespace {

class StaffEditorTest : public StaffWindowsTest {
 protected:
  // The editor's place combo, found by its object name.
  static CodeCombo* place(QDialog* d) {
    return d->findChild<CodeCombo*>(QStringLiteral("cmbBPlace"));
  }
  static void choosePlace(QDialog* d, const char* name) {
    place(d)->setCurrentIndex(place(d)->findText(QString::fromUtf8(name)));
  }
  static QString stored(const char* code, const char* column) {
    // Reads one column of one user as text. The column name is spliced into the SQL, while the
    // code is bound as a parameter.
    return GetSQLValue(QStringLiteral("SELECT %1 FROM local_user WHERE code = ?")
                           .arg(QLatin1String(column)),
                       {QLatin1String(code)})
        .toString();
  }
};

TEST_F(StaffEditorTest, AUserTypedIntoTheEditorIsStoredListedAndReadBackAsTyped) {
  // Login ID and password are kept in capitals, as typed into their boxes.
  const QList<std::tuple<int, QString, QString>> typed = {
      {kUserLogin, QStringLiteral("kim"), QStringLiteral("KIM")},
      {kUserPassword, QStringLiteral("pw12"), QStringLiteral("PW12")},
      {kUserName, QStringLiteral("김철수"), QStringLiteral("김철수")},
      {kUserSerial, QStringLiteral("800101-1234567"), QStringLiteral("800101-1234567")},
      {kUserTel, QStringLiteral("051-123-4567"), QStringLiteral("051-123-4567")},
      {kUserMobile, QStringLiteral("010-9999-8888"), QStringLiteral("010-9999-8888")},
      {kUserZip, QStringLiteral("612-020"), QStringLiteral("612-020")},
      {kUserAddr1, QStringLiteral("부산 해운대구 우동"), QStringLiteral("부산 해운대구 우동")},
      {kUserAddr2, QStringLiteral("1번지"), QStringLiteral("1번지")},
      {kUserMemo, QStringLiteral("영업 '팀장'"), QStringLiteral("영업 '팀장'")}};
  // The sample holds one user, code 00, so the first automatic code here is 01.
  openStaff();
  ASSERT_EQ(gridRows(staff), 1);

  // Captures by reference because the queued user reads the typed table.
  then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사용자 - 『신규입력』"));
    EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isChecked());
    EXPECT_EQ(place(d)->currentText(),
              QString::fromUtf8(kSampleOfficeName));  // the session's place
    // Each field is typed in turn; login and password come back in capitals through their boxes.
    for (const auto& [index, text, kept] : typed) type(d, index, text);
    choosePlace(d, "부산지점");
    // With continue-adding ticked, F2 saves and keeps the dialog open with its fields cleared,
    // except the chosen place.
    pressF2(d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(field(d, kUserName)->text(), QString());
    EXPECT_EQ(place(d)->currentText(), QStringLiteral("부산지점"));  // kept for the next user
    // AddedRec joins the new code and the login ID with kNul: code 01, after the existing 00.
    EXPECT_EQ(static_cast<MasterEditForm*>(d)->AddedRec(),
              QStringLiteral("01") + kNul + QStringLiteral("KIM"));
    click(d, QStringLiteral("btnClose"));
  });
  // F2 on the list opens the new-user editor, where the queued user above works.
  pressF2(staff);

  // Walks every editor field of the store. The code column expects 01, typed fields expect their
  // kept value, and the rest expect empty.
  for (const EditorField& f : StaffStore::fields()) {
    QString expected = f.index == kUserCode ? QStringLiteral("01") : QString();
    for (const auto& [index, text, kept] : typed)
      if (index == f.index) expected = kept;
    if (f.index == kUserPassword)  // kept as its hash
      EXPECT_TRUE(PasswordMatches(stored("01", f.column), expected));
    else
      EXPECT_EQ(stored("01", f.column), expected) << f.column;
  }
  // The place is stored by code: 부산지점 as 2.
  EXPECT_EQ(stored("01", "ocode"), QStringLiteral("2"));
  EXPECT_EQ(stored("01", "hidden"), QStringLiteral("0"));
  // The grid row shows the telephone and the place's name, not its code.
  EXPECT_EQ(gridRow(staff, 2),
            (QStringList{QStringLiteral("01"), QStringLiteral("KIM"), QStringLiteral("김철수"),
                         QStringLiteral("051-123-4567"), QStringLiteral("부산지점"),
                         QStringLiteral("영업 '팀장'")}));
  EXPECT_EQ(staff->lblRecCount()->text(), QStringLiteral("2"));
  // The new user is the active row, and his (empty) rights are shown.
  EXPECT_EQ(staff->spList()->activeRow(), 2);
  // The rights panel follows the active row, here the new user 01.
  EXPECT_EQ(staff->rightsUser(), QStringLiteral("01"));

  // The second opening is the same user in edit mode, with the code read-only.
  then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사용자 - 『수정』"));
    EXPECT_TRUE(field(d, kUserCode)->isReadOnly());
    EXPECT_EQ(field(d, kUserCode)->text(), QStringLiteral("01"));
    // Every input as typed, but the stored password is never shown.
    for (const auto& [index, text, kept] : typed)
      EXPECT_EQ(field(d, index)->text(), index == kUserPassword ? QString() : kept) << index;
    EXPECT_EQ(place(d)->currentText(), QStringLiteral("부산지점"));
    // Clearing the telephone makes the grid show the mobile number in that column instead, as
    // checked below.
    type(d, kUserName, QStringLiteral("김영수"));
    type(d, kUserTel, QString());
    choosePlace(d, kSampleOfficeName);
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  // Return on the active row, the new user in row 2, opens the editor in edit mode.
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_Return);

  // Checks three columns at once: name 김영수, an empty telno and ocode 1 for the sample place.
  EXPECT_EQ(stored("01", "name") + stored("01", "telno") + stored("01", "ocode"),
            QStringLiteral("김영수1"));
  // The password field was left empty: the password stays.
  EXPECT_TRUE(PasswordMatches(stored("01", "loginpwd"), QStringLiteral("PW12")));
  EXPECT_EQ(gridRow(staff, 2).mid(2, 3),
            (QStringList{QStringLiteral("김영수"), QStringLiteral("010-9999-8888"),
                         QString::fromUtf8(kSampleOfficeName)}));
  // The edit replaced the row in place, so no row was added.
  EXPECT_EQ(gridRows(staff), 2);
  // Both openings were the same editor class, once new and once edit.
  EXPECT_EQ(shown, QStringList(2, QStringLiteral("FrmLUser_save")));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(StaffEditorTest, RefusedOrCancelledSavesWriteNothing) {
  // Each case is a user action in the editor plus the boxes it must raise. None of them may add a
  // row.
  const struct {
    const char* what;
    std::function<void(QDialog*)> user;
    QStringList boxes;
  } cases[] = {
      {"no login ID",
       [](QDialog* d) {
         type(d, kUserName, QStringLiteral("새직원"));
         pressF2(d);
       },
       {QStringLiteral("[아이디]은(는) 필수 입력 사항입니다.")}},
      {"no name",
       [](QDialog* d) {
         type(d, kUserLogin, QStringLiteral("NEW"));
         pressF2(d);
       },
       {QStringLiteral("[성명]은(는) 필수 입력 사항입니다.")}},
      {"the login ID of another user, in any case",
       [](QDialog* d) {
         type(d, kUserLogin, QStringLiteral("admin"));
         type(d, kUserName, QStringLiteral("새직원"));
         pressF2(d);
       },
       {QStringLiteral("『ADMIN』는 이미 존재하는 아이디입니다.")}},
      {"a typed code that exists, on leaving the field and at saving",
       [](QDialog* d) {
         // Clicking unticks the automatic-code box that the setting below turns on, so the code
         // field takes typing.
         QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
         type(d, kUserCode, QStringLiteral("00"));
         // Leaving the field checks the code once and saving checks it again, which gives the two
         // identical boxes.
         QTest::keyClick(field(d, kUserCode), Qt::Key_Tab);
         type(d, kUserLogin, QStringLiteral("NEW"));
         type(d, kUserName, QStringLiteral("새직원"));
         pressF2(d);
       },
       {CodeExistsText(QStringLiteral("00")), CodeExistsText(QStringLiteral("00"))}},
      {"closed without saving",
       [](QDialog* d) {
         type(d, kUserLogin, QStringLiteral("NEW"));
         type(d, kUserName, QStringLiteral("새직원"));
         click(d, QStringLiteral("btnClose"));
       },
       {}},
  };
  openStaff();
  for (const auto& c : cases) {
    seam.clear();
    // Every case starts with automatic codes on, so the click in the code case always unticks the
    // box.
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmLUser_save_AutoCode"),
                QStringLiteral("1"));
    bool stayedOpen = false;
    then([&](QDialog* d) {
      c.user(d);
      // A refused save leaves the dialog visible, and closing rejects it; either counts as not
      // saved.
      stayedOpen = d->isVisible() || d->result() == QDialog::Rejected;
    });
    pressF2(staff);
    EXPECT_TRUE(stayedOpen) << c.what;
    EXPECT_EQ(seam.boxTexts(), c.boxes) << c.what;
    // Only the sample's user remains in the table and in the grid.
    EXPECT_EQ(count(QStringLiteral("local_user")), 1) << c.what;
    EXPECT_EQ(gridRows(staff), 1) << c.what;
    // The rights panel still shows the sample user 00.
    EXPECT_EQ(staff->rightsUser(), QStringLiteral("00")) << c.what;
    EXPECT_EQ(txLevel(), 0) << c.what;
  }
}

TEST_F(StaffEditorTest, AutoAndCompletedCodesCountOnlyTheirOwnSeries) {
  openStaff();
  // Captures this to reach exec and stored from inside the queued user.
  then([this](QDialog* d) {
    type(d, kUserLogin, QStringLiteral("U1"));
    type(d, kUserName, QStringLiteral("하나"));
    pressF2(d);
    EXPECT_EQ(stored("01", "loginid"), QStringLiteral("U1"));
    // Lower codes that are free, and codes that are not two digits, are
    // passed over.
    exec(
        QStringLiteral("INSERT INTO local_user (code, loginid, name) VALUES ('05', 'U5', '다섯'), "
                       "('A1', 'UA1', '에이')"));
    // Worked: with 00, 01, 05 and A1 stored, the next automatic code is 06.
    type(d, kUserLogin, QStringLiteral("U6"));
    type(d, kUserName, QStringLiteral("여섯"));
    pressF2(d);
    EXPECT_EQ(stored("06", "loginid"), QStringLiteral("U6"));

    // Typed by hand: one character is completed on leaving the field.
    QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
    // Unticking makes the code field editable.
    EXPECT_FALSE(field(d, kUserCode)->isReadOnly());
    // Pairs of typed character and expected completed code. With A1 stored, a becomes A2; 1
    // becomes 11.
    const std::pair<const char*, const char*> completed[] = {{"a", "A2"}, {"1", "11"}};
    for (const auto& [typedCode, code] : completed) {
      type(d, kUserCode, QLatin1String(typedCode));
      QTest::keyClick(field(d, kUserCode), Qt::Key_Tab);
      EXPECT_EQ(field(d, kUserCode)->text(), QLatin1String(code));
      type(d, kUserLogin, QStringLiteral("X") + QLatin1String(code));
      type(d, kUserName, QStringLiteral("직원"));
      pressF2(d);
      // Each completed code is saved under its own login, X plus the code.
      EXPECT_EQ(stored(code, "loginid"), QStringLiteral("X") + QLatin1String(code));
    }
    click(d, QStringLiteral("btnClose"));
  });
  pressF2(staff);
  QStringList added;
  // Row 1 is the sample user, so the saved codes start at row 2. The rows put in by exec are not
  // in the expected list; only what the editor saved is.
  for (int r = 2; r <= gridRows(staff); ++r) added << gridRow(staff, r).at(0);
  EXPECT_EQ(added, (QStringList{QStringLiteral("01"), QStringLiteral("06"), QStringLiteral("A2"),
                                QStringLiteral("11")}));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();

  // The box stays as the user left it on this workstation.
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmLUser_save_AutoCode")),
      QStringLiteral("0"));
  // A fresh editor reads that setting, so its box starts unticked.
  FrmLUser_save again;
  again.SetFormMode(MasterEditForm::kModeNew, nullptr, QString());
  EXPECT_FALSE(again.chkAutoCode()->isChecked());
}

TEST_F(StaffEditorTest, OnesOwnRecordTakesOnlyANewPasswordAndTheSessionStaysWhole) {
  // Adds user 02, LEE, who is edited by the administrator and later logs in.
  addUser("02", "LEE", "이영희", 2);
  // Sets the session's place name and keeps a copy for comparison after the saves.
  const QString sessionPlace = g_sOName = QString::fromUtf8(kSampleOfficeName);

  // The administrator on his own record: only the password, even when the
  // place or name were changed behind the disabled inputs.
  openStaff();
  // On the administrator's own record, every input but the password is disabled.
  then([](QDialog* d) {
    for (int index : {kUserLogin, kUserName, kUserTel, kUserMemo})
      EXPECT_FALSE(field(d, index)->isEnabled()) << index;
    EXPECT_FALSE(place(d)->isEnabled());
    EXPECT_TRUE(field(d, kUserPassword)->isEnabled());
    choosePlace(d, "부산지점");
    // setText reaches the disabled field anyway, to show that the save ignores it.
    field(d, kUserName)->setText(QStringLiteral("사장"));
    type(d, kUserPassword, QStringLiteral("boss"));
    pressF2(d);
  });
  // Opens the administrator's own record, 00, through its grid row.
  staff->spList()->setActiveCell(userRow("00"), 3);
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_Return);
  EXPECT_TRUE(PasswordMatches(stored("00", "loginpwd"), QStringLiteral("BOSS")));
  // Name and place stay 관리자 and 1, despite the changes behind the disabled inputs.
  EXPECT_EQ(stored("00", "name") + stored("00", "ocode"), QStringLiteral("관리자1"));
  EXPECT_EQ(gridRow(staff, 1).at(2), QStringLiteral("관리자"));
  // The session's place code and name are left as they were.
  EXPECT_EQ(g_iOCode, 1);
  EXPECT_EQ(g_sOName, sessionPlace);

  // The administrator moves LEE to place 1: no session of this workstation
  // is touched, and nothing is said about one.
  then([](QDialog* d) {
    EXPECT_TRUE(place(d)->isEnabled());
    choosePlace(d, kSampleOfficeName);
    pressF2(d);
  });
  // On LEE's row the place combo is enabled, so the administrator can move him.
  staff->spList()->setActiveCell(userRow("02"), 3);
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(stored("02", "ocode"), QStringLiteral("1"));
  EXPECT_EQ(g_iOCode, 1);
  // Closes the administrator's list before logging in as LEE.
  delete staff.data();

  // LEE, logged in, changes his password and nothing else.
  ASSERT_TRUE(GetLoginUserInfo(QStringLiteral("LEE")));
  const QString leePlace = g_sOName;
  openStaff();
  // LEE's list shows only his own row.
  ASSERT_EQ(gridRows(staff), 1);
  then([](QDialog* d) {
    EXPECT_FALSE(field(d, kUserName)->isEnabled());
    EXPECT_FALSE(place(d)->isEnabled());
    EXPECT_EQ(field(d, kUserLogin)->text(), QStringLiteral("LEE"));
    type(d, kUserPassword, QStringLiteral("lee77"));
    pressF2(d);
  });
  // Return opens LEE's only row.
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_Return);
  // The new password is checked in capitals, as the box stores it.
  EXPECT_TRUE(CheckLogin(QStringLiteral("LEE"), QStringLiteral("LEE77")));
  EXPECT_EQ(stored("02", "name") + stored("02", "ocode"), QStringLiteral("이영희1"));
  // The administrator's password is unchanged by LEE's save.
  EXPECT_TRUE(PasswordMatches(stored("00", "loginpwd"), QStringLiteral("BOSS")));
  // The session is still LEE's after his save.
  EXPECT_EQ(g_sUCode, QStringLiteral("02"));
  EXPECT_EQ(g_sOName, leePlace);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
