// What each write of a receipt or payment does to the partners' running
// balances, on both sides, as the database holds them afterwards.
#include <functional>
#include <limits>

#include "business/balances.h"
#include "business/postings.h"
#include "core/settings_table.h"
#include "core/user_action.h"
#include "recv_fixture.h"
#include "test_database.h"

namespace {

// The receipt fixture. Side 0 writes payments and side 1 writes receipts; `balances` prints
// "payable receivable" for one partner.
class RecvPostingsTest : public RecvTest {};

// Each write's weight is its amount plus its discount, taken off the side's column. For example,
// the first change gives 32000 + 500, so -32500. Moving the row to 000002 returns that to 000001
// and puts -12000 on 000002.
TEST_F(RecvPostingsTest, EachWritePostsItsWeightToTheSidesBalanceOnly) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side == 0 ? "payment" : "receipt");
    // The payment pass leaves its rows in place, so the balances are zeroed before each pass. The
    // count checks below rely on those rows staying.
    exec(QStringLiteral("UPDATE customer SET curn_baln_buy = 0, curn_baln_sale = 0"));
    // "payable receivable" with the side's column holding `owed`.
    const auto on = [side](double owed) {
      return side == 0 ? QStringLiteral("%1 0").arg(owed) : QStringLiteral("0 %1").arg(owed);
    };
    // Set by the insert step and used by the change, partner and delete steps that follow.
    qint64 first = 0;
    const struct {
      const char* what;
      std::function<void()> write;
      double a;
      double b;
    } steps[] = {
        {"insert", [&] { first = insert(side, row("000001", 30000)); }, -30000, 0},
        {"amount and discount changed",
         [&] { EXPECT_EQ(UpdateRecv(side, first, row("000001", 32000, 500)), RecvWrite::Done); },
         -32500, 0},
        {"memo and date only",
         [&] {
           // Only the memo and date differ, so the weight stays 32000 + 500 and the balance does
           // not move.
           RecvRow r = row("000001", 32000, 500, kCashMoney, "2026-12-15");
           r.bigo = QStringLiteral("메모");
           EXPECT_EQ(UpdateRecv(side, first, r), RecvWrite::Done);
         },
         -32500, 0},
        {"another partner",
         [&] { EXPECT_EQ(UpdateRecv(side, first, row("000002", 12000)), RecvWrite::Done); }, 0,
         -12000},
        {"amount 0 with a discount", [&] { insert(side, row("000001", 0, 5000)); }, -5000, -12000},
        {"a card's fee weighs nothing",
         [&] {
           // The card adds 10000 + 0. The fee of 300 adds nothing: -5000 - 10000 = -15000.
           RecvRow r = row("000001", 10000, 0, kCashCard);
           r.fee = 300;
           r.subcode = QStringLiteral("1");
           insert(side, r);
         },
         -15000, -12000},
        {"a discount cancelling the amount", [&] { insert(side, row("000001", 5000, -5000)); },
         -15000, -12000},
        {"delete", [&] { EXPECT_EQ(DeleteRecv(side, first), RecvWrite::Done); }, -15000, 0},
    };
    for (const auto& step : steps) {
      SCOPED_TRACE(step.what);
      step.write();
      EXPECT_EQ(balances("000001"), on(step.a));
      EXPECT_EQ(balances("000002"), on(step.b));
    }
    // The three later inserts remain. The first row was deleted, and its -12000 was returned to
    // 000002.
    EXPECT_EQ(count(RecvTable(side)), 3);
    // In the receipt pass, the payment table still holds the three rows left by the payment pass.
    EXPECT_EQ(count(RecvTable(1 - side)), side == 0 ? 0 : 3);
  }
  EXPECT_EQ(txLevel(), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The row is removed directly, so its -1000 stays on the balance. Neither the change nor the
// delete finds the row, and neither posts anything.
TEST_F(RecvPostingsTest, ARowGoneMeanwhileIsNeitherChangedNorPosted) {
  const qint64 code = insert(1, row("000001", 1000));
  exec(QStringLiteral("DELETE FROM receive"));
  EXPECT_EQ(UpdateRecv(1, code, row("000001", 5000)), RecvWrite::NoRow);
  EXPECT_EQ(DeleteRecv(1, code), RecvWrite::NoRow);
  EXPECT_EQ(balances("000001"), QStringLiteral("0 -1000"));
  EXPECT_EQ(count(QStringLiteral("receive")), 0);
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(RecvPostingsTest, TheStoredRowNotTheCallersPictureOfItIsPostedAgainst) {
  // Shown on one workstation as 10,000 for A; another makes it 7,000 for B.
  const qint64 code = insert(1, row("000001", 10000));
  // This stands in for another workstation's change: it rewrites the row and moves the balances as
  // that change would, returning 10000 to A and taking 7000 from B.
  exec(QStringLiteral("UPDATE receive SET amount = 7000, ccode = '000002'"));
  exec(
      QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 10000"
                     " WHERE code = '000001'"));
  exec(
      QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - 7000"
                     " WHERE code = '000002'"));
  ASSERT_EQ(balances("000001"), QStringLiteral("0 0"));
  ASSERT_EQ(balances("000002"), QStringLiteral("0 -7000"));

  // The change takes B's 7,000 back and puts 12,000 on A.
  EXPECT_EQ(UpdateRecv(1, code, row("000001", 12000)), RecvWrite::Done);
  // The change reverses what is stored, so B gets its 7000 back. It does not reverse the caller's
  // 10000 for A.
  EXPECT_EQ(balances("000001"), QStringLiteral("0 -12000"));
  EXPECT_EQ(balances("000002"), QStringLiteral("0 0"));
  // Another workstation lowers it to 2,000; the delete gives back 2,000.
  exec(QStringLiteral("UPDATE receive SET amount = 2000"));
  // A's balance becomes -12000 + 10000 = -2000, matching the stored 2000. The delete returns
  // exactly that amount.
  exec(
      QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 10000"
                     " WHERE code = '000001'"));
  EXPECT_EQ(DeleteRecv(1, code), RecvWrite::Done);
  EXPECT_EQ(balances("000001"), QStringLiteral("0 0"));
}

