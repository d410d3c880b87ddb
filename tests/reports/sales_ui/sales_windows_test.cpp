// What the analysis windows have of their own beyond their listings: the
// modes' columns that keep their combined width, the remembered mode at a
// reopening, the class report's sort, the monthly report's refusal, and
// the slip editor's F6 into the returns of its customer.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <numeric>

#include "business/ui/ucFindBox.h"
#include "common/dates.h"
#include "common/ui/forms.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "preview_watch.h"
#include "reports/sales/sales_query.h"
#include "sales_fixture.h"
#include "shell/frmMain.h"
#include "window_driver.h"

// Inside the reports' own namespace: their column and control names read
// unqualified, as in the reports.
namespace Sales {
namespace {

// The class adds nothing of its own; the fixture's data and helpers serve these tests.
class SalesWindowsTest : public SalesWindowTest {};

TEST_F(SalesWindowsTest, EveryModeKeepsTheCombinedWidthOfTheColumnsItTrades) {
  const struct {
    const char* report;
    int modes;
    QList<int> cols;  // the traded columns and those lending them width
  } cases[] = {{"cust", 4, {kCustName, kCustPName, kCustPNorm, kCustUnit, kCustDate}},
               {"prod", 4, {kProdName, kProdNorm, kProdCust, kProdDate}},
               {"chrg", 5, {kChrgCust, kChrgPName, kChrgPNorm, kChrgUnit, kChrgDate}},
               {"month", 4, {kMonName, kMonNorm}}};
  // Each report is opened on the sales side and switched through every grouping mode.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    ASSERT_TRUE(openReport(QLatin1String(c.report), 1));
    const sheet::Sheet& s = grid()->sheet();
    // A hidden column counts as width 0, so a mode that hides one column and widens another keeps
    // the same sum.
    const auto widths = [&] {
      QList<double> shown;
      for (int col : c.cols) shown << (s.isColumnHidden(col) ? 0.0 : s.columnWidth(col));
      return shown;
    };
    const auto sum = [](const QList<double>& w) {
      return std::accumulate(w.begin(), w.end(), 0.0);
    };
    // first holds the widths seen on each mode's first visit, and each sum must match mode 0's
    // within 1e-9.
    QList<QList<double>> first;
    for (int mode = 0; mode < c.modes; ++mode) {
      clickOption(kSumType, mode);
      first << widths();
      EXPECT_NEAR(sum(first.back()), sum(first.front()), 1e-9) << mode;
    }
    // Revisiting the modes in mixed order, out to the last and back, must give each mode's widths
    // exactly again, so repeated switching cannot drift the layout.
    for (int mode : {0, 1, 0, c.modes - 1, 1}) {
      clickOption(kSumType, mode);
      EXPECT_EQ(widths(), first.at(mode)) << mode;
    }
  }
}

// The mode chosen on the sales side is stored under one setting key and comes back when the
// purchase side opens. The columns are laid out for it, but no rows are listed.
TEST_F(SalesWindowsTest, TheRememberedModeComesBackLaidOutWithoutAListing) {
  ASSERT_TRUE(openReport(QStringLiteral("cust"), 1));
  clickOption(kSumType, 2);
  clickOption(kSort, 1);
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("업체별매출집계방법")),
            QStringLiteral("2"));
  // This is the name column's width at mode 2, to compare after the reopening.
  const double name = grid()->sheet().columnWidth(kCustName);
  CloseChildForm(window);
  WindowDriver::flushDeletes();
  // The seam is cleared here so only notices raised by the reopening count.
  seam.clear();

  ASSERT_TRUE(openReport(QStringLiteral("cust"), 0));
  EXPECT_TRUE(window->optionButton(kSumType, 2)->isChecked());
  EXPECT_TRUE(window->optionButton(kSort, 1)->isChecked());
  EXPECT_EQ(rows(), 0);
  // Mode 2 shows the date column and hides the product name column.
  EXPECT_FALSE(grid()->sheet().isColumnHidden(kCustDate));
  EXPECT_TRUE(grid()->sheet().isColumnHidden(kCustPName));
  EXPECT_DOUBLE_EQ(grid()->sheet().columnWidth(kCustName), name);
  EXPECT_TRUE(seam.notices.isEmpty());
}

