// The rows as stored per settlement means, the bills that follow them, and
// a failing posting that takes the whole write back.
#include <functional>

#include "core/text.h"
#include "recv_fixture.h"
#include "test_database.h"

namespace {

// Adds nothing to RecvTest. Only the test name tells these cases from the postings ones.
class RecvRecordsTest : public RecvTest {};

TEST_F(RecvRecordsTest, EachMeansKeepsItsOwnDetailsAndReloadsAsStored) {
  // The place and user recorded on a new row come from the session, not from the row typed.
  g_sUCode = QStringLiteral("07");
  g_iOCode = 2;
  // The bank book's label cut at 30 bytes falls inside a Hangul syllable.
  const QString bankText = QStringLiteral("우리은행 가나다라마바사아자차카타파하(1)");
  const struct {
    int type;
    const char* subcode;
    const char* submemo;
    // Stored: settlement date, fee, subcode, submemo.
    const char* expiredate;
    double fee;
    const char* storedSub;
    QString storedMemo;
  } cases[] = {
      {kCashMoney, "X", "Y", "", 0, "", QString()},
      {kCashBill, "가'-1001", "Y", "", 0, "가'-1001", QStringLiteral("가'-1001")},
      {kCashCheque, "당좌-7", "", "", 0, "당좌-7", QStringLiteral("당좌-7")},
      {kCashHousehold, "가계-8", "", "", 0, "가계-8", QStringLiteral("가계-8")},
      {kCashCard, "3", "비씨'카드", "2026-12-14", 250, "3", QStringLiteral("비씨'카드")},
      {kCashBank, "12", "", "", 250, "12", QStringLiteral("우리은행 가나다라마바사아자차 ")},
  };
  for (int side : {0, 1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(QStringLiteral("side %1 type %2").arg(side).arg(c.type).toStdString());
      // Amount 10000 with a discount of 100, on the default date 2026-12-10, for each means in
      // turn.
      RecvRow typed = row("000001", 10000, 100, c.type);
      // What the means has no use for is typed too, and dropped.
      typed.expiredate = QStringLiteral("2026-12-14");
      typed.fee = 250;
      typed.subcode = QString::fromUtf8(c.subcode);
      typed.submemo = c.type == kCashBank ? bankText : QString::fromUtf8(c.submemo);
      typed.charge = QStringLiteral("01");
      // Quotes in the remark must come back as typed.
      typed.bigo = QStringLiteral("오'닐 \"메모\"");
      const qint64 code = insert(side, typed);

      // Reads the row back. It is empty for a code with no row, as the check after the loop shows.
      const std::optional<RecvRow> stored = ReadRecv(side, code);
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->code, code);
      EXPECT_EQ(stored->ocode, 2);
      EXPECT_EQ(stored->regucode, QStringLiteral("07"));
      EXPECT_EQ(stored->deallistno, QString());
      EXPECT_EQ(stored->dealdate, QStringLiteral("2026-12-10"));
      EXPECT_EQ(stored->ccode, QStringLiteral("000001"));
      EXPECT_EQ(stored->amount, 10000);
      EXPECT_EQ(stored->dc, 100);
      EXPECT_EQ(stored->type, c.type);
      EXPECT_EQ(stored->expiredate, QLatin1String(c.expiredate));
      EXPECT_EQ(stored->fee, c.fee);
      EXPECT_EQ(stored->subcode, QString::fromUtf8(c.storedSub));
      EXPECT_EQ(stored->submemo, c.storedMemo);
      EXPECT_EQ(stored->charge, QStringLiteral("01"));
      EXPECT_EQ(stored->bigo, QStringLiteral("오'닐 \"메모\""));
    }
  }
  EXPECT_EQ(LenAnsi(LeftAnsi(bankText, 30)), 30);
  EXPECT_EQ(ReadRecv(1, 999999), std::nullopt);
}

