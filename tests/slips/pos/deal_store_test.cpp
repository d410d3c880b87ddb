#include <gtest/gtest.h>

#include <functional>

#include "business/closed_month.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/settings_table.h"
#include "pos_fixture.h"

namespace {

using DealStoreTest = PosTest;

// Scans live on the counter only; the first save writes every line under
// one number, with the receivable and the stock posted line by line.
TEST_F(DealStoreTest, ThreeScansWriteNothingUntilTheFirstSaveWritesThemUnderOneNumber) {
  PosDeal deal = ringUp(QStringLiteral("C1"), {"8801111111111", "8802222222222", "P1"});
  ASSERT_EQ(deal.lines.size(), 3u);
  EXPECT_EQ(count(QStringLiteral("sale")), 0);
  EXPECT_EQ(receivable("C1"), 0);

  ASSERT_TRUE(SaveNewDeal(deal));
  EXPECT_EQ(deal.deallistno, QStringLiteral("050825010001"));
  EXPECT_EQ(
      JoinRows(QStringLiteral(
                   "SELECT code || ' ' || ccode || ' ' || pcode || ' ' || pname || ' ' || pnorm"
                   " || ' ' || deallistno || ' ' || dealdate || ' ' || charge || regucode"
                   " || ' ' || prnbigo || CAST(tcode AS TEXT) FROM sale ORDER BY code"),
               {}, QStringLiteral("\n")),
      QStringLiteral("050825010001 C1 P1 볼펜 0.7mm 050825010001 2005-08-25 0101 1\n"
                     "050825010002 C1 P2 공책 A4 050825010001 2005-08-25 0101 1\n"
                     "050825010003 C1 P1 볼펜 0.7mm 050825010001 2005-08-25 0101 1"));
  EXPECT_EQ(value(QStringLiteral("SELECT SUM(total) FROM sale")).toDouble(), 4500);
  EXPECT_EQ(receivable("C1"), 4500);
  EXPECT_EQ(stock("P1"), -2);
  EXPECT_EQ(stock("P2"), -1);
  for (const PosLine& line : deal.lines) EXPECT_TRUE(line.stored());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The counter draws its numbers from the sequence the statements number
// sales lines in: a statement of that date and user counts.
TEST_F(DealStoreTest, TheDealNumberFollowsAStatementNumberOfTheSameDateAndUser) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate,"
                     " deallistno) VALUES ('050825000001', 1, 'C2', 1, 'P2',"
                     " '2005-08-25', '050825010001')"));
  PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
  EXPECT_EQ(deal.deallistno, QStringLiteral("050825010002"));
  EXPECT_EQ(deal.lines[0].code, QStringLiteral("050825010001"));
}

// Serials used up: nothing is written, the deal stays new and the cashier
// hears why.
TEST_F(DealStoreTest, UsedUpSerialsWriteNothing) {
  struct Case {
    const char* what;
    const char* code;
    const char* deallistno;
    QStringList boxes;
  };
  const Case cases[] = {
      {"deal numbers",
       "X1",
       "050825019999",
       {NumberOverflowText(), QStringLiteral("거래번호가 없습니다.")}},
      {"line codes", "050825019999", "", {NumberOverflowText()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    ExecOrThrow(QStringLiteral("DELETE FROM posdeal"));
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate,"
                               " deallistno) VALUES (?, 1, 'C2', 1, 'P2', '2005-08-24', ?)"),
                {QLatin1String(c.code), QLatin1String(c.deallistno)});
    const QString before = everything();
    seam.clear();
    PosDeal deal = ringUp(QStringLiteral("C1"), {"P1", "P2"});
    EXPECT_FALSE(SaveNewDeal(deal));
    EXPECT_TRUE(deal.isNew());
    EXPECT_FALSE(deal.lines[0].stored());
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(seam.boxTexts(), c.boxes);
    EXPECT_EQ(txLevel(), 0);
  }
}

// A failure in the third line's stock posting takes the first two lines,
// the number and every posting back with it.
TEST_F(DealStoreTest, AFailureInTheThirdLinesPostingLeavesNothing) {
  ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("invn_real"), QStringLiteral("INSERT"),
                                QStringLiteral("NEW.pcode = 'P3'")));
  const QString before = everything();
  PosDeal deal = ringUp(QStringLiteral("C1"), {"P1", "P2", "P3"});
  EXPECT_FALSE(SaveNewDeal(deal));
  EXPECT_EQ(everything(), before);
  EXPECT_TRUE(deal.isNew());
  for (const PosLine& line : deal.lines) EXPECT_FALSE(line.stored());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.contains(QStringLiteral("in procedure SaveNewDeal of Form FrmSlip_pos")))
      << seam.boxes[0].text.toStdString();
  EXPECT_EQ(txLevel(), 0);
}

