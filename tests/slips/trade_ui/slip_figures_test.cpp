#include <QLabel>

#include "common/numbers.h"
#include "core/session_options.h"
#include "slip_typing_fixture.h"

using namespace slip;

namespace {

// What the window shows after a commit and while it asks or warns: the
// stock under the grid is the stock after the line's own posting, and a
// box about the line's new figures comes up only once the row, the sums
// and the stock show them.
class SlipFiguresTest : public SlipTypingTest {
 protected:
  QString stockShown() const {
    return window->findChild<QLabel*>(QStringLiteral("lblJego"))->text();
  }
  static QString stockText(double qnt) { return FormatNum(qnt, g_nQntDec, true, true); }
  // The first row, the stock and the balance, as the window shows them.
  QString shown() const {
    const sheet::Sheet& s = sheet();
    return QStringLiteral("q%1 p%2 t%3 stock %4 balance %5")
        .arg(s.displayText(1, kColQnt), s.displayText(1, kColPrice), s.displayText(1, kColTotal),
             stockShown(), sum(window, 7, 2));
  }
};

// After Enter the label shows the stock as the line's posting left it, for
// a new line, its quantity typed over, and a stored line changed; the
// screenshot after Enter shows it too.
TEST_F(SlipFiguresTest, TheStockUnderTheGridAfterTheCommit) {
  const struct {
    const char* what;
    int before;  // lines of 볼펜 stored before, one each
    QStringList steps;
    QList<int> answers;
    double stock;
  } cases[] = {
      {"a new line with Enter", 0, {"볼펜", "<Enter>"}, {}, -1},
      {"its quantity typed over with Enter", 0, {"볼펜", "<Enter>", "5", "<Enter>"}, {}, -5},
      {"the last stored line's quantity", 2, {"@2,11", "4", "<Enter>"}, {}, -5},
      {"an older line's quantity", 2, {"@1,11", "3", "<Enter>"}, {vbYes}, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrade();
    stockRows();
    for (int i = 0; i < c.before; ++i) add(state());
    openSlip();
    for (int answer : c.answers) seam.answer(answer);
    keys(c.steps);
    EXPECT_EQ(stock(QStringLiteral("P1")), c.stock);
    EXPECT_EQ(stockShown(), stockText(c.stock));
    EXPECT_EQ(disagreement(), QString());
    shot(window, QStringLiteral("stock_after_enter"));
  }
}

// Another workstation's posting made while the cursor stands on the line
// shows in the stock under the grid after Enter: through the commit's own
// posting when it moves the quantity, read when it moves none.
TEST_F(SlipFiguresTest, TheStockAfterTheCommitHoldsAnotherWorkstationsPosting) {
  const struct {
    const char* what;
    const char* cell;
    const char* typed;
    double stock;
  } cases[] = {
      {"the quantity typed over", "@1,11", "5", 10 - 5},
      {"the day typed over", "@1,2", "3", 10 - 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrade();
    stockRows();
    add(state());
    openSlip();
    keys({QString::fromUtf8(c.cell)});
    ExecOrThrow(
        QStringLiteral("UPDATE invn_real SET qnt = qnt + 10 WHERE ocode = 1 AND"
                       " scode = 1 AND pcode = 'P1'"));
    keys({QString::fromUtf8(c.typed), QStringLiteral("<Enter>")});
    EXPECT_EQ(stock(QStringLiteral("P1")), c.stock);
    EXPECT_EQ(stockShown(), stockText(c.stock));
  }
}

// Each box about the line just written comes up after the row, the day's
// balance and the stock show the new figures: the stock warning, the
// credit limit crossed; the offer to keep a price typed as a percent comes
// with the price it makes already in its cell.
TEST_F(SlipFiguresTest, ABoxAboutTheNewFiguresComesAfterTheyAreShown) {
  const struct {
    const char* what;
    std::function<void(FrmSlip_sale*)> opened;
    QStringList steps;
    QList<int> answers;
    QStringList seen;  // the first line of each box, and what the window showed then
  } cases[] = {
      {"the stock warning of a new line",
       [](FrmSlip_sale*) { g_nStockAlert = 2; },
       {"볼펜", "<Enter>"},
       {},
       {"『볼펜(0.5mm)』의 재고가 없습니다! | q1 p1,000 t1,100 stock -1 balance 1,100"}},
      {"the stock warning of a quantity typed over",
       [](FrmSlip_sale*) { g_nStockAlert = 2; },
       {"볼펜", "<Enter>", "7", "<Enter>"},
       {},
       {"『볼펜(0.5mm)』의 재고가 없습니다! | q1 p1,000 t1,100 stock -1 balance 1,100",
        "『볼펜(0.5mm)』의 재고가 없습니다! | q7 p1,000 t7,700 stock -7 balance 7,700"}},
      {"the credit limit crossed",
       [](FrmSlip_sale*) {
         ExecOrThrow(QStringLiteral("UPDATE customer SET limitbaln = 3000 WHERE code = 'C1'"));
       },
       {"볼펜", "<Enter>", "5", "<Enter>"},
       {},
       {"『한빛상사』의『한도(3,000)』가 초과되었습니다. | q5 p1,000 t5,500 stock -5 balance "
        "5,500"}},
      {"the offer to keep a price typed as a percent",
       [](FrmSlip_sale* slip) { slip->m_iInputTypePri = 1; },
       {"볼펜", "<Enter>", "@1,13", "75", "<Enter>"},
       {vbNo},
       {"입력하신 단가를 특별단가로 관리하겠습니까? | q1 p750 t1,100 stock -1 balance 1,100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrade();
    stockRows();
    ExecOrThrow(QStringLiteral("UPDATE customer SET limitbaln = 0 WHERE code = 'C1'"));
    FrmSlip_sale* slip = openSlip();
    g_nStockAlert = 0;
    slip->m_iAutoMVCol = 0;
    c.opened(slip);
    QStringList seen;
    seam.onBox = [&](const ScriptedSeam::Box& box) {
      EXPECT_EQ(g_oMainConn->transactionLevel(), 0) << box.text.toStdString();
      seen << box.text.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral(" | ") + shown();
    };
    for (int answer : c.answers) seam.answer(answer);
    keys(c.steps);
    seam.onBox = nullptr;
    QStringList expected;
    for (const QString& s : c.seen) expected << s;
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(seam.boxAnswers.empty());
    EXPECT_EQ(disagreement(), QString());
  }
  g_nStockAlert = 0;
}

}  // namespace
