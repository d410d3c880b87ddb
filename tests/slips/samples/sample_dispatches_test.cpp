// The sample and other dispatches as stored: sale rows without money, each
// write one transaction with its stock postings.
#include <functional>

#include "core/settings_table.h"
#include "samples_fixture.h"
#include "slips/samples/sample_dispatches.h"

namespace {

using SampleDispatchesTest = SamplesTest;

// Builds a dispatch row. The name and spec follow the product code: P00002 gets 복사지 with the spec
// 10kg, and any other code gets 볼펜 with no spec. Quantity and price default to 0, and the first
// test shows that InsertSample then fills them in itself.
SampleRow dispatch(const char* date, int scode, int tcode, const char* ccode, const char* pcode,
                   double qnt = 0, double price = 0) {
  SampleRow r;
  r.dealdate = QLatin1String(date);
  r.scode = scode;
  r.tcode = tcode;
  r.ccode = QLatin1String(ccode);
  r.pcode = QLatin1String(pcode);
  r.pname = r.pcode == QLatin1String("P00002") ? QStringLiteral("복사지") : QStringLiteral("볼펜");
  r.pnorm = r.pcode == QLatin1String("P00002") ? QStringLiteral("10kg") : QString();
  r.qnt = qnt;
  r.price = price;
  return r;
}

// r is a copy, and the code that InsertSample assigns into it is what this returns. A refused
// insert fails the expectation and returns whatever code r had.
QString insert(SampleRow r) {
  EXPECT_EQ(InsertSample(r), SampleWrite::Done);
  return r.code;
}

// What a stored dispatch holds, money and all.
QString stored(const QString& code) {
  // The row is read with its money columns as well, so a test can see that a dispatch never
  // carries any amount, tax, discount or total.
  Recordset rs;
  OpenRecordset(rs,
                QStringLiteral("SELECT ocode, dealdate, scode, tcode, ccode, charge, regucode,"
                               " pcode, pname, pnorm, qnt, price, amount, tax, dc, total,"
                               " boxqnt, piceqnt, delcarcode, cartage, prnbigo, deallistno,"
                               " taxlistno, cost FROM sale WHERE code = ?"),
                {code});
  // A missing row gives "(none)" rather than an empty string, so a deleted dispatch is easy to
  // tell apart in a comparison.
  if (rs.atEnd()) return QStringLiteral("(none)");
  QStringList fields;
  // Columns 0–9 (ocode through pname and pnorm) are joined as text, and 10–19 (qnt through
  // piceqnt) go through NumberToText. For example, a quantity of 5 and a price of 1500 appear as
  // "5|1500".
  for (int c = 0; c < 10; ++c) fields << rs.text(c);
  for (int c = 10; c < 20; ++c) fields << NumberToText(rs.number(c));
  // Columns 20–22 are text and cost (23) is a number. The result is always 24 fields joined by
  // '|', which gives the fixed shape of the expected strings below.
  for (int c = 20; c < 23; ++c) fields << rs.text(c);
  fields << NumberToText(rs.number(23));
  return fields.join(QLatin1Char('|'));
}

TEST_F(SampleDispatchesTest, ANewDispatchTakesItsDefaultsAndOnlyItsStockMoves) {
  // No quantity or price is given here, so the values checked after the insert are the ones
  // InsertSample supplied.
  SampleRow r = dispatch("2026-12-12", 1, 2, "000001", "P00001");
  r.prnbigo = QStringLiteral("견본 'A'");
  ASSERT_EQ(InsertSample(r), SampleWrite::Done);
  // The date, the user and a serial; quantity 1 and the sale base price;
  // the customer's person in charge; no money.
  EXPECT_EQ(r.code, QStringLiteral("261212000001"));
  EXPECT_EQ(r.qnt, 1);
  EXPECT_EQ(r.price, 1500);
  // The sixth field, the person in charge, is 03 for customer 000001, taken from the customer and
  // not from the row, which never set it.
  EXPECT_EQ(stored(r.code),
            QStringLiteral("1|2026-12-12|1|2|000001|03|00|P00001|볼펜||1|1500|0|0|0|0|0|0|0|0|"
                           "견본 'A'|||0"));
  // Stock lines read place/warehouse/product=quantity. The dispatch of 1 from place 1, warehouse 1
  // lowers P00001 to -1.
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-1"));
  // The receivables are the same before and after, because a dispatch posts stock only and never
  // money.
  EXPECT_EQ(receivables(), QStringLiteral("0,5000"));

  // Given quantity and price stay as given.
  SampleRow second = dispatch("2026-12-12", 2, 3, "000002", "P00002", 4, 900);
  ASSERT_EQ(InsertSample(second), SampleWrite::Done);
  EXPECT_EQ(second.code, QStringLiteral("261212000002"));
  // Customer 000002 leaves the person-in-charge field empty, and the given quantity of 4 and price
  // of 900 are stored unchanged.
  EXPECT_EQ(stored(second.code),
            QStringLiteral("1|2026-12-12|2|3|000002||00|P00002|복사지|10kg|4|900|0|0|0|0|0|0|0|"
                           "0||||0"));
  // The second dispatch goes to warehouse 2, so it opens its own stock line instead of changing
  // the first one.
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-1 1/2/P00002=-4"));
  EXPECT_EQ(receivables(), QStringLiteral("0,5000"));

  // Listed again with the names of their codes.
  SampleFilter f;
  f.startDate = QStringLiteral("2026-12-01");
  f.endDate = QStringLiteral("2026-12-31");
  // The list comes back in date order and then by customer name, so the first row is r for 가나상사
  // and the second is the one for 다라'상회.
  const QList<SampleRow> rows = ListSamples(f);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].code, r.code);
  EXPECT_EQ(rows[0].sname, QStringLiteral("기본창고"));
  EXPECT_EQ(rows[0].tname, QStringLiteral("샘플"));
  EXPECT_EQ(rows[0].compname, QStringLiteral("가나상사"));
  EXPECT_EQ(rows[0].prnbigo, QStringLiteral("견본 'A'"));
  EXPECT_EQ(rows[1].code, second.code);
  EXPECT_EQ(rows[1].sname, QStringLiteral("제2창고"));
  EXPECT_EQ(rows[1].tname, QStringLiteral("증정"));
  EXPECT_EQ(rows[1].compname, QStringLiteral("다라'상회"));
  EXPECT_EQ(rows[1].qnt, 4);
  EXPECT_EQ(rows[1].pnorm, QStringLiteral("10kg"));
}