// "-" on a stored line of quantity 1 stores 0 and puts the pen back in stock.
TEST_F(DealStoreTest, MinusOnQuantityOneStoresZeroAndRaisesTheStock) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
  ASSERT_EQ(stock("P1"), -1);
  ASSERT_TRUE(UpdateDealRowQnt(deal, 0, deal.lines[0].qnt - 1));
  for (const char* column : {"qnt", "amount", "total"})
    EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM sale").arg(QLatin1String(column))).toDouble(), 0)
        << column;
  EXPECT_EQ(stock("P1"), 0);
  EXPECT_EQ(receivable("C1"), 0);
  EXPECT_EQ(deal.lines[0].qnt, 0);
  EXPECT_EQ(deal.lines[0].total(), 0);
}

// Deleting the only line of a saved deal deletes the deal.
TEST_F(DealStoreTest, DeletingTheLastLineLeavesNoRowAndANewDeal) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P2"});
  ASSERT_TRUE(DeleteDealRow(deal, 0));
  EXPECT_EQ(count(QStringLiteral("sale")), 0);
  EXPECT_EQ(receivable("C1"), 0);
  EXPECT_EQ(stock("P2"), 0);
  EXPECT_TRUE(deal.isNew());
  EXPECT_TRUE(deal.lines.empty());
}

// The first save marks the deal as the counter's; the mark stays while a
// line is left and goes with the last one.
TEST_F(DealStoreTest, TheCountersMarkComesWithTheFirstSaveAndGoesWithTheLastLine) {
  PosDeal deal = ringUp(QStringLiteral("C1"), {"P1", "P2"});
  EXPECT_EQ(count(QStringLiteral("posdeal")), 0);
  ASSERT_TRUE(SaveNewDeal(deal));
  const QString number = deal.deallistno;
  const auto marked = [&number] {
    return count(QStringLiteral("posdeal"), QStringLiteral("deallistno = ? AND ocode = 1"),
                 {number});
  };
  EXPECT_EQ(marked(), 1);
  ASSERT_TRUE(DeleteDealRow(deal, 0));
  EXPECT_EQ(marked(), 1);
  ASSERT_TRUE(DeleteDealRow(deal, 0));
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(count(QStringLiteral("posdeal")), 0);
}

// Each line posts to the warehouse it was rung up in, whatever the
// counter shows later.
TEST_F(DealStoreTest, ChangesPostToEachLinesOwnWarehouse) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
  // The cashier switches to warehouse 2 and scans another.
  ASSERT_TRUE(InsertDealRow(
      deal, NewPosLine(*FindScannedProduct(QStringLiteral("P1"), QStringLiteral("C1")), 2)));
  ASSERT_TRUE(UpdateDealRowQnt(deal, 0, 3));
  ASSERT_TRUE(UpdateDealRowQnt(deal, 1, 5));
  EXPECT_EQ(stock("P1", 1), -3);
  EXPECT_EQ(stock("P1", 2), -5);
  ASSERT_TRUE(DeleteDealRow(deal, 0));
  EXPECT_EQ(stock("P1", 1), 0);
  EXPECT_EQ(stock("P1", 2), -5);
  EXPECT_EQ(receivable("C1"), 5000);
}

// A change refused on the way leaves the counter showing what is stored,
// so that the next change posts its difference to that.
TEST_F(DealStoreTest, ARefusedQuantityChangeLeavesTheStoredQuantityForTheNext) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
  WriteSetting(Setting::LockMon, QStringLiteral("200508"));
  EXPECT_FALSE(UpdateDealRowQnt(deal, 0, 3));
  EXPECT_EQ(deal.lines[0].qnt, 1);
  WriteSetting(Setting::LockMon, QStringLiteral("000000"));
  ASSERT_TRUE(UpdateDealRowQnt(deal, 0, 2));
  EXPECT_EQ(stock("P1"), -2);
  EXPECT_EQ(receivable("C1"), 2000);
}

