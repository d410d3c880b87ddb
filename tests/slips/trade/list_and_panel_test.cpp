/*
 * Tests the trade slip's read side against a test database: listing a day's or month's lines,
 * showing quantities as boxes and pieces, vehicle numbers, the last sold quantity, day sums with
 * balances, the customer panel and caption, and the pure trade-stop and date helpers. ListTest
 * seeds rows through line() and compares what the list and panel functions read back. Some tests
 * set globals such as g_nBoxUse or g_bDelCarUse first, since the listing consults them.
 */
#include "slip_fixture.h"
#include "slips/trade/slip_list.h"
#include "slips/trade/slip_panel.h"

using namespace slip;

namespace {

class ListTest : public SlipTest {
 protected:
  // Inserts one line of 25 at 1000 (amount 25000, tax 2500, total 27500) into the given table. The
  // defaults give a sale to C1 of P1, entered by user 00 with tcode 1, so each case changes one
  // argument to differ in one respect.
  static void line(const char* code, const char* date, const char* regucode = "00",
                   const char* pcode = "P1", const char* ccode = "C1", int tcode = 1,
                   const char* table = "sale") {
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, pname, qnt,"
                               " price, amount, tax, total, dealdate, regucode, tcode)"
                               " VALUES (?, 1, ?, 1, ?, 'x', 25, 1000, 25000, 2500, 27500, ?, ?,"
                               " ?)")
                    .arg(QLatin1String(table)),
                {QLatin1String(code), QLatin1String(ccode), QLatin1String(pcode),
                 QLatin1String(date), QLatin1String(regucode), tcode});
  }
  // Keeps the order returned, so cases check ordering as well as membership.
  static QStringList codes(const std::vector<SlipLine>& lines) {
    QStringList list;
    for (const SlipLine& l : lines) list << l.code;
    return list;
  }
};

TEST_F(ListTest, ListingTable) {
  // Four lines are meant to list. The four commented ones must stay out of every listing of C1's
  // sales.
  line("A-12-1", "2026-12-12");
  line("A-12-2", "2026-12-12", "03");
  line("A-15-1", "2026-12-15");
  line("A-30-1", "2026-11-30");
  line("A-SAMPLE", "2026-12-12", "00", "P1", "C1", 2);       // a sample dispatch
  line("A-NOPROD", "2026-12-12", "00", "GONE");              // a product without its row
  line("A-OTHER", "2026-12-12", "00", "P1", "C2");           // another customer
  line("B-12-1", "2026-12-12", "00", "P1", "C1", 1, "buy");  // the other side
  struct Case {
    const char* name;
    int side;
    bool month;
    QString day;
    QString onlyUser;
    QStringList codes;
  } cases[] = {
      {"one day", 1, false, "12", {}, {"A-12-1", "A-12-2"}},
      {"a day without lines", 1, false, "13", {}, {}},
      {"the month", 1, true, "13", {}, {"A-12-1", "A-12-2", "A-15-1"}},
      {"own lines only", 1, true, "12", "03", {"A-12-2"}},
      {"the purchase side", 0, false, "12", {}, {"B-12-1"}},
  };
  // With month set, the day does not limit the result: "the month" passes day 13, which has no
  // lines, yet gets all of December's C1 sales and drops November's A-30-1. onlyUser "03" keeps
  // only A-12-2, the line entered by that user.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ListRequest request{
        c.side, QStringLiteral("C1"), QStringLiteral("2026-12"), c.day, c.month, c.onlyUser};
    EXPECT_EQ(codes(ListSlipLines(request)), c.codes);
  }
}

