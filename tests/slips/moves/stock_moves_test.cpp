// Stock moves as stored: each write one transaction with its postings,
// posted against the move as stored.
#include <cmath>
#include <functional>
#include <limits>

#include "core/settings_table.h"
#include "moves_fixture.h"
#include "test_database.h"

namespace {

using StockMovesTest = MovesTest;

// Each write of a move from a new move of P1 out of warehouse 1 into 2
// (box management on, 12 to a box: one box moved): the move as stored and
// every live-stock row afterwards.
TEST_F(StockMovesTest, EachWriteStoresTheMoveAndPostsItsStock) {
  // Each case sets box management and may rewrite the freshly inserted move. It then gives the
  // expected row in moves()' field order and the live stocks; a null write checks the insert
  // alone.
  const struct {
    const char* name;
    int boxUse;
    std::function<MoveWrite(StockMove&)> write;
    const char* row;  // empty: no move left
    // Stock as place/warehouse/product=quantity; an empty string when every posting nets out, as
    // in the last two cases.
    const char* stocks;
  } cases[] = {
      {"a new move without boxes: one piece at the purchase price", 0, nullptr,
       "2026-12-10|1|1|1|2|P1|0|0|1|1000||00", "1/1/P1=-1 1/2/P1=1"},
      {"a new move with boxes of 12: one box", 1, nullptr, "2026-12-10|1|1|1|2|P1|1|0|12|1000||00",
       "1/1/P1=-12 1/2/P1=12"},
      {"its quantity 12 to 30", 1,
       [](StockMove& m) {
         // The box count stays 1 and the pieces 0 while qnt alone goes to 30, since no count was
         // typed.
         m.qnt = 30;
         return UpdateMove(m.code, MoveColumn::Quantity, m);
       },
       "2026-12-10|1|1|1|2|P1|1|0|30|1000||00", "1/1/P1=-30 1/2/P1=30"},
      {"30 pieces typed over one box: 42, the pieces kept as typed", 1,
       [](StockMove& m) {
         // TypedCount{false, 30} records 30 typed pieces: boxqnt 1 and piceqnt 30 are kept, and 42
         // is one box of 12 plus 30.
         m.qnt = 42;
         return UpdateMove(m.code, MoveColumn::Quantity, m, {.count = TypedCount{false, 30}});
       },
       "2026-12-10|1|1|1|2|P1|1|30|42|1000||00", "1/1/P1=-42 1/2/P1=42"},
      {"2 boxes typed: 24, the boxes kept as typed", 1,
       [](StockMove& m) {
         // TypedCount{true, 2} records two typed boxes: boxqnt 2, piceqnt 0, and 24 = 2 × 12.
         m.qnt = 24;
         return UpdateMove(m.code, MoveColumn::Quantity, m, {.count = TypedCount{true, 2}});
       },
       "2026-12-10|1|1|1|2|P1|2|0|24|1000||00", "1/1/P1=-24 1/2/P1=24"},
      {"another product: the old given back, the new moved at its price", 1,
       [](StockMove& m) {
         // The move is re-priced at P2's buy price of 500 at place 1. P1's 12 are given back, so
         // only P2 shows in the stocks.
         m.pcode = QStringLiteral("P2");
         return UpdateMove(m.code, MoveColumn::Product, m);
       },
       "2026-12-10|1|1|1|2|P2|1|0|12|500||00", "1/1/P2=-12 1/2/P2=12"},
      {"another source", 1,
       [](StockMove& m) {
         // Warehouse 1 gets its 12 back and warehouse 3 gives them instead.
         m.source = 3;
         return UpdateMove(m.code, MoveColumn::Source, m);
       },
       "2026-12-10|1|1|3|2|P1|1|0|12|1000||00", "1/2/P1=12 1/3/P1=-12"},
      {"another target", 1,
       [](StockMove& m) {
         // Warehouse 2 loses the 12 it received, and warehouse 3 takes them.
         m.target = 3;
         return UpdateMove(m.code, MoveColumn::Target, m);
       },
       "2026-12-10|1|1|1|3|P1|1|0|12|1000||00", "1/1/P1=-12 1/3/P1=12"},
      {"the target made the source, allowed: the postings cancel out", 1,
       [](StockMove& m) {
         // With sameAllowed, -12 and +12 both post to warehouse 1 and cancel, so no stock row is
         // left.
         m.target = 1;
         return UpdateMove(m.code, MoveColumn::Target, m, {.sameAllowed = true, .count = {}});
       },
       "2026-12-10|1|1|1|1|P1|1|0|12|1000||00", ""},
      {"the date only", 1,
       [](StockMove& m) {
         // A date change moves no stock; the stocks match the insert's.
         m.dealdate = QStringLiteral("2026-12-15");
         return UpdateMove(m.code, MoveColumn::Date, m);
       },
       "2026-12-15|1|1|1|2|P1|1|0|12|1000||00", "1/1/P1=-12 1/2/P1=12"},
      {"the unit cost posts nothing", 1,
       [](StockMove& m) {
         // The price is stored as 1100, but the stocks are unchanged, since quantity alone is
         // posted.
         m.price = 1100;
         return UpdateMove(m.code, MoveColumn::Price, m);
       },
       "2026-12-10|1|1|1|2|P1|1|0|12|1100||00", "1/1/P1=-12 1/2/P1=12"},
      {"a remark with a quote is stored intact", 1,
       [](StockMove& m) {
         // Quote, semicolon and dashes must come back unchanged in the stored row.
         m.prnbigo = QStringLiteral("반품 'A'; --");
         return UpdateMove(m.code, MoveColumn::Remark, m);
       },
       "2026-12-10|1|1|1|2|P1|1|0|12|1000|반품 'A'; --|00", "1/1/P1=-12 1/2/P1=12"},
      {"deleted: the stock given back", 1, [](StockMove& m) { return DeleteMove(m.code); }, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tables are emptied so each case starts from a single insert and no stock.
    exec("DELETE FROM invn_move; DELETE FROM invn_real;");
    // Set before the insert, since the new move's box count depends on it: 1 piece with boxes off,
    // 1 box of 12 with them on.
    g_nBoxUse = c.boxUse;
    StockMove m = insert("P1", 1, 2);
    if (c.write) {
      EXPECT_EQ(c.write(m), MoveWrite::Done);
    }
    // Compared as a whole list, so an extra stored row fails the case as well.
    EXPECT_EQ(moves(), c.row[0] ? QStringList{QString::fromUtf8(c.row)} : QStringList());
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    // Every write must leave no transaction open.
    EXPECT_EQ(txLevel(), 0);
  }
}

// What a new move and a change hand back: the stored values with the names
// the masters give them.
TEST_F(StockMovesTest, AWriteHandsBackTheMoveAsStored) {
  g_nBoxUse = 1;
  StockMove m = insert("P1", 1, 2);
  // The insert writes the new code and the filled-in values back into m.
  EXPECT_GT(m.code, 0);
  EXPECT_EQ(m.qnt, 12);
  EXPECT_EQ(m.boxqnt, 1);
  EXPECT_EQ(m.price, 1000);
  // Names are read from the product and warehouse masters, warehouse 1 being the sample's first
  // one.
  EXPECT_EQ(m.pname, QStringLiteral("볼펜"));
  EXPECT_EQ(m.packqnt, 12);
  EXPECT_EQ(m.sourceName, QStringLiteral("기본창고"));
  EXPECT_EQ(m.targetName, QStringLiteral("제2창고"));
  m.pcode = QStringLiteral("P2");
  // A successful update refreshes m from the stored move, so name, norm, pack and price follow P2.
  ASSERT_EQ(UpdateMove(m.code, MoveColumn::Product, m), MoveWrite::Done);
  EXPECT_EQ(m.pname, QStringLiteral("공책"));
  EXPECT_EQ(m.pnorm, QStringLiteral("A4"));
  EXPECT_EQ(m.packqnt, 1);
  EXPECT_EQ(m.price, 500);
  m.target = 3;
  // Only targetName changes here; the product fields set by the previous update stay.
  ASSERT_EQ(UpdateMove(m.code, MoveColumn::Target, m), MoveWrite::Done);
  EXPECT_EQ(m.targetName, QStringLiteral("제3창고"));
  EXPECT_EQ(m.pname, QStringLiteral("공책"));

  // Listed by date and code, the moves of other places and periods left out.
  insert("P2", 2, 3, "2026-12-09");
  // Dated in November, so it falls outside the listed period.
  insert("P1", 1, 2, "2026-11-30");
  // The 12-09 move goes to place 2 and is left out for place 1, the fixture's current place.
  exec("UPDATE invn_move SET ocode_o = 2 WHERE dealdate = '2026-12-09'");
  QStringList listed;
  // Called once per matching move, in date and code order.
  ForEachMove(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"),
              [&](const StockMove& move) {
                listed << move.dealdate + QLatin1Char(' ') + move.pname + QLatin1Char(' ') +
                              move.sourceName + QLatin1Char('>') + move.targetName;
              });
  EXPECT_EQ(listed, QStringList{QStringLiteral("2026-12-10 공책 기본창고>제3창고")});
}

// What is refused writes nothing and posts nothing.
TEST_F(StockMovesTest, RefusalsWriteNothing) {
  // One move in November and one in December, so closing 202611 locks only the first.
  const StockMove stored = insert("P1", 1, 2, "2026-11-20");
  const StockMove open = insert("P2", 1, 2, "2026-12-10");
  // Snapshots that each refusal must leave unchanged.
  const QStringList rows = moves();
  const QString stock = stocks();
  // Takes the move by value, so each case changes its own copy and never stored or open.
  const auto change = [](StockMove m, MoveColumn column, const std::function<void(StockMove&)>& f,
                         const MoveChange& how = {}) {
    f(m);
    return UpdateMove(m.code, column, m, how);
  };
  const struct {
    const char* name;
    const char* lockMon;
    std::function<MoveWrite()> write;
    MoveWrite expected;
  } cases[] = {
      {"a new move in a closed month", "202612",
       [] {
         // 202612 closes December, the month of this insert.
         StockMove m;
         m.dealdate = QStringLiteral("2026-12-11");
         m.pcode = QStringLiteral("P1");
         m.source = 1;
         m.target = 2;
         return InsertMove(m);
       },
       MoveWrite::ClosedMonth},
      {"a change of a move in a closed month", "202611",
       [&] { return change(stored, MoveColumn::Quantity, [](StockMove& m) { m.qnt = 5; }); },
       MoveWrite::ClosedMonth},
      {"a remark of a move in a closed month", "202611",
       [&] {
         // A remark posts no stock, yet it is refused in a closed month like any other change.
         return change(stored, MoveColumn::Remark,
                       [](StockMove& m) { m.prnbigo = QStringLiteral("x"); });
       },
       MoveWrite::ClosedMonth},
      {"a date moved into a closed month", "202611",
       [&] {
         // A move in an open month may not be dated into a closed one.
         return change(open, MoveColumn::Date,
                       [](StockMove& m) { m.dealdate = QStringLiteral("2026-11-30"); });
       },
       MoveWrite::ClosedMonth},
      {"a date moved out of a closed month", "202611",
       [&] {
         // Nor may a closed-month move leave its month by changing its date.
         return change(stored, MoveColumn::Date,
                       [](StockMove& m) { m.dealdate = QStringLiteral("2026-12-01"); });
       },
       MoveWrite::ClosedMonth},
      {"a deletion in a closed month", "202611", [&] { return DeleteMove(stored.code); },
       MoveWrite::ClosedMonth},
      {"a date that does not exist", "000000",
       [&] {
         return change(open, MoveColumn::Date,
                       [](StockMove& m) { m.dealdate = QStringLiteral("2026-02-30"); });
       },
       MoveWrite::BadDate},
      // A day that does not exist is told as such, whatever its month.
      {"a new move on a day that does not exist, of a closed month", "202602",
       [] {
         // February is closed, yet the result is BadDate: a date that does not exist is reported
         // ahead of the closed month.
         StockMove m;
         m.dealdate = QStringLiteral("2026-02-30");
         m.pcode = QStringLiteral("P1");
         m.source = 1;
         m.target = 2;
         return InsertMove(m);
       },
       MoveWrite::BadDate},
      {"a date moved to a day that does not exist, of a closed month", "202611",
       [&] {
         // The same with November closed and a 31st that November lacks.
         return change(open, MoveColumn::Date,
                       [](StockMove& m) { m.dealdate = QStringLiteral("2026-11-31"); });
       },
       MoveWrite::BadDate},
      {"a new move without a date", "000000",
       [] {
         // No dealdate at all also counts as BadDate.
         StockMove m;
         m.pcode = QStringLiteral("P1");
         m.source = 1;
         m.target = 2;
         return InsertMove(m);
       },
       MoveWrite::BadDate},
      {"a new move of one warehouse", "000000",
       [] {
         // The same warehouse on both sides is refused on insert, with no flag to allow it.
         StockMove m;
         m.dealdate = QStringLiteral("2026-12-11");
         m.pcode = QStringLiteral("P1");
         m.source = 2;
         m.target = 2;
         return InsertMove(m);
       },
       MoveWrite::SameWarehouse},
      {"the target made the source without the user's word", "000000",
       [&] { return change(open, MoveColumn::Target, [](StockMove& m) { m.target = 1; }); },
       MoveWrite::SameWarehouse},
      {"an unregistered item", "000000",
       [] {
         // The code the case names as unregistered is refused like an unknown product.
         StockMove m;
         m.dealdate = QStringLiteral("2026-12-11");
         m.pcode = QStringLiteral("000000");
         m.source = 1;
         m.target = 2;
         return InsertMove(m);
       },
       MoveWrite::NoProduct},
      {"a product that is not there", "000000",
       [&] {
         // P9 is not among the fixture's products.
         return change(open, MoveColumn::Product,
                       [](StockMove& m) { m.pcode = QStringLiteral("P9"); });
       },
       MoveWrite::NoProduct},
      {"a warehouse that is not there", "000000",
       [&] { return change(open, MoveColumn::Source, [](StockMove& m) { m.source = 9; }); },
       MoveWrite::NoWarehouse},
      {"a quantity that is no number", "000000",
       [&] {
         // NaN is refused rather than stored or posted.
         return change(open, MoveColumn::Quantity,
                       [](StockMove& m) { m.qnt = std::numeric_limits<double>::quiet_NaN(); });
       },
       MoveWrite::BadNumber},
      {"a quantity beyond the books", "000000",
       [&] { return change(open, MoveColumn::Quantity, [](StockMove& m) { m.qnt = 1e13; }); },
       MoveWrite::BadNumber},
      {"a unit cost below 0", "000000",
       [&] { return change(open, MoveColumn::Price, [](StockMove& m) { m.price = -1; }); },
       MoveWrite::BadNumber},
      {"a move gone", "000000",
       [&] {
         // open.code + 100 names no stored move, so the update finds no row.
         StockMove m = open;
         m.qnt = 3;
         return UpdateMove(open.code + 100, MoveColumn::Quantity, m);
       },
       MoveWrite::NoRow},
      {"a deletion of a move gone", "000000", [&] { return DeleteMove(open.code + 100); },
       MoveWrite::NoRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets its own closed month before its write.
    WriteSetting(Setting::LockMon, QLatin1String(c.lockMon));
    EXPECT_EQ(c.write(), c.expected);
    // A refusal must leave the rows, the stocks and the transaction level as they were.
    EXPECT_EQ(moves(), rows);
    EXPECT_EQ(stocks(), stock);
    EXPECT_EQ(txLevel(), 0);
  }
  // A month closed before the move's leaves it open to changes.
  WriteSetting(Setting::LockMon, QStringLiteral("202611"));
  // Dated 2026-12-10, the move lies after the closed 202611, so its quantity may change to 4.
  StockMove m = open;
  m.qnt = 4;
  EXPECT_EQ(UpdateMove(m.code, MoveColumn::Quantity, m), MoveWrite::Done);
}

// A move changed at another workstation after it was listed here: a change
// and the deletion made here post from the move as stored, not as listed,
// and the stock ends where the moves put it.
TEST_F(StockMovesTest, ChangesPostFromTheMoveAsStoredNotAsListed) {
  g_nBoxUse = 1;
  StockMove listed = insert("P1", 1, 2);  // 12
  // Runs a script through a second connection, changing the move and its stock behind what listed
  // holds.
  const auto elsewhere = [&](const char* script) {
    std::unique_ptr<db::Connection> other = openOtherWorkstation();
    db::Error err;
    ASSERT_TRUE(other->execScript(QString::fromUtf8(script), &err)) << err.message.toStdString();
  };
  // 20 moved there: 8 more out of 1 and into 2.
  elsewhere(
      "UPDATE invn_move SET qnt = 20; UPDATE invn_real SET qnt = qnt - 8 WHERE scode = 1;"
      " UPDATE invn_real SET qnt = qnt + 8 WHERE scode = 2;");
  // listed still says 12 out of warehouse 1. The stored 20 is reversed from warehouse 1, leaving
  // it at 0, and posted out of warehouse 3.
  StockMove m = listed;
  m.source = 3;
  ASSERT_EQ(UpdateMove(m.code, MoveColumn::Source, m), MoveWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("1/2/P1=20 1/3/P1=-20"));
  // m is refreshed to the stored quantity, 20, not the listed 12.
  EXPECT_EQ(m.qnt, 20);

  // listed still names source 1, but the stored source 3 is used, so 25 leaves 3 and enters 2.
  m = listed;
  m.qnt = 25;
  ASSERT_EQ(UpdateMove(m.code, MoveColumn::Quantity, m), MoveWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("1/2/P1=25 1/3/P1=-25"));

  // Elsewhere raises it to 30: 5 more out of 3 and into 2, giving 2:30 and 3:-30.
  elsewhere(
      "UPDATE invn_move SET qnt = 30; UPDATE invn_real SET qnt = qnt - 5 WHERE scode = 3;"
      " UPDATE invn_real SET qnt = qnt + 5 WHERE scode = 2;");
  // Reversing listed's 12 would leave stock behind; reversing the stored 30 clears every row.
  ASSERT_EQ(DeleteMove(listed.code), MoveWrite::Done);
  EXPECT_EQ(stocks(), QString());
  EXPECT_EQ(moves(), QStringList());
}

// A posting that fails takes the move's write with it.
TEST_F(StockMovesTest, AFailedPostingLeavesTheMoveAsItWas) {
  g_nBoxUse = 1;
  StockMove m = insert("P1", 1, 2);
  const QStringList rows = moves();
  const QString stock = stocks();
  // Updates and inserts on invn_real are both refused, so a posting fails whether or not its stock
  // row exists.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
  m.qnt = 30;
  // A failed posting surfaces as DbException rather than as a MoveWrite result.
  EXPECT_THROW(UpdateMove(m.code, MoveColumn::Quantity, m), DbException);
  EXPECT_THROW(DeleteMove(m.code), DbException);
  StockMove other;
  other.dealdate = QStringLiteral("2026-12-11");
  other.pcode = QStringLiteral("P2");
  other.source = 1;
  other.target = 3;
  EXPECT_THROW(InsertMove(other), DbException);
  // Nothing the three failed writes did remains, and each closed its transaction.
  EXPECT_EQ(moves(), rows);
  EXPECT_EQ(stocks(), stock);
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
