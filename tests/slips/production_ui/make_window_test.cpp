// Typing production into the window: a new entry stored as its product is
// chosen, its components taken out of stock, every later cell written at
// once; the questions of a product without components; the manual dialog.
#include <QDialog>
#include <functional>

#include "../samples/samples_fixture.h"
#include "app/windows.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "main_window_start.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "slips/production/production_entries.h"
#include "slips/production/ui/FrmSlip_make.h"
#include "slips/production/ui/FrmSlip_makeManl.h"
#include "test_database.h"
#include "window_driver.h"

namespace {

// The sample database with warehouse 2 "제2창고" (none with `oneHouse`),
// the finished products "F1" 책상 (two of raw "A" 합판 at 1000 a piece)
// and "F2" 의자 (no components); "today" is 2026-12-12.
class MakeWindowTest : public MenuWindowTest<FrmSlip_make> {
 protected:
  // Builds the fixture data once for every case; the cases later only clear entries and stock, and
  // add or remove warehouse 2.
  void SetUp() override {
    ProgramWindowTest::SetUp();
    RegisterAppWindows();
    ExecOrThrow(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '제2창고')"));
    ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0001', '가구')"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, name, norm, ptype, classcode) VALUES"
                       " ('F1', '책상', '1200', 0, '0001'), ('F2', '의자', '', 0, '0001'),"
                       " ('A', '합판', '', 2, '0001')"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                       " VALUES ('F1', 1, 0, 9000), ('F2', 1, 0, 5000),"
                       " ('A', 1, 1000, 0)"));
    // Only F1 has a component: 2 of A per unit, at A's buy price of 1000. That gives `desk` its
    // unit cost of 2 × 1000 = 2000. F2 has no component, which is what brings up the no-components
    // questions.
    ExecOrThrow(QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES ('F1', 'A', 2)"));
    // The stock rows the product editor makes in every warehouse, which the
    // picker lists a warehouse's products by.
    ExecOrThrow(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, h.code,"
                       " p.code, 0 FROM storehouse AS h, product_m AS p"));
  }

  // Every entry as stored: date, warehouse, product, good, bad, recycled,
  // unit cost; then its lines: component, unit quantity, quantity, price.
  static QStringList entries() {
    // Header rows come first, then every component line of every entry. Each case clears both
    // tables first, so the lines belong to that case's entries.
    QStringList rows;
    DbQuery q(
        QStringLiteral("SELECT dealdate, scode, pcode, qnt, badqnt, recyle, price"
                       " FROM makelist_m ORDER BY code"));
    while (q.next()) {
      QStringList fields{q.text(0), NumberToText(q.number(1)), q.text(2)};
      // Columns 3 to 6 are good, bad, recycled and unit cost. They go through NumberToText like
      // the warehouse, so the expected strings hold plain figures.
      for (int c = 3; c < 7; ++c) fields << NumberToText(q.number(c));
      rows << fields.join(QLatin1Char('|'));
    }
    // The lines are ordered by component only. That is enough here because a case leaves at most
    // one entry.
    DbQuery d(QStringLiteral("SELECT pcode, unitqnt, qnt, price FROM makelist_d ORDER BY pcode"));
    while (d.next())
      rows << QStringLiteral("%1 %2 %3 %4")
                  .arg(d.text(0), NumberToText(d.number(1)), NumberToText(d.number(2)),
                       NumberToText(d.number(3)));
    return rows;
  }
};