// UpdateSample writes only the named column, and for quantity it is given the difference. For
// example, going from 5 to 8 passes 3, and the stock line moves from -5 to -8.
TEST_F(SampleDispatchesTest, EachColumnOfAStoredDispatchIsWrittenAndPostedAgainstTheStoredRow) {
  const struct {
    const char* name;
    SampleColumn column;
    std::function<void(SampleRow&)> change;
    double qntDiff;
    const char* row;  // what stored() holds afterwards
    const char* stocks;
  } cases[] = {
      {"quantity 5 to 8", SampleColumn::Quantity, [](SampleRow& r) { r.qnt = 8; }, 3,
       "1|2026-12-05|1|2|000001|03|00|P00001|볼펜||8|1500|0|0|0|0|0|0|0|0||||0", "1/1/P00001=-8"},
      {"quantity 5 to 2", SampleColumn::Quantity, [](SampleRow& r) { r.qnt = 2; }, -3,
       "1|2026-12-05|1|2|000001|03|00|P00001|볼펜||2|1500|0|0|0|0|0|0|0|0||||0", "1/1/P00001=-2"},
      {"warehouse", SampleColumn::Warehouse, [](SampleRow& r) { r.scode = 2; }, 0,
       "1|2026-12-05|2|2|000001|03|00|P00001|볼펜||5|1500|0|0|0|0|0|0|0|0||||0", "1/2/P00001=-5"},
      {"product", SampleColumn::Product,
       [](SampleRow& r) {
         r.pcode = QStringLiteral("P00002");
         r.pname = QStringLiteral("복사지");
         r.pnorm = QStringLiteral("10kg");
       },
       0, "1|2026-12-05|1|2|000001|03|00|P00002|복사지|10kg|5|1500|0|0|0|0|0|0|0|0||||0",
       "1/1/P00002=-5"},
      {"an unregistered item gives the stock back", SampleColumn::Product,
       [](SampleRow& r) {
         // The product code 000000 leaves no stock line at all. The quantity of 5 taken from
         // P00001 is given back, and nothing is taken for the unregistered item.
         r.pcode = QStringLiteral("000000");
         r.pname = QStringLiteral("견본책");
         r.pnorm = QString();
       },
       0, "1|2026-12-05|1|2|000001|03|00|000000|견본책||5|1500|0|0|0|0|0|0|0|0||||0", ""},
      {"customer, its person in charge left", SampleColumn::Customer,
       [](SampleRow& r) { r.ccode = QStringLiteral("000002"); }, 0,
       "1|2026-12-05|1|2|000002|03|00|P00001|볼펜||5|1500|0|0|0|0|0|0|0|0||||0", "1/1/P00001=-5"},
      {"type", SampleColumn::Type, [](SampleRow& r) { r.tcode = 3; }, 0,
       "1|2026-12-05|1|3|000001|03|00|P00001|볼펜||5|1500|0|0|0|0|0|0|0|0||||0", "1/1/P00001=-5"},
      {"price, no money", SampleColumn::Price, [](SampleRow& r) { r.price = 1800; }, 0,
       "1|2026-12-05|1|2|000001|03|00|P00001|볼펜||5|1800|0|0|0|0|0|0|0|0||||0", "1/1/P00001=-5"},
      {"remark", SampleColumn::Remark,
       [](SampleRow& r) { r.prnbigo = QStringLiteral("파손 '교환'"); }, 0,
       "1|2026-12-05|1|2|000001|03|00|P00001|볼펜||5|1500|0|0|0|0|0|0|0|0|파손 '교환'|||0",
       "1/1/P00001=-5"},
      {"date, the code kept", SampleColumn::Date,
       [](SampleRow& r) { r.dealdate = QStringLiteral("2026-12-20"); }, 0,
       "1|2026-12-20|1|2|000001|03|00|P00001|볼펜||5|1500|0|0|0|0|0|0|0|0||||0", "1/1/P00001=-5"},
  };
  // Each case starts from an empty sale and stock table with one dispatch of 5, so stocks() shows
  // only what that single update did.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec(QStringLiteral("DELETE FROM sale"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    SampleRow r = dispatch("2026-12-05", 1, 2, "000001", "P00001", 5, 1500);
    ASSERT_EQ(InsertSample(r), SampleWrite::Done);
    c.change(r);
    EXPECT_EQ(UpdateSample(r.code, c.column, r, c.qntDiff), SampleWrite::Done);
    EXPECT_EQ(stored(r.code), QString::fromUtf8(c.row));
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    EXPECT_EQ(receivables(), QStringLiteral("0,5000"));
  }
}