// A row is never stored without a date of the calendar, whatever the
// window let through.
TEST_F(RecvPostingsTest, ADateThatIsNoDateIsRefusedAndNothingIsWritten) {
  // The one valid row. Every refused write below must leave it, and its -1000, untouched.
  const qint64 stored = insert(1, row("000001", 1000));
  // The dates are: a day the month lacks, text, empty, month 13, an unpadded month and day, and a
  // trailing space.
  for (const char* date : {"2026-02-30", "abcd", "", "2026-13-01", "2026-1-5", "2026-12-10 "}) {
    SCOPED_TRACE(date);
    EXPECT_EQ(InsertRecv(1, row("000001", 500, 0, kCashMoney, date)), RecvWrite::BadDate);
    EXPECT_EQ(UpdateRecv(1, stored, row("000001", 500, 0, kCashMoney, date)), RecvWrite::BadDate);
  }
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT dealdate FROM receive")), QStringLiteral("2026-12-10"));
  EXPECT_EQ(value(QStringLiteral("SELECT amount FROM receive")).toDouble(), 1000);
  EXPECT_EQ(balances("000001"), QStringLiteral("0 -1000"));
  EXPECT_EQ(txLevel(), 0);
}

// A number that is no number (an overflow upstream, a division by zero)
// fails the save as a database error does: one box, nothing written, and
// the balances it would have reached stay as they were.
TEST_F(RecvPostingsTest, ANumberThatIsNoNumberFailsTheSaveAndWritesNothing) {
  // Neither value can be weighed. The discount case uses NaN, so amount plus discount is not a
  // number either.
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const qint64 stored = insert(1, row("000001", 1000));
  const struct {
    const char* what;
    RecvRow typed;
  } cases[] = {
      {"infinite amount", row("000001", inf)},
      {"amount below every number", row("000001", -inf)},
      {"discount that is not a number", row("000001", 1000, nan)},
  };
  for (const auto& c : cases) {
    for (const bool change : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (change ? ", a change" : ", a new row"));
      seam.clear();
      // The write runs as the window's save action. The failure is turned into one box and a false
      // result instead of an exception reaching the test.
      const bool ran =
          RunUserAction(QStringLiteral("RecSave"), QStringLiteral("FrmSlip_recv"), [&] {
            if (change)
              UpdateRecv(1, stored, c.typed);
            else
              InsertRecv(1, c.typed);
          });
      EXPECT_FALSE(ran);
      EXPECT_EQ(seam.boxes.size(), 1);
      EXPECT_EQ(count(QStringLiteral("receive")), 1);
      // Amount plus discount is still 1000, so neither field of the stored row was overwritten.
      EXPECT_EQ(value(QStringLiteral("SELECT amount + dc FROM receive")).toDouble(), 1000);
      EXPECT_EQ(balances("000001"), QStringLiteral("0 -1000"));
      EXPECT_EQ(txLevel(), 0);
    }
  }
}

