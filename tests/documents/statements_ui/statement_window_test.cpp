#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "app/windows.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TickList.h"
#include "common/ui/form_preset.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "documents/statements/ui/FrmPrn_sale.h"
#include "documents/statements/ui/FrmPrn_saleopt.h"
#include "golden_csv.h"
#include "main_window_start.h"
#include "print_qstring.h"
#include "printing/printers.h"
#include "tests/documents/statements/statement_fixture.h"
#include "tests/printing/recorded_output.h"

using namespace statement_test;

namespace {

// The statement window as the menu opens it, on the statement rows, with
// one printer installed and every print kept as recorded.
class StatementWindowTest : public MenuWindowTest<FrmPrn_sale> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    AddStatementMasters();
    seam.printers = {QStringLiteral("사무실")};
    seam.defaultPrinter = QStringLiteral("사무실");
    output = std::make_unique<RecordedOutput>();
  }
  void TearDown() override {
    output.reset();
    MenuWindowTest::TearDown();
  }

  FrmPrn_sale* openStatements() {
    return openFromMenu(QStringLiteral("mnuSpecification"), QStringLiteral("FrmPrn_sale"));
  }
  // The period, then 조회 (with 발행내역 as asked).
  void list(const char* from, const char* to, bool issued = false) {
    auto* period = window->findChild<QObject*>(QStringLiteral("hmDate"));
    period->setProperty("StartDate", QString::fromUtf8(from));
    period->setProperty("EndDate", QString::fromUtf8(to));
    auto* reprint = window->findChild<QCheckBox*>(QStringLiteral("chkRePrn"));
    if (reprint->isChecked() != issued)
      QTest::mouseClick(reprint, Qt::LeftButton);
    else
      click(QStringLiteral("btnQuery"));
  }
  void doubleClick(int row, int col) {
    // A click on a cell brings it wholly into view first.
    grid()->setActiveCell(row, col);
    const QPoint at = grid()->cellRect(row, col).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
  }
  int ticked() const {
    return window->findChild<QLabel*>(QStringLiteral("lblCountRec"))->text().toInt();
  }
  // The user of the options dialog, who presses a button of it.
  static User options(const char* button) {
    return [button](QDialog* d) {
      EXPECT_EQ(d->objectName(), QStringLiteral("FrmPrn_saleopt"));
      WindowDriver::click(d, QLatin1String(button));
    };
  }
  // The May lines of C1 (two days) and C2, and an issued line.
  static void mayLines() {
    AddSale("A1", "C1", "2026-05-02", "P1", 25, 1000);
    AddSale("A2", "C1", "2026-05-03", "P2", 7, 500);
    AddSale("B1", "C2", "2026-05-02", "P1", 12, 1000);
    AddSale("X1", "C2", "2026-05-01", "P2", 1, 500, "260501009001");
  }

  std::unique_ptr<RecordedOutput> output;
};

// The list with its box columns: the quotient and remainder of the pieces
// per box, the counts as typed with 박스직접입력, hidden without box
// management; the subtotal of each customer and the total.
TEST_F(StatementWindowTest, TheListAndItsBoxColumns) {
  mayLines();
  ExecOrThrow(QStringLiteral("UPDATE sale SET boxqnt = 3, piceqnt = 4 WHERE code = 'A1'"));
  startMain();
  const struct {
    const char* golden;
    int boxUse;
    short boxInput;
  } cases[] = {
      {"list_without_boxes.csv", 0, 0},
      {"list_boxes.csv", 1, 0},
      {"list_boxes_typed.csv", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    g_nBoxUse = c.boxUse;
    g_bBoxInput = c.boxInput;
    ASSERT_TRUE(openStatements());
    list("2026-05-01", "2026-05-31");
    EXPECT_TRUE(MatchesGolden(
        QDir(QStringLiteral(STATEMENT_TEST_DIR)).filePath(QString::fromUtf8(c.golden)),
        SheetCsv(grid()->sheet())));
    if (c.boxUse == 1 && c.boxInput == 0) WindowDriver::shot(window, QStringLiteral("FrmPrn_sale"));
    click(QStringLiteral("btnClose"));
    WindowDriver::flushDeletes();
  }
}

// Ticking: a double click on a customer's merged cell ticks all its lines
// (a second one clears them), on a date the lines of that day; the count
// follows; the remark column opens the remark box instead.
TEST_F(StatementWindowTest, MergedBlocksTickTogetherAndTheRemarkColumnTakesARemark) {
  mayLines();
  ASSERT_TRUE(openStatements());
  list("2026-05-01", "2026-05-31");
  ASSERT_EQ(row(1).value(kStCode - 1), QStringLiteral("A1"));
  doubleClick(1, kStCustomer);
  EXPECT_EQ(ticked(), 2);
  EXPECT_EQ(window->ticks()->tickedRows(), (std::vector<int>{1, 2}));
  WindowDriver::shot(window, QStringLiteral("FrmPrn_sale_ticked"));
  doubleClick(2, kStCustomer);
  EXPECT_EQ(ticked(), 0);
  doubleClick(2, kStDate);
  EXPECT_EQ(window->ticks()->tickedRows(), (std::vector<int>{2}));

  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("거래명세표 비고입력"));
    auto* text = d->findChild<QPlainTextEdit*>();
    text->setFocus();
    WindowDriver::typeText(text, QStringLiteral("AM"));
    WindowDriver::click(d, QStringLiteral("btnOK"));
  });
  doubleClick(1, kStRemark);
  EXPECT_EQ(row(1).value(kStRemark - 1), QStringLiteral("AM"));
  EXPECT_EQ(ticked(), 1);
}

