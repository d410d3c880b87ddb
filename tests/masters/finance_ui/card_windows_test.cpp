// The credit-card windows: the menu opens the list of every card, the
// editor explains the settlement days, a card named by a receipt, payment
// or cash-book row of the card means stays, the picker offers the visible
// cards only.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "common/ui/CommandButton.h"
#include "common/ui/HCLimit.h"
#include "common/ui/TextField.h"
#include "core/messages.h"
#include "finance_windows_fixture.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/finance/crcard_store.h"
#include "masters/finance/ui/FrmCRCard_admin.h"
#include "masters/finance/ui/FrmCRCard_save.h"
#include "masters/finance/ui/FrmCRCard_sel.h"
#include "platform/ui/SpreadGrid.h"

namespace {

class CardWindowsTest : public FinanceWindowsTest {
 protected:
  // Card 2 is hidden; the list shows it and the picker does not.
  void SetUp() override {
    FinanceWindowsTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO crcard (code, name, fee, setday, hidden) VALUES"
                       " (1, '비씨카드', 2.5, 3, 0), (2, '국민카드', 2, 4, 1),"
                       " (3, '삼성카드', 1.8, 5, 0)"));
  }
  FrmCRCard_admin* openList() {
    return openFromMenu<FrmCRCard_admin>("mnuCreditCard", "FrmCRCard_admin");
  }
};

// The list has no search field or record count and shows all three cards sorted by name, so row 1
// is 국민카드. Fees show two decimals: 2 appears as "2.00".
TEST_F(CardWindowsTest, TheListShowsEveryCardWithoutASearchAndAddsWithTheHelpAtHand) {
  FrmCRCard_admin* list = openList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_FALSE(list->htName()->isVisible());
  EXPECT_FALSE(list->lblRecCount()->isVisible());
  ASSERT_EQ(gridRows(list), 3);  // the hidden card too
  EXPECT_EQ(gridRow(list, 1).at(1), QStringLiteral("국민카드"));
  const sheet::Sheet& grid = list->spList()->sheet();
  EXPECT_EQ(grid.displayText(1, 3), QStringLiteral("2.00"));
  EXPECT_EQ(grid.displayText(2, 3), QStringLiteral("2.50"));

  then([this](QDialog* d) {
    auto* editor = static_cast<FrmCRCard_save*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("신용카드 - 『신규입력』"));
    EXPECT_EQ(field(d, kCardFee)->text(), QStringLiteral("0"));
    EXPECT_EQ(field(d, kCardSetDay)->text(), QStringLiteral("0"));
    // The help button explains settlement days and then moves focus to the settlement-day field.
    QTest::mouseClick(editor->bntHelpmark(), Qt::LeftButton);
    EXPECT_EQ(
        seam.boxTexts(),
        QStringList{JoinLines(
            {QStringLiteral("결제일수란 카드사로부터 실수금을 하기까지의 대기일수를 말합니다."),
             QString(),
             QStringLiteral("이는 입금전표 작성시 결제일자를 자동으로 계산하기 위해 사용됩니다."),
             QString(),
             QStringLiteral("예를 들어 4를 입력시 고객이 카드로 입금처리 한 날로 부터 4일후에"),
             QString(), QStringLiteral("카드사로부터 해당금액을 결제받음을 의미합니다.")})});
    EXPECT_TRUE(field(d, kCardSetDay)->hasFocus());
    type(d, kCardName, QStringLiteral("현대'카드"));
    type(d, kCardFee, QStringLiteral("2.5"));
    // The field keeps two digits, so "123" is stored and shown as 12.
    type(d, kCardSetDay, QStringLiteral("123"));  // two digits at most
    // With continue-add unchecked, the save closes the editor and the new card, code 4, is
    // appended as the last grid row.
    editor->chkContinueAdd()->setChecked(false);
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F2);
  ASSERT_EQ(gridRows(list), 4);
  EXPECT_EQ(gridRow(list, 4).mid(0, 2),
            (QStringList{QStringLiteral("4"), QStringLiteral("현대'카드")}));
  EXPECT_EQ(list->spList()->sheet().displayText(4, 3), QStringLiteral("2.50"));
  EXPECT_EQ(list->spList()->sheet().displayText(4, 4), QStringLiteral("12"));
  EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT fee FROM crcard WHERE code = 4")).toDouble(), 2.5);
  EXPECT_EQ(value(QStringLiteral("SELECT setday FROM crcard WHERE code = 4")).toInt(), 12);
}

// Cash-book ctype 3 with subcode 1 names card 1, so it stays. The receipt's type 6 is the
// bank-account means, so card 3 is free to delete despite subcode '3'.
TEST_F(CardWindowsTest, ACardTheCashBookBooksOnStaysAndAReceiptOfAnotherMeansDoesNotKeepOne) {
  exec(
      QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES"
                     " (1, '2026-12-01', 3, 1)"));
  exec(
      QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, type, subcode) VALUES"
                     " (1, '2026-12-01', 'C', 6, '3')"));
  FrmCRCard_admin* list = openList();
  ASSERT_TRUE(list);
  list->spList()->setActiveCell(2, 2);  // 비씨카드, code 1
  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  // The last box is the refusal; the first is the delete confirmation.
  EXPECT_EQ(seam.boxTexts().last(),
            QStringLiteral("해당 데이터가 「경비관리」에서 사용중이기 때문에 삭제할 수 없습니다."));
  list->spList()->setActiveCell(3, 2);  // 삼성카드, code 3: a bank-account receipt
  seam.clear();
  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
  EXPECT_EQ(count(QStringLiteral("crcard")), 2);
  EXPECT_EQ(gridRows(list), 2);
}

// "01" matches code 1 exactly and sets Result at once. Hidden 국민카드 is never found, and "카드" finds
// only the two visible cards, sorted 비씨 then 삼성.
TEST_F(CardWindowsTest, ThePickerOffersTheVisibleCardsAndChoosesWithEnter) {
  {
    FrmCRCard_sel one;
    EXPECT_EQ(one.FindRecords(QStringLiteral("01")), 1);
    EXPECT_EQ(one.Result(), QStringLiteral("1") + kNul + QStringLiteral("비씨카드"));
    FrmCRCard_sel hidden;
    EXPECT_EQ(hidden.FindRecords(QStringLiteral("국민")), 0);
  }
  FrmCRCard_sel picker;
  ASSERT_EQ(picker.FindRecords(QStringLiteral("카드")), 2);
  picker.show();
  QApplication::setActiveWindow(&picker);
  EXPECT_FALSE(picker.button(QStringLiteral("btnSel"))->isVisible());
  EXPECT_FALSE(picker.hclimit()->isVisible());
  picker.spList()->setActiveCell(2, 2);
  // Enter on row 2 chooses 삼성카드 and closes the picker.
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(picker.Result(), QStringLiteral("3") + kNul + QStringLiteral("삼성카드"));
  EXPECT_FALSE(picker.isVisible());
}

}  // namespace
