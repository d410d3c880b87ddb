// What the cash book lists: the carried-forward row, the entries of the
// filters with their running balance, the totals; printed and exported
// from the main window, which keeps the window's place and columns.
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "cash_book_window_fixture.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "golden_csv.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "slips/cashbook/ui/cash_book_grid.h"

namespace {

class CashBookListTest : public CashBookWindowTest {
 protected:
  template <typename T>
  T* control(const char* name) const {
    return window->findChild<T*>(QLatin1String(name));
  }
  // The filters as the window opens with them.
  void defaults() {
    control<DateRange>("hmDate")->setPeriod(QDate(2026, 12, 1), QDate(2026, 12, 31));
    control<CodeCombo>("cboType")->setCurrentIndex(0);
    control<QComboBox>("cmbAcnt")->setEditText(QString());
    control<TextField>("HCTxtDetail")->setText(QString());
    QTest::mouseClick(control<QRadioButton>("optGubun(2)"), Qt::LeftButton);
  }
  // The grid as it shows, then the totals row.
  QString csv() const {
    const sheet::Sheet& t = totals()->sheet();
    QStringList sum;
    for (int c : grid()->sheet().visibleColumns()) sum << t.displayText(1, c);
    return SheetCsv(grid()->sheet()) + CsvLine(sum);
  }
};

TEST_F(CashBookListTest, EachFilterListsItsEntriesUnderTheBalanceCarriedForward) {
  entry("2026-11-28", 1, 1, QStringLiteral("식대"), QStringLiteral("지난달 점심"), 0, 8000);
  entry("2026-11-29", 2, 1, QStringLiteral("이자수입"), QStringLiteral("10월 이자"), 20000, 0);
  entry("2026-12-01", 2, 1, QStringLiteral("이자수입"), QStringLiteral("11월 이자"), 30000, 0);
  entry("2026-12-01", 3, 1, QStringLiteral("교통비"), QStringLiteral("O'Neil 택시"), 0, 8000);
  entry("2026-12-03", 1, 1, QStringLiteral("식대"), QStringLiteral("점심"), 0, 12000);
  entry("2026-12-03", 1, 1, QStringLiteral("식대"), QStringLiteral("저녁"), 0, 22000);
  entry("2026-12-05", 1, 1, QStringLiteral("사장's 경비"), QStringLiteral("가불"), 500, 200);
  entry("2026-12-10", 2, 2, QStringLiteral("교통비"), QStringLiteral("주유"), 0, 50000);
  entry("2026-12-10", 9, 1, QStringLiteral("교통비"), QStringLiteral("모르는 결제"), 0, 1000);
  entry("2027-01-02", 1, 1, QStringLiteral("식대"), QStringLiteral("새해"), 0, 1000);
  ASSERT_TRUE(openCashBook());

  const struct {
    const char* name;
    std::function<void()> set;
  } queries[] = {
      {"the month", [] {}},
      {"a period within it",
       [this] { control<DateRange>("hmDate")->setPeriod(QDate(2026, 12, 3), QDate(2026, 12, 5)); }},
      {"a means", [this] { control<CodeCombo>("cboType")->setCurrentIndex(2); }},
      {"a detail of the means",
       [this] {
         control<CodeCombo>("cboType")->setCurrentIndex(2);
         control<CodeCombo>("cboSubcode")->selectCode(1);
       }},
      {"cash",
       [this] {
         control<CodeCombo>("cboType")->setCurrentIndex(1);
         control<CodeCombo>("cboSubcode")->selectCode(1);
       }},
      {"text within the account", [this] { control<QComboBox>("cmbAcnt")->setEditText("식대"); }},
      {"text within the description",
       [this] { control<TextField>("HCTxtDetail")->setText("o'n"); }},
      {"incomes only",
       [this] { QTest::mouseClick(control<QRadioButton>("optGubun(0)"), Qt::LeftButton); }},
      {"outlays only",
       [this] { QTest::mouseClick(control<QRadioButton>("optGubun(1)"), Qt::LeftButton); }},
  };
  QString text;
  for (const auto& q : queries) {
    defaults();
    q.set();
    click(QStringLiteral("btnQuery"));
    text += QStringLiteral("# ") + QString::fromUtf8(q.name) + QLatin1Char('\n') + csv();
    if (&q == queries) WindowDriver::shot(window, QStringLiteral("cash_book_month"));
  }
  EXPECT_TRUE(MatchesGolden(QStringLiteral(CASH_BOOK_GOLDEN_DIR "/cash_book_query.csv"), text));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(CashBookListTest, AnEntryWithQuotesIsStoredListedAndFound) {
  entry("2026-12-02", 1, 1, QStringLiteral("식대"), QStringLiteral("점심"), 0, 9000);
  ASSERT_TRUE(openCashBook());
  then(choose(0));  // one account matches
  enter(3, kColAcnt, QStringLiteral("'s"));
  typeText(QStringLiteral("O'Neil \"급행\""));
  key(Qt::Key_Return);
  EXPECT_EQ(stored().value(1), QStringLiteral("2026-12-12|1|1|사장's 경비|O'Neil \"급행\"|0|0"));

  // Typed into the filters, as the user types them.
  auto* account = control<QComboBox>("cmbAcnt");
  account->setFocus();
  typeText(QStringLiteral("'s"));
  auto* detail = control<TextField>("HCTxtDetail");
  detail->setFocus();
  typeText(QStringLiteral("o'neil \""));
  key(Qt::Key_F5);
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(row(2).mid(kColAcnt - 1, 2),
            (QStringList{QStringLiteral("사장's 경비"), QStringLiteral("O'Neil \"급행\"")}));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(CashBookListTest, AFailedReadIsOneBoxAndNoEntriesWithoutTheEmptyNotice) {
  entry("2026-11-30", 1, 1, QStringLiteral("이자수입"), QStringLiteral("지난달"), 7000, 0);
  entry("2026-12-02", 1, 1, QStringLiteral("식대"), QStringLiteral("점심"), 0, 9000);
  ASSERT_TRUE(openCashBook());
  ASSERT_EQ(rows(), 3);
  seam.clear();
  // The entries cannot be read; the balance before the period still can.
  ExecuteSQL(QStringLiteral("ALTER TABLE cashbook RENAME COLUMN detail TO detail_other"));
  key(Qt::Key_F5);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.notices.isEmpty());
  // The carried-forward row and the new entry row, nothing half-listed.
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(grid()->sheet().displayText(1, kColBalance), QStringLiteral("7,000"));
  EXPECT_EQ(grid()->sheet().text(2, kColKey), QString());
  EXPECT_EQ(txLevel(), 0);
}

TEST_F(CashBookListTest, TheMenuOpensItPrintsExportsAndKeepsItsPlaceAndColumns) {
  entry("2026-12-02", 1, 1, QStringLiteral("식대"), QStringLiteral("점심"), 0, 9000);
  ASSERT_TRUE(openCashBook());
  EXPECT_TRUE(main->MenuAction(QStringLiteral("mnuCash"))->isEnabled());
  EXPECT_TRUE(main->ToolbarAction(9)->isEnabled());
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  ASSERT_TRUE(frame);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("경비 입출 관리"));
  WindowDriver::shot(frame, QStringLiteral("cash_book"));
  EXPECT_EQ(frame->y(), 0);
  // Centred across the client area, or at its left when wider.
  EXPECT_EQ(frame->x(), qMax(0, (main->mdiArea()->viewport()->width() - frame->width()) / 2));
  // The report window is there: the list button opens it.
  EXPECT_TRUE(control<CommandButton>("btnList")->isEnabled());
  // The toolbar's button brings the same window forward.
  main->RunToolbarCommand(9);
  EXPECT_EQ(FindForm(QStringLiteral("FrmSlip_inout")), window.data());

  // F6: the account manager with every account.
  then([](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmAcnt_sel"));
    EXPECT_EQ(WindowDriver::gridRows(d), 4);
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  key(Qt::Key_F6);

  // F8 prints the grid with its period (the preview writes a PDF here).
  const QString pdf = dir->filePath(QStringLiteral("cashbook.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  key(Qt::Key_F8);
  SpreadPrinter::setPdfOutput(QString());
  const QString printed = WindowDriver::printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("경비입출현황"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("(검색기간:2026-12-01~2026-12-31)")));
  EXPECT_TRUE(printed.contains(QStringLiteral("[전기이월]")));
  EXPECT_TRUE(printed.contains(QStringLiteral("9,000")));

  // F7 exports after the question and opens the file.
  seam.answer(vbYes);
  key(Qt::Key_F7);
  ASSERT_EQ(seam.documents.size(), 1);
  EXPECT_TRUE(seam.documents[0].endsWith(QStringLiteral(".xlsx")));
  EXPECT_TRUE(QFile::exists(seam.documents[0]));

  // The user moves, sizes and widens a column; the next opening has them.
  const QRect place(20, 30, 900, 560);
  frame->setGeometry(place);
  QHeaderView* header = grid()->findChild<QHeaderView*>();
  ASSERT_EQ(header->orientation(), Qt::Horizontal);
  header->resizeSection(kColDetail - 1, 200);
  const double width = grid()->sheet().columnWidth(kColDetail);
  EXPECT_NE(width, 36.5);
  closeCashBook();
  EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmSlip_inout")));
  ASSERT_TRUE(openCashBook());
  EXPECT_EQ(window->parentWidget()->geometry(), place);
  EXPECT_NEAR(grid()->sheet().columnWidth(kColDetail), width, 1e-6);
  EXPECT_NEAR(totals()->sheet().columnWidth(kColDetail), width, 1e-6);
}

}  // namespace
