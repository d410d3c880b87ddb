#include <functional>

#include "core/session_options.h"
#include "platform/interaction.h"
#include "slip_fixture.h"
#include "slips/trade/slip_commit.h"
#include "slips/trade/slip_delete.h"
#include "test_database.h"

using namespace slip;

namespace {

class CommitTest : public SlipTest {
 protected:
  // What a commit may write, as one text.
  static QString written() {
    return QStringLiteral("qnt %1, receivable %2, stock %3, special %4/%5, base %6, boxes %7/%8")
        .arg(number(QStringLiteral("SELECT SUM(qnt) FROM sale")))
        .arg(receivable())
        .arg(stock(QStringLiteral("P1")))
        .arg(rows(QStringLiteral("special_price")))
        .arg(rows(QStringLiteral("special_dc")))
        .arg(number(QStringLiteral("SELECT saleprice FROM product_d WHERE pcode = 'P1'")))
        .arg(number(QStringLiteral("SELECT SUM(boxqnt) FROM sale")))
        .arg(number(QStringLiteral("SELECT SUM(piceqnt) FROM sale")));
  }
};

// A commit's writes stand or fall together: the stored line's locks are
// looked at again inside its transaction, and a refusal or a failure there
// leaves the extras unwritten too, with one box after the rollback.
TEST_F(CommitTest, TheExtrasGoWithTheLineOrNotAtAll) {
  struct Case {
    const char* name;
    std::function<void(const QString& code)> setup;
    bool statementRule;
    QString box;    // some of the one box's text; empty: saved
    QString title;  // of the box, when it matters
  } cases[] = {
      {"saved", [](const QString&) {}, false, QString(), QString()},
      {"invoiced since it was listed",
       [](const QString& code) {
         ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = 'T0009' WHERE code = ?"), {code});
       },
       false, QStringLiteral("계산서가 발행된 전표는 수정할 수 없습니다."),
       QStringLiteral("계산서번호:T0009")},
      {"on a statement since, the rule on",
       [](const QString& code) {
         ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '1' WHERE code = ?"), {code});
       },
       true, QStringLiteral("관리자만 수정할 수 있습니다."), QString()},
      {"on a statement since, the rule off",
       [](const QString& code) {
         ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '1' WHERE code = ?"), {code});
       },
       false, QString(), QString()},
      {"deleted elsewhere",
       [](const QString& code) {
         ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code = ?"), {code});
       },
       false, QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."), QString()},
      {"the balance posting fails",
       [](const QString&) {
         ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));
       },
       false, QStringLiteral("in procedure RecSave of Form FrmSlip_sale"), QString()},
  };
  g_nBasePriUpd[1] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    ExecOrThrow(QStringLiteral("UPDATE product_d SET saleprice = 1000 WHERE pcode = 'P1'"));
    const SlipState st = state();
    SlipLine line = add(st);
    c.setup(line.code);
    const QString before = written();
    CommitRequest request;
    request.edit = {kColPrice, QStringLiteral("1000"), QStringLiteral("1200"), true};
    request.statementRule = c.statementRule;
    request.extras.basePrice = 1200;
    request.extras.specialPrice = 1200;
    request.extras.specialDC = 50;
    request.extras.count = TypedCount{false, 3};
    line.price = 1200;
    seam.clear();
    const LineSaveResult r = SaveCommit(st, line, request);
    EXPECT_EQ(r.saved, c.box.isEmpty());
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
    if (c.box.isEmpty()) {
      EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join('\n').toStdString();
      EXPECT_EQ(written(),
                QStringLiteral("qnt 1, receivable 1320, stock -1, special 1/1, base 1200,"
                               " boxes 0/3"));
      continue;
    }
    ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join('\n').toStdString();
    EXPECT_TRUE(seam.boxes[0].text.contains(c.box)) << seam.boxes[0].text.toStdString();
    if (!c.title.isEmpty()) {
      EXPECT_EQ(seam.boxes[0].title, c.title);
    }
    EXPECT_EQ(written(), before);
  }
  g_nBasePriUpd[1] = 0;
}

