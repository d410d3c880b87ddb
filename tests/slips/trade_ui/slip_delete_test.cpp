/*
 * Tests deleting lines from the slip editor. Each case stores lines through `addLines`, may change
 * the database before the slip opens (`before`) or after it has read its rows (`opened`), queues
 * answers, and drives keys. It then checks the boxes shown, the quantities still stored, the ticks
 * left, the notices, the `sale_log` rows, that no transaction is left open and that the entry row
 * stays last. `codes` is filled by `addLines` and read by the case lambdas. `g_sUCode`,
 * `g_sLockMon` and `g_nStockAlert` are globals that cases change and the loops set back. The
 * second test hooks the box callback to record what the window showed each time a box came up.
 */
#include <QLabel>

#include "core/session_options.h"
#include "slip_typing_fixture.h"
#include "test_database.h"

using namespace slip;

namespace {

// Three lines stored on the 12th (rows 1 to 3) above the entry row: 볼펜 of
// 1, 2 and 3 pieces.
class SlipDeleteTest : public SlipTypingTest {
 protected:
  // One deletion scenario; fields default to nothing asked, nothing noticed and no log rows, and
  // designated initializers must name them in this declaration order.
  struct Case {
    const char* name;
    int side = 1;
    // Runs after the lines are stored but before the slip opens, so the window reads the change;
    // `opened` runs after opening, so its changes are ones the window has not read.
    std::function<void()> before = {};
    std::function<void(FrmSlip_sale*)> opened = {};
    QStringList steps = {};
    // Queued on the seam in order; each must be used, since the loop expects `boxAnswers` empty
    // afterwards.
    QList<int> answers = {};
    QStringList boxes = {};  // the first line of each box
    QString title = {};      // of the box after the question, when it matters
    QStringList lines = {};  // the quantities left, in the order entered
    // One character per row from 1 up to but not including the entry row, '1' when ticked: "11"
    // means two rows remain, both ticked.
    QString ticks = {};      // column 1 of the rows left above the entry row
    int notices = 0;         // "자료를 삭제하였습니다."
    int logRows = 0;
  };

  // Adds one line per quantity and records its code, so `codes[1]` is the line of the second
  // quantity (2 by default).
  void addLines(int side, const QList<int>& quantities = {1, 2, 3}) {
    const SlipState st = state(side);
    for (int q : quantities) {
      const SlipLine l = add(st);
      codes << l.code;
      change(st, l, kColQnt, QString::number(q), true);
    }
  }
  // The quantities stored, in the order entered.
  static QStringList quantities(int side) {
    QStringList q;
    // Codes ordered ascending; `NumberToText` makes values comparable with case strings such as
    // "2".
    DbQuery rows(QStringLiteral("SELECT qnt FROM %1 ORDER BY code").arg(SlipTable(side)));
    while (rows.next()) q << NumberToText(rows.number(0));
    return q;
  }
  QString ticks() const {
    QString t;
    // Stops before `rows()`, the entry row, which the loop checks is last.
    for (int r = 1; r < sheet().rows(); ++r) t += sheet().isChecked(r, kColSel) ? u'1' : u'0';
    return t;
  }