TEST_F(SampleDispatchesTest, PostingsFollowTheRowAsStoredAtItsOwnPlace) {
  // Stored at place 2; another workstation has raised its quantity to 7
  // since this one listed it with 5.
  g_iOCode = 2;
  SampleRow r = dispatch("2026-12-05", 1, 2, "000001", "P00001", 5, 1500);
  ASSERT_EQ(InsertSample(r), SampleWrite::Done);
  g_iOCode = 1;
  // Both the row and its stock line are raised to 7, as another workstation would do, while r
  // still holds the listed 5.
  exec(QStringLiteral("UPDATE sale SET qnt = 7 WHERE code = ?"), {r.code});
  exec(QStringLiteral("UPDATE invn_real SET qnt = -7 WHERE ocode = 2"));

  r.scode = 2;
  // Moving the warehouse carries the stored 7, not r's 5, to warehouse 2 at place 2.
  EXPECT_EQ(UpdateSample(r.code, SampleColumn::Warehouse, r), SampleWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("2/2/P00001=-7"));
  r.pcode = QStringLiteral("P00002");
  EXPECT_EQ(UpdateSample(r.code, SampleColumn::Product, r), SampleWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("2/2/P00002=-7"));
  // A difference of -2 applied to the stored 7 leaves -5 on the stock line.
  EXPECT_EQ(UpdateSample(r.code, SampleColumn::Quantity, r, -2), SampleWrite::Done);
  EXPECT_EQ(stocks(), QStringLiteral("2/2/P00002=-5"));
  EXPECT_EQ(DeleteSample(r.code), SampleWrite::Done);
  EXPECT_EQ(stocks(), QString());
  EXPECT_EQ(stored(r.code), QStringLiteral("(none)"));
  // Gone already: nothing more is given back.
  EXPECT_EQ(DeleteSample(r.code), SampleWrite::NoRow);
  EXPECT_EQ(UpdateSample(r.code, SampleColumn::Remark, r), SampleWrite::NoRow);
  EXPECT_EQ(stocks(), QString());
}

