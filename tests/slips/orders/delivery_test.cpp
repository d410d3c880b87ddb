#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "business/progress.h"
#include "core/database.h"
#include "core/session_options.h"
#include "order_fixture.h"
#include "platform/interaction.h"
#include "slips/orders/order_posting.h"
#include "test_database.h"

using namespace orders;
using namespace order_test;

namespace {

// The VAT split of a delivered amount, for each mode and rounding rule.
TEST(DeliverySplitTest, ByModeAndRule) {
  struct Case {
    int mode;
    double amount;
    int rule;
    double supply, vat, total;
  } cases[] = {
      {1, 110, 0, 100, 10, 110},        // included
      {2, 105, 0, 105, 10, 115},        // added, cut
      {2, 105, 1, 105, 11, 116},        // added, rounded half
      {2, 105, 2, 105, 11, 116},        // added, rounded up
      {2, 100.5, 2, 100.5, 10, 110.5},  // rounding up adds 0.9 before cutting
      {0, 105, 1, 105, 0, 105},         // none (tax-free)
      {2, -105, 1, -105, -11, -116},
  };
  for (const Case& c : cases) {
    const DeliverySplit s = SplitDelivery(c.mode, c.amount, 0, c.rule);
    EXPECT_DOUBLE_EQ(s.supply, c.supply) << c.mode << " " << c.amount << " " << c.rule;
    EXPECT_DOUBLE_EQ(s.vat, c.vat) << c.mode << " " << c.amount << " " << c.rule;
    EXPECT_DOUBLE_EQ(s.total, c.total) << c.mode << " " << c.amount << " " << c.rule;
  }
}

// A sales order of three open lines for 한빛상사 (VAT added, rounded half):
// 볼펜 5 at 1,000, 공책 3 at 2,000 and a typed item "000000" 2 at 500, the
// stock of warehouse 1 at 100 each; and a purchase order of one line.
class DeliveryTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    g_sUCode = QStringLiteral("07");
    g_sLockMon = QStringLiteral("000000");
    g_nVATRound = 1;
    // No box may wait for the user while a line's transaction is open.
    seam.onBox = [](const ScriptedSeam::Box& box) {
      EXPECT_EQ(g_oMainConn->transactionLevel(), 0) << box.text.toStdString();
    };
    rules_test::addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET charge = '03' WHERE code = 'C1'"));
    rules_test::addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
    rules_test::addProduct(QStringLiteral("P2"), QStringLiteral("공책"), QStringLiteral("A4"));
    for (const char* p : {"P1", "P2"})
      ExecOrThrow(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                                 " VALUES (1, 1, ?, 100)"),
                  {QString::fromLatin1(p)});
    sales = addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-12-01"),
                     QStringLiteral("2026-12-15"));
    addLine(sales, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 5, 1000, 0, 0,
            QStringLiteral("0.5mm"));
    addLine(sales, 2, QStringLiteral("P2"), QStringLiteral("공책"), 3, 2000, 0, 0,
            QStringLiteral("A4"));
    addLine(sales, 3, QStringLiteral("000000"), QStringLiteral("포장끈"), 2, 500);
    purchase = addOrder(0, QStringLiteral("C1"), QStringLiteral("2026-12-01"), QString());
    addLine(purchase, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 40, 700);
  }

  static double stock(const QString& pcode) {
    return rules_test::number(
        QStringLiteral("SELECT qnt FROM invn_real WHERE ocode = 1 AND scode = 1 AND pcode = ?"),
        {pcode});
  }
  static double balance(const QString& column) {
    return rules_test::number(
        QStringLiteral("SELECT %1 FROM customer WHERE code = 'C1'").arg(column));
  }
  // Each row's quantity, supply amount, VAT and total, in code order.
  static QString figures(const QString& table) {
    QStringList rows;
    DbQuery r(QStringLiteral("SELECT qnt, amount, tax, total FROM %1 ORDER BY code").arg(table));
    while (r.next())
      rows << QStringLiteral("%1/%2/%3/%4")
                  .arg(r.number(0))
                  .arg(r.number(1))
                  .arg(r.number(2))
                  .arg(r.number(3));
    return rows.join(QLatin1Char(' '));
  }
  // The order's lines as "seq:deltype".
  static QString marks(int ordno) {
    return JoinRows(QStringLiteral("SELECT CAST(seq AS TEXT) || ':' || CAST(deltype AS TEXT)"
                                   " FROM ordbook_d WHERE ordno = ? ORDER BY seq"),
                    {ordno});
  }
  static QString rowsOf(const QString& table) {
    return JoinRows(QStringLiteral("SELECT code || ' ' || ccode || ' ' || pcode || ' ' || dealdate"
                                   " || ' ' || charge || ' ' || regucode || ' ' ||"
                                   " CAST(tcode AS TEXT) || ' ' || CAST(scode AS TEXT)"
                                   " FROM %1 ORDER BY code")
                        .arg(table),
                    {}, QStringLiteral("\n"));
  }

  int sales = 0;
  int purchase = 0;
};

