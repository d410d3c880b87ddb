#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "app/windows.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/TickList.h"
#include "common/ui/form_preset.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "documents/taxinvoices/ui/FrmPrn_tax.h"
#include "documents/taxinvoices/ui/FrmPrn_taxopt.h"
#include "main_window_start.h"
#include "print_qstring.h"
#include "printing/printers.h"
#include "test_database.h"
#include "tests/printing/recorded_output.h"

namespace {

// The tax-invoice window as the menu opens it, with two customers and
// their May lines, one printer installed and every print kept as recorded.
class TaxWindowTest : public MenuWindowTest<FrmPrn_tax> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    for (const auto& [code, name] : {std::pair{"C1", "가나상사"}, std::pair{"C2", "다라유통"}})
      ExecOrThrow(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part,"
                                 " compsn) VALUES (?, 1, ?, ?, 1, '211-11-11111')"),
                  {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(name)});
    ExecOrThrow(
        QStringLiteral("INSERT INTO product_m (code, name, norm, unit)"
                       " VALUES ('P1', '볼펜', '0.5mm', '자루')"));
    addSale("A1", "C1", "2026-05-02", 2, 1000);
    addSale("A2", "C1", "2026-05-03", 1, 500);
    addSale("A3", "C1", "2026-05-09", 3, 1000);
    addSale("B1", "C2", "2026-05-02", 4, 500);
    seam.printers = {QStringLiteral("사무실")};
    seam.defaultPrinter = QStringLiteral("사무실");
    seam.clock = QDateTime(QDate(2026, 6, 10), QTime(10, 0));
    output = std::make_unique<RecordedOutput>();
  }
  void TearDown() override {
    output.reset();
    MenuWindowTest::TearDown();
  }

  static void addSale(const char* code, const char* ccode, const char* date, double qnt,
                      double price) {
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm,"
                               " qnt, price, amount, tax, total, dealdate, tcode)"
                               " VALUES (?, 1, ?, 1, 'P1', '볼펜', '0.5mm', ?, ?, ?, ?, ?, ?, 1)"),
                {QString::fromUtf8(code), QString::fromUtf8(ccode), qnt, price, qnt * price,
                 qnt * price / 10, qnt * price * 1.1, QString::fromUtf8(date)});
  }
  static QString linkOf(const char* code) {
    return GetSQLValue(QStringLiteral("SELECT taxlistno FROM sale WHERE code = ?"),
                       {QString::fromUtf8(code)})
        .toString();
  }

  FrmPrn_tax* openTax() {
    return openFromMenu(QStringLiteral("mnuTax"), QStringLiteral("FrmPrn_tax"));
  }
  // The period in the grouping, then 조회 (with 발행내역 as asked): May's
  // lines, or the invoices issued up to today.
  void list(int grouping, bool issued = false) {
    auto* period = window->findChild<QObject*>(QStringLiteral("hmDate"));
    period->setProperty("StartDate", QStringLiteral("2026-05-01"));
    period->setProperty("EndDate",
                        issued ? QStringLiteral("2026-06-30") : QStringLiteral("2026-05-31"));
    auto* reprint = window->findChild<QCheckBox*>(QStringLiteral("chkRePrn"));
    if (reprint->isChecked() != issued) QTest::mouseClick(reprint, Qt::LeftButton);
    if (!issued)
      QTest::mouseClick(
          window->findChild<QRadioButton*>(QStringLiteral("optPrnType(%1)").arg(grouping)),
          Qt::LeftButton);
    click(QStringLiteral("btnQuery"));
  }
  void tickAll() { QTest::mouseClick(window->ticks()->allBox(), Qt::LeftButton); }
  static User options(const char* button) {
    return [button](QDialog* d) {
      EXPECT_EQ(d->objectName(), QStringLiteral("FrmPrn_taxopt"));
      WindowDriver::click(d, QLatin1String(button));
    };
  }

  std::unique_ptr<RecordedOutput> output;
};