TEST_F(SampleDispatchesTest, AClosedMonthRefusesWhatMovesStockByTheStoredDate) {
  enum Row { Closed, Open, New };
  const struct {
    const char* name;
    Row row;
    std::function<SampleWrite(SampleRow&)> act;
    SampleWrite result;
  } cases[] = {
      {"a closed dispatch's date", Closed,
       [](SampleRow& r) {
         r.dealdate = QStringLiteral("2026-12-20");
         return UpdateSample(r.code, SampleColumn::Date, r);
       },
       SampleWrite::ClosedMonth},
      {"a closed dispatch's quantity", Closed,
       [](SampleRow& r) { return UpdateSample(r.code, SampleColumn::Quantity, r, 3); },
       SampleWrite::ClosedMonth},
      {"a closed dispatch's warehouse", Closed,
       [](SampleRow& r) {
         r.scode = 2;
         return UpdateSample(r.code, SampleColumn::Warehouse, r);
       },
       SampleWrite::ClosedMonth},
      {"a closed dispatch's product", Closed,
       [](SampleRow& r) {
         r.pcode = QStringLiteral("P00002");
         return UpdateSample(r.code, SampleColumn::Product, r);
       },
       SampleWrite::ClosedMonth},
      {"a closed dispatch deleted", Closed, [](SampleRow& r) { return DeleteSample(r.code); },
       SampleWrite::ClosedMonth},
      {"a closed dispatch's customer", Closed,
       [](SampleRow& r) {
         r.ccode = QStringLiteral("000002");
         return UpdateSample(r.code, SampleColumn::Customer, r);
       },
       SampleWrite::Done},
      {"a closed dispatch's type", Closed,
       [](SampleRow& r) {
         r.tcode = 3;
         return UpdateSample(r.code, SampleColumn::Type, r);
       },
       SampleWrite::Done},
      {"a closed dispatch's price", Closed,
       [](SampleRow& r) {
         r.price = 10;
         return UpdateSample(r.code, SampleColumn::Price, r);
       },
       SampleWrite::Done},
      {"a closed dispatch's remark", Closed,
       [](SampleRow& r) {
         r.prnbigo = QStringLiteral("메모");
         return UpdateSample(r.code, SampleColumn::Remark, r);
       },
       SampleWrite::Done},
      {"an open dispatch moved into the closed month", Open,
       [](SampleRow& r) {
         r.dealdate = QStringLiteral("2026-11-30");
         return UpdateSample(r.code, SampleColumn::Date, r);
       },
       SampleWrite::ClosedMonth},
      {"an open dispatch's quantity", Open,
       [](SampleRow& r) { return UpdateSample(r.code, SampleColumn::Quantity, r, 3); },
       SampleWrite::Done},
      {"a new dispatch in the closed month", New,
       [](SampleRow& r) {
         r.code.clear();
         return InsertSample(r);
       },
       SampleWrite::ClosedMonth},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The two rows are stored while the lock month is 000000. The lock month is then set to
    // 202611, under which these cases treat the 2026-11-20 dispatch as closed.
    WriteSetting(Setting::LockMon, QStringLiteral("000000"));
    exec(QStringLiteral("DELETE FROM sale"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    SampleRow closed = dispatch("2026-11-20", 1, 2, "000001", "P00001", 5, 1500);
    SampleRow open = dispatch("2026-12-05", 1, 2, "000001", "P00001", 2, 1500);
    ASSERT_EQ(InsertSample(closed), SampleWrite::Done);
    ASSERT_EQ(InsertSample(open), SampleWrite::Done);
    WriteSetting(Setting::LockMon, QStringLiteral("202611"));
    const QString before = stored(closed.code) + stored(open.code) + stocks();

    // r is a copy, so a case's changes never reach closed or open, which are compared in full
    // afterwards.
    SampleRow r = c.row == Open ? open : closed;
    EXPECT_EQ(c.act(r), c.result);
    // A refused write must leave both rows, their stock and the row count exactly as they were
    // before.
    if (c.result != SampleWrite::Done) {
      EXPECT_EQ(stored(closed.code) + stored(open.code) + stocks(), before);
      EXPECT_EQ(CountRows(QStringLiteral("sale")), 2);
    } else {
      // Accepted closed-row cases do not move stock, so the two dispatches total 5 + 2 = 7. The
      // open row's quantity change of +3 gives 5 + 2 + 3 = 10 on the same stock line.
      EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-%1").arg(c.row == Open ? 10 : 7));
    }
    // Whether the write is accepted or refused, no transaction is left open.
    EXPECT_EQ(txLevel(), 0);
  }
}

TEST_F(SampleDispatchesTest, ADispatchNeedsATypeAboveOneThatExists) {
  // Type 1 and the unknown type 9 are both refused as NoType before anything is stored or posted.
  SampleRow ordinary = dispatch("2026-12-05", 1, 1, "000001", "P00001");
  EXPECT_EQ(InsertSample(ordinary), SampleWrite::NoType);
  SampleRow unknown = dispatch("2026-12-05", 1, 9, "000001", "P00001");
  EXPECT_EQ(InsertSample(unknown), SampleWrite::NoType);
  EXPECT_EQ(CountRows(QStringLiteral("sale")), 0);
  EXPECT_EQ(stocks(), QString());

  SampleRow r = dispatch("2026-12-05", 1, 2, "000001", "P00001");
  ASSERT_EQ(InsertSample(r), SampleWrite::Done);
  // Changing a stored dispatch to type 1 is refused too, and its stored type stays 2.
  r.tcode = 1;
  EXPECT_EQ(UpdateSample(r.code, SampleColumn::Type, r), SampleWrite::NoType);
  EXPECT_EQ(value(QStringLiteral("SELECT tcode FROM sale WHERE code = ?"), {r.code}).toInt(), 2);
  // An ordinary sale line is never taken for a dispatch.
  exec(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, tcode)"
                     " VALUES ('261205000099', 1, '000001', 1, 'P00001', 3, '2026-12-05', 1)"));
  // A row of type 1 is not found as a dispatch, so deleting it reports NoRow and both sale rows
  // remain.
  EXPECT_EQ(DeleteSample(QStringLiteral("261205000099")), SampleWrite::NoRow);
  EXPECT_EQ(CountRows(QStringLiteral("sale")), 2);
}