// Every open line delivered on the date asked: consecutive codes of that
// day and user, the customer's receivable up by the totals, the stock of
// warehouse 1 down by the quantities (never for the typed item), each line
// 완납 with its full quantity.
TEST_F(DeliveryTest, TheBatchDeliversEveryOpenLine) {
  seam.answer(vbYes);
  rules_test::RecordingProgress progress;
  const QList<int> done = DeliverOpenLines(sales, QStringLiteral(" 2026-12-15 "), &progress);
  EXPECT_EQ(done, (QList<int>{1, 2, 3}));
  EXPECT_EQ(rowsOf(QStringLiteral("sale")),
            QStringLiteral("261215070001 C1 P1 2026-12-15 03 07 1 1\n"
                           "261215070002 C1 P2 2026-12-15 03 07 1 1\n"
                           "261215070003 C1 000000 2026-12-15 03 07 1 1"));
  EXPECT_EQ(figures(QStringLiteral("sale")),
            QStringLiteral("5/5000/500/5500 3/6000/600/6600 2/1000/100/1100"));
  EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_sale")), 5500 + 6600 + 1100);
  EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_buy")), 0);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("P1")), 95);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("P2")), 97);
  EXPECT_EQ(
      rules_test::number(QStringLiteral("SELECT COUNT(*) FROM invn_real WHERE pcode = '000000'")),
      0);
  EXPECT_EQ(marks(sales), QStringLiteral("1:1,2:1,3:1"));
  EXPECT_DOUBLE_EQ(
      rules_test::number(QStringLiteral("SELECT SUM(delqnt) FROM ordbook_d WHERE ordno = ?"),
                         {sales}),
      10);
  EXPECT_EQ(progress.calls.first(), QStringLiteral("open 일괄완납 처리중.../3"));
  EXPECT_EQ(progress.calls.count(QStringLiteral("step")), 3);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral(
                "미납상태인 모든 내역을 한꺼번에 완납처리(매입/매출로 넘김) 하시겠습니까?")});
}

// A purchase order's line is a `buy` row: the payable grows, the stock rises.
TEST_F(DeliveryTest, APurchaseOrderIsReceivedIntoStock) {
  seam.answer(vbYes);
  EXPECT_EQ(DeliverOpenLines(purchase, QStringLiteral("2026-12-16"), nullptr), QList<int>{1});
  EXPECT_EQ(rowsOf(QStringLiteral("buy")),
            QStringLiteral("261216070001 C1 P1 2026-12-16 03 07 1 1"));
  EXPECT_EQ(rowsOf(QStringLiteral("sale")), QString());
  EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_buy")), 28000 + 2800);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("P1")), 140);
  EXPECT_EQ(marks(purchase), QStringLiteral("1:1"));
}

