#include <gtest/gtest.h>

#include "pos_fixture.h"
#include "slips/pos/pos_deal_list.h"

namespace {

class DealListTest : public PosTest {
 protected:
  // A sales line numbered by the statements: entered in the sales slip with
  // a salesperson in charge, then given a number by user "03".
  static void statementLine(const char* code, const char* number, const char* date) {
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price,"
                               " amount, total, dealdate, charge, regucode, deallistno)"
                               " VALUES (?, 1, 'C2', 1, 'P2', 1, 2500, 2500, 2500, ?, '03',"
                               " '01', ?)"),
                {QLatin1String(code), QLatin1String(date), QLatin1String(number)});
  }
  static QStringList listed(const char* from, const char* to, const char* ccode = "") {
    QStringList out;
    for (const PosDealRow& r :
         ListPosDeals(QLatin1String(from), QLatin1String(to), QLatin1String(ccode)))
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r.dealdate, r.deallistno, r.compname)
                 .arg(r.total)
                 .arg(r.lines);
    return out;
  }
};

// A stored deal comes back as the database holds it: the products as they
// are named now, each line's warehouse, and its receipt.
TEST_F(DealListTest, AStoredDealLoadsAsStored) {
  PosDeal deal = ringUp(QStringLiteral("C2"), {"P1"});
  deal.lines.push_back(
      NewPosLine(*FindScannedProduct(QStringLiteral("P2"), QStringLiteral("C2")), 2));
  ASSERT_TRUE(SaveNewDeal(deal));
  pay(deal, 3500);
  exec("UPDATE product_m SET name = '볼펜(흑)', bcode = '8800000000017' WHERE code = 'P1'");

  const std::optional<PosDeal> loaded = DispMaster(QStringLiteral("050825010001"));
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->deallistno, QStringLiteral("050825010001"));
  EXPECT_EQ(loaded->dealdate, QStringLiteral("2005-08-25"));
  EXPECT_EQ(loaded->ccode, QStringLiteral("C2"));
  EXPECT_EQ(loaded->compname, QStringLiteral("가나상사"));
  EXPECT_TRUE(loaded->settled());
  EXPECT_EQ(loaded->recvCode, value(QStringLiteral("SELECT code FROM receive")).toLongLong());
  ASSERT_EQ(loaded->lines.size(), 2u);
  const PosLine& pen = loaded->lines[0];
  EXPECT_EQ(pen.code, QStringLiteral("050825010001"));
  EXPECT_EQ(pen.pname, QStringLiteral("볼펜(흑)"));
  EXPECT_EQ(pen.bcode, QStringLiteral("8800000000017"));
  EXPECT_EQ(pen.pnorm, QStringLiteral("0.7mm"));
  EXPECT_EQ(pen.amount, 909);
  EXPECT_EQ(pen.tax, 91);
  EXPECT_EQ(pen.scode, 1);
  EXPECT_EQ(pen.vatType, 1);
  EXPECT_EQ(loaded->lines[1].scode, 2);
  EXPECT_EQ(loaded->total(), 3500);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Numbers the counter cannot take back: a statement's, one whose lines'
// products are gone, one that is not there.
TEST_F(DealListTest, NumbersThatAreNoCounterDealAreNotFound) {
  statementLine("050825030001", "050825039001", "2005-08-25");
  PosDeal deal = saved(QStringLiteral("C1"), {"P3"});
  exec("DELETE FROM product_m WHERE code = 'P3'");
  for (const char* number : {"050825039001", "050825010001", "050825010099"}) {
    SCOPED_TRACE(number);
    seam.clear();
    EXPECT_FALSE(DispMaster(QLatin1String(number)).has_value());
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral("판매 자료를 찾을 수 없습니다.(거래번호:") +
                          QLatin1String(number) + QLatin1Char(')')});
  }
}

