// Typing moves into the window: a new move stored as its product is given,
// every later cell written at once, stock following every commit.
#include <QDialog>
#include <functional>

#include "../samples/samples_fixture.h"
#include "app/windows.h"
#include "core/session_options.h"
#include "core/text.h"
#include "main_window_start.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "slips/moves/stock_moves.h"
#include "slips/moves/ui/FrmSlip_invnmove.h"
#include "test_database.h"
#include "window_driver.h"

namespace {

// The sample database with the warehouses 2 "제2창고" and 3 "제3창고" and
// the products "P1" 볼펜 (12 to a box) and "P2" 공책 "A4" (one to a box)
// bought at 1000 and 500; "today" is 2026-12-12.
class MoveWindowTest : public MenuWindowTest<FrmSlip_invnmove> {
 protected:
  // Seeds warehouses, products and stock rows once per test; the case loop below clears only moves
  // and stock quantities, so these seed rows stay for every case.
  void SetUp() override {
    ProgramWindowTest::SetUp();
    RegisterAppWindows();
    ExecOrThrow(
        QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '제2창고'),"
                       " (3, '제3창고')"));
    ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0001', '문구')"));
    // P1's packqnt of 12 is what the box case counts by: 1 box and 30 pieces give 12 + 30 = 42
    // pieces, shown back as 3 boxes (36) and 6 pieces.
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, name, norm, packqnt, classcode) VALUES"
                       " ('P1', '볼펜', '', 12, '0001'), ('P2', '공책', 'A4', 1, '0001')"));
    // The buy prices 1000 and 500 are the values the expected stored rows carry in their price
    // column for P1 and P2.
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                       " VALUES ('P1', 1, 1000, 1500), ('P2', 1, 500, 800)"));
    // The stock rows the product editor makes in every warehouse, which the
    // picker lists a warehouse's products by.
    ExecOrThrow(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, h.code,"
                       " p.code, 0 FROM storehouse AS h, product_m AS p"));
  }

  // Every move as stored: date, source, target, product, boxes, pieces,
  // quantity, price.
  static QStringList moves() {
    QStringList rows;
    // Ordered by code, so the list follows the order of code values.
    DbQuery q(
        QStringLiteral("SELECT dealdate, scode_o, scode_i, pcode, boxqnt, piceqnt, qnt,"
                       " price FROM invn_move ORDER BY code"));
    while (q.next()) {
      // Warehouse codes go through NumberToText so a row reads like
      // "2026-12-12|1|2|P1|0|0|1|1000".
      QStringList fields{q.text(0), NumberToText(q.number(1)), NumberToText(q.number(2)),
                         q.text(3)};
      // Columns 4 to 7 are boxes, pieces, quantity and price, formatted the same way.
      for (int c = 4; c < 8; ++c) fields << NumberToText(q.number(c));
      rows << fields.join(QLatin1Char('|'));
    }
    return rows;
  }
};

