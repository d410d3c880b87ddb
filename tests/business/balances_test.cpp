/*
 * Checks the customer balance queries against fixed customers, carried-month rows, trade lines and
 * settlements. It covers the balance at a date, the stored running balance, the sum of receipts,
 * the latest stock month and the fill of the report table prevbaln. The helpers insert rows into
 * cust_base, sale, buy, receive and payment. The last two tests open the report database before
 * GetCustPrev writes into it. Failures are checked by the boxes the seam records and by the rows
 * and transaction state left behind.
 */
#include <gtest/gtest.h>

#include "business/balances.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

// Customer A (both sides): opening payable 100, receivable 1,000; January
// and February closed (balances carried into 202602 and 202603).
// Customer B: a receivable only, no row of 202603. Customer Q (place 2).
class BalancesTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    addCustomer(QStringLiteral("A"), 1, 2, 2, 0, QStringLiteral("가나'상사"));
    addCustomer(QStringLiteral("B"), 1, 1, 2, 0, QStringLiteral("다라유통"));
    addCustomer(QStringLiteral("Q"), 2, 2, 2, 0, QStringLiteral("마바상회"));
    // Month 000000 is each customer's opening row; the other months are rows carried at a close,
    // so A's 202603 row is its balance entering March, as the 03-05 case below shows (1700 + 250).
    base("A", "000000", 100, 1000);
    base("A", "202602", 400, 1500);
    base("A", "202603", 300, 1700);
    base("B", "000000", 0, 50);
    base("B", "202602", 0, 60);
    base("Q", "000000", 7, 7);
    base("Q", "202603", 8, 8);
    // Sales and buys raise the receivable and the payable. Receipts and payments lower them by
    // amount plus dc, so A's receipt of 80 with dc 20 takes 100 off.
    line("sale", "A", "2026-01-10", 700);
    line("sale", "A", "2026-02-20", 400);
    line("sale", "A", "2026-03-05", 250);
    line("sale", "A", "2026-03-31", 30);
    line("buy", "A", "2026-01-15", 300);
    line("buy", "A", "2026-03-02", 90);
    line("sale", "B", "2026-02-10", 10);
    line("sale", "B", "2026-03-10", 5);
    line("sale", "Q", "2026-03-10", 1);
    settle("receive", "A", "2026-01-20", 200, 0);
    settle("receive", "A", "2026-02-25", 190, 10);
    settle("receive", "A", "2026-03-06", 80, 20);
    settle("receive", "B", "2026-03-06", 4, 0);
    settle("payment", "A", "2026-02-05", 100, 0);
    settle("payment", "A", "2026-03-03", 40, 5);
  }

  // Writes one cust_base row holding a customer's payable (buy) and receivable (sale) for the
  // given month.
  static void base(const char* ccode, const char* month, double buy, double sale) {
    ExecOrThrow(QStringLiteral("INSERT INTO cust_base (ccode, yyyymm, baln_buy, baln_sale)"
                               " VALUES (?, ?, ?, ?)"),
                {QLatin1String(ccode), QLatin1String(month), buy, sale});
  }
  // Not static, because each line needs its own code: the counter gives L followed by 11
  // zero-padded digits, the first being L00000000001. Every line is at ocode 1, scode 1 and
  // product P1.
  void line(const char* table, const char* ccode, const char* date, double total) {
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, total, dealdate)"
                               " VALUES (?, 1, ?, 1, 'P1', ?, ?)")
                    .arg(QLatin1String(table)),
                {QStringLiteral("L%1").arg(++m_lines, 11, 10, QLatin1Char('0')),
                 QLatin1String(ccode), total, QLatin1String(date)});
  }
  // The dc value is deducted with the amount by the balance queries, but GetSumRecv leaves it out:
  // A's 80 plus 20 on 03-06 sums to 80 there.
  static void settle(const char* table, const char* ccode, const char* date, double amount,
                     double dc) {
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (ocode, dealdate, ccode, amount, dc, type)"
                               " VALUES (1, ?, ?, ?, ?, 1)")
                    .arg(QLatin1String(table)),
                {QLatin1String(date), QLatin1String(ccode), amount, dc});
  }
  // The defaulted equality compares every field, so a row differing only in name or alias fails
  // the comparison.
  struct PrevRow {
    QString ccode;
    double buy;
    double sale;
    QString name;
    QString alias;
    bool operator==(const PrevRow&) const = default;
  };
  // Reads prevbaln through the report connection in ccode order, so each expected list must be
  // written in that order as well.
  static QList<PrevRow> prevRows() {
    QList<PrevRow> rows;
    Recordset rs;
    OpenRecordsetOn(g_oRptConn.get(), rs,
                    QStringLiteral("SELECT ccode, baln_buy, baln_sale, compname, compalias"
                                   " FROM prevbaln ORDER BY ccode"));
    for (; !rs.atEnd(); rs.moveNext())
      rows << PrevRow{rs.text(0), rs.number(1), rs.number(2), rs.text(3), rs.text(4)};
    return rows;
  }

  int m_lines = 0;
};

