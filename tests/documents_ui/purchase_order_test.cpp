/*
 * Drives the purchase-order print dialog on a started main window. SetUp adds one supplier, an
 * order header and two order lines, then sends printing into a PDF in the test's directory.
 * printWith builds the dialog for that order and hands the user's steps to `then` before
 * ShowModal, so those steps act on the shown dialog. Each test reads the PDF's text back and
 * checks it together with the settings stored under Config.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include "common/ui/TextField.h"
#include "core/session.h"
#include "documents/ui/FrmPrn_OrdBookopt.h"
#include "main_window_start.h"
#include "pdf_layout.h"
#include "platform/settings_store.h"
#include "platform/ui/print_destination.h"
#include "printing/printers.h"
#include "printing/ui/qt_print_output.h"
#include "tests/business/rules_fixture.h"
#include "window_driver.h"

namespace {

// A purchase order of two lines to a supplier, printed through
// "발주서 발행" into a PDF and read back.
class PurchaseOrderPrintTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    startMain();
    InstallPrintOutput();
    ForgetCurrentPrinter();
    rules_test::addCustomer(QStringLiteral("S1"), 1, 0, 2, 0, QStringLiteral("대한문구"));
    // RETURNING yields the generated order number, which both detail rows and printWith use; the
    // header's bigo is the same text that printWith sets as the memo.
    ordno = GetSQLValue(QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode,"
                                       " orddate, deldate, ordtime, bigo) VALUES (0, 0, 1, 1,"
                                       " 'S1', '2026-12-10', '2026-12-18', '2612101030', '급함')"
                                       " RETURNING ordno"))
                .toInt();
    // Line amounts are 120 × 350 = 42,000 and 8 × 1,250 = 10,000, for a total of 52,000. These are
    // the figures the first test expects only on priced paper.
    ExecOrThrow(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt,"
                               " price) VALUES (?, 1, 'P1', '볼펜', '0.5mm', 120, 350),"
                               " (?, 2, '000000', '스테이플러심', '33호', 8, 1250)"),
                {ordno, ordno});
    pdf = dir->filePath(QStringLiteral("order.pdf"));
    // Prints land in this file rather than a preview, so the tests can read the paper back as
    // text.
    PrintDestination::setPdfOutput(pdf);
  }
  void TearDown() override {
    // Clearing the target keeps this test's PDF path from carrying into later tests.
    PrintDestination::setPdfOutput(QString());
    ProgramWindowTest::TearDown();
  }

  // The dialog as the order editor opens it; what the user does in it.
  void printWith(const std::function<void(QDialog*)>& user) {
    FrmPrn_OrdBookopt dialog(main);
    dialog.setOrdNo(ordno);
    dialog.setMemo(QStringLiteral("급함"));
    // The user's steps are queued before ShowModal blocks, so they run while the dialog is modal.
    then(user);
    ShowModal(&dialog);
  }
  static QString config(const QString& key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), key, QStringLiteral("missing"));
  }

  int ordno = 0;
  QString pdf;
};

// Without the tick the paper shows what is ordered and no price; with it
// the unit prices, the amounts and their total too. The reference typed is
// offered again for the next order; the memo prints and is never kept.
TEST_F(PurchaseOrderPrintTest, PricesPrintOnlyWhenTicked) {
  printWith([&](QDialog* d) {
    auto* reference = d->findChild<TextField*>(QStringLiteral("txtInput(0)"));
    reference->setFocus();
    WindowDriver::typeText(reference, QStringLiteral("김과장님"));
    QTest::keyClick(reference, Qt::Key_Return);
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkPrnPrice"))->isChecked());
    WindowDriver::shot(d, QStringLiteral("FrmPrn_OrdBookopt"));
    WindowDriver::press(d, Qt::Key_F7);
    // F7 prints but leaves the dialog open, which this visibility check confirms.
    EXPECT_TRUE(d->isVisible());
  });
  ASSERT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
  const QString plain = WindowDriver::printedText(pdf);
  EXPECT_TRUE(plain.contains(QStringLiteral("발주서"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("대한문구귀하"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("참조:김과장님"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("스테이플러심"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("급함"))) << plain.toStdString();
  // With the tick off, no price heading and none of the amounts 350, 42,000, 10,000 or 52,000 may
  // appear.
  for (const char* price : {"단가", "금액", "350", "42,000", "10,000", "52,000"})
    EXPECT_FALSE(plain.contains(QString::fromUtf8(price))) << price;
  EXPECT_EQ(config(QStringLiteral("발주서_참조")), QStringLiteral("김과장님"));

  // Removing the first PDF ensures the priced text below comes only from the second print.
  QFile::remove(pdf);
  printWith([&](QDialog* d) {
    EXPECT_EQ(d->findChild<TextField*>(QStringLiteral("txtInput(0)"))->text(),
              QStringLiteral("김과장님"));
    QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkPrnPrice")), Qt::LeftButton);
    WindowDriver::click(d, QStringLiteral("btnPrint"));
  });
  const QString priced = WindowDriver::printedText(pdf);
  for (const char* price : {"단가", "금액", "350", "42,000", "10,000", "52,000"})
    EXPECT_TRUE(priced.contains(QString::fromUtf8(price))) << price << priced.toStdString();
  EXPECT_EQ(config(QStringLiteral("발주서_단가인쇄")), QStringLiteral("1"));
  const QString shots = qEnvironmentVariable("BELMOOR_SHOT_DIR");
  if (!shots.isEmpty())
    PdfLayout::PageImage(pdf, 1, 100)
        .save(QDir(shots).filePath(QStringLiteral("purchase_order.png")));
  // A fresh dialog shows the second input empty: only the reference in input 0 is offered again.
  FrmPrn_OrdBookopt next(main);
  EXPECT_EQ(next.findChild<TextField*>(QStringLiteral("txtInput(1)"))->text(), QString());
}

// An order deleted meanwhile prints nothing and says why, once.
TEST_F(PurchaseOrderPrintTest, AnOrderThatIsGoneIsToldAndNothingPrints) {
  // The header is gone before the dialog opens, so printing finds no order to print.
  ExecOrThrow(QStringLiteral("DELETE FROM ordbook_m WHERE ordno = ?"), {ordno});
  printWith([&](QDialog* d) { WindowDriver::press(d, Qt::Key_F7); });
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxTexts().first().contains(QStringLiteral("출력할 자료가 없습니다")))
      << seam.boxTexts().first().toStdString();
  // The absence of the PDF shows that nothing reached the printer.
  EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
