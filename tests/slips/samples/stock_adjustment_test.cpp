// Stock adjustments as stored: each save one transaction, posted against
// the adjustment as stored.
#include <functional>

#include "core/settings_table.h"
#include "samples_fixture.h"
#include "slips/samples/stock_adjustment.h"

namespace {

using StockAdjustmentTest = SamplesTest;

// Builds an adjustment of product P00001 at the given date, warehouse, quantity and price. The
// remark contains single quotes, so the stored rows also show that quoted text comes back
// unchanged.
InvnEdit adjustment(const char* date, int scode, double qnt, double price = 1000) {
  InvnEdit e;
  e.dealdate = QLatin1String(date);
  e.scode = scode;
  e.pcode = QStringLiteral("P00001");
  e.qnt = qnt;
  e.price = price;
  e.bigo = QStringLiteral("실사 '차이'");
  return e;
}

// Returns each invn_edit row as "date|place|warehouse|product|quantity|price|remark", in code
// order, with rows joined by spaces. With no rows the result is the empty string, which the
// refused cases expect.
QString storedAdjustments() {
  QStringList rows;
  DbQuery q(
      QStringLiteral("SELECT dealdate, ocode, scode, pcode, qnt, price, bigo FROM invn_edit"
                     " ORDER BY code"));
  while (q.next())
    rows << QStringList{q.text(0),
                        QString::number(qint64(q.number(1))),
                        QString::number(qint64(q.number(2))),
                        q.text(3),
                        NumberToText(q.number(4)),
                        NumberToText(q.number(5)),
                        q.text(6)}
                .join(QLatin1Char('|'));
  return rows.join(QLatin1Char(' '));
}

// Each case runs against empty adjustments and stock. The adjustment in `first` is stored while
// nothing is closed, so only the act meets the closed month 202611. For example, the date
// "2026-11-30" falls in that month and gives ClosedMonth.
TEST_F(StockAdjustmentTest, EachSavePostsItsChangeToTheStock) {
  const struct {
    const char* name;
    InvnEdit first;  // stored first, when its quantity is not 0
    // Takes the case's adjustment by reference. It can replace the adjustment outright or edit the
    // one already stored, and it returns what the write reported.
    std::function<AdjustWrite(InvnEdit&)> act;
    AdjustWrite result;
    const char* rows;
    const char* stocks;
  } cases[] = {
      {"a new adjustment of -3 in warehouse 2",
       {},
       [](InvnEdit& e) {
         // The case's `first` has quantity 0, so nothing was stored before this. Warehouse 2 had
         // no stock row, so the -3 alone becomes its stock.
         e = adjustment("2026-12-10", 2, -3);
         return InsertInvnEdit(e);
       },
       AdjustWrite::Done,
       "2026-12-10|1|2|P00001|-3|1000|실사 '차이'",
       "1/2/P00001=-3"},
      {"+5 changed to +2 in the same warehouse", adjustment("2026-12-10", 1, 5),
       [](InvnEdit& e) {
         // Stock goes from 5 to 2, not 7: the stored +5 is taken back before the +2 is posted.
         e.qnt = 2;
         return UpdateInvnEdit(e);
       },
       AdjustWrite::Done, "2026-12-10|1|1|P00001|2|1000|실사 '차이'", "1/1/P00001=2"},
      {"+5 in warehouse 1 moved to +2 in warehouse 2", adjustment("2026-12-10", 1, 5),
       [](InvnEdit& e) {
         // The stored +5 leaves warehouse 1, whose stock then drops to 0 and is left out by
         // LiveStocks. The new +2 lands in warehouse 2 with all the other changed fields.
         e.scode = 2;
         e.qnt = 2;
         e.price = 1100;
         e.bigo = QStringLiteral("이동");
         e.dealdate = QStringLiteral("2026-12-11");
         return UpdateInvnEdit(e);
       },
       AdjustWrite::Done, "2026-12-11|1|2|P00001|2|1100|이동", "1/2/P00001=2"},
      {"a zero quantity",
       {},
       [](InvnEdit& e) {
         // Refused before anything is written: no row, no stock.
         e = adjustment("2026-12-10", 1, 0);
         return InsertInvnEdit(e);
       },
       AdjustWrite::ZeroQuantity,
       "",
       ""},
      {"a change to zero", adjustment("2026-12-10", 1, 5),
       [](InvnEdit& e) {
         // The refusal keeps the stored +5 and its stock exactly as they were.
         e.qnt = 0;
         return UpdateInvnEdit(e);
       },
       AdjustWrite::ZeroQuantity, "2026-12-10|1|1|P00001|5|1000|실사 '차이'", "1/1/P00001=5"},
      {"a new adjustment in the closed month",
       {},
       [](InvnEdit& e) {
         e = adjustment("2026-11-30", 1, 4);
         return InsertInvnEdit(e);
       },
       AdjustWrite::ClosedMonth,
       "",
       ""},
      {"a change into the closed month", adjustment("2026-12-10", 1, 5),
       [](InvnEdit& e) {
         // A move of an open-month adjustment into the closed month is refused like a new one.
         e.dealdate = QStringLiteral("2026-11-30");
         return UpdateInvnEdit(e);
       },
       AdjustWrite::ClosedMonth, "2026-12-10|1|1|P00001|5|1000|실사 '차이'", "1/1/P00001=5"},
      {"a change of an adjustment of the closed month", adjustment("2026-11-15", 1, 5),
       [](InvnEdit& e) {
         // The stored date 2026-11-15 is closed. So even a move into open December is refused:
         // both the stored date and the new date are checked.
         e.dealdate = QStringLiteral("2026-12-01");
         e.qnt = 1;
         return UpdateInvnEdit(e);
       },
       AdjustWrite::ClosedMonth, "2026-11-15|1|1|P00001|5|1000|실사 '차이'", "1/1/P00001=5"},
      {"a change of an adjustment that is not there",
       {},
       [](InvnEdit& e) {
         // The table was emptied at the start of the case, so no row has code 77. The update
         // reports NoRow and writes nothing.
         e = adjustment("2026-12-10", 1, 5);
         e.code = 77;
         return UpdateInvnEdit(e);
       },
       AdjustWrite::NoRow,
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lock month is reset before the cleanup and the first insert, so a closed-month `first`,
    // as in the last case, can still be stored.
    WriteSetting(Setting::LockMon, QStringLiteral("000000"));
    exec(QStringLiteral("DELETE FROM invn_edit"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    InvnEdit e = c.first;
    if (e.qnt != 0) {
      ASSERT_EQ(InsertInvnEdit(e), AdjustWrite::Done);
      // A successful insert fills in the code that the update cases then rely on.
      EXPECT_GT(e.code, 0);
    }
    WriteSetting(Setting::LockMon, QStringLiteral("202611"));
    EXPECT_EQ(c.act(e), c.result);
    EXPECT_EQ(storedAdjustments(), QString::fromUtf8(c.rows));
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    // Every write, whether done, refused or failed, leaves no transaction open.
    EXPECT_EQ(txLevel(), 0);
  }
}

// The adjustment is saved at place 2 and then changed from a session at place 1.
TEST_F(StockAdjustmentTest, AChangeFollowsTheAdjustmentAsStoredAtItsOwnPlace) {
  g_iOCode = 2;
  InvnEdit e = adjustment("2026-12-10", 1, 5);
  ASSERT_EQ(InsertInvnEdit(e), AdjustWrite::Done);
  g_iOCode = 1;
  // Another workstation made it +8 since this one loaded +5.
  exec(QStringLiteral("UPDATE invn_edit SET qnt = 8"));
  exec(QStringLiteral("UPDATE invn_real SET qnt = 8"));
  e.qnt = 6;
  // The result is 6, not 9. The posting reverses the stored 8 rather than the loaded 5 (8 - 8 +
  // 6), and it stays at place 2.
  ASSERT_EQ(UpdateInvnEdit(e), AdjustWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("2/1/P00001=6"));
  e.scode = 2;
  ASSERT_EQ(UpdateInvnEdit(e), AdjustWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("2/2/P00001=6"));
  // The re-read row keeps place 2 even though the session is now at place 1.
  const std::optional<InvnEdit> stored = ReadInvnEdit(e.code);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->ocode, 2);
  EXPECT_EQ(stored->scode, 2);
  // A code that no row has gives an empty optional.
  EXPECT_FALSE(ReadInvnEdit(e.code + 1).has_value());
}

TEST_F(StockAdjustmentTest, AFailedPostingTakesTheAdjustmentBack) {
  InvnEdit stored = adjustment("2026-12-10", 1, 5);
  ASSERT_EQ(InsertInvnEdit(stored), AdjustWrite::Done);
  // Warehouse 1 already holds a stock row for P00001, and from here every UPDATE of invn_real
  // fails.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  InvnEdit e = adjustment("2026-12-10", 1, -2);
  // The posting fails after the adjustment row was written. The throw must take that row back with
  // it, as the check on the stored rows confirms.
  EXPECT_THROW(InsertInvnEdit(e), DbException);
  stored.qnt = 1;
  EXPECT_THROW(UpdateInvnEdit(stored), DbException);
  EXPECT_EQ(txLevel(), 0);
  // Only the first +5 remains: neither the -2 row nor the change to 1 was kept.
  EXPECT_EQ(storedAdjustments(), QStringLiteral("2026-12-10|1|1|P00001|5|1000|실사 '차이'"));
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=5"));
}

// Each delete takes back the quantity as it is stored now, at the place where the adjustment was
// saved. The quantity the caller last saw does not matter.
TEST_F(StockAdjustmentTest, ADeleteTakesTheStoredQuantityBackOutOfItsOwnStock) {
  const struct {
    const char* name;
    InvnEdit first;
    std::function<void(const InvnEdit&)> meanwhile;  // another workstation
    AdjustWrite result;
    const char* rows;
    const char* stocks;
  } cases[] = {
      {"+5 in warehouse 2", adjustment("2026-12-10", 2, 5), {}, AdjustWrite::Done, "", ""},
      {"-3 in warehouse 1", adjustment("2026-12-10", 1, -3), {}, AdjustWrite::Done, "", ""},
      {"2.5, as stored, whatever a list rounds it to",
       adjustment("2026-12-10", 1, 2.5),
       {},
       AdjustWrite::Done,
       "",
       ""},
      {"made +8 since the list showed +5", adjustment("2026-12-10", 1, 5),
       [](const InvnEdit&) {
         // The delete reverses 8 out of stock 8, so no stock is left.
         exec(QStringLiteral("UPDATE invn_edit SET qnt = 8"));
         exec(QStringLiteral("UPDATE invn_real SET qnt = 8"));
       },
       AdjustWrite::Done, "", ""},
      {"deleted since the list showed it", adjustment("2026-12-10", 1, 5),
       [](const InvnEdit&) { exec(QStringLiteral("DELETE FROM invn_edit")); }, AdjustWrite::NoRow,
       "", "2/1/P00001=5"},
      {"of the closed month",
       adjustment("2026-11-30", 1, 5),
       {},
       AdjustWrite::ClosedMonth,
       "2026-11-30|2|1|P00001|5|1000|실사 '차이'",
       "2/1/P00001=5"},
      {"moved into the closed month since", adjustment("2026-12-01", 1, 5),
       [](const InvnEdit&) {
         // The delete checks the stored date rather than the date the adjustment had when saved.
         // Here that date is closed.
         exec(QStringLiteral("UPDATE invn_edit SET dealdate = '2026-11-02'"));
       },
       AdjustWrite::ClosedMonth, "2026-11-02|2|1|P00001|5|1000|실사 '차이'", "2/1/P00001=5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSetting(Setting::LockMon, QStringLiteral("000000"));
    exec(QStringLiteral("DELETE FROM invn_edit"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    // Saved at place 2, deleted from a session at place 1: reversed at its
    // own place.
    g_iOCode = 2;
    InvnEdit e = c.first;
    ASSERT_EQ(InsertInvnEdit(e), AdjustWrite::Done);
    g_iOCode = 1;
    // This stands for another workstation acting between the list being read and the delete.
    if (c.meanwhile) c.meanwhile(e);
    WriteSetting(Setting::LockMon, QStringLiteral("202611"));
    EXPECT_EQ(DeleteInvnEdit(e.code), c.result);
    EXPECT_EQ(storedAdjustments(), QString::fromUtf8(c.rows));
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(StockAdjustmentTest, AFailedReversalKeepsTheAdjustment) {
  InvnEdit stored = adjustment("2026-12-10", 1, 5);
  ASSERT_EQ(InsertInvnEdit(stored), AdjustWrite::Done);
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  // The reversal is refused, so the delete must not leave the adjustment row gone while its stock
  // stays posted.
  EXPECT_THROW(DeleteInvnEdit(stored.code), DbException);
  EXPECT_EQ(txLevel(), 0);
  EXPECT_EQ(storedAdjustments(), QStringLiteral("2026-12-10|1|1|P00001|5|1000|실사 '차이'"));
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=5"));
}

}  // namespace