// Another workstation changed the stored line: the change posts from the
// stored row, and the counter then shows it.
TEST_F(DealStoreTest, AQuantityChangePostsFromTheStoredRow) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  ASSERT_TRUE(other);
  ExecOrThrow(QStringLiteral("UPDATE sale SET qnt = 5, amount = 5000, total = 5000"), {},
              other.get());
  ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 5000 WHERE code = 'C1'"), {},
              other.get());
  ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = -5 WHERE pcode = 'P1'"), {}, other.get());
  ASSERT_TRUE(UpdateDealRowQnt(deal, 0, 2));
  EXPECT_EQ(stock("P1"), -2);
  EXPECT_EQ(receivable("C1"), 2000);
}

// Lines of a deal whose receipt is written do not change; its customer
// and date may.
TEST_F(DealStoreTest, APaidDealsLinesDoNotChange) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1", "P2"});
  pay(deal, 3500);
  const QString before = everything();
  const PosLine another = deal.lines[0];
  EXPECT_FALSE(InsertDealRow(deal, another));
  EXPECT_FALSE(UpdateDealRowQnt(deal, 0, 4));
  EXPECT_FALSE(DeleteDealRow(deal, 1));
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(seam.boxTexts(), QStringList(3, DealPaidText()));
  EXPECT_EQ(deal.lines.size(), 2u);
}

