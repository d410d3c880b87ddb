// The receipt and payment list: found from the slip by date and partner,
// a row chosen for change, F4 deleting with the postings given back, and
// what happens when another workstation got there first.
#include <memory>

#include "business/closed_month.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "recv_windows_fixture.h"
#include "test_database.h"

namespace {

class ListWindowTest : public RecvWindowsTest {
 protected:
  // Another workstation on the same database.
  std::unique_ptr<db::Connection> otherWorkstation() {
    std::unique_ptr<db::Connection> conn;
    // With no server database set, the second connection opens the file dbMain.db; otherwise it
    // connects to the test server. Either way, its writes come from outside the windows under
    // test.
    if (serverDatabase().isEmpty())
      EXPECT_TRUE(OpenConnection(conn, dbsFolder() + QStringLiteral("/dbMain.db"), QString()));
    else
      EXPECT_TRUE(OpenServerConnection(conn, TestServer(serverDatabase())));
    return conn;
  }
  static void focusGrid(QWidget* list) {
    control<QWidget>(list, QStringLiteral("spList"))->setFocus(Qt::OtherFocusReason);
  }
  // A key pressed in the list's grid.
  static void pressIn(QWidget* list, int key) {
    focusGrid(list);
    press(list, key);
  }
  // Column 1 only makes a cell of that row current; rows count from 1.
  static void activeRow(QWidget* list, int row) {
    control<sheet::SpreadGrid>(list, QStringLiteral("spList"))->setActiveCell(row, 1);
  }
};

TEST_F(ListWindowTest, TheSlipsDateAndPartnerFindTheRowsAndOneRowIsNoChoice) {
  // Of these four rows only a is a receipt of 000001 dated 2026-12-10: the card row differs by
  // partner, the 100 receipt by date and the last row by side.
  const qint64 a = insert(1, row("000001", 30000, 500));
  RecvRow card = row("000002", 12000, 0, kCashCard);
  card.subcode = QStringLiteral("1");
  card.submemo = QStringLiteral("비씨카드");
  insert(1, card);
  insert(1, row("000001", 100, 0, kCashMoney, "2026-12-11"));
  insert(0, row("000001", 100));

  FrmSlip_recv* w = openSlip(1, 1);
  showSlip();
  w->hdField(0)->setText(QStringLiteral("2026-12-10"));
  pickPartner(w, QStringLiteral("000001"));
  // Runs on the list that btnListRecv opens, which searches with the slip's date and partner.
  then([this, a](QDialog* d) {
    auto* list = static_cast<FrmRecv_sel*>(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("입금 검색"));
    // Found for the slip's date and partner: one row, still no choice.
    EXPECT_EQ(gridRows(d), 1);
    EXPECT_EQ(list->Result(), -1);
    EXPECT_EQ(gridRow(d, 1).mid(0, 8),
              (QStringList{"2026-12-10", "000001", "가나상사", "30000", "500", "1", "현금", ""}));
    // Column 8 holds the row's code, which Result returns once the row is chosen.
    EXPECT_EQ(gridRow(d, 1).at(8).toLongLong(), a);
    // Every partner once the find box is emptied.
    cust(d)->setText(QString());
    pressIn(d, Qt::Key_F5);
    // The two receipts of 2026-12-10 are listed; the 2026-12-11 receipt and the payment stay out.
    EXPECT_EQ(gridRows(d), 2);
    EXPECT_EQ(gridRow(d, 2).mid(2, 6),
              (QStringList{"다라'상회", "12000", "0", "5", "카드", "비씨카드"}));
    shot(d, QStringLiteral("list_receipts"));
    activeRow(d, 1);
    // Enter on row 1 sets Result to a, and the slip then loads that row for change.
    pressIn(d, Qt::Key_Return);
    EXPECT_EQ(list->Result(), a);
  });
  click(w, QStringLiteral("btnListRecv"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("입금전표 - 『수정』"));
  EXPECT_EQ(field(w, 2)->text(), QStringLiteral("30,000"));
  EXPECT_EQ(field(w, 3)->text(), QStringLiteral("500"));

  // The change is posted as its difference.
  type(w, 2, QStringLiteral("40000"));
  ASSERT_TRUE(w->Save());
  // Receivable: the stored 30,500 (amount plus the 500 discount) is taken back and 40,500 posted;
  // with the 100 receipt of 2026-12-11 that is −40,600. The payable shows the 100 payment.
  EXPECT_EQ(balances("000001"), QStringLiteral("-100 -40600"));
  EXPECT_EQ(value(QStringLiteral("SELECT amount FROM receive WHERE code = ?"), {a}).toDouble(),
            40000);
}

TEST_F(ListWindowTest, F4DeletesAfterTheQuestionAndGivesTheBalanceBack) {
  // A payment by bill A'1: deleting it must also remove the bill and undo B's payable of −50,000.
  addBill(QStringLiteral("A'1"), 0, QStringLiteral("2026-12-10"));
  RecvRow bill = row("000002", 50000, 0, kCashBill);
  bill.subcode = QStringLiteral("A'1");
  const qint64 code = insert(0, bill);
  insert(0, row("000001", 100, 0, kCashMoney, "2025-03-02"));
  ASSERT_EQ(balances("000002"), QStringLiteral("-50000 0"));
  // Closes months up to 2025-03, so the 2025-03-02 payment, listed first, cannot be deleted.
  g_sLockMon = QStringLiteral("202503");

  FrmRecv_sel list;
  ASSERT_EQ(list.FindRecords(0, QStringLiteral("2025-03-01"), QStringLiteral("2026-12-31"),
                             QString(), QString()),
            2);
  EXPECT_EQ(list.windowTitle(), QStringLiteral("출금 검색"));
  list.show();
  QApplication::setActiveWindow(&list);

  // A row of a closed month stays.
  activeRow(&list, 1);
  pressIn(&list, Qt::Key_F4);
  // Refused before any question: only the closed-month box appears.
  EXPECT_EQ(seam.boxTexts(), QStringList{ClosedMonthText()});
  // No: nothing happens.
  seam.clear();
  activeRow(&list, 2);
  seam.answer(vbNo);
  pressIn(&list, Qt::Key_F4);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("전표 삭제"));
  EXPECT_EQ(count(QStringLiteral("payment")), 2);
  // Yes: the row, its bill and its weight go.
  seam.answer(vbYes);
  pressIn(&list, Qt::Key_F4);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
  EXPECT_EQ(gridRows(&list), 1);
  EXPECT_EQ(count(QStringLiteral("payment"), QStringLiteral("code = ?"), {code}), 0);
  EXPECT_EQ(count(QStringLiteral("billnote")), 0);
  EXPECT_EQ(balances("000002"), QStringLiteral("0 0"));
  // Deleting chooses no row, so Result stays −1.
  EXPECT_EQ(list.Result(), -1);

  // An empty list has nothing to delete.
  seam.clear();
  // There are no rows in January 2026, so F4 only asks for a row to be chosen first.
  list.FindRecords(0, QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"), QString(),
                   QString());
  pressIn(&list, Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요.")});
}

TEST_F(ListWindowTest, AFailingPostingKeepsTheRowInTheListAndInTheDatabase) {
  insert(1, row("000001", 7000));
  FrmRecv_sel list;
  list.FindRecords(1, QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10"), QString(),
                   QString());
  list.show();
  QApplication::setActiveWindow(&list);
  // Every UPDATE of customer now fails, so the balance posting of the delete errors out.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));
  QList<int> levels;
  // Records the transaction depth at each box; 0 at both shows no transaction is held open while
  // the question or the error is on screen.
  seam.onBox = [&levels](const ScriptedSeam::Box&) { levels << txLevel(); };
  seam.answer(vbYes);
  pressIn(&list, Qt::Key_F4);
  // The question, then the one error box.
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_TRUE(seam.boxes[1].text.contains(QStringLiteral("RecDelete")));
  EXPECT_EQ(levels, (QList<int>{0, 0}));
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_EQ(gridRows(&list), 1);
  EXPECT_EQ(count(QStringLiteral("receive")), 1);
  // The receipt and the balance are both as they were before the delete.
  EXPECT_EQ(balances("000001"), QStringLiteral("0 -7000"));
}

TEST_F(ListWindowTest, AnotherWorkstationsChangeIsWhatTheEditAndTheDeletePostAgainst) {
  const qint64 code = insert(1, row("000001", 10000));
  auto other = otherWorkstation();
  ASSERT_TRUE(other);

  // Shown as A's 10,000; meanwhile made B's 7,000 on another workstation.
  FrmSlip_recv* w = openSlip(2, 1, QString::number(code));
  showSlip();
  // Moves the row from A to B and down to 7,000, with the balances reposted by hand: A back to 0,
  // B at −7,000.
  ExecOrThrow(QStringLiteral("UPDATE receive SET amount = 7000, ccode = '000002'"), {},
              other.get());
  ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 10000"
                             " WHERE code = '000001'"),
              {}, other.get());
  ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - 7000"
                             " WHERE code = '000002'"),
              {}, other.get());
  type(w, 2, QStringLiteral("12000"));
  // The save takes back what is stored now, B's 7,000, not the 10,000 on screen, and then posts
  // 12,000 to A.
  ASSERT_TRUE(w->Save());
  // B's 7,000 is given back, A owes 12,000 less.
  EXPECT_EQ(balances("000001"), QStringLiteral("0 -12000"));
  EXPECT_EQ(balances("000002"), QStringLiteral("0 0"));

  // Listed as 12,000; lowered to 2,000 elsewhere: the delete gives back 2,000.
  FrmRecv_sel list;
  list.FindRecords(1, QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10"), QString(),
                   QString());
  list.show();
  QApplication::setActiveWindow(&list);
  // The row drops to 2,000 and A is corrected from −12,000 to −2,000; the delete gives back those
  // 2,000, leaving A at 0.
  ExecOrThrow(QStringLiteral("UPDATE receive SET amount = 2000"), {}, other.get());
  ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 10000"
                             " WHERE code = '000001'"),
              {}, other.get());
  seam.answer(vbYes);
  pressIn(&list, Qt::Key_F4);
  EXPECT_EQ(balances("000001"), QStringLiteral("0 0"));
  EXPECT_EQ(gridRows(&list), 0);

  // Listed, then deleted elsewhere: told, and the list keeps its row.
  const qint64 again = insert(1, row("000002", 500));
  // Reloads the list so that the new 500 row shows up.
  list.Refresh_Sheet();
  ASSERT_EQ(gridRows(&list), 1);
  // The row is removed and B's 500 given back elsewhere; the later delete must not give it back a
  // second time, so B stays at 0.
  ExecOrThrow(QStringLiteral("DELETE FROM receive WHERE code = ?"), {again}, other.get());
  ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 500"
                             " WHERE code = '000002'"),
              {}, other.get());
  seam.clear();
  seam.answer(vbYes);
  pressIn(&list, Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts().last(),
            QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                           "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
  EXPECT_EQ(gridRows(&list), 1);
  EXPECT_EQ(balances("000002"), QStringLiteral("0 0"));
  other->close();
}