// From the menu: the ticked lines numbered one statement per customer and
// printed with the typed remark; the list then holds what is left to
// issue, 발행내역 the printed ones, whose numbers F4 takes back.
TEST_F(StatementWindowTest, PrintListReprintAndWithdraw) {
  mayLines();
  ASSERT_TRUE(WriteSetting(Setting::DealListPaperStyle, QStringLiteral("0")));
  ASSERT_TRUE(openStatements());
  list("2026-05-01", "2026-05-31");
  grid()->sheet().setText(1, kStRemark, QStringLiteral("오전배송"));
  QTest::mouseClick(window->ticks()->allBox(), Qt::LeftButton);
  ASSERT_EQ(ticked(), 3);
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  ASSERT_EQ(output->delivered.size(), 2u);
  EXPECT_EQ(output->delivered[0].printer, QStringLiteral("사무실"));
  const QStringList first = PageTexts(output->delivered[0].pages[0]);
  EXPECT_TRUE(first.contains(QStringLiteral("1 51 오전배송"))) << first.join("|").toStdString();
  EXPECT_EQ(NumberOf("A1"), QStringLiteral("260502000001"));
  EXPECT_EQ(NumberOf("A2"), QStringLiteral("260502000001"));
  EXPECT_EQ(NumberOf("B1"), QStringLiteral("260502000002"));
  EXPECT_EQ(rows(), 0);

  list("2026-05-01", "2026-05-31", true);
  // Four lines, the subtotal of the statement of two, the total.
  EXPECT_EQ(rows(), 6);
  WindowDriver::shot(window, QStringLiteral("FrmPrn_sale_issued"));
  QTest::mouseClick(window->ticks()->allBox(), Qt::LeftButton);
  // Reprinting issues nothing anew.
  then([](QDialog* d) {
    EXPECT_FALSE(static_cast<FrmPrn_saleopt*>(d)->btnIgnorePrint()->isVisible());
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  click(QStringLiteral("btnPrint"));

  clickCell(1, kStDate);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("발행내역 자료를 삭제하였습니다.")));
  EXPECT_EQ(NumberOf("A1"), QString());
  EXPECT_EQ(NumberOf("X1"), QString());
  EXPECT_EQ(rows(), 0);
}

