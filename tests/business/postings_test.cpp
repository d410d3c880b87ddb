/*
 * Tests the posting helpers against the test database. UpdateCustBalance moves a customer's buy or
 * sale balance, and UpdateRealStock moves live stock and raises shortage warnings as g_nStockAlert
 * says. InsertRealStock, InsertCustBase and InsertBaseStock each add one row. The tests show that
 * postings run inside the caller's DbTransaction, that stock warnings are held until the outer
 * commit, and that a rollback drops them. stock and stockRows read invn_real back for the
 * assertions.
 */
#include <gtest/gtest.h>

#include "business/postings.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "rules_fixture.h"

using namespace rules_test;

namespace {

class PostingsTest : public ProgramFolderTest {
 protected:
  // Reads one live quantity keyed by product, warehouse and place. The defaults match the
  // warehouse 1, place 1 rows most tests write.
  static double stock(const char* pcode, int scode = 1, int ocode = 1) {
    return number(
        QStringLiteral("SELECT qnt FROM invn_real WHERE pcode = ? AND scode = ? AND ocode = ?"),
        {QLatin1String(pcode), scode, ocode});
  }
  static int stockRows() { return CountRows(QStringLiteral("invn_real")); }
};

// The cases run in order on one customer, so each expected pair is cumulative. Side 0 moves the
// buy balance, and sides 1, 2 and -1 move the sale balance. For example, 2200 + 100 - 300 leaves
// 2000.
TEST_F(PostingsTest, ABalancePostingMovesTheSidesBalance) {
  addCustomer(QStringLiteral("C1"));
  const struct {
    int side;
    double diff;
    double buy;
    double sale;
  } cases[] = {
      {0, 1500, 1500, 0},     {1, 2200, 1500, 2200},    {2, 100, 1500, 2300},
      {-1, -300, 1500, 2000}, {0, -500.5, 999.5, 2000}, {1, 0, 999.5, 2000},
  };
  for (const auto& c : cases) {
    UpdateCustBalance(QStringLiteral("C1"), c.diff, c.side);
    EXPECT_EQ(number(QStringLiteral("SELECT curn_baln_buy FROM customer")), c.buy) << c.side;
    EXPECT_EQ(number(QStringLiteral("SELECT curn_baln_sale FROM customer")), c.sale) << c.side;
  }
  // Nothing to post writes nothing, even for a customer that is not there.
  UpdateCustBalance(QStringLiteral("NOBODY"), 0, 1);
  // A nonzero posting for a missing customer throws DbException instead of passing silently.
  EXPECT_THROW(UpdateCustBalance(QStringLiteral("NOBODY"), 10, 1), DbException);
}

// The warning depends on the alert setting. Setting 1 warns only when stock falls below the safety
// quantity, and 2 only when the result is negative. Setting 3 does both but prefers out of stock,
// and 0 never warns. The shortfall is safety minus result, so 10 - (-2) gives 12.
TEST_F(PostingsTest, AStockPostingMovesTheStockAndWarnsAsTheSettingSays) {
  addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
  const QString outOf = QStringLiteral("『볼펜(0.5mm)』의 재고가 없습니다!\r\n\r\n현재 재고량: -2");
  const QString below12 = QStringLiteral(
      "『볼펜(0.5mm)』의 재고가 적정 보유량 보다 적습니다!\r\n\r\n현재 재고량: -2\r\n"
      "적정 보유량: 10\r\n\r\n부족 재고량: 12");
  const QString below2 = QStringLiteral(
      "『볼펜(0.5mm)』의 재고가 적정 보유량 보다 적습니다!\r\n\r\n현재 재고량: 8\r\n"
      "적정 보유량: 10\r\n\r\n부족 재고량: 2");
  const struct {
    double before;  // -99: no stock row
    double safe;
    int alert;
    double diff;
    double after;
    QString warning;
  } cases[] = {
      {3, 0, 2, -5, -2, outOf},
      {3, 0, 3, -5, -2, outOf},
      {3, 10, 3, -5, -2, outOf},  // both on: a negative stock is out of stock only
      {3, 10, 1, -5, -2, below12},
      {3, 0, 1, -5, -2, QString()},  // no safety stock to fall below
      {12, 10, 1, -4, 8, below2},
      {12, 10, 3, -4, 8, below2},
      {12, 10, 2, -4, 8, QString()},
      {3, 10, 0, -5, -2, QString()},
      {5, 10, 3, 2, 7, QString()},  // an increase never warns
      {-4, 0, 3, 2, -2, QString()},
      {-99, 0, 3, -2, -2, outOf},  // a missing row is created with the posting
      {-99, 0, 3, 4, 4, QString()},
  };
  // Each case starts from an empty invn_real, so the one row counted afterwards is the row the
  // posting updated or created.
  for (const auto& c : cases) {
    ExecOrThrow(QStringLiteral("DELETE FROM invn_real"));
    if (c.before != -99)
      ExecOrThrow(
          QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, 'P1', ?)"),
          {c.before});
    // Only the safety quantity matters here; it is the value the shortage warning compares
    // against.
    setPrices(QStringLiteral("P1"), 1, 500, 800, c.safe);
    g_nStockAlert = c.alert;
    seam.clear();
    UpdateRealStock(QStringLiteral("P1"), c.diff, 1, 1);
    const QString at = QStringLiteral("%1 safe %2 alert %3 diff %4")
                           .arg(c.before)
                           .arg(c.safe)
                           .arg(c.alert)
                           .arg(c.diff);
    EXPECT_EQ(stock("P1"), c.after) << at.toStdString();
    EXPECT_EQ(stockRows(), 1) << at.toStdString();
    EXPECT_EQ(seam.boxTexts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning})
        << at.toStdString();
  }
}

