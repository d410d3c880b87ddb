/*
 * Tests month closing and reopening. CloseMonths closes a range month by month. For each month it
 * stores, under the following month's yyyymm, every customer's purchase and sales balance in
 * cust_base and the stock layers left in invn_base, then raises the closed month held in the
 * option 마감년월 and in g_sLockMon. ReopenFrom deletes those rows back and lowers the closed month.
 * The fixture lays three months of movements over an opening, and its helpers read month rows as
 * text and recompute the expected stock independently, through the costing engine's walk and
 * through a plain SQL sum of every movement.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <functional>
#include <map>

#include "../business/costing_fixture.h"
#include "business/closed_month.h"
#include "business/costing/cost_run_records.h"
#include "business/costing/month_stock.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/month_closing.h"

namespace {

using costing_test::num;

// Three months of every kind of stock movement and of customer slips and
// settlements, from an opening of stock and balances.
class MonthClosingTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // "000000" is the closed month when nothing is closed, and reopening from the first month
    // returns to it.
    g_sLockMon = QStringLiteral("000000");
    using namespace costing_test;
    product(QStringLiteral("P00001"), 90);
    product(QStringLiteral("P00002"), 250);
    product(QStringLiteral("P00003"), 50, 1);  // hidden: still closed
    rules_test::addCustomer(QStringLiteral("C00001"));
    rules_test::addCustomer(QStringLiteral("S00001"), 1, 0, 2, 0, QStringLiteral("대한물산"));
    rules_test::addCustomer(QStringLiteral("C00002"), 1, 1, 2, 0, QStringLiteral("조용상회"));
    // Opening balances are cust_base rows of month "000000" (purchase, sale), the base from which
    // every later month row is built.
    opening(QStringLiteral("C00001"), 500, 1000);
    opening(QStringLiteral("S00001"), 700, 0);
    opening(QStringLiteral("C00002"), 0, 40);
    // Opening stock also lives under "000000": P00001 with 10 at 100, and a P00002 row holding
    // nothing at 300.
    carried(QStringLiteral("000000"), QStringLiteral("P00001"), costing::kShortageDate, 10, 100);
    carried(QStringLiteral("000000"), QStringLiteral("P00002"), costing::kShortageDate, 0, 300);

    bought(QStringLiteral("B1"), QStringLiteral("P00001"), QStringLiteral("2025-01-10"), 5, 120);
    sold(QStringLiteral("A1"), QStringLiteral("P00001"), QStringLiteral("2025-01-20"), 12);
    moved(QStringLiteral("P00001"), QStringLiteral("2025-01-25"), 2, 100, 1, 2);
    adjusted(QStringLiteral("P00001"), QStringLiteral("2025-02-03"), 3, 110, 2);
    produced(QStringLiteral("P00002"), QStringLiteral("2025-02-10"), 4, 300,
             {{QStringLiteral("P00001"), 4, 1}});
    sold(QStringLiteral("A2"), QStringLiteral("P00002"), QStringLiteral("2025-02-15"), 1);
    sold(QStringLiteral("A3"), QStringLiteral("P00001"), QStringLiteral("2025-02-20"), 3);
    bought(QStringLiteral("B2"), QStringLiteral("P00001"), QStringLiteral("2025-03-05"), 10, 130);
    adjusted(QStringLiteral("P00002"), QStringLiteral("2025-03-10"), -1, 0);
    sold(QStringLiteral("A4"), QStringLiteral("P00003"), QStringLiteral("2025-03-12"), 2);

    // Slips carry no product ('000000'), so they move balances but never stock.
    slip(QStringLiteral("sale"), QStringLiteral("C00001"), QStringLiteral("2025-01-05"), 300);
    slip(QStringLiteral("sale"), QStringLiteral("C00001"), QStringLiteral("2025-02-05"), 1000);
    slip(QStringLiteral("buy"), QStringLiteral("S00001"), QStringLiteral("2025-01-07"), 200);
    slip(QStringLiteral("buy"), QStringLiteral("C00001"), QStringLiteral("2025-03-07"), 80);
    settled(QStringLiteral("receive"), QStringLiteral("C00001"), QStringLiteral("2025-02-09"), 700,
            50);
    settled(QStringLiteral("payment"), QStringLiteral("S00001"), QStringLiteral("2025-01-31"), 400,
            0);
    settled(QStringLiteral("receive"), QStringLiteral("C00002"), QStringLiteral("2025-03-31"), 40,
            0);
  }

  static void opening(const QString& ccode, double buy, double sale) {
    ExecOrThrow(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale)"
                               " VALUES ('000000', ?, ?, ?)"),
                {ccode, buy, sale});
  }
  // A sales or purchase line whose total is its amount, of no product.
  static void slip(const QString& table, const QString& ccode, const QString& date, double total) {
    // The counter is static, so codes T1, T2, ... stay unique across every test in the program.
    static int n = 0;
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                               " total) VALUES (?, 1, ?, 1, '000000', ?, 1, ?)")
                    .arg(table),
                {QStringLiteral("T%1").arg(++n), ccode, date, total});
  }
  static void settled(const QString& table, const QString& ccode, const QString& date,
                      double amount, double dc) {
    // dc is stored beside amount, and C00001's February figure (+1000 − (700 + 50)) shows that
    // both leave the balance.
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (ocode, ccode, dealdate, amount, dc, type)"
                               " VALUES (1, ?, ?, ?, ?, 1)")
                    .arg(table),
                {ccode, date, amount, dc});
  }

  // "customer:buy/sale" of a month's rows, by customer.
  static QString custRows(const QString& yyyymm) {
    // Amounts pass through num, and a month without customer rows gives an empty text, so
    // allMonthRows shows it as "yyyymm=|...".
    QStringList out;
    DbQuery rows(QStringLiteral("SELECT ccode, baln_buy, baln_sale FROM cust_base"
                                " WHERE yyyymm = ? ORDER BY ccode"),
                 {yyyymm});
    while (rows.next())
      out << rows.text(0) + QLatin1Char(':') + num(rows.number(1)) + QLatin1Char('/') +
                 num(rows.number(2));
    return out.join(QLatin1Char(' '));
  }
  // The stock rows of a month as the layer texts, in their stored order.
  static QStringList stockRows(const QString& yyyymm) {
    QStringList out;
    // Sorting by code last keeps layers that share place, product, warehouse and date in their
    // stored order.
    DbQuery rows(QStringLiteral("SELECT ocode, pcode, scode, indate, price, qnt FROM invn_base"
                                " WHERE yyyymm = ? ORDER BY ocode, pcode, scode, indate, code"),
                 {yyyymm});
    while (rows.next())
      out << QStringLiteral("%1:%2/%3/%4/%5:%6")
                 .arg(rows.text(0), rows.text(1), rows.text(2), rows.text(3), num(rows.number(4)),
                      num(rows.number(5)));
    return out;
  }
  // Every month row of both tables.
  static QString allMonthRows() {
    QStringList out;
    // Each month that has a row in either table gives one line "yyyymm=customers|layers", so a
    // whole closing state compares as one string.
    DbQuery months(
        QStringLiteral("SELECT DISTINCT yyyymm FROM cust_base UNION"
                       " SELECT DISTINCT yyyymm FROM invn_base ORDER BY 1"));
    while (months.next())
      out << months.text(0) + QLatin1Char('=') + custRows(months.text(0)) + QLatin1Char('|') +
                 stockRows(months.text(0)).join(QLatin1Char(' '));
    return out.join(QLatin1Char('\n'));
  }
  // The layers the engine leaves at a month's end, walked from the opening.
  static QStringList engineLayers(const QString& last) {
    costing::StockFilter f;
    // For "2025-02-28" the walk runs from "2025-02-01", so it starts from the rows written when
    // January was closed, or from the opening rows for January.
    f.from = last.left(8) + QStringLiteral("01");
    f.to = last;
    costing::StockWalk walk(f);
    costing_test::LayerCollector c;
    walk.run(c, nullptr);
    QStringList out;
    // Used-up layers are dropped, and each remaining layer is printed in stockRows' format so the
    // two lists compare directly.
    for (const auto& [key, l] : c.all)
      if (l.curqnt != 0)
        out << QStringLiteral("%1:%2/%3/%4/%5:%6")
                   .arg(QString::number(key.place), key.product, QString::number(key.warehouse),
                        l.indate, num(l.price), num(l.curqnt));
    return out;
  }
  // Stock per place, product and warehouse: opening plus movements up to `last`.
  static std::map<QString, double> stockAt(const QString& last) {
    std::map<QString, double> out;
    // This sum is independent of the closing: opening rows plus every movement up to `last`. Moves
    // count out at ocode_o/scode_o and in at ocode_i/scode_i, production adds the product and
    // takes each component, and pcode '000000' (slips of no product) is left out.
    DbQuery rows(QStringLiteral(
                     "SELECT o, p, s, SUM(q) FROM ("
                     "SELECT ocode AS o, pcode AS p, scode AS s, qnt AS q FROM invn_base"
                     " WHERE yyyymm = '000000'"
                     " UNION ALL SELECT ocode, pcode, scode, qnt FROM buy WHERE dealdate <= ?"
                     " UNION ALL SELECT ocode, pcode, scode, -qnt FROM sale WHERE dealdate <= ?"
                     " UNION ALL SELECT ocode_i, pcode, scode_i, qnt FROM invn_move"
                     " WHERE dealdate <= ?"
                     " UNION ALL SELECT ocode_o, pcode, scode_o, -qnt FROM invn_move"
                     " WHERE dealdate <= ?"
                     " UNION ALL SELECT ocode, pcode, scode, qnt FROM invn_edit WHERE dealdate <= ?"
                     " UNION ALL SELECT ocode, pcode, scode, qnt FROM makelist_m"
                     " WHERE dealdate <= ?"
                     " UNION ALL SELECT m.ocode, d.pcode, m.scode, -d.qnt FROM makelist_m AS m"
                     " JOIN makelist_d AS d ON d.code = m.code WHERE m.dealdate <= ?"
                     ") AS x WHERE p <> '000000' GROUP BY o, p, s"),
                 {last, last, last, last, last, last, last});
    // Zero sums are dropped, so a product sold out matches a month that stores no row for it.
    while (rows.next())
      if (rows.number(3) != 0)
        out[rows.text(0) + QLatin1Char(':') + rows.text(1) + QLatin1Char('/') + rows.text(2)] =
            rows.number(3);
    return out;
  }
  static std::map<QString, double> storedStock(const QString& yyyymm) {
    std::map<QString, double> out;
    // Every layer of a key is summed, so only the quantity per place, product and warehouse must
    // agree, not how it splits into layers.
    DbQuery rows(QStringLiteral("SELECT ocode, pcode, scode, SUM(qnt) FROM invn_base"
                                " WHERE yyyymm = ? GROUP BY ocode, pcode, scode"),
                 {yyyymm});
    while (rows.next())
      out[rows.text(0) + QLatin1Char(':') + rows.text(1) + QLatin1Char('/') + rows.text(2)] =
          rows.number(3);
    return out;
  }
};

TEST_F(MonthClosingTest, TheMonthRowsAreTheOpeningPlusTheMovementsBeforeTheirMonth) {
  const struct {
    const char* row;
    const char* lastDay;  // of the month it closes
    const char* customers;
  } months[] = {
      // C00001: sales 1000 + 300; purchases 500. S00001: 700 + 200 − 400
      // and the stock bought from it (600).
      {"202502", "2025-01-31", "C00001:500/1300 C00002:0/40 S00001:1100/0"},
      // C00001: + 1000 − (700 + 50).
      {"202503", "2025-02-28", "C00001:500/1550 C00002:0/40 S00001:1100/0"},
      {"202504", "2025-03-31", "C00001:580/1550 C00002:0/0 S00001:2400/0"},
  };
  // Records every progress call across the three closings.
  rules_test::RecordingProgress progress;
  // Months are closed one at a time, so each round's engine walk reads the rows the round before
  // wrote.
  for (const auto& m : months) {
    SCOPED_TRACE(m.row);
    const QString row = QLatin1String(m.row);
    const QString month = QLatin1String(m.lastDay).left(7);
    // What the engine leaves at the month's end, from the rows of the
    // month before; its shortage of a product with no layer at all is
    // stored under the first day of the month it is carried into.
    QStringList expected = engineLayers(QLatin1String(m.lastDay));
    // For row "202504" this turns the P00003 shortage at 50 into "/2025-04-01/50:", the text
    // checked after the loop.
    expected.replaceInStrings(QStringLiteral("/0000-00-00/50:"),
                              QStringLiteral("/%1-%2-01/50:").arg(row.left(4), row.mid(4, 2)));
    ASSERT_TRUE(CloseMonths(month, month, &progress));
    // "2025-01" becomes "202501".
    EXPECT_EQ(g_sLockMon, QString(month).remove(QLatin1Char('-')));
    EXPECT_EQ(custRows(row).toStdString(), m.customers);
    EXPECT_EQ(stockRows(row), expected);
    // The stored quantities must equal the SQL sum of the opening and all movements, which does
    // not go through the engine.
    EXPECT_EQ(storedStock(row), stockAt(QLatin1String(m.lastDay)));
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
  // After the last round the stored closed month is March.
  EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QStringLiteral("202503"));
  // RecordingProgress keeps each open as "open caption/count". The customer step opens with 1 step
  // and the outgoing-stock step with 2.
  EXPECT_TRUE(progress.calls.contains(QStringLiteral("open 2025-02 거래처 잔액/1")));
  EXPECT_TRUE(progress.calls.contains(QStringLiteral("open 2025-03 재고 자료 처리중(출고).../2")));
  // The shortage of February at its layer's price, and the hidden
  // product's of March, which had no layer at all.
  EXPECT_TRUE(
      stockRows(QStringLiteral("202503")).contains(QStringLiteral("1:P00001/1/2025-01-10/120:-6")));
  EXPECT_TRUE(
      stockRows(QStringLiteral("202504")).contains(QStringLiteral("1:P00003/1/2025-04-01/50:-2")));
}

TEST_F(MonthClosingTest, ClosingAgainGivesTheSameRowsAndOneMonthClosesOneMonth) {
  // Closing January alone writes only February's rows beside the opening.
  ASSERT_TRUE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-01")));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT DISTINCT yyyymm FROM cust_base UNION"
                                    " SELECT DISTINCT yyyymm FROM invn_base ORDER BY 1")),
            QStringLiteral("000000,202502"));
  EXPECT_EQ(g_sLockMon, QStringLiteral("202501"));
  ASSERT_TRUE(CloseMonths(QStringLiteral("2025-02"), QStringLiteral("2025-03")));
  const QString once = allMonthRows();
  // Rerunning the per-month writes over months already closed must replace their rows, not add to
  // them.
  ASSERT_TRUE(RunWriteAction({QStringLiteral("t"), QStringLiteral("t")}, [] {
    for (const char* m : {"202502", "202503", "202504"}) {
      // Both calls take the row month they write, 202502 to 202504 being the rows of closing
      // January to March.
      CloseMonthCust(QLatin1String(m));
      CloseMonthInvn(QLatin1String(m));
    }
    return WriteEnd(true);
  }));
  EXPECT_EQ(allMonthRows(), once);
  // Closed month by month or at once, the rows are the same.
  ASSERT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
  ASSERT_TRUE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-03")));
  EXPECT_EQ(allMonthRows(), once);
}

TEST_F(MonthClosingTest, WhatCannotBeClosedIsToldAndNothingIsWritten) {
  const struct {
    const char* from;
    const char* to;
    QString message;
  } cases[] = {
      {"2025-01", "2025-13", ClosingBadDateText()},
      {"2025-03", "2025-02", AlreadyClosedText()},
      {"2025-01", "2026-12", CurrentMonthText()},  // the clock's month
      {"2025-01", "2027-01", CurrentMonthText()},
  };
  // Each refused case must show exactly one message box and return false before anything is
  // written.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    seam.boxes.clear();
    EXPECT_FALSE(CloseMonths(QLatin1String(c.from), QLatin1String(c.to)));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, c.message);
  }
  // The month field is padded ("3" gives "2025-03"), and month 13 gives an empty string.
  EXPECT_EQ(MonthOfFields(QStringLiteral("2025"), QStringLiteral("13")), QString());
  EXPECT_EQ(MonthOfFields(QStringLiteral("2025"), QStringLiteral("3")), QStringLiteral("2025-03"));
  // No month row was written by any refused case.
  EXPECT_EQ(CountRows(QStringLiteral("cust_base"), QStringLiteral("yyyymm <> '000000'")), 0);
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
  // Closed elsewhere since the proposal: the same months are refused.
  ASSERT_TRUE(SetOption(QStringLiteral("마감년월"), QStringLiteral("202501")));
  seam.boxes.clear();
  EXPECT_FALSE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-02")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, AlreadyClosedText());
  EXPECT_EQ(CountRows(QStringLiteral("cust_base"), QStringLiteral("yyyymm <> '000000'")), 0);
}

TEST_F(MonthClosingTest, TheFirstOpenMonthIsTheEarliestDatedRowOrTheMonthAfterTheClosedOne) {
  EXPECT_EQ(FirstOpenMonth(), QStringLiteral("2025-01"));
  // An adjustment dated 2005 makes 2005-01 the earliest open month.
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt)"
                     " VALUES ('2005-01-17', 1, 1, 'P00001', 1)"));
  EXPECT_EQ(FirstOpenMonth(), QStringLiteral("2005-01"));
  ASSERT_TRUE(CloseMonths(QStringLiteral("2005-01"), QStringLiteral("2005-01")));
  // Once January 2005 is closed, the first open month is the one after it, not the earliest 2025
  // row.
  EXPECT_EQ(FirstOpenMonth(), QStringLiteral("2005-02"));
  // After these tables are emptied and the month reopened, an empty string is expected.
  for (const char* table : {"sale", "buy", "receive", "payment", "invn_edit"})
    ExecOrThrow(QStringLiteral("DELETE FROM ") + QLatin1String(table));
  ASSERT_TRUE(ReopenFrom(QStringLiteral("2005-01")));
  EXPECT_EQ(FirstOpenMonth(), QString());
}

TEST_F(MonthClosingTest, ReopeningLeavesClosedTheMonthBeforeTheNewestRowLeft) {
  const struct {
    const char* from;
    const char* closed;  // the new closed month
    const char* rows;    // the month rows left
  } cases[] = {
      {"2025-01", "000000", "000000"},
      // The row of February stays and closes January: January stays closed.
      {"2025-02", "202501", "000000,202502"},
      {"2025-03", "202502", "000000,202502,202503"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Each round starts with everything reopened, so this closes from 2025-01 and writes 202502 to
    // 202504.
    ASSERT_TRUE(CloseMonths(FirstOpenMonth(), QStringLiteral("2025-03")));
    QString closed;
    // The new closed month comes back through the out-parameter and must match both the option and
    // g_sLockMon.
    ASSERT_TRUE(ReopenFrom(QLatin1String(c.from), &closed));
    EXPECT_EQ(closed, QLatin1String(c.closed));
    EXPECT_EQ(g_sLockMon, QLatin1String(c.closed));
    EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QLatin1String(c.closed));
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT DISTINCT yyyymm FROM cust_base UNION"
                                      " SELECT DISTINCT yyyymm FROM invn_base ORDER BY 1")),
              QLatin1String(c.rows));
    // Reopening from 2025-01 already leaves nothing closed, so only the other rounds reopen before
    // the next round closes again.
    if (closed != QLatin1String("000000")) {
      ASSERT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
    }
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(MonthClosingTest, ReopeningAMonthNotClosedIsRefusedAndABusinessWithoutCustomersReopens) {
  // Nothing is closed yet, so this is refused as not closed, and month 13 is refused as a bad
  // date, each with one box in that order.
  EXPECT_FALSE(ReopenFrom(QStringLiteral("2025-01")));
  EXPECT_FALSE(ReopenFrom(QStringLiteral("2025-13")));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text, NotClosedText());
  EXPECT_EQ(seam.boxes[1].text, ReopeningBadDateText());
  // With every customer row gone, the opening included, closing and reopening January must still
  // succeed.
  ExecOrThrow(QStringLiteral("DELETE FROM cust_base"));
  ASSERT_TRUE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-01")));
  EXPECT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
}

TEST_F(MonthClosingTest, AFailureAtTheEndKeepsEverythingAsBeforeWithOneBox) {
  // With the options update refused, the write fails at its end and nothing may remain: no month
  // rows, the closed month unchanged, one error box and no open transaction.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("options"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-03")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_NE(seam.boxes[0].text, ClosingDoneText());
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
  EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QStringLiteral("000000"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT DISTINCT yyyymm FROM cust_base UNION"
                                    " SELECT DISTINCT yyyymm FROM invn_base ORDER BY 1")),
            QStringLiteral("000000"));
  // No transaction may be left open after the failure.
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

TEST_F(MonthClosingTest, ASecondWorkstationRefusesASlipInTheMonthJustClosedWithoutARestart) {
  // This workstation read "000000" at start-up; another closes January.
  auto other = openOtherWorkstation();
  // Swapping the connections makes CloseMonths run as the other workstation, and swapping back
  // restores this one.
  std::swap(g_oMainConn, other);
  const bool closed = CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-01"));
  std::swap(g_oMainConn, other);
  ASSERT_TRUE(closed);
  // This workstation still believes nothing is closed, as it read at start-up.
  g_sLockMon = QStringLiteral("000000");

  const auto save = [](const QString& date) {
    return RunWriteAction({QStringLiteral("t"), QStringLiteral("t")}, [&]() -> WriteEnd {
      // InClosedMonth runs inside the write and is expected to refuse January and raise g_sLockMon
      // to 202501 without a restart.
      if (InClosedMonth(date)) return WriteEnd::Refused(ClosedMonthText());
      costing_test::sold(QStringLiteral("N1") + date, QStringLiteral("P00001"), date, 1);
      return true;
    });
  };
  EXPECT_FALSE(save(QStringLiteral("2025-01-31")));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, ClosedMonthText());
  EXPECT_EQ(g_sLockMon, QStringLiteral("202501"));
  // February is open, so the sale is saved and counted once by its N1 code prefix.
  EXPECT_TRUE(save(QStringLiteral("2025-02-01")));
  EXPECT_EQ(CountRows(QStringLiteral("sale"), QStringLiteral("code LIKE 'N1%'")), 1);
}

// Calls `atMonth` with each month of a closing ("yyyy-MM") as it starts,
// before that month's write begins.
class MonthStarts : public ProgressSink {
 public:
  explicit MonthStarts(std::function<void(const QString&)> atMonth)
      : m_atMonth(std::move(atMonth)) {}
  void open(const QString& caption, int) override {
    // Only the customer-balance step's caption ends this way. Its first seven characters are the
    // month, e.g. "2025-02".
    if (caption.endsWith(QStringLiteral(" 거래처 잔액"))) m_atMonth(caption.left(7));
  }
  void step() override {}
  void close() override {}

 private:
  std::function<void(const QString&)> m_atMonth;
};

// Each month is its own write: another workstation saves between two
// months, and a failure in March keeps January and February closed, their
// rows as a closing of those two alone gives them, and says so. A second
// closing goes on from March.
TEST_F(MonthClosingTest, AFailureInALaterMonthKeepsTheMonthsBeforeAndOthersSaveBetweenMonths) {
  // The rows of January and February closed alone are the reference for the partial closing below.
  ASSERT_TRUE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-02")));
  const QString closedAlone = allMonthRows();
  ASSERT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
  // Closing March writes the 202504 rows, so this trigger fails only the third month.
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("invn_base"), QStringLiteral("INSERT"),
                                QStringLiteral("NEW.yyyymm = '202504'"),
                                QStringLiteral("3월 재고 저장 실패")));

  auto other = openOtherWorkstation();
  ASSERT_TRUE(other);
  db::Error error;
  // The other workstation does not wait out a closing that holds the lock.
  ASSERT_TRUE(other->execScript(TestOnServer() ? QStringLiteral("SET lock_timeout = 50")
                                               : QStringLiteral("PRAGMA busy_timeout = 50"),
                                &error));
  QStringList between;  // "month: the closed month it read, whether its save was kept"
  MonthStarts starts([&](const QString& month) {
    // This is the stored closed month as the other workstation reads it, or "?" when no row comes
    // back.
    const auto stored = [&] {
      auto read = other->prepare(
          QStringLiteral("SELECT optvalue FROM options WHERE optname = '마감년월'"), nullptr);
      return read && read->step() == db::Statement::StepResult::Row ? read->value(0).toString()
                                                                    : QStringLiteral("?");
    }();
    db::Error e;
    bool kept = other->begin(&e);
    other->setTransactionLevel(1);
    // The sale is dated 2025-05-02, after every month closed here, so it leaves the rows compared
    // with closedAlone untouched.
    kept = kept && other->execScript(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode,"
                                                    " pcode, dealdate, qnt, total) VALUES ('W") +
                                         month +
                                         QStringLiteral("', 1, 'C00001', 1, '000000',"
                                                        " '2025-05-02', 1, 0)"),
                                     &e);
    kept = kept && other->commit(&e);
    if (!kept) other->rollback(nullptr);
    other->setTransactionLevel(0);
    between << month + QStringLiteral(": ") + stored +
                   (kept ? QStringLiteral(" kept") : QStringLiteral(" not kept ") + e.message);
  });

  // Each month start must see the previous month already committed (000000, then 202501, then
  // 202502), and every save made in between must be kept.
  EXPECT_FALSE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-03"), &starts));
  EXPECT_EQ(between.join(QLatin1Char('|')).toStdString(),
            "2025-01: 000000 kept|2025-02: 202501 kept|2025-03: 202502 kept");
  // One box carries the trigger's message, and one says January and February were closed and March
  // was not.
  ASSERT_EQ(seam.boxes.size(), 2) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("3월 재고 저장 실패")));
  EXPECT_EQ(seam.boxes[1].text,
            PartlyClosedText(QStringLiteral("2025-01"), QStringLiteral("2025-02"),
                             QStringLiteral("2025-03"), false));
  EXPECT_EQ(g_sLockMon, QStringLiteral("202502"));
  EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QStringLiteral("202502"));
  EXPECT_EQ(allMonthRows(), closedAlone);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);

  // The syntax differs: the server's DROP TRIGGER names its table and SQLite's does not.
  ASSERT_TRUE(g_oMainConn->execScript(
      TestOnServer() ? QStringLiteral("DROP TRIGGER refuse_some_invn_base_insert ON invn_base")
                     : QStringLiteral("DROP TRIGGER refuse_some_invn_base_insert"),
      &error))
      << error.message.toStdString();
  seam.boxes.clear();
  // Closing resumes from March, the month after the stored 202502.
  EXPECT_EQ(FirstOpenMonth(), QStringLiteral("2025-03"));
  EXPECT_TRUE(CloseMonths(FirstOpenMonth(), QStringLiteral("2025-03")));
  EXPECT_TRUE(seam.boxes.isEmpty());
  // The resumed closing must give April's rows the same stock sums and balances as a closing that
  // ran through without a failure.
  EXPECT_EQ(storedStock(QStringLiteral("202504")), stockAt(QStringLiteral("2025-03-31")));
  EXPECT_EQ(custRows(QStringLiteral("202504")).toStdString(),
            "C00001:580/1550 C00002:0/0 S00001:2400/0");
}

// With no customer rows and every stock sold out a closing writes no month
// row at all: the stored closed month alone says which months are closed,
// for the reopening and for the window's "마감해제".
TEST_F(MonthClosingTest, MonthsClosedWithNothingToCarryReopenByTheStoredMonth) {
  // Everything bought in January is sold again and there are no customer rows, so no month has
  // anything to store.
  costing_test::clearMovements();
  ExecOrThrow(QStringLiteral("DELETE FROM cust_base"));
  costing_test::bought(QStringLiteral("B1"), QStringLiteral("P00001"), QStringLiteral("2025-01-10"),
                       5, 120);
  costing_test::sold(QStringLiteral("A1"), QStringLiteral("P00001"), QStringLiteral("2025-01-20"),
                     5);
  const struct {
    const char* from;
    const char* closed;  // the new closed month
  } cases[] = {
      {"2025-03", "202502"},
      {"2025-02", "202501"},
      {"2025-01", "000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Each round closes from the first open month, which is 2025-01 after the reopening at the end
    // of the round before.
    ASSERT_TRUE(CloseMonths(FirstOpenMonth(), QStringLiteral("2025-03")));
    // Nothing is written to either table, yet the months must count as closed by the stored month
    // alone.
    EXPECT_EQ(CountRows(QStringLiteral("invn_base")) + CountRows(QStringLiteral("cust_base")), 0);
    EXPECT_TRUE(IsMonthClosed(QLatin1String(c.from)));
    EXPECT_FALSE(IsMonthClosed(QStringLiteral("2025-04")));
    QString closed;
    ASSERT_TRUE(ReopenFrom(QLatin1String(c.from), &closed));
    EXPECT_EQ(closed, QLatin1String(c.closed));
    EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QLatin1String(c.closed));
    EXPECT_FALSE(IsMonthClosed(QLatin1String(c.from)));
    if (closed != QLatin1String("000000")) {
      ASSERT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
    }
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // The last round reopened everything, so another reopening is refused as not closed.
  EXPECT_FALSE(ReopenFrom(QStringLiteral("2025-01")));
  EXPECT_EQ(seam.boxTexts(), QStringList{NotClosedText()});
}

// First in, first out walks from the month layers: a closing that writes
// them and a reopening that deletes them drop its records of runs from
// their first month on (a run from an earlier day starts from an earlier
// month), at every place, and leave the other methods' records. P00001 at
// place 1 was last costed by first in, first out from 01-20, P00002 from
// 02-15, P00001 at place 2 from 03-01; P00003 by the buy price and P00002
// at place 2 by the average, from March. The records' triggers, which the
// writes of the month layers lift on SQLite, stand again after each, and
// an opening layer's new price drops its product's record again.
TEST_F(MonthClosingTest, ClosingAndReopeningDropTheFirstInFirstOutRecordsFromTheirFirstMonth) {
  {
    // The records are prepared inside a committed transaction before any step.
    DbTransaction tx;
    PrepareCostRecords();  // as the first costing run leaves a business
    ASSERT_TRUE(tx.commit());
  }
  // Every step starts from the same five records: three first-in-first-out runs (method 0), plus a
  // buy-price run (2) and an average run (1) that no step may drop.
  const auto recorded = [] {
    ExecOrThrow(QStringLiteral("DELETE FROM cost_lastrun"));
    ExecOrThrow(QStringLiteral(
        "INSERT INTO cost_lastrun (ocode, pcode, method, sub, pridec, fromdate, todate,"
        " basemonth, reach) VALUES"
        " (1, 'P00001', 0, 0, 0, '2025-01-20', '2025-03-31', '000000', '2025-03-31'),"
        " (1, 'P00002', 0, 0, 0, '2025-02-15', '2025-03-31', '000000', '2025-03-31'),"
        " (2, 'P00001', 0, 0, 0, '2025-03-01', '2025-03-31', '000000', '2025-03-31'),"
        " (1, 'P00003', 2, 0, 0, '2025-03-12', '2025-03-31', '', '2025-03-31'),"
        " (2, 'P00002', 1, 1, 0, '2025-03-01', '2025-03-31', '', '2025-03-31')"));
  };
  const auto kept = [] {
    // Kept records are listed as "product@place", ordered by place, then product.
    return JoinRows(QStringLiteral("SELECT pcode || '@' || CAST(ocode AS TEXT) FROM cost_lastrun"
                                   " ORDER BY ocode, pcode"),
                    {}, QStringLiteral(" "))
        .toStdString();
  };
  const struct {
    const char* what;
    std::function<bool()> write;
    const char* kept;
  } steps[] = {
      {"January closed: February's layers",
       [] { return CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-01")); },
       "P00001@1 P00003@1 P00002@2"},
      {"February closed: March's layers",
       [] { return CloseMonths(QStringLiteral("2025-02"), QStringLiteral("2025-02")); },
       "P00001@1 P00002@1 P00003@1 P00002@2"},
      {"February reopened", [] { return ReopenFrom(QStringLiteral("2025-02")); },
       "P00001@1 P00002@1 P00003@1 P00002@2"},
      {"January reopened", [] { return ReopenFrom(QStringLiteral("2025-01")); },
       "P00001@1 P00003@1 P00002@2"},
      {"January and February closed at once",
       [] { return CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-02")); },
       "P00001@1 P00003@1 P00002@2"},
      // The opening layers are watched again: P00001's price at place 1.
      {"an opening layer's new price",
       [] {
         // P00001's opening price at place 1 changes, so that product's first-in-first-out record
         // at place 1 goes, while P00001 at place 2 stays.
         ExecOrThrow(
             QStringLiteral("UPDATE invn_base SET price = 110 WHERE yyyymm = '000000'"
                            " AND pcode = 'P00001' AND ocode = 1"));
         return true;
       },
       "P00002@1 P00003@1 P00001@2 P00002@2"},
  };
  // Worked example: closing January writes February's layers and drops the first-in-first-out runs
  // from February on, P00002@1 (02-15) and P00001@2 (03-01). P00001@1, whose run starts on 01-20,
  // stays. Closing February writes March and drops only P00001@2.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    recorded();
    ASSERT_TRUE(s.write());
    EXPECT_EQ(kept(), s.kept);
    EXPECT_TRUE(CostRecordsKept());
  }
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

// Only the opening lot that still holds stock is stored under the
// opening's "0000-00-00", which an edit of the opening price rewrites in
// every month: a shortage, also one a return raised above 0, and an opening
// lot sold below 0 are dated the first day of the month they open.
TEST_F(MonthClosingTest, OnlyTheOpeningLotHoldingStockKeepsTheOpeningDate) {
  using namespace costing_test;
  const struct {
    const char* what;
    std::function<void()> rows;
    const char* stored;  // the row of 202502
  } cases[] = {
      {"a shortage",
       [] {
         sold(QStringLiteral("A1"), QStringLiteral("P00002"), QStringLiteral("2025-01-10"), 3);
       },
       "1:P00002/1/2025-02-01/250:-3"},
      {"a shortage a return raised above 0",
       [] {
         sold(QStringLiteral("A1"), QStringLiteral("P00002"), QStringLiteral("2025-01-10"), 3);
         sold(QStringLiteral("A2"), QStringLiteral("P00002"), QStringLiteral("2025-01-20"), -5);
       },
       "1:P00002/1/2025-02-01/250:2"},
      {"the opening lot holding stock",
       [] {
         carried(QStringLiteral("000000"), QStringLiteral("P00002"), costing::kShortageDate, 10,
                 100);
         sold(QStringLiteral("A1"), QStringLiteral("P00002"), QStringLiteral("2025-01-10"), 4);
       },
       "1:P00002/1/0000-00-00/100:6"},
      {"the opening lot sold below 0",
       [] {
         carried(QStringLiteral("000000"), QStringLiteral("P00002"), costing::kShortageDate, 10,
                 100);
         sold(QStringLiteral("A1"), QStringLiteral("P00002"), QStringLiteral("2025-01-10"), 12);
       },
       "1:P00002/1/2025-02-01/100:-2"},
  };
  // Worked example: 10 − 4 = 6 keeps the opening date at 100. 10 − 12 = −2 and −3 + 5 = 2 are
  // dated 2025-02-01. The shortage without an opening lot carries 250, P00002's product price.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    c.rows();
    // Closing January writes only the 202502 row that each case checks.
    ASSERT_TRUE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-01")));
    EXPECT_EQ(stockRows(QStringLiteral("202502")).join(QLatin1Char(' ')).toStdString(), c.stored);
    // Reopening restores the state before the next case clears its movements.
    ASSERT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
  }
}

// Decimal quantities leave no residue in the month rows: a layer used up
// stores nothing, a remainder is stored as the quantity it is, and a
// component's consumption keeps its decimals beyond the quantity decimals.
TEST_F(MonthClosingTest, DecimalQuantitiesLeaveExactRemaindersInTheMonthRows) {
  using namespace costing_test;
  // One quantity decimal, while the component below is consumed at 0.75.
  g_nQntDec = 1;
  const struct {
    const char* what;
    std::function<void()> rows;
    const char* stored;  // the rows of 202502 and 202503
  } cases[] = {
      {"0.3 bought, 0.1 sold in January and 0.2 in February",
       [] {
         bought(QStringLiteral("B1"), QStringLiteral("P00002"), QStringLiteral("2025-01-05"), 0.3,
                100);
         sold(QStringLiteral("A1"), QStringLiteral("P00002"), QStringLiteral("2025-01-10"), 0.1);
         sold(QStringLiteral("A2"), QStringLiteral("P00002"), QStringLiteral("2025-02-10"), 0.2);
       },
       "202502=1:P00002/1/2025-01-05/100:0.2|202503="},
      {"0.3 bought, 0.1 and 0.2 sold in January",
       [] {
         bought(QStringLiteral("B1"), QStringLiteral("P00002"), QStringLiteral("2025-01-05"), 0.3,
                100);
         sold(QStringLiteral("A1"), QStringLiteral("P00002"), QStringLiteral("2025-01-10"), 0.1);
         sold(QStringLiteral("A2"), QStringLiteral("P00002"), QStringLiteral("2025-01-11"), 0.2);
       },
       "202502=|202503="},
      {"0.75 of a component used from 1",
       [] {
         bought(QStringLiteral("B1"), QStringLiteral("P00002"), QStringLiteral("2025-01-05"), 1,
                100);
         produced(QStringLiteral("P00001"), QStringLiteral("2025-01-10"), 3, 0,
                  {{QStringLiteral("P00002"), 0.75, 0.25}});
         sold(QStringLiteral("A1"), QStringLiteral("P00001"), QStringLiteral("2025-02-10"), 3);
       },
       "202502=1:P00001/1/2025-01-10/90:3 1:P00002/1/2025-01-05/100:0.25|202503=1:P00002/1/"
       "2025-01-05/100:0.25"},
  };
  // Worked example: 0.3 − 0.1 leaves 0.2 in February's row, which February then sells. 0.3 − 0.1 −
  // 0.2 must leave no row, even though in doubles it is not exactly 0. 1 − 0.75 leaves 0.25 of
  // P00002 in both months, while P00001's 3 is sold in February.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearMovements();
    c.rows();
    // Closing January and February writes the 202502 and 202503 rows.
    ASSERT_TRUE(CloseMonths(QStringLiteral("2025-01"), QStringLiteral("2025-02")));
    // Read as the engine holds them: 0.2 is 0.2, not 0.19999999999999998.
    QStringList months;
    for (const char* m : {"202502", "202503"}) {
      QStringList rows;
      DbQuery r(QStringLiteral("SELECT ocode, pcode, scode, indate, price, qnt FROM invn_base"
                               " WHERE yyyymm = ? ORDER BY pcode, code"),
                {QLatin1String(m)});
      // Quantities are printed as the shortest text that reads back to the same double, so any
      // binary residue would show in the compared string.
      while (r.next())
        rows << QStringLiteral("%1:%2/%3/%4/%5:%6")
                    .arg(r.text(0), r.text(1), r.text(2), r.text(3), num(r.number(4)),
                         QString::number(r.number(5), 'g', QLocale::FloatingPointShortest));
      months << QLatin1String(m) + QLatin1Char('=') + rows.join(QLatin1Char(' '));
    }
    EXPECT_EQ(months.join(QLatin1Char('|')).toStdString(), c.stored);
    ASSERT_TRUE(ReopenFrom(QStringLiteral("2025-01")));
  }
}

}  // namespace