// A line's quantity in boxes and pieces, as the settings show it.
TEST_F(ListTest, BoxesAndPiecesTable) {
  struct Case {
    double qnt, pack;
    int boxUse;
    bool boxInput;
    double storedBoxes, storedPieces;
    QString boxes;  // "" an empty cell
    double pieces;
  } cases[] = {
      {25, 12, 1, false, 0, 0, "2", 1},   {24.6, 12, 1, false, 0, 0, "2", 1},
      {24.5, 12, 1, false, 0, 0, "2", 0}, {-25, 12, 1, false, 0, 0, "-2", -1},
      {25, 12, 1, true, 1, 13, "1", 13},  {25, 1, 1, false, 0, 0, "", 25},
      {25, 12, 0, false, 0, 0, "", 25},
  };
  // 25 with pack 12 is 2 boxes and 1 piece. 24.6 still shows 1 piece, but 24.5 shows 0. A negative
  // quantity gives negative boxes and pieces, and boxInput takes the stored boxes and pieces as
  // they are. A pack of 1, or box use 0, leaves the box cell empty with the whole quantity as
  // pieces.
  for (const Case& c : cases) {
    SlipLine l;
    l.qnt = c.qnt;
    l.pack = c.pack;
    l.storedBoxes = c.storedBoxes;
    l.storedPieces = c.storedPieces;
    ShowBoxPieces(l, c.boxUse, c.boxInput);
    EXPECT_EQ(l.boxes ? QString::number(*l.boxes) : QString(), c.boxes) << c.qnt;
    EXPECT_EQ(l.pieces, c.pieces) << c.qnt;
  }
  // Listed lines show the same; a pack below 1 counts as 1.
  g_nBoxUse = 1;
  line("A-12-1", "2026-12-12");
  // The listing reads the pack from product_m.packqnt: 0.5 is raised to 1, leaving no boxes, while
  // 12 splits 25 into 2 boxes and 1 piece.
  ExecOrThrow(QStringLiteral("UPDATE product_m SET packqnt = 0.5 WHERE code = 'P1'"));
  const ListRequest day{
      1, QStringLiteral("C1"), QStringLiteral("2026-12"), QStringLiteral("12"), false, QString()};
  std::vector<SlipLine> lines = ListSlipLines(day);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].pack, 1);
  EXPECT_FALSE(lines[0].boxes.has_value());
  ExecOrThrow(QStringLiteral("UPDATE product_m SET packqnt = 12 WHERE code = 'P1'"));
  lines = ListSlipLines(day);
  EXPECT_EQ(lines[0].boxes.value_or(-1), 2);
  EXPECT_EQ(lines[0].pieces, 1);
}

TEST_F(ListTest, VehiclesShowWhileInUse) {
  ExecOrThrow(QStringLiteral(
      "INSERT INTO delcar (code, ocode, carno, fare) VALUES (7, 2, '12가3456', 3000)"));
  line("A-1", "2026-12-12");
  line("A-2", "2026-12-12");
  line("A-3", "2026-12-12");
  // A-1 points at vehicle 7, which exists. A-2 points at code 9, which has no delcar row. A-3 has
  // no vehicle.
  ExecOrThrow(QStringLiteral("UPDATE sale SET delcarcode = 7, cartage = 3000 WHERE code = 'A-1'"));
  ExecOrThrow(QStringLiteral("UPDATE sale SET delcarcode = 9 WHERE code = 'A-2'"));
  const ListRequest day{
      1, QStringLiteral("C1"), QStringLiteral("2026-12"), QStringLiteral("12"), false, QString()};
  g_bDelCarUse = true;
  // The checks rely on the listing returning A-1, A-2 and A-3 in that order.
  std::vector<SlipLine> lines = ListSlipLines(day);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].carNo, QStringLiteral("12가3456"));
  EXPECT_EQ(lines[0].fare, 3000);
  EXPECT_EQ(lines[1].carCode, 9);  // a vehicle no longer there shows no number
  EXPECT_EQ(lines[1].carNo, QString());
  EXPECT_EQ(lines[2].carCode, 0);
  g_bDelCarUse = false;
  lines = ListSlipLines(day);
  EXPECT_EQ(lines[0].carCode, 0);
  EXPECT_EQ(lines[0].carNo, QString());
}

TEST_F(ListTest, TheLastSoldQuantity) {
  EXPECT_EQ(GetLastSaleQnt(QStringLiteral("C1"), QStringLiteral("P1")), 0);
  line("S-1", "2026-12-01");
  line("S-2", "2026-12-05");
  line("S-3", "2026-12-09");
  ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = 7 WHERE code = 'S-2'"));
  ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = -3 WHERE code = 'S-3'"));  // a return
  // S-2's 7 is returned although S-3 is later, because S-3's quantity is negative. With no sales,
  // no customer or an unknown product, the result is 0.
  EXPECT_EQ(GetLastSaleQnt(QStringLiteral("C1"), QStringLiteral("P1")), 7);
  EXPECT_EQ(GetLastSaleQnt(QString(), QStringLiteral("P1")), 0);
  EXPECT_EQ(GetLastSaleQnt(QStringLiteral("C1"), QStringLiteral("000000")), 0);
}