TEST_F(RecvPostingsTest, AClosedMonthRefusesTheStoredDateThenTheNewOne) {
  // One payment on each side of the lock month. Both are stored before the lock is set, so both
  // writes succeed.
  const qint64 march = insert(0, row("000001", 1000, 0, kCashMoney, "2025-03-20"));
  const qint64 april = insert(0, row("000001", 1000, 0, kCashMoney, "2025-04-20"));
  // With the lock at 202503, March 2025 is closed and April is open.
  WriteSetting(Setting::LockMon, QStringLiteral("202503"));
  const struct {
    const char* what;
    std::function<RecvWrite()> write;
    RecvWrite outcome;
  } cases[] = {
      {"new row in the closed month",
       [] { return InsertRecv(0, row("000001", 1, 0, kCashMoney, "2025-03-31")); },
       RecvWrite::ClosedMonth},
      {"stored row of the closed month moved out",
       [&] { return UpdateRecv(0, march, row("000001", 1, 0, kCashMoney, "2025-04-01")); },
       RecvWrite::ClosedMonth},
      {"open row moved into the closed month",
       [&] { return UpdateRecv(0, april, row("000001", 1, 0, kCashMoney, "2025-03-01")); },
       RecvWrite::ClosedMonth},
      {"stored row of the closed month deleted", [&] { return DeleteRecv(0, march); },
       RecvWrite::ClosedMonth},
  };
  // A change is refused if either its stored date or its new date falls in the closed month. A
  // delete is refused by the stored date alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.write(), c.outcome);
  }
  EXPECT_EQ(count(QStringLiteral("payment")), 2);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT dealdate FROM payment ORDER BY dealdate"), {},
                     QStringLiteral(" ")),
            QStringLiteral("2025-03-20 2025-04-20"));
  // The two payments of 1000 each are still on the payable column.
  EXPECT_EQ(balances("000001"), QStringLiteral("-2000 0"));
  EXPECT_EQ(txLevel(), 0);
  // The month after the closed one is open.
  EXPECT_EQ(UpdateRecv(0, april, row("000001", 3000, 0, kCashMoney, "2025-04-01")),
            RecvWrite::Done);
}

TEST_F(RecvPostingsTest, AfterAMixedRunEveryRunningBalanceIsWhatTheRowsSay) {
  // Opening balances as the customer editor records them.
  for (const char* code : {"000001", "000002"}) {
    // The opening balances are recorded and the running columns set to match them. The check at
    // the end then compares like with like.
    InsertCustBase(QLatin1String(code), 40000, 90000, QStringLiteral("000000"));
    exec(QStringLiteral("UPDATE customer SET curn_baln_buy = 40000, curn_baln_sale = 90000"
                        " WHERE code = ?"),
         {QLatin1String(code)});
  }
  const char* partners[] = {"000001", "000002"};
  QList<qint64> rows[2];
  // A fixed walk over inserts, changes of amount, discount, date and
  // partner, and deletes, on both sides.
  for (int step = 0; step < 60; ++step) {
    // The side alternates every step and the partner every two steps. The date cycles through days
    // 1 to 28 and the amount through 1000 to 7000. Every fifth step also gets a discount of 150.
    const int side = step % 2;
    const char* partner = partners[(step / 2) % 2];
    const QString date = QStringLiteral("2026-12-%1").arg(1 + step % 28, 2, 10, QLatin1Char('0'));
    const double amount = 1000 * (1 + step % 7);
    const double dc = step % 5 == 0 ? 150 : 0;
    RecvRow r = row(partner, amount, dc, kCashMoney);
    r.dealdate = date;
    switch (step % 4) {
      case 0:
      case 1:
        rows[side] << insert(side, r);
        break;
      case 2:
        if (!rows[side].isEmpty()) {
          // `step % size` picks a stored row of that side to change.
          EXPECT_EQ(UpdateRecv(side, rows[side].at(step % rows[side].size()), r), RecvWrite::Done);
        }
        break;
      case 3:
        // A row is deleted only while more than two remain, so each list keeps rows to change.
        // takeAt also drops the deleted code from the list.
        if (rows[side].size() > 2) {
          EXPECT_EQ(DeleteRecv(side, rows[side].takeAt(step % rows[side].size())), RecvWrite::Done);
        }
        break;
    }
  }
  for (const char* code : partners) {
    SCOPED_TRACE(code);
    const QString c = QLatin1String(code);
    // The running balance kept by each write must equal the balance rebuilt from the rows up to
    // the year's end.
    EXPECT_DOUBLE_EQ(GetCustBalanceNow(c, 0), GetCustBalance(c, 0, QStringLiteral("2026-12-31")));
    EXPECT_DOUBLE_EQ(GetCustBalanceNow(c, 1), GetCustBalance(c, 1, QStringLiteral("2026-12-31")));
  }
  // Something was settled on each side.
  EXPECT_LT(GetCustBalanceNow(QStringLiteral("000001"), 1), 90000);
  EXPECT_LT(GetCustBalanceNow(QStringLiteral("000002"), 0), 40000);
}

}  // namespace
