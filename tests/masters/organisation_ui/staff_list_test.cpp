/*
 * The tests drive the staff list window over the fixture database, with three more users (LEE at
 * the second place), three registered menus and LEE granted only the sales menu. They check three
 * things. Marks in the rights grid are written for whichever user the list's active row shows,
 * even after an F5 refresh moves other users into that row. The administrator's rights, and a
 * session that is not his, change no mark. F4 deletes a user, with his rights, only when no
 * customer, slip, receipt, payment or stock move names him.
 */
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "staff_fixture.h"

namespace {

class StaffListTest : public StaffWindowsTest {
 protected:
  // The three users follow the administrator "00", so the list starts with four rows and LEE is
  // third.
  void SetUp() override {
    StaffWindowsTest::SetUp();
    addUser("01", "KIM", "김철수");
    addUser("02", "LEE", "이영희", 2);
    addUser("03", "PARK", "박민수");
    // The menu ids are kept so that rights can be inserted straight into priv_menu.
    customers = addMenu("FRMCUST_ADMIN", "거래처 관리");
    sales = addMenu("FRMSLIP_SALE_S", "매출전표");
    products = addMenu("FRMPROD_ADMIN", "품목 관리");
    // LEE's one right is what later steps check to show that changes made for other users leave
    // his rights alone.
    exec(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) VALUES (?, '02')"), {sales});
  }
  // Callers pass the grid's viewport, which is the widget that receives the keys.
  void press(QWidget* grid, Qt::Key key) { QTest::keyClick(grid, key); }

