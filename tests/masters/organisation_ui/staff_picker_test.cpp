/*
 * The tests exercise the FrmLUser_sel picker, SelectCharge, the FrmLUser_save editor and a
 * ucFindBox set to FindStaff, over five more users, one of them hidden. FindRecords returns the
 * number of matches; when there is exactly one, it sets Result without showing any window.
 * SelectCharge and the find box offer several matches in a dialog, whose choice the queued handler
 * makes. A word with no match can become a new user's login ID when registering is allowed and Yes
 * is queued. Only the administrator may open another user's record, while anyone may change his
 * own password.
 */
#include <QCheckBox>
#include <QTest>

#include "business/pickers.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "core/passwords.h"
#include "masters/organisation/staff_store.h"
#include "masters/organisation/ui/FrmLUser_save.h"
#include "masters/organisation/ui/FrmLUser_sel.h"
#include "masters/organisation/ui/select_charge.h"
#include "staff_fixture.h"

namespace {

class StaffPickerTest : public StaffWindowsTest {
 protected:
  // Codes 01 to 05 are taken, so the next user added is expected to get "06". The name 박01 lets a
  // search for "01" match a name as well as a code.
  void SetUp() override {
    StaffWindowsTest::SetUp();
    // ADMIN (관리자) is "00"; 최숨김 is hidden.
    exec(
        QStringLiteral("INSERT INTO local_user (code, loginid, name, telno, hpno, addr1, addr2, "
                       "bigo, hidden) VALUES"
                       " ('01', 'KIM', '김철수', '', '010-1111-2222', '부산', '1번지', '영업', 0),"
                       " ('02', 'LEE', '이영희', '051-222-3333', '', '', '', '', 0),"
                       " ('03', 'KIM2', '김민수', '', '', '', '', '', 0),"
                       " ('04', 'CHOI', '최숨김', '', '', '', '', '', 1),"
                       " ('05', 'PARK', '박01', '', '', '', '', '', 0)"));
  }
  // This is the shape of a picker's Result: the code and the name joined by kNul.
  static QString result(const char* code, const char* name) {
    return QString::fromUtf8(code) + kNul + QString::fromUtf8(name);
  }
  // The column name is spliced in with arg, so only the literal column names the tests pass reach
  // the query.
  static QString stored(const char* code, const char* column) {
    return GetSQLValue(QStringLiteral("SELECT %1 FROM local_user WHERE code = ?")
                           .arg(QLatin1String(column)),
                       {QLatin1String(code)})
        .toString();
  }
};

TEST_F(StaffPickerTest, OneMatchIsTheAnswerWithoutAWindowAndSeveralAreOffered) {
  // A word, the number of matches it should find, and the Result expected straight after
  // FindRecords.
  const struct {
    const char* word;
    int found;
    QString result;  // right after FindRecords
  } cases[] = {
      {"없는사람", 0, QString()},
      {"이영", 1, result("02", "이영희")},
      {"03", 1, result("03", "김민수")},  // the code, searched with "="
      {"01", 2, QString()},               // code 01 and the name 박01
      {"김", 2, QString()},               // the hidden 최숨김 aside
      {"", 5, QString()},
  };
  // A fresh picker is used for each word so that no Result carries over. Zero matches or several
  // leave Result empty, and the picker is never shown.
  for (const auto& c : cases) {
    FrmLUser_sel picker;
    EXPECT_EQ(picker.FindRecords(QString::fromUtf8(c.word)), c.found) << c.word;
    EXPECT_EQ(picker.Result(), c.result) << c.word;
    EXPECT_FALSE(picker.isVisible());
  }
  // By name, then code; the contact is the telephone, else the mobile.
  FrmLUser_sel all;
  // The empty word lists the five visible users (00, 01, 02, 03 and 05); 04 is hidden. They are
  // sorted by name, which puts 이영희 in row 5.
  all.FindRecords(QString());
  // The address column joins addr1 and addr2 with a space, so two empty parts give " ". KIM's
  // contact is his mobile because his telephone is empty.
  EXPECT_EQ(gridRow(&all, 1), (QStringList{QStringLiteral("00"), QStringLiteral("관리자"),
                                           QString(), QStringLiteral(" "), QString()}));
  EXPECT_EQ(gridRow(&all, 2), (QStringList{QStringLiteral("03"), QStringLiteral("김민수"),
                                           QString(), QStringLiteral(" "), QString()}));
  EXPECT_EQ(gridRow(&all, 3), (QStringList{QStringLiteral("01"), QStringLiteral("김철수"),
                                           QStringLiteral("010-1111-2222"),
                                           QStringLiteral("부산 1번지"), QStringLiteral("영업")}));
  EXPECT_EQ(gridRow(&all, 5).mid(0, 3), (QStringList{QStringLiteral("02"), QStringLiteral("이영희"),
                                                     QStringLiteral("051-222-3333")}));
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_TRUE(shown.isEmpty());
}

// A single match returns the name and fills code without showing a dialog.
TEST_F(StaffPickerTest, SelectChargeTakesOneChoosesAmongSeveralAndRegistersWhereAllowed) {
  QString code;
  EXPECT_EQ(SelectCharge(QStringLiteral("이영"), code, nullptr, 2, false),
            QStringLiteral("이영희"));
  EXPECT_EQ(code, QStringLiteral("02"));
  EXPECT_TRUE(shown.isEmpty());

  // Several: the user picks the second row with Enter.
  then([](QDialog* d) {
    // The picker opens in the order by name, so row 2 is 김철수, code "01".
    EXPECT_EQ(d->windowTitle(), QStringLiteral("담당자 검색"));
    auto* grid = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    grid->setActiveCell(2, 2);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
  });
  EXPECT_EQ(SelectCharge(QStringLiteral("김"), code, nullptr, 2, false), QStringLiteral("김철수"));
  EXPECT_EQ(code, QStringLiteral("01"));

  // Closed without a choice, and none found: nothing, the second told.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  // Closing without a choice returns empty and also clears code.
  EXPECT_EQ(SelectCharge(QStringLiteral("김"), code, nullptr, 2, false), QString());
  EXPECT_EQ(code, QString());
  seam.clear();
  // With registering off, a word with no match gives one box and nothing else.
  EXPECT_EQ(SelectCharge(QStringLiteral("없는사람"), code, nullptr, 2, false), QString());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("검색한 담당자이(가) 등록되어 있지 않습니다.")});

  // None, and registering allowed: the word is the new user's login ID,
  // which is the answer.
  seam.clear();
  // The Yes answers the offer to register. The editor opens with the word as login ID and without
  // the continue-add box, and SelectCharge returns the login ID rather than the name.
  seam.answer(vbYes);
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("사용자 - 『신규입력』"));
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isVisible());
    EXPECT_EQ(field(d, kUserLogin)->text(), QStringLiteral("JUNG"));
    type(d, kUserName, QStringLiteral("정수민"));
    pressF2(d);
  });
  EXPECT_EQ(SelectCharge(QStringLiteral("JUNG"), code, nullptr, 2, true), QStringLiteral("JUNG"));
  EXPECT_EQ(code, QStringLiteral("06"));
  EXPECT_EQ(stored("06", "name"), QStringLiteral("정수민"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{
                QStringLiteral("검색한 담당자가 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?")});

  // Declined: no editor, nothing taken.
  seam.answer(vbNo);
  // Declining opens no editor. shown counts the two pickers from the two multi-match searches and
  // the one editor for JUNG.
  EXPECT_EQ(SelectCharge(QStringLiteral("HAN"), code, nullptr, 2, true), QString());
  EXPECT_EQ(code, QString());
  EXPECT_EQ(shown, (QStringList{QStringLiteral("FrmLUser_sel"), QStringLiteral("FrmLUser_sel"),
                                QStringLiteral("FrmLUser_save")}));
}