TEST_F(BalancesTest, TheBalanceAtADateFromTheLastCarriedMonth) {
  const struct {
    const char* ccode;
    int side;
    const char* to;
    const char* from;
    double expected;
  } cases[] = {
      // No month carried by then: the opening row and everything up to the date.
      {"A", 1, "2026-01-31", "", 1000 + 700 - 200},
      {"A", 0, "2026-01-31", "", 100 + 300},
      // Carried into February: that row and February's trade up to the date.
      {"A", 1, "2026-02-28", "", 1500 + 400 - 200},
      {"A", 0, "2026-02-28", "", 400 - 100},
      {"A", 1, "2026-03-05", "", 1700 + 250},
      {"A", 1, "2026-03-31", "", 1700 + 250 + 30 - 100},
      {"A", 0, "2026-12-31", "", 300 + 90 - 45},
      // B has no row of the latest month carried (202603), which every
      // customer's balance starts from: its March trade alone.
      {"B", 1, "2026-03-31", "", 5 - 4},
      {"B", 1, "2026-02-28", "", 60 + 10},
      // With a from-date: the movement of those days only.
      {"A", 1, "2026-03-31", "2026-02-01", 400 + 250 + 30 - 200 - 100},
      {"A", 0, "2026-03-03", "2026-03-03", -45},
      {"A", 1, "2026-01-09", "2026-01-01", 0},
      {"A", 2, "2026-03-31", "", 0},
      {"Z", 1, "2026-03-31", "", 0},
  };
  // Side 0 is the payable and side 1 the receivable; side 2, like the unknown customer Z, yields
  // 0. The to date is inclusive: at 03-05 A's sale of that day counts, but its receipt of 03-06
  // does not.
  for (const auto& c : cases)
    EXPECT_EQ(
        GetCustBalance(QLatin1String(c.ccode), c.side, QLatin1String(c.to), QLatin1String(c.from)),
        c.expected)
        << c.ccode << " side " << c.side << " " << c.from << ".." << c.to;
}