TEST_F(RecvRecordsTest, AChangeWritesTheStoredMeansDetailsOnlyAndKeepsWhoAndWhere) {
  RecvRow card = row("000001", 10000, 0, kCashCard);
  card.subcode = QStringLiteral("3");
  card.submemo = QStringLiteral("비씨카드");
  card.expiredate = QStringLiteral("2026-12-14");
  card.fee = 250;
  const qint64 cardCode = insert(1, card);
  const qint64 billCode = insert(1, [] {
    RecvRow r = row("000001", 5000, 0, kCashBill);
    r.subcode = QStringLiteral("B-1");
    return r;
  }());
  // The session changes after the inserts. The change below still keeps the stored place 1 and
  // user "00".
  g_sUCode = QStringLiteral("09");
  g_iOCode = 3;

  // The card row gets its new card and dates; a means typed differently is
  // no change of means.
  RecvRow changed = row("000002", 9000, 0, kCashMoney, "2026-12-11");
  changed.subcode = QStringLiteral("4");
  changed.submemo = QStringLiteral("국민카드");
  changed.expiredate = QStringLiteral("2026-12-16");
  changed.fee = 180;
  changed.charge = QStringLiteral("02");
  ASSERT_EQ(UpdateRecv(1, cardCode, changed), RecvWrite::Done);
  std::optional<RecvRow> stored = ReadRecv(1, cardCode);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->type, kCashCard);
  EXPECT_EQ(stored->subcode, QStringLiteral("4"));
  EXPECT_EQ(stored->submemo, QStringLiteral("국민카드"));
  EXPECT_EQ(stored->expiredate, QStringLiteral("2026-12-16"));
  EXPECT_EQ(stored->fee, 180);
  EXPECT_EQ(stored->charge, QStringLiteral("02"));
  EXPECT_EQ(stored->ccode, QStringLiteral("000002"));
  EXPECT_EQ(stored->ocode, 1);
  EXPECT_EQ(stored->regucode, QStringLiteral("00"));

  // A bill's number is never rewritten.
  changed.type = kCashBill;
  ASSERT_EQ(UpdateRecv(1, billCode, changed), RecvWrite::Done);
  stored = ReadRecv(1, billCode);
  EXPECT_EQ(stored->subcode, QStringLiteral("B-1"));
  EXPECT_EQ(stored->submemo, QStringLiteral("B-1"));
  EXPECT_EQ(stored->fee, 0);
}

// The bill's date follows only a bill row whose side matches the bill's part and whose date
// matches the bill's date. Cheques never make it follow.
TEST_F(RecvRecordsTest, ABillsDateFollowsItsRowOnlyWhenItIsTheMatchingBill) {
  const struct {
    const char* what;
    int side;
    int type;
    int billPart;
    const char* billDate;
    bool follows;
  } cases[] = {
      {"the bill recorded with the receipt", 1, kCashBill, 1, "2005-03-02", true},
      {"the bill recorded with the payment", 0, kCashBill, 0, "2005-03-02", true},
      {"a bill dated otherwise", 1, kCashBill, 1, "2005-03-01", false},
      {"a bill of the other side", 1, kCashBill, 0, "2005-03-02", false},
      {"a current-account cheque", 1, kCashCheque, 1, "2005-03-02", false},
      {"a household cheque", 0, kCashHousehold, 0, "2005-03-02", false},
  };
  // Each case gets its own bill number, "A-1" to "A-6", so the bills do not collide.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString number = QStringLiteral("A-%1").arg(++n);
    addBill(number, c.billPart, QLatin1String(c.billDate));
    RecvRow r = row("000001", 100000, 0, c.type, "2005-03-02");
    r.subcode = number;
    const qint64 code = insert(c.side, r);
    // The amount and partner change too: the bill keeps its own.
    RecvRow moved = row("000002", 90000, 0, c.type, "2005-03-05");
    ASSERT_EQ(UpdateRecv(c.side, code, moved), RecvWrite::Done);
    EXPECT_EQ(billDate(number),
              c.follows ? QStringLiteral("2005-03-05") : QLatin1String(c.billDate));
    // The bill keeps its first partner and amount even though the row moved to 000002 and 90000.
    EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM billnote WHERE code = ?"), {number}),
              QStringLiteral("000001"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT amount FROM billnote WHERE code = ?"), {number}).toDouble(),
        100000);
  }
}

