/*
 * Prints one invoice of customer C1 through the painting layer into a PDF in the test directory,
 * then reads the file back to check the page size, where each figure of the supply amount lands,
 * and how the blank-paper page compares with a stored picture. SetUp fills the office and customer
 * fields the invoice prints and points the print destination at that file. TearDown clears the
 * destination and the output factory. Each test writes its settings before calling printInvoice,
 * because printInvoice reads the print options when it runs.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "core/settings_table.h"
#include "documents/taxinvoices/tax_print.h"
#include "pdf_layout.h"
#include "platform/ui/print_destination.h"
#include "print_qstring.h"
#include "printing/print_output.h"
#include "printing/printers.h"
#include "printing/ui/qt_print_output.h"
#include "tests/documents/taxinvoices/tax_fixture.h"

namespace {

constexpr double kMmPerInch = 25.4;
// Applies both to the page sizes and to the word positions read from the PDF.
constexpr double kTolerance = 0.5;  // mm

// Invoices printed through the painting layer into one PDF file.
class TaxPdfTest : public TaxInvoiceTest {
 protected:
  void SetUp() override {
    TaxInvoiceTest::SetUp();
    InstallPrintOutput();
    ForgetCurrentPrinter();
    pdf = dir->filePath(QStringLiteral("print.pdf"));
    PrintDestination::setPdfOutput(pdf);
    ExecOrThrow(QStringLiteral(
        "UPDATE office SET compname = '벨무어상사', compsn = '123-45-67890', ceoname = '홍길동',"
        " addr1 = '서울시 중구', status = '도소매', item = '문구' WHERE code = 1"));
    ExecOrThrow(
        QStringLiteral("UPDATE customer SET compsn = '211-11-11111', ceoname = '김대표'"
                       " WHERE code = 'C1'"));
  }
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    SetPrintOutputFactory({});
    ForgetCurrentPrinter();
    TaxInvoiceTest::TearDown();
  }

  // One invoice of C1 with two lines that make a supply of 1,234,567, as
  // the options dialog left the settings.
  bool printInvoice() {
    TaxPrint print;
    print.options = ReadTaxPrintOptions();
    print.reprint = true;
    EXPECT_TRUE(ReadDocumentParty(PartyTable::Office, 1, print.supplier));
    for (const double amount : {1000000.0, 234567.0}) {
      TaxPrintRow r;
      r.customer = QStringLiteral("C1 가나상사");
      r.issuedate = QStringLiteral("2026-06-10");
      r.serial = QStringLiteral("000012");
      r.book = QStringLiteral("001");
      r.issue = QStringLiteral("007");
      r.dealdate = QStringLiteral("2026-05-03");
      r.item = QStringLiteral("볼펜(0.5mm)");
      r.qnt = 1;
      r.price = amount;
      r.amount = amount;
      // The tax is rounded to whole units: the 234,567 line gets 23,457 rather than 23,456.7, and
      // its total is 257,024.
      r.tax = std::round(amount / 10);
      r.total = r.amount + r.tax;
      r.code = QStringLiteral("260503010001");
      print.rows.push_back(r);
    }
    return PrintTaxBill(print);
  }

  QString pdf;
};

// On A4, each figure of the supply amount in its digit cell, in both
// copies, moved by the margins.
TEST_F(TaxPdfTest, TheSupplyDigitsStandInTheirCells) {
  ASSERT_TRUE(WriteSetting(Setting::TaxBillMarginT, QStringLiteral("0.5")));
  ASSERT_TRUE(WriteSetting(Setting::TaxBillMarginL, QStringLiteral("0.3")));
  // Both paper styles must put the digits in the same cells. Each pass prints to the same file
  // again, so the single-page check looks at that pass's output only.
  for (const char* style : {"0", "1"}) {
    SCOPED_TRACE(style);
    ASSERT_TRUE(WriteSetting(Setting::TaxBillPaperStyle, QString::fromUtf8(style)));
    ASSERT_TRUE(printInvoice());
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
    const std::vector<PdfLayout::PageSize> pages = PdfLayout::PageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, 210, kTolerance);
    EXPECT_NEAR(pages[0].height, 297, kTolerance);
    const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
    const QString supply = QStringLiteral("1234567");
    for (const double copy : {0.0, 35.0}) {
      // The top position is summed in inches, with the margin setting divided by 2.54, and then
      // turned into millimetres. For the first copy this gives (14.7/6 + 0.5/2.54) * 25.4, about
      // 67.2 mm.
      const double top = ((copy + 14.7) / 6 + 0.5 / 2.54) * kMmPerInch;
      for (int i = 0; i < supply.size(); ++i) {
        // For the first digit this gives ((4 * 2.47 + 33) / 15 + 0.3/2.54) * 25.4, about 75.6 mm.
        // Each later digit sits about 4.2 mm further right.
        const double left = (((4 + i) * 2.47 + 33) / 15 + 0.3 / 2.54) * kMmPerInch;
        bool found = false;
        // A word counts only if its text and both coordinates match, so the same digit printed
        // elsewhere on the page cannot satisfy the check.
        for (const PdfLayout::Word& w : words)
          found = found || (w.text == supply.mid(i, 1) && std::abs(w.top - top) < kTolerance &&
                            std::abs(w.left - left) < kTolerance);
        EXPECT_TRUE(found) << "copy " << copy << " digit " << i;
      }
    }
  }
}

// The blank-paper style as a person sees it, against the committed
// picture; with BELMOOR_WRITE_REFERENCES set the picture is written anew,
// with BELMOOR_SHOT_DIR the page is left there to look at.
TEST_F(TaxPdfTest, TheBlankPaperPageLooksAsTheReference) {
  constexpr int kDpi = 100;
  ASSERT_TRUE(WriteSetting(Setting::TaxBillPaperStyle, QStringLiteral("1")));
  ASSERT_TRUE(WriteSetting(Setting::TaxBillPhone, QStringLiteral("1")));
  ASSERT_TRUE(printInvoice());
  const QImage page = PdfLayout::PageImage(pdf, 1, kDpi);
  ASSERT_FALSE(page.isNull());
  const QString shots = qEnvironmentVariable("BELMOOR_SHOT_DIR");
  // The saved picture is only for looking at. A failed save is ignored and does not fail the test.
  if (!shots.isEmpty() && QDir().mkpath(shots))
    page.save(QDir(shots).filePath(QStringLiteral("taxinvoice_blank.png")));
  const QString file = QDir(QStringLiteral(TAXINVOICE_TEST_DIR))
                           .filePath(QStringLiteral("reference/blank_paper.png"));
  // The reference is written before it is read, so in this mode the page is compared with itself
  // and the test passes.
  if (!qEnvironmentVariableIsEmpty("BELMOOR_WRITE_REFERENCES")) {
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(page.save(file));
  }
  const QImage reference(file);
  ASSERT_FALSE(reference.isNull()) << file.toStdString();
  EXPECT_LE(PdfLayout::ImageDifference(page, reference, 20), 0.0002);
}

}  // namespace