// One line per deal and date, the newest first; statements and deals of
// customers that are gone are left out.
TEST_F(DealListTest, ThePickerListsTheCountersDealsOfThePeriod) {
  PosDeal first = saved(QStringLiteral("C1"), {"P1", "P2"});
  PosDeal second = saved(QStringLiteral("C2"), {"P1"});
  PosDeal moved = saved(QStringLiteral("C1"), {"P3", "P3"});
  ExecOrThrow(QStringLiteral("UPDATE sale SET dealdate = '2005-08-26' WHERE code = ?"),
              {moved.lines[1].code});
  statementLine("050825030001", "050825039001", "2005-08-25");
  exec(
      "INSERT INTO customer (code, ocode, compname, compalias, part) VALUES"
      " ('C9', 1, '폐업', '폐업', 1);");
  PosDeal gone = saved(QStringLiteral("C9"), {"P1"});
  exec("DELETE FROM customer WHERE code = 'C9'");

  EXPECT_EQ(
      listed("2005-08-01", "2005-08-31"),
      (QStringList{
          "2005-08-26 050825010003 POS판매 1100 1", "2005-08-25 050825010003 POS판매 1100 1",
          "2005-08-25 050825010002 가나상사 1000 1", "2005-08-25 050825010001 POS판매 3500 2"}));
  EXPECT_EQ(listed("2005-08-25", "2005-08-25", "C2"),
            QStringList{"2005-08-25 050825010002 가나상사 1000 1"});
  EXPECT_EQ(listed("2005-08-26", "2005-08-31"),
            QStringList{"2005-08-26 050825010003 POS판매 1100 1"});
  EXPECT_TRUE(listed("2005-09-01", "2005-09-30").isEmpty());
  Q_UNUSED(first);
  Q_UNUSED(second);
  Q_UNUSED(gone);
}

// A statement's lines written as the counter writes its own (an ordinary
// sale by the user who stored it, no boxes, no remark): the number is still
// no counter deal, so the picker leaves it out and the counter does not
// load it.
TEST_F(DealListTest, AStatementNumberShapedLikeACounterDealIsNeitherListedNorLoaded) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price,"
                     " amount, total, dealdate, charge, regucode, deallistno)"
                     " VALUES ('050825010001', 1, 'C2', 1, 'P2', 1, 2500, 2500, 2500,"
                     " '2005-08-25', '01', '01', '050825019001')"));
  // The counter's number follows the statement's in their shared sequence.
  PosDeal deal = saved(QStringLiteral("C1"), {"P1"});
  EXPECT_EQ(deal.deallistno, QStringLiteral("050825019002"));

  EXPECT_EQ(listed("2005-08-01", "2005-08-31"),
            QStringList{"2005-08-25 050825019002 POS판매 1000 1"});
  seam.clear();
  EXPECT_FALSE(DispMaster(QStringLiteral("050825019001")).has_value());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("판매 자료를 찾을 수 없습니다.(거래번호:050825019001)")});
}

// A database made before the counter marked its deals: the picker's first
// listing finds nothing and fails nothing, and the first save makes the
// table and marks its deal, which is then listed and loaded.
TEST_F(DealListTest, ADatabaseMadeBeforeTheMarkTakesTheCountersDeals) {
  exec("DROP TABLE posdeal;");
  EXPECT_TRUE(listed("2005-08-01", "2005-08-31").isEmpty());
  EXPECT_EQ(count(QStringLiteral("posdeal")), 0);

  PosDeal deal = saved(QStringLiteral("C2"), {"P1", "P2"});
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT deallistno || ' ' || CAST(ocode AS TEXT)"
                                    " FROM posdeal")),
            QStringLiteral("050825010001 1"));
  EXPECT_EQ(listed("2005-08-01", "2005-08-31"),
            QStringList{"2005-08-25 050825010001 가나상사 3500 2"});
  const std::optional<PosDeal> loaded = DispMaster(deal.deallistno);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->lines.size(), 2u);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
