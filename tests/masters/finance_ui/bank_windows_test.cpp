// The bank-account windows as a user meets them: the menu opens the list
// (and, for a place without accounts, the editor at once), accounts are
// added with the automatic code and continue-add, found, changed, refused
// deletion while a receipt, payment or cash-book row names them, printed
// and exported.
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "finance_windows_fixture.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/finance/bankbook_store.h"
#include "masters/finance/ui/FrmBBook_admin.h"
#include "masters/finance/ui/FrmBBook_sel.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"

namespace {

class BankWindowsTest : public FinanceWindowsTest {
 protected:
  void TearDown() override {
    // Clears the PDF target the print test sets, so it does not carry into later tests.
    SpreadPrinter::setPdfOutput(QString());
    FinanceWindowsTest::TearDown();
  }
  FrmBBook_admin* openList() {
    return openFromMenu<FrmBBook_admin>("mnu_BankBook", "FrmBBook_admin");
  }
  // Assumes the dialog under test is a MasterEditForm.
  static MasterEditForm* editor(QDialog* d) { return static_cast<MasterEditForm*>(d); }
  // Types an account into the editor's fields and saves it with F2.
  static void enter(QDialog* d, const QString& number, const QString& bank,
                    const QString& name = QString()) {
    // The account name is typed only when one is given; F2 saves.
    type(d, kBBookNumber, number);
    type(d, kBBookBank, bank);
    if (!name.isEmpty()) type(d, kBBookName, name);
    pressF2(d);
  }
};

// The only account belongs to place 2, so place 1 has none and the editor opens before the list.
// The handler is registered before the menu is used because the dialog is modal. Codes run past
// the place-2 row: 8, then 9.
TEST_F(BankWindowsTest, APlaceWithoutAccountsOpensTheEditorAtOnceAndAddsOneAfterAnother) {
  exec(QStringLiteral(
      "INSERT INTO bankbook (code, ocode, bkname, number) VALUES (7, 2, '지점', '1')"));
  then([this](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("계좌 - 『신규입력』"));
    EXPECT_TRUE(editor(d)->chkContinueAdd()->isVisible());
    EXPECT_TRUE(editor(d)->chkContinueAdd()->isChecked());
    EXPECT_TRUE(editor(d)->chkAutoCode()->isChecked());
    EXPECT_TRUE(field(d, kBBookCode)->isReadOnly());
    enter(d, QStringLiteral("110-22-333"), QStringLiteral("국민'은행"), QStringLiteral("운영"));
    // Saved, and ready for the next one.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(field(d, kBBookCode)->text(), QStringLiteral("0"));
    EXPECT_EQ(field(d, kBBookNumber)->text(), QString());
    EXPECT_EQ(seam.notices, (QStringList{QStringLiteral("검색된 결과가 없습니다."),
                                         QStringLiteral("자료가 저장되었습니다.")}));
    enter(d, QStringLiteral("220-01-777"), QStringLiteral("기업"));
    // AddedRec is the code, a NUL character, then the account number.
    EXPECT_EQ(editor(d)->AddedRec(), QStringLiteral("9") + kNul + QStringLiteral("220-01-777"));
    click(d, QStringLiteral("btnClose"));
  });
  FrmBBook_admin* list = openList();
  ASSERT_TRUE(list);
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmBBook_save")});
  ASSERT_EQ(gridRows(list), 2);
  // Grid columns: code, bank, number, account name, and an empty fifth column.
  EXPECT_EQ(gridRow(list, 1),
            (QStringList{QStringLiteral("8"), QStringLiteral("국민'은행"),
                         QStringLiteral("110-22-333"), QStringLiteral("운영"), QString()}));
  EXPECT_EQ(gridRow(list, 2).at(0), QStringLiteral("9"));
  // The record count counts every place's rows, while the grid shows only place 1's two.
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("3"));  // every place's
  EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM bankbook WHERE ocode = 1")).toInt(), 2);
}

