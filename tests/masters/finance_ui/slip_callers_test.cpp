// What the receipt, payment and cash-book slips will find here, driven
// from a window standing in for them: the bill editor records a bill with
// the slip's customer, date and side and calls the slip back; the bank and
// card editors register on the spot; the pickers hand back their Result.
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "finance_windows_fixture.h"
#include "masters/finance/bankbook_store.h"
#include "masters/finance/billnote_store.h"
#include "masters/finance/crcard_store.h"
#include "masters/finance/ui/FrmAcnt_sel.h"
#include "masters/finance/ui/FrmBBook_save.h"
#include "masters/finance/ui/FrmBNote_save.h"
#include "masters/finance/ui/FrmBNote_sel.h"
#include "masters/finance/ui/FrmCRCard_save.h"
#include "masters/finance/ui/FrmSTL_sel.h"
#include "masters/finance/ui/FrmSaleType_sel.h"
#include "masters/finance/ui/finance_select.h"
#include "platform/ui/SpreadGrid.h"
#include "slip_stand_in.h"

namespace {

class SlipCallersTest : public FinanceWindowsTest {
 protected:
  // The bill editor as the receipt (side 1) or payment (side 0) slip opens
  // it for a number typed on the slip.
  void recordBill(int side, const QString& number, const QString& amount, int kind) {
    FrmBNote_save editor;
    editor.SetFormMode(MasterEditForm::kModeNew, &slip, QString());
    editor.htField(kBNoteNumber)->setText(number);
    editor.htField(kBNoteAmount)->setText(amount);
    // These set the hidden customer code and deal date directly, standing in for the slip; the
    // side radio and the kind combo take the passed values before the modal loop starts.
    editor.m_sCCode = QStringLiteral("000123");
    editor.m_sDealDate = QStringLiteral("2026-12-10");
    editor.optNoteSubType(side)->setChecked(true);
    editor.cboType()->selectCode(kind);
    // Blocks until the dialog handler queued with then() has done its work and the dialog has
    // closed.
    ShowModal(&editor);
  }
  // Reads one column of the stored bill. The number is bound as a parameter, while the column name
  // is pasted into the query text.
  static QVariant bill(const char* column, const QString& number) {
    return value(
        QStringLiteral("SELECT %1 FROM billnote WHERE code = ?").arg(QLatin1String(column)),
        {number});
  }

