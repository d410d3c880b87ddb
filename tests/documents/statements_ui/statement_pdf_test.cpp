#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "core/settings_table.h"
#include "pdf_layout.h"
#include "platform/ui/print_destination.h"
#include "print_qstring.h"
#include "printing/print_settings.h"
#include "printing/printers.h"
#include "printing/ui/qt_print_output.h"
#include "tests/documents/statements/statement_fixture.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kTolerance = 0.5;  // mm

// Statements printed through the painting layer into one PDF file.
class StatementPdfTest : public StatementTest {
 protected:
  void SetUp() override {
    StatementTest::SetUp();
    InstallPrintOutput();
    ForgetCurrentPrinter();
    pdf = dir->filePath(QStringLiteral("print.pdf"));
    PrintDestination::setPdfOutput(pdf);
  }
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    SetPrintOutputFactory({});
    ForgetCurrentPrinter();
    StatementTest::TearDown();
  }

  // A two-line statement of C1 as the options dialog left the settings.
  bool printStyle(int style) {
    EXPECT_TRUE(WriteSetting(Setting::DealListPaperStyle, QString::number(style)));
    StatementPrint print = printOf(lines(2), style);
    print.options = ReadStatementOptions();
    return PrintDealList(print);
  }

  QString pdf;
};

// Each paper style on paper: its page, and the receiver's registration
// number, the statement's total and its first item where the text grid
// puts them (row/6 inch down, column/15 inch across, plus the margins).
TEST_F(StatementPdfTest, FieldsStandAtTheirGridPositionsOnEveryPaper) {
  ASSERT_TRUE(WriteSetting(Setting::DealListMarginT, QStringLiteral("0.5")));
  ASSERT_TRUE(WriteSetting(Setting::DealListMarginL, QStringLiteral("0.3")));
  struct Place {
    double row, col;
    const char* text;  // the word without the blanks at its ends
  };
  const struct {
    int style;
    double width, height;  // mm
    std::vector<Place> places;
  } cases[] = {
      {0, 210, 297, {{5, 77.5, "211-11-11111"}, {30, 59, "￦3,300"}, {15, 9, "품목1"}}},
      {1, 210, 297, {{40, 77.5, "211-11-11111"}, {65, 59, "￦3,300"}, {50, 9, "품목1"}}},
      {2, 210, 297, {{8, 78.5, "211-11-11111"}, {64, 52.5, "￦3,300"}, {18, 6, "품목1"}}},
      {3, 210, 297, {{8, 78.5, "211-11-11111"}, {18, 83.5, "1,000"}, {18, 6, "품목1"}}},
      {7, 210, 297, {{8, 78.5, "211-11-11111"}, {64, 52.5, "￦3,300"}, {18.2, 6, "품목1"}}},
      {8, 210, 297, {{8, 78.5, "211-11-11111"}, {64, 52.5, "￦3,300"}, {20.2, 6, "품목2"}}},
      {4, 210, 297, {{7.5, 88, "211-11-11111"}, {61, 54, "￦3,300"}, {16.8, 4, "품목1"}}},
      {5, 210, 297, {{2.2, 77, "211-11-11111"}, {28.8, 62, "3,300"}, {9.8, 17, "품목1"}}},
      {6, 210, 297, {{5.6, 79, "211-11-11111"}, {30, 51, "3,300"}, {12.8, 7, "품목1"}}},
      // As tall as its rows (the issue time's, 22, the last) and 10 mm.
      {9,
       80,
       (23 / 6.0 + 0.5 / 2.54) * kMmPerInch + 10,
       {{1, 14, "거래명세표"}, {19, 1, "*당일매출:       3,300"}, {10, 1, "*거 래 처: 가나상사"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    ASSERT_TRUE(printStyle(c.style));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join("|").toStdString();
    const std::vector<PdfLayout::PageSize> pages = PdfLayout::PageSizes(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width, c.width, kTolerance);
    EXPECT_NEAR(pages[0].height, c.height, kTolerance);
    const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
    for (const Place& place : c.places) {
      SCOPED_TRACE(place.text);
      const PdfLayout::Word* found = nullptr;
      for (const PdfLayout::Word& w : words)
        if (w.text.trimmed() == QString::fromUtf8(place.text) &&
            std::abs(w.top - (place.row / 6 + 0.5 / 2.54) * kMmPerInch) < 2)
          found = &w;
      ASSERT_TRUE(found);
      EXPECT_NEAR(found->left, (place.col / 15 + 0.3 / 2.54) * kMmPerInch, kTolerance);
      EXPECT_NEAR(found->top, (place.row / 6 + 0.5 / 2.54) * kMmPerInch, kTolerance);
    }
  }
}

// The pages as a person sees them, against the committed pictures: the
// half sheet and the full page on plain paper with their drawn forms, and
// the roll. With BELMOOR_WRITE_REFERENCES set the pictures are written anew;
// with BELMOOR_SHOT_DIR every paper's first page is left there to look at.
TEST_F(StatementPdfTest, PagesLookAsTheReferencePictures) {
  constexpr int kDpi = 100;
  ASSERT_TRUE(WriteSetting(Setting::DealListPhone, QStringLiteral("1")));
  ASSERT_TRUE(WriteSetting(Setting::DealListNonKum, QStringLiteral("1")));
  ASSERT_TRUE(WriteSetting(Setting::DealListQntTot, QStringLiteral("1")));
  ASSERT_TRUE(WriteSetting(Setting::DealListBBookNo, QStringLiteral("국민 123-45-6789")));
  const QDir references(QStringLiteral(STATEMENT_REFERENCE_DIR));
  const bool write = !qEnvironmentVariableIsEmpty("BELMOOR_WRITE_REFERENCES");
  const QString shots = qEnvironmentVariable("BELMOOR_SHOT_DIR");
  for (const PaperStyle& paper : PaperStyles()) {
    const int style = paper.code;
    SCOPED_TRACE(style);
    ASSERT_TRUE(printStyle(style));
    const QImage page = PdfLayout::PageImage(pdf, 1, kDpi);
    ASSERT_FALSE(page.isNull());
    if (!shots.isEmpty() && QDir().mkpath(shots))
      page.save(QDir(shots).filePath(QStringLiteral("statement_style%1.png").arg(style)));
    if (style != 1 && style != 3 && style != 9) continue;
    const QString file = references.filePath(QStringLiteral("style%1.png").arg(style));
    if (write) {
      ASSERT_TRUE(page.save(file));
    }
    const QImage reference(file);
    ASSERT_FALSE(reference.isNull()) << file.toStdString();
    EXPECT_LE(PdfLayout::ImageDifference(page, reference, 20), 0.0002);
  }
}

// A seal file that holds no picture is found out while the statements are
// drawn: they print without it, after one message, on the papers that carry
// a seal; the others never look at it.
TEST_F(StatementPdfTest, ASealThatIsNoPictureIsLeftOffAndThePaperPrints) {
  const QString seal = dir->filePath(QStringLiteral("도장.png"));
  QFile file(seal);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("도장 그림이 아닌 글");
  file.close();
  ASSERT_TRUE(WriteSetting(Setting::DealListSealPath, seal));
  for (const int style : {1, 3, 4}) {
    SCOPED_TRACE(style);
    seam.clear();
    QFile::remove(pdf);
    ASSERT_TRUE(printStyle(style));
    const bool carriesSeal = style != 4;
    ASSERT_EQ(seam.boxes.size(), carriesSeal ? 1 : 0);
    if (carriesSeal) {
      EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("도장 없이 인쇄합니다")))
          << seam.boxes[0].text.toStdString();
    }
    const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const PdfLayout::Word& w) {
      return w.text.trimmed() == QStringLiteral("211-11-11111");
    }));
  }
}

}  // namespace
