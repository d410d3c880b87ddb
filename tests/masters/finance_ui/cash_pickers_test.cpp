// The pickers the cash book shows whatever the count: the accounts, which
// it also manages, and the settlement means; and the sale-type picker
// behind SelectSaleType.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "finance_windows_fixture.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/finance/ui/FrmAcnt_save.h"
#include "masters/finance/ui/FrmAcnt_sel.h"
#include "masters/finance/ui/FrmSTL_sel.h"
#include "masters/finance/ui/finance_select.h"
#include "platform/ui/SpreadGrid.h"
#include "slip_stand_in.h"

namespace {

// The foreground colour of an income account's name cell.
const sheet::Rgb kIncomeColor = sheet::rgb(0, 80, 250);

class CashPickersTest : public FinanceWindowsTest {
 protected:
  // Section 0 is shown as 수입 (income) and section 1 as 지출 (expense), two accounts each.
  void SetUp() override {
    FinanceWindowsTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO accounts (code, name, section) VALUES"
                       " (5, '교통비', 1), (7, '이자수입', 0), (3, '잡수입', 0), (9, '식대', 1)"));
  }
  template <typename Picker>
  static void showPicker(Picker& picker) {
    picker.show();
    QApplication::setActiveWindow(&picker);
  }
  static void key(sheet::SpreadGrid* grid, Qt::Key k) { QTest::keyClick(grid->viewport(), k); }
};

// Income comes first, sorted by name within each section: 7 이자수입, 3 잡수입, 5 교통비, 9 식대. The section
// column is merged over each pair, and only income names are coloured. Result stays empty with
// four matches.
TEST_F(CashPickersTest, TheAccountsStandIncomeFirstInBlueUnderOneMergedSectionCell) {
  FrmAcnt_sel picker;
  ASSERT_EQ(picker.FindRecords(QString()), 4);
  EXPECT_EQ(picker.Result(), QString());
  EXPECT_TRUE(picker.spList()->focusPolicy() & Qt::TabFocus);  // shown whatever the count
  const sheet::Sheet& s = picker.spList()->sheet();
  EXPECT_EQ(gridRow(&picker, 1),
            (QStringList{QStringLiteral("수입"), QStringLiteral("7"), QStringLiteral("이자수입")}));
  EXPECT_EQ(gridRow(&picker, 4).at(2), QStringLiteral("식대"));
  EXPECT_EQ(s.mergeRange(1, 1), (std::pair<int, int>{1, 2}));
  EXPECT_EQ(s.mergeRange(3, 1), (std::pair<int, int>{3, 4}));
  EXPECT_EQ(s.foreColor(2, 3), kIncomeColor);
  EXPECT_FALSE(s.foreColor(3, 3).has_value());

  // The sections, with the same word, once the picker is seen.
  showPicker(picker);
  // The third option, selected by default, shows every section; the second filters to expense, so
  // 교통비 leads.
  EXPECT_TRUE(picker.optGubun(2)->isChecked());
  QTest::mouseClick(picker.optGubun(1), Qt::LeftButton);
  EXPECT_EQ(gridRows(&picker), 2);
  EXPECT_EQ(gridRow(&picker, 1).at(2), QStringLiteral("교통비"));

  // Past the last row to the first, and back.
  picker.spList()->setActiveCell(2, 2);
  // Down from the last row wraps to the first, and Up goes back, keeping the column.
  key(picker.spList(), Qt::Key_Down);
  EXPECT_EQ(picker.spList()->activeRow(), 1);
  key(picker.spList(), Qt::Key_Up);
  EXPECT_EQ(picker.spList()->activeRow(), 2);
  EXPECT_EQ(picker.spList()->activeCol(), 2);
  key(picker.spList(), Qt::Key_Return);
  // Result is the code, a space, then the name.
  EXPECT_EQ(picker.Result(), QStringLiteral("9 식대"));
  EXPECT_FALSE(picker.isVisible());
}

