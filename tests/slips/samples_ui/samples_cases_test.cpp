// The cases of the dispatch grid, each from a fresh opening of the window:
// what is stored, what stock does, what the user is told.
#include <QApplication>
#include <QTest>
#include <functional>

#include "common/ui/DateRange.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "samples_window_fixture.h"
#include "test_database.h"

namespace {

class SamplesCasesTest : public SamplesWindowTest {
 protected:
  void SetUp() override {
    SamplesWindowTest::SetUp();
    // No box ever waits while a write holds the database.
    seam.onBox = [](const ScriptedSeam::Box&) { EXPECT_EQ(txLevel(), 0); };
  }
  // The entry row's customer and product typed with Enter.
  void typeDispatch(int entry, const QString& customer, const QString& product) {
    // The customer is confirmed with Enter, and the cursor then moves on so the product can be
    // typed and confirmed the same way.
    clickCell(entry, kSampCName);
    typeText(customer);
    key(Qt::Key_Return);
    typeText(product);
    key(Qt::Key_Return);
  }
  // The first line of each box, the date checker's message with the forms
  // it accepts.
  QStringList firstLines() const { return boxes(); }
  void reopen() {
    if (window) closeSamples();
    openSamples();
  }
};

// The text expected in one grid cell after the act.
struct Cell {
  int row, col;
  const char* text;
};

struct Case {
  const char* name;
  std::function<void()> setup;  // stored dispatches, before the window opens
  std::function<void()> act;
  QStringList boxes;
  QStringList stored;
  const char* stocks;
  QList<Cell> cells;
  // The cell the cursor is expected to end in.
  std::pair<int, int> active;  // (0, 0): not looked at
};

TEST_F(SamplesCasesTest, TheCasesOfTheDispatchGrid) {
  // Fields, matching the dispatch helper's arguments:
  // date|warehouse|type|customer|product|name|size|quantity|price|remark.
  const QString ballpen = QStringLiteral("2026-12-12|1|2|000001|P00001|볼펜||1|1500|");
  const QString five = QStringLiteral("2026-12-03|1|2|000001|P00001|볼펜||5|1500|");
  const auto storedFive = [] { dispatch("2026-12-03", 1, 2, "000001", "P00001", 5); };
  const Case cases[] = {
      {"a product in the first row without a customer",
       nullptr,
       [this] {
         // With no customer, the product is refused, the row stays empty and the cursor goes back
         // to the customer name.
         clickCell(1, kSampPName);
         typeText(QStringLiteral("볼펜"));
         key(Qt::Key_Return);
       },
       {QStringLiteral("고객명을 먼저 입력하세요.")},
       {},
       "",
       {{1, kSampPCode, ""}, {1, kSampPName, ""}, {1, kSampCode, ""}},
       {1, kSampCName}},
      {"a new database has no dispatch type but the ordinary sale",
       [] { exec(QStringLiteral("DELETE FROM saletype WHERE code > 1")); },
       [this] { typeDispatch(1, QStringLiteral("가나"), QStringLiteral("볼펜")); },
       {QStringLiteral("출고구분을 먼저 입력하세요.")},
       {},
       "",
       {{1, kSampTCode, ""}, {1, kSampTName, ""}, {1, kSampPName, ""}},
       {1, kSampTName}},
      {"a product with empty quantity and price: 1 at the sale base price",
       nullptr,
       [this] { typeDispatch(1, QStringLiteral("가나"), QStringLiteral("볼펜")); },
       {},
       {ballpen},
       "1/1/P00001=-1",
       {{1, kSampQnt, "1"}, {1, kSampPrice, "1500"}, {2, kSampDate, "2026-12-12"}},
       {1, kSampQnt}},
      {"quantity and price typed first are kept",
       nullptr,
       [this] {
         clickCell(1, kSampCName);
         typeText(QStringLiteral("가나"));
         key(Qt::Key_Return);
         // Tab takes the cursor from quantity to price. Both typed values survive the product
         // lookup, so stock falls by 4.
         clickCell(1, kSampQnt);
         typeText(QStringLiteral("4"));
         key(Qt::Key_Tab);
         typeText(QStringLiteral("700"));
         key(Qt::Key_Return);
         clickCell(1, kSampPName);
         typeText(QStringLiteral("볼펜"));
         key(Qt::Key_Return);
       },
       {},
       {QStringLiteral("2026-12-12|1|2|000001|P00001|볼펜||4|700|")},
       "1/1/P00001=-4",
       {},
       {}},
      {"the entry row under a dispatch takes its warehouse and type, and its customer",
       [] { dispatch("2026-12-03", 2, 3, "000002", "P00002", 1); },
       [this] {
         // Row 2 is the entry row under the stored dispatch, and it copies that dispatch's
         // warehouse, type and customer. Its price is still P00001's 1500.
         clickCell(2, kSampPName);
         typeText(QStringLiteral("볼펜"));
         key(Qt::Key_Return);
       },
       {},
       {QStringLiteral("2026-12-03|2|3|000002|P00002|복사지|10kg|1|1500|"),
        QStringLiteral("2026-12-12|2|3|000002|P00001|볼펜||1|1500|")},
       "1/2/P00001=-1 1/2/P00002=-1",
       {{2, kSampSName, "제2창고"}, {2, kSampTName, "증정"}, {2, kSampCName, "다라상회"}},
       {}},
      {"quantity 5 to 8 takes 3 more from stock",
       storedFive,
       [this] { enter(1, kSampQnt, QStringLiteral("8")); },
       {},
       {QStringLiteral("2026-12-03|1|2|000001|P00001|볼펜||8|1500|")},
       "1/1/P00001=-8",
       {},
       {}},
      {"quantity 5 to 2 gives 3 back",
       storedFive,
       [this] { enter(1, kSampQnt, QStringLiteral("2")); },
       {},
       {QStringLiteral("2026-12-03|1|2|000001|P00001|볼펜||2|1500|")},
       "1/1/P00001=-2",
       {},
       {}},
      {"another warehouse takes the quantity along",
       storedFive,
       [this] { enter(1, kSampSName, QStringLiteral("제2")); },
       {},
       {QStringLiteral("2026-12-03|2|2|000001|P00001|볼펜||5|1500|")},
       "1/2/P00001=-5",
       {{1, kSampSCode, "2"}, {1, kSampSName, "제2창고"}},
       {}},
      {"another product takes the quantity along with its name and size",
       storedFive,
       [this] { enter(1, kSampPName, QStringLiteral("복사")); },
       {},
       {QStringLiteral("2026-12-03|1|2|000001|P00002|복사지|10kg|5|1500|")},
       "1/1/P00002=-5",
       {{1, kSampNorm, "10kg"}},
       {}},
      {"another type, customer, price and remark move no stock",
       storedFive,
       [this] {
         // None of these fields changes stock, which stays at -5 throughout.
         enter(1, kSampTName, QStringLiteral("증정"));
         // Enter went on to the customer.
         typeText(QStringLiteral("다라"));
         key(Qt::Key_Return);
         enter(1, kSampPrice, QStringLiteral("990"));
         // Enter after the price of the last dispatch: the next product.
         EXPECT_EQ(active(), std::make_pair(2, int(kSampPName)));
         enter(1, kSampRemark, QStringLiteral("전시 '1'"));
       },
       {},
       {QStringLiteral("2026-12-03|1|3|000002|P00001|볼펜||5|990|전시 '1'")},
       "1/1/P00001=-5",
       {},
       {}},
      {"a date typed short",
       storedFive,
       [this] { enter(1, kSampDate, QStringLiteral("20")); },
       {},
       {QStringLiteral("2026-12-20|1|2|000001|P00001|볼펜||5|1500|")},
       "1/1/P00001=-5",
       {{1, kSampDate, "2026-12-20"}},
       {}},
      {"an emptied date is no date",
       storedFive,
       [this] {
         // Clearing the cell and pressing Enter is refused: a box appears and the stored date
         // comes back.
         clickCell(1, kSampDate);
         key(Qt::Key_Delete);
         key(Qt::Key_Return);
       },
       {QStringLiteral("[]는 날짜형식이 아닙니다.             ")},
       {five},
       "1/1/P00001=-5",
       {{1, kSampDate, "2026-12-03"}},
       {}},
      {"the size is not typed",
       storedFive,
       [this] { enter(1, kSampNorm, QStringLiteral("20kg")); },
       {QStringLiteral("규격은 수정할 수 없습니다.")},
       {five},
       "1/1/P00001=-5",
       {{1, kSampNorm, ""}},
       {}},
      {"an unregistered item moves no stock",
       nullptr,
       [this] {
         // The unregistered name is answered No. The dispatch is then stored with code 000000 and
         // price 0, and no stock moves.
         seam.answer(vbNo);
         typeDispatch(1, QStringLiteral("가나"), QStringLiteral("견본책"));
       },
       {QStringLiteral("검색한 상품이 등록되어 있지 않습니다.")},
       {QStringLiteral("2026-12-12|1|2|000001|000000|견본책||1|0|")},
       "",
       {{1, kSampPCode, "000000"}},
       {}},
      {"a picker closed without a choice changes nothing",
       storedFive,
       [this] {
         // "상" matches both customers. The picker closes with no choice, so the row keeps its
         // customer and stays on the name cell.
         then(choose(0));
         enter(1, kSampCName, QStringLiteral("상"));  // 가나상사 and 다라상회
       },
       {},
       {five},
       "1/1/P00001=-5",
       {{1, kSampCCode, "000001"}, {1, kSampCName, "가나상사"}},
       {1, kSampCName}},
      {"Enter on an empty name cell offers every record",
       nullptr,
       [this] {
         // Both records are listed by short name; choice 2 takes the second one, and the cursor
         // moves on to the product.
         then(choose(2));  // 가나상사, 다라상회 by short name
         key(Qt::Key_Return);
       },
       {},
       {},
       "",
       {{1, kSampCCode, "000002"}, {1, kSampCName, "다라상회"}},
       {1, kSampPName}},
      {"deleting gives the quantity back",
       storedFive,
       [this] {
         clickCell(1, kSampPName);
         seam.answer(vbYes);
         // After Yes, the -5 goes back to 0 and the row's code cell is emptied.
         key(Qt::Key_F4);
       },
       {QStringLiteral("선택된 출고자료를 정말로 삭제 하시겠습니까?")},
       {},
       "",
       {{1, kSampCode, ""}},
       {}},
      {"deleting answered No keeps it",
       storedFive,
       [this] {
         clickCell(1, kSampPName);
         seam.answer(vbNo);
         key(Qt::Key_F4);
       },
       {QStringLiteral("선택된 출고자료를 정말로 삭제 하시겠습니까?")},
       {five},
       "1/1/P00001=-5",
       {},
       {}},
      {"deleting what another workstation deleted",
       storedFive,
       [this] {
         // The row is gone from the table while the grid still shows it. The delete fails with two
         // more boxes, the code stays in its cell and no stock is given back.
         exec(QStringLiteral("DELETE FROM sale"));
         clickCell(1, kSampPName);
         seam.answer(vbYes);
         key(Qt::Key_F4);
       },
       {QStringLiteral("선택된 출고자료를 정말로 삭제 하시겠습니까?"),
        QStringLiteral("자료를 삭제 할 수 없습니다."),
        QStringLiteral("출고코드[261203000001]에 해당하는 자료를 삭제할 수 없습니다.")},
       {},
       "1/1/P00001=-5",
       {{1, kSampCode, "261203000001"}},
       {}},
      {"deleting on the entry row",
       nullptr,
       [this] { key(Qt::Key_F4); },
       {QStringLiteral("삭제할 출고자료를 선택하세요.")},
       {},
       "",
       {},
       {}},
      {"the serials of the day used up",
       [] {
         // With this code already stored, no new code can be derived for the dispatch. A box
         // appears, the product and code cells stay empty and no stock moves.
         exec(
             QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt,"
                            " dealdate, tcode) VALUES ('261212009999', 1, '000001', 1,"
                            " 'P00002', 1, '2026-11-30', 1)"));
       },
       [this] { typeDispatch(1, QStringLiteral("가나"), QStringLiteral("볼펜")); },
       {QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.")},
       {QStringLiteral("2026-11-30|1|1|000001|P00002|||1|0|")},
       "",
       {{1, kSampPName, ""}, {1, kSampCode, ""}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case opens the window afresh, after its own setup has been stored.
    if (window) closeSamples();
    exec(QStringLiteral("DELETE FROM sale"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    exec(
        QStringLiteral("INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정')"
                       " ON CONFLICT (code) DO NOTHING"));
    if (c.setup) c.setup();
    ASSERT_TRUE(openSamples());
    seam.clear();
    c.act();
    EXPECT_EQ(firstLines(), c.boxes);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    // No case touches customer balances; these are the fixture's 0 and 5000.
    EXPECT_EQ(receivables(), QStringLiteral("0,5000"));
    for (const Cell& cell : c.cells)
      EXPECT_EQ(grid()->sheet().text(cell.row, cell.col), QString::fromUtf8(cell.text))
          << "row " << cell.row << " column " << cell.col;
    if (c.active.first > 0) {
      EXPECT_EQ(active(), c.active);
    }
    EXPECT_EQ(txLevel(), 0);
    // Every queued picker answer was used.
    EXPECT_TRUE(modal.allServed());
  }
}

TEST_F(SamplesCasesTest, AFailedWriteIsToldOnceAndLeavesTheDispatchAsStored) {
  dispatch("2026-12-03", 1, 2, "000001", "P00001", 5);
  ASSERT_TRUE(openSamples());
  // Every UPDATE of invn_real fails from here, both the change of quantity and the give-back on
  // delete.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("UPDATE")));
  enter(1, kSampQnt, QStringLiteral("8"));
  clickCell(1, kSampPName);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  // Three boxes: the failed change, the delete question, then the failed delete. Each failure is
  // reported once, naming its procedure.
  ASSERT_EQ(seam.boxes.size(), 3);
  EXPECT_TRUE(seam.boxes[0].text.contains(
      QStringLiteral("in procedure spList_EditMode of Form FrmSlip_samp")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(
      seam.boxes[2].text.contains(QStringLiteral("in procedure RecDelete of Form FrmSlip_samp")))
      << seam.boxes[2].text.toStdString();
  EXPECT_EQ(stored(), QStringList{QStringLiteral("2026-12-03|1|2|000001|P00001|볼펜||5|1500|")});
  EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-5"));
  // The grid shows the stored 5 again, and the row is still there next to the entry row.
  EXPECT_EQ(grid()->sheet().text(1, kSampQnt), QStringLiteral("5"));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(txLevel(), 0);
}

}  // namespace
