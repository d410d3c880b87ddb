/*
 * Drives the sales slip with typed keys against a test database, then checks what each edit leaves
 * behind: the message boxes shown, the lines stored, a cell as displayed and anything more a case
 * reads back. SetUp stores two lines and keeps their codes. Each table test passes its cases to
 * run, which calls before, opens the slip, calls opened, queues answers and pickers, types the
 * steps and then compares. All cases share one database and the session globals, so each table's
 * loop puts back the sale lines, customer, stock and settings a case may change before the next
 * case runs. The last test makes a save fail and checks that nothing of it is written and that the
 * line shows as another connection left it.
 */
#include <QCheckBox>

#include "core/session_options.h"
#include "slip_typing_fixture.h"
#include "test_database.h"

using namespace slip;

namespace {

// Two lines of 볼펜 stored on the 12th (rows 1 and 2, the second the last
// stored one) under the entry row, then the case's edit typed.
class SlipCommitTest : public SlipTypingTest {
 protected:
  // One row of a table. A field left at its default skips its step or expects nothing: no boxes
  // means no box may appear, and a cell row of 0 checks no cell.
  struct Case {
    const char* name;
    std::function<void()> before = {};  // before the slip opens
    // Runs once the slip is open and has listed its lines, so a change made here (a user code, a
    // slip flag, another invoice number) reaches the slip only after listing.
    std::function<void(FrmSlip_sale*)> opened = {};
    QStringList steps = {};
    // Queued in order for the questions the typing raises; run then checks that none is left over.
    QList<int> answers = {};
    // Each is handed to then before typing, for a dialog the typing opens.
    QList<User> pickers = {};
    QStringList boxes = {};  // the first line of each box
    QString title = {};      // of the first box, when it matters
    QStringList lines = {};
    // A cell as it shows afterwards: row, column, text.
    std::tuple<int, int, QString> cell = {};
    std::function<QString()> also = {};  // something more the case stores
    QString alsoExpected = {};
  };

  void SetUp() override {
    SlipTypingTest::SetUp();
    // Both lines are stored from the same state, so each reads as line until a case changes it;
    // first is row 1 and second is row 2.
    first = add(state()).code;
    second = add(state()).code;
  }

  // The order matters. before changes the database ahead of opening so the slip lists that state,
  // opened acts on the open slip, and answers and pickers are queued before keys so the questions
  // raised while typing find them waiting.
  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before();
    FrmSlip_sale* slip = openSlip();
    if (c.opened) c.opened(slip);
    for (int answer : c.answers) seam.answer(answer);
    for (const User& user : c.pickers) then(user);
    // Boxes shown while opening are dropped, so only those raised by the steps are compared.
    seam.boxes.clear();
    keys(c.steps);
    // An empty title means the case does not check it.
    if (!c.title.isEmpty()) {
      ASSERT_FALSE(seam.boxes.isEmpty());
      EXPECT_EQ(seam.boxes.first().title, c.title);
    }
    EXPECT_EQ(takeBoxes(), c.boxes);
    EXPECT_EQ(stored(), c.lines);
    const auto& [row, col, text] = c.cell;
    // The default cell has row 0, which skips this check; rows start at 1.
    if (row > 0) {
      EXPECT_EQ(sheet().text(row, col), text);
    }
    if (c.also) {
      EXPECT_EQ(c.also(), c.alsoExpected);
    }
    // Every case, refused or not, must also leave the shown and stored lines in agreement, every
    // queued answer and dialog taken, and no transaction open.
    EXPECT_EQ(disagreement(), QString());
    EXPECT_TRUE(seam.boxAnswers.empty());
    EXPECT_TRUE(modal.allServed());
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  }

  static void setLine(const QString& code, const QString& assignments) {
    // The assignments are pasted into the SQL text as given and only the code is bound, so callers
    // pass literal SQL such as taxlistno = 'T0001'.
    ExecOrThrow(QStringLiteral("UPDATE sale SET %1 WHERE code = ?").arg(assignments), {code});
  }