// "수입" matches the two income names. Each add takes the next code over the table, 10 then 11, and
// the editor starts on 지출, so the section is switched to income first.
TEST_F(CashPickersTest, AccountsAreAddedOneAfterAnotherChangedAndDeletedFromThePicker) {
  FrmAcnt_sel picker;
  picker.FindRecords(QStringLiteral("수입"));
  showPicker(picker);
  then([](QDialog* d) {
    auto* e = static_cast<FrmAcnt_save*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("계정 - 『신규입력』"));
    EXPECT_TRUE(e->chkContinueAdd()->isChecked());
    EXPECT_EQ(e->cboGubun()->currentText(), QStringLiteral("지출"));
    e->cboGubun()->setCurrentIndex(0);
    type(d, 1, QStringLiteral("임대수입"));
    pressF2(d);
    // Cleared for the next one, still income.
    EXPECT_EQ(field(d, 1)->text(), QString());
    EXPECT_EQ(e->cboGubun()->currentText(), QStringLiteral("수입"));
    type(d, 1, QStringLiteral("배당'수입"));
    pressF2(d);
    click(d, QStringLiteral("btnClose"));
  });
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_F2);
  ASSERT_EQ(gridRows(&picker), 4);
  EXPECT_EQ(gridRow(&picker, 3), (QStringList{QStringLiteral("수입"), QStringLiteral("10"),
                                              QStringLiteral("임대수입")}));
  EXPECT_EQ(gridRow(&picker, 4).at(2), QStringLiteral("배당'수입"));
  // Appended in the grid's colour until the next listing.
  EXPECT_FALSE(picker.spList()->sheet().foreColor(4, 3).has_value());

  // Editing row 1 moves it to expense, and the grid row shows the new section and name in place.
  picker.spList()->setActiveCell(1, 2);  // 이자수입
  then([](QDialog* d) {
    auto* e = static_cast<FrmAcnt_save*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("계정 - 『수정』"));
    EXPECT_FALSE(e->chkContinueAdd()->isVisible());
    EXPECT_EQ(field(d, 1)->text(), QStringLiteral("이자수입"));
    e->cboGubun()->setCurrentIndex(1);
    type(d, 1, QStringLiteral("이자비용"));
    pressF2(d);
  });
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(gridRow(&picker, 1),
            (QStringList{QStringLiteral("지출"), QStringLiteral("7"), QStringLiteral("이자비용")}));
  EXPECT_EQ(value(QStringLiteral("SELECT section FROM accounts WHERE code = 7")).toInt(), 1);

  // The confirmation names the account. After "Yes", the row leaves both the table and the grid.
  seam.answer(vbYes);
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("[이자비용]를 정말로 삭제 하시겠습니까?"));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("계정삭제"));
  EXPECT_EQ(count(QStringLiteral("accounts"), QStringLiteral("code = 7")), 0);
  EXPECT_EQ(gridRows(&picker), 3);

  // With nothing listed: each command says why it does nothing.
  QTest::mouseClick(picker.optGubun(0), Qt::LeftButton);
  picker.FindRecords(QStringLiteral("없는계정"));
  seam.clear();
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_F4);
  click(&picker, QStringLiteral("btnRecEdit"));
  click(&picker, QStringLiteral("btnSel"));
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{QStringLiteral("삭제할 계정을 선택하세요."),
                         QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."),
                         QStringLiteral("리스트에서 계정을 선택하세요.")}));
}