// A line whose marking fails is rolled back whole: no row, no balance, no
// stock of its own; the lines after it are still delivered and one box at
// the end names it. A retry then delivers it once.
TEST_F(DeliveryTest, ALineThatFailsStaysOpenAndTheBatchGoesOn) {
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("ordbook_d"), QStringLiteral("UPDATE"),
                                QStringLiteral("OLD.seq = 2"), QStringLiteral("marking refused")));
  seam.answer(vbYes);
  EXPECT_EQ(DeliverOpenLines(sales, QStringLiteral("2026-12-15"), nullptr), (QList<int>{1, 3}));
  EXPECT_EQ(marks(sales), QStringLiteral("1:1,2:0,3:1"));
  EXPECT_EQ(rules_test::number(QStringLiteral("SELECT COUNT(*) FROM sale WHERE pcode = 'P2'")), 0);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("P2")), 100);
  EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_sale")), 5500 + 1100);
  ASSERT_EQ(seam.boxes.size(), 2);
  const QString told = seam.boxTexts().last();
  EXPECT_TRUE(
      told.startsWith(QStringLiteral("다음 주문내역은 납품처리되지 않았습니다.\r\n2. 공책")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("marking refused"))) << told.toStdString();

  // The fault mended, the next batch delivers what was left, once.
  const bool server = g_oMainConn->engine() == db::Engine::Postgres;
  ExecOrThrow(server ? QStringLiteral("DROP TRIGGER refuse_some_ordbook_d_update ON ordbook_d")
                     : QStringLiteral("DROP TRIGGER refuse_some_ordbook_d_update"));
  seam.answer(vbYes);
  EXPECT_EQ(DeliverOpenLines(sales, QStringLiteral("2026-12-15"), nullptr), QList<int>{2});
  EXPECT_EQ(marks(sales), QStringLiteral("1:1,2:1,3:1"));
  EXPECT_EQ(rules_test::number(QStringLiteral("SELECT COUNT(*) FROM sale WHERE pcode = 'P2'")), 1);
  EXPECT_DOUBLE_EQ(stock(QStringLiteral("P2")), 97);
}

// What refuses a batch before anything is written, with its message.
TEST_F(DeliveryTest, RefusalsWriteNothing) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    QString date;
    int ordno;  // 0: the sales order
    QString box;
  } cases[] = {
      {"no date", [] {}, QStringLiteral("  "), 0,
       QStringLiteral("납품일자가 입력되지 않았습니다.\r\n납품일로 매출처리가 됩니다.")},
      {"a closed month", [] { g_sLockMon = QStringLiteral("202612"); },
       QStringLiteral("2026-12-15"), 0,
       QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n"
                      "전표를 처리하실려면 마감을 풀어주세요.")},
      {"nothing open", [] { ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET deltype = 2")); },
       QStringLiteral("2026-12-15"), 0, QStringLiteral("주문내역중 미납인 자료가 없습니다.")},
      {"a day February lacks", [] {}, QStringLiteral("2026-02-30"), 0,
       QStringLiteral("날짜를 정확히 입력하세요.")},
      {"the 32nd", [] {}, QStringLiteral("2026-12-32"), 0,
       QStringLiteral("날짜를 정확히 입력하세요.")},
  };
  for (const Case& c : cases) {
    g_sLockMon = QStringLiteral("000000");
    ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET deltype = 0"));
    seam.boxes.clear();
    c.setup();
    EXPECT_TRUE(DeliverOpenLines(c.ordno ? c.ordno : sales, c.date, nullptr).isEmpty()) << c.name;
    EXPECT_EQ(seam.boxTexts(), QStringList{c.box}) << c.name;
    EXPECT_EQ(rules_test::number(QStringLiteral("SELECT COUNT(*) FROM sale")), 0) << c.name;
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_sale")), 0) << c.name;
  }
  // Saying no to the question writes nothing either.
  g_sLockMon = QStringLiteral("000000");
  ExecOrThrow(QStringLiteral("UPDATE ordbook_d SET deltype = 0"));
  seam.answer(vbNo);
  EXPECT_TRUE(DeliverOpenLines(sales, QStringLiteral("2026-12-15"), nullptr).isEmpty());
  EXPECT_EQ(rules_test::number(QStringLiteral("SELECT COUNT(*) FROM sale")), 0);
}