  QString first, second;
  // The text stored() gives for each seeded line: day 12, product P1, quantity 1, price 1000,
  // discount 0, total 1100, that is 1000 plus 100 VAT.
  const QString line = QStringLiteral("12 P1 q1 p1000 d0 t1100");
};

// The locks of a change, each refusal with its words; nothing written.
TEST_F(SlipCommitTest, LocksTable) {
  const QString invoiced = QStringLiteral("계산서가 발행된 전표는 수정할 수 없습니다.");
  const QString statement =
      QStringLiteral("환경설정에 의해 명세표 발행된 자료는 관리자만 수정할 수 있습니다.");
  const QString overLimit =
      QStringLiteral("『한빛상사』의『한도(1,000)』가 초과되어 더 이상 자료를 입력할 수 없습니다.");
  // The loop resets the balance to 2200 (two lines of 1100), so a limit of 1000 is already passed
  // and any new line goes over it.
  const auto limit = [] {
    ExecOrThrow(QStringLiteral("UPDATE customer SET limitbaln = 1000 WHERE code = 'C1'"));
  };
  // User code 01 stands for staff, and the loop puts back 00, which the cases treat as the
  // administrator; m_iAllowEditSale is set in both.
  const auto staff = [](FrmSlip_sale* slip) {
    g_sUCode = QStringLiteral("01");
    slip->m_iAllowEditSale = 1;
  };
  // A quantity of 5 is typed on a line priced 1000, so an accepted change stores 5000 plus 500 VAT
  // (t5500), and a refused one leaves both lines as line with the cell back at 1.
  const Case cases[] = {
      {.name = "the total",
       .steps = {"@1,17", "5000", "<Enter>"},
       .boxes = {"합계금액은 직접 수정할 수 없습니다."},
       .lines = {line, line},
       .cell = {1, kColTotal, "1100"}},
      {.name = "an invoiced line, for the administrator too",
       .before = [&] { setLine(first, QStringLiteral("taxlistno = 'T0001'")); },
       .steps = {"@1,11", "5", "<Enter>"},
       .boxes = {invoiced},
       .title = "계산서번호:T0001",
       .lines = {line, line},
       .cell = {1, kColQnt, "1"}},
      {.name = "a line invoiced elsewhere since it was listed",
       .opened = [&](FrmSlip_sale*) { setLine(second, QStringLiteral("taxlistno = 'T0002'")); },
       .steps = {"@2,11", "5", "<Enter>"},
       .boxes = {invoiced},
       .title = "계산서번호:T0002",
       .lines = {line, line},
       .cell = {2, kColQnt, "1"}},
      {.name = "a statement line, staff",
       .before = [&] { setLine(first, QStringLiteral("deallistno = '2612120001'")); },
       .opened = staff,
       .steps = {"@1,11", "5", "<Enter>"},
       .boxes = {statement},
       .lines = {line, line},
       .cell = {1, kColQnt, "1"}},
      {.name = "a statement line, the administrator",
       .before = [&] { setLine(first, QStringLiteral("deallistno = '2612120001'")); },
       .opened = [](FrmSlip_sale* slip) { slip->m_iAllowEditSale = 1; },
       .steps = {"@1,11", "5", "<Enter>"},
       .answers = {vbYes},
       .boxes = {"정말 수정하시겠습니까?"},
       .lines = {"12 P1 q5 p1000 d0 t5500", line}},
      {.name = "the last stored line: no statement rule, no question",
       .before = [&] { setLine(second, QStringLiteral("deallistno = '2612120001'")); },
       .opened = staff,
       .steps = {"@2,11", "5", "<Enter>"},
       .lines = {line, "12 P1 q5 p1000 d0 t5500"}},
      {.name = "an older line, not changed after all",
       .steps = {"@1,11", "5", "<Enter>"},
       .answers = {vbNo},
       .boxes = {"정말 수정하시겠습니까?"},
       .lines = {line, line},
       .cell = {1, kColQnt, "1"}},
      {.name = "the closed month",
       .opened = [](FrmSlip_sale*) { g_sLockMon = QStringLiteral("202612"); },
       .steps = {"@2,11", "5", "<Enter>"},
       .boxes = {"마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다."},
       .lines = {line, line},
       .cell = {2, kColQnt, "1"}},
      {.name = "the month after the closed one",
       .opened = [](FrmSlip_sale*) { g_sLockMon = QStringLiteral("202611"); },
       .steps = {"@2,11", "5", "<Enter>"},
       .lines = {line, "12 P1 q5 p1000 d0 t5500"}},
      {.name = "over the credit limit, sums shown",
       .before = limit,
       .opened = [](FrmSlip_sale*) { g_sUCode = QStringLiteral("01"); },
       .steps = {"볼펜", "<Enter>"},
       .boxes = {overLimit},
       .lines = {line, line},
       .cell = {3, kColPName, "볼펜"}},
      {.name = "over the credit limit, sums hidden",
       .before = limit,
       .opened =
           [](FrmSlip_sale* slip) {
             // Staff, as in the case above, so the limit refuses the new line.
             g_sUCode = QStringLiteral("01");
             // Hiding the sums leaves the refusal's words unchanged, and the box still shows the
             // limit of 1,000.
             slip->findChild<QCheckBox*>(QStringLiteral("chkHideSum"))->click();
           },
       .steps = {"볼펜", "<Enter>"},
       .boxes = {overLimit},
       .lines = {line, line},
       .cell = {3, kColPName, "볼펜"}},
      {.name = "over the credit limit, the administrator allowed",
       .before = limit,
       .opened = [](FrmSlip_sale* slip) { slip->m_iAllowTStop = 1; },
       .steps = {"볼펜", "<Enter>"},
       .boxes = {"『한빛상사』의『한도(1,000)』가 초과되었지만"},
       .lines = {line, line, line}},
      {.name = "over the credit limit lifted for now",
       .before =
           [] {
             // salestop 2 with the same limit lets the third line be stored without any box.
             ExecOrThrow(QStringLiteral(
                 "UPDATE customer SET limitbaln = 1000, salestop = 2 WHERE code = 'C1'"));
           },
       .opened = [](FrmSlip_sale*) { g_sUCode = QStringLiteral("01"); },
       .steps = {"볼펜", "<Enter>"},
       .lines = {line, line, line}},
      {.name = "a norm typed over a registered product's, not kept",
       .steps = {"@2,8", "1.0mm", "<Enter>"},
       .answers = {vbNo},
       .boxes = {"규격을 직접 수정할 경우 재고관리가 제대로 되지 않습니다."},
       .lines = {line, line},
       .cell = {2, kColNorm, "0.5mm"}},
      {.name = "a norm typed over a registered product's, kept",
       .steps = {"@2,8", "1.0mm", "<Enter>"},
       .answers = {vbYes},
       .boxes = {"규격을 직접 수정할 경우 재고관리가 제대로 되지 않습니다."},
       .lines = {line, line},
       .cell = {2, kColNorm, "1.0mm"},
       .also =
           [&] {
             // Reads back the second line's stored norm, showing that the typed 1.0mm was written
             // and not only displayed.
             return GetSQLValue(QStringLiteral("SELECT pnorm FROM sale WHERE code = ?"), {second})
                 .toString();
           },
       .alsoExpected = "1.0mm"},
  };
  // Cases share the database and globals, so after each case the loop puts back what any case may
  // change.
  for (const Case& c : cases) {
    run(c);
    g_sUCode = QStringLiteral("00");
    g_sLockMon = QStringLiteral("000000");
    // Every line goes back to one piece of 1000 with no invoice or statement number and the norm
    // 0.5mm.
    ExecOrThrow(
        QStringLiteral("UPDATE sale SET taxlistno = '', deallistno = '', qnt = 1,"
                       " amount = 1000, tax = 100, total = 1100, pnorm = '0.5mm'"));
    // Drops the third lines that the credit-limit cases store.
    ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code NOT IN (?, ?)"), {first, second});
    // The balance matches the two lines (2 × 1100 = 2200), and the limit and trade stop are
    // cleared.
    ExecOrThrow(
        QStringLiteral("UPDATE customer SET limitbaln = 0, salestop = 0,"
                       " curn_baln_sale = 2200"));
    // P1's stock goes back to -2, one piece taken by each stored line.
    ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = -2 WHERE pcode = 'P1'"));
    // Turns off the setting that the hidden-sums case turns on by its click.
    WriteSetting(Setting::SlipHideSum, QStringLiteral("0"));
  }
}