// From the menu, per line: the proposed numbers, one invoice per customer
// issued and printed as its own job, the list then empty; in 발행내역 one
// ticked line of the three-line invoice deletes it whole and all three
// lines are back in the unissued list.
TEST_F(TaxWindowTest, IssuePrintAndDeleteAWholeInvoice) {
  ASSERT_TRUE(openTax());
  list(1);
  EXPECT_EQ(rows(), 6);  // four lines, C1's subtotal, the total
  EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("htTaxSn"))->property("text"), "000001");
  WindowDriver::shot(window, QStringLiteral("FrmPrn_tax"));
  tickAll();
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  ASSERT_EQ(output->delivered.size(), 2u);
  EXPECT_EQ(output->delivered[0].printer, QStringLiteral("사무실"));
  EXPECT_EQ(linkOf("A1"), "260502000001");
  EXPECT_EQ(linkOf("A3"), "260502000001");
  EXPECT_EQ(linkOf("B1"), "260502000002");
  EXPECT_EQ(rows(), 0);

  list(1, true);
  EXPECT_EQ(rows(), 6);  // four lines, the three-line invoice's subtotal, the total
  WindowDriver::shot(window, QStringLiteral("FrmPrn_tax_issued"));
  clickCell(2, kTxItem);
  key(Qt::Key_Space);
  ASSERT_EQ(window->ticks()->count(), 1);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("발행내역 자료를 삭제하였습니다.")));
  EXPECT_EQ(linkOf("A1"), "");
  EXPECT_EQ(linkOf("A2"), "");
  EXPECT_EQ(linkOf("A3"), "");
  EXPECT_EQ(linkOf("B1"), "260502000002");
  list(1);
  EXPECT_EQ(rows(), 4);  // one customer's three lines and the total
}

// The seal's file moved away after a print: the next print leaves the seal
// off, says so once and prints the invoices, where the window used to keep
// the path it had seen and fail on the picture it no longer found.
TEST_F(TaxWindowTest, ASealMovedAwayIsLeftOffAndTheInvoicesPrint) {
  const QString seal = dir->filePath(QStringLiteral("도장.png"));
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(seal));
  ASSERT_TRUE(WriteSetting(Setting::TaxBillSealPath, seal));
  const auto seals = [](const PrintedJob& job) {
    int n = 0;
    for (const PrintedPage& page : job.pages)
      for (const PrintOp& op : page.ops) n += op.kind == PrintOp::Kind::Picture;
    return n;
  };
  ASSERT_TRUE(openTax());
  list(1);
  clickCell(1, kTxItem);
  key(Qt::Key_Space);
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
  ASSERT_EQ(output->delivered.size(), 1u);
  EXPECT_GT(seals(output->delivered[0]), 0);

  ASSERT_TRUE(QFile::remove(seal));
  tickAll();
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join("|").toStdString();
  EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("도장 없이 인쇄합니다")))
      << seam.boxes[0].text.toStdString();
  ASSERT_EQ(output->delivered.size(), 3u);  // one job an invoice
  EXPECT_EQ(seals(output->delivered[1]), 0);
  EXPECT_EQ(seals(output->delivered[2]), 0);
  EXPECT_EQ(rows(), 0);
}

// Opened for the invoices written directly, the issued list is for
// printing only: F4 asks nothing and deletes nothing.
TEST_F(TaxWindowTest, DirectInvoicesAreNotDeletedHere) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO taxlist_m (code, taxsn, ocode, part, immd, ccode,"
                     " issuedate) VALUES ('260503019001', 1, 1, 1, 1, 'C1', '2026-05-03')"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, amount, tax)"
                     " VALUES ('260503019001', 1, '2026-05-03', '용역', 1000, 100)"));
  ASSERT_TRUE(openTax());
  window->setImmdMode(1);
  list(0, true);
  ASSERT_EQ(rows(), 1 + 1);
  tickAll();
  key(Qt::Key_F4);
  EXPECT_TRUE(seam.boxes.isEmpty());
  EXPECT_EQ(CountRows(QStringLiteral("taxlist_m")), 1);
}