// Only the administrator may open another user's record; anyone may open his own.
TEST_F(StaffPickerTest, ThePickersEditButtonOpensAnotherUsersRecordOnlyForTheAdministrator) {
  // The session is now LEE's, user "02".
  logInAs("02");
  FrmLUser_sel picker;
  ASSERT_EQ(picker.FindRecords(QString()), 5);
  picker.show();
  QApplication::setActiveWindow(&picker);

  // LEE may not open the administrator's record (nor reset his password).
  picker.spList()->setActiveCell(1, 2);
  ASSERT_EQ(gridRow(&picker, 1).at(0), QStringLiteral("00"));
  // The refusal is one box, and no editor is shown.
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("관리자만 다른 사용자의 정보를 수정할 수 있습니다.")});
  EXPECT_TRUE(shown.isEmpty());

  // Nor through an editor opened on it some other way: nothing is shown,
  // and nothing can be saved.
  seam.clear();
  // Opened directly in edit mode on "00", the editor loads nothing, Save fails and the stored
  // password stays as it was. The load and the save give two boxes between them.
  FrmLUser_save direct;
  direct.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("00"));
  EXPECT_EQ(direct.htField(kUserLogin)->text(), QString());
  direct.htField(kUserPassword)->setText(QStringLiteral("HACKED"));
  EXPECT_FALSE(direct.Save());
  EXPECT_EQ(stored("00", "loginpwd"), QString());
  EXPECT_EQ(seam.boxes.size(), 2);

  // His own record opens, for the password alone.
  picker.spList()->setActiveCell(5, 2);
  ASSERT_EQ(gridRow(&picker, 5).at(0), QStringLiteral("02"));
  // His name field is disabled, so only the password can change.
  then([](QDialog* d) {
    EXPECT_FALSE(field(d, kUserName)->isEnabled());
    type(d, kUserPassword, QStringLiteral("mine"));
    pressF2(d);
  });
  click(&picker, QStringLiteral("btnRecEdit"));
  // The typed "mine" is matched in its upper-case form.
  EXPECT_TRUE(PasswordMatches(stored("02", "loginpwd"), QStringLiteral("MINE")));
  EXPECT_EQ(gridRow(&picker, 5).mid(0, 3),
            (QStringList{QStringLiteral("02"), QStringLiteral("이영희"),
                         QStringLiteral("051-222-3333")}));
  // No transaction is left open after the save.
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(StaffPickerTest, UsersAddedOrChangedFromThePickerShowAtOnceAndCanBeChosen) {
  FrmLUser_sel picker;
  ASSERT_EQ(picker.FindRecords(QStringLiteral("김")), 2);
  picker.show();
  QApplication::setActiveWindow(&picker);

  // Opened from the picker with F2, the editor does show its continue-add box.
  then([](QDialog* d) {
    EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isVisible());
    type(d, kUserLogin, QStringLiteral("KANG"));
    type(d, kUserName, QStringLiteral("강감찬"));
    type(d, kUserMobile, QStringLiteral("010-7777-8888"));
    pressF2(d);
  });
  // The new user is added as row 3, after the two matches rather than in name order, and becomes
  // the active row.
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_F2);
  EXPECT_EQ(gridRows(&picker), 3);
  EXPECT_EQ(gridRow(&picker, 3).mid(0, 3),
            (QStringList{QStringLiteral("06"), QStringLiteral("강감찬"),
                         QStringLiteral("010-7777-8888")}));
  EXPECT_EQ(picker.spList()->activeRow(), 3);

  // Row 1 is 김민수, "03"; the edit renames him in both the grid and the table.
  picker.spList()->setActiveCell(1, 2);
  then([](QDialog* d) {
    EXPECT_EQ(field(d, kUserName)->text(), QStringLiteral("김민수"));
    type(d, kUserName, QStringLiteral("김민준"));
    pressF2(d);
  });
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(gridRow(&picker, 1).at(1), QStringLiteral("김민준"));
  EXPECT_EQ(stored("03", "name"), QStringLiteral("김민준"));

  // Choosing row 3 with btnSel gives the user just added as Result and hides the picker.
  picker.spList()->setActiveCell(3, 1);
  click(&picker, QStringLiteral("btnSel"));
  EXPECT_EQ(picker.Result(), result("06", "강감찬"));
  EXPECT_FALSE(picker.isVisible());
}