  // Codes of the lines stored by the latest `addLines`; cleared at the start of each case.
  QStringList codes;
};

TEST_F(SlipDeleteTest, DeletionTable) {
  const QString question = QStringLiteral("선택된 전표자료들을 정말로 삭제 하시겠습니까?");
  const Case cases[] = {
      {.name = "three ticked, the second invoiced: the run stops there",
       .before =
           [&] {
             // The second line (quantity 2) gets an invoice number; with rows 1 to 3 ticked, row 1
             // goes and the run stops at row 2, leaving "2","3" still ticked ("11").
             ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = 'T0007' WHERE code = ?"),
                         {codes[1]});
           },
       .steps = {"@1,1", "@2,1", "@3,1", "#btnDel"},
       .answers = {vbYes},
       .boxes = {question, "선택된 전표자료는 계산서가 발행이 되어 삭제를 할 수 없습니다."},
       .title = "계산서번호:T0007",
       .lines = {"2", "3"},
       .ticks = "11",
       .notices = 1},
      {.name = "nothing ticked: the line under the cursor",
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question},
       .lines = {"1", "3"},
       .ticks = "00",
       .notices = 1},
      {.name = "No: the command's own tick taken back",
       .steps = {"@2,11", "<F4>"},
       .answers = {vbNo},
       .boxes = {question},
       .lines = {"1", "2", "3"},
       .ticks = "000"},
      {.name = "No: the user's ticks stay",
       .steps = {"@1,1", "@3,1", "<F4>"},
       .answers = {vbNo},
       .boxes = {question},
       .lines = {"1", "2", "3"},
       .ticks = "101"},
      {.name = "on the entry row with nothing ticked",
       .steps = {"<F4>"},
       .boxes = {"삭제할 행을 선택하세요."},
       .lines = {"1", "2", "3"},
       .ticks = "000"},
      {.name = "the entry row's tick deletes nothing",
       .steps = {"@4,1", "<F4>"},
       .boxes = {"삭제할 행을 선택하세요."},
       .lines = {"1", "2", "3"},
       .ticks = "000"},
      {.name = "the closed month",
       .opened = [](FrmSlip_sale*) { g_sLockMon = QStringLiteral("202612"); },
       .steps = {"@2,11", "<F4>"},
       .boxes = {"마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다."},
       .lines = {"1", "2", "3"},
       .ticks = "000"},
      {.name = "a line on a statement, staff",
       .before =
           [&] {
             // A statement number on the second line; with `m_iAllowEditSale` set, whether it goes
             // depends on `g_sUCode`.
             ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '2612120001' WHERE code = ?"),
                         {codes[1]});
           },
       .opened =
           [](FrmSlip_sale* slip) {
             slip->m_iAllowEditSale = 1;
             g_sUCode = QStringLiteral("01");
           },
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question, "환경설정에 의해 명세표 발행된 자료는 관리자만 삭제할 수 있습니다."},
       .lines = {"1", "2", "3"},
       .ticks = "010"},
      {.name = "a line on a statement, the administrator",
       .before =
           [&] {
             ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = '2612120001' WHERE code = ?"),
                         {codes[1]});
           },
       .opened = [](FrmSlip_sale* slip) { slip->m_iAllowEditSale = 1; },
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question},
       .lines = {"1", "3"},
       .ticks = "00",
       .notices = 1},
      {.name = "a line changed by another workstation: its stored values reversed",
       .opened =
           [&](FrmSlip_sale*) {
             std::unique_ptr<db::Connection> other = openOtherWorkstation();
             db::Error err;
             ASSERT_TRUE(other->execScript(
                 QStringLiteral("UPDATE sale SET qnt = 6, amount = 6000, tax = 600, total = 6600"
                                " WHERE code = '%1'; UPDATE customer SET curn_baln_sale ="
                                " curn_baln_sale + 4400; UPDATE invn_real SET qnt = qnt - 4"
                                " WHERE pcode = 'P1'")
                     .arg(codes[1]),
                 &err))
                 << err.message.toStdString();
           },
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question},
       .lines = {"1", "3"},
       .ticks = "00",
       .notices = 1},
      {.name = "a line deleted by another workstation",
       .opened =
           [&](FrmSlip_sale*) {
             // The line is already gone when F4 deletes it, so the box after the question appears,
             // no notice is given and its tick stays ("010").
             std::unique_ptr<db::Connection> other = openOtherWorkstation();
             db::Error err;
             ASSERT_TRUE(other->execScript(
                 QStringLiteral("DELETE FROM sale WHERE code = '%1'; UPDATE customer SET"
                                " curn_baln_sale = curn_baln_sale - 2200; UPDATE invn_real SET"
                                " qnt = qnt + 2 WHERE pcode = 'P1'")
                     .arg(codes[1]),
                 &err))
                 << err.message.toStdString();
           },
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question, "자료를 삭제 할 수 없습니다."},
       .lines = {"1", "3"},
       .ticks = "010"},
      {.name = "with the edit log, a sales line leaves its row",
       .opened = [](FrmSlip_sale* slip) { slip->m_iEditLog = 1; },
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question},
       .lines = {"1", "3"},
       .ticks = "00",
       .notices = 1,
       .logRows = 1},
      {.name = "with the edit log, a purchase line leaves none",
       .side = 0,
       .opened = [](FrmSlip_sale* slip) { slip->m_iEditLog = 1; },
       .steps = {"@2,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {question},
       .lines = {"1", "3"},
       .ticks = "00",
       .notices = 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same three lines; `codes` is cleared so indexes refer to this
    // case's lines.
    clearTrade();
    stockRows();
    codes.clear();
    addLines(c.side);
    ExecOrThrow(QStringLiteral("DELETE FROM sale_log"));
    if (c.before) c.before();
    FrmSlip_sale* slip = openSlip(c.side);
    if (c.opened) c.opened(slip);
    // Answers are queued before the keys, since the boxes come while `keys` runs.
    for (int answer : c.answers) seam.answer(answer);
    // Boxes and notices from opening the slip are dropped so only those of the deletion are
    // compared.
    seam.boxes.clear();
    seam.notices.clear();
    keys(c.steps);
    // The title is checked only on the second box, so at least two must have come.
    if (!c.title.isEmpty()) {
      ASSERT_GE(seam.boxes.size(), 2);
      EXPECT_EQ(seam.boxes[1].title, c.title);
    }
    EXPECT_EQ(takeBoxes(), c.boxes);
    EXPECT_EQ(quantities(c.side), c.lines);
    EXPECT_EQ(ticks(), c.ticks);
    EXPECT_EQ(seam.notices.count(QStringLiteral("자료를 삭제하였습니다.")), c.notices);
    EXPECT_EQ(rows(QStringLiteral("sale_log"), QStringLiteral("part = 2")), c.logRows);
    EXPECT_EQ(rows(QStringLiteral("sale_log"), QStringLiteral("part <> 2")), 0);
    EXPECT_EQ(disagreement(c.side), QString());
    EXPECT_TRUE(seam.boxAnswers.empty());
    // Level 0 shows no transaction is left open, whether the deletion ran, was refused or failed.
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
    // The entry row stays the last row.
    EXPECT_TRUE(sheet().text(sheet().rows(), kColCode).isEmpty());
    // Restores the globals the `opened` lambdas may have changed before the next case.
    g_sUCode = QStringLiteral("00");
    g_sLockMon = QStringLiteral("000000");
  }
}