// Each case opens the window on today, with a move of one 볼펜 from 기본창고
// to 제2창고 stored before when `stored`, and types its steps.
TEST_F(MoveWindowTest, TheCasesOfTheMoveGrid) {
  // Omitted fields keep their empty defaults, so a case that lists no moves expects none stored
  // and an empty stocks string is compared as is.
  struct Case {
    const char* name;
    // Copied into g_nBoxUse before the window opens; only the box case sets it to 1.
    int boxUse = 0;
    bool stored = false;
    QStringList steps;
    // Queued with seam.answer before the window opens and taken by the yes/no boxes in order.
    QList<int> answers = {};
    QList<User> pickers = {};
    // Only the first line of each box's text, since the loop cuts every text at "\r\n".
    QStringList boxes = {};
    QStringList moves = {};
    const char* stocks = "";
    // Left at {0, 0} when the case does not check the active cell.
    std::pair<int, int> active = {};
    QList<std::pair<int, QString>> cells = {};  // of row 1
    const char* shot = "";                      // its picture's name, with BELMOOR_SHOT_DIR set
    // Every write of the live stock fails from this case on: the standard
    // box once, whatever its text.
    bool failing = false;
  } cases[] = {
      {.name = "a quantity before the product: told, the cursor on the product",
       .steps = {"@1,11", "5", "<Enter>"},
       .boxes = {QStringLiteral("상품명을 먼저 입력하세요.")},
       .active = {1, kMovePName}},
      {.name = "warehouses, then Enter on the empty product: the picker of every product",
       .steps = {"@1,3", "기본", "<Enter>", "@1,5", "제2", "<Enter>", "@1,7", "<Enter>"},
       .pickers = {pickRow(2)},
       .moves = {"2026-12-12|1|2|P1|0|0|1|1000"},
       .stocks = "1/1/P1=-1 1/2/P1=1",
       .cells = {{kMovePName, QStringLiteral("볼펜")}, {kMoveQnt, QStringLiteral("1")}}},
      {.name = "the same warehouse on the entry row: refused, then stored with another",
       .steps = {"@1,3", "기본", "<Enter>", "@1,5", "기본", "<Enter>", "@1,7", "공책", "<Enter>",
                 "@1,5", "제3", "<Enter>"},
       .boxes = {QStringLiteral("입고와 출고 창고가 동일하여 처리할 수 없습니다.")},
       .moves = {"2026-12-12|1|3|P2|0|0|1|500"},
       .stocks = "1/1/P2=-1 1/3/P2=1"},
      {.name = "boxes of 12: one box, then 30 pieces carry two more",
       .boxUse = 1,
       .stored = true,
       .steps = {"@1,10", "30", "<Enter>"},
       .moves = {"2026-12-12|1|2|P1|1|30|42|1000"},
       .stocks = "1/1/P1=-42 1/2/P1=42",
       .cells = {{kMoveBox, QStringLiteral("3")}, {kMovePiece, QStringLiteral("6")}},
       .shot = "FrmSlip_invnmove_boxes"},
      {.name = "the target made the source, answered No: nothing written",
       .stored = true,
       .steps = {"@1,5", "기본", "<Enter>"},
       .answers = {vbNo},
       .boxes = {QStringLiteral("입고와 출고 창고가 동일합니다. 그래도 수정하시겠습니까?")},
       .moves = {"2026-12-12|1|2|P1|0|0|1|1000"},
       .stocks = "1/1/P1=-1 1/2/P1=1",
       .cells = {{kMoveSCodeI, QStringLiteral("2")}, {kMoveSNameI, QStringLiteral("제2창고")}}},
      {.name = "the target made the source, answered Yes: the postings cancel out",
       .stored = true,
       .steps = {"@1,5", "기본", "<Enter>"},
       .answers = {vbYes},
       .boxes = {QStringLiteral("입고와 출고 창고가 동일합니다. 그래도 수정하시겠습니까?")},
       .moves = {"2026-12-12|1|1|P1|0|0|1|1000"},
       .stocks = "",
       .cells = {{kMoveSNameI, QStringLiteral("기본창고")}}},
      {.name = "a unit cost below 0: the number message, the cost as stored",
       .stored = true,
       .steps = {"@1,12", "-5", "<Enter>"},
       .boxes = {QStringLiteral("숫자를 입력하세요.")},
       .moves = {"2026-12-12|1|2|P1|0|0|1|1000"},
       .stocks = "1/1/P1=-1 1/2/P1=1",
       .cells = {{kMovePrice, QStringLiteral("1000")}}},
      {.name = "F4 deletes the move and gives its stock back",
       .stored = true,
       .steps = {"@1,11", "<F4>"},
       .answers = {vbYes},
       .boxes = {QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")}},
      {.name = "a posting that fails: one box, the move and its stock as they were",
       .stored = true,
       .steps = {"@1,11", "10", "<Enter>"},
       .moves = {"2026-12-12|1|2|P1|0|0|1|1000"},
       .stocks = "1/1/P1=-1 1/2/P1=1",
       .cells = {{kMoveQnt, QStringLiteral("1")}},
       .failing = true},
  };
  // Each case begins with no moves and every stock quantity at 0, so the expected moves and stocks
  // are absolute, not relative to earlier cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExecOrThrow(QStringLiteral("DELETE FROM invn_move"));
    // Quantities are zeroed instead of deleting rows, because the picker lists a warehouse's
    // products by these rows.
    ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = 0"));
    // Set on every case so a value left by an earlier case does not carry over.
    g_nBoxUse = c.boxUse;
    // The stored move is one P1 from warehouse 1 to 2, which is the "1/1/P1=-1 1/2/P1=1" several
    // cases expect to find unchanged.
    if (c.stored) {
      StockMove m;
      m.dealdate = QStringLiteral("2026-12-12");
      m.pcode = QStringLiteral("P1");
      m.source = 1;
      m.target = 2;
      ASSERT_EQ(InsertMove(m), MoveWrite::Done);
    }
    // Both UPDATE and INSERT on invn_real are refused, so the live stock cannot be written by
    // either statement.
    if (c.failing) {
      ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
      ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
    }
    seam.boxes.clear();
    // Answers and pickers are queued before the window opens so they are ready when its boxes and
    // picker appear.
    for (int a : c.answers) seam.answer(a);
    for (const User& p : c.pickers) then(p);
    ASSERT_TRUE(openFromMenu(QStringLiteral("mnu_moveinvn"), QStringLiteral("FrmSlip_invnmove")));
    steps(c.steps);
    if (*c.shot) WindowDriver::shot(window, QLatin1String(c.shot));
    QStringList shown;
    for (const QString& b : seam.boxTexts()) shown << b.section(QStringLiteral("\r\n"), 0, 0);
    // Only the count is checked here, because the failing write's message text is not fixed.
    if (c.failing) {
      EXPECT_EQ(shown.size(), 1);
    } else {
      EXPECT_EQ(shown, c.boxes);
    }
    // No transaction may be left open after the steps, the failing case included.
    EXPECT_EQ(txLevel(), 0);
    EXPECT_EQ(moves(), c.moves);
    EXPECT_EQ(LiveStocks(), QString::fromUtf8(c.stocks));
    // The {0, 0} default skips the check.
    if (c.active != std::pair<int, int>{}) {
      EXPECT_EQ(active(), c.active);
    }
    for (const auto& [col, text] : c.cells) {
      // Cells are read from row 1; the column is streamed so a failure names it.
      EXPECT_EQ(grid()->sheet().text(1, col), text) << col;
    }
    // The window is closed and its deletions flushed so the next case opens a fresh one.
    click(QStringLiteral("btnClose"));
    WindowDriver::flushDeletes();
  }
}

}  // namespace