// No printer installed: nothing is issued, even without printing; the
// lines stay unissued and listed.
TEST_F(TaxWindowTest, NoPrinterIssuesNothing) {
  seam.printers.clear();
  seam.defaultPrinter.clear();
  ForgetCurrentPrinter();
  ASSERT_TRUE(openTax());
  for (const char* button : {"btnPrint", "btnIgnorePrint"}) {
    list(0);
    const int listed = rows();
    tickAll();
    then(options(button));
    click(QStringLiteral("btnPrint"));
    EXPECT_EQ(rows(), listed) << button;
  }
  EXPECT_EQ(seam.boxTexts(),
            QStringList(2, QStringLiteral("시스템에 설치된 프린터를 찾을 수 없습니다.")));
  EXPECT_EQ(CountRows(QStringLiteral("taxlist_m")), 0);
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code FROM sale WHERE taxlistno <> ''")), "");
}

// As the sales slip editor hands it a day and a customer: it lists that
// day's taxable lines of the customer as one row, ticks it and issues.
TEST_F(TaxWindowTest, HandedASlipItListsTicksAndIssues) {
  startMain();
  then(options("btnIgnorePrint"));
  QPointer<QWidget> form = ReopenForm(QStringLiteral("FrmPrn_tax"));
  ASSERT_TRUE(form);
  ASSERT_TRUE(qobject_cast<FormBase*>(form)->takePreset(
      {.customer = FormPreset::Customer{QStringLiteral("가나상사"), QStringLiteral("C1")},
       .period = std::make_pair(QStringLiteral("2026-05-02"), QStringLiteral("2026-05-02")),
       .automatic = true}));
  ShowChildForm(form);
  QApplication::processEvents();
  EXPECT_TRUE(output->delivered.empty());
  EXPECT_EQ(linkOf("A1"), "260502000001");
  EXPECT_EQ(linkOf("A2"), "");
  EXPECT_EQ(linkOf("B1"), "");
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT pname FROM taxlist_d")).toString(), "볼펜(0.5mm)");
  if (form) CloseChildForm(form);
  WindowDriver::flushDeletes();
}

// The options dialog: opening it writes nothing; each button stores the
// fixed date and the business place as its row says and answers its
// result; a reprint hides what only issuing uses.
TEST_F(TaxWindowTest, TheOptionsButtons) {
  ASSERT_TRUE(WriteSetting(Setting::TaxBillBillType, QStringLiteral("아무거나")));
  struct Case {
    const char* button;
    int result;
    const char* place;
  };
  for (const Case& c :
       {Case{"btnClose", 0, ""}, Case{"btnPrint", 1, "1"}, Case{"btnIgnorePrint", 2, "1"}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(WriteSetting(Setting::TaxBillBPlace, QString()));
    ASSERT_TRUE(WriteSetting(Setting::TaxBillDateCust, QString()));
    FrmPrn_taxopt dialog;
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("optBillType(1)"))->isChecked());
    EXPECT_EQ(ReadSetting(Setting::TaxBillBillType), "아무거나");
    then([&](QDialog* d) {
      d->findChild<QCheckBox*>(QStringLiteral("chkPrnDateCust"))->setChecked(true);
      d->findChild<QCheckBox*>(QStringLiteral("chk_Phone"))->click();
      WindowDriver::click(d, QLatin1String(c.button));
    });
    ShowModal(&dialog);
    EXPECT_EQ(dialog.Result(), c.result);
    EXPECT_EQ(ReadSetting(Setting::TaxBillBPlace), QString::fromUtf8(c.place));
    EXPECT_EQ(ReadSetting(Setting::TaxBillDateCust), c.result == 0 ? "" : "2026-06-10");
    // A changed box is kept whatever the button.
    EXPECT_EQ(ReadSetting(Setting::TaxBillPhone), "1");
    ASSERT_TRUE(WriteSetting(Setting::TaxBillPhone, QStringLiteral("0")));
  }
  FrmPrn_taxopt reprint;
  reprint.hideIssueControls();
  then([](QDialog* d) {
    WindowDriver::shot(d, QStringLiteral("FrmPrn_taxopt_reprint"));
    for (const char* name : {"btnIgnorePrint", "chkVatDiv", "hcmbBPlace"})
      EXPECT_FALSE(d->findChild<QWidget*>(QLatin1String(name))->isVisible()) << name;
    WindowDriver::click(d, QStringLiteral("btnClose"));
  });
  ShowModal(&reprint);
}

