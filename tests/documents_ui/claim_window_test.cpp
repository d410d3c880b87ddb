#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "app/windows.h"
#include "common/ui/DateRange.h"
#include "common/ui/TextField.h"
#include "core/database.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "documents/ui/FrmPrn_bill.h"
#include "golden_csv.h"
#include "main_window_start.h"
#include "pdf_layout.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"
#include "preview_watch.h"
#include "print_qstring.h"
#include "printing/printers.h"
#include "test_database.h"
#include "tests/documents/claim_fixture.h"
#include "window_driver.h"

using namespace claim_test;

namespace {

const QDir kHere(QStringLiteral(CLAIM_TEST_DIR));

class ClaimWindowTest : public MenuWindowTest<FrmPrn_bill> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    makeBusiness();
    ForgetCurrentPrinter();
    pdf = dir->filePath(QStringLiteral("bills.pdf"));
    PrintDestination::setPdfOutput(pdf);
  }
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    MenuWindowTest::TearDown();
  }

  FrmPrn_bill* openBills() {
    return openFromMenu(QStringLiteral("mnubill"), QStringLiteral("FrmPrn_bill"));
  }
  DateRange* period() const { return window->findChild<DateRange*>(QStringLiteral("hmDate")); }
  void setPeriod(const QString& from, const QString& to) {
    ASSERT_TRUE(period()->setStartDate(from));
    ASSERT_TRUE(period()->setEndDate(to));
  }
  // A key of the window, and what the event loop does before the next one.
  void press(int key) {
    WindowDriver::press(window, key);
    QCoreApplication::processEvents();
  }
  // The period of the fixture, queried with F5.
  void query() {
    setPeriod(kFrom, kTo);
    press(Qt::Key_F5);
  }
  // Space on the customer's row, as a user ticks it from the keyboard.
  void tick(int row) {
    grid()->setActiveCell(row, 3);
    QTest::keyClick(grid()->viewport(), Qt::Key_Space);
  }
  QString count() const {
    return window->findChild<QLabel*>(QStringLiteral("lblCountRec"))->text();
  }
  static QString ticked() {
    QStringList codes;
    Recordset rs;
    OpenRecordsetOn(g_oRptConn.get(), rs,
                    QStringLiteral("SELECT code FROM tmp_customer WHERE sel = 1 ORDER BY code"));
    for (; !rs.atEnd(); rs.moveNext()) codes << rs.text(0);
    return codes.join(QLatin1Char(','));
  }

  QString pdf;
};

// The list of the fixture's period as the user sees it: one row per
// customer with its sums and the balance, the bold total row last.
TEST_F(ClaimWindowTest, TheListOfAPeriodAsTheGoldenFile) {
  ASSERT_TRUE(openBills());
  query();
  EXPECT_TRUE(
      MatchesGolden(kHere.filePath(QStringLiteral("claim_list.csv")), SheetCsv(grid()->sheet())));
  EXPECT_TRUE(grid()->sheet().isBold(rows(), 3));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  WindowDriver::shot(window, QStringLiteral("FrmPrn_bill"));
}

// Every tick reaches the count and the customer's `sel`; 전체선택 ticks the
// customers and never the total row, and unticking all brings back 0.
TEST_F(ClaimWindowTest, TicksCountAndMarkTheCustomers) {
  ASSERT_TRUE(openBills());
  query();
  ASSERT_EQ(rows(), 3);
  tick(2);
  EXPECT_EQ(count(), QStringLiteral("1"));
  EXPECT_EQ(ticked(), QStringLiteral("C3"));
  auto* all = window->findChild<QCheckBox*>(QStringLiteral("chkAllSel"));
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_EQ(count(), QStringLiteral("2"));
  EXPECT_EQ(ticked(), QStringLiteral("C1,C3"));
  EXPECT_FALSE(grid()->sheet().isChecked(3, 1));
  QTest::mouseClick(all, Qt::LeftButton);
  EXPECT_EQ(count(), QStringLiteral("0"));
  EXPECT_EQ(ticked(), QString());

  // A new query starts with nothing ticked.
  tick(1);
  press(Qt::Key_F5);
  EXPECT_EQ(count(), QStringLiteral("0"));
  EXPECT_EQ(ticked(), QString());
}

// F7 with nothing ticked says so and prints nothing.
TEST_F(ClaimWindowTest, PrintingWithNothingTickedSaysSo) {
  ASSERT_TRUE(openBills());
  query();
  press(Qt::Key_F7);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("발행할 자료가 선택되지 않았습니다.")});
  EXPECT_FALSE(QFile::exists(pdf));
}