TEST_F(RecvRecordsTest, ABillGoesWithTheLastBillOrChequeRowThatNamesIt) {
  const auto named = [](int type, const char* number) {
    RecvRow r = row("000001", 1000, 0, type);
    r.subcode = QLatin1String(number);
    return r;
  };
  // A received bill passed on to a supplier.
  addBill(QStringLiteral("A-1001"), 1, QStringLiteral("2026-12-10"));
  const qint64 received = insert(1, named(kCashBill, "A-1001"));
  const qint64 passedOn = insert(0, named(kCashBill, "A-1001"));
  // The payment row still names A-1001, so the bill stays. Deleting that last row removes it.
  ASSERT_EQ(DeleteRecv(1, received), RecvWrite::Done);
  EXPECT_EQ(count(QStringLiteral("billnote"), QStringLiteral("code = 'A-1001'")), 1);
  ASSERT_EQ(DeleteRecv(0, passedOn), RecvWrite::Done);
  EXPECT_EQ(count(QStringLiteral("billnote"), QStringLiteral("code = 'A-1001'")), 0);

  // A cheque never takes its bill row along.
  addBill(QStringLiteral("C'1"), 1, QStringLiteral("2026-12-10"), 2);
  // The cheque row names C'1, but deleting it leaves the bill row.
  ASSERT_EQ(DeleteRecv(1, insert(1, named(kCashCheque, "C'1"))), RecvWrite::Done);
  EXPECT_EQ(count(QStringLiteral("billnote"), QStringLiteral("code = ?"), {QStringLiteral("C'1")}),
            1);

  // A card's code in the same column is no bill row naming bill "7".
  addBill(QStringLiteral("7"), 1, QStringLiteral("2026-12-10"));
  const qint64 bill7 = insert(1, named(kCashBill, "7"));
  // The card row on side 0 carries "7" as its code, not as a bill number. Deleting the receipt row
  // therefore leaves no row naming bill 7, and the bill goes.
  insert(0, named(kCashCard, "7"));
  ASSERT_EQ(DeleteRecv(1, bill7), RecvWrite::Done);
  EXPECT_EQ(count(QStringLiteral("billnote"), QStringLiteral("code = '7'")), 0);
}

TEST_F(RecvRecordsTest, AFailingPostingTakesTheRowAndTheBillBack) {
  addBill(QStringLiteral("A-1"), 1, QStringLiteral("2026-12-10"));
  RecvRow bill = row("000001", 30000, 0, kCashBill);
  bill.subcode = QStringLiteral("A-1");
  const qint64 code = insert(1, bill);
  const QString before = balances("000001");
  // Every balance update now fails, so each write below fails at its posting, after it has touched
  // the row and the bill.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));

  const struct {
    const char* what;
    std::function<void()> write;
  } writes[] = {
      {"insert", [] { InsertRecv(1, row("000001", 500)); }},
      {"change", [&] { UpdateRecv(1, code, row("000001", 500, 0, kCashBill, "2026-12-20")); }},
      {"delete", [&] { DeleteRecv(1, code); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    // The error reaches the caller as DbException. The row, the bill's date and the balance are
    // all back as before, and no transaction is open.
    EXPECT_THROW(w.write(), DbException);
    EXPECT_EQ(txLevel(), 0);
    EXPECT_EQ(count(QStringLiteral("receive")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT amount FROM receive")).toDouble(), 30000);
    EXPECT_EQ(value(QStringLiteral("SELECT dealdate FROM receive")).toString(),
              QStringLiteral("2026-12-10"));
    EXPECT_EQ(billDate(QStringLiteral("A-1")), QStringLiteral("2026-12-10"));
    EXPECT_EQ(balances("000001"), before);
  }
  // A direct call shows no box; only the user action turns the error into one.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(RecvRecordsTest, TheListHoldsThePlacesRowsOfThePeriodByDateAndName) {
  // Inserts a receipt, then moves it to another place by SQL. The listing must filter by place.
  const auto add = [this](const char* ccode, const char* date, int ocode = 1) {
    const qint64 code = insert(1, row(ccode, 100, 0, kCashMoney, date));
    exec(QStringLiteral("UPDATE receive SET ocode = ? WHERE code = ?"), {ocode, code});
    return code;
  };
  const qint64 b10 = add("000002", "2026-12-10");
  const qint64 a10 = add("000001", "2026-12-10");
  const qint64 a09 = add("000001", "2026-12-09");
  add("000001", "2026-12-11");
  add("000001", "2026-12-10", 2);
  insert(0, row("000001", 100, 0, kCashMoney, "2026-12-10"));
  const auto codes = [](const QList<RecvListRow>& rows) {
    QList<qint64> list;
    for (const RecvListRow& r : rows) list << r.code;
    return list;
  };
  // This holds receipts of place 1 from 2026-12-01 to 2026-12-10, with an empty partner meaning
  // every partner. Left out are the row of 12-11, the one of place 2 and the payment. Rows come by
  // date, then by name, not by code: b10 was stored first but comes last.
  const QList<RecvListRow> all =
      ListRecv(1, QStringLiteral("2026-12-01"), QStringLiteral("2026-12-10"), QString());
  EXPECT_EQ(codes(all), (QList<qint64>{a09, a10, b10}));
  // The partner's name comes with the row, apostrophe and all.
  EXPECT_EQ(all[2].compname, QStringLiteral("다라'상회"));
  EXPECT_EQ(codes(ListRecv(1, QStringLiteral("2026-12-10"), QStringLiteral("2026-12-10"),
                           QStringLiteral("000002"))),
            QList<qint64>{b10});
}

}  // namespace
