#include <gtest/gtest.h>

#include "documents/statements/statement_list.h"
#include "documents/statements/statement_numbers.h"
#include "print_qstring.h"
#include "statement_fixture.h"
#include "test_database.h"

namespace {

class StatementNumbersTest : public StatementTest {
 protected:
  // The unissued lines of May, all selected, as the window numbers them.
  std::vector<StatementToNumber> selectUnissuedOfMay() {
    const auto listed =
        ListStatementLines({QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31"), {}, false});
    EXPECT_TRUE(listed.has_value());
    std::vector<SelectedLine> selected;
    int row = 0;
    for (const StatementLine& l : listed.value_or(std::vector<StatementLine>{}))
      selected.push_back({++row, l.ccode + QLatin1Char(' ') + l.compname, l.dealdate, l.code});
    return StatementsOfSelection(selected);
  }
};

// Two customers with lines of three days each: one number a customer, with
// the date of the customer's first line and the serial after the highest of
// that date and user.
TEST_F(StatementNumbersTest, OneNumberPerCustomerDatedByItsFirstLine) {
  addSale("A1", "C1", "2026-05-01", "P1", 1, 100);
  addSale("A2", "C1", "2026-05-02", "P1", 2, 100);
  addSale("A3", "C1", "2026-05-03", "P2", 3, 100);
  addSale("B1", "C2", "2026-05-02", "P1", 1, 100);
  addSale("B2", "C2", "2026-05-03", "P1", 1, 100);
  addSale("B3", "C2", "2026-05-04", "P2", 1, 100);
  // Earlier numbers of those dates: this user's (also from the point of
  // sale, which shares the column) and another user's.
  addSale("X1", "C1", "2026-04-30", "P1", 1, 100, "260501010003");
  addSale("X2", "C1", "2026-04-30", "P1", 1, 100, "260501020009");
  addSale("X3", "C2", "2026-04-30", "P1", 1, 100, "260502010007");

  const std::vector<StatementToNumber> statements = selectUnissuedOfMay();
  ASSERT_EQ(statements.size(), 2u);
  const std::vector<NumberedStatement> numbered = NumberStatements(statements);
  ASSERT_EQ(numbered.size(), 2u);
  EXPECT_EQ(numbered[0].outcome, NumberingOutcome::Numbered);
  EXPECT_EQ(numbered[0].number, QStringLiteral("260501010004"));
  EXPECT_EQ(numbered[1].number, QStringLiteral("260502010008"));
  for (const char* code : {"A1", "A2", "A3"}) EXPECT_EQ(numberOf(code), "260501010004") << code;
  for (const char* code : {"B1", "B2", "B3"}) EXPECT_EQ(numberOf(code), "260502010008") << code;
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

// A statement dated by no day of the calendar gets no number, nor does any
// other statement of the selection: one message, nothing written.
TEST_F(StatementNumbersTest, AnImpossibleDateNumbersNothing) {
  addSale("A1", "C1", "2026-05-01", "P1", 1, 100);
  addSale("B1", "C2", "2026-05-02", "P1", 1, 100);
  for (const char* date : {"2026-02-30", "0000-00-00", "", "2026-5-1"}) {
    SCOPED_TRACE(date);
    seam.clear();
    const std::vector<StatementToNumber> statements = {
        {QStringLiteral("2026-05-01"), {QStringLiteral("A1")}, {1}},
        {QString::fromUtf8(date), {QStringLiteral("B1")}, {2}}};
    const std::vector<NumberedStatement> numbered = NumberStatements(statements);
    ASSERT_EQ(numbered.size(), 2u);
    for (const NumberedStatement& n : numbered) {
      EXPECT_EQ(n.outcome, NumberingOutcome::BadDate);
      EXPECT_EQ(n.number, QString());
    }
    EXPECT_EQ(seam.boxTexts(), QStringList{"존재하지 않는 날짜입니다."});
    EXPECT_EQ(numberOf("A1"), "");
    EXPECT_EQ(numberOf("B1"), "");
    EXPECT_EQ(txLevel(), 0);
  }
}

// A number withdrawn and given again is the highest of its date and user
// plus one: the same number when it was the highest, the next serial when a
// later statement holds a higher one.
TEST_F(StatementNumbersTest, WithdrawnLinesAreNumberedAfterTheHighest) {
  for (const bool laterStatement : {false, true}) {
    SCOPED_TRACE(laterStatement ? "a later statement" : "the highest");
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    addSale("A1", "C1", "2026-05-01", "P1", 1, 100, "260501010001");
    addSale("A2", "C1", "2026-05-01", "P1", 1, 100, "260501010001");
    if (laterStatement) addSale("B1", "C2", "2026-05-01", "P1", 1, 100, "260501010002");

    ASSERT_TRUE(WithdrawStatements({{QStringLiteral("A1"), QStringLiteral("260501010001")},
                                    {QStringLiteral("A2"), QStringLiteral("260501010001")}}));
    EXPECT_EQ(numberOf("A1"), "");
    EXPECT_EQ(numberOf("A2"), "");

    const std::vector<NumberedStatement> numbered = NumberStatements(selectUnissuedOfMay());
    ASSERT_EQ(numbered.size(), 1u);
    const QString expected = laterStatement ? "260501010003" : "260501010001";
    EXPECT_EQ(numbered[0].number, expected);
    EXPECT_EQ(numberOf("A1"), expected);
    EXPECT_EQ(numberOf("A2"), expected);
  }
}

// Issued statements are listed by the date in their number: a statement
// numbered on 05-30 with a line of 06-01 is listed whole for May and not
// for June.
TEST_F(StatementNumbersTest, IssuedModeListsByTheNumbersDate) {
  addSale("A1", "C1", "2026-05-30", "P1", 1, 100, "260530010001");
  addSale("A2", "C1", "2026-06-01", "P1", 1, 100, "260530010001");
  addSale("B1", "C2", "2026-06-02", "P1", 1, 100, "260602010001");
  addSale("U1", "C2", "2026-05-30", "P1", 1, 100);  // unissued

  const auto codes = [](const QString& from, const QString& to) {
    QStringList out;
    const std::optional<std::vector<StatementLine>> listed =
        ListStatementLines({from, to, {}, true});
    EXPECT_TRUE(listed.has_value());
    for (const StatementLine& l : listed.value_or(std::vector<StatementLine>{}))
      out << l.code + QLatin1Char('/') + l.deallistno;
    return out;
  };
  EXPECT_EQ(codes("2026-05-01", "2026-05-31"), (QStringList{"A1/260530010001", "A2/260530010001"}));
  EXPECT_EQ(codes("2026-06-01", "2026-06-30"), (QStringList{"B1/260602010001"}));
}

// A line numbered on another workstation after the list was read: its
// statement is left whole and unnumbered, told after the rollback; the
// other customer's statement is numbered.
TEST_F(StatementNumbersTest, ALineTakenMeanwhileRollsItsStatementBack) {
  addSale("A1", "C1", "2026-05-01", "P1", 1, 100);
  addSale("A2", "C1", "2026-05-02", "P1", 1, 100);
  addSale("B1", "C2", "2026-05-02", "P1", 1, 100);
  const std::vector<StatementToNumber> statements = selectUnissuedOfMay();

  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  ASSERT_TRUE(other);
  ASSERT_EQ(ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '260502029001'"
                                       " WHERE code = 'A2'"),
                        {}, other.get()),
            1);

  int levelAtBox = -1;
  seam.onBox = [&](const ScriptedSeam::Box&) { levelAtBox = txLevel(); };
  const std::vector<NumberedStatement> numbered = NumberStatements(statements);
  ASSERT_EQ(numbered.size(), 2u);
  EXPECT_EQ(numbered[0].outcome, NumberingOutcome::Taken);
  EXPECT_EQ(numbered[1].outcome, NumberingOutcome::Numbered);
  EXPECT_EQ(numberOf("A1"), "");
  EXPECT_EQ(numberOf("A2"), "260502029001");
  EXPECT_EQ(numberOf("B1"), numbered[1].number);
  EXPECT_EQ(seam.boxTexts(), QStringList{"명세표 번호 부여중 오류가 발생했습니다."});
  EXPECT_EQ(levelAtBox, 0);
}

// Withdrawal is all or nothing: a failing write, a line whose number
// changed meanwhile or a line that has no number leaves every number as it
// was, after one box.
TEST_F(StatementNumbersTest, AFailedWithdrawalKeepsEveryNumber) {
  struct Case {
    const char* what;
    const char* storedA2;  // A2's number in the database
    const char* shownA2;   // A2's number as the list hands it over
    bool refuseWrites;
    const char* boxContains;
  };
  // The refusal stays on the table: it comes last.
  for (const Case& c :
       {Case{"a number changed meanwhile", "260501010009", "260501010001", false,
             "발행내역 삭제중 오류가 발생했습니다."},
        Case{"an unissued line", "", "", false, "발행내역 삭제중 오류가 발생했습니다."},
        Case{"a refused write", "260501010001", "260501010001", true,
             "in procedure DeleteIssued of Form FrmPrn_sale"}}) {
    SCOPED_TRACE(c.what);
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    seam.clear();
    addSale("A1", "C1", "2026-05-01", "P1", 1, 100, "260501010001");
    addSale("A2", "C1", "2026-05-01", "P1", 1, 100, QString::fromUtf8(c.storedA2));
    if (c.refuseWrites) {
      ASSERT_TRUE(RefuseWrites(QStringLiteral("sale"), QStringLiteral("UPDATE")));
    }
    EXPECT_FALSE(WithdrawStatements({{QStringLiteral("A1"), QStringLiteral("260501010001")},
                                     {QStringLiteral("A2"), QString::fromUtf8(c.shownA2)}}));
    EXPECT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxTexts().join("").contains(QString::fromUtf8(c.boxContains)))
        << seam.boxTexts().join("|").toStdString();
    EXPECT_EQ(numberOf("A1"), "260501010001");
    EXPECT_EQ(txLevel(), 0);
  }
}

}  // namespace