TEST_F(SalesWindowsTest, TheClassReportSortsByAnyHeaderWithItsOneTotalRowLast) {
  ASSERT_TRUE(openReport(QStringLiteral("pcls"), 1));
  query(kStart, kEnd);
  ASSERT_EQ(column(kClsName), QStringLiteral("문구/생활/"));
  QHeaderView* header = grid()->findChild<QHeaderView*>();
  QStringList orders;
  // kClsQnt is clicked twice because the second click on the same header reverses the order.
  for (int col : {kClsAmount, kClsName, kClsQnt, kClsQnt}) {
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col - 1) + 5, 5));
    const QList<int> totals = window->rowsOf(RowKind::Total);
    // After every sort the one total row stays last.
    ASSERT_EQ(totals, QList<int>{rows()});
    // The totals hold whatever the sort: 16500 + 1650 - 250 = 17900.
    EXPECT_EQ(row(rows()).mid(0, kClsTotal),
              (QStringList{"[합 계]", "", "16", "16500", "1650", "250", "17900"}));
    // Only the first two codes are kept, those of the two class rows.
    orders << column(kClsCode).section(QLatin1Char('/'), 0, 1);
  }
  // By amount 생활 (1,500) first, by name 문구 first, by quantity 생활 (1)
  // first, and the other way at the second click.
  EXPECT_EQ(orders, (QStringList{"B/A", "A/B", "B/A", "A/B"}));
}

TEST_F(SalesWindowsTest, TheMonthlyReportRefusesAPeriodThatEndsBeforeItStarts) {
  ASSERT_TRUE(openReport(QStringLiteral("month"), 1));
  query(kStart, kEnd);
  const QStringList before = row(1);
  // Column kMonFirst + 1 holds the period's second month, 2026-01 for December 2025 to January
  // 2026.
  ASSERT_EQ(grid()->sheet().headerText(kMonFirst + 1), QStringLiteral("2026-01"));
  seam.clear();
  // With the start after the end, the test expects one box with the invalid-date text and the
  // earlier rows and month headers left as they were.
  query(kEnd, kStart);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, InvalidDateText());
  EXPECT_EQ(row(1), before);
  EXPECT_EQ(grid()->sheet().headerText(kMonFirst + 1), QStringLiteral("2026-01"));
}

TEST_F(SalesWindowsTest, F6InASlipShowsTheReturnsOfItsCustomerAtOnce) {
  // The clock is fixed at 2026-01-20, the day of 다라's one return, the single row F6 is expected to
  // list.
  seam.clock = QDateTime(QDate(2026, 1, 20), QTime(10, 0));
  // The main window is started only if no earlier step has started it.
  if (!main) startMain();
  main->RunMenuCommand(QStringLiteral("mnuSlip2"));
  QCoreApplication::processEvents();
  QWidget* slip = FindForm(QStringLiteral("FrmSlip_sale"));
  ASSERT_TRUE(slip);
  ucFindBox* customer = slip->findChild<ucFindBox*>(QStringLiteral("fbCust"));
  customer->setText(QStringLiteral("다라상회"));
  customer->setCode(QStringLiteral("000002"));
  slip->setFocus();
  // The key goes to whichever widget holds focus, falling back to the slip itself.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : slip, Qt::Key_F6);
  QCoreApplication::processEvents();

  window = FindForm<ReportForm>(QStringLiteral("FrmRPT_sale_date"));
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("일자별 매출현황"));
  // F6 opens the date report with the returns-alone filter ticked.
  EXPECT_TRUE(window->optionButton(kFilter, 2)->isChecked());
  EXPECT_EQ(row(1).mid(0, kDateTotal),
            (QStringList{"2026-01-20", "000002", "다라상회", "공책", "A4", "권", "2", "1500",
                         "3000", "300", "100", "3400"}));
  EXPECT_EQ(window->rowsOf(RowKind::Detail).size(), 1);
  EXPECT_TRUE(seam.notices.isEmpty());
  const QString pdf = dir->filePath(QStringLiteral("returns.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  // The first print goes to a PDF to read its title. The second, with the PDF output cleared,
  // reaches the preview that PreviewWatch records.
  window->PrintReport();
  SpreadPrinter::setPdfOutput(QString());
  // The PDF holds the title without its space, while the preview's title has one.
  EXPECT_TRUE(WindowDriver::printedText(pdf).contains(QStringLiteral("반품내역서")));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("F6_returns"));
  PreviewWatch preview(QStringLiteral("F6_returns_preview"));
  window->PrintReport();
  EXPECT_EQ(preview.pages, 1);
  EXPECT_EQ(preview.title, QStringLiteral("반품 내역서"));
}

}  // namespace
}  // namespace Sales