// What is typed turns into what a line stores: a day, boxes and pieces, a
// percent of a price or of an amount, several products, an item without
// a product.
TEST_F(SlipCommitTest, ConversionsTable) {
  // Returns a before step so each case picks its pack size; the UPDATE sets packqnt on every
  // product at once.
  const auto boxes = [](double pack) {
    return [pack] {
      useBoxesAndVehicles(1, false);
      ExecOrThrow(QStringLiteral("UPDATE product_m SET packqnt = ?"), {pack});
    };
  };
  // With both flags at 1, the cases expect a typed price or discount to be read as a percent of
  // the stored price or amount.
  const auto percent = [](FrmSlip_sale* slip) {
    slip->m_iInputTypePri = 1;
    slip->m_iInputTypeDC = 1;
  };
  // The box and piece counts stored with the second line.
  const auto counts = [&] {
    // Gives boxes/pieces of the second line, such as 0/30, or an empty string when the line is not
    // found.
    DbQuery q(QStringLiteral("SELECT boxqnt, piceqnt FROM sale WHERE code = ?"), {second});
    return q.next() ? NumberToText(q.number(0)) + QLatin1Char('/') + NumberToText(q.number(1))
                    : QString();
  };
  // Two more products whose names begin with 볼펜, so the picker opened by typing 볼펜 offers three;
  // stockRows runs after they are added.
  const auto twoMoreProducts = [] {
    rules_test::addProduct(QStringLiteral("P3"), QStringLiteral("볼펜심"), QString(), 1,
                           QStringLiteral("0001"));
    rules_test::setPrices(QStringLiteral("P3"), 1, 100, 200);
    rules_test::addProduct(QStringLiteral("P4"), QStringLiteral("볼펜꽂이"), QString(), 1,
                           QStringLiteral("0001"));
    rules_test::setPrices(QStringLiteral("P4"), 1, 300, 500);
    stockRows();
  };
  // Percent cases work from the price 1000: 75 gives 750, and 750 plus 75 VAT is 825; 120 taken as
  // a percent gives 1200, while taken as an amount it stays 120; a 10 percent discount on 3 × 1000
  // gives 300.
  const Case cases[] = {
      {.name = "day 5 is the 5th",
       .steps = {"@2,2", "5", "<Enter>"},
       .lines = {line, "05 P1 q1 p1000 d0 t1100"},
       .cell = {2, kColDay, "05"}},
      {.name = "day 31 of a month of 30",
       .steps = {"<F2>", "@1,2", "31", "<Enter>"},
       .boxes = {"2026-11-31는 올바른 날짜가 아닙니다."},
       .lines = {line, line},
       .cell = {1, kColDay, "12"}},
      {.name = "30 pieces into a line of one box of 12: 3 boxes and 6 shown, the pieces stored"
               " as typed, a quantity change",
       .before = boxes(12),
       .opened = [](FrmSlip_sale* slip) { slip->m_iEditLog = 1; },
       .steps = {"@2,11", "12", "<Enter>", "@2,10", "30", "<Enter>"},
       .lines = {line, "12 P1 q42 p1000 d0 t46200"},
       .cell = {2, kColBox, "3"},
       .also =
           [&] {
             // Quantity 12 is one box; 30 more pieces make 42, shown as 3 boxes and 6 (3 × 12 +
             // 6). Counts come first, then each log row as part:qnt, so 0:1 1:12 0:12 1:42 reads
             // as two logged changes, 1 to 12 and then 12 to 42. In the next case, 18 is one box
             // and 6, and 2 boxes give 2 × 12 + 6 = 30.
             QStringList seen{counts()};
             // Ordered by log number and then part, so each change's two rows come out together.
             DbQuery log(QStringLiteral("SELECT part, qnt FROM sale_log ORDER BY logno, part"));
             while (log.next())
               seen << NumberToText(log.number(0)) + QLatin1Char(':') + NumberToText(log.number(1));
             return seen.join(QLatin1Char(' '));
           },
       .alsoExpected = "0/30 0:1 1:12 0:12 1:42"},
      {.name = "2 boxes over a line of one box and 6 pieces: the boxes stored as typed",
       .before = boxes(12),
       .steps = {"@2,11", "18", "<Enter>", "@2,9", "2", "<Enter>"},
       .lines = {line, "12 P1 q30 p1000 d0 t33000"},
       .cell = {2, kColPiece, "6"},
       .also = counts,
       .alsoExpected = "2/0"},
      {.name = "boxes of a product counted by the piece",
       .before = boxes(1),
       .steps = {"@2,9", "2", "<Enter>"},
       .boxes = {"내품수량이 관리되지 않는 품목입니다."},
       .lines = {line, line},
       .cell = {2, kColBox, ""}},
      {.name = "a price of 75 in percent: 750",
       .opened = percent,
       .steps = {"@2,13", "75", "<Enter>"},
       .answers = {vbNo},  // not the customer's special price
       .boxes = {"입력하신 단가를 특별단가로 관리하겠습니까?"},
       .lines = {line, "12 P1 q1 p750 d0 t825"}},
      {.name = "a price of 120 in percent, taken as an amount",
       .opened = percent,
       .steps = {"@2,13", "120", "<Enter>"},
       .answers = {vbYes, vbNo},
       .boxes = {"입력한 값을 %로 계산하지 않고 금액으로 처리할까요?",
                 "입력하신 단가를 특별단가로 관리하겠습니까?"},
       .lines = {line, "12 P1 q1 p120 d0 t132"}},
      {.name = "a price of 120 in percent, taken as a percent, kept as the customer's",
       .opened = percent,
       .steps = {"@2,13", "120", "<Enter>"},
       .answers = {vbNo, vbYes},
       .boxes = {"입력한 값을 %로 계산하지 않고 금액으로 처리할까요?",
                 "입력하신 단가를 특별단가로 관리하겠습니까?"},
       .lines = {line, "12 P1 q1 p1200 d0 t1320"},
       .also =
           [] { return NumberToText(number(QStringLiteral("SELECT amount FROM special_price"))); },
       .alsoExpected = "120"},
      {.name = "a discount of 10 in percent on 3 at 1,000: 300",
       .opened = percent,
       .steps = {"@2,11", "3", "<Enter>", "@2,16", "10", "<Enter>"},
       .answers = {vbNo},  // not the customer's special discount
       .boxes = {"입력하신 DC를 특별DC로 관리하겠습니까?"},
       .lines = {line, "12 P1 q3 p1000 d300 t3000"}},
      {.name = "three products picked at once: three lines and a new entry row",
       .before = twoMoreProducts,
       .steps = {"볼펜", "<Enter>"},
       .pickers = {pickProducts({1, 2, 3})},  // 볼펜, 볼펜꽂이, 볼펜심
       .lines = {line, line, line, "12 P4 q1 p500 d0 t550", "12 P3 q1 p200 d0 t220"},
       .cell = {6, kColCode, ""},
       // The further products come without their unit.
       .also =
           [&] {
             // The row count includes the new entry row, 6; of the picked rows, only row 3, the
             // product typed, shows a unit.
             return QString::number(sheet().rows()) + sheet().text(3, kColUnit) + QLatin1Char('/') +
                    sheet().text(5, kColUnit);
           },
       .alsoExpected = "6EA/"},
      {.name = "three products of 12 a box picked at once: a box of the first, one of the others",
       .before =
           [&] {
             // The products are added first so that setting the pack size of 12 reaches P3 and P4
             // as well.
             twoMoreProducts();
             boxes(12)();
           },
       .steps = {"볼펜", "<Enter>"},
       .pickers = {pickProducts({1, 2, 3})},
       .lines = {line, line, "12 P1 q12 p1000 d0 t13200", "12 P4 q1 p500 d0 t550",
                 "12 P3 q1 p200 d0 t220"}},
      {.name = "an item without a product",
       .steps = {"연필깎이", "<Enter>"},
       .answers = {vbNo},  // not registered: kept as typed
       .boxes = {"검색한 상품이 등록되어 있지 않습니다."},
       .lines = {line, line, "12 000000 q1 p0 d0 t0"},
       .cell = {3, kColPName, "연필깎이"}},
  };
  // Puts back boxes off, only the two seeded lines (with day, counts and sums reset), an empty log
  // and empty special prices and discounts, no P3 or P4 or their stock rows, pack size 12, balance
  // 2200 and P1's stock at -2.
  for (const Case& c : cases) {
    run(c);
    useBoxesAndVehicles(0, false);
    ExecOrThrow(QStringLiteral("DELETE FROM sale WHERE code NOT IN (?, ?)"), {first, second});
    ExecOrThrow(
        QStringLiteral("UPDATE sale SET qnt = 1, price = 1000, amount = 1000, tax = 100,"
                       " dc = 0, total = 1100, dealdate = '2026-12-12', boxqnt = 0, piceqnt = 0"));
    for (const char* sql :
         {"DELETE FROM sale_log", "DELETE FROM special_price", "DELETE FROM special_dc",
          "DELETE FROM product_m WHERE code IN ('P3', 'P4')",
          "DELETE FROM invn_real WHERE pcode IN ('P3', 'P4')", "UPDATE product_m SET packqnt = 12",
          "UPDATE customer SET curn_baln_sale = 2200",
          "UPDATE invn_real SET qnt = -2 WHERE pcode = 'P1'"})
      ExecOrThrow(QString::fromUtf8(sql));
  }
}