// Each case opens the window on this month, with an entry of 책상 stored
// before when `stored` (one made, two 합판 consumed), and types its steps.
TEST_F(MakeWindowTest, TheCasesOfTheProductionGrid) {
  // The row that a `stored` case starts from: today, warehouse 1, F1, one good, none bad or
  // recycled, and a unit cost of 2000.
  const QString desk = QStringLiteral("2026-12-12|1|F1|1|0|0|2000");
  // A field left at its default means "expect nothing". That is no boxes, no entries, stock all
  // zero and no setting. For `active` it means the cursor is not checked.
  struct Case {
    const char* name;
    bool stored = false;
    bool oneHouse = false;
    QStringList steps;
    // Answers are handed in order to the questions the window asks. Users run in order on the
    // dialogs it opens, such as the picker or the manual dialog.
    QList<int> answers = {};
    QList<User> users = {};
    QStringList boxes = {};
    QStringList entries = {};
    const char* stocks = "";
    // The expected cursor as (row, column). The default {0, 0} skips the check at the end of the
    // loop.
    std::pair<int, int> active = {};
    QList<std::pair<int, QString>> cells = {};  // of row 1
    // The expected Config value after the case. Each case clears it before it opens the window.
    const char* noPartsSetting = "";
    const char* shot = "";  // its picture's name, with BELMOOR_SHOT_DIR set
    // Every write of the live stock fails from this case on: the standard
    // box once, whatever its text.
    bool failing = false;
  } cases[] = {
      {.name = "a quantity before the product: told, the cursor on the product",
       .steps = {"@1,6", "5", "<Enter>"},
       .boxes = {QStringLiteral("제품명을 먼저 입력하세요.")},
       .active = {1, kMakePName}},
      {.name = "Enter on the empty product: the picker; one made, its components out",
       .steps = {"@1,4", "<Enter>"},
       .users = {pickRow(2)},  // 의자, 책상 by name
       .entries = {desk, QStringLiteral("A 2 2 1000")},
       .stocks = "1/1/A=-2 1/1/F1=1",
       .cells = {{kMakeSName, QStringLiteral("기본창고")},
                 {kMakePName, QStringLiteral("책상")},
                 {kMakeGood, QStringLiteral("1")}}},
      {.name = "the total typed: the difference made and consumed",
       .stored = true,
       .steps = {"@1,6", "10", "<Enter>"},
       .entries = {QStringLiteral("2026-12-12|1|F1|10|0|0|2000"), QStringLiteral("A 2 20 1000")},
       .stocks = "1/1/A=-20 1/1/F1=10",
       .active = {2, kMakePName},
       .shot = "FrmSlip_make"},
      {.name = "recycled above bad: refused with its message, the old value back",
       .stored = true,
       .steps = {"@1,8", "1", "<Enter>"},
       .boxes = {QStringLiteral("재활용수는 불량수 보다 큰값이 될 수 없습니다.")},
       .entries = {desk, QStringLiteral("A 2 2 1000")},
       .stocks = "1/1/A=-2 1/1/F1=1",
       .cells = {{kMakeRecycled, QStringLiteral("0")}}},
      {.name = "no components, No and No: made without consuming, asked again later",
       .steps = {"@1,4", "의자", "<Enter>"},
       .answers = {vbNo, vbNo},
       .boxes = {QStringLiteral("제품에 연결된 부품이 없습니다."),
                 QStringLiteral("앞으로 연결된 부품이 없을 경우 이 메시지를 보이지 않을까요?")},
       .entries = {QStringLiteral("2026-12-12|1|F2|1|0|0|0")},
       .stocks = "1/1/F2=1"},
      {.name = "no components, No and Yes: made, never asked again here",
       .steps = {"@1,4", "의자", "<Enter>"},
       .answers = {vbNo, vbYes},
       .boxes = {QStringLiteral("제품에 연결된 부품이 없습니다."),
                 QStringLiteral("앞으로 연결된 부품이 없을 경우 이 메시지를 보이지 않을까요?")},
       .entries = {QStringLiteral("2026-12-12|1|F2|1|0|0|0")},
       .stocks = "1/1/F2=1",
       .noPartsSetting = "1"},
      {.name = "no components, Yes: the catalogue opens, the cell as it was",
       .steps = {"@1,4", "의자", "<Enter>"},
       .answers = {vbYes},
       .boxes = {QStringLiteral("제품에 연결된 부품이 없습니다.")},
       .cells = {{kMakePName, QString()}, {kMakePCode, QString()}}},
      {.name = "one warehouse: its column is not typed",
       .oneHouse = true,
       .steps = {"@1,3", "창고", "<Enter>"},
       .cells = {{kMakeSName, QStringLiteral("기본창고")}}},
      {.name = "F6: the manual dialog sets three 합판 a desk, the unit cost on closing",
       .stored = true,
       .steps = {"@1,6", "<F6>"},
       .users = {[](QDialog* d) {
         // The manual dialog's grid of component lines. The F6 steps below type into it.
         auto* g = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
         ASSERT_TRUE(g);
         EXPECT_EQ(d->windowTitle(), QStringLiteral("생산소요량 수동설정 [책상(1200)]"));
         // Row 1 shows A's code, class name and name, an empty norm, and the unit quantity 2 taken
         // from the bill of materials.
         EXPECT_EQ(WindowDriver::gridRow(d, 1).mid(0, 5),
                   (QStringList{"A", "가구", "합판", "", "2"}));
         // Three a desk: on closing, the unit cost becomes 3 × 1000 = 3000 and A's stock goes from
         // -2 to -3.
         WindowDriver::enterCell(g, 1, kManlUnit, QStringLiteral("3"));
         WindowDriver::shot(d, QStringLiteral("FrmSlip_makeManl"));
         WindowDriver::click(d, QStringLiteral("btnClose"));
       }},
       .entries = {QStringLiteral("2026-12-12|1|F1|1|0|0|3000"), QStringLiteral("A 3 3 1000")},
       .stocks = "1/1/A=-3 1/1/F1=1"},
      {.name = "F6: a quantity below 0 in the manual dialog: the number message, the line kept",
       .stored = true,
       .steps = {"@1,6", "<F6>"},
       .users = {[](QDialog* d) {
         auto* g = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
         ASSERT_TRUE(g);
         // -1 is refused with the number message. The cell keeps its 2, so the entry, its line and
         // the stock stay as stored.
         WindowDriver::enterCell(g, 1, kManlUnit, QStringLiteral("-1"));
         EXPECT_EQ(g->sheet().text(1, kManlUnit), QStringLiteral("2"));
         WindowDriver::click(d, QStringLiteral("btnClose"));
       }},
       .boxes = {QStringLiteral("숫자를 입력하세요.")},
       .entries = {desk, QStringLiteral("A 2 2 1000")},
       .stocks = "1/1/A=-2 1/1/F1=1"},
      {.name = "a posting that fails: one box, the entry, its lines and stock as they were",
       .stored = true,
       .steps = {"@1,6", "10", "<Enter>"},
       .entries = {desk, QStringLiteral("A 2 2 1000")},
       .stocks = "1/1/A=-2 1/1/F1=1",
       .cells = {{kMakeTotal, QStringLiteral("1")}},
       .failing = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from no entries and zero stock, so the expected strings hold only that
    // case's effects.
    ExecOrThrow(QStringLiteral("DELETE FROM makelist_d"));
    ExecOrThrow(QStringLiteral("DELETE FROM makelist_m"));
    ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = 0"));
    // `oneHouse` removes warehouse 2. Otherwise it is put back if an earlier case removed it, so a
    // case does not depend on the one before.
    ExecOrThrow(c.oneHouse ? QStringLiteral("DELETE FROM storehouse WHERE code = 2")
                           : QStringLiteral("INSERT INTO storehouse (code, name) SELECT 2,"
                                            " '제2창고' WHERE NOT EXISTS (SELECT 1 FROM"
                                            " storehouse WHERE code = 2)"));
    // The setting is cleared so that a "never ask again" answer from an earlier case does not
    // silence this case's questions.
    SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("생산시비연결제품허용"),
                QString());
    // The stored entry goes through InsertMakeEntry, not plain SQL, so its line and its stock
    // movement (A -2, F1 +1) exist as the window would have made them.
    if (c.stored) {
      MakeEntry e;
      e.dealdate = QStringLiteral("2026-12-12");
      e.pcode = QStringLiteral("F1");
      e.scode = 1;
      ASSERT_EQ(InsertMakeEntry(e), MakeWrite::Done);
    }
    // Stock can be changed by an update or an insert, so both are refused. The refusal lasts for
    // the rest of the loop, which is why the failing case comes last.
    if (c.failing) {
      ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
      ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
    }
    // Only this case's boxes are compared, so earlier ones are dropped.
    seam.boxes.clear();
    for (int a : c.answers) seam.answer(a);
    // The users are queued before the window opens, so they are ready when a step brings up a
    // dialog.
    for (const User& u : c.users) then(u);
    ASSERT_TRUE(openFromMenu(QStringLiteral("mnuMake_entry"), QStringLiteral("FrmSlip_make")));
    // The warehouse is typed unless there is only the one.
    EXPECT_EQ(grid()->sheet().isLocked(1, kMakeSName), c.oneHouse);
    // The steps are replayed in order against the grid. They move the cursor, type text and press
    // keys.
    steps(c.steps);
    if (*c.shot) WindowDriver::shot(window, QLatin1String(c.shot));
    QStringList shown;
    // Only each box's first line, up to the first CRLF, is compared.
    for (const QString& b : seam.boxTexts()) shown << b.section(QStringLiteral("\r\n"), 0, 0);
    // The failing case's text comes from the refused write, so only the count of one box is
    // checked.
    if (c.failing) {
      EXPECT_EQ(shown.size(), 1);
    } else {
      EXPECT_EQ(shown, c.boxes);
    }
    // No transaction may be left open, including after the failed posting.
    EXPECT_EQ(txLevel(), 0);
    EXPECT_EQ(entries(), c.entries);
    // Rows whose stock is still zero are left out. For example, the picker case makes one desk and
    // takes out two of A, so only A and F1 are listed.
    EXPECT_EQ(LiveStocks(), QString::fromUtf8(c.stocks));
    if (c.active != std::pair<int, int>{}) {
      EXPECT_EQ(active(), c.active);
    }
    for (const auto& [col, text] : c.cells) {
      EXPECT_EQ(grid()->sheet().text(1, col), text) << col;
    }
    EXPECT_EQ(
        GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("생산시비연결제품허용")),
        QString::fromUtf8(c.noPartsSetting));
    // Deferred deletions are processed around the close so that the next case opens a fresh
    // window. The catalogue opened by the "Yes" case is closed first, so it does not carry over.
    WindowDriver::flushDeletes();
    if (QWidget* catalogue = FindForm(QStringLiteral("FrmProd_admin"))) catalogue->close();
    click(QStringLiteral("btnClose"));
    WindowDriver::flushDeletes();
  }
}

}  // namespace