TEST_F(ListWindowTest, TheSlipShownGivesWayToANewOneWhenTheListIsClosedWithoutAChoice) {
  const qint64 code = insert(1, row("000001", 10000));
  // The list deletes the very slip on screen and is then closed without a choice.
  FrmSlip_recv* w = openSlip(2, 1, QString::number(code));
  showSlip();
  ASSERT_EQ(w->windowTitle(), QStringLiteral("입금전표 - 『수정』"));
  then([this](QDialog* d) {
    seam.answer(vbYes);
    pressIn(d, Qt::Key_F4);
    EXPECT_EQ(gridRows(d), 0);
    click(d, QStringLiteral("btnClose"));
  });
  click(w, QStringLiteral("btnListRecv"));
  // The slip falls back to a new one with zero balances shown, and A's stored balance is back to
  // 0.
  EXPECT_EQ(w->windowTitle(), QStringLiteral("입금전표 - 『등록』"));
  EXPECT_EQ(balancesShown(w), (QStringList{"0 ", "0 ", "0 "}));
  EXPECT_EQ(balances("000001"), QStringLiteral("0 0"));

  // A new slip closed from the list keeps what was typed.
  pickPartner(w, QStringLiteral("000001"));
  type(w, 2, QStringLiteral("4000"));
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  // Closed without a choice, the list leaves the new slip's amount and partner in place and
  // returns focus to its button.
  click(w, QStringLiteral("btnListRecv"));
  EXPECT_EQ(field(w, 2)->text(), QStringLiteral("4,000"));
  EXPECT_EQ(cust(w)->code(), QStringLiteral("000001"));
  EXPECT_TRUE(control<QWidget>(w, QStringLiteral("btnListRecv"))->hasFocus());
}

}  // namespace