TEST_F(BalancesTest, TheRunningBalanceAndTheReceipts) {
  // GetCustBalanceNow only reads these stored columns, so writing them directly is enough. Side 2
  // gives receivable minus payable, 1880 - 345 = 1535.
  ExecOrThrow(QStringLiteral(
      "UPDATE customer SET curn_baln_buy = 345, curn_baln_sale = 1880 WHERE code = 'A'"));
  EXPECT_EQ(GetCustBalanceNow(QStringLiteral("A"), 0), 345);
  EXPECT_EQ(GetCustBalanceNow(QStringLiteral("A"), 1), 1880);
  EXPECT_EQ(GetCustBalanceNow(QStringLiteral("A"), 2), 1880 - 345);
  EXPECT_EQ(GetCustBalanceNow(QStringLiteral("Z"), 2), 0);

  const struct {
    const char* first;
    const char* second;
    const char* ccode;
    double expected;
  } cases[] = {
      {"2026-03-06", "", "", 84},
      {"2026-03-06", "", "A", 80},
      {"2026-01-01", "2026-03-31", "A", 470},
      {"2026-01-20", "2026-02-25", "", 390},
      {"2026-03-07", "", "", 0},
      {"2026-01-01", "2026-12-31", "Q", 0},
  };
  // An empty second date covers the first date alone, and an empty ccode covers all customers:
  // 03-06 gives A's 80 plus B's 4.
  for (const auto& c : cases)
    EXPECT_EQ(GetSumRecv(QLatin1String(c.first), QLatin1String(c.second), QLatin1String(c.ccode)),
              c.expected)
        << c.first << ".." << c.second << " " << c.ccode;
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(BalancesTest, TheLastStockMonth) {
  // With no invn_base rows at all, the answer is the empty text.
  EXPECT_EQ(GetLastMonBaseInvn(QString()), QString());
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate)"
                     " VALUES ('000000', 1, 1, 'P1', '0000-00-00')"));
  EXPECT_EQ(GetLastMonBaseInvn(QStringLiteral("2026-03-15")), QStringLiteral("000000"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate) VALUES"
                     " ('202602', 1, 1, 'P1', '2026-02-01'),"
                     " ('202604', 2, 1, 'P1', '2026-04-01')"));
  const struct {
    const char* date;
    const char* month;
  } cases[] = {{"2026-03-15", "202602"},
               {"2026-02-01", "202602"},
               {"2026-01-31", "000000"},
               {"2026-04-30", "202604"},
               {"", "202604"}};
  // A month counts once its indate is on or before the date, so 02-01 already finds 202602. An
  // empty date finds the latest month, 202604.
  for (const auto& c : cases)
    EXPECT_EQ(GetLastMonBaseInvn(QLatin1String(c.date)), QLatin1String(c.month)) << c.date;
}

// A month that could not be read is no month: the caller is told, after
// the box, that there is no answer, never the empty text of "no month".
TEST_F(BalancesTest, AStockMonthThatCannotBeReadIsNoAnswer) {
  // Renaming the table makes the query fail without touching anything else the fixture set up.
  ExecOrThrow(QStringLiteral("ALTER TABLE invn_base RENAME TO invn_base_gone"));
  EXPECT_THROW(GetLastMonBaseInvn(QStringLiteral("2026-03-15")), DbFailureShown);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral("in procedure GetLastMonBaseInvn of Module modMain_SQL")))
      << seam.boxes[0].text.toStdString();
}