// A zero change and the product code "000000" both write nothing and show nothing, even with both
// warnings switched on.
TEST_F(PostingsTest, NothingToPostAndTheUnregisteredItemWriteNothing) {
  g_nStockAlert = 3;
  UpdateRealStock(QStringLiteral("P1"), 0, 1, 1);
  UpdateRealStock(QStringLiteral("000000"), -5, 1, 1);
  EXPECT_EQ(stockRows(), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// UpdateRealStock uses the place it is passed, not the session's g_iOCode, so the place 2 row
// stays at 0.
TEST_F(PostingsTest, AStockPostingGoesToThePlaceItIsGiven) {
  addProduct(QStringLiteral("P1"));
  InsertRealStock(QStringLiteral("P1"), 1, 1);
  InsertRealStock(QStringLiteral("P1"), 2, 1);
  g_iOCode = 2;  // logged in at place 2, changing a line stored under place 1
  UpdateRealStock(QStringLiteral("P1"), -3, 1, 1);
  EXPECT_EQ(stock("P1", 1, 1), -3);
  EXPECT_EQ(stock("P1", 1, 2), 0);
}

// Warnings raised inside a transaction are shown only after commit, in posting order, and with no
// transaction open.
TEST_F(PostingsTest, WarningsWaitForTheCommitAndComeInOrder) {
  addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"));
  addProduct(QStringLiteral("P2"), QStringLiteral("공책"));
  g_nStockAlert = 3;
  int levelWhenShown = -1;
  // Records the transaction level at the moment each box appears, to prove boxes wait until the
  // transaction has closed.
  seam.onBox = [&](const ScriptedSeam::Box&) { levelWhenShown = g_oMainConn->transactionLevel(); };
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    UpdateRealStock(QStringLiteral("P1"), -1, 1, 1);
    UpdateRealStock(QStringLiteral("P2"), -2, 1, 1);
    EXPECT_TRUE(seam.boxes.isEmpty());
    tx.commit();
  }
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{QStringLiteral("『볼펜』의 재고가 없습니다!\r\n\r\n현재 재고량: -1"),
                         QStringLiteral("『공책』의 재고가 없습니다!\r\n\r\n현재 재고량: -2")}));
  EXPECT_EQ(levelWhenShown, 0);
}

// The missing customer C9 makes UpdateCustBalance throw inside RunUserAction. That rolls back both
// the sale row and the stock change, and the pending out-of-stock warning is discarded. The single
// box is the action's error report, naming the procedure and the form.
TEST_F(PostingsTest, AFailedPostingRollsBackTheWholeActionAndDropsItsWarning) {
  addProduct(QStringLiteral("P1"));
  addCustomer(QStringLiteral("C1"));
  g_nStockAlert = 3;
  const bool saved = RunUserAction(
      QStringLiteral("RecSave"), QStringLiteral("FrmSlip_sale"),
      [] {
        DbTransaction tx(DbTransaction::Failure::Throw);
        ExecOrThrow(
            QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, total,"
                           " dealdate) VALUES ('261212000001', 1, 'C9', 1, 'P1', 5, 5000,"
                           " '2026-12-12')"));
        UpdateRealStock(QStringLiteral("P1"), -5, 1, 1);
        UpdateCustBalance(QStringLiteral("C9"), 5000, 1);  // no such customer
        tx.commit();
      },
      ActionHolder::Form);
  EXPECT_FALSE(saved);
  EXPECT_EQ(CountRows(QStringLiteral("sale")), 0);
  EXPECT_EQ(stockRows(), 0);
  ASSERT_EQ(seam.boxes.size(), 1);  // the error, not the stock warning
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3021 ")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure RecSave of Form FrmSlip_sale")))
      << seam.boxes[0].text.toStdString();
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

