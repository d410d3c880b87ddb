#include <gtest/gtest.h>

#include "documents/statements/statement_list.h"
#include "documents/statements/statement_numbers.h"
#include "pos_fixture.h"
#include "slips/pos/pos_deal_list.h"

namespace {

// The counter's deals and the transaction statements number sales lines in
// one sequence (sale.deallistno). A number a counter deal holds, with its
// mark and its receipt, stays the counter's: the statement window neither
// lists nor withdraws it, and neither side draws it again.
class SharedNumbersTest : public PosTest {
 protected:
  // An unissued line of the sales slip, customer C2, on the day.
  static void slipLine(const char* code) {
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price,"
                               " amount, total, dealdate) VALUES (?, 1, 'C2', 1, 'P2', 1, 2500,"
                               " 2500, 2500, ?)"),
                {QLatin1String(code), QLatin1String(kDay)});
  }
  static StatementQuery day(bool issued) {
    return {QLatin1String(kDay), QLatin1String(kDay), {}, issued};
  }
  // The statement window's list of the day: "code number" per line.
  static QStringList listed(bool issued) {
    QStringList out;
    const std::optional<std::vector<StatementLine>> lines = ListStatementLines(day(issued));
    EXPECT_TRUE(lines.has_value());
    for (const StatementLine& l : lines.value_or(std::vector<StatementLine>{}))
      out << l.code + QLatin1Char(' ') + l.deallistno;
    return out;
  }
  // Every unissued line of the day selected and numbered, as the print
  // button does: the numbers given, a statement per customer.
  static QStringList numberUnissued() {
    std::vector<SelectedLine> selected;
    int row = 0;
    for (const StatementLine& l :
         ListStatementLines(day(false)).value_or(std::vector<StatementLine>{}))
      selected.push_back({++row, l.ccode, l.dealdate, l.code});
    QStringList numbers;
    for (const NumberedStatement& n : NumberStatements(StatementsOfSelection(selected)))
      numbers << n.number;
    return numbers;
  }
  static QStringList pickerNumbers() {
    QStringList out;
    for (const PosDealRow& r : ListPosDeals(QLatin1String(kDay), QLatin1String(kDay), QString()))
      out << r.deallistno;
    return out;
  }
};

// A counter deal saved, then a statement numbered: the issued list holds
// the statement only, a withdrawal of the deal's lines is refused with the
// lines, mark and receipt keeping their number, and the counter's next
// deal draws after both.
TEST_F(SharedNumbersTest, TheStatementWindowNeitherListsNorWithdrawsACounterDealsNumber) {
  PosDeal deal = saved(QStringLiteral("C1"), {"P1", "P2"});
  ASSERT_EQ(deal.deallistno, QStringLiteral("050825010001"));
  pay(deal, 3500);
  slipLine("S1");
  EXPECT_EQ(numberUnissued(), QStringList{"050825010002"});

  EXPECT_EQ(listed(true), QStringList{"S1 050825010002"});
  EXPECT_EQ(listed(false), QStringList());

  const QString before = everything();
  seam.clear();
  EXPECT_FALSE(WithdrawStatements(
      {{deal.lines[0].code, deal.deallistno}, {deal.lines[1].code, deal.deallistno}}));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("POS에서 판매한 거래는 발행내역을 삭제할 수 없습니다.")});
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(txLevel(), 0);

  seam.clear();
  PosDeal next = ringUp(QStringLiteral("C2"), {"P3"});
  ASSERT_TRUE(SaveNewDeal(next));
  EXPECT_EQ(next.deallistno, QStringLiteral("050825010003"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A paid counter deal whose lines no longer carry its number (withdrawn by
// an earlier version, or deleted in the sales slip) keeps its mark and
// receipt: whichever draws next, the counter or the statements, draws the
// number after it, and the counter never takes a statement for its deal.
TEST_F(SharedNumbersTest, ANumberOnlyAMarkHoldsIsDrawnByNeitherSide) {
  enum class Lost { Withdrawn, Deleted };
  enum class Next { Counter, Statement };
  const struct {
    const char* what;
    Lost lost;
    Next next;
    QStringList numbers;  // drawn next
    QStringList picker;   // the counter's deals of the day afterwards
  } cases[] = {
      {"withdrawn, then the counter",
       Lost::Withdrawn,
       Next::Counter,
       {"050825010002"},
       {"050825010002"}},
      {"withdrawn, then the statements",
       Lost::Withdrawn,
       Next::Statement,
       {"050825010002", "050825010003"},
       {}},
      {"deleted, then the counter",
       Lost::Deleted,
       Next::Counter,
       {"050825010002"},
       {"050825010002"}},
      {"deleted, then the statements", Lost::Deleted, Next::Statement, {"050825010002"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* table : {"sale", "posdeal", "receive"})
      ExecOrThrow(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    PosDeal paid = saved(QStringLiteral("C1"), {"P1"});
    ASSERT_EQ(paid.deallistno, QStringLiteral("050825010001"));
    pay(paid, 1000);
    ExecOrThrow(c.lost == Lost::Withdrawn
                    ? QStringLiteral("UPDATE sale SET deallistno = '' WHERE deallistno = ?")
                    : QStringLiteral("DELETE FROM sale WHERE deallistno = ?"),
                {paid.deallistno});
    slipLine("S1");
    seam.clear();

    QStringList numbers;
    if (c.next == Next::Counter) {
      PosDeal next = ringUp(QStringLiteral("C2"), {"P2"});
      EXPECT_TRUE(SaveNewDeal(next));
      numbers << next.deallistno;
    } else {
      numbers = numberUnissued();
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('|').toStdString();
    EXPECT_EQ(pickerNumbers(), c.picker);
    if (c.next == Next::Statement) {
      for (const QString& n : numbers) {
        seam.clear();
        EXPECT_FALSE(DispMaster(n).has_value()) << n.toStdString();
      }
    }
    // The receipt stays with the number it settled.
    EXPECT_EQ(value(QStringLiteral("SELECT deallistno FROM receive")).toString(),
              QStringLiteral("050825010001"));
  }
}

}  // namespace