TEST_F(SampleDispatchesTest, NoRowIsStoredWithoutACodeOrADate) {
  exec(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, tcode)"
                     " VALUES ('261212009999', 1, '000001', 1, 'P00001', 1, '2026-12-12', 2)"));
  SampleRow r = dispatch("2026-12-12", 1, 2, "000001", "P00001");
  // The serials of the day are used up: the caller tells it afterwards.
  EXPECT_EQ(InsertSample(r), SampleWrite::NoCode);
  // NoCode comes back without any message box, which leaves the telling to the caller.
  EXPECT_TRUE(seam.boxes.isEmpty());
  SampleRow undated = dispatch("", 1, 2, "000001", "P00001");
  // An empty date is refused as BadDate, and only the seeded row is in the sale table.
  EXPECT_EQ(InsertSample(undated), SampleWrite::BadDate);
  EXPECT_EQ(CountRows(QStringLiteral("sale")), 1);
  EXPECT_EQ(stocks(), QString());

  SampleRow stored = dispatch("2026-12-13", 1, 2, "000001", "P00001");
  ASSERT_EQ(InsertSample(stored), SampleWrite::Done);
  stored.dealdate.clear();
  // Clearing the date of a stored dispatch is refused the same way, and the stored date is kept.
  EXPECT_EQ(UpdateSample(stored.code, SampleColumn::Date, stored), SampleWrite::BadDate);
  EXPECT_EQ(value(QStringLiteral("SELECT dealdate FROM sale WHERE code = ?"), {stored.code}),
            QStringLiteral("2026-12-13"));
}

