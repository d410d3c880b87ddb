/*
 * Ninety days of random sales and purchase lines, with a receipt or payment every fourth day, are
 * posted the way the slips save them. Each line is priced by GetUnitPrice, split by CalcSupplyVAT
 * and saved in one transaction together with its customer balance and stock updates, and balances
 * are carried into a new month base on each first of the month. Afterwards the test expects
 * GetCustBalance, GetCustBalanceNow and the report's prevbaln table to match each customer's
 * running balance columns, and stock to equal purchases less sales. It runs once at 0 and once at
 * 2 amount decimals.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "business/balances.h"
#include "business/postings.h"
#include "business/prices.h"
#include "business/vat.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

// Lines and settlements priced, split and posted the way the slips and
// receipts do it, months carried forward as closing does: afterwards every
// way of asking for a balance agrees with the postings.
class RulesTogetherTest : public ProgramFolderTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    openReportDatabase();
    // The suite parameter sets the amount decimals before any row is written, so pricing, the VAT
    // split and the tolerance at the end all follow the same setting.
    g_nAmtDec = GetParam();
    // A threshold of 3 lets random sales take stock below it, so stock warning boxes are shown,
    // which the test later expects.
    g_nStockAlert = 3;
    // C0 to C3 cycle the last two arguments through 0..2 and 0..1, so posted lines meet customers
    // that differ in those settings.
    for (int i = 0; i < 4; ++i) addCustomer(QStringLiteral("C%1").arg(i), 1, 2, i % 3, i % 2);
    for (int i = 0; i < 5; ++i) {
      const QString code = QStringLiteral("P%1").arg(i);
      // P4 alone gets 0 in the last argument, the value VatTest gives its tax-free product.
      addProduct(code, QStringLiteral("상품%1").arg(i), QString(), i == 4 ? 0 : 1);
      // Prices step by fractions (P1: 1111.11 and 1577.7), so rounding to the amount decimals
      // actually matters.
      setPrices(code, 1, 1000 + 111.11 * i, 1500 + 77.7 * i, 5);
      ExecOrThrow(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price,"
                                 " pricetype) VALUES (1, 1, ?, 1, 12.5, 2)"),
                  {code});
      InsertRealStock(code, 1, 1);
    }
    // Opening balances as the customer editor writes them.
    for (int i = 0; i < 4; ++i) {
      const QString code = QStringLiteral("C%1").arg(i);
      // The "000000" base row and the customer's base and running columns get the same figures, so
      // each running balance starts at its opening (C2: 200 bought, 2001 sold).
      InsertCustBase(code, 100 * i, 1000.5 * i, QStringLiteral("000000"));
      ExecOrThrow(QStringLiteral("UPDATE customer SET cust_base_buy = ?, cust_base_sale = ?,"
                                 " curn_baln_buy = ?, curn_baln_sale = ? WHERE code = ?"),
                  {100 * i, 1000.5 * i, 100 * i, 1000.5 * i, code});
    }
  }

  // Posts one line the way the sales slip saves it. The price comes from the customer's price
  // number, the total is supply plus VAT, and the line, the balance and the stock change share one
  // transaction.
  void postLine(const QString& ccode, const QString& pcode, int side, double qnt,
                const QString& date) {
    const int priceNo =
        int(number(QStringLiteral("SELECT multypriceno FROM customer WHERE code = ?"), {ccode}));
    const double price = GetUnitPrice(pcode, side, ccode, priceNo);
    double supply = 0;
    double vat = 0;
    CalcSupplyVAT(ccode, pcode, qnt, price, supply, vat);
    const double total = supply + vat;
    // A failed ASSERT here returns only from postLine, not from the whole test.
    ASSERT_TRUE(RunUserAction(QStringLiteral("RecSave"), QStringLiteral("FrmSlip_sale"), [&] {
      // Nothing is committed until all three writes succeed, so a throw leaves no partial line
      // behind.
      DbTransaction tx(DbTransaction::Failure::Throw);
      ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, qnt, price,"
                                 " amount, tax, total, dealdate, tcode) VALUES (?, 1, ?, 1, ?, ?,"
                                 " ?, ?, ?, ?, ?, 1)")
                      .arg(side == 1 ? QStringLiteral("sale") : QStringLiteral("buy")),
                  {QStringLiteral("L%1").arg(++m_lines, 11, 10, QLatin1Char('0')), ccode, pcode,
                   qnt, price, supply, vat, total, date});
      UpdateCustBalance(ccode, total, side);
      // A sale takes its quantity out of stock and a purchase adds it. A negative quantity (a
      // return) reverses either one.
      UpdateRealStock(pcode, side == 1 ? -qnt : qnt, 1, 1);
      tx.commit();
    }));
  }

  // A receipt (side 1) or payment (side 0) lowers the balance by amount plus dc. For example,
  // 2000.25 with dc 10 lowers it by 2010.25.
  void postSettlement(const QString& ccode, int side, double amount, double dc,
                      const QString& date) {
    ASSERT_TRUE(RunUserAction(QStringLiteral("SaveRec"), QStringLiteral("FrmSlip_recv"), [&] {
      DbTransaction tx(DbTransaction::Failure::Throw);
      ExecOrThrow(QStringLiteral("INSERT INTO %1 (ocode, dealdate, ccode, amount, dc, type)"
                                 " VALUES (1, ?, ?, ?, ?, 1)")
                      .arg(side == 1 ? QStringLiteral("receive") : QStringLiteral("payment")),
                  {date, ccode, amount, dc});
      UpdateCustBalance(ccode, -(amount + dc), side);
      tx.commit();
    }));
  }

  // Month closing as far as balances go: what each customer carries into
  // the next month.
  static void carryInto(const QString& month) {
    DbTransaction tx(DbTransaction::Failure::Throw);
    Recordset rs;
    OpenRecordset(rs, QStringLiteral("SELECT code, curn_baln_buy, curn_baln_sale FROM customer"));
    for (; !rs.atEnd(); rs.moveNext())
      InsertCustBase(rs.text(0), rs.number(1), rs.number(2), month);
    tx.commit();
  }
  // Numbers the line codes, and keeps them unique across the whole test.
  int m_lines = 0;
};

TEST_P(RulesTogetherTest, EveryBalanceAgreesWithThePostings) {
  // A fixed seed makes every run post the same lines.
  QRandomGenerator random(12);
  const QDate start(2026, 1, 1);
  // Ninety days from 1 January 2026 end on 31 March (31 + 28 + 31).
  for (int day = 0; day < 90; ++day) {
    const QDate date = start.addDays(day);
    // The carry runs on 1 February and 1 March, with months "202602" and "202603". It happens
    // before that day's postings, so they belong to the new month.
    if (date.day() == 1 && day > 0) carryInto(date.toString(QStringLiteral("yyyyMM")));
    const QString when = date.toString(QStringLiteral("yyyy-MM-dd"));
    for (int n = 0; n < 3; ++n) {
      const QString ccode = QStringLiteral("C%1").arg(random.bounded(4));
      const QString pcode = QStringLiteral("P%1").arg(random.bounded(5));
      // One line in three is a purchase (side 0). The rest are sales.
      const int side = random.bounded(3) == 0 ? 0 : 1;
      // The quantity is 1 to 7, negated about one time in ten to make a return.
      const double qnt = (random.bounded(10) == 0 ? -1 : 1) * (1 + random.bounded(7));
      postLine(ccode, pcode, side, qnt, when);
    }
    // Days divisible by 8 post a payment and the other fourth days a receipt. Amounts run 1000 to
    // 3999 plus a quarter step, with dc 0 or 10.
    if (day % 4 == 0)
      postSettlement(QStringLiteral("C%1").arg(random.bounded(4)), day % 8 == 0 ? 0 : 1,
                     1000 + random.bounded(3000) + 0.25 * random.bounded(4), random.bounded(2) * 10,
                     when);
  }

  // At whole-won amounts every figure must match exactly. At 2 decimals, float sums may differ
  // slightly.
  const double tolerance = GetParam() == 0 ? 0 : 1e-6;
  // The date given is the day after the last posting, so the test expects every balance before it
  // to equal the running balance.
  ASSERT_TRUE(GetCustPrev(QStringLiteral("2026-04-01"), QString(), 2, false, nullptr, false));
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT code, curn_baln_buy, curn_baln_sale FROM customer"));
  for (; !rs.atEnd(); rs.moveNext()) {
    const QString ccode = rs.text(0);
    for (int side = 0; side < 2; ++side) {
      const double running = rs.number(1 + side);
      EXPECT_NEAR(GetCustBalance(ccode, side, QStringLiteral("2026-03-31")), running, tolerance)
          << ccode.toStdString() << " side " << side;
      EXPECT_NEAR(GetCustBalanceNow(ccode, side), running, tolerance);
      // prevbaln is read on the report connection, so the figures checked here are what
      // GetCustPrev wrote there.
      const double before = GetSQLValueOn(g_oRptConn.get(),
                                          QStringLiteral("SELECT %1 FROM prevbaln WHERE ccode = ?")
                                              .arg(side == 0 ? QStringLiteral("baln_buy")
                                                             : QStringLiteral("baln_sale")),
                                          {ccode})
                                .toDouble();
      EXPECT_NEAR(before, running, tolerance) << ccode.toStdString() << " side " << side;
    }
  }
  // The stock is what came in less what went out.
  EXPECT_EQ(CountRows(QStringLiteral("invn_real AS r"),
                      QStringLiteral("r.qnt <> COALESCE((SELECT SUM(qnt) FROM buy WHERE pcode ="
                                     " r.pcode), 0) - COALESCE((SELECT SUM(qnt) FROM sale WHERE"
                                     " pcode = r.pcode), 0)")),
            0);
  // Stock warnings came after their commits, and the figures are whole at
  // whole-won amounts: no residue crept into a VAT.
  EXPECT_FALSE(seam.boxes.isEmpty());
  // Only at 0 decimals must the stored amounts be whole; at 2 decimals cents are allowed.
  if (GetParam() == 0) {
    EXPECT_EQ(CountRows(QStringLiteral("sale"),
                        QStringLiteral("tax <> ROUND(tax) OR amount <> ROUND(amount)")),
              0);
  }
}

// Runs the test at 0 and at 2 amount decimals.
INSTANTIATE_TEST_SUITE_P(AmountDecimals, RulesTogetherTest, ::testing::Values(0, 2));

}  // namespace