TEST_F(ListTest, DaySumsAndBalance) {
  rules_test::addCustomer(QStringLiteral("C2"), 1, 2, 2, 0, QStringLiteral("두리상사"));
  line("A-1", "2026-12-12");
  line("A-2", "2026-12-12", "00", "P1", "C2");
  line("A-3", "2026-12-13");
  ExecOrThrow(QStringLiteral("UPDATE sale SET dc = 1000, total = total - 1000 WHERE code = 'A-1'"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type)"
                     " VALUES (1, '2026-12-12', 'C1', 20000, 500, 1)"));
  ExecOrThrow(
      QStringLiteral("UPDATE customer SET curn_baln_sale = 50000, curn_baln_buy = 8000"
                     " WHERE code = 'C1'"));
  ExecOrThrow(
      QStringLiteral("UPDATE customer SET curn_baln_sale = 1000, curn_baln_buy = 2000"
                     " WHERE code = 'C2'"));
  // Only A-1 is C1's line on the 12th, giving supply 25000, VAT 2500, discount 1000 and total
  // 26500. The receive row gives settled 20000 with discount 500.
  DaySums s = ReadDaySums(1, QStringLiteral("2026-12-12"), QStringLiteral("C1"));
  EXPECT_TRUE(s.slips);
  EXPECT_EQ(s.supply, 25000);
  EXPECT_EQ(s.vat, 2500);
  EXPECT_EQ(s.dc, 1000);
  EXPECT_EQ(s.total, 26500);
  EXPECT_TRUE(s.settled);
  EXPECT_EQ(s.settledAmount, 20000);
  EXPECT_EQ(s.settledDC, 500);
  // Without a customer: the place's day.
  s = ReadDaySums(1, QStringLiteral("2026-12-12"), QString());
  EXPECT_EQ(s.supply, 50000);
  // A day without lines.
  s = ReadDaySums(0, QStringLiteral("2026-12-12"), QStringLiteral("C1"));
  EXPECT_FALSE(s.slips);
  EXPECT_FALSE(s.settled);

  // On side 1 a customer's balance is curn_baln_sale minus curn_baln_buy (50000 − 8000 = 42000),
  // and side 0 negates it. Without a customer, side 1 gives 51000 (C1's 50000 plus C2's 1000) and
  // side 0 gives 10000 (8000 plus 2000).
  EXPECT_EQ(ReadBalance(1, QStringLiteral("C1")), 42000);
  EXPECT_EQ(ReadBalance(0, QStringLiteral("C1")), -42000);
  EXPECT_EQ(ReadBalance(1, QString()), 51000);
  EXPECT_EQ(ReadBalance(0, QString()), 10000);
  EXPECT_EQ(ReadBalance(1, QStringLiteral("NOBODY")), 0);
  // The panel's one statement gives the same balance beside the day's sums.
  const struct {
    int side;
    const char* ccode;
    double balance;
  } cases[] = {
      {1, "C1", 42000}, {0, "C1", -42000}, {1, "", 51000}, {0, "", 10000}, {1, "NOBODY", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ccode);
    // With true as the fourth argument, balance is filled beside the sums without changing supply.
    // Without it, balance stays empty.
    const DaySums both =
        ReadDaySums(c.side, QStringLiteral("2026-12-12"), QString::fromLatin1(c.ccode), true);
    EXPECT_EQ(both.balance.value_or(-1), c.balance);
    EXPECT_EQ(
        both.supply,
        ReadDaySums(c.side, QStringLiteral("2026-12-12"), QString::fromLatin1(c.ccode)).supply);
  }
  EXPECT_FALSE(ReadDaySums(1, QStringLiteral("2026-12-12"), QStringLiteral("C1")).balance);
}

