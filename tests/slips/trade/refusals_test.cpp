#include <functional>

#include "business/closed_month.h"
#include "core/numbering.h"
#include "core/options.h"
#include "platform/interaction.h"
#include "slip_fixture.h"
#include "slips/trade/slip_delete.h"
#include "test_database.h"

using namespace slip;

namespace {

class RefusalsTest : public SlipTest {
 protected:
  // What the trade tables hold, as one text.
  static QString trade() {
    return QStringLiteral("%1 lines, %2 log rows, receivable %3, stock %4")
        .arg(rows(QStringLiteral("sale")))
        .arg(rows(QStringLiteral("sale_log")))
        .arg(receivable())
        .arg(stock(QStringLiteral("P1")));
  }
};

// A new line refused before or inside its transaction: nothing written, one
// box, no transaction left open.
TEST_F(RefusalsTest, NewLinesRefusedTable) {
  const QString failed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
  struct Case {
    const char* name;
    std::function<void(SlipState&, SlipLine&)> setup;
    QString box;  // the box's text, or some of it
  } cases[] = {
      {"no product", [](SlipState&, SlipLine& l) { l.pcode.clear(); },
       QStringLiteral("상품은(는) 공백이 허용되지 않습니다.")},
      {"no customer", [](SlipState& s, SlipLine&) { s.ccode.clear(); },
       QStringLiteral("거래처은(는) 공백이 허용되지 않습니다.")},
      {"a day the month lacks",
       [](SlipState& s, SlipLine& l) {
         s.month = QStringLiteral("2026-11");
         l.day = QStringLiteral("31");
       },
       QStringLiteral("존재하지 않는 날짜입니다.")},
      {"the month closed on another workstation since this one started",
       [](SlipState& s, SlipLine&) {
         s.month = QStringLiteral("2026-11");
         ASSERT_TRUE(SetOption(QStringLiteral("마감년월"), QStringLiteral("202611")));
       },
       ClosedMonthText()},
      {"the day's codes used up",
       [](SlipState&, SlipLine&) {
         ExecOrThrow(
             QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt,"
                            " dealdate, tcode) VALUES ('261212009999', 1, 'C9', 1,"
                            " 'P9', 0, '2026-12-12', 2)"));
       },
       NumberOverflowText()},
      {"the stock posting fails",
       [](SlipState&, SlipLine&) {
         ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
       },
       QStringLiteral("in procedure RecSave of Form FrmSlip_sale")},
      {"the balance posting fails",
       [](SlipState&, SlipLine&) {
         ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));
       },
       failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    SlipState st = state();
    SlipLine line = entry();
    c.setup(st, line);
    const QString before = trade();
    seam.clear();
    const LineSaveResult r = SaveLine(st, line, SaveMode::NewLine);
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(r.shown.has_value());
    ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join('\n').toStdString();
    EXPECT_TRUE(seam.boxes[0].text.contains(c.box)) << seam.boxes[0].text.toStdString();
    EXPECT_EQ(trade(), before);
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  }
}

// A stored line whose change fails keeps what it had, and the row shows it.
TEST_F(RefusalsTest, AFailedChangeWritesNothingAndShowsTheStoredLine) {
  SlipState st = state();
  const SlipLine ten = *change(st, add(st), kColQnt, QStringLiteral("10")).shown;
  st.settings.editLog = 1;
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
  const QString before = trade();
  seam.clear();
  const LineSaveResult r = change(st, ten, kColQnt, QStringLiteral("12"));
  EXPECT_FALSE(r.saved);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error ")));
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
  // No log row, no posting, and the row back at the stored 10.
  EXPECT_EQ(trade(), before);
  ASSERT_TRUE(r.shown.has_value());
  EXPECT_EQ(r.shown->qnt, 10);
  EXPECT_EQ(r.shown->amount, 10000);
  EXPECT_EQ(r.shown->code, ten.code);
}

// A line deleted by another workstation: its change writes nothing, not
// even a log row.
TEST_F(RefusalsTest, ALineGoneMeanwhileIsNotWritten) {
  SlipState st = state();
  const SlipLine line = add(st);
  ExecOrThrow(QStringLiteral("DELETE FROM sale"));
  st.settings.editLog = 1;
  const QString before = trade();
  seam.clear();
  const LineSaveResult r = change(st, line, kColQnt, QStringLiteral("3"));
  EXPECT_FALSE(r.saved);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")});
  EXPECT_EQ(trade(), before);
  EXPECT_FALSE(r.shown.has_value());
}