// Another business place chosen in the options: the invoices record it and
// are numbered after that place's own, and the place is kept for the next
// issue even without printing.
TEST_F(TaxWindowTest, AnotherPlaceIsNumberedByItsOwnInvoices) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO office (code, compname, def_scode) VALUES (2, '지점', 1)"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part,"
                     " ccode, issuedate) VALUES ('260101009001', 41, 3, 7, 2, 1, 'C1',"
                     " '2026-01-05')"));
  ASSERT_TRUE(openTax());
  list(0);
  EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("htTaxSn"))->property("text"), "000001");
  tickAll();
  then([](QDialog* d) {
    d->findChild<CodeCombo*>(QStringLiteral("hcmbBPlace"))->selectCode(2);
    WindowDriver::click(d, QStringLiteral("btnIgnorePrint"));
  });
  click(QStringLiteral("btnPrint"));
  for (const auto& [column, numbers] :
       {std::pair{"taxsn", "42,43"}, std::pair{"bookno", "3,3"}, std::pair{"issueno", "8,9"}})
    EXPECT_EQ(JoinRows(QStringLiteral("SELECT %1 FROM taxlist_m WHERE ocode = 2"
                                      " AND code <> '260101009001' ORDER BY taxsn")
                           .arg(QLatin1String(column))),
              QString::fromUtf8(numbers))
        << column;
  EXPECT_EQ(ReadSetting(Setting::TaxBillBPlace), "2");
  EXPECT_TRUE(output->delivered.empty());
}

}  // namespace

// A remark typed into a row (a double click on 비고) prints on that
// customer's invoice only, Cancel in the box keeps the text, and F8
// exports the list after the question.
TEST_F(TaxWindowTest, ARowsRemarkPrintsOnItsInvoiceAndTheListExports) {
  ASSERT_TRUE(openTax());
  list(0);
  int c1 = 0;
  for (int r = 1; r <= rows(); ++r)
    if (row(r).value(kTxCustomer - 1).startsWith(QStringLiteral("C1"))) c1 = r;
  ASSERT_GT(c1, 0);
  const auto remark = [this](int r, const char* text) {
    then([text](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), QStringLiteral("세금계산서 비고입력"));
      if (text) {
        d->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))
            ->setPlainText(QString::fromUtf8(text));
        WindowDriver::click(d, QStringLiteral("btnOK"));
      } else {
        WindowDriver::click(d, QStringLiteral("btnCancel"));
      }
    });
    grid()->setActiveCell(r, kTxRemark);
    const QPoint at = grid()->cellRect(r, kTxRemark).center();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
  };
  remark(c1, "5월분 정산");
  remark(c1, nullptr);
  EXPECT_EQ(row(c1).value(kTxRemark - 1), QStringLiteral("5월분 정산"));

  seam.answer(vbYes);
  key(Qt::Key_F8);
  ASSERT_EQ(seam.documents.size(), 1);
  EXPECT_TRUE(seam.documents[0].endsWith(QStringLiteral(".xlsx")));
  EXPECT_TRUE(QFile::exists(seam.documents[0]));

  tickAll();
  then(options("btnPrint"));
  click(QStringLiteral("btnPrint"));
  ASSERT_EQ(output->delivered.size(), 2u);
  const auto printed = [](const PrintedJob& job, const QString& text) {
    for (const PrintedPage& page : job.pages)
      for (const PrintOp& op : page.ops)
        if (op.kind == PrintOp::Kind::Text && op.text.contains(text)) return true;
    return false;
  };
  // The invoices print in the list's order: C1's first.
  EXPECT_TRUE(printed(output->delivered[0], QStringLiteral("5월분 정산")));
  EXPECT_TRUE(printed(output->delivered[0], QStringLiteral("가나상사")));
  EXPECT_FALSE(printed(output->delivered[1], QStringLiteral("5월분 정산")));
}