// No printer to print on: the message before anything is numbered, the
// lines stay in the unissued list; "발행 넘김" needs none and numbers them.
// A printer refusing the job: one box, nothing reported as printed, the
// numbers stay and 발행내역 shows the truth.
TEST_F(StatementWindowTest, NoPrinterNumbersNothingARefusingOneLeavesTheLinesNumbered) {
  const struct {
    const char* what;
    QStringList printers;
    const char* defaultPrinter;
    const char* button;
    bool refuse;
    const char* box;  // empty: none; else the text or the procedure it names
    bool numbered;
  } cases[] = {
      {"no printer",
       {},
       "",
       "btnPrint",
       false,
       "시스템에 설치된 프린터를 찾을 수 없습니다.",
       false},
      {"the current printer gone",
       {QStringLiteral("창고")},
       "사무실",
       "btnPrint",
       false,
       "시스템에 설치된 프린터를 찾을 수 없습니다.",
       false},
      {"issued without printing", {}, "", "btnIgnorePrint", false, "", true},
      {"a refusing printer",
       {QStringLiteral("사무실")},
       "사무실",
       "btnPrint",
       true,
       "PrintDealList of Form FrmPrn_sale",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExecOrThrow(QStringLiteral("DELETE FROM sale"));
    seam.clear();
    mayLines();
    seam.printers = c.printers;
    seam.defaultPrinter = QString::fromUtf8(c.defaultPrinter);
    ForgetCurrentPrinter();
    output->refuse = c.refuse;
    ASSERT_TRUE(openStatements());
    list("2026-05-01", "2026-05-31");
    QTest::mouseClick(window->ticks()->allBox(), Qt::LeftButton);
    then(options(c.button));
    click(QStringLiteral("btnPrint"));
    const QString box = QString::fromUtf8(c.box);
    if (box.isEmpty()) {
      EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
    } else {
      ASSERT_EQ(seam.boxes.size(), 1);
      EXPECT_TRUE(seam.boxes[0].text.contains(box)) << seam.boxes[0].text.toStdString();
    }
    EXPECT_TRUE(output->delivered.empty());
    EXPECT_EQ(NumberOf("A1"), c.numbered ? QStringLiteral("260502000001") : QString());
    EXPECT_EQ(NumberOf("B1"), c.numbered ? QStringLiteral("260502000002") : QString());
    // The list shows what the database holds.
    EXPECT_EQ(rows() > 0, !c.numbered);
    list("2026-05-01", "2026-05-31", true);
    if (c.numbered) {
      EXPECT_EQ(row(1).value(kStNumber - 1), QStringLiteral("260502000001"));
    }
    EXPECT_EQ(row(c.numbered ? 4 : 1).value(kStNumber - 1), QStringLiteral("260501009001"));
    click(QStringLiteral("btnClose"));
    WindowDriver::flushDeletes();
  }
}

// The seal's file moved away after a print: the next print leaves the seal
// off, says so once and prints the statements, where it used to fail on
// the picture it no longer found.
TEST_F(StatementWindowTest, ASealMovedAwayIsLeftOffAndTheStatementsPrint) {
  mayLines();
  const QString seal = dir->filePath(QStringLiteral("도장.png"));
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(seal));
  ASSERT_TRUE(WriteSetting(Setting::DealListPaperStyle, QStringLiteral("0")));
  ASSERT_TRUE(WriteSetting(Setting::DealListSealPath, seal));
  const auto seals = [](const PrintedJob& job) {
    int n = 0;
    for (const PrintedPage& page : job.pages)
      for (const PrintOp& op : page.ops) n += op.kind == PrintOp::Kind::Picture;
    return n;
  };
  ASSERT_TRUE(openStatements());
  list("2026-05-01", "2026-05-31");
  doubleClick(1, kStCustomer);
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  ASSERT_EQ(output->delivered.size(), 1u);
  EXPECT_EQ(seals(output->delivered[0]), 2);  // both copies of the half sheet

  ASSERT_TRUE(QFile::remove(seal));
  QTest::mouseClick(window->ticks()->allBox(), Qt::LeftButton);
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("도장 없이 인쇄합니다")))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(seal));
  ASSERT_EQ(output->delivered.size(), 2u);
  EXPECT_EQ(seals(output->delivered[1]), 0);
  EXPECT_EQ(NumberOf("B1"), QStringLiteral("260502000002"));
  EXPECT_EQ(rows(), 0);
}

// As the sales slip editor opens it (F10): its day in both ends of the
// period, its customer, the automatic mode. The window lists, ticks all, prints,
// and closes once nothing is left; with nothing to issue it stays open.
TEST_F(StatementWindowTest, HandedASlipItListsPrintsAndCloses) {
  mayLines();
  AddSale("C9", "C1", "2026-05-04", "P2", 1, 500, "260504000001");
  startMain();
  const struct {
    const char* day;
    bool printed;
  } cases[] = {{"2026-05-02", true}, {"2026-05-04", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    output->delivered.clear();
    if (c.printed) then(options("btnPrint"));
    QPointer<QWidget> form = ReopenForm(QStringLiteral("FrmPrn_sale"));
    ASSERT_TRUE(form);
    const QString day = QString::fromUtf8(c.day);
    ASSERT_TRUE(qobject_cast<FormBase*>(form)->takePreset(
        {.customer = FormPreset::Customer{QStringLiteral("가나상사"), QStringLiteral("C1")},
         .period = std::make_pair(day, day),
         .automatic = true}));
    ShowChildForm(form);
    QApplication::processEvents();
    WindowDriver::flushDeletes();
    EXPECT_EQ(output->delivered.size(), c.printed ? 1u : 0u);
    EXPECT_EQ(form.isNull(), c.printed);
    if (form) CloseChildForm(form);
    WindowDriver::flushDeletes();
  }
  EXPECT_EQ(NumberOf("A1"), QStringLiteral("260502000001"));
  EXPECT_EQ(NumberOf("A2"), QString());  // another day
  EXPECT_EQ(NumberOf("B1"), QString());  // another customer
}

}  // namespace
