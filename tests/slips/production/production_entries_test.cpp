// Production entries as stored: each write one transaction with its
// component lines and postings, posted against the entry as stored.
#include <functional>
#include <limits>

#include "core/settings_table.h"
#include "production_fixture.h"
#include "test_database.h"

namespace {

using ProductionEntriesTest = ProductionTest;

// The entry's quantity typed over it, as the window writes a cell.
MakeWrite type(MakeEntry& e, MakeColumn column, double value) {
  // Works on a copy, so a refused write leaves the caller's entry alone. A typed total is stored
  // as the good quantity: with 3 bad, typing 10 gives qnt 7.
  MakeEntry typed = e;
  if (column == MakeColumn::Total) typed.qnt = value - typed.badqnt;
  if (column == MakeColumn::Bad) typed.badqnt = value;
  if (column == MakeColumn::Recycled) typed.recyle = value;
  const MakeWrite w = UpdateMakeEntry(e.code, column, typed);
  // Only on Done does the caller's entry take the typed values, so the next call starts from what
  // is stored.
  if (w == MakeWrite::Done) e = typed;
  return w;
}

// Each write from an entry of ten desks (F1) in warehouse 1, the new entry
// itself from nothing: the entry, its lines, its unit cost and every
// live-stock row as stored afterwards.
TEST_F(ProductionEntriesTest, EachWriteStoresTheEntryItsLinesAndItsStock) {
  // Each case fixes three texts. entry is the row as date|warehouse|product|good|bad|recycled|unit
  // cost. lines lists each component as code:unit quantity/quantity/cost. stocks lists each stock
  // row as two keys, the second being the warehouse, then product=quantity. The unit cost 2150 is
  // 2×1000 + 0.5×300.
  const struct {
    const char* name;
    double start;  // the total typed first
    std::function<void(MakeEntry&)> write;
    const char* entry;  // empty: none left
    const char* lines;
    const char* stocks;
  } cases[] = {
      {"a new entry: one desk and one desk's parts", 1, nullptr, "2026-12-10|1|F1|1|0|0|2150",
       "A:2/2/1000 B:0.5/0.5/300", "1/1/A=-2 1/1/B=-0.5 1/1/F1=1"},
      {"its total 1 to 10: nine more desks and their parts", 10, nullptr,
       "2026-12-10|1|F1|10|0|0|2150", "A:2/20/1000 B:0.5/5/300", "1/1/A=-20 1/1/B=-5 1/1/F1=10"},
      {"3 bad: out of the desks' stock, the parts stay", 10,
       [](MakeEntry& e) { EXPECT_EQ(type(e, MakeColumn::Bad, 3), MakeWrite::Done); },
       "2026-12-10|1|F1|7|3|0|2150", "A:2/20/1000 B:0.5/5/300", "1/1/A=-20 1/1/B=-5 1/1/F1=7"},
      {"2 of 3 bad recycled: their parts come back", 10,
       [](MakeEntry& e) {
         // Recycling 2 of the bad desks returns their parts: A's line drops by 2×2 to 16 and B's
         // by 2×0.5 to 4, while the good quantity stays 7.
         EXPECT_EQ(type(e, MakeColumn::Bad, 3), MakeWrite::Done);
         EXPECT_EQ(type(e, MakeColumn::Recycled, 2), MakeWrite::Done);
       },
       "2026-12-10|1|F1|7|3|2|2150", "A:2/16/1000 B:0.5/4/300", "1/1/A=-16 1/1/B=-4 1/1/F1=7"},
      {"another warehouse: desks and parts move, the lines stay", 10,
       [](MakeEntry& e) {
         MakeEntry m = e;
         m.scode = 2;
         EXPECT_EQ(UpdateMakeEntry(e.code, MakeColumn::Warehouse, m), MakeWrite::Done);
       },
       "2026-12-10|2|F1|10|0|0|2150", "A:2/20/1000 B:0.5/5/300", "1/2/A=-20 1/2/B=-5 1/2/F1=10"},
      {"another product: the desk's parts back, the chairs' taken", 10,
       [](MakeEntry& e) {
         // Swapping the product to F2 replaces the lines with F2's single component C, whose 3×600
         // gives the unit cost 1800.
         MakeEntry m = e;
         m.pcode = QStringLiteral("F2");
         EXPECT_EQ(UpdateMakeEntry(e.code, MakeColumn::Product, m), MakeWrite::Done);
       },
       "2026-12-10|1|F2|10|0|0|1800", "C:3/30/600", "1/1/C=-30 1/1/F2=10"},
      {"the date only", 10,
       [](MakeEntry& e) {
         MakeEntry m = e;
         m.dealdate = QStringLiteral("2026-12-20");
         EXPECT_EQ(UpdateMakeEntry(e.code, MakeColumn::Date, m), MakeWrite::Done);
       },
       "2026-12-20|1|F1|10|0|0|2150", "A:2/20/1000 B:0.5/5/300", "1/1/A=-20 1/1/B=-5 1/1/F1=10"},
      {"deleted with its lines: everything back", 10,
       [](MakeEntry& e) { EXPECT_EQ(DeleteMakeEntry(e.code), MakeWrite::Done); }, "", "", ""},
      {"a component set by hand, the unit cost on closing", 10,
       [](MakeEntry& e) {
         // C is added at 1.5 per desk, 15 for ten desks. Its cost of 0 leaves the unit cost at
         // 2150 when the components are closed.
         EXPECT_EQ(SetManualComponent(e.code, QStringLiteral("C"), 1.5), ManualWrite::Done);
         EXPECT_EQ(CloseManualComponents(e.code), ManualWrite::Done);
       },
       "2026-12-10|1|F1|10|0|0|2150", "A:2/20/1000 B:0.5/5/300 C:1.5/15/0",
       "1/1/A=-20 1/1/B=-5 1/1/C=-15 1/1/F1=10"},
      {"a component changed by hand", 10,
       [](MakeEntry& e) {
         // Raising A to 3 per desk needs 30 of A and lifts the unit cost on closing to 3×1000 +
         // 150 = 3150.
         EXPECT_EQ(SetManualComponent(e.code, QStringLiteral("A"), 3), ManualWrite::Done);
         EXPECT_EQ(CloseManualComponents(e.code), ManualWrite::Done);
       },
       "2026-12-10|1|F1|10|0|0|3150", "A:3/30/1000 B:0.5/5/300", "1/1/A=-30 1/1/B=-5 1/1/F1=10"},
      {"a component removed by hand", 10,
       [](MakeEntry& e) {
         // Setting B to 0 drops its line and its posting, so the closed unit cost falls to 2000,
         // A's part alone.
         EXPECT_EQ(SetManualComponent(e.code, QStringLiteral("B"), 0), ManualWrite::Done);
         EXPECT_EQ(CloseManualComponents(e.code), ManualWrite::Done);
       },
       "2026-12-10|1|F1|10|0|0|2000", "A:2/20/1000", "1/1/A=-20 1/1/F1=10"},
      {"the last component kept", 10,
       [](MakeEntry& e) {
         // With B gone, removing A too is refused as LastLine, so A stays. No closing follows, and
         // the unit cost remains 2150 even though only A's line is left.
         EXPECT_EQ(SetManualComponent(e.code, QStringLiteral("B"), 0), ManualWrite::Done);
         EXPECT_EQ(SetManualComponent(e.code, QStringLiteral("A"), 0), ManualWrite::LastLine);
       },
       "2026-12-10|1|F1|10|0|0|2150", "A:2/20/1000", "1/1/A=-20 1/1/F1=10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Entries and stock are cleared before each case, so each one starts from nothing.
    exec("DELETE FROM makelist_m; DELETE FROM invn_real;");
    MakeEntry e = make("F1", c.start);
    if (c.write) c.write(e);
    // An empty entry text in a case means no row is expected at all.
    EXPECT_EQ(entries(), c.entry[0] ? QStringList{QString::fromUtf8(c.entry)} : QStringList());
    EXPECT_EQ(lines(), QString::fromUtf8(c.lines));
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    // No transaction may stay open once a case's writes are done.
    EXPECT_EQ(txLevel(), 0);
  }
}

// The order 0 ≤ recycled ≤ bad ≤ total, held by the quantities typed: what
// each bound refuses, the nearest of the three messages where none is its
// own (a bad quantity below the recycled, a quantity below 0).
TEST_F(ProductionEntriesTest, TheQuantitiesKeepTheirOrder) {
  const struct {
    MakeColumn column;
    double typed;
    MakeWrite expected;
  } cases[] = {
      // An entry of total 10, 4 bad, 2 recycled.
      {MakeColumn::Total, 4, MakeWrite::Done},
      {MakeColumn::Total, 3.5, MakeWrite::TotalBelowBad},
      {MakeColumn::Total, -1, MakeWrite::TotalBelowBad},
      {MakeColumn::Bad, 10, MakeWrite::Done},
      {MakeColumn::Bad, 2, MakeWrite::Done},
      {MakeColumn::Bad, 11, MakeWrite::BadAboveTotal},
      {MakeColumn::Bad, 1, MakeWrite::RecycledAboveBad},
      {MakeColumn::Bad, -1, MakeWrite::RecycledAboveBad},
      {MakeColumn::Recycled, 0, MakeWrite::Done},
      {MakeColumn::Recycled, 4, MakeWrite::Done},
      {MakeColumn::Recycled, 5, MakeWrite::RecycledAboveBad},
      {MakeColumn::Recycled, -1, MakeWrite::RecycledAboveBad},
      {MakeColumn::Total, std::numeric_limits<double>::infinity(), MakeWrite::BadNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.column) << " " << c.typed);
    // Each case is checked against an entry of total 10, 4 bad and 2 recycled. A bad quantity of 1
    // falls below the 2 recycled and gets RecycledAboveBad, and so does -1. A total of -1 lies
    // below the 4 bad and gets TotalBelowBad.
    EXPECT_EQ(CheckQuantities(c.column, c.typed, 10, 4, 2), c.expected);
  }
  // The store holds the order against the entry as stored.
  MakeEntry e = make("F1", 10);
  // The stored entry becomes total 10, 4 bad and 2 recycled, the same bounds as the table above.
  ASSERT_EQ(type(e, MakeColumn::Bad, 4), MakeWrite::Done);
  ASSERT_EQ(type(e, MakeColumn::Recycled, 2), MakeWrite::Done);
  const QStringList before = entries();
  const QString stock = stocks();
  // type turns total 3 into a good quantity of 3 - 4 = -1, and the store refuses it against its
  // own 4 bad.
  EXPECT_EQ(type(e, MakeColumn::Total, 3), MakeWrite::TotalBelowBad);
  EXPECT_EQ(type(e, MakeColumn::Bad, 11), MakeWrite::BadAboveTotal);
  EXPECT_EQ(type(e, MakeColumn::Bad, 1), MakeWrite::RecycledAboveBad);
  EXPECT_EQ(type(e, MakeColumn::Recycled, -1), MakeWrite::RecycledAboveBad);
  // None of the refused writes may change the stored entry or stock, and e, untouched by type on a
  // refusal, still holds the stored values.
  EXPECT_EQ(entries(), before);
  EXPECT_EQ(stocks(), stock);
}

// What is refused writes nothing and posts nothing.
TEST_F(ProductionEntriesTest, RefusalsWriteNothing) {
  // closed is dated in November and open in December. The cases close November with LockMon 202611
  // and December with 202612.
  const MakeEntry closed = make("F1", 10, 1, "2026-11-20");
  const MakeEntry open = make("F2", 5, 1, "2026-12-10");
  // These snapshots are taken once. Every case below must write nothing, so each case is compared
  // with the same state.
  const QStringList rows = entries();
  const QString parts = lines();
  const QString stock = stocks();
  // Takes the entry by value, so the shared closed and open entries keep their listed values from
  // case to case.
  const auto change = [](MakeEntry e, MakeColumn column, const std::function<void(MakeEntry&)>& f) {
    f(e);
    return UpdateMakeEntry(e.code, column, e);
  };
  const auto insert = [](const char* pcode, int scode, const char* date) {
    MakeEntry e;
    e.dealdate = QLatin1String(date);
    e.pcode = QLatin1String(pcode);
    e.scode = scode;
    return InsertMakeEntry(e);
  };
  // Lets manual writes share the table by mapping ManualWrite onto the matching MakeWrite. Any
  // result other than these three reads as Done.
  const auto asMake = [](ManualWrite w) {
    return w == ManualWrite::ClosedMonth ? MakeWrite::ClosedMonth
           : w == ManualWrite::NoEntry   ? MakeWrite::NoRow
           : w == ManualWrite::BadNumber ? MakeWrite::BadNumber
                                         : MakeWrite::Done;
  };
  const struct {
    const char* name;
    const char* lockMon;
    std::function<MakeWrite()> write;
    MakeWrite expected;
  } cases[] = {
      {"a new entry in a closed month", "202612", [&] { return insert("F1", 1, "2026-12-11"); },
       MakeWrite::ClosedMonth},
      {"a total of an entry in a closed month", "202611",
       [&] { return change(closed, MakeColumn::Total, [](MakeEntry& e) { e.qnt = 12; }); },
       MakeWrite::ClosedMonth},
      {"a date moved into a closed month", "202611",
       [&] {
         return change(open, MakeColumn::Date,
                       [](MakeEntry& e) { e.dealdate = QStringLiteral("2026-11-30"); });
       },
       MakeWrite::ClosedMonth},
      {"a date moved out of a closed month", "202611",
       [&] {
         return change(closed, MakeColumn::Date,
                       [](MakeEntry& e) { e.dealdate = QStringLiteral("2026-12-01"); });
       },
       MakeWrite::ClosedMonth},
      {"a deletion in a closed month", "202611", [&] { return DeleteMakeEntry(closed.code); },
       MakeWrite::ClosedMonth},
      {"a component set by hand in a closed month", "202611",
       [&] { return asMake(SetManualComponent(closed.code, QStringLiteral("C"), 2)); },
       MakeWrite::ClosedMonth},
      {"a date that does not exist", "000000",
       [&] {
         return change(open, MakeColumn::Date,
                       [](MakeEntry& e) { e.dealdate = QStringLiteral("2026-13-01"); });
       },
       MakeWrite::BadDate},
      // A day that does not exist is told as such, whatever its month.
      {"a new entry on a day that does not exist, of a closed month", "202602",
       [&] { return insert("F1", 1, "2026-02-30"); }, MakeWrite::BadDate},
      {"a date moved to a day that does not exist, of a closed month", "202611",
       [&] {
         // November 31 is refused as BadDate, not ClosedMonth, even though November is closed: a
         // day that does not exist is reported ahead of the lock.
         return change(open, MakeColumn::Date,
                       [](MakeEntry& e) { e.dealdate = QStringLiteral("2026-11-31"); });
       },
       MakeWrite::BadDate},
      // A negative unit quantity would put the component back into stock.
      {"a component's unit quantity below 0", "000000",
       [&] { return asMake(SetManualComponent(open.code, QStringLiteral("C"), -1)); },
       MakeWrite::BadNumber},
      {"a raw material made", "000000", [&] { return insert("A", 1, "2026-12-11"); },
       MakeWrite::NoProduct},
      {"the unregistered item made", "000000", [&] { return insert("000000", 1, "2026-12-11"); },
       MakeWrite::NoProduct},
      {"a warehouse that is not there", "000000", [&] { return insert("F1", 9, "2026-12-11"); },
       MakeWrite::NoWarehouse},
      {"an entry gone", "000000",
       [&] {
         MakeEntry e = open;
         e.qnt = 7;
         // A code 100 past open's matches neither stored entry, so the update gets NoRow.
         return UpdateMakeEntry(open.code + 100, MakeColumn::Total, e);
       },
       MakeWrite::NoRow},
      {"a deletion of an entry gone", "000000", [&] { return DeleteMakeEntry(open.code + 100); },
       MakeWrite::NoRow},
      {"a component of an entry gone", "000000",
       [&] { return asMake(SetManualComponent(open.code + 100, QStringLiteral("C"), 2)); },
       MakeWrite::NoRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lock month is written before each write, so each case's closed month stands on its own.
    WriteSetting(Setting::LockMon, QLatin1String(c.lockMon));
    EXPECT_EQ(c.write(), c.expected);
    EXPECT_EQ(entries(), rows);
    EXPECT_EQ(lines(), parts);
    EXPECT_EQ(stocks(), stock);
    EXPECT_EQ(txLevel(), 0);
  }
  // By hand: no component of its own, of a class, no finished product; the
  // unlinking of a component it has no line for.
  WriteSetting(Setting::LockMon, QStringLiteral("000000"));
  // F2 is open's own product and F1 is a finished one, so neither can be its component. R1 is
  // refused as NoComponent too.
  EXPECT_EQ(SetManualComponent(open.code, QStringLiteral("F2"), 1), ManualWrite::NoComponent);
  EXPECT_EQ(SetManualComponent(open.code, QStringLiteral("R1"), 1), ManualWrite::NoComponent);
  EXPECT_EQ(SetManualComponent(open.code, QStringLiteral("F1"), 1), ManualWrite::NoComponent);
  // closed has lines only for A and B, so setting C to 0 finds no line to unlink.
  EXPECT_EQ(SetManualComponent(closed.code, QStringLiteral("C"), 0), ManualWrite::NotLinked);
  EXPECT_EQ(lines(), parts);
  EXPECT_EQ(stocks(), stock);
}

// An entry changed at another workstation after it was listed here: a
// change and the deletion made here post from the entry as stored.
TEST_F(ProductionEntriesTest, ChangesPostFromTheEntryAsStoredNotAsListed) {
  // The ten desks as listed here, before another workstation changes them.
  const MakeEntry listed = make("F1", 10);
  const auto elsewhere = [&](const char* script) {
    // Runs the script on a second connection, as another workstation would, and fails the test on
    // any database error.
    std::unique_ptr<db::Connection> other = openOtherWorkstation();
    db::Error err;
    ASSERT_TRUE(other->execScript(QString::fromUtf8(script), &err)) << err.message.toStdString();
  };
  // 4 of the ten desks found bad there.
  elsewhere(
      "UPDATE makelist_m SET qnt = 6, badqnt = 4;"
      " UPDATE invn_real SET qnt = qnt - 4 WHERE pcode = 'F1';");
  MakeEntry e = listed;
  e.scode = 2;
  // The move is made from the stale listed entry (10 good, none bad). Yet the stock moved is the
  // stored 6 desks, and e comes back holding the stored 6 and 4.
  ASSERT_EQ(UpdateMakeEntry(e.code, MakeColumn::Warehouse, e), MakeWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("1/2/A=-20 1/2/B=-5 1/2/F1=6"));
  EXPECT_EQ(e.qnt, 6);
  EXPECT_EQ(e.badqnt, 4);

  // The total typed over the listed 10 is taken as typed: 12, of which 4 bad.
  e = listed;
  // listed has no bad desks, so 12 stands as the total. Against the 4 bad stored, 8 are good, and
  // the parts follow all 12: A is 2×12 = 24 and B is 0.5×12 = 6.
  e.qnt = 12;
  ASSERT_EQ(UpdateMakeEntry(e.code, MakeColumn::Total, e), MakeWrite::Done);
  EXPECT_EQ(entries(), QStringList{QStringLiteral("2026-12-10|2|F1|8|4|0|2150")});
  EXPECT_EQ(stocks(), QStringLiteral("1/2/A=-24 1/2/B=-6 1/2/F1=8"));

  // Recycles 2 elsewhere: the lines fall by 2×unit quantity (A from 24 to 20, B from 6 to 5), and
  // those parts come back to stock.
  elsewhere(
      "UPDATE makelist_m SET recyle = 2;"
      " UPDATE makelist_d SET qnt = qnt - 2 * unitqnt;"
      " UPDATE invn_real SET qnt = qnt + 4 WHERE pcode = 'A' AND scode = 2;"
      " UPDATE invn_real SET qnt = qnt + 1 WHERE pcode = 'B' AND scode = 2;");
  // Deleting by the listed code undoes what is stored, the recycled lines of 20 A and 5 B and the
  // 8 desks, so stock and lines come back empty.
  ASSERT_EQ(DeleteMakeEntry(listed.code), MakeWrite::Done);
  EXPECT_EQ(stocks(), QString());
  EXPECT_EQ(lines(), QString());
}

// A posting that fails takes the entry's write, its lines with it.
TEST_F(ProductionEntriesTest, AFailedPostingLeavesTheEntryAsItWas) {
  MakeEntry e = make("F1", 10);
  const QStringList rows = entries();
  const QString parts = lines();
  const QString stock = stocks();
  // Any UPDATE of B's stock row now fails, so each write below that posts B throws DbException
  // partway through.
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("invn_real"), QStringLiteral("UPDATE"),
                                QStringLiteral("NEW.pcode = 'B'")));
  // Raising the total to 12 posts more B and throws. The entry, its lines and its stock must roll
  // back together. Swapping to F2, which returns B's parts, and deleting the entry fail the same
  // way.
  EXPECT_THROW(type(e, MakeColumn::Total, 12), DbException);
  MakeEntry product = e;
  product.pcode = QStringLiteral("F2");
  EXPECT_THROW(UpdateMakeEntry(e.code, MakeColumn::Product, product), DbException);
  EXPECT_THROW(DeleteMakeEntry(e.code), DbException);
  // Setting B to 1 per desk changes B's posting, so the manual write fails as well.
  EXPECT_THROW(SetManualComponent(e.code, QStringLiteral("B"), 1), DbException);
  EXPECT_EQ(entries(), rows);
  EXPECT_EQ(lines(), parts);
  EXPECT_EQ(stocks(), stock);
  // The failed writes must leave no transaction open behind them.
  EXPECT_EQ(txLevel(), 0);
}

// The manual dialog's list: the entry's lines first (newest code first),
// then every other semi-finished or raw product of a class by class, name,
// norm; never the product made, a finished one or one without a class.
TEST_F(ProductionEntriesTest, TheCandidatesOfAnEntry) {
  const MakeEntry e = make("F1");
  const auto listed = [&](const QString& filter) {
    QStringList rows;
    for (const ComponentCandidate& c : ListComponentCandidates(e.code, e.pcode, filter))
      rows << c.code + (c.unitqnt ? QLatin1Char('=') + NumberToText(*c.unitqnt) : QString());
    return rows.join(QLatin1Char(' '));
  };
  // B and A are the entry's lines, with B listed before A, followed by C. F1 itself and the
  // finished F2 never appear.
  EXPECT_EQ(listed(QString()), QStringLiteral("B=0.5 A=2 C"));
  // The filter narrows the list to C alone, which leaves out the entry's own lines as well.
  EXPECT_EQ(listed(QStringLiteral("목")), QStringLiteral("C"));
}

}  // namespace