  // Passed to each editor as its caller; its calls list grows by one entry for each callback made.
  SlipStandIn slip;
};

TEST_F(SlipCallersTest, ABillIsRecordedWithTheSlipsCustomerDateAndSideAndTheSlipIsCalledBack) {
  then([](QDialog* d) {
    auto* e = static_cast<FrmBNote_save*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("어음(수표) - 『신규입력』"));
    EXPECT_FALSE(e->chkContinueAdd()->isVisible());
    // Both dates start at today.
    EXPECT_EQ(e->hdField(0)->text(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(e->hdField(1)->text(), QStringLiteral("2026-12-12"));
    // The amount recordBill typed as 1500000 is shown with group separators, 1,500,000.
    EXPECT_EQ(field(d, kBNoteAmount)->text(), QStringLiteral("1,500,000"));
    e->hdField(0)->setText(QStringLiteral("2027-03-31"));
    // The apostrophes in the bank, the issuer and the number check that a quote typed by the user
    // is stored and read back unchanged.
    e->cmbBank()->setEditText(QStringLiteral("국민'은행"));
    type(d, kBNoteIssuer, QStringLiteral("오'닐상사"));
    // F2 saves, and because continue-add is hidden for a slip, the dialog then closes.
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  recordBill(1, QStringLiteral("가'123"), QStringLiteral("1500000"), 2);
  const QString number = QStringLiteral("가'123");
  // The customer and deal date come from the values recordBill set on the editor, not from any
  // field the user filled.
  EXPECT_EQ(bill("ccode", number).toString(), QStringLiteral("000123"));
  EXPECT_EQ(bill("dealdate", number).toString(), QStringLiteral("2026-12-10"));
  // part is the side passed to recordBill (1, receipt), type is the kind code (2).
  EXPECT_EQ(bill("part", number).toInt(), 1);
  EXPECT_EQ(bill("type", number).toInt(), 2);
  EXPECT_EQ(bill("ocode", number).toInt(), 1);
  EXPECT_EQ(bill("bkname", number).toString(), QStringLiteral("국민'은행"));
  // The issue date was left as it started, while only the due date was changed, so the two dates
  // are stored separately.
  EXPECT_EQ(bill("issuedate", number).toString(), QStringLiteral("2026-12-12"));
  ASSERT_EQ(slip.calls.size(), 1);
  EXPECT_EQ(slip.calls[0].method, QStringLiteral("SyncUpdateBNote"));
  // Mode 1 is the new-record callback. The read list follows SlipStandIn::SyncUpdateBNote's order,
  // with the amount as displayed and the empty remarks in fourth place.
  EXPECT_EQ(slip.calls[0].mode, 1);
  EXPECT_EQ(slip.calls[0].read,
            (QStringList{number, QStringLiteral("1,500,000"), QStringLiteral("오'닐상사"),
                         QString(), QStringLiteral("2027-03-31")}));

  // From a payment: issued.
  then([](QDialog* d) { pressF2(d); });
  // This second save adds calls[1], so the edit below becomes calls[2].
  recordBill(0, QStringLiteral("당좌-9"), QStringLiteral("300"), 3);
  EXPECT_EQ(bill("part", QStringLiteral("당좌-9")).toInt(), 0);
  EXPECT_EQ(bill("type", QStringLiteral("당좌-9")).toInt(), 3);

  // The bill the slip shows, changed: its number and side stay.
  then([this, number](QDialog* d) {
    auto* e = static_cast<FrmBNote_save*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("어음(수표) - 『수정』"));
    EXPECT_EQ(e->cmbBank()->currentText(), QStringLiteral("국민'은행"));
    EXPECT_EQ(e->cboType()->code().toInt(), 2);
    EXPECT_TRUE(e->optNoteSubType(1)->isChecked());
    EXPECT_FALSE(e->optNoteSubType(0)->isEnabled());
    EXPECT_TRUE(field(d, kBNoteNumber)->isReadOnly());
    // A key typed into the read-only number field raises one message box and leaves the text as it
    // was.
    QTest::keyClick(field(d, kBNoteNumber), Qt::Key_X);
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("어음번호는 수정할 수 없습니다.")});
    EXPECT_EQ(field(d, kBNoteNumber)->text(), number);
    type(d, kBNoteAmount, QStringLiteral("1600000"));
    type(d, kBNoteMemo, QStringLiteral("연장"));
    pressF2(d);
  });
  FrmBNote_save editor;
  // Edit mode loads the stored bill by the number passed here.
  editor.SetFormMode(MasterEditForm::kModeEdit, &slip, number);
  ShowModal(&editor);
  EXPECT_DOUBLE_EQ(bill("amount", number).toDouble(), 1600000);
  EXPECT_EQ(bill("part", number).toInt(), 1);
  ASSERT_EQ(slip.calls.size(), 3);
  // Mode 2 is the update callback, and the remarks typed in the editor arrive as the fourth value
  // read.
  EXPECT_EQ(slip.calls[2].mode, 2);
  EXPECT_EQ(slip.calls[2].read.at(3), QStringLiteral("연장"));
}

TEST_F(SlipCallersTest, ABillNumberStoredAlreadyIsRefusedWhenLeftAndWhenSaved) {
  // The stored bill N-1, with amount 5, is what the typed number collides with.
  exec(QStringLiteral("INSERT INTO billnote (code, ocode, part, amount) VALUES ('N-1', 1, 1, 5)"));
  then([this](QDialog* d) {
    type(d, kBNoteNumber, QStringLiteral("N-1"));
    // Leaving the field by Tab runs the duplicate check; processEvents lets queued handling finish
    // before the boxes are compared.
    QTest::keyClick(field(d, kBNoteNumber), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral("『N-1』는 이미 존재하는 어음번호입니다.")});
    EXPECT_TRUE(field(d, kBNoteNumber)->hasFocus());
    // Clearing the recorded boxes separates the save check's message from the one raised on
    // leaving the field.
    seam.clear();
    pressF2(d);
    // Saving repeats the check with different wording and keeps the dialog open.
    EXPECT_EQ(seam.boxTexts().last(), QStringLiteral("『N-1』는 이미 존재하는 코드입니다."));
    EXPECT_TRUE(d->isVisible());
    click(d, QStringLiteral("btnClose"));
  });
  // An empty number lets the user type the colliding one.
  recordBill(1, QString(), QStringLiteral("100"), 1);
  // The refused save made no callback, kept the stored amount at 5 and left no transaction open.
  EXPECT_TRUE(slip.calls.isEmpty());
  EXPECT_DOUBLE_EQ(bill("amount", QStringLiteral("N-1")).toDouble(), 5);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(SlipCallersTest, AnAccountOrCardRegisteredOnTheSpotIsReadFromTheEditorsFields) {
  // An existing bankbook code of 99 makes the next automatic code 100, one digit longer than the
  // codes before it.
  exec(QStringLiteral(
      "INSERT INTO bankbook (code, ocode, bkname, number) VALUES (99, 2, '지점', '9')"));
  then([](QDialog* d) {
    type(d, kBBookNumber, QStringLiteral("110-22-333"));
    type(d, kBBookBank, QStringLiteral("국민"));
    type(d, kBBookName, QStringLiteral("운영 자금"));
    pressF2(d);
  });
  FrmBBook_save account;
  account.SetFormMode(MasterEditForm::kModeNew, &slip, QString());
  // Opened for a slip, the editor hides continue-add, so F2 closes it after one save.
  EXPECT_FALSE(account.chkContinueAdd()->isVisible());
  ShowModal(&account);
  then([](QDialog* d) {
    type(d, kCardName, QStringLiteral("비씨카드"));
    pressF2(d);
  });
  FrmCRCard_save card;
  card.SetFormMode(MasterEditForm::kModeNew, &slip, QString());
  ShowModal(&card);
  ASSERT_EQ(slip.calls.size(), 2);
  // The automatic code past two digits reaches the slip whole.
  EXPECT_EQ(slip.calls[0].read,
            (QStringList{QStringLiteral("100"), QStringLiteral("국민"), QStringLiteral("운영 자금"),
                         QStringLiteral("110-22-333")}));
  // AddedRec joins the new code and the account number with kNul.
  EXPECT_EQ(account.AddedRec(), QStringLiteral("100") + kNul + QStringLiteral("110-22-333"));
  // With no cards stored, the card gets code 1 and is read as code, then name.
  EXPECT_EQ(slip.calls[1].read, (QStringList{QStringLiteral("1"), QStringLiteral("비씨카드")}));
  EXPECT_EQ(card.AddedRec(), QStringLiteral("1") + kNul + QStringLiteral("비씨카드"));
}

TEST_F(SlipCallersTest, EachPickerHandsBackItsResultInItsOwnShape) {
  exec(QStringLiteral(
      "INSERT INTO billnote (code, ocode, part, amount, publisher, expiredate, bigo) VALUES"
      " ('A-1', 1, 1, 1500000, '오닐', '2027-03-31', ''), ('A-2', 2, 0, 10, '', '', '메모')"));
  exec(QStringLiteral("INSERT INTO accounts (code, name, section) VALUES (5, '교통비', 1)"));
  exec(
      QStringLiteral("INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES"
                     " (3, 1, '국민', '110', '운영 자금')"));
  exec(QStringLiteral("INSERT INTO saletype (code, name) VALUES (2, '샘플출고')"));

  // FindRecords returns the number of matches; with one match, Result is filled without the picker
  // being shown.
  FrmBNote_sel bills;
  ASSERT_EQ(bills.FindRecords(QStringLiteral("A-1")), 1);
  // Five fields, four separators, the last one even with empty remarks.
  EXPECT_EQ(bills.Result(), QStringLiteral("A-1") + kNul + QStringLiteral("1500000") + kNul +
                                QStringLiteral("오닐") + kNul + QStringLiteral("2027-03-31") +
                                kNul);
  // The account and means pickers join their values with spaces, while the sale-type picker joins
  // them with kNul.
  FrmAcnt_sel accounts;
  ASSERT_EQ(accounts.FindRecords(QStringLiteral("교통")), 1);
  EXPECT_EQ(accounts.Result(), QStringLiteral("5 교통비"));
  FrmSTL_sel means;
  ASSERT_EQ(means.FindRecords(QStringLiteral("운영")), 1);
  EXPECT_EQ(means.Result(), QStringLiteral("3 2 국민 운영 자금"));
  FrmSaleType_sel types;
  ASSERT_EQ(types.FindRecords(QStringLiteral("샘플")), 1);
  EXPECT_EQ(types.Result(), QStringLiteral("2") + kNul + QStringLiteral("샘플출고"));

  // SelectBillNote: the fields after the number; nothing found is silent.
  QString code;
  // With one match, the number goes into code, and the other four fields come back each followed
  // by kNul, as in the bill picker's Result without its leading number.
  EXPECT_EQ(SelectBillNote(QStringLiteral("A-1"), code, &slip, 0),
            QStringLiteral("1500000") + kNul + QStringLiteral("오닐") + kNul +
                QStringLiteral("2027-03-31") + kNul);
  EXPECT_EQ(code, QStringLiteral("A-1"));
  // A miss clears code and returns empty without a message box, as the last check of this test
  // confirms.
  EXPECT_EQ(SelectBillNote(QStringLiteral("B-9"), code, &slip, 0), QString());
  EXPECT_EQ(code, QString());
  // Because A matches both bills, the picker opens; row 2 is A-2, chosen with Return.
  then([](QDialog* d) {
    auto* grid = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    grid->setActiveCell(2, 1);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
  });
  // A-2's empty issuer and due date leave separators side by side: 10, kNul, kNul, kNul, then the
  // remarks.
  EXPECT_EQ(SelectBillNote(QStringLiteral("A"), code, &slip, 0),
            QStringLiteral("10") + kNul + kNul + kNul + QStringLiteral("메모"));
  EXPECT_EQ(code, QStringLiteral("A-2"));
  // Closing the picker without a choice gives an empty result and clears code.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  EXPECT_EQ(SelectBillNote(QStringLiteral("A"), code, &slip, 0), QString());
  EXPECT_EQ(code, QString());
  // None of the SelectBillNote calls showed a message box, whether the bill was found, picked or
  // missed.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