// A stored line whose save fails writes nothing — not the special price
// kept with it either — tells one box, and shows the line as stored, here
// as another workstation left it.
TEST_F(SlipCommitTest, AFailedSaveWritesNothingAndShowsTheStoredLine) {
  // The slip lists both lines before the other workstation changes one, so its row 2 still holds
  // quantity 1.
  FrmSlip_sale* slip = openSlip();
  std::unique_ptr<db::Connection> other = openOtherWorkstation();
  db::Error err;
  // Another connection raises the second line to 7 pieces and keeps the balance and stock in step
  // with it: 7700 - 1100 = 6600 more balance, and 7 - 1 = 6 fewer pieces.
  ASSERT_TRUE(other->execScript(
      QStringLiteral("UPDATE sale SET qnt = 7, amount = 7000, tax = 700, total = 7700 WHERE"
                     " code = '%1'; UPDATE customer SET curn_baln_sale = curn_baln_sale + 6600;"
                     " UPDATE invn_real SET qnt = qnt - 6 WHERE pcode = 'P1'")
          .arg(second),
      &err))
      << err.message.toStdString();
  // Closed before typing, so only the slip's connection is open when its save runs.
  other.reset();
  // From here any UPDATE of customer fails, so the save of the changed price fails partway.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("customer"), QStringLiteral("UPDATE")));
  // Yes to the special-price question, so a special_price row would be written with the line if
  // the save went through.
  seam.answer(vbYes);  // the customer's special price
  seam.boxes.clear();
  keys({"@2,13", "1200", "<Enter>"});
  const QStringList boxes = seam.boxTexts();
  // The special-price question first, then the error box naming RecSave and the failed save.
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[1].contains(QStringLiteral("in procedure RecSave of Form FrmSlip_sale")));
  EXPECT_TRUE(boxes[1].contains(QStringLiteral("자료저장을 실패하였습니다.")));
  // The stored line is the other workstation's: 7 at 1000 is 7000 plus 700 VAT, 7700, and the
  // typed 1200 is gone.
  EXPECT_EQ(stored(), (QStringList{line, "12 P1 q7 p1000 d0 t7700"}));
  EXPECT_EQ(rows(QStringLiteral("special_price")), 0);
  // Seven cells from the quantity column: quantity, unit, price, amount, VAT, discount and total,
  // as reread after the failure.
  EXPECT_EQ(WindowDriver::gridRow(slip, 2).mid(kColQnt - 1, 7),
            (QStringList{"7", "EA", "1000", "7000", "700", "0", "7700"}));
  EXPECT_EQ(disagreement(), QString());
  // The failed save leaves no transaction open.
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

}  // namespace
