/*
 * Tests ClearWorkSlips and AdminPasswordMatches. ClearWorkSlips empties the work tables and zeroes
 * opening and current balances while keeping customers, products and options. It also sets the
 * closing-month option and g_sLockMon to 000000. The fixture puts rows into each table in
 * kWorkTables through the costing_test helpers and direct inserts. state() folds the checked
 * outcome into one string, so a refused clearing can be shown to change nothing.
 */
#include <gtest/gtest.h>

#include "../business/costing_fixture.h"
#include "core/database.h"
#include "core/options.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/session_options.h"
#include "program_fixture.h"
#include "test_database.h"
#include "tools/work_slips.h"

namespace {

// The work tables and the rows each keeps after a clearing.
// clang-format off
constexpr const char* kWorkTables[] = {
    "sale", "buy", "posdeal", "payment", "receive", "billnote", "cashbook", "estimate_m",
    "estimate_d", "ordbook_m", "ordbook_d", "taxlist_m", "taxlist_d", "makelist_m", "makelist_d",
    "invn_edit", "invn_move", "sale_log",
};
// clang-format on

class WorkSlipsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The clearing accepts user code 00; the failure test switches to 01 to be refused.
    g_sUCode = QStringLiteral("00");
    // A closing month set beforehand, so the test sees it reset to 000000 after a clearing and
    // kept after a failure.
    g_sLockMon = QStringLiteral("202502");
    using namespace costing_test;
    product(QStringLiteral("P00001"), 90);
    rules_test::addCustomer(QStringLiteral("C00001"));
    ExecOrThrow(
        QStringLiteral("UPDATE customer SET cust_base_buy = 1, cust_base_sale = 2,"
                       " curn_baln_buy = 3, curn_baln_sale = 4"));
    // Two customer opening months, 000000 and 202503; the clearing must leave only 000000, with
    // zero balances.
    ExecOrThrow(
        QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES"
                       " ('000000', 'C00001', 1, 2), ('202503', 'C00001', 5, 6)"));
    // Inventory openings follow the same pattern: 000000 plus a later month that the clearing must
    // remove.
    carried(QStringLiteral("000000"), QStringLiteral("P00001"), costing::kShortageDate, 10, 100);
    carried(QStringLiteral("202503"), QStringLiteral("P00001"), costing::kShortageDate, 7, 100);
    ExecOrThrow(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                       " VALUES (1, 1, 'P00001', 7)"));
    // One slip of each kind (buy, sale, move, adjustment, production) so that each work table has
    // rows to delete.
    bought(QStringLiteral("B1"), QStringLiteral("P00001"), QStringLiteral("2025-01-10"), 5, 120);
    sold(QStringLiteral("A1"), QStringLiteral("P00001"), QStringLiteral("2025-01-20"), 8);
    moved(QStringLiteral("P00001"), QStringLiteral("2025-01-25"), 2, 100, 1, 2);
    adjusted(QStringLiteral("P00001"), QStringLiteral("2025-02-03"), 3, 110);
    produced(QStringLiteral("P00001"), QStringLiteral("2025-02-10"), 1, 300,
             {{QStringLiteral("P00001"), 1, 1}});
    ExecOrThrow(
        QStringLiteral("INSERT INTO receive (ocode, ccode, dealdate, amount, type)"
                       " VALUES (1, 'C00001', '2025-01-31', 100, 1)"));
    SetOption(QStringLiteral("마감년월"), QStringLiteral("202502"));
  }

  // The total of rows over all kWorkTables; zero means every work table is empty.
  static int workRows() {
    int n = 0;
    for (const char* table : kWorkTables) n += CountRows(QLatin1String(table));
    return n;
  }
  // Joins the months left in cust_base and invn_base, the work row total and the stored closing
  // month with "|". An equal string before and after means none of these changed.
  static QString state() {
    return JoinRows(QStringLiteral("SELECT yyyymm FROM cust_base ORDER BY yyyymm")) + '|' +
           JoinRows(QStringLiteral("SELECT yyyymm FROM invn_base ORDER BY yyyymm")) + '|' +
           QString::number(workRows()) + '|' + GetOption(QStringLiteral("마감년월"), QString());
  }
};