TEST_F(ListTest, TheCustomerPanel) {
  // The update has no WHERE clause, so every customer row takes these values. ceoname, telno1 and
  // taxmode come from the fixture's C1.
  ExecOrThrow(
      QStringLiteral("UPDATE customer SET hpno = '010-1234-5678', charge = '00',"
                     " multypriceno = 3, sale_dc = 7.5, salestop = 2, limitbaln = 90000"));
  const CustomerPanel p = ReadCustomerPanel(QStringLiteral("C1"));
  EXPECT_TRUE(p.found);
  EXPECT_EQ(p.ceoname, QStringLiteral("김대표"));
  EXPECT_EQ(p.telno1, QStringLiteral("02-555-0101"));
  EXPECT_EQ(p.hpno, QStringLiteral("010-1234-5678"));
  EXPECT_EQ(p.taxmode, 2);
  EXPECT_EQ(p.priceNo, 3);
  EXPECT_EQ(p.saleDC, 7.5);
  EXPECT_EQ(p.salestop, 2);
  EXPECT_EQ(p.limit, 90000);
  EXPECT_EQ(PriceLevelText(3), QStringLiteral("3번단가"));
  EXPECT_EQ(PriceLevelText(0), QStringLiteral("기본단가"));
  EXPECT_FALSE(ReadCustomerPanel(QString()).found);
  EXPECT_FALSE(ReadCustomerPanel(QStringLiteral("NOBODY")).found);
}

TEST_F(ListTest, TheStatementNumberInTheCaption) {
  // The 12-digit deal number is split 6-2-4 with dashes. A shorter one is left-padded with zeros
  // first, so 13 becomes 000000-00-0013, and an empty one leaves the number blank.
  EXPECT_EQ(SaleCaptionWithDealNo(QStringLiteral("261212000013")),
            QStringLiteral("매출전표 등록 (명세서No : 261212-00-0013)"));
  EXPECT_EQ(SaleCaptionWithDealNo(QStringLiteral("13")),
            QStringLiteral("매출전표 등록 (명세서No : 000000-00-0013)"));
  EXPECT_EQ(SaleCaptionWithDealNo(QString()), QStringLiteral("매출전표 등록 (명세서No : )"));
  line("A-1", "2026-12-12");
  ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '261212000013'"));
  EXPECT_EQ(ReadDealListNo(QStringLiteral("A-1")), QStringLiteral("261212000013"));
  EXPECT_EQ(ReadDealListNo(QStringLiteral("NONE")), QString());
}

TEST(TradeStop, TradeStopTable) {
  struct Case {
    int salestop;
    const char* user;
    int allow;
    TradeStop verdict;
  } cases[] = {
      {0, "03", 0, TradeStop::None},    {2, "03", 0, TradeStop::None},
      {1, "03", 0, TradeStop::Refused}, {1, "03", 1, TradeStop::Refused},
      {1, "00", 0, TradeStop::Refused}, {1, "00", 1, TradeStop::AdminAllowed},
  };
  // Of the values shown, only salestop 1 stops trade. Under a stop, only user 00 with allow 1 gets
  // AdminAllowed.
  for (const Case& c : cases)
    EXPECT_EQ(CheckTradeStop(c.salestop, QLatin1String(c.user), c.allow), c.verdict)
        << c.salestop << c.user << c.allow;
}

TEST(SlipDates, MonthsAndDaysTable) {
  struct Case {
    QString month;
    int step;
    QString day;
    QString newMonth, newDay;
  } cases[] = {
      {"2026-12", -1, "31", "2026-11", "30"}, {"2026-03", -1, "31", "2026-02", "28"},
      {"2024-03", -1, "30", "2024-02", "29"}, {"2026-12", 1, "31", "2027-01", "31"},
      {"2027-01", -1, "15", "2026-12", "15"},
  };
  // MoveMonth steps across year ends, and DayInMonth clamps the day to the new month's length.
  // November's end is 30, and February's end is 28 in 2026 but 29 in 2024.
  for (const Case& c : cases) {
    const QString month = MoveMonth(c.month, c.step);
    EXPECT_EQ(month, c.newMonth);
    EXPECT_EQ(DayInMonth(month, c.day), c.newDay);
  }
  // IsValidDate rejects a day past the month's end and a date missing its day. TwoDigitDay pads
  // "5" to "05" and leaves "x" as it is.
  EXPECT_TRUE(IsValidDate(QStringLiteral("2026-12-31")));
  EXPECT_FALSE(IsValidDate(QStringLiteral("2026-11-31")));
  EXPECT_FALSE(IsValidDate(QStringLiteral("2026-12-")));
  EXPECT_EQ(TwoDigitDay(QStringLiteral("5")), QStringLiteral("05"));
  EXPECT_EQ(TwoDigitDay(QStringLiteral("x")), QStringLiteral("x"));
}

}  // namespace