// The credit limit of a new line is the customer row's: whatever the day
// sums show, whoever asks.
TEST_F(CommitTest, TheCreditLimitTable) {
  const QString refused =
      QStringLiteral("『한빛』의『한도(1,000)』가 초과되어 더 이상 자료를 입력할 수 없습니다.");
  struct Case {
    const char* name;
    int side;
    double limit, sale, buy;
    int salestop;
    const char* user;
    int allowTStop;
    CreditVerdict verdict;
  } cases[] = {
      {"no limit", 1, 0, 5000, 0, 0, "01", 0, CreditVerdict::Pass},
      {"at the limit", 1, 1000, 1000, 0, 0, "01", 0, CreditVerdict::Pass},
      {"above it", 1, 1000, 1001, 0, 0, "01", 0, CreditVerdict::Refused},
      {"above it net of what is owed to the customer", 1, 1000, 1500, 600, 0, "01", 0,
       CreditVerdict::Pass},
      {"the administrator without the setting", 1, 1000, 5000, 0, 0, "00", 0,
       CreditVerdict::Refused},
      {"the administrator with it", 1, 1000, 5000, 0, 0, "00", 1, CreditVerdict::AdminNotice},
      {"staff with it", 1, 1000, 5000, 0, 0, "01", 1, CreditVerdict::Refused},
      {"lifted for now", 1, 1000, 5000, 0, 2, "01", 0, CreditVerdict::Pass},
      {"a trade stop is no lifting", 1, 1000, 5000, 0, 1, "01", 0, CreditVerdict::Refused},
      {"purchases: the payable", 0, 1000, 0, 5000, 0, "01", 0, CreditVerdict::Refused},
      {"purchases: a receivable does not count", 0, 1000, 5000, 0, 0, "01", 0, CreditVerdict::Pass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExecOrThrow(QStringLiteral("UPDATE customer SET limitbaln = ?, curn_baln_sale = ?,"
                               " curn_baln_buy = ?, salestop = ? WHERE code = 'C1'"),
                {c.limit, c.sale, c.buy, c.salestop});
    const CreditCheck check = CheckCreditLimit(c.side, QStringLiteral("C1"), QStringLiteral("한빛"),
                                               QLatin1String(c.user), c.allowTStop);
    EXPECT_EQ(check.verdict, c.verdict);
    if (c.verdict == CreditVerdict::Refused) {
      EXPECT_EQ(check.text, refused);
    } else if (c.verdict == CreditVerdict::AdminNotice) {
      EXPECT_EQ(check.text, QStringLiteral("『한빛』의『한도(1,000)』가 초과되었지만\r\n"
                                           "환경설정에 의해 관리자는 처리가능합니다."));
    }
  }
}

// Typed counts and percents as a line stores them.
TEST(SlipConversions, BoxesPiecesAndPercents) {
  struct Case {
    double boxes, pieces, pack;
    bool boxInput;
    BoxCount expected;
  } cases[] = {
      {1, 30, 12, false, {3, 6, 42}},      // whole boxes carried out of the pieces
      {1, 11, 12, false, {1, 11, 23}},     // fewer pieces than a box
      {0, -30, 12, false, {-2, -6, -30}},  // a return: the remainder keeps the sign
      {1, 30, 12, true, {1, 30, 42}},      // typed directly: nothing carried
      {0, 12.5, 12, false, {1, 0, 12}},    // halves to even
      {4, 7, 1, false, {4, 7, 7}},         // counted by the piece
  };
  for (const Case& c : cases) {
    const BoxCount got = CountBoxes(c.boxes, c.pieces, c.pack, c.boxInput);
    EXPECT_EQ(got.boxes, c.expected.boxes) << c.boxes << "/" << c.pieces;
    EXPECT_EQ(got.pieces, c.expected.pieces) << c.boxes << "/" << c.pieces;
    EXPECT_EQ(got.qnt, c.expected.qnt) << c.boxes << "/" << c.pieces;
  }
  EXPECT_EQ(PercentOfPrice(75, 1000), 750);
  EXPECT_EQ(PercentOfPrice(33, 1005), 332);  // 331.65 in whole won
  EXPECT_EQ(PercentOfAmount(10, 3, 1000), 300);
  EXPECT_EQ(PercentOfAmount(15, 3, 333), 150);  // 149.85
}

// The product search's answer: the first product after its code, the
// further ones each with theirs; an item without a product.
TEST(SlipConversions, APickSplitIntoItsProducts) {
  const QChar n(0);
  const QString sep = QStringLiteral("|") + n + n + QStringLiteral("|");
  const QString answer = QStringList{"볼펜", "0.5mm", "880", "1000", "EA"}.join(n) + sep +
                         QStringList{"P3", "볼펜심", "", "881", "200", "개"}.join(n) + sep +
                         QStringList{"P4", "볼펜꽂이", "대", "882", "500", "EA"}.join(n);
  const std::vector<PickedProduct> picks = SplitPicks(QStringLiteral("P1"), answer);
  ASSERT_EQ(picks.size(), 3u);
  const auto text = [](const PickedProduct& p) {
    return QStringList{p.code, p.name, p.norm, p.unit}.join(QLatin1Char('/'));
  };
  EXPECT_EQ(text(picks[0]), QStringLiteral("P1/볼펜/0.5mm/EA"));
  EXPECT_EQ(text(picks[1]), QStringLiteral("P3/볼펜심//개"));
  EXPECT_EQ(text(picks[2]), QStringLiteral("P4/볼펜꽂이/대/EA"));
  const std::vector<PickedProduct> item =
      SplitPicks(QStringLiteral("000000"), QStringLiteral("연필깎이") + n);
  ASSERT_EQ(item.size(), 1u);
  EXPECT_EQ(text(item[0]), QStringLiteral("000000/연필깎이//"));
}

// A deletion whose reversal fails leaves the line, its postings and no log
// row behind, and tells one box.
TEST_F(CommitTest, AFailedDeletionLeavesTheLineAndNoLogRow) {
  const SlipLine line = add(state());
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  seam.clear();
  DeleteRules rules;
  rules.editLog = true;
  EXPECT_FALSE(DeleteSlipLine(line.code, rules));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(
      seam.boxes[0].text.contains(QStringLiteral("in procedure RecDelete of Form FrmSlip_sale")));
  EXPECT_EQ(rows(QStringLiteral("sale")), 1);
  EXPECT_EQ(rows(QStringLiteral("sale_log")), 0);
  EXPECT_EQ(receivable(), 1100);
  EXPECT_EQ(stock(QStringLiteral("P1")), -1);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

// On the server a line's save waits for the server once before its
// transaction (the line's facts, with a new line's prices) and twice inside
// it, whatever it writes: a new line's customer posting goes with its
// code's read, a change's log rows and customer posting with its UPDATE,
// and the stock posting with the commit, whose answer then gives the stock
// the row shows.
TEST_F(CommitTest, OnTheServerALineSaveIsTwoRoundTrips) {
  if (!TestOnServer()) GTEST_SKIP() << "round trips are the server's";
  g_nStockAlert = 3;
  const struct {
    const char* name;
    SaveMode mode;
    int col;
    const char* text;
    bool log;
    bool stockMoves;
  } cases[] = {
      {"a new line", SaveMode::NewLine, 0, "", false, true},
      {"a quantity, logged", SaveMode::Change, kColQnt, "4", true, true},
      {"a quantity", SaveMode::Change, kColQnt, "5", false, true},
      {"a price", SaveMode::Change, kColPrice, "1200", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Twice: the first save prepares its statements on the connection.
    for (int run = 0; run < 2; ++run) {
      clearTrade();
      SlipState st = state();
      st.settings.editLog = c.log ? 1 : 0;
      SlipLine line = c.mode == SaveMode::NewLine ? entry() : add(st);
      CellEdit edit;
      if (c.mode == SaveMode::Change) {
        edit = {c.col, QStringLiteral("1"), QString::fromLatin1(c.text), false};
        if (c.col == kColQnt) line.qnt = CellNumber(edit.newText);
        if (c.col == kColPrice) {
          edit.oldText = QStringLiteral("1000");
          line.price = CellNumber(edit.newText);
        }
      }
      const qint64 beforePlan = g_oMainConn->roundTrips();
      const std::optional<LinePlan> plan = PlanLine(st, line, c.mode, edit);
      ASSERT_TRUE(plan);
      const qint64 planned = g_oMainConn->roundTrips() - beforePlan;
      seam.clear();
      const qint64 before = g_oMainConn->roundTrips();
      LineWritten written;
      ASSERT_TRUE(RunWriteAction(SaveFailureBox(), [&] {
        written = WriteLine(*plan);
        return written.outcome == LineOutcome::Written;
      }));
      ReadAfterCommit(written);
      if (run == 0) continue;
      EXPECT_EQ(planned, 1);
      EXPECT_EQ(g_oMainConn->roundTrips() - before, 2);
      EXPECT_EQ(written.line.qnt, number(QStringLiteral("SELECT qnt FROM sale")));
      EXPECT_EQ(written.line.total(), number(QStringLiteral("SELECT total FROM sale")));
      EXPECT_EQ(rows(QStringLiteral("sale_log")), c.log ? 2 : 0);
      ASSERT_EQ(written.stock.has_value(), c.stockMoves);
      if (!c.stockMoves) continue;
      EXPECT_EQ(written.stock->qnt, stock(QStringLiteral("P1")));
      // The stock warning, read from the answer the commit brought back.
      EXPECT_EQ(
          seam.boxTexts(),
          QStringList{QStringLiteral("『볼펜(0.5mm)』의 재고가 없습니다!\r\n\r\n현재 재고량: ") +
                      NumberToText(written.stock->qnt)});
    }
  }
  g_nStockAlert = 0;
}

}  // namespace