// The printed statements read back from paper: the ticked customers only,
// in the list's order, each with the period of the list and the note.
TEST_F(ClaimWindowTest, PrintsTheTickedCustomersStatements) {
  ASSERT_TRUE(openBills());
  query();
  auto* note = window->findChild<TextField*>(QStringLiteral("txtMent"));
  note->setFocus();
  note->selectAll();
  WindowDriver::typeText(note, QStringLiteral("국민은행 123-45-678 벨무어"));
  tick(2);
  tick(1);
  press(Qt::Key_F7);
  ASSERT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();

  const QString printed = WindowDriver::printedText(pdf);
  const int first = printed.indexOf(QStringLiteral("가나상사귀하"));
  const int second = printed.indexOf(QStringLiteral("마바유통귀하"));
  ASSERT_GE(first, 0) << printed.toStdString();
  EXPECT_GT(second, first);
  EXPECT_FALSE(printed.contains(QStringLiteral("숨김상사")));
  EXPECT_EQ(printed.count(QStringLiteral("기간:2024년05월10일-2024년05월31일")), 2);
  EXPECT_EQ(printed.count(QStringLiteral("국민은행123-45-678벨무어")), 2);
  EXPECT_TRUE(printed.contains(QStringLiteral("볼'펜(0.5mm)")));
  // Row for row what the list shows: C1's carry, its balance after all.
  EXPECT_TRUE(printed.contains(QStringLiteral("[전기이월]90,000")));
  EXPECT_TRUE(printed.contains(QStringLiteral("57,000")));
  EXPECT_EQ(PdfLayout::PageSizes(pdf).size(), 2u);

  constexpr int kDpi = 100;
  const QImage page = PdfLayout::PageImage(pdf, 1, kDpi);
  ASSERT_FALSE(page.isNull());
  const QString reference = kHere.filePath(QStringLiteral("reference/claim_statement.png"));
  if (!qEnvironmentVariableIsEmpty("BELMOOR_WRITE_REFERENCES")) {
    QDir().mkpath(QFileInfo(reference).path());
    ASSERT_TRUE(page.save(reference));
  }
  const QImage expected(reference);
  ASSERT_FALSE(expected.isNull()) << reference.toStdString();
  EXPECT_LE(PdfLayout::ImageDifference(page, expected, 20), 0.0002);
}

// F7 opens the preview (no PDF set) with a page per ticked statement; the
// ticked rows stand out in the list.
TEST_F(ClaimWindowTest, TheStatementsOpenInThePreview) {
  PrintDestination::setPdfOutput(QString());
  ASSERT_TRUE(openBills());
  query();
  tick(1);
  tick(2);
  WindowDriver::shot(window, QStringLiteral("FrmPrn_bill_ticked"));
  PreviewWatch preview(QStringLiteral("FrmPrn_bill_preview"));
  press(Qt::Key_F7);
  EXPECT_EQ(preview.pages, 2);
  EXPECT_EQ(preview.title, QStringLiteral("청구서"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(grid()->sheet().backColor(1, 4), sheet::rgb(254, 255, 186));
}

// The statements print the period of the list shown, not one typed since.
TEST_F(ClaimWindowTest, APeriodChangedAfterTheQueryPrintsTheQueriedPeriod) {
  ASSERT_TRUE(openBills());
  query();
  tick(1);
  setPeriod(QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"));
  press(Qt::Key_F7);
  const QString printed = WindowDriver::printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("기간:2024년05월10일-2024년05월31일")))
      << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("2024년06월")));
}

// A period with an open end is refused before anything is built.
TEST_F(ClaimWindowTest, APeriodWithoutItsStartIsRefused) {
  ASSERT_TRUE(openBills());
  setPeriod(QString(), kTo);
  press(Qt::Key_F5);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("[기간]은(는) 필수 입력 사항입니다.")});
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(
      GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT COUNT(*) FROM tmp_customer")).toInt(),
      0);
}

// A build that fails: one box, an empty list, and F7 has nothing to print.
TEST_F(ClaimWindowTest, AFailedBuildLeavesNothingToPrint) {
  ASSERT_TRUE(openBills());
  query();
  tick(1);
  ASSERT_TRUE(RefuseWrites(QStringLiteral("billlist"), QStringLiteral("INSERT"),
                           QStringLiteral("disk full"), g_oRptConn.get()));
  seam.clear();
  press(Qt::Key_F5);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("CreateReport")));
  EXPECT_EQ(rows(), 0);
  seam.clear();
  press(Qt::Key_F7);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("발행할 자료가 선택되지 않았습니다.")});
  EXPECT_FALSE(QFile::exists(pdf));
}

// The options are saved when the user changes them, never while the window
// opens; the note keeps its sample text until one is written.
TEST_F(ClaimWindowTest, OptionsAreSavedWhenChanged) {
  ASSERT_TRUE(openBills());
  auto* note = window->findChild<TextField*>(QStringLiteral("txtMent"));
  EXPECT_EQ(note->text(), FrmPrn_bill::SampleNote());
  const auto stored = [](const char* key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), QString::fromUtf8(key),
                      QStringLiteral("(none)"));
  };
  EXPECT_EQ(stored("청구서_일별집계"), QStringLiteral("(none)"));
  EXPECT_EQ(stored("청구서_멘트"), QStringLiteral("(none)"));

  setPeriod(kFrom, kTo);
  QTest::mouseClick(window->findChild<QCheckBox*>(QStringLiteral("chkDailySum")), Qt::LeftButton);
  EXPECT_EQ(stored("청구서_일별집계"), QStringLiteral("1"));
  EXPECT_EQ(stored("청구서_명세표발행분"), QStringLiteral("0"));
  EXPECT_EQ(rows(), 3);  // the change queried at once
  note->setFocus();
  note->selectAll();
  WindowDriver::typeText(note, QStringLiteral("ok"));
  EXPECT_EQ(stored("청구서_멘트"), QStringLiteral("ok"));

  click(QStringLiteral("btnClose"));
  WindowDriver::flushDeletes();
  // The window's tables go with it.
  EXPECT_EQ(
      GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT COUNT(*) FROM billlist")).toInt(), 0);
  ASSERT_TRUE(openBills());
  EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("chkDailySum"))->isChecked());
  EXPECT_EQ(window->findChild<TextField*>(QStringLiteral("txtMent"))->text(), QStringLiteral("ok"));
}

}  // namespace