// Every write of the counter refuses a closed month, told after its
// rollback; a date change tests the stored and the new date. A refused
// date change keeps the deal's date.
TEST_F(DealStoreTest, EveryWriteRefusesAClosedMonth) {
  struct Case {
    const char* what;
    std::function<bool(PosDeal&)> write;
    const char* closed;
  };
  const Case cases[] = {
      {"first save",
       [](PosDeal& d) {
         d.deallistno.clear();
         for (PosLine& l : d.lines) l.code.clear();
         return SaveNewDeal(d);
       },
       "200508"},
      {"line insert", [](PosDeal& d) { return InsertDealRow(d, d.lines[0]); }, "200508"},
      {"quantity", [](PosDeal& d) { return UpdateDealRowQnt(d, 0, 7); }, "200508"},
      {"delete", [](PosDeal& d) { return DeleteDealRow(d, 0); }, "200508"},
      {"customer", [](PosDeal& d) { return ChangeDealCust(d, QStringLiteral("C2")); }, "200508"},
      {"date into a closed month",
       [](PosDeal& d) { return ChangeDealDate(d, QStringLiteral("2005-07-30")); }, "200507"},
      {"date out of a closed month",
       [](PosDeal& d) { return ChangeDealDate(d, QStringLiteral("2005-09-01")); }, "200508"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    ExecOrThrow(QStringLiteral("DELETE FROM posdeal"));
    WriteSetting(Setting::LockMon, QStringLiteral("000000"));
    PosDeal deal = saved(QStringLiteral("C1"), {"P1", "P2"});
    const PosDeal shown = deal;
    const QString before = everything();
    WriteSetting(Setting::LockMon, QLatin1String(c.closed));
    seam.clear();
    int levelAtBox = -1;
    seam.onBox = [&](const ScriptedSeam::Box&) { levelAtBox = txLevel(); };
    EXPECT_FALSE(c.write(deal));
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(seam.boxTexts(), QStringList{ClosedMonthText()});
    EXPECT_EQ(levelAtBox, 0);
    EXPECT_EQ(deal.dealdate, shown.dealdate);
    EXPECT_EQ(deal.lines.size(), shown.lines.size());
  }
}

// A deal moved to another customer: its sales and a paid deal's receipt
// go, so that each customer nets to nothing. An unpaid deal's lines are
// split again by the new customer's VAT rule; a paid deal keeps the total
// that was paid, split into supply and VAT by that rule.
TEST_F(DealStoreTest, ACustomerChangeMovesAPaidDealWithItsReceiptAndSplitsItAgain) {
  struct Case {
    const char* to;
    bool paid;
    const char* split;  // amount/tax of the line of 10 pens
    double newBalance;
  };
  for (const Case& c : {Case{"C2", true, "9091/909", 0}, Case{"C3", true, "9091/909", 0},
                        Case{"C3", false, "10000/1000", 11000}}) {
    SCOPED_TRACE(c.to);
    SCOPED_TRACE(c.paid ? "paid" : "unpaid");
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    ExecOrThrow(QStringLiteral("DELETE FROM posdeal"));
    ExecOrThrow(QStringLiteral("DELETE FROM receive"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 0"));
    PosDeal deal = ringUp(QStringLiteral("C1"), {"P1"});
    SetLineQnt(deal.lines[0], 10);
    ASSERT_TRUE(SaveNewDeal(deal));
    if (c.paid) {
      pay(deal, 10000);
      deal.recvCode = value(QStringLiteral("SELECT code FROM receive")).toLongLong();
    }
    ASSERT_EQ(receivable("C1"), c.paid ? 0 : 10000);

    ASSERT_TRUE(ChangeDealCust(deal, QLatin1String(c.to)));
    EXPECT_EQ(receivable("C1"), 0);
    EXPECT_EQ(receivable(c.to), c.newBalance);
    EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM sale")).toString(), QLatin1String(c.to));
    if (c.paid) {
      EXPECT_EQ(value(QStringLiteral("SELECT ccode FROM receive")).toString(), QLatin1String(c.to));
    }
    const double amount = value(QStringLiteral("SELECT amount FROM sale")).toDouble();
    const double tax = value(QStringLiteral("SELECT tax FROM sale")).toDouble();
    EXPECT_EQ(QStringLiteral("%1/%2").arg(amount).arg(tax), QLatin1String(c.split));
    EXPECT_EQ(value(QStringLiteral("SELECT total FROM sale")).toDouble(), amount + tax);
    EXPECT_EQ(QStringLiteral("%1/%2").arg(deal.lines[0].amount).arg(deal.lines[0].tax),
              QLatin1String(c.split));
    EXPECT_EQ(deal.total(), amount + tax);
    EXPECT_EQ(deal.ccode, QLatin1String(c.to));
  }
}

// A new deal's lines are priced for the customer they will be stored
// under.
TEST_F(DealStoreTest, ANewDealsLinesAreSplitForItsNewCustomer) {
  PosDeal deal = ringUp(QStringLiteral("C1"), {"P2", "P3"});
  ASSERT_TRUE(ChangeDealCust(deal, QStringLiteral("C3")));
  EXPECT_EQ(deal.lines[0].tax, 250);
  EXPECT_EQ(deal.lines[1].tax, 0);  // tax free for everyone
  EXPECT_EQ(deal.total(), 3850);
  EXPECT_EQ(count(QStringLiteral("sale")), 0);
}

// The date moves with the rows and the receipt; the number keeps the
// date it was drawn on.
TEST_F(DealStoreTest, ADateChangeMovesTheRowsAndTheReceipt) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1", "P2"});
  pay(deal, 3500);
  ASSERT_TRUE(ChangeDealDate(deal, QStringLiteral("2005-09-01")));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT DISTINCT dealdate FROM sale")),
            QStringLiteral("2005-09-01"));
  EXPECT_EQ(value(QStringLiteral("SELECT dealdate FROM receive")).toString(),
            QStringLiteral("2005-09-01"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT DISTINCT deallistno FROM sale")),
            QStringLiteral("050825010001"));
  EXPECT_EQ(deal.dealdate, QStringLiteral("2005-09-01"));
  EXPECT_EQ(receivable("C1"), 0);
}

// The stores take what the counter would: a product of the register (not
// the unregistered item) in a warehouse that is there, or nothing, after
// the counter's message.
TEST_F(DealStoreTest, TheStoresRefuseALineTheCounterWouldNotTake) {
  const struct {
    const char* what;
    std::function<void(PosLine&)> spoil;
    QString box;
  } lines[] = {
      {"the unregistered item", [](PosLine& l) { l.pcode = QStringLiteral("000000"); },
       QStringLiteral("등록되지 않은 상품은 판매할 수 없습니다. 상품을 먼저 등록하세요.")},
      {"a warehouse that is not there", [](PosLine& l) { l.scode = 99; },
       QStringLiteral("창고가 입력되지 않았습니다.")},
  };
  const struct {
    const char* what;
    bool savedBefore;  // the deal with its first line
    std::function<bool(PosDeal&, const PosLine&)> store;
  } stores[] = {
      {"first save", false,
       [](PosDeal& deal, const PosLine& line) {
         deal.lines.push_back(line);
         return SaveNewDeal(deal);
       }},
      {"line insert", true,
       [](PosDeal& deal, const PosLine& line) { return InsertDealRow(deal, line); }},
  };
  for (const auto& store : stores)
    for (const auto& l : lines) {
      SCOPED_TRACE(store.what);
      SCOPED_TRACE(l.what);
      for (const char* table : {"sale", "posdeal", "invn_real"})
        ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
      ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 0"));
      PosDeal deal = ringUp(QStringLiteral("C1"), {"P2"});
      if (store.savedBefore) {
        ASSERT_TRUE(SaveNewDeal(deal));
      }
      PosLine line = ringUp(QStringLiteral("C1"), {"P1"}).lines[0];
      l.spoil(line);
      seam.clear();
      const QString before = everything();
      EXPECT_FALSE(store.store(deal, line));
      EXPECT_EQ(everything(), before);
      EXPECT_EQ(seam.boxTexts(), QStringList{l.box});
      EXPECT_EQ(txLevel(), 0);
    }
}

// A line's figures are the store's own, from its quantity and price by the
// VAT rule of its product for the deal's customer, whatever the line
// brings: a pen of 1 000 (VAT included for C2) is 909 + 91, no discount.
TEST_F(DealStoreTest, TheStoresWorkALinesFiguresOutThemselves) {
  const auto spoilt = [] {
    PosLine line = ringUp(QStringLiteral("C2"), {"P1"}).lines[0];
    line.amount = 5;
    line.tax = -100;
    line.dc = 1e11;
    line.vatType = 0;
    return line;
  };
  const struct {
    const char* what;
    std::function<PosDeal()> store;
  } stores[] = {
      {"first save",
       [&] {
         PosDeal deal = ringUp(QStringLiteral("C2"), {});
         deal.lines.push_back(spoilt());
         EXPECT_TRUE(SaveNewDeal(deal));
         return deal;
       }},
      {"line insert",
       [&] {
         PosDeal deal = saved(QStringLiteral("C2"), {"P2"});
         EXPECT_TRUE(InsertDealRow(deal, spoilt()));
         return deal;
       }},
  };
  for (const auto& store : stores) {
    SCOPED_TRACE(store.what);
    for (const char* table : {"sale", "posdeal", "invn_real"})
      ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    ExecOrThrow(QStringLiteral("UPDATE customer SET curn_baln_sale = 0"));
    const PosDeal deal = store.store();
    for (const auto& [column, expected] :
         {std::pair{"amount", 909.0}, {"tax", 91.0}, {"dc", 0.0}, {"total", 1000.0}})
      EXPECT_EQ(
          value(QStringLiteral("SELECT %1 FROM sale WHERE pcode = 'P1'").arg(QLatin1String(column)))
              .toDouble(),
          expected)
          << column;
    ASSERT_FALSE(deal.lines.empty());
    const PosLine& pen = deal.lines.back();
    EXPECT_EQ(pen.amount, 909);
    EXPECT_EQ(pen.tax, 91);
    EXPECT_EQ(pen.dc, 0);
    EXPECT_EQ(receivable("C2"), deal.total());
  }
}

// An impossible date is no day before it is a closed month's: the first
// save and a date change tell so, in a closed month too, and write
// nothing.
TEST_F(DealStoreTest, AnImpossibleDateIsToldAsNoDayBeforeTheClosedMonth) {
  const struct {
    const char* what;
    std::function<bool(PosDeal&)> write;
  } writes[] = {
      {"first save",
       [](PosDeal& d) {
         PosDeal fresh = ringUp(QStringLiteral("C1"), {"P1"});
         fresh.dealdate = QStringLiteral("2026-02-30");
         const bool done = SaveNewDeal(fresh);
         d = fresh;
         return done;
       }},
      {"date change", [](PosDeal& d) { return ChangeDealDate(d, QStringLiteral("2026-02-30")); }},
  };
  for (const auto& w : writes)
    for (const char* closed : {"000000", "202602"}) {
      SCOPED_TRACE(w.what);
      SCOPED_TRACE(closed);
      ExecOrThrow(QStringLiteral("DELETE FROM sale"));
      ExecOrThrow(QStringLiteral("DELETE FROM posdeal"));
      WriteSetting(Setting::LockMon, QStringLiteral("000000"));
      PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
      WriteSetting(Setting::LockMon, QLatin1String(closed));
      g_sLockMon = QLatin1String(closed);
      const QString before = everything();
      seam.clear();
      EXPECT_FALSE(w.write(deal));
      EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("존재하지 않는 날짜입니다.")});
      EXPECT_EQ(everything(), before);
      g_sLockMon = QStringLiteral("000000");
    }
}

}  // namespace