  qint64 customers = 0, sales = 0, products = 0;
};

// One window, one list of users: every write to the rights grid must land on the user in the
// active row.
TEST_F(StaffListTest, MarksAreWrittenForTheUserTheGridShowsAlsoAfterARefreshMovesTheRow) {
  openStaff();
  // Four rows: 00, 01, 02 and 03. LEE's row shows place 2's name in the fifth column and leaves
  // its other columns empty.
  ASSERT_EQ(gridRows(staff), 4);
  EXPECT_EQ(gridRow(staff, 3),
            (QStringList{QStringLiteral("02"), QStringLiteral("LEE"), QStringLiteral("이영희"),
                         QString(), QStringLiteral("부산지점"), QString()}));
  // Opened on the administrator, who holds every right.
  EXPECT_EQ(staff->rightsUser(), QStringLiteral("00"));
  // Every menu is marked for the administrator, while the all-select box stays disabled for him.
  EXPECT_EQ(marked().size(), 3);
  EXPECT_FALSE(staff->chkAllSel()->isEnabled());

  // A click in the name column of LEE's row is enough to switch the rights grid to him.
  clickCell(staff->spList(), userRow("02"), 2);
  EXPECT_EQ(staff->rightsUser(), QStringLiteral("02"));
  EXPECT_EQ(marked(), QStringList{QStringLiteral("매출전표")});
  EXPECT_TRUE(staff->chkAllSel()->isEnabled());
  // A granted row gets a light green back colour in column 2; the other rows stay white.
  EXPECT_EQ(staff->spMenu()->sheet().backColor(menuRow("매출전표"), 2), sheet::rgb(224, 255, 224));
  EXPECT_EQ(staff->spMenu()->sheet().backColor(menuRow("품목 관리"), 2), sheet::rgb(255, 255, 255));

  // A click on the mark grants; Space on the active row withdraws.
  clickCell(staff->spMenu(), menuRow("거래처 관리"), 1);
  // grantedTo sorts by title, so the expected lists are in title order, not in the order the
  // grants were made.
  EXPECT_EQ(grantedTo("02"),
            (QStringList{QStringLiteral("거래처 관리"), QStringLiteral("매출전표")}));
  // Space toggles the mark of the active row, even when the active cell is in the title column.
  staff->spMenu()->setActiveCell(menuRow("매출전표"), 2);
  press(staff->spMenu()->viewport(), Qt::Key_Space);
  EXPECT_EQ(grantedTo("02"), QStringList{QStringLiteral("거래처 관리")});
  EXPECT_EQ(marked(), QStringList{QStringLiteral("거래처 관리")});

  // Another workstation deletes KIM; the refresh keeps row 3, which now
  // holds PARK: the grid shows his rights, and a mark is his.
  exec(QStringLiteral("DELETE FROM local_user WHERE code = '01'"));
  // KIM's row is gone, so after F5 the kept row 3 holds PARK. The rights grid must follow him and
  // not keep LEE.
  press(staff->spList()->viewport(), Qt::Key_F5);
  ASSERT_EQ(staff->spList()->activeRow(), 3);
  EXPECT_EQ(gridRow(staff, 3).at(0), QStringLiteral("03"));
  EXPECT_EQ(staff->rightsUser(), QStringLiteral("03"));
  EXPECT_TRUE(marked().isEmpty());
  // Return and a double-click on a title also toggle the mark; both grants go to PARK.
  staff->spMenu()->setActiveCell(menuRow("품목 관리"), 2);
  press(staff->spMenu()->viewport(), Qt::Key_Return);
  QTest::mouseDClick(staff->spMenu()->viewport(), Qt::LeftButton, {},
                     staff->spMenu()->cellRect(menuRow("매출전표"), 2).center());
  EXPECT_EQ(grantedTo("03"),
            (QStringList{QStringLiteral("매출전표"), QStringLiteral("품목 관리")}));
  EXPECT_EQ(grantedTo("02"), QStringList{QStringLiteral("거래처 관리")});

  // Every menu for PARK, then none; LEE keeps his.
  QTest::keyClick(staff->chkAllSel(), Qt::Key_Space);
  // Space on the all-select box grants every menu to the shown user, and a second Space withdraws
  // them all.
  EXPECT_EQ(grantedTo("03").size(), 3);
  EXPECT_EQ(marked().size(), 3);
  QTest::keyClick(staff->chkAllSel(), Qt::Key_Space);
  EXPECT_TRUE(grantedTo("03").isEmpty());
  EXPECT_TRUE(marked().isEmpty());
  EXPECT_EQ(grantedTo("02"), QStringList{QStringLiteral("거래처 관리")});

  // Moving through the list loads the rights and writes nothing.
  const int rights = count(QStringLiteral("priv_menu"));
  // Focus goes back to the list so that the active-cell moves below load the rights of each row.
  staff->spList()->setFocus(Qt::OtherFocusReason);
  // The walk ends on LEE, whose one right must then be shown. The priv_menu count must not change,
  // because moving only reads.
  for (int r : {1, 2, 3, 2}) {
    staff->spList()->setActiveCell(r, 3);
    EXPECT_EQ(staff->rightsUser(), gridRow(staff, r).at(0));
  }
  EXPECT_EQ(marked(), QStringList{QStringLiteral("거래처 관리")});
  EXPECT_EQ(count(QStringLiteral("priv_menu")), rights);
  // Right leads to the rights grid instead of the next column.
  press(staff->spList()->viewport(), Qt::Key_Right);
  // The active column stays at 3 after Right.
  EXPECT_EQ(staff->spList()->activeCol(), 3);
  // If any box did come up, its text is printed with the failure.
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(txLevel(), 0);
}

// The administrator's rights are locked, and a non-administrator session is read-only except for
// its own record.
TEST_F(StaffListTest, TheAdministratorsRightsAndAnotherUsersSessionChangeNoMark) {
  openStaff();
  // The administrator's own rights are fixed.
  clickCell(staff->spMenu(), menuRow("품목 관리"), 1);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("관리자의 메뉴 사용권한은 수정할 수 없습니다.")});
  // The refused click leaves all three marks in place.
  EXPECT_EQ(marked().size(), 3);
  // staff is a QPointer and clears itself on deletion, so openStaff can replace it and TearDown's
  // delete is harmless.
  delete staff.data();

  // LEE sees only himself, can look at his rights and change nothing.
  logInAs("02");
  seam.clear();
  openStaff();
  // LEE is listed alone, yet the count label still says 4, the number of all users.
  EXPECT_EQ(gridRows(staff), 1);
  EXPECT_EQ(gridRow(staff, 1).at(0), QStringLiteral("02"));
  EXPECT_EQ(staff->lblRecCount()->text(), QStringLiteral("4"));
  // Adding, deleting and querying are off; editing stays on for his own record.
  for (const char* name : {"btnRecAdd", "btnRecDel", "btnQuery"})
    EXPECT_FALSE(staff->button(QLatin1String(name))->isEnabled()) << name;
  EXPECT_TRUE(staff->button(QStringLiteral("btnRecEdit"))->isEnabled());
  EXPECT_FALSE(staff->htName()->isEnabled());
  EXPECT_FALSE(staff->chkAllSel()->isEnabled());
  EXPECT_EQ(marked(), QStringList{QStringLiteral("매출전표")});

  clickCell(staff->spMenu(), menuRow("품목 관리"), 1);
  staff->spMenu()->setActiveCell(menuRow("매출전표"), 2);
  QTest::keyClick(staff->spMenu()->viewport(), Qt::Key_Space);
  // The click and the Space are each refused with their own box, so the same text appears twice.
  EXPECT_EQ(seam.boxTexts(), QStringList(2, QStringLiteral("관리자만 권한을 수정할 수 있습니다.")));
  EXPECT_EQ(grantedTo("02"), QStringList{QStringLiteral("매출전표")});
  EXPECT_EQ(marked(), QStringList{QStringLiteral("매출전표")});

  // F5 lists the one row again; F2 and F4 do nothing.
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_F5);
  // F4 and F2 add no box to the two already there, leave the user count alone and show no dialog.
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_F4);
  QTest::keyClick(staff->spList()->viewport(), Qt::Key_F2);
  EXPECT_EQ(gridRows(staff), 1);
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(count(QStringLiteral("local_user")), 4);
  EXPECT_TRUE(shown.isEmpty());
}