// A box about the stock a deletion left comes once the window shows what
// it left: the row gone, the day's sums and balance without it, the stock
// under the grid after it. 볼펜 is bought at 700 and sold at 1,000, VAT
// added; the day's slips are the customer's only ones.
TEST_F(SlipDeleteTest, TheStockBoxOfADeletionComesAfterTheNewSumsAreShown) {
  // Worked numbers: purchases 1, 2, 3 at 700 give supply 6×700 = 4,200, VAT 420, total 4,620.
  // Deleting the 2 leaves 4×700 = 2,800, and stock goes from 6 to 4, below the safe 10.
  const QString question = QStringLiteral("선택된 전표자료들을 정말로 삭제 하시겠습니까?");
  const QString belowSafe = QStringLiteral("『볼펜(0.5mm)』의 재고가 적정 보유량 보다 적습니다!");
  const QString none = QStringLiteral("『볼펜(0.5mm)』의 재고가 없습니다!");
  const struct {
    const char* what;
    int side;
    QList<int> quantities;
    int alert;  // 적정재고부족알림: 1 below the safe stock of 10, 2 below 0
    QStringList steps;
    QStringList seen;  // each box, and what the window showed then
  } cases[] = {
      {"a purchase line, the stock left below the safe stock",
       0,
       {1, 2, 3},
       1,
       {"@2,11", "<F4>"},
       {question + " | rows 1/2/3 supply 4,200 vat 420 total 4,620 balance 4,620 stock 6",
        belowSafe + " | rows 1/3 supply 2,800 vat 280 total 3,080 balance 3,080 stock 4"}},
      {"a sales return line, the stock left below 0",
       1,
       {1, -2, 3},
       2,
       {"@2,11", "<F4>"},
       {question + " | rows 1/-2/3 supply 2,000 vat 200 total 2,200 balance 2,200 stock -2",
        none + " | rows 1/3 supply 4,000 vat 400 total 4,400 balance 4,400 stock -4"}},
      {"two ticked purchase lines, a box after each",
       0,
       {1, 2, 3},
       1,
       {"@1,1", "@3,1", "#btnDel"},
       {question + " | rows 1/2/3 supply 4,200 vat 420 total 4,620 balance 4,620 stock 6",
        belowSafe + " | rows 2/3 supply 3,500 vat 350 total 3,850 balance 3,850 stock 5",
        // The cursor on the entry row, which has no product to show stock of.
        belowSafe + " | rows 2 supply 1,400 vat 140 total 1,540 balance 1,540 stock 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clearTrade();
    stockRows();
    codes.clear();
    // Safe stock 10 so that alert level 1 fires for the purchase stocks 4 and 5.
    ExecOrThrow(QStringLiteral("UPDATE product_d SET safeqnt = 10 WHERE pcode = 'P1'"));
    // Off while lines are added, so adding raises no stock box; the case's level is set only after
    // the slip opens.
    g_nStockAlert = 0;
    addLines(c.side, c.quantities);
    FrmSlip_sale* slip = openSlip(c.side);
    g_nStockAlert = c.alert;
    // Reads the figures as displayed, not as stored, so each snapshot shows what the user saw when
    // the box came.
    const auto shown = [&] {
      QStringList quantities;
      for (int r = 1; r < sheet().rows(); ++r) quantities << sheet().displayText(r, kColQnt);
      return QStringLiteral("rows %1 supply %2 vat %3 total %4 balance %5 stock %6")
          .arg(quantities.join(QLatin1Char('/')), sum(slip, 3, 1), sum(slip, 5, 1), sum(slip, 3, 2),
               sum(slip, 7, 2), slip->findChild<QLabel*>(QStringLiteral("lblJego"))->text());
    };
    QStringList seen;
    const auto asked = seam.onBox;  // no box while a transaction is open
    // Chains to the previous hook so its checks still run, then records the box's first line with
    // the figures.
    seam.onBox = [&](const ScriptedSeam::Box& box) {
      asked(box);
      // The screenshot name joins the case index (`&c - cases`) with the number of boxes seen so
      // far.
      shot(slip, QStringLiteral("delete_box_%1_%2").arg(&c - cases).arg(seen.size()));
      seen << box.text.section(QStringLiteral("\r\n"), 0, 0) + QStringLiteral(" | ") + shown();
    };
    seam.answer(vbYes);
    keys(c.steps);
    // Puts the previous hook back so later cases and tests do not record.
    seam.onBox = asked;
    EXPECT_EQ(seen, c.seen);
    // The figures of the last box stay.
    EXPECT_EQ(shown(), c.seen.last().section(QStringLiteral(" | "), 1));
    EXPECT_EQ(disagreement(c.side), QString());
    EXPECT_TRUE(seam.boxAnswers.empty());
  }
  // The alert level is global, so it is cleared once all cases have run.
  g_nStockAlert = 0;
}

}  // namespace