TEST_F(SampleDispatchesTest, AFailedPostingTakesItsRowBackWithIt) {
  const QString kept = insert(dispatch("2026-12-05", 1, 2, "000001", "P00001", 5));
  // Every stock update fails from here on, so insert, delete and update each throw DbException
  // partway through their postings.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  SampleRow r = dispatch("2026-12-05", 1, 2, "000001", "P00001", 2);
  EXPECT_THROW(InsertSample(r), DbException);
  EXPECT_THROW(DeleteSample(kept), DbException);
  SampleRow moved = dispatch("2026-12-05", 2, 2, "000001", "P00001", 5);
  EXPECT_THROW(UpdateSample(kept, SampleColumn::Warehouse, moved), DbException);
  // After the three throws, the only row left is the kept one, still in warehouse 1, with its
  // stock at -5. Each failed write took its row change back along with the failed posting.
  EXPECT_EQ(txLevel(), 0);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code FROM sale")), kept);
  EXPECT_EQ(value(QStringLiteral("SELECT scode FROM sale")).toInt(), 1);
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-5"));
}

TEST_F(SampleDispatchesTest, TheListShowsTheDispatchesOfItsConditions) {
  const QString a = insert(dispatch("2026-12-05", 1, 2, "000001", "P00001", 1));
  const QString b = insert(dispatch("2026-12-06", 2, 3, "000002", "P00002", 1));
  const QString c = insert(dispatch("2026-12-05", 1, 3, "000002", "P00001", 1));
  const QString november = insert(dispatch("2026-11-30", 1, 2, "000001", "P00001", 1));
  // Not dispatches, or naming what is not there: never listed.
  exec(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, dealdate, tcode)"
                     " VALUES ('261205000090', 1, '000001', 1, 'P00001', 3, '2026-12-05', 1),"
                     " ('261205000091', 1, '999999', 1, 'P00001', 3, '2026-12-05', 2),"
                     " ('261205000092', 1, '000001', 9, 'P00001', 3, '2026-12-05', 2),"
                     " ('261205000093', 1, '000001', 1, 'P00001', 3, '2026-12-05', 7)"));
  // Stored at another place: listed all the same.
  g_iOCode = 2;
  // The dispatch stored at place 2 is listed from place 1 like the others, which is why other
  // appears in the December cases.
  const QString other = insert(dispatch("2026-12-07", 1, 2, "000001", "P00002", 1));
  g_iOCode = 1;

  const struct {
    const char* name;
    SampleFilter filter;
    QStringList codes;
  } cases[] = {
      {"December, every type: by date, customer name, customer, code",
       {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), 0, {}, {}},
       {a, c, b, other}},
      {"one type", {QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), 3, {}, {}}, {c, b}},
      {"one customer",
       {QStringLiteral("2026-12-01"),
        QStringLiteral("2026-12-31"),
        0,
        QStringLiteral("000001"),
        {}},
       {a, other}},
      {"one product",
       {QStringLiteral("2026-12-01"),
        QStringLiteral("2026-12-31"),
        0,
        {},
        QStringLiteral("P00002")},
       {b, other}},
      {"a period of one day",
       {QStringLiteral("2026-11-30"), QStringLiteral("2026-11-30"), 0, {}, {}},
       {november}},
  };
  // Only the codes are compared, in the order ListSamples returns them, so each case checks both
  // the filtering and the sorting.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    QStringList codes;
    for (const SampleRow& r : ListSamples(t.filter)) codes << r.code;
    EXPECT_EQ(codes, t.codes);
  }
}

}  // namespace
