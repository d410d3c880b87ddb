/*
 * Two table-driven tests type into the real sales slip through the SlipTypingTest fixture and
 * check the cursor, the stored lines, the grid and the balances. The entry-cycle test rebuilds the
 * trade data, vehicles, pack size and settings for each case, sets the slip's Enter options,
 * queues pickers and answers, sends the steps, then compares against the case. The user-path test
 * runs one long sequence on one slip per side, so each step starts where the one before left the
 * cursor and the data. The expected totals are quantity times price plus a tenth, less the
 * discount: 5 × 1000 = 5000, plus 500, gives t5500.
 */
#include "slip_typing_fixture.h"

using namespace slip;

namespace {

class SlipEntryCycleTest : public SlipTypingTest {};

// The Enter cycle on the real window: keys sent to the focused cell,
// questions and pickers answered in advance; where the cursor ends and what
// the database holds then. Before each case `before` lines of 볼펜 are
// stored on the 12th (listed above the entry row).
TEST_F(SlipEntryCycleTest, TheEntryCycleTable) {
  // Every field has a default, so each case names only what differs: no skipping, grid's own move,
  // no boxes, packs of 12, no vehicles, nothing stored before.
  struct Case {
    const char* name;
    int skipQnt = 0;
    int nextPos = 0;
    int boxUse = 0;
    double pack = 12;
    bool vehicles = false;
    int before = 0;
    QStringList steps = {};
    QList<User> pickers = {};
    QList<int> answers = {};
    std::pair<int, int> active = {};
    QStringList lines = {};
  } cases[] = {
      {.name = "product, Enter, quantity, Enter: the next line",
       .nextPos = 1,
       .steps = {"볼펜", "<Enter>", "5", "<Enter>"},
       .active = {2, kColPName},
       .lines = {"12 P1 q5 p1000 d0 t5500"}},
      {.name = "NextPos 0: from the quantity the grid's own move",
       .steps = {"볼펜", "<Enter>", "5", "<Enter>"},
       .active = {1, kColPrice},
       .lines = {"12 P1 q5 p1000 d0 t5500"}},
      {.name = "NextPos 1 and a total of 0: the line goes on",
       .nextPos = 1,
       .steps = {"볼펜", "<Enter>", "0", "<Enter>"},
       .active = {1, kColPrice},
       .lines = {"12 P1 q0 p1000 d0 t0"}},
      {.name = "NextPos 2: the discount, then the next line",
       .nextPos = 2,
       .steps = {"볼펜", "<Enter>", "5", "<Enter>", "100", "<Enter>"},
       .answers = {vbNo},  // not the customer's special discount
       .active = {2, kColPName},
       .lines = {"12 P1 q5 p1000 d100 t5400"}},
      {.name = "NextPos 1 on an older line: the grid's own move",
       .nextPos = 1,
       .before = 2,
       .steps = {"@1,11", "4", "<Enter>"},
       .answers = {vbYes},  // 정말 수정하시겠습니까?
       .active = {1, kColPrice},
       .lines = {"12 P1 q4 p1000 d0 t4400", "12 P1 q1 p1000 d0 t1100"}},
      {.name = "skipping the quantity: the next line",
       .skipQnt = 1,
       .steps = {"볼펜", "<Enter>"},
       .active = {2, kColPName},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
      {.name = "skipping, then Up: the quantity just typed",
       .skipQnt = 1,
       .steps = {"볼펜", "<Enter>", "<Up>", "7", "<Enter>"},
       .active = {1, kColPrice},
       .lines = {"12 P1 q7 p1000 d0 t7700"}},
      {.name = "Up from the entry row outside the product: the grid's own move",
       .before = 1,
       .steps = {"<Tab>", "<Up>"},
       .active = {1, kColNorm},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
      {.name = "boxes of 12: the box count",
       .boxUse = 1,
       .steps = {"공책", "<Enter>"},
       .active = {1, kColBox},
       .lines = {"12 P2 q12 p2000 d0 t26400"}},
      {.name = "boxes of 12: two boxes, Enter: the pieces",
       .boxUse = 1,
       .steps = {"공책", "<Enter>", "2", "<Enter>"},
       .active = {1, kColPiece},
       .lines = {"12 P2 q24 p2000 d0 t52800"}},
      {.name = "boxes of 1: the pieces, then the next line",
       .nextPos = 1,
       .boxUse = 1,
       .pack = 1,
       .steps = {"볼펜", "<Enter>", "3", "<Enter>"},
       .active = {2, kColPName},
       .lines = {"12 P1 q3 p1000 d0 t3300"}},
      {.name = "vehicles: the vehicle, Enter, the product",
       .vehicles = true,
       .steps = {"3456", "<Enter>", "볼펜", "<Enter>"},
       .active = {1, kColQnt},
       .lines = {"12 P1 q1 p1000 d0 t1100 car1/30000"}},
      {.name = "a click into the entry row goes to its product",
       .before = 1,
       .steps = {"@1,11", "@2,13"},
       .active = {2, kColPName},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
      {.name = "Enter on the empty product cell opens the search",
       .steps = {"<Enter>"},
       .pickers = {pickProducts({2})},  // 공책, 볼펜
       .active = {1, kColQnt},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
      {.name = "F4 deletes the line under the cursor",
       .before = 2,
       .steps = {"@1,11", "<F4>"},
       .answers = {vbYes},  // 선택된 전표자료들을 정말로 삭제 하시겠습니까?
       .active = {1, kColQnt},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
      {.name = "Ctrl+F4 deletes it too, and the slip stays open",
       .before = 2,
       .steps = {"@1,11", "<Ctrl+F4>"},
       .answers = {vbYes},
       .active = {1, kColQnt},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
      {.name = "Alt+F4 deletes it too",
       .before = 2,
       .steps = {"@2,7", "<Alt+F4>"},
       .answers = {vbYes},
       .active = {2, kColPName},
       .lines = {"12 P1 q1 p1000 d0 t1100"}},
  };
  // Every case starts from a cleared trade and fresh stock rows, so no case sees another's lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearTrade();
    stockRows();
    // The vehicle table is emptied each time, so only vehicle cases can match "3456", which gives
    // car1/30000.
    ExecOrThrow(QStringLiteral("DELETE FROM delcar"));
    if (c.vehicles)
      ExecOrThrow(
          QStringLiteral("INSERT INTO delcar (code, ocode, carno, fare) VALUES"
                         " (1, 1, '서울12가3456', 30000)"));
    // The pack size sets the quantity of one box: 12 for "boxes of 12", where two boxes store q24,
    // and 1 for "boxes of 1".
    ExecOrThrow(QStringLiteral("UPDATE product_m SET packqnt = ?"), {c.pack});
    useBoxesAndVehicles(c.boxUse, c.vehicles);
    for (int i = 0; i < c.before; ++i) add(state());
    FrmSlip_sale* slip = openSlip();
    // Set after the slip opens and before any key, so these values govern the Enter moves of the
    // case.
    slip->m_iSkipQnt = c.skipQnt;
    slip->m_iAutoMVCol = c.nextPos;
    // Pickers and answers are queued before typing and served in order as the window asks.
    for (const User& user : c.pickers) then(user);
    for (int answer : c.answers) seam.answer(answer);
    seam.boxes.clear();
    keys(c.steps);
    // The window pointer turns null if the slip is destroyed; the later checks read its grid, so
    // the case stops here instead.
    ASSERT_TRUE(window) << "the slip was closed";
    EXPECT_EQ(active(), c.active);
    EXPECT_EQ(stored(), c.lines);
    // The lines show their totals; the entry row under them none, not a
    // "0", until a product is in it.
    QStringList totals;
    // Field 5 of "12 P1 q5 p1000 d0 t5500" is "t5500", and mid(1) leaves "5500".
    for (const QString& line : c.lines) totals << line.section(QLatin1Char(' '), 5, 5).mid(1);
    QStringList shown;
    // The grid shows thousands separators, so commas are removed before comparing; the entry row
    // must show an empty string.
    for (int r = 1; r <= sheet().rows(); ++r)
      shown << sheet().displayText(r, kColTotal).remove(QLatin1Char(','));
    EXPECT_EQ(shown, totals + QStringList{QString()});
    EXPECT_EQ(disagreement(), QString());
    // A queued picker or answer left unused means the case expected a question the window never
    // asked.
    EXPECT_TRUE(modal.allServed());
    EXPECT_TRUE(seam.boxAnswers.empty());
    // No transaction may stay open once the steps are done.
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  }
}

}  // namespace

namespace {

class SlipUserPathTest : public SlipTypingTest {};

// From the menu, a slip of each side typed with the keyboard alone (boxes
// and vehicles in use): two lines entered, then stored lines corrected —
// boxes, pieces, price, discount, day, product, vehicle — and deleted with
// F4 and the delete button. After every step the customer's balance and
// the stock agree with the lines.
TEST_F(SlipUserPathTest, ASlipOfEachSideTypedCorrectedAndDeleted) {
  // The sales and purchases lists hold every stored line after the step, not just the change; the
  // two sides differ in price, 1000 against 700 for P1.
  struct Step {
    const char* what;
    QStringList keys;
    QList<int> answers;
    QStringList sales;
    QStringList purchases;
  };
  // The vehicle inserted below, fare 30000, appended to each line that carries it.
  const QString car = QStringLiteral(" car1/30000");
  // The steps build on each other: "two boxes" gives q24 and "five pieces" then adds 5, giving
  // q29. Each expectation holds only after all the steps before it.
  const Step steps[] = {
      {"a vehicle, its product",
       {"3456", "<Enter>", "볼펜", "<Enter>"},
       {},
       {"12 P1 q12 p1000 d0 t13200" + car},
       {"12 P1 q12 p700 d0 t9240" + car}},
      {"two boxes",
       {"2", "<Enter>"},
       {},
       {"12 P1 q24 p1000 d0 t26400" + car},
       {"12 P1 q24 p700 d0 t18480" + car}},
      {"five pieces, on to the next line",
       {"5", "<Enter>"},
       {},
       {"12 P1 q29 p1000 d0 t31900" + car},
       {"12 P1 q29 p700 d0 t22330" + car}},
      {"a second line without a vehicle",
       {"@2,7", "공책", "<Enter>", "1", "<Enter>", "<Enter>"},
       {},
       {"12 P1 q29 p1000 d0 t31900" + car, "12 P2 q12 p2000 d0 t26400"},
       {"12 P1 q29 p700 d0 t22330" + car, "12 P2 q12 p1500 d0 t19800"}},
      {"the first line's price",
       {"@1,13", "1200", "<Enter>"},
       {vbNo},
       {"12 P1 q29 p1200 d0 t38280" + car, "12 P2 q12 p2000 d0 t26400"},
       {"12 P1 q29 p1200 d0 t38280" + car, "12 P2 q12 p1500 d0 t19800"}},
      {"the second line's discount",
       {"@2,16", "500", "<Enter>"},
       {vbNo},
       {"12 P1 q29 p1200 d0 t38280" + car, "12 P2 q12 p2000 d500 t25900"},
       {"12 P1 q29 p1200 d0 t38280" + car, "12 P2 q12 p1500 d500 t19300"}},
      {"its day",
       {"@2,2", "15", "<Enter>"},
       {},
       {"12 P1 q29 p1200 d0 t38280" + car, "15 P2 q12 p2000 d500 t25900"},
       {"12 P1 q29 p1200 d0 t38280" + car, "15 P2 q12 p1500 d500 t19300"}},
      {"its product",
       {"@2,7", "볼펜", "<Enter>"},
       {},
       {"12 P1 q29 p1200 d0 t38280" + car, "15 P1 q12 p1000 d0 t13200"},
       {"12 P1 q29 p1200 d0 t38280" + car, "15 P1 q12 p700 d0 t9240"}},
      {"its vehicle",
       {"@2,4", "3456", "<Enter>"},
       {},
       {"12 P1 q29 p1200 d0 t38280" + car, "15 P1 q12 p1000 d0 t13200" + car},
       {"12 P1 q29 p1200 d0 t38280" + car, "15 P1 q12 p700 d0 t9240" + car}},
      {"F4 on the first line",
       {"@1,11", "<F4>"},
       {vbYes},
       {"15 P1 q12 p1000 d0 t13200" + car},
       {"15 P1 q12 p700 d0 t9240" + car}},
      {"the other ticked, 삭제", {"@1,1", "#btnDel"}, {vbYes}, {}, {}},
  };
  // Boxes and vehicles are set once and hold for both sides.
  useBoxesAndVehicles(1, true);
  ExecOrThrow(
      QStringLiteral("INSERT INTO delcar (code, ocode, carno, fare) VALUES"
                     " (1, 1, '서울12가3456', 30000)"));
  // Side 1 is sales, side 0 purchases; disagreement counts stock down for sales and up for
  // purchases.
  for (int side : {1, 0}) {
    SCOPED_TRACE(side == 1 ? "sales" : "purchases");
    FrmSlip_sale* slip = openSlip(side);
    // With 1, Enter after the pieces moves to the next line, as "five pieces, on to the next line"
    // expects.
    slip->m_iAutoMVCol = 1;
    slip->m_iNoLOCK = 1;
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      for (int answer : step.answers) seam.answer(answer);
      keys(step.keys);
      EXPECT_EQ(stored(side), side == 1 ? step.sales : step.purchases);
      EXPECT_EQ(disagreement(side), QString());
      EXPECT_TRUE(seam.boxAnswers.empty());
      // A screenshot of each side is taken after its second line gets a vehicle.
      if (step.keys.contains(QStringLiteral("@2,4")))
        shot(slip, side == 1 ? QStringLiteral("typed_sales") : QStringLiteral("typed_purchases"));
    }
    // With both lines deleted, only the entry row is left.
    EXPECT_EQ(sheet().rows(), 1);
  }
}

}  // namespace
