/*
 * Drives the customer editor window in its new and edit modes and checks three things: what each
 * input shows, what F2 writes back to the customer table, and which inputs the trade side, the
 * stop and limit boxes and the mode enable. Tests open editors through open(), which sets mode,
 * side and parameter before showing the window. They read inputs by the fixture's index constants
 * and query the table directly. Message boxes, notices and answers go through the fixture's seam,
 * so a test can compare their exact texts.
 */
#include <QCheckBox>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "cust_windows_fixture.h"
#include "masterdata/master_store.h"
#include "masters/customers/ui/FrmCust_save.h"

namespace {

// The editor as its openers run it, without a caller; shown.
class CustomerEditorTest : public CustWindowsTest {
 protected:
  // The QPointer turns null once a test has deleted its own editor, so this delete is then a
  // no-op. An editor still open is destroyed before the base TearDown runs.
  void TearDown() override {
    delete m_editor.data();
    CustWindowsTest::TearDown();
  }
  // Mode, side and parameter are set before the window is shown. In edit mode the parameter is the
  // code to load. In new mode a non-empty parameter arrives as the company name, as the short-name
  // test shows. Each call replaces m_editor, so loops that open several editors delete each one
  // themselves.
  FrmCust_save* open(int mode, int side, const QString& param) {
    m_editor = new FrmCust_save;
    m_editor->SetFormMode(mode, side, nullptr, param);
    return showWindow(m_editor.data());
  }
  // Guarded pointer, so TearDown can tell whether the editor still exists.
  QPointer<FrmCust_save> m_editor;
};

// The customer is stored on both sides, but the editor is opened with kSupplier. The assertions
// below show that the stored values, including the side, are what appear.
TEST_F(CustomerEditorTest, AStoredCustomerShowsInEveryInput) {
  addCustomer({"C00001", "한빛상사", kBothSides});
  exec(QStringLiteral(
      "UPDATE customer SET compalias = '한빛', ceoname = '홍길동', telno1 = '02-555-1234',"
      " fax = '02-555-1235', hpno = '010-1111-2222', compsn = '123-45-67890', status = '도소매',"
      " item = '잡화', loginid = 'hanbit', loginpwd = 'pw', zipcode = '04524',"
      " addr1 = '서울 중구 세종대로', addr2 = '12-3', bigo = '오후 배송', charge = '00',"
      " taxmode = 2, multypriceno = 3, sale_dc = 5, salestop = 2, limitbaln = 2000000,"
      " cust_base_buy = 100, cust_base_sale = 1000, curn_baln_buy = 130, curn_baln_sale = 1300,"
      " opendate = '2020-03-15', closedate = '2029-12-31'"));
  FrmCust_save* e = open(kModeEdit, kSupplier, QStringLiteral("C00001"));
  EXPECT_EQ(e->windowTitle(), QStringLiteral("거래처 - 『수정』"));
  // Amounts get thousands separators from four digits up: 2000000 shows as 2,000,000, 1300 as
  // 1,300, and 100 stays 100. The login stored as hanbit shows upper-cased.
  const std::pair<int, const char*> shown[] = {
      {kCustCode, "C00001"},
      {kCustName, "한빛상사"},
      {kCustAlias, "한빛"},
      {kCustCeo, "홍길동"},
      {kCustTel, "02-555-1234"},
      {kCustFax, "02-555-1235"},
      {kCustMobile, "010-1111-2222"},
      {kCustRegNo, "123-45-67890"},
      {kCustStatus, "도소매"},
      {kCustItem, "잡화"},
      {kCustLogin, "HANBIT"},
      {kCustPassword, "pw"},
      {kCustZip, "04524"},
      {kCustAddr1, "서울 중구 세종대로"},
      {kCustAddr2, "12-3"},
      {kCustMemo, "오후 배송"},
      {kCustDiscount, "5"},
      {kCustLimit, "2,000,000"},
      {kCustBaseBuy, "100"},
      {kCustBaseSale, "1,000"},
      {kCustBalnBuy, "130"},
      {kCustBalnSale, "1,300"},
  };
  // The index is streamed into each failure so a mismatch names the input.
  for (const auto& [index, text] : shown)
    EXPECT_EQ(field(e, index)->text(), QString::fromUtf8(text)) << index;
  // The stored side wins over the kSupplier passed to SetFormMode.
  EXPECT_EQ(e->tradeSide(), kBothSides);
  EXPECT_EQ(e->cmbVATType()->currentIndex(), 2);
  EXPECT_EQ(e->cmbMultyPrice()->currentIndex(), 3);
  // A stored salestop of 2 shows as the limit lift checked and the trade stop unchecked.
  EXPECT_FALSE(e->chkSaleStop()->isChecked());
  EXPECT_TRUE(e->chkFreeLimit()->isChecked());
  // The stored charge '00' resolves to the name of the user with that code.
  EXPECT_EQ(e->fbUser()->text(), QStringLiteral("관리자"));
  EXPECT_EQ(e->hdField(0)->text(), QStringLiteral("2020-03-15"));
  EXPECT_EQ(e->hdField(1)->text(), QStringLiteral("2029-12-31"));
  // The closing date is loaded even though its input is hidden.
  EXPECT_FALSE(e->hdField(1)->isVisible());
  EXPECT_FALSE(field(e, kCustBalnBuy)->isVisible());
  EXPECT_FALSE(field(e, kCustLogin)->isEnabled());
  EXPECT_FALSE(field(e, kCustPassword)->isEnabled());
  EXPECT_EQ(field(e, kCustPassword)->echoMode(), QLineEdit::Password);
  // In edit mode the code cannot be changed and automatic numbering cannot be switched on.
  EXPECT_TRUE(field(e, kCustCode)->isReadOnly());
  EXPECT_FALSE(e->chkAutoCode()->isEnabled());

  // Saving it unchanged writes it back as it was, the order ID in capitals.
  press(e, Qt::Key_F2);
  EXPECT_EQ(value(QStringLiteral("SELECT loginid FROM customer")).toString(),
            QStringLiteral("HANBIT"));
  // The sale balance and the salestop value 2 both survive the round trip unchanged.
  EXPECT_EQ(number(QStringLiteral("curn_baln_sale"), QStringLiteral("C00001")), 1300);
  EXPECT_EQ(value(QStringLiteral("SELECT salestop FROM customer")).toInt(), 2);
  EXPECT_EQ(value(QStringLiteral("SELECT charge FROM customer")).toString(), QStringLiteral("00"));
  EXPECT_EQ(seam.notices, QStringList{SavedText()});
}

// Level 7 is not among the combo's entries. Loading warns once, with the stored value in the text,
// and falls back to index 0. Saving then writes 0 over the 7.
TEST_F(CustomerEditorTest, APriceLevelNoLongerKeptShowsAsTheBasePrice) {
  addCustomer({"C00001", "한빛상사"});
  exec(QStringLiteral("UPDATE customer SET multypriceno = 7"));
  FrmCust_save* e = open(kModeEdit, kSupplier, QStringLiteral("C00001"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral(
                "존재하지 않는 다중단가가 설정되어 있습니다.\r\n\r\n기본단가로 표시하겠습니다. "
                "확인후 수정하세요.\r\n\r\n현재 설정값: 7")});
  EXPECT_EQ(e->cmbMultyPrice()->currentIndex(), 0);
  press(e, Qt::Key_F2);
  EXPECT_EQ(value(QStringLiteral("SELECT multypriceno FROM customer")).toInt(), 0);
}

// Each case pairs a side with whether the payable (buy) and receivable (sale) opening balances are
// enabled. Side 7 matches no side, so both stay disabled.
TEST_F(CustomerEditorTest, TheTradeSideOpensItsOpeningBalances) {
  const struct {
    int side;
    bool payable, receivable;
  } cases[] = {{kSupplier, true, false},
               {kCustomer, false, true},
               {kBothSides, true, true},
               {7, false, false}};
  for (const auto& c : cases) {
    FrmCust_save* e = open(kModeNew, c.side, QString());
    EXPECT_EQ(field(e, kCustBaseBuy)->isEnabled(), c.payable) << c.side;
    EXPECT_EQ(field(e, kCustBaseSale)->isEnabled(), c.receivable) << c.side;
    // Deleting the editor here also nulls m_editor, so each case starts fresh.
    delete e;
  }
  // Switching keeps what a disabled balance holds, and saves it.
  FrmCust_save* e = open(kModeNew, kBothSides, QStringLiteral("거래처"));
  type(e, kCustBaseBuy, QStringLiteral("300"));
  // Setting the combo index fires the same side change a user's pick would.
  e->cmbField()->setCurrentIndex(kCustomer);
  EXPECT_FALSE(field(e, kCustBaseBuy)->isEnabled());
  EXPECT_EQ(field(e, kCustBaseBuy)->text(), QStringLiteral("300"));
  press(e, Qt::Key_F2);
  // 000001 is the first automatic code on an empty table. The 300 typed before the switch is
  // stored although its input was disabled.
  EXPECT_EQ(number(QStringLiteral("cust_base_buy"), QStringLiteral("000001")), 300);
}

// Stop set after lift clears the lift and disables the limit amount. Lift set again clears the
// stop and re-enables the amount.
TEST_F(CustomerEditorTest, TradeStopAndLimitLiftExcludeEachOther) {
  FrmCust_save* e = open(kModeNew, kCustomer, QString());
  e->chkFreeLimit()->click();
  e->chkSaleStop()->click();
  EXPECT_TRUE(e->chkSaleStop()->isChecked());
  EXPECT_FALSE(e->chkFreeLimit()->isChecked());
  EXPECT_FALSE(field(e, kCustLimit)->isEnabled());
  e->chkFreeLimit()->click();
  EXPECT_FALSE(e->chkSaleStop()->isChecked());
  EXPECT_TRUE(field(e, kCustLimit)->isEnabled());

  // The help mark is found by object name and raises exactly one box, checked only by its opening
  // heading.
  click(e, QStringLiteral("bntHelpmark(0)"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes.first().text.startsWith(QStringLiteral("『한도금액』이란?\r\n\r\n")));
}

TEST_F(CustomerEditorTest, APresetOrTypedNameGivesItsShortName) {
  // The company-form markers, in both the bracketed and the circled form and wherever they stand,
  // are left out of the short name.
  FrmCust_save* e = open(kModeNew, kCustomer, QStringLiteral("(주)한빛㈜상사"));
  EXPECT_EQ(e->windowTitle(), QStringLiteral("거래처 - 『신규입력』"));
  EXPECT_EQ(field(e, kCustName)->text(), QStringLiteral("(주)한빛㈜상사"));
  EXPECT_EQ(field(e, kCustAlias)->text(), QStringLiteral("한빛상사"));
  type(e, kCustName, QStringLiteral("(유)대한"));
  // The short name is recomputed when focus leaves the name field, here by tabbing to the CEO
  // input.
  field(e, kCustCeo)->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field(e, kCustAlias)->text(), QStringLiteral("대한"));
}

// F2 straight after typing the name, the focus still in the name field:
// the short name comes from the name as it would on leaving the field.
TEST_F(CustomerEditorTest, SavedStraightAfterTheNameTheShortNameFollowsIt) {
  addCustomer({"C00001", "옛이름상사"});
  exec(QStringLiteral("UPDATE customer SET compalias = '옛이름'"));
  const struct {
    const char* what;
    int mode;
    const char* param;
    const char* code;
    const char* name;
    const char* stored;  // name and short name
  } cases[] = {
      {"a new customer", kModeNew, "", "000001", "(주)새빛상사", "(주)새빛상사/새빛상사"},
      {"a stored one renamed", kModeEdit, "C00001", "C00001", "한결상회㈜", "한결상회㈜/한결상회"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared per case so boxes from the previous case don't count.
    seam.clear();
    FrmCust_save* e = open(c.mode, kCustomer, QString::fromLatin1(c.param));
    type(e, kCustName, QString::fromUtf8(c.name));
    // Guards the premise: focus never left the name field before F2.
    ASSERT_TRUE(field(e, kCustName)->hasFocus());
    press(e, Qt::Key_F2);
    // No box at all means the save raised no complaint about a missing short name.
    EXPECT_EQ(seam.boxTexts(), QStringList());
    // In the edit case the stored short name is replaced by the one derived from the new name.
    EXPECT_EQ(value(QStringLiteral("SELECT compname || '/' || compalias FROM customer"
                                   " WHERE code = ?"),
                    {QString::fromLatin1(c.code)})
                  .toString(),
              QString::fromUtf8(c.stored));
    delete e;
  }
}

TEST_F(CustomerEditorTest, ACodeTypedByHandIsCompletedOrRefused) {
  addCustomer({"AB0003", "에이비"});
  addCustomer({"000007", "칠"});
  FrmCust_save* e = open(kModeNew, kCustomer, QString());
  // Automatic numbering is switched off if it starts on, so the code input accepts typing.
  if (e->chkAutoCode()->isChecked()) e->chkAutoCode()->click();
  EXPECT_FALSE(field(e, kCustCode)->isReadOnly());
  // Worked cases: "ab" is upper-cased and continues from the stored AB0003 to AB0004. Empty
  // continues from the stored numeric 000007 to 000008. "XY" has no stored code with that prefix,
  // so it starts at XY0001.
  const std::pair<const char*, const char*> cases[] = {
      {"ab", "AB0004"}, {"", "000008"}, {"XY", "XY0001"}};
  for (const auto& [typed, completed] : cases) {
    type(e, kCustCode, QString::fromUtf8(typed));
    field(e, kCustName)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field(e, kCustCode)->text(), QString::fromUtf8(completed)) << typed;
  }
  type(e, kCustCode, QStringLiteral("AB0003"));
  field(e, kCustName)->setFocus(Qt::TabFocusReason);
  // A typed code that already exists is refused with one box naming it.
  EXPECT_EQ(seam.boxTexts(), QStringList{CodeExistsText(QStringLiteral("AB0003"))});
  QCoreApplication::processEvents();  // the field takes the focus back
  EXPECT_TRUE(field(e, kCustCode)->hasFocus());
  delete e;

  // A stored customer's code takes no key.
  seam.clear();
  e = open(kModeEdit, kSupplier, QStringLiteral("AB0003"));
  field(e, kCustCode)->setFocus(Qt::MouseFocusReason);
  // In edit mode any key in the code raises a box and the code stays as loaded.
  QTest::keyClick(field(e, kCustCode), Qt::Key_Z);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
  EXPECT_EQ(field(e, kCustCode)->text(), QStringLiteral("AB0003"));
}

TEST_F(CustomerEditorTest, TheNextCustomerKeepsItsSidePersonInChargeAndTradeStop) {
  FrmCust_save* e = open(kModeNew, kSupplier, QString());
  // Continue-add keeps the window open after each save and clears it for the next entry.
  e->chkContinueAdd()->setChecked(true);
  type(e, kCustName, QStringLiteral("첫째"));
  type(e, kCustAlias, QStringLiteral("첫째"));
  type(e, kCustBaseBuy, QStringLiteral("500"));
  e->cmbVATType()->setCurrentIndex(1);
  e->cmbMultyPrice()->setCurrentIndex(2);
  e->hdField(0)->setText(QStringLiteral("2024-01-02"));
  e->fbUser()->nameBox()->setFocus();
  // The person in charge is picked by typing the user's name and pressing Enter, which resolves it
  // to code 00.
  typeText(e->fbUser()->nameBox(), QStringLiteral("관리자"));
  QTest::keyClick(e->fbUser()->nameBox(), Qt::Key_Return);
  ASSERT_EQ(e->fbUser()->code(), QStringLiteral("00"));
  e->chkSaleStop()->click();
  press(e, Qt::Key_F2);
  // AddedRec joins the new code and name with a NUL character.
  ASSERT_EQ(e->AddedRec(), QStringLiteral("000001") + QChar(0) + QStringLiteral("첫째"));
  EXPECT_TRUE(e->isVisible());

  // Cleared for the next one…
  for (const int index : {kCustCode, kCustName, kCustAlias})
    EXPECT_TRUE(field(e, index)->text().isEmpty()) << index;
  // A cleared balance reads "0", not empty.
  EXPECT_EQ(field(e, kCustBaseBuy)->text(), QStringLiteral("0"));
  EXPECT_EQ(e->cmbVATType()->currentIndex(), 0);
  EXPECT_EQ(e->cmbMultyPrice()->currentIndex(), 0);
  EXPECT_TRUE(e->hdField(0)->text().isEmpty());
  // …but for what the user usually keeps.
  EXPECT_EQ(e->tradeSide(), kSupplier);
  EXPECT_EQ(e->fbUser()->code(), QStringLiteral("00"));
  EXPECT_TRUE(e->chkSaleStop()->isChecked());
  EXPECT_FALSE(field(e, kCustLimit)->isEnabled());
  EXPECT_TRUE(field(e, kCustName)->hasFocus());

  type(e, kCustName, QStringLiteral("둘째"));
  type(e, kCustAlias, QStringLiteral("둘째"));
  press(e, Qt::Key_F2);
  EXPECT_EQ(e->AddedRec(), QStringLiteral("000002") + QChar(0) + QStringLiteral("둘째"));
  // Concatenated per row: charge "00", then "10", which is the trade stop flag and the part
  // carried over from the kept supplier side.
  EXPECT_EQ(value(QStringLiteral("SELECT charge || salestop || part FROM customer"
                                 " WHERE code = '000002'"))
                .toString(),
            QStringLiteral("0010"));
}

// btnClose only hides the window. No row is written, AddedRec stays empty and no transaction is
// left open.
TEST_F(CustomerEditorTest, ClosingWritesNothing) {
  FrmCust_save* e = open(kModeNew, kCustomer, QString());
  type(e, kCustName, QStringLiteral("안 저장"));
  type(e, kCustAlias, QStringLiteral("안 저장"));
  click(e, QStringLiteral("btnClose"));
  EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(e->AddedRec().isEmpty());
  EXPECT_EQ(count(QStringLiteral("customer")), 0);
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
