// The in/out ledger as the user lists it: against its golden files for
// "전체" and one warehouse, the carry of moves that leave the place and of
// lines whose customer is gone, the running balance over every kind, and
// the stock status it leaves as it was.
#include <QAbstractButton>
#include <QApplication>

#include "core/database.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/inout_ledger.h"
#include "reports/stock/stock_status.h"
#include "stock_fixture.h"

namespace stock {
namespace {

class InOutLedgerTest : public StockWindowTest {
 protected:
  ReportForm* openLedger(int warehouse) {
    ReportForm* w = openMenu(QStringLiteral("mnuSubulList"), QStringLiteral("FrmRPT_invnIO"));
    choose(kClassCombo, 0);
    choose(kWarehouseCombo, warehouse);
    return w;
  }
  // A product's rows "date|in|out|balance|note", the carry and subtotal
  // rows by their label.
  QString blockOf(const char* pcode) const {
    const sheet::Sheet& s = grid()->sheet();
    QStringList texts;
    bool in = false;
    for (int r = 1; r <= rows(); ++r) {
      if (window->rowKind(r) == RowKind::Carry)
        in = s.text(r, kColLedgerCode) == QLatin1String(pcode);
      if (!in) continue;
      QStringList cells;
      for (int c : {kColLedgerDate, kColLedgerIn, kColLedgerOut, kColLedgerBalance, kColLedgerNote})
        cells << s.displayText(r, c);
      texts << cells.join(QLatin1Char('|'));
      if (window->rowKind(r) == RowKind::Subtotal) in = false;
    }
    return texts.join(QLatin1Char('/'));
  }
};

TEST_F(InOutLedgerTest, EveryWarehouseAndOneListAsTheGoldenFilesHoldThem) {
  const struct {
    const char* name;
    int warehouse;
  } cases[] = {{"ledger_all", 0}, {"ledger_warehouse1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openLedger(c.warehouse);
    query(kDec1, kDec31);
    EXPECT_TRUE(MatchesGolden(
        QStringLiteral(STOCK_GOLDEN_DIR "/") + QLatin1String(c.name) + QStringLiteral(".csv"),
        SheetCsv(grid()->sheet())));
    WindowDriver::shot(window->parentWidget(), QLatin1String(c.name));
    CloseChildForm(window);
    WindowDriver::flushDeletes();
  }
}

TEST_F(InOutLedgerTest, TheCarryCountsWhatTheListWouldHaveListedBeforeThePeriod) {
  openLedger(0);
  // From the 12th: 볼펜 carries 15 + 10 − 12, less the 3 that left for
  // place 2 on the 6th (the move within the place cancels out for 공책),
  // and 공책 the sale to the customer since removed.
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price,"
                     " bigo) VALUES ('2026-12-20', 1, 1, 'P001', 1, 1000, ''),"
                     " ('2026-12-20', 1, 1, 'P002', -1, 500, '')"));
  query(QStringLiteral("2026-12-12"), kDec31);
  EXPECT_EQ(blockOf("P001"), QStringLiteral("[전기이월]|||12|/2026-12-20|1||13|재고조정入/"
                                            "[소 계]|1|0|13|"));
  // 20 + 10 − 4 + 4 (the move within the place) − 1 − 2 − 2 (the shortage).
  EXPECT_EQ(blockOf("P002"), QStringLiteral("[전기이월]|||25|/2026-12-20||1|24|재고조정出/"
                                            "[소 계]|0|1|24|"));
  const int total = window->rowsOf(RowKind::Total).value(0);
  EXPECT_EQ(WindowDriver::gridRow(window, total).mid(3, 5),
            (QStringList{QStringLiteral("이월계:"), QStringLiteral("37"), QStringLiteral("1"),
                         QStringLiteral("1"), QStringLiteral("37")}));
}

// Without the month the carry starts from, no carry can be told: the
// listing ends with the read's box, as any failed read ends it.
TEST_F(InOutLedgerTest, AFailedReadOfTheBaseMonthEndsTheListingEmpty) {
  openLedger(0);
  ExecOrThrow(QStringLiteral("ALTER TABLE invn_base RENAME TO invn_base_gone"));
  query(kDec1, kDec31);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.endsWith(
      QStringLiteral("in procedure GetLastMonBaseInvn of Module modMain_SQL")))
      << seam.boxes[0].text.toStdString();
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(seam.notices.isEmpty());
}

TEST_F(InOutLedgerTest, TheBalanceRunsOverEveryKindInDateKindAndDocumentOrder) {
  openLedger(0);
  query(kDec1, kDec31);
  EXPECT_EQ(blockOf("P001"),
            QStringLiteral("[전기이월]|||15|/2026-12-03|10||25|가나상사/2026-12-05||12|13|가나상사/"
                           "2026-12-06||3|10|창고이동出(기본창고入)/"
                           "2026-12-09|2||12|재고조정入(실사)/[소 계]|12|15|12|"));
  // A sale to a customer since removed is listed with an empty name.
  EXPECT_EQ(
      blockOf("P002"),
      QStringLiteral("[전기이월]|||18|/2026-12-02|10||28|/2026-12-07|4||32|창고이동入(기본창고出)/"
                     "2026-12-07||4|28|창고이동出(제2창고入)/2026-12-08||1|27|재고조정出(파손)/"
                     "2026-12-11||2|25|/[소 계]|14|7|25|"));
  EXPECT_EQ(blockOf("M001"),
            QStringLiteral("[전기이월]|||50|/2026-12-10||4|46|생산투입/[소 계]|0|4|46|"));
  EXPECT_EQ(blockOf("F001"),
            QStringLiteral("[전기이월]|||0|/2026-12-10|2||2|생산완료/[소 계]|2|0|2|"));
}

TEST_F(InOutLedgerTest, ALedgerRunUnderAnOpenStatusLeavesItsLayersToRegroup) {
  ReportForm* status = openMenu(QStringLiteral("mnuStock"), QStringLiteral("FrmRPT_invn"));
  choose(kClassCombo, 0);
  choose(kWarehouseCombo, 0);
  tick(kByPrice, false);
  query(kDec1, kDec31);
  const int lines = rows();
  openLedger(0);
  query(kDec1, kDec31);
  ASSERT_GT(rows(), 0);
  CloseChildForm(window);
  WindowDriver::flushDeletes();
  window = status;
  ShowChildForm(status);
  QApplication::processEvents();
  tick(kByPrice, true);
  EXPECT_GT(rows(), lines);
  EXPECT_TRUE(window->rowsOf(RowKind::Detail).size() > 0);
}

}  // namespace
}  // namespace stock