TEST_F(StaffPickerTest, AStaffFindBoxResolvesThroughThePickerAndRegistersWithTheLoginID) {
  QWidget host;
  // host owns the box and deletes it with itself.
  auto* box = new ucFindBox(QStringLiteral("fbUser"), &host);
  box->setFindType(FindStaff);
  host.show();
  QApplication::setActiveWindow(&host);
  // A search types the text into the name box and presses Enter, as the user would.
  const auto search = [&](const QString& text) {
    box->nameBox()->setFocus(Qt::OtherFocusReason);
    box->setText(text);
    QTest::keyClick(box->nameBox(), Qt::Key_Return);
  };

  // A single match fills both the code and the name in the box.
  search(QStringLiteral("이영"));
  EXPECT_EQ(box->code() + QLatin1Char('/') + box->text(), QStringLiteral("02/이영희"));
  box->FindName(QStringLiteral("03"));
  EXPECT_EQ(box->code() + QLatin1Char('/') + box->text(), QStringLiteral("03/김민수"));

  // Row 2 of the offered matches is 김철수, code "01".
  then([](QDialog* d) {
    auto* grid = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    grid->setActiveCell(2, 1);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
  });
  search(QStringLiteral("김"));
  EXPECT_EQ(box->code() + QLatin1Char('/') + box->text(), QStringLiteral("01/김철수"));

  // With adding on and Yes queued, the unmatched word becomes the login ID of user "06". The box
  // shows that login ID as its text, while the name typed in the editor is what gets stored.
  box->setAddNew(true);
  seam.answer(vbYes);
  then([](QDialog* d) {
    type(d, kUserName, QStringLiteral("윤지호"));
    pressF2(d);
  });
  search(QStringLiteral("YOON"));
  EXPECT_EQ(box->code() + QLatin1Char('/') + box->text(), QStringLiteral("06/YOON"));
  EXPECT_EQ(stored("06", "name"), QStringLiteral("윤지호"));
}

}  // namespace
