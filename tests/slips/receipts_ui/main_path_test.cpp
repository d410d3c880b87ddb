// What a user does from the main window: receipts and payments by every
// settlement means, one after another with continue-add, cards and bank
// books registered on the spot, a new bill recorded from the slip.
#include <QRadioButton>

#include "masters/finance/bankbook_store.h"
#include "masters/finance/billnote_store.h"
#include "masters/finance/crcard_store.h"
#include "masters/finance/ui/FrmBNote_save.h"
#include "platform/interaction.h"
#include "recv_windows_fixture.h"

namespace {

class MainPathTest : public RecvWindowsTest {
 protected:
  // Reads a column of the row of the given type, with the table and column pasted into the SQL; if
  // several rows share a type, the first one the database returns is used.
  static QString stored(const QString& table, const char* column, int type) {
    return value(
               QStringLiteral("SELECT %1 FROM %2 WHERE type = ?").arg(QLatin1String(column), table),
               {type})
        .toString();
  }
  // F2 saves whichever slip or editor receives the key.
  static void save(QWidget* w) { press(w, Qt::Key_F2); }
};

TEST_F(MainPathTest, AReceiptByEveryMeansOneAfterAnotherFromTheMenu) {
  // A is owed 50,000 and owes 20,000, so the net 30,000 is what the cash receipt offers.
  exec(
      QStringLiteral("UPDATE customer SET curn_baln_sale = 50000, curn_baln_buy = 20000"
                     " WHERE code = '000001'"));
  startMain();
  // Queued for the slip that mnuDeposite opens; each later then inside it queues a script for the
  // next editor.
  then([this](QDialog* d) {
    auto* w = static_cast<FrmSlip_recv*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("입금전표 - 『등록』"));
    EXPECT_TRUE(w->chkContinueAdd()->isVisible());
    EXPECT_TRUE(w->chkContinueAdd()->isChecked());
    EXPECT_TRUE(cust(w)->nameBox()->hasFocus());

    // Cash: the whole balance is offered.
    pickPartner(w, QStringLiteral("가나"));
    EXPECT_EQ(cust(w)->code(), QStringLiteral("000001"));
    EXPECT_EQ(field(w, 2)->text(), QStringLiteral("30,000"));
    EXPECT_EQ(balancesShown(w), (QStringList{"30,000 ", "30,000 ", "0 "}));
    shot(w, QStringLiteral("menu_receipt_cash"));
    save(w);
    // With continue-add checked, the save keeps the window open on an empty slip of the same side.
    EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
    // Continue-add: a new slip of the same side.
    EXPECT_EQ(cust(w)->code(), QString());
    EXPECT_EQ(balancesShown(w), (QStringList{"0 ", "0 ", "0 "}));

    // A bill that is not recorded yet: asked, recorded, shown.
    pickPartner(w, QStringLiteral("000001"));
    type(w, 2, QStringLiteral("15000"));
    // Means 2 is the bill; a number not on file raises the register question when Enter is
    // pressed.
    chooseMeans(w, 2);
    type(w, 6, QStringLiteral("가'-1"));
    seam.answer(vbYes);
    // Takes a screenshot of the slip while the question box is up.
    seam.onBox = [w](const ScriptedSeam::Box&) { shot(w, QStringLiteral("bill_question")); };
    // The editor opens with the slip's number and amount, receipt subtype 1 and bill type 1. The
    // due date and issuer typed here come back on the slip's panels.
    then([](QDialog* e) {
      auto* editor = static_cast<FrmBNote_save*>(e);
      EXPECT_EQ(field(e, kBNoteNumber)->text(), QStringLiteral("가'-1"));
      EXPECT_EQ(field(e, kBNoteAmount)->text(), QStringLiteral("15,000"));
      EXPECT_TRUE(editor->optNoteSubType(1)->isChecked());
      EXPECT_EQ(editor->cboType()->code().toInt(), 1);
      editor->hdField(0)->setText(QStringLiteral("2027-03-31"));
      type(e, kBNoteIssuer, QStringLiteral("오'닐"));
      press(e, Qt::Key_F2);
    });
    QTest::keyClick(field(w, 6), Qt::Key_Return);
    seam.onBox = nullptr;
    EXPECT_EQ(seam.boxTexts().last(),
              QStringLiteral("『가'-1』와 동일한 어음을 찾을 수 없습니다.\r\n\r\n"
                             "어음을 신규등록하시겠습니까?"));
    EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(0)")), QStringLiteral("15,000 "));
    EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(1)")), QStringLiteral("2027-03-31"));
    EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(2)")), QStringLiteral(" 오'닐"));
    shot(w, QStringLiteral("menu_receipt_bill"));
    save(w);

    // A card registered on the spot; its fee and settlement day offered.
    pickPartner(w, QStringLiteral("000001"));
    // 10,001 at the card's 2.5% fee is 250.025, which is shown as 250.
    type(w, 2, QStringLiteral("10001"));
    chooseMeans(w, 5);
    then([](QDialog* e) {
      type(e, kCardName, QStringLiteral("비씨카드"));
      type(e, kCardFee, QStringLiteral("2.5"));
      type(e, kCardSetDay, QStringLiteral("3"));
      press(e, Qt::Key_F2);
    });
    // With means 5 this button registers a new card here; with means 6, further down, it registers
    // a bank book.
    click(w, QStringLiteral("btnNewCRcard"));
    EXPECT_EQ(combo(w, "cmbCRCard")->currentText(), QStringLiteral("비씨카드"));
    EXPECT_TRUE(combo(w, "cmbCRCard")->hasFocus());
    combo(w, "cmbCRCard")->hidePopup();
    // Tabbing out of the combo fills the fee and the settlement date from the chosen card.
    QTest::keyClick(combo(w, "cmbCRCard"), Qt::Key_Tab);
    EXPECT_EQ(field(w, 4)->text(), QStringLiteral("250"));
    // Saturday 2026-12-12 + 3 days is a Tuesday.
    EXPECT_EQ(w->hdField(1)->text(), QStringLiteral("2026-12-15"));
    shot(w, QStringLiteral("menu_receipt_card"));
    save(w);

    // A bank book registered on the spot.
    pickPartner(w, QStringLiteral("다라"));
    type(w, 2, QStringLiteral("7000"));
    chooseMeans(w, 6);
    then([](QDialog* e) {
      type(e, kBBookNumber, QStringLiteral("110-22-333"));
      type(e, kBBookBank, QStringLiteral("국민"));
      type(e, kBBookName, QStringLiteral("운영 자금"));
      press(e, Qt::Key_F2);
    });
    click(w, QStringLiteral("btnNewCRcard"));
    // The new book is listed as bank, name and number in parentheses, and that same text is stored
    // as submemo.
    EXPECT_EQ(combo(w, "cmbBBook")->currentText(), QStringLiteral("국민 운영 자금(110-22-333)"));
    // For a bank book the fee is typed by hand, 500, and stored in fee.
    type(w, 4, QStringLiteral("500"));
    shot(w, QStringLiteral("menu_receipt_bank"));
    save(w);

    // A cheque goes without a number.
    pickPartner(w, QStringLiteral("다라"));
    type(w, 2, QStringLiteral("3000"));
    // Means 3, the cheque, saves with an empty subcode.
    chooseMeans(w, 3);
    save(w);
    // Five slips and the three editors.
    EXPECT_EQ(seam.notices.size(), 8);
    click(w, QStringLiteral("btnClose"));
  });
  main->RunMenuCommand(QStringLiteral("mnuDeposite"));
  // Only the slip and its three editors opened; no picker or list was needed.
  EXPECT_EQ(shown,
            (QStringList{"FrmSlip_recv", "FrmBNote_save", "FrmCRCard_save", "FrmBBook_save"}));