// The row counts of product_m and options are taken first, so the clearing is seen to keep them
// unchanged.
TEST_F(WorkSlipsTest, TheClearingEmptiesTheWorkAndZeroesTheOpeningKeepingTheMasters) {
  const int products = CountRows(QStringLiteral("product_m"));
  const int options = CountRows(QStringLiteral("options"));
  ASSERT_GT(workRows(), 0);
  ASSERT_TRUE(ClearWorkSlips());
  EXPECT_TRUE(seam.boxes.isEmpty());
  for (const char* table : kWorkTables) EXPECT_EQ(CountRows(QLatin1String(table)), 0) << table;
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT yyyymm FROM cust_base")), QStringLiteral("000000"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT yyyymm FROM invn_base")), QStringLiteral("000000"));
  EXPECT_EQ(rules_test::number(QStringLiteral("SELECT SUM(ABS(baln_buy) + ABS(baln_sale))"
                                              " FROM cust_base")),
            0);
  EXPECT_EQ(rules_test::number(QStringLiteral("SELECT SUM(ABS(qnt)) FROM invn_base")), 0);
  EXPECT_EQ(rules_test::number(QStringLiteral("SELECT SUM(ABS(qnt)) FROM invn_real")), 0);
  EXPECT_EQ(rules_test::number(QStringLiteral(
                "SELECT SUM(ABS(cust_base_buy) + ABS(cust_base_sale) + ABS(curn_baln_buy)"
                " + ABS(curn_baln_sale)) FROM customer")),
            0);
  EXPECT_EQ(CountRows(QStringLiteral("customer")), 1);
  EXPECT_EQ(CountRows(QStringLiteral("product_m")), products);
  EXPECT_EQ(CountRows(QStringLiteral("options")), options);
  EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QStringLiteral("000000"));
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
  // Again at once: every statement runs again without a failure.
  EXPECT_TRUE(ClearWorkSlips());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A user other than 00 is refused up front with AdminOnlyText. After that, a refused write to
// options makes the whole clearing fail and roll back.
TEST_F(WorkSlipsTest, AFailureAtTheEndOrAUserNotTheAdministratorKeepsEverything) {
  const QString before = state();
  g_sUCode = QStringLiteral("01");
  EXPECT_FALSE(ClearWorkSlips());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, AdminOnlyText());
  EXPECT_EQ(state(), before);

  g_sUCode = QStringLiteral("00");
  // With UPDATEs on options refused, the clearing fails when it writes there. An unchanged state()
  // shows its earlier changes were undone.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("options"), QStringLiteral("UPDATE")));
  EXPECT_FALSE(ClearWorkSlips());
  ASSERT_EQ(seam.boxes.size(), 2);
  // Only the success text is ruled out; the wording of the failure box is left open.
  EXPECT_NE(seam.boxes[1].text, ClearDoneText());
  EXPECT_EQ(state(), before);
  EXPECT_EQ(g_sLockMon, QStringLiteral("202502"));
  // Level 0 shows that the failed clearing left no transaction open on the main connection.
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

// The stored value is HashPassword of the password, bound as a parameter. The typed text must
// match as typed, so o''neil does not match o'neil, and an empty typed password matches a stored
// empty one.
TEST_F(WorkSlipsTest, TheAdministratorsStoredHashIsCheckedWithQuotesAsTyped) {
  const struct {
    const char* stored;  // the password kept, hashed
    const char* typed;
    bool matches;
  } cases[] = {
      {"admin", "admin", true},
      {"admin", "admin1", false},
      {"o'neil", "o'neil", true},
      {"o'neil", "o''neil", false},
      {"", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ExecOrThrow(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE loginid = 'ADMIN'"),
                {HashPassword(QString::fromUtf8(c.stored))});
    EXPECT_EQ(AdminPasswordMatches(QString::fromUtf8(c.typed)), c.matches);
  }
}

}  // namespace
