// The fund summary and its drill-downs as the user meets them: both views
// against their golden file, one row per bank account used by receipts and
// the cash book, and every row's detail counting what the row sums.
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include "common/ui/CommandButton.h"
#include "common/ui/forms.h"
#include "funds_fixture.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/funds/cash_reports.h"
#include "reports/funds/fund_reports.h"

namespace Funds {
namespace {

const QString kDecember = QStringLiteral("2026-12-01");
const QString kDecemberEnd = QStringLiteral("2026-12-31");

class FundReportTest : public FundsWindowTest {
 protected:
  ReportForm* openSummary() {
    return openFromMenu(QStringLiteral("mnuFund"), QStringLiteral("FrmRPT_fund_sum"));
  }
  // A double click on the row of the summary while nothing covers it;
  // otherwise the row made current and "상세내역".
  void drill(ReportForm* summary, int row) {
    sheet::SpreadGrid* g = summary->spList();
    if (!FindForm(QStringLiteral("FrmRPT_fund_dtl1")) &&
        !FindForm(QStringLiteral("FrmRPT_fund_dtl2"))) {
      QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(row, kSumAccount).center());
      return;
    }
    g->setActiveCell(row, kSumAccount);
    summary->button(QStringLiteral("btnDetail"))->click();
  }
  QString text(ReportForm* w, int row, int col) const {
    return w->spList()->sheet().displayText(row, col);
  }
  int openCount(const QString& name) const {
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == name && qobject_cast<ReportForm*>(w)) ++count;
    return count;
  }
};

TEST_F(FundReportTest, BothViewsListAsTheirGoldenFileHoldsThem) {
  ASSERT_TRUE(openSummary());
  QString csv;
  query(kDecember, kDecemberEnd);
  csv += QStringLiteral("# 요약\n") + SheetCsv(grid()->sheet());
  WindowDriver::shot(window->parentWidget(), QStringLiteral("fund_sum"));
  QTest::mouseClick(window->optionButton(kByAccount), Qt::LeftButton);
  csv += QStringLiteral("# 계정별\n") + SheetCsv(grid()->sheet());
  WindowDriver::shot(window->parentWidget(), QStringLiteral("fund_sum_accounts"));
  EXPECT_TRUE(MatchesGolden(QStringLiteral(FUNDS_GOLDEN_DIR "/fund_sum.csv"), csv));
  // The window keeps its size and has no layout file.
  EXPECT_FALSE(window->parentWidget()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(FundReportTest, ABankAccountOfReceiptsAndTheCashBookMakesOneRow) {
  ASSERT_TRUE(openSummary());
  query(kDecember, kDecemberEnd);
  QStringList banks;
  for (int r : window->rowsOf(RowKind::Detail))
    if (grid()->sheet().text(r, kSumKindCode) == QLatin1String("6"))
      banks << grid()->sheet().text(r, kSumSubCode) + QLatin1Char('|') + text(window, r, kSumIn);
  // Receipt 15 000 and cash-book income 3 000 into account 1; the hidden
  // account 2 keeps its amount without a name.
  EXPECT_EQ(banks, (QStringList{QStringLiteral("1|18,000"), QStringLiteral("2|0")}));
}

// Whatever a summary row sums, its detail lists: the same in and out, the
// gone customer's money included; a drill-down replaces an open detail.
TEST_F(FundReportTest, EveryRowsDetailListsWhatTheRowSums) {
  ReportForm* summary = openSummary();
  ASSERT_TRUE(summary);
  query(kDecember, kDecemberEnd);
  const QList<int> details = summary->rowsOf(RowKind::Detail);
  ASSERT_EQ(details.size(), 5);
  for (int r : details) {
    const QString kind = summary->spList()->sheet().text(r, kSumKindCode);
    SCOPED_TRACE(kind.toStdString() + " " + text(summary, r, kSumSubName).toStdString());
    const QString in = text(summary, r, kSumIn), out = text(summary, r, kSumOut);
    drill(summary, r);
    auto* detail = qobject_cast<ReportForm*>(FindForm(kind == QLatin1String("1")
                                                          ? QStringLiteral("FrmRPT_fund_dtl1")
                                                          : QStringLiteral("FrmRPT_fund_dtl2")));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->hmDate()->startDate(), kDecember);
    EXPECT_EQ(detail->hmDate()->endDate(), kDecemberEnd);
    const int total = detail->rowsOf(RowKind::Total).value(0);
    ASSERT_GT(total, 0);
    EXPECT_EQ(text(detail, total, kDtlIn), in);
    EXPECT_EQ(text(detail, total, kDtlOut), out);
    if (kind == QLatin1String("5")) {
      EXPECT_EQ(detail->windowTitle(), QStringLiteral("자금출납 상세내역(카드)"));
    }
    EXPECT_LE(openCount(QStringLiteral("FrmRPT_fund_dtl2")), 1);
    EXPECT_LE(openCount(QStringLiteral("FrmRPT_fund_dtl1")), 1);
  }
  // The subtotal and total rows open nothing.
  const int opened = openCount(QStringLiteral("FrmRPT_fund_dtl2"));
  for (int r : summary->rowsOf(RowKind::Subtotal) + summary->rowsOf(RowKind::Total)) {
    if (QWidget* open = FindForm(QStringLiteral("FrmRPT_fund_dtl2"))) CloseChildForm(open);
    WindowDriver::flushDeletes();
    drill(summary, r);
    EXPECT_EQ(openCount(QStringLiteral("FrmRPT_fund_dtl2")), 0);
  }
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace Funds