  const QString receive = QStringLiteral("receive");
  EXPECT_EQ(count(receive), 5);
  EXPECT_EQ(stored(receive, "amount", 1), QStringLiteral("30000"));
  EXPECT_EQ(stored(receive, "submemo", 2), QStringLiteral("가'-1"));
  EXPECT_EQ(stored(receive, "fee", 5), QStringLiteral("250"));
  EXPECT_EQ(stored(receive, "expiredate", 5), QStringLiteral("2026-12-15"));
  EXPECT_EQ(stored(receive, "submemo", 5), QStringLiteral("비씨카드"));
  EXPECT_EQ(stored(receive, "submemo", 6), QStringLiteral("국민 운영 자금(110-22-333)"));
  EXPECT_EQ(stored(receive, "fee", 6), QStringLiteral("500"));
  EXPECT_EQ(stored(receive, "subcode", 3), QString());
  // The bill recorded from a receipt is part 1, type 1, belongs to partner A and carries the
  // slip's date, 2026-12-12.
  EXPECT_EQ(value(QStringLiteral("SELECT ccode || ' ' || dealdate FROM billnote"
                                 " WHERE code = ? AND part = 1 AND type = 1"),
                  {QStringLiteral("가'-1")}),
            QStringLiteral("000001 2026-12-12"));
  // 50,000 − 20,000 − 30,000 − 15,000 − 10,001; B 7,000 + 3,000.
  EXPECT_EQ(balances("000001"), QStringLiteral("20000 -5001"));
  EXPECT_EQ(balances("000002"), QStringLiteral("0 -10000"));
  // No transaction is left open after the run.
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(MainPathTest, APaymentFromTheMenuPostsToThePayableWithoutCardOffers) {
  // Card 4 has a 3% fee and a 2-day settlement, and a payment takes up neither of them.
  exec(QStringLiteral("INSERT INTO crcard (code, name, fee, setday) VALUES (4, '국민카드', 3, 2)"));
  exec(QStringLiteral("UPDATE customer SET curn_baln_buy = 80000 WHERE code = '000002'"));
  startMain();
  then([this](QDialog* d) {
    auto* w = static_cast<FrmSlip_recv*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("출금전표 - 『등록』"));
    pickPartner(w, QStringLiteral("다라"));
    // B's payable of 80,000 is shown before anything is typed.
    EXPECT_EQ(balancesShown(w), (QStringList{"80,000 ", "80,000 ", "0 "}));
    type(w, 2, QStringLiteral("50000"));
    chooseMeans(w, 5);
    // The first entry of the card list, here the only card, is chosen; Tab then leaves the combo.
    combo(w, "cmbCRCard")->setCurrentIndex(0);
    QTest::keyClick(combo(w, "cmbCRCard"), Qt::Key_Tab);
    // The statement of the card company says what a payment cost.
    EXPECT_EQ(field(w, 4)->text(), QStringLiteral("0"));
    EXPECT_EQ(w->hdField(1)->text(), QString());
    type(w, 4, QStringLiteral("1500"));
    w->hdField(1)->setText(QStringLiteral("2026-12-20"));
    shot(w, QStringLiteral("menu_payment_card"));
    press(w, Qt::Key_F2);
  });
  main->RunMenuCommand(QStringLiteral("mnuPayment"));
  // The payable goes from 80,000 to 30,000 after the 50,000 payment, and the receivable stays 0.
  EXPECT_EQ(balances("000002"), QStringLiteral("30000 0"));
  EXPECT_EQ(stored(QStringLiteral("payment"), "fee", 5), QStringLiteral("1500"));
  EXPECT_EQ(stored(QStringLiteral("payment"), "expiredate", 5), QStringLiteral("2026-12-20"));
  // regucode carries the fixture's user "00".
  EXPECT_EQ(stored(QStringLiteral("payment"), "regucode", 5), QStringLiteral("00"));
}

}  // namespace