// The receipt has type 6 and subcode '4', so account 4 is in use. Because place 1 has accounts,
// the list opens directly with no editor, searching by account number.
TEST_F(BankWindowsTest, AnAccountIsFoundByItsCodeChangedInPlaceAndKeptWhileAReceiptNamesIt) {
  exec(
      QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES"
                     " (3, 1, '국민', '110-22-333', '운영'), (4, 1, '기업', '220-01-777', ''),"
                     " (30, 1, '농협', '303-30', '')"));
  exec(
      QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, type, subcode) VALUES"
                     " (1, '2026-12-01', 'C', 6, '4')"));
  FrmBBook_admin* list = openList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(list->cmbFindKey()->currentText(), QStringLiteral("계좌번호"));

  // "03" in the code with "=": the account with code 3.
  list->cmbFindKey()->setCurrentIndex(0);
  list->cmbFindOP()->setCurrentIndex(3);
  list->htName()->setText(QStringLiteral("03"));
  QTest::keyClick(list->htName(), Qt::Key_Return);
  ASSERT_EQ(gridRows(list), 1);
  EXPECT_EQ(gridRow(list, 1).at(0), QStringLiteral("3"));

  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("계좌 - 『수정』"));
    EXPECT_FALSE(editor(d)->chkContinueAdd()->isVisible());
    EXPECT_FALSE(editor(d)->chkAutoCode()->isEnabled());
    EXPECT_EQ(field(d, kBBookNumber)->text(), QStringLiteral("110-22-333"));
    // Pressing a key in the code field brings up the cannot-change-code box, while the bank change
    // is still saved.
    QTest::keyClick(field(d, kBBookCode), Qt::Key_5);
    type(d, kBBookBank, QStringLiteral("국민은행"));
    pressF2(d);
  });
  // Return on the grid opens the editor for the active row.
  QTest::keyClick(list->spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
  EXPECT_EQ(
      gridRow(list, 1).mid(0, 3),
      (QStringList{QStringLiteral("3"), QStringLiteral("국민은행"), QStringLiteral("110-22-333")}));
  EXPECT_EQ(value(QStringLiteral("SELECT bkname FROM bankbook WHERE code = 3")).toString(),
            QStringLiteral("국민은행"));

  // Everything again; the account a receipt names stays.
  list->htName()->clear();
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F5);
  ASSERT_EQ(gridRows(list), 3);
  EXPECT_EQ(gridRow(list, 2).at(0), QStringLiteral("4"));
  // Row 2 is account 4, the one the receipt names; F4 asks for confirmation, then refuses with the
  // 입금전표 label.
  list->spList()->setActiveCell(2, 2);
  seam.clear();
  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(
      seam.boxTexts(),
      (QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"),
                   QStringLiteral("해당 데이터가 「입금전표」에서 사용중이기 때문에 삭제할 수 "
                                  "없습니다.")}));
  EXPECT_EQ(gridRows(list), 3);

  // One no row names goes, with its row.
  list->spList()->setActiveCell(3, 2);
  seam.clear();
  seam.answer(vbYes);
  QTest::mouseClick(list->button(QStringLiteral("btnRecDel")), Qt::LeftButton);
  EXPECT_EQ(gridRows(list), 2);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("2"));
  EXPECT_EQ(count(QStringLiteral("bankbook")), 2);
}

// F7 prints into the PDF path set just before. The text must hold the list title, the place's name
// and the account's number and bank. F8 with "Yes" produces one non-empty exported file.
TEST_F(BankWindowsTest, TheListPrintsUnderThePlacesNameAndExportsItsRows) {
  exec(
      QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number) VALUES (3, 1, '국민', "
                     "'110-22-333')"));
  FrmBBook_admin* list = openList();
  ASSERT_TRUE(list);
  const QString pdf = dir->filePath(QStringLiteral("accounts.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F7);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString printed = WindowDriver::printedText(pdf);
  for (const char* expected : {"계좌리스트", "벨무어상사", "110-22-333", "국민"})
    EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected;

  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F8);
  ASSERT_EQ(seam.documents.size(), 1);
  EXPECT_TRUE(QFileInfo(seam.documents.first()).size() > 0);
}

// FindRecords returns the number of matches. A single match fills Result at once with code, NUL
// and number. No match leaves it empty. Account 99 is place 2's, so "국민" finds two.
TEST_F(BankWindowsTest, ThePickerHandsBackTheAccountNumberAndAddsWithTheCodeWhole) {
  exec(QStringLiteral(
      "INSERT INTO bankbook (code, ocode, bkname, number) VALUES (3, 1, '국민', '110-22-333'),"
      " (4, 1, '국민', '110-44-000'), (99, 2, '지점', '9')"));
  {
    FrmBBook_sel one;
    EXPECT_EQ(one.FindRecords(QStringLiteral("333")), 1);
    EXPECT_EQ(one.Result(), QStringLiteral("3") + kNul + QStringLiteral("110-22-333"));
    FrmBBook_sel none;
    EXPECT_EQ(none.FindRecords(QStringLiteral("없는은행")), 0);
    EXPECT_EQ(none.Result(), QString());
  }
  FrmBBook_sel picker;
  ASSERT_EQ(picker.FindRecords(QStringLiteral("국민")), 2);
  picker.show();
  // Makes the picker the active window so the key clicks reach it.
  QApplication::setActiveWindow(&picker);
  // In the picker the editor offers continue-add, but unchecked.
  then([](QDialog* d) {
    EXPECT_TRUE(editor(d)->chkContinueAdd()->isVisible());
    EXPECT_FALSE(editor(d)->chkContinueAdd()->isChecked());
    enter(d, QStringLiteral("555-5"), QStringLiteral("우리"));
  });
  // The new account gets 100 because 99 exists in the whole table; the grid and Result both carry
  // the full three digits.
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_F2);
  ASSERT_EQ(gridRows(&picker), 3);
  // Past the two typed digits, shown and handed on whole.
  EXPECT_EQ(gridRow(&picker, 3).mid(0, 3),
            (QStringList{QStringLiteral("100"), QStringLiteral("우리"), QStringLiteral("555-5")}));
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(picker.Result(), QStringLiteral("100") + kNul + QStringLiteral("555-5"));
}

}  // namespace