// A column the line keeps nothing of writes nothing and asks nothing.
TEST_F(RefusalsTest, AColumnWithNothingToStoreIsNotSaved) {
  const SlipLine line = add(state());
  const QString before = trade();
  seam.clear();
  const LineSaveResult r = SaveLine(state(), line, SaveMode::Change,
                                    {kColUnit, QStringLiteral("EA"), QStringLiteral("X")});
  EXPECT_FALSE(r.saved);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(trade(), before);
}

// The warning of the save that carries the balance over the credit limit,
// read from the customer's row within the save: once, and never while the
// limit is lifted (trade stop 2).
TEST_F(RefusalsTest, CreditLimitWarningTable) {
  const QString over = QStringLiteral("『한빛상사』의『한도(5,000)』가 초과되었습니다.");
  struct Case {
    const char* name;
    int salestop;
    double limit;
    double receivable, payable;
    int side;
    bool warned;
  } cases[] = {
      {"carried over the limit", 0, 5000, 4000, 0, 1, true},
      {"already over", 0, 5000, 5100, 0, 1, false},
      {"exactly at the limit", 0, 5000, 3900, 0, 1, false},
      {"limit lifted for now", 2, 5000, 4000, 0, 1, false},
      {"trade stopped still warns", 1, 5000, 4000, 0, 1, true},
      {"no limit", 0, 0, 4000, 0, 1, false},
      {"what is owed to the customer counts against it", 0, 5000, 4000, 1000, 1, false},
      {"a purchase over the limit of the payable", 0, 5000, 0, 4500, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    ExecOrThrow(QStringLiteral("UPDATE customer SET salestop = ?, limitbaln = ?,"
                               " curn_baln_sale = ?, curn_baln_buy = ?"),
                {c.salestop, c.limit, c.receivable, c.payable});
    seam.clear();
    ASSERT_TRUE(SaveLine(state(c.side), entry(), SaveMode::NewLine).saved);
    EXPECT_EQ(seam.boxTexts(), c.warned ? QStringList{over} : QStringList{});
  }
  // A change that raises the balance over the limit warns too; one that
  // lowers it does not.
  clearTrade();
  ExecOrThrow(QStringLiteral("UPDATE customer SET salestop = 0, limitbaln = 5000"));
  const SlipLine line = add(state());
  seam.clear();
  const SlipLine five = *change(state(), line, kColQnt, QStringLiteral("5")).shown;
  EXPECT_EQ(seam.boxTexts(), QStringList{over});
  seam.clear();
  change(state(), five, kColQnt, QStringLiteral("4"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A customer deleted by another workstation after the slip was listed: the
// balance posting finds no customer, and neither a new line nor a change is
// written; the box names the customer.
TEST_F(RefusalsTest, ACustomerGoneMeanwhileStopsTheSave) {
  for (const SaveMode mode : {SaveMode::NewLine, SaveMode::Change}) {
    SCOPED_TRACE(mode == SaveMode::NewLine ? "a new line" : "a change");
    clearTrade();
    ExecOrThrow(QStringLiteral("DELETE FROM customer WHERE code = 'C9'"));
    // The customer's row moved away under another code: the stored line
    // still names C1.
    const SlipLine line = mode == SaveMode::Change ? add(state()) : SlipLine{};
    ExecOrThrow(QStringLiteral("UPDATE customer SET code = 'C9' WHERE code = 'C1'"));
    const QString before = trade();
    seam.clear();
    const LineSaveResult r = mode == SaveMode::NewLine
                                 ? SaveLine(state(), entry(), SaveMode::NewLine)
                                 : change(state(), line, kColQnt, QStringLiteral("3"));
    EXPECT_FALSE(r.saved);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.contains(
        QStringLiteral("잔액을 반영할 거래처가 없습니다. (거래처코드: C1)")))
        << seam.boxes[0].text.toStdString();
    EXPECT_EQ(trade(), before);
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
    ExecOrThrow(QStringLiteral("UPDATE customer SET code = 'C1' WHERE code = 'C9'"));
  }
}

// A line of a month that another workstation closed after this one listed
// it: the deletion is refused inside its write with the closed month's box,
// and the line, its log, the balance and the stock stay as they were.
TEST_F(RefusalsTest, ADeletionInAMonthClosedMeanwhileIsRefused) {
  SlipState st = state();
  st.month = QStringLiteral("2026-11");
  const SlipLine line = add(st);
  ASSERT_TRUE(SetOption(QStringLiteral("마감년월"), QStringLiteral("202611")));
  const QString before = trade();
  seam.clear();
  DeleteRules rules;
  rules.editLog = true;
  EXPECT_FALSE(DeleteSlipLine(line.code, rules));
  EXPECT_EQ(seam.boxTexts(), QStringList{ClosedMonthText()});
  EXPECT_EQ(trade(), before);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

}  // namespace