// With invn_real dropped, both stock statements throw DbException to the caller rather than
// showing a box.
TEST_F(PostingsTest, AFailingStockStatementThrows) {
  ExecOrThrow(QStringLiteral("DROP TABLE invn_real"));
  EXPECT_THROW(UpdateRealStock(QStringLiteral("P1"), 1, 1, 1), DbException);
  EXPECT_THROW(InsertRealStock(QStringLiteral("P1"), 1, 1), DbException);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// An explicit month is stored as given, and omitting it uses the current month. The quote in C'1
// checks that the code is stored and matched exactly as passed.
TEST_F(PostingsTest, ACarriedBalanceRowForTheMonthGivenOrTheCurrentOne) {
  InsertCustBase(QStringLiteral("C'1"), 100, 2500.5, QStringLiteral("000000"));
  InsertCustBase(QStringLiteral("C'1"), 50, 70);  // the seam's clock says 2026-12-12
  EXPECT_EQ(CountRows(QStringLiteral("cust_base"),
                      QStringLiteral("ccode = ? AND yyyymm = '000000' AND baln_buy = 100"
                                     " AND baln_sale = 2500.5"),
                      {QStringLiteral("C'1")}),
            1);
  EXPECT_EQ(CountRows(QStringLiteral("cust_base"),
                      QStringLiteral("yyyymm = '202612' AND baln_buy = 50 AND baln_sale = 70")),
            1);
  // A second row for the same month is refused, not silently added up.
  EXPECT_THROW(InsertCustBase(QStringLiteral("C'1"), 1, 1, QStringLiteral("202612")), DbException);
}

TEST_F(PostingsTest, ALayerRowHoldsTheValuesGivenAndOpeningRowsAreNotDoubled) {
  InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("000000"),
                  QStringLiteral("0000-00-00"), 1250.5, 0);
  InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("202612"),
                  QStringLiteral("2026-12-03"), 900, 4.5);
  InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("202612"),
                  QStringLiteral("2026-12-03"), 900, 1);
  // The same opening row again (a reused place or warehouse number) is kept.
  InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("000000"),
                  QStringLiteral("0000-00-00"), 0, 7);
  // There are three rows: the opening row once with its first values (price 1250.5, qnt 0), and
  // both 202612 rows. So only the repeated opening row is not added.
  EXPECT_EQ(CountRows(QStringLiteral("invn_base")), 3);
  EXPECT_EQ(CountRows(QStringLiteral("invn_base"),
                      QStringLiteral("yyyymm = '000000' AND ocode = 2 AND scode = 3 AND pcode = ?"
                                     " AND price = 1250.5 AND indate = '0000-00-00' AND qnt = 0"),
                      {QStringLiteral("P'1")}),
            1);
  EXPECT_EQ(
      CountRows(QStringLiteral("invn_base"), QStringLiteral("yyyymm = '202612' AND qnt = 4.5")), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A new live row starts at 0. A repeat call for the same key leaves the existing row and its
// quantity 8 alone, while another place gets its own zero row.
TEST_F(PostingsTest, ALiveRowStartsAtZeroAndAnExistingOneKeepsItsQuantity) {
  InsertRealStock(QStringLiteral("P1"), 1, 1);
  ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = 8"));
  InsertRealStock(QStringLiteral("P1"), 1, 1);
  InsertRealStock(QStringLiteral("P1"), 1, 2);
  EXPECT_EQ(stockRows(), 2);
  EXPECT_EQ(stock("P1", 1), 8);
  EXPECT_EQ(stock("P1", 2), 0);
}

// All five postings run in one transaction that leaves scope uncommitted. Every write is rolled
// back and the transaction level returns to 0.
TEST_F(PostingsTest, PostingsJoinTheCallersTransaction) {
  addCustomer(QStringLiteral("C1"));
  {
    DbTransaction tx(DbTransaction::Failure::Throw);
    InsertRealStock(QStringLiteral("P1"), 1, 1);
    InsertBaseStock(QStringLiteral("P1"), 1, 1, QStringLiteral("000000"),
                    QStringLiteral("0000-00-00"), 0, 0);
    InsertCustBase(QStringLiteral("C1"), 0, 0, QStringLiteral("000000"));
    UpdateCustBalance(QStringLiteral("C1"), 10, 1);
    UpdateRealStock(QStringLiteral("P1"), 3, 1, 1);
  }  // not committed
  EXPECT_EQ(stockRows(), 0);
  EXPECT_EQ(CountRows(QStringLiteral("invn_base")), 0);
  EXPECT_EQ(CountRows(QStringLiteral("cust_base")), 0);
  EXPECT_EQ(number(QStringLiteral("SELECT curn_baln_sale FROM customer")), 0);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

}  // namespace