namespace {

// The keyboard alone: Enter moves from field to field, F2 saves.
TEST_F(MainPathTest, AReceiptTypedWithTheKeyboardAlone) {
  FrmSlip_recv* w = openSlip(1, 1);
  showSlip();
  // A dropped list takes the keys while it is open.
  const auto key = [w](int k) {
    // While a dropdown is open, keys go to the focused widget; otherwise press sends them to the
    // slip. processEvents lets each focus move settle before the next check.
    if (QApplication::activePopupWidget())
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
    else
      press(w, k);
    QCoreApplication::processEvents();
  };
  const auto typeHere = [w](const QString& text) {
    typeText(QApplication::focusWidget(), text);
    QCoreApplication::processEvents();
  };
  ASSERT_TRUE(cust(w)->nameBox()->hasFocus());
  typeHere(QStringLiteral("다라"));
  key(Qt::Key_Return);
  // Enter in the name box resolves "다라" to B and moves focus to the means combo.
  EXPECT_EQ(cust(w)->code(), QStringLiteral("000002"));
  // The means drop down as they are reached; Down and Enter choose 어음.
  ASSERT_TRUE(combo(w, "cmbCashType")->hasFocus());
  key(Qt::Key_Down);
  key(Qt::Key_Return);
  // The list closed, Enter moves on.
  key(Qt::Key_Return);
  // Code 2 is the bill means, 어음.
  EXPECT_EQ(combo(w, "cmbCashType")->code().toInt(), 2);
  ASSERT_TRUE(field(w, 2)->hasFocus());
  typeHere(QStringLiteral("12000"));
  key(Qt::Key_Return);
  // The discount is skipped as designed: the staff user, then the memo.
  ASSERT_TRUE(control<ucFindBox>(w, QStringLiteral("fbUser"))->nameBox()->hasFocus());
  key(Qt::Key_Tab);
  ASSERT_TRUE(field(w, 13)->hasFocus());
  typeHere(QStringLiteral("memo"));
  key(Qt::Key_Return);
  ASSERT_TRUE(field(w, 6)->hasFocus());
  // The bill is inserted only now, just before its number is typed, so the lookup on Enter finds
  // it and fills the amount panel.
  exec(QStringLiteral(
      "INSERT INTO billnote (code, ocode, part, amount) VALUES ('B-7', 1, 1, 12000)"));
  typeHere(QStringLiteral("B-7"));
  key(Qt::Key_Return);
  EXPECT_EQ(caption(w, QStringLiteral("pnlNoteInfo(0)")), QStringLiteral("12,000 "));
  key(Qt::Key_F2);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료가 저장되었습니다.")});
  // The bill number is stored in subcode and the memo field in bigo.
  EXPECT_EQ(value(QStringLiteral("SELECT subcode || ' ' || bigo FROM receive")).toString(),
            QStringLiteral("B-7 memo"));
  // Only the receivable moves, by the 12,000 received.
  EXPECT_EQ(balances("000002"), QStringLiteral("0 -12000"));
}

}  // namespace
