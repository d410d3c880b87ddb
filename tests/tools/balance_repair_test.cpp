/*
 * Tests RepairBalances, which for one side (0 purchases, 1 sales) recomputes each customer's
 * balance from its opening, slips and settlements. It stores that balance where it differs beyond
 * rounding, reports each stored change or failure through a log callback, and counts repaired and
 * failed customers. The fixture writes customers, slips and settlements straight into the tables
 * and reads the stored balances back as one text, so each test compares the log, the counts and
 * the table.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "../business/rules_fixture.h"
#include "core/database.h"
#include "core/session_options.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/balance_repair.h"

namespace {

class BalanceRepairTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // With no amount decimals, D2's opening of 10 against a stored 10.4 is expected to be left
    // alone as rounding.
    g_nAmtDec = 0;
  }
  // A customer with opening and current balances on both sides.
  static void customer(const QString& code, const QString& name, int part, double opening,
                       double current) {
    // Opening and current balances are set alike on both sides. The part decides which sides are
    // checked: A0 (part 0) keeps its unchecked sales balance of 115, and B1 (part 1) keeps its
    // purchase balance of 0.
    rules_test::addCustomer(code, 1, part, 2, 0, name);
    ExecOrThrow(QStringLiteral("UPDATE customer SET cust_base_buy = ?, cust_base_sale = ?,"
                               " curn_baln_buy = ?, curn_baln_sale = ? WHERE code = ?"),
                {opening, opening, current, current, code});
  }
  static void line(const QString& table, const QString& ccode, double total) {
    // The counter is static across calls and tests, so every slip gets a fresh code R1, R2, ...
    // whichever test adds it.
    static int n = 0;
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, scode, pcode, dealdate, qnt,"
                               " total) VALUES (?, 1, ?, 1, '000000', '2025-03-02', 1, ?)")
                    .arg(table),
                {QStringLiteral("R%1").arg(++n), ccode, total});
  }
  // A0's numbers show that both amount and dc leave the balance: 100 + 50 − 30 − 5 = 115.
  static void settled(const QString& table, const QString& ccode, double amount, double dc) {
    ExecOrThrow(QStringLiteral("INSERT INTO %1 (ocode, ccode, dealdate, amount, dc, type)"
                               " VALUES (1, ?, '2025-03-03', ?, ?, 1)")
                    .arg(table),
                {ccode, amount, dc});
  }
  static QString balances() {
    QStringList out;
    // Codes in order give one stable text, e.g. "A0:115/115 B1:0/120".
    DbQuery rows(
        QStringLiteral("SELECT code, curn_baln_buy, curn_baln_sale FROM customer ORDER BY code"));
    while (rows.next())
      out << rows.text(0) + QLatin1Char(':') + rows.text(1) + QLatin1Char('/') + rows.text(2);
    return out.join(QLatin1Char(' '));
  }
};

TEST_F(BalanceRepairTest, EachSideRepairsItsCustomersAndLogsWhatItStored) {
  // A0: supplier, right on the purchase side (100 + 50 − 30 − 5).
  customer(QStringLiteral("A0"), QStringLiteral("가나상사"), 0, 100, 115);
  line(QStringLiteral("buy"), QStringLiteral("A0"), 50);
  settled(QStringLiteral("payment"), QStringLiteral("A0"), 30, 5);
  // B1: customer, wrong on the sales side; sales equal to the negative of
  // its settlements (a refund) still count on both.
  customer(QStringLiteral("B1"), QStringLiteral("다라상회"), 1, 200, 0);
  line(QStringLiteral("sale"), QStringLiteral("B1"), -40);
  settled(QStringLiteral("receive"), QStringLiteral("B1"), 40, 0);
  // C2: both sides, no slips: the opening is the balance; 0.4 off is
  // rounding, not a fault.
  customer(QStringLiteral("C2"), QStringLiteral("마바유통"), 2, 70, 90);
  customer(QStringLiteral("D2"), QStringLiteral("사아무역"), 2, 10, 10.4);

  QStringList log;
  const auto add = [&](const QString& l) { log << l; };
  // Purchases are repaired first, so C2, which belongs to both sides, is logged once for each
  // side.
  const RepairResult buy = RepairBalances(0, add);
  const RepairResult sale = RepairBalances(1, add);
  EXPECT_EQ(buy.repaired, 1);
  EXPECT_EQ(sale.repaired, 2);
  EXPECT_EQ(buy.failed + sale.failed, 0);
  // B1's sales side: 200 − 40 − 40 = 120. C2 falls to its opening 70 on each side, while A0 and D2
  // are not logged.
  EXPECT_EQ(log, QStringList({QStringLiteral("잔액복구: 마바유통 90 -> 70"),
                              QStringLiteral("잔액복구: 다라상회 0 -> 120"),
                              QStringLiteral("잔액복구: 마바유통 90 -> 70")}));
  EXPECT_EQ(balances(), QStringLiteral("A0:115/115 B1:0/120 C2:70/70 D2:10.4/10.4"));

  log.clear();
  // A second pass finds nothing to repair and logs one all-well line per side.
  RepairBalances(0, add);
  RepairBalances(1, add);
  EXPECT_EQ(log, QStringList({QStringLiteral("모든 미불자료가 정상입니다."),
                              QStringLiteral("모든 미수자료가 정상입니다.")}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(BalanceRepairTest, AFailedCustomerIsNamedAndNeverCalledWellWhileTheOthersAreRepaired) {
  customer(QStringLiteral("B1"), QStringLiteral("다라상회"), 1, 200, 0);
  customer(QStringLiteral("B2"), QStringLiteral("자차상사"), 1, 300, 0);
  // The trigger refuses only B1's update, so the repair must go on to B2 after B1 fails and count
  // each.
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("customer"), QStringLiteral("UPDATE"),
                                QStringLiteral("OLD.code = 'B1'"), QStringLiteral("막힘")));
  QStringList log;
  const RepairResult r = RepairBalances(1, [&](const QString& l) { log << l; });
  EXPECT_EQ(r.repaired, 1);
  EXPECT_EQ(r.failed, 1);
  ASSERT_EQ(log.size(), 2);
  EXPECT_TRUE(log[0].startsWith(QStringLiteral("잔액복구중 오류발생: 다라상회")));
  EXPECT_EQ(log[1], QStringLiteral("잔액복구: 자차상사 0 -> 300"));
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(balances(), QStringLiteral("B1:0/0 B2:0/300"));

  // Every update failing: no repair and no word of all being well.
  line(QStringLiteral("sale"), QStringLiteral("B2"), 100);
  ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));
  log.clear();
  RepairBalances(1, [&](const QString& l) { log << l; });
  ASSERT_EQ(log.size(), 2);
  for (const QString& l : log) EXPECT_TRUE(l.startsWith(QStringLiteral("잔액복구중 오류발생")));
}

TEST_F(BalanceRepairTest, ASideWithoutCustomersLogsNothing) {
  customer(QStringLiteral("B1"), QStringLiteral("다라상회"), 1, 200, 200);
  QStringList log;
  // Side 0 has no customer of part 0 or 2 here, so not even the all-well line is logged.
  EXPECT_EQ(RepairBalances(0, [&](const QString& l) { log << l; }).repaired, 0);
  EXPECT_TRUE(log.isEmpty());
}

}  // namespace