TEST_F(BalancesTest, BalancesBeforeADateOfThePlacesCustomers) {
  // GetCustPrev writes prevbaln through the report connection, so that connection must be opened
  // first.
  openReportDatabase();
  // A sample given to A carries money but is no sale: it counts nowhere.
  ExecOrThrow(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, total, dealdate, tcode)"
                     " VALUES ('S00000000001', 1, 'A', 1, 'P1', 999, '2026-03-02', 2)"));
  // A's name holds an apostrophe, and the expected rows show it reaches prevbaln unchanged.
  const QString nameA = QStringLiteral("가나'상사");
  const QString nameB = QStringLiteral("다라유통");
  const struct {
    const char* date;
    const char* ccode;
    int side;
    bool totalOnly;
    bool bothSidesOnly;
    QList<PrevRow> rows;
  } cases[] = {
      // The first day of a carried month: that month's rows alone. B has
      // none: it carries on from its latest, February's, and that month.
      {"2026-03-01",
       "",
       2,
       false,
       false,
       {{"A", 300, 1700, nameA, nameA}, {"B", 0, 60 + 10, nameB, nameB}}},
      {"2026-03-06",
       "",
       2,
       false,
       false,
       {{"A", 300 + 90 - 45, 1700 + 250, nameA, nameA}, {"B", 0, 60 + 10, nameB, nameB}}},
      {"2026-03-07",
       "",
       1,
       false,
       false,
       {{"A", 300, 1700 + 250 - 100, nameA, nameA}, {"B", 0, 60 + 10 - 4, nameB, nameB}}},
      {"2026-03-07",
       "",
       0,
       false,
       false,
       {{"A", 300 + 90 - 45, 1700, nameA, nameA}, {"B", 0, 60, nameB, nameB}}},
      {"2026-02-26",
       "",
       2,
       false,
       false,
       {{"A", 400 - 100, 1500 + 400 - 200, nameA, nameA}, {"B", 0, 60 + 10, nameB, nameB}}},
      {"2026-02-26", "B", 2, false, false, {{"B", 0, 70, nameB, nameB}}},
      {"2026-02-26", "", 2, false, true, {{"A", 300, 1700, nameA, nameA}}},
      {"2026-02-26", "", 2, true, false, {{"000000", 300, 1770, "", ""}}},
      {"2026-03-01", "", 2, true, false, {{"000000", 300, 1770, "", ""}}},
      {"2026-03-01", "B", 2, true, false, {{"000000", 0, 70, "", ""}}},
      // No customer at all: one total row of 0 and 0.
      {"2026-03-01", "Z", 2, true, false, {{"000000", 0, 0, "", ""}}},
  };
  // Every case refills the same prevbaln, so the equality also shows that a fill replaces the
  // previous case's rows. Customer Q appears in no case.
  for (const auto& c : cases) {
    RecordingProgress progress;
    // The date is exclusive: at 03-06 A's payment of 03-03 counts, but its receipt of 03-06 does
    // not. One side moves only its own column and leaves the other at the carried row, so side 1
    // at 03-07 keeps A's payable at 300.
    EXPECT_TRUE(GetCustPrev(QLatin1String(c.date), QLatin1String(c.ccode), c.side, c.totalOnly,
                            &progress, c.bothSidesOnly));
    // totalOnly yields one row under 000000 with empty names, summing every customer: 300 + 0 and
    // 1700 + 70 = 1770. bothSidesOnly keeps A alone.
    EXPECT_EQ(prevRows(), c.rows) << c.date << " " << c.ccode << " side " << c.side;
    // Progress opens with a caption ending in the step count, six for both sides and four for one.
    // Then comes one step call per step, then close.
    const int steps = c.side == 2 ? 6 : 4;
    QStringList expected{QStringLiteral("open 미수금 계산중.../%1").arg(steps)};
    for (int i = 0; i < steps; ++i) expected << QStringLiteral("step");
    expected << QStringLiteral("close");
    EXPECT_EQ(progress.calls, expected);
  }
  // A null progress is accepted and the fill still succeeds.
  EXPECT_TRUE(GetCustPrev(QStringLiteral("2026-03-31"), QString(), 2, false, nullptr, false));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(BalancesTest, AFailedFillLeavesNoRowsAndClosesTheProgressFirst) {
  openReportDatabase();
  ASSERT_TRUE(GetCustPrev(QStringLiteral("2026-03-31"), QString(), 2, false, nullptr, false));
  // The first fill leaves rows, so the empty table after the failure shows that neither old nor
  // new rows remain.
  ASSERT_FALSE(prevRows().isEmpty());
  db::Error err;
  // The trigger aborts any UPDATE of prevbaln, so the fill fails as soon as it updates a row.
  ASSERT_TRUE(
      g_oRptConn->execScript(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON prevbaln"
                                            " BEGIN SELECT RAISE(ABORT, 'disk full'); END;"),
                             &err));
  RecordingProgress progress;
  QStringList callsWhenBoxShown;
  // Copies the progress calls at the moment the box appears, so the check below proves the
  // progress closed before the message was shown.
  seam.onBox = [&](const ScriptedSeam::Box&) { callsWhenBoxShown = progress.calls; };
  EXPECT_FALSE(GetCustPrev(QStringLiteral("2026-03-31"), QString(), 2, false, &progress, false));
  EXPECT_TRUE(prevRows().isEmpty());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure GetCustPrev of Module modMain_SQL")))
      << seam.boxes[0].text.toStdString();
  EXPECT_EQ(callsWhenBoxShown.last(), QStringLiteral("close"));
  // The report connection is left with no transaction open.
  EXPECT_EQ(g_oRptConn->transactionLevel(), 0);
}

}  // namespace