// The batch posts a line at the amount the dialog gives a whole delivery:
// the line's amount rounded to whole won, not its unrounded product.
TEST_F(DeliveryTest, TheBatchPostsTheAmountTheDialogShows) {
  const int ordno = addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-12-01"), QString());
  addLine(ordno, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 3, 333.5);
  seam.answer(vbYes);
  EXPECT_EQ(DeliverOpenLines(ordno, QStringLiteral("2026-12-15"), nullptr), QList<int>{1});
  EXPECT_DOUBLE_EQ(DeliveredAmount(3, 333.5, 3), 1001);
  EXPECT_EQ(figures(QStringLiteral("sale")), QStringLiteral("3/1001/100/1101"));
  EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_sale")), 1101);
}

// What the dialog decides is checked again where it is written: a date
// that is no date, a quantity the line does not hold, a state its rest
// does not allow, a warehouse that is not there. Nothing is written: no
// marking, no remainder order, no slip row, no posting.
TEST_F(DeliveryTest, ADeliveryTheLineCannotTakeIsRefusedAndWritesNothing) {
  const QString badDate = QStringLiteral("날짜를 정확히 입력하세요.");
  const QString quantity = QStringLiteral("납품수량은 0보다 작을 수 없습니다.");
  const QString state = QStringLiteral("선택할 수 없는 납품상태입니다.");
  const struct {
    const char* what;
    LineDelivery d;
    QString refusal;
  } cases[] = {
      {"a day February lacks", {.date = QStringLiteral("2026-02-30"), .qnt = 5}, badDate},
      {"the zero date", {.date = QStringLiteral("0000-00-00"), .qnt = 5}, badDate},
      {"no date", {.date = QString(), .qnt = 5}, badDate},
      {"postponed to the 32nd",
       {.date = QStringLiteral("2026-12-15"),
        .qnt = 2,
        .delType = 4,
        .postponed = QStringLiteral("2026-12-32")},
       badDate},
      {"a billion kept", {.date = QStringLiteral("2026-12-15"), .qnt = 1e9, .delType = 3}, state},
      {"minus five in full", {.date = QStringLiteral("2026-12-15"), .qnt = -5}, quantity},
      {"minus five cancelled",
       {.date = QStringLiteral("2026-12-15"), .qnt = -5, .delType = 2},
       quantity},
      {"six of five kept", {.date = QStringLiteral("2026-12-15"), .qnt = 6, .delType = 3}, state},
      {"in full with a rest", {.date = QStringLiteral("2026-12-15"), .qnt = 3}, state},
      {"kept with nothing left",
       {.date = QStringLiteral("2026-12-15"), .qnt = 5, .delType = 3},
       state},
      {"a state of no name", {.date = QStringLiteral("2026-12-15"), .qnt = 5, .delType = 7}, state},
      {"a warehouse that is not there",
       {.date = QStringLiteral("2026-12-15"), .qnt = 5, .scode = 99},
       QStringLiteral("선택할 수 없는 입출창고입니다.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.boxes.clear();
    LineDelivery d = c.d;
    d.ordno = sales;
    d.seq = 1;
    EXPECT_FALSE(DeliverOrderLine(d));
    EXPECT_EQ(seam.boxTexts(), QStringList{c.refusal});
    EXPECT_EQ(marks(sales), QStringLiteral("1:0,2:0,3:0"));
    EXPECT_EQ(rules_test::number(QStringLiteral("SELECT COUNT(*) FROM ordbook_m")), 2);
    EXPECT_EQ(rowsOf(QStringLiteral("sale")), QString());
    EXPECT_DOUBLE_EQ(balance(QStringLiteral("curn_baln_sale")), 0);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("P1")), 100);
  }
  // The line as it is takes its delivery.
  EXPECT_TRUE(DeliverOrderLine(
      {.ordno = sales, .seq = 1, .date = QStringLiteral("2026-12-15"), .qnt = 2, .delType = 3}));
  EXPECT_EQ(marks(sales), QStringLiteral("1:3,2:0,3:0"));
  EXPECT_EQ(figures(QStringLiteral("sale")), QStringLiteral("2/2000/200/2200"));
}

}  // namespace
