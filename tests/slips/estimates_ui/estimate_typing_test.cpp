/*
 * Table-driven test of typing into the estimate window's grid. Each case queues its message-box
 * answers, opens the window for the default customer and types its steps from the entry row. It
 * then checks that every queued answer was used, the stored lines and product codes, the active
 * cell where one is given, and that the header amount equals the sum of the line amounts. The
 * window is closed and the estimate headers deleted after each case, so the next case starts
 * without an estimate.
 */
#include "estimate_window_fixture.h"
#include "platform/interaction.h"

namespace {

// Lines typed as a person types them, from the customer chosen and the
// cursor on the entry row: questions answered in advance; where the cursor
// ends and what the database holds then.
TEST_F(EstimateWindowTest, TheTypingTable) {
  struct Case {
    const char* name;
    QStringList steps;
    QList<int> answers = {};
    // Left at {0,0} when the cell is not to be checked, as in the norm-question cases.
    std::pair<int, int> active = {};
    QStringList lines = {};
    QStringList codes = {};
  } cases[] = {
      {.name = "product, Enter, quantity, Enter: the next line",
       .steps = {"볼펜", "<Enter>", "5", "<Enter>"},
       .active = {2, 1},
       .lines = {"볼펜 q5 p1000 a5000"},
       .codes = {"000101"}},
      {.name = "a quantity of 0 does not go on to the next line",
       .steps = {"볼펜", "<Enter>", "0", "<Enter>"},
       .active = {1, 4},
       .lines = {"볼펜 q0 p1000 a0"},
       .codes = {"000101"}},
      {.name = "Up from the entry row: the quantity just typed",
       .steps = {"볼펜", "<Enter>", "2", "<Enter>", "<Up>"},
       .active = {1, 3},
       .lines = {"볼펜 q2 p1000 a2000"},
       .codes = {"000101"}},
      {.name = "a norm typed over a product's is asked about; No keeps the product's",
       .steps = {"볼펜", "<Enter>", "2", "<Enter>", "@1,2", "B5", "<Enter>"},
       .answers = {vbNo},
       .lines = {"볼펜 q2 p1000 a2000"},
       .codes = {"000101"}},
      {.name = "Yes writes the norm, and the line is no longer the product",
       .steps = {"볼펜", "<Enter>", "2", "<Enter>", "@1,2", "B5", "<Enter>"},
       .answers = {vbYes},
       .lines = {"볼펜 q2 p1000 a2000"},
       .codes = {"000000"}},
      {.name = "an item that is no product, kept: 000000, quantity 1, price 0",
       .steps = {"특주 '간판'", "<Enter>"},
       .answers = {vbNo},
       .lines = {"특주 '간판' q1 p0 a0"},
       .codes = {"000000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seam.clear();
    // Answers must be queued before typing, since a box raised mid-typing takes the next one.
    for (int a : c.answers) seam.answer(a);
    openFor();
    list()->setActiveCell(1, 1);
    keys(c.steps);
    // A leftover answer means a question the case expected was never asked.
    EXPECT_TRUE(seam.boxAnswers.empty());
    const QString code = caption(QStringLiteral("lblCode"));
    EXPECT_EQ(stored(code), c.lines);
    QStringList codes;
    for (const estimate::Line& l : estimate::ReadLines(code)) codes << l.pcode;
    EXPECT_EQ(codes, c.codes);
    if (c.active != std::pair<int, int>{}) {
      EXPECT_EQ(active(), c.active);
    }
    // The header total must follow its lines: for example, quantity 5 at price 1000 gives 5000 in
    // both.
    EXPECT_EQ(estimate::ReadHeader(code)->amount,
              number(QStringLiteral("SELECT SUM(amount) FROM estimate_d WHERE mcode = ?"), {code}));
    click(window, QStringLiteral("btnClose"));
    flushDeletes();
    // Header rows are removed so that each case starts without an estimate.
    ExecOrThrow(QStringLiteral("DELETE FROM estimate_m"));
  }
}

}  // namespace