// Deletion is refused for each reference that names the user, and goes through once none does.
TEST_F(StaffListTest, AUserIsDeletedWithHisRightsOnlyWhenNothingNamesHim) {
  // KIM gets two rights so that a deletion can be seen to take them with him.
  exec(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) VALUES (?, '01'), (?, '01')"),
       {sales, products});
  openStaff();
  // Each entry inserts one row naming "01" in a charge or regucode column, with the label the
  // refusal should name. Sales, purchases, receipts and payments are each tried through both
  // columns.
  const struct {
    const char* row;
    const char* label;
  } inUse[] = {
      {"INSERT INTO customer (code, ocode, compname, compalias, part, charge) VALUES ('000001', 1, "
       "'c', 'c', 1, '01')",
       "거래처담당자"},
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, charge) VALUES ('S', 1, 'C', "
       "1, 'P', 'd', '01')",
       "매출전표"},
      {"INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, regucode) VALUES ('S', 1, "
       "'C', 1, 'P', 'd', '01')",
       "매출전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, charge) VALUES ('B', 1, 'C', "
       "1, 'P', 'd', '01')",
       "매입전표"},
      {"INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, regucode) VALUES ('B', 1, "
       "'C', 1, 'P', 'd', '01')",
       "매입전표"},
      {"INSERT INTO receive (ocode, dealdate, ccode, type, charge) VALUES (1, 'd', 'C', 1, '01')",
       "입금전표"},
      {"INSERT INTO receive (ocode, dealdate, ccode, type, regucode) VALUES (1, 'd', 'C', 1, '01')",
       "입금전표"},
      {"INSERT INTO payment (ocode, dealdate, ccode, type, charge) VALUES (1, 'd', 'C', 1, '01')",
       "출금전표"},
      {"INSERT INTO payment (ocode, dealdate, ccode, type, regucode) VALUES (1, 'd', 'C', 1, '01')",
       "출금전표"},
      {"INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, dealdate, regucode)"
       " VALUES (1, 1, 1, 1, 'P', 'd', '01')",
       "창고간 재고이동"},
  };
  const auto deleteRow = [&](int row) {
    staff->spList()->setActiveCell(row, 3);
    QTest::keyClick(staff->spList()->viewport(), Qt::Key_F4);
  };
  const auto unchanged = [&](const std::string& what) {
    EXPECT_EQ(count(QStringLiteral("local_user")), 4) << what;
    EXPECT_EQ(grantedTo("01").size(), 2) << what;
    EXPECT_EQ(gridRows(staff), 4) << what;
    EXPECT_EQ(txLevel(), 0) << what;
  };
  // Yes is queued for the confirmation, so the refusal can only come after the question. The six
  // tables are emptied after each case so that the next case meets only its own row.
  for (const auto& c : inUse) {
    seam.clear();
    ExecuteSQL(QString::fromUtf8(c.row));
    seam.answer(vbYes);
    deleteRow(userRow("01"));
    EXPECT_EQ(seam.boxTexts(),
              (QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"),
                           InUseMessage(QString::fromUtf8(c.label))}))
        << c.row;
    unchanged(c.row);
    for (const char* table : {"customer", "sale", "buy", "receive", "payment", "invn_move"})
      exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
  }
  // The administrator is refused before the question; No keeps the user.
  seam.clear();
  // The administrator is refused with SystemRecordText before any question is asked, so the No
  // queued next goes to KIM's confirmation.
  deleteRow(userRow("00"));
  seam.answer(vbNo);
  deleteRow(userRow("01"));
  EXPECT_EQ(
      seam.boxTexts(),
      (QStringList{SystemRecordText(), QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")}));
  unchanged("refused");

  // Free: KIM goes with his rights; the grid shows the user now in his row.
  seam.clear();
  seam.answer(vbYes);
  // With nothing naming KIM, the Yes lets the deletion through.
  deleteRow(userRow("01"));
  EXPECT_EQ(count(QStringLiteral("local_user"), QStringLiteral("code = '01'")), 0);
  EXPECT_TRUE(grantedTo("01").isEmpty());
  EXPECT_EQ(grantedTo("02"), QStringList{QStringLiteral("매출전표")});
  // Both the grid and the count label drop to 3, and the rights grid follows whichever user now
  // holds the active row.
  EXPECT_EQ(gridRows(staff), 3);
  EXPECT_EQ(staff->lblRecCount()->text(), QStringLiteral("3"));
  EXPECT_EQ(staff->rightsUser(), gridRow(staff, staff->spList()->activeRow()).at(0));
  EXPECT_NE(staff->rightsUser(), QStringLiteral("01"));
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("자료를 삭제하였습니다.")));
}

}  // namespace