// Five means: cash, two bank books and two cards. The type and code columns are hidden, and the
// label is merged over each type's rows.
TEST_F(CashPickersTest, TheMeansGroupUnderTheirTypeAndComeBackWithBlanksInTheirName) {
  exec(
      QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES"
                     " (3, 1, '국민', '110', '운영 자금'), (4, 1, '기업', '220', '');"));
  exec(QStringLiteral("INSERT INTO crcard (code, name) VALUES (1, '비씨카드'), (2, '국민카드')"));
  FrmSTL_sel picker;
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("결제구분 선택/관리"));
  ASSERT_EQ(picker.FindRecords(QString()), 5);
  const sheet::Sheet& s = picker.spList()->sheet();
  EXPECT_TRUE(s.isColumnHidden(1));
  EXPECT_TRUE(s.isColumnHidden(4));
  EXPECT_EQ(gridRow(&picker, 1), (QStringList{QStringLiteral("1"), QStringLiteral("현금"),
                                              QStringLiteral("현금"), QStringLiteral("1")}));
  EXPECT_EQ(s.mergeRange(2, 2), (std::pair<int, int>{2, 3}));  // "통장" once
  EXPECT_EQ(s.mergeRange(4, 2), (std::pair<int, int>{4, 5}));  // "카드" once

  showPicker(picker);
  for (const QString& name :
       {QStringLiteral("btnRecAdd"), QStringLiteral("btnRecEdit"), QStringLiteral("btnRecDel")})
    EXPECT_FALSE(picker.button(name)->isVisible()) << name.toStdString();
  // The bank filter leaves two rows, and Up from the first wraps to the last, 기업. Result is code,
  // type and name: "4 2 기업".
  QTest::mouseClick(picker.optGubun(1), Qt::LeftButton);
  EXPECT_EQ(gridRows(&picker), 2);
  key(picker.spList(), Qt::Key_Up);  // from the first row to the last
  key(picker.spList(), Qt::Key_Return);
  EXPECT_EQ(picker.Result(), QStringLiteral("4 2 기업"));

  // One found: taken at once, and closing the shown picker keeps it.
  FrmSTL_sel one;
  ASSERT_EQ(one.FindRecords(QStringLiteral("운영")), 1);
  showPicker(one);
  click(&one, QStringLiteral("btnClose"));
  EXPECT_EQ(one.Result(), QStringLiteral("3 2 국민 운영 자금"));

  // Cash alone, for no word or its own name; nothing else for another word.
  FrmSTL_sel cash;
  showPicker(cash);
  QTest::mouseClick(cash.optGubun(0), Qt::LeftButton);
  EXPECT_EQ(gridRows(&cash), 1);
  cash.FindRecords(QStringLiteral("국민"));
  EXPECT_EQ(gridRows(&cash), 0);
  EXPECT_EQ(seam.notices.last(), QStringLiteral("검색된 결과가 없습니다."));
  seam.clear();
  click(&cash, QStringLiteral("btnSel"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("리스트에서 계정을 선택하세요.")});
  EXPECT_TRUE(cash.isVisible());
}

// A single match returns the name and sets the code with no dialog. Several matches open the
// picker, sorted by name, so row 2 is 샘플출고. Closing the picker returns empty, clears the code and
// shows no box.
TEST_F(CashPickersTest, SelectSaleTypeTakesOneOffersSeveralAndTellsNone) {
  exec(
      QStringLiteral("INSERT INTO saletype (code, name) VALUES (2, '샘플출고'), (3, '샘플 증정'),"
                     " (4, '파손')"));
  SlipStandIn grid;
  QString code = QStringLiteral("old");
  EXPECT_EQ(SelectSaleType(QStringLiteral("파손"), code, &grid, 0), QStringLiteral("파손"));
  EXPECT_EQ(code, QStringLiteral("4"));
  // Registered before the call because the picker is modal.
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("출고구분 선택"));
    auto* list = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    EXPECT_EQ(list->sheet().rows(), 2);
    list->setActiveCell(2, 1);
    QTest::keyClick(list->viewport(), Qt::Key_Return);
  });
  EXPECT_EQ(SelectSaleType(QStringLiteral("샘플"), code, &grid, 0), QStringLiteral("샘플출고"));
  EXPECT_EQ(code, QStringLiteral("2"));
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  EXPECT_EQ(SelectSaleType(QStringLiteral("샘플"), code, &grid, 0), QString());
  EXPECT_EQ(code, QString());
  EXPECT_TRUE(seam.boxes.isEmpty());

  // 일반 is code 1, which is never offered, so the call reports that nothing is registered under
  // that word.
  EXPECT_EQ(SelectSaleType(QStringLiteral("일반"), code, &grid, 0), QString());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("검색한 출고구분이(가) 등록되어 있지 않습니다.")});
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("출고구분 검색"));
  exec(QStringLiteral("DELETE FROM saletype WHERE code > 1"));
  seam.clear();
  // With every code above 1 deleted, an empty word reports that no sale type is registered at all.
  EXPECT_EQ(SelectSaleType(QString(), code, &grid, 0), QString());
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("등록된 출고구분이(가) 없습니다.")});
}

}  // namespace
