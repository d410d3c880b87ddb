// A closed month in the dispatch grid: what moves stock is refused by the
// dispatch's stored date and the cells show what is stored; the rest goes on.
#include <QTest>
#include <functional>

#include "common/ui/DateRange.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "samples_window_fixture.h"

namespace {

using SamplesClosedTest = SamplesWindowTest;

// One grid cell checked after a case's action: its column in the case's row and the text it must
// show then.
struct Cell {
  int col;
  const char* text;
};

// Every case starts from the same data: two dispatches of P00001 from warehouse 1, 5 on 2026-11-20
// and 2 on 2026-12-03, so the stock reads -5 - 2 = -7.
TEST_F(SamplesClosedTest, WhatMovesStockIsRefusedByTheStoredDate) {
  // The first line of the box a refused change must raise; boxes() compares first lines only.
  const QString closedMessage =
      QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.");
  // Rows as stored() renders them: date, warehouse, type, customer, product code, name, standard,
  // quantity, price and remark, joined by '|'.
  const QString closedRow = QStringLiteral("2026-11-20|1|2|000001|P00001|볼펜||5|1500|");
  const QString openRow = QStringLiteral("2026-12-03|1|2|000001|P00001|볼펜||2|1500|");
  // Row 1 is the dispatch of November, row 2 the one of December, row 3 the
  // entry row.
  const struct {
    const char* name;
    std::function<void()> act;
    // True when the action must raise the closed message and leave both rows and the stock as they
    // were.
    bool refused;
    QStringList stored;  // when it is not refused
    // The stock expected when not refused; refused cases leave it null since they are checked
    // against the initial -7.
    const char* stocks;
    // The grid row whose cells are compared after the action.
    int row;
    QList<Cell> cells;
  } cases[] = {
      {"a date of the closed dispatch",
       [this] { enter(1, kSampDate, QStringLiteral("2026-12-05")); },
       true,
       {},
       nullptr,
       1,
       {{kSampDate, "2026-11-20"}}},
      {"its quantity",
       [this] { enter(1, kSampQnt, QStringLiteral("8")); },
       true,
       {},
       nullptr,
       1,
       {{kSampQnt, "5"}}},
      {"its warehouse",
       [this] { enter(1, kSampSName, QStringLiteral("제2")); },
       true,
       {},
       nullptr,
       1,
       {{kSampSCode, "1"}, {kSampSName, "기본창고"}}},
      {"its product",
       [this] { enter(1, kSampPName, QStringLiteral("복사")); },
       true,
       {},
       nullptr,
       1,
       {{kSampPCode, "P00001"}, {kSampPName, "볼펜"}, {kSampNorm, ""}}},
      {"its deletion",
       [this] {
         clickCell(1, kSampPName);
         // The confirmation is answered yes before F4 so that nothing but the closed month can
         // stop the deletion.
         seam.answer(vbYes);
         key(Qt::Key_F4);
       },
       true,
       {},
       nullptr,
       1,
       {{kSampPName, "볼펜"}}},
      {"its remark",
       [this] { enter(1, kSampRemark, QStringLiteral("반납 예정")); },
       false,
       {QStringLiteral("2026-11-20|1|2|000001|P00001|볼펜||5|1500|반납 예정"), openRow},
       "1/1/P00001=-7",
       1,
       {}},
      {"its customer",
       [this] { enter(1, kSampCName, QStringLiteral("다라")); },
       false,
       {QStringLiteral("2026-11-20|1|2|000002|P00001|볼펜||5|1500|"), openRow},
       "1/1/P00001=-7",
       1,
       {}},
      {"its price",
       [this] { enter(1, kSampPrice, QStringLiteral("1200")); },
       false,
       {QStringLiteral("2026-11-20|1|2|000001|P00001|볼펜||5|1200|"), openRow},
       "1/1/P00001=-7",
       1,
       {}},
      {"an open dispatch moved into the closed month",
       [this] { enter(2, kSampDate, QStringLiteral("2026-11-30")); },
       true,
       {},
       nullptr,
       2,
       {{kSampDate, "2026-12-03"}}},
      {"an open dispatch's quantity",
       [this] { enter(2, kSampQnt, QStringLiteral("4")); },
       false,
       {closedRow, QStringLiteral("2026-12-03|1|2|000001|P00001|볼펜||4|1500|")},
       "1/1/P00001=-9",
       2,
       {}},
      {"a new dispatch dated in the closed month",
       [this] { enter(3, kSampDate, QStringLiteral("2026-11-30")); },
       true,
       {},
       nullptr,
       3,
       {{kSampDate, "2026-12-12"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A window left by the previous case is closed so that each case opens a new one on freshly
    // reset data.
    if (window) closeSamples();
    // No month is locked while the data is reset and the window opens; November is locked only
    // afterwards, so the window meets the lock when a change is made.
    WriteSetting(Setting::LockMon, QStringLiteral("000000"));
    exec(QStringLiteral("DELETE FROM sale"));
    exec(QStringLiteral("DELETE FROM invn_real"));
    dispatch("2026-11-20", 1, 2, "000001", "P00001", 5);
    dispatch("2026-12-03", 1, 2, "000001", "P00001", 2);
    ASSERT_TRUE(openSamples());
    WriteSetting(Setting::LockMon, QStringLiteral("202611"));
    // November 1 to December 31 lists both dispatches, and with the entry row that makes the three
    // rows asserted below.
    window->findChild<DateRange*>(QStringLiteral("hmDate"))
        ->setPeriod(QDate(2026, 11, 1), QDate(2026, 12, 31));
    click(QStringLiteral("btnQuery"));
    ASSERT_EQ(rows(), 3);
    // Notices and boxes raised while opening and querying are dropped, so boxes() holds only what
    // the action raised.
    seam.clear();

    c.act();
    if (c.refused) {
      EXPECT_TRUE(boxes().contains(closedMessage)) << boxes().join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(stored(), (QStringList{closedRow, openRow}));
      EXPECT_EQ(stocks(), QStringLiteral("1/1/P00001=-7"));
    } else {
      EXPECT_TRUE(boxes().isEmpty()) << boxes().join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(stored(), c.stored);
      EXPECT_EQ(stocks(), QString::fromUtf8(c.stocks));
    }
    EXPECT_EQ(rows(), 3);
    // After a refusal the cells show the stored values again, such as warehouse 1 and its name
    // instead of the typed one.
    for (const Cell& cell : c.cells)
      EXPECT_EQ(grid()->sheet().text(c.row, cell.col), QString::fromUtf8(cell.text))
          << "column " << cell.col;
    // No database transaction is left open, whether the change was refused or stored.
    EXPECT_EQ(txLevel(), 0);
  }
}

}  // namespace
