/*
 * Prints a card payment's receipt through PrnRcpt into a PDF file, then reads the file back with
 * PdfLayout to check the page size and where chosen texts land. SetUp brings the base fixture up
 * before routing print output to the PDF. TearDown clears the PDF destination and the output
 * factory before the base fixture tears down, so no later test prints into this file.
 */
#include <gtest/gtest.h>

#include "pdf_layout.h"
#include "platform/ui/print_destination.h"
#include "print_qstring.h"
#include "printing/print_output.h"
#include "printing/printers.h"
#include "printing/ui/qt_print_output.h"
#include "slips/pos/pos_receipt.h"
#include "tests/slips/pos/pos_fixture.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTolerance = 0.5;  // mm

class ReceiptPdfTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    InstallPrintOutput();
    ForgetCurrentPrinter();
    pdf = dir->filePath(QStringLiteral("receipt.pdf"));
    PrintDestination::setPdfOutput(pdf);
  }
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    SetPrintOutputFactory({});
    ForgetCurrentPrinter();
    PosTest::TearDown();
  }
  QString pdf;
};

// A card payment's receipt on the roll: 80 mm wide and as tall as its
// rows, each text where the grid puts it.
TEST_F(ReceiptPdfTest, ACardReceiptOnTheRoll) {
  PosReceipt r;
  r.kind = 3;
  r.office = ReadReceiptOffice();
  ASSERT_TRUE(r.office.has_value());
  r.userName = QStringLiteral("홍길동");
  r.saleTime = QStringLiteral("20051225 10:30:00");
  r.dealNo = QStringLiteral("05-08-25 01 0001");
  PosDeal deal = ringUp(QStringLiteral("C2"), {"P1", "P3"});
  r.lines = deal.lines;
  r.due = r.received = deal.total();
  r.card = deal.total();
  r.answer.cardNumber = QStringLiteral("4111222233334444");
  r.answer.approvalNo = QStringLiteral("12345678");
  r.answer.amount = QStringLiteral("2100    ");
  r.instalment = QStringLiteral("00");
  ASSERT_TRUE(PrnRcpt(r));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();

  const std::vector<PdfLayout::PageSize> pages = PdfLayout::PageSizes(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, 80, kTolerance);
  // The page is as tall as its rows: 44 rows at 6 per inch make 186.27 mm, plus 10 mm, about 196.3
  // mm.
  EXPECT_NEAR(pages[0].height, 44 / 6.0 * kMmPerInch + 10, kTolerance);

  const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
  struct Place {
    double row, col;
    const char* text;
  };
  for (const Place& p : {Place{12, 0, "*거래번호: 05-08-25 01 0001"}, Place{16, 0, "볼펜(0.7mm)"},
                         Place{32, 11, "4111-2222-3333-****"}, Place{43, 0, "주시기 바랍니다."}}) {
    SCOPED_TRACE(p.text);
    const PdfLayout::Word* found = nullptr;
    for (const PdfLayout::Word& w : words)
      if (w.text.trimmed() == QString::fromUtf8(p.text)) found = &w;
    ASSERT_TRUE(found);
    // Grid cells are 1/15 inch wide and 1/6 inch tall, so row 32, column 11 expects a left edge of
    // 18.63 mm and a top of 135.47 mm.
    EXPECT_NEAR(found->left, p.col / 15 * kMmPerInch, kTolerance);
    EXPECT_NEAR(found->top, p.row / 6 * kMmPerInch, kTolerance);
    EXPECT_LT(found->right, 80);
  }
  // No word may carry the card number's last four digits, which the receipt shows as ****.
  for (const PdfLayout::Word& w : words) EXPECT_FALSE(w.text.contains(QStringLiteral("4444")));
}

}  // namespace
