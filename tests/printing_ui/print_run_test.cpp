#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "pdf_layout.h"
#include "preview_watch.h"
#include "print_fixture.h"
#include "print_qstring.h"
#include "printing/blank_forms.h"
#include "window_driver.h"

namespace {

using PrintRunTest = PdfPrintTest;

void text(PrintEngine& e, const QString& what) { e.PrnText(6, 15, what, 12); }

// One run to PDF: every job's pages in order, each job as often as its
// copies, and a one-copy run after a two-copy run has one copy.
TEST_F(PrintRunTest, JobsAndCopiesOfARunGoIntoOnePdfInOrder) {
  ASSERT_TRUE(RunPrint(QStringLiteral("PrintTest"), QStringLiteral("modTest"), ActionHolder::Module,
                       PrintRoute::Queue, QStringLiteral("명세표"), [](PrintEngine& e) {
                         e.PrnStart(nullptr, QString(), 0, 0, 2);
                         e.SetPaper(Paper::a4());
                         text(e, QStringLiteral("첫째장"));
                         e.NewPage();
                         text(e, QStringLiteral("둘째장"));
                         e.EndDoc();
                         e.SetPaper(Paper::sized(80, 100));
                         text(e, QStringLiteral("영수증"));
                         e.EndDoc();
                         e.PrnRestorePrinter();
                       }));
  const std::vector<PdfLayout::PageSize> sizes = PdfLayout::PageSizes(pdf);
  ASSERT_EQ(sizes.size(), 6u);
  const std::vector<PdfLayout::Word> words = PdfLayout::Words(pdf);
  const char* expected[] = {"첫째장", "둘째장", "첫째장", "둘째장", "영수증", "영수증"};
  for (int page = 1; page <= 6; ++page) {
    SCOPED_TRACE(page);
    const auto found = PdfLayout::Find(words, QString::fromUtf8(expected[page - 1]), page);
    ASSERT_EQ(found.size(), 1u);
    // Row 6, column 15: one inch from the printable origin, the corner of a
    // PDF page.
    EXPECT_NEAR(found[0].left, 25.4, 0.3);
    EXPECT_NEAR(found[0].top, 25.4, 0.3);
    const bool roll = page > 4;
    EXPECT_NEAR(sizes[size_t(page - 1)].width, roll ? 80 : 210, 0.4);
    EXPECT_NEAR(sizes[size_t(page - 1)].height, roll ? 100 : 297, 0.4);
  }

  ASSERT_TRUE(printA4([](PrintEngine& e) { text(e, QStringLiteral("한부")); }, 1));
  EXPECT_EQ(PdfLayout::PageSizes(pdf).size(), 1u);
}

// A file that cannot be written, or a queue the system does not have: one
// box, the printer that was current given back, and a false result.
TEST_F(PrintRunTest, AFileOrQueueThatFailsGivesOneBoxAndFalse) {
  seam.printers = {QStringLiteral("사무실"), QStringLiteral("없는대기열")};
  seam.defaultPrinter = QStringLiteral("사무실");
  struct Case {
    const char* what;
    QString pdf;  // empty: the queue itself
    const char* reason;
  };
  const Case cases[] = {
      {"pdf in a missing folder", dir->filePath(QStringLiteral("없는폴더/출력.pdf")),
       "PDF 파일을 쓸 수 없습니다"},
      {"queue unknown to the system", QString(), "프린터를 찾을 수 없습니다: 없는대기열"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    ForgetCurrentPrinter();
    PrintDestination::setPdfOutput(c.pdf);
    const bool printed = printA4([](PrintEngine& e) { Print_Form_TaxBill(e, 0, 0, 0); }, 1,
                                 PrintRoute::Queue, QStringLiteral("없는대기열"));
    EXPECT_FALSE(printed);
    EXPECT_EQ(CurrentPrinterName(), QStringLiteral("사무실"));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_TRUE(seam.boxes[0].text.contains(QString::fromUtf8(c.reason)))
        << seam.boxes[0].text.toStdString();
    EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("Error 482")))
        << seam.boxes[0].text.toStdString();
  }
}

// A file that holds no picture, or a picture cut short, ends the run where
// the document asks for it, before anything after it is drawn and before a
// job reaches the paper; a picture that reads prints.
TEST_F(PrintRunTest, APictureThatCannotBeReadFailsWhileTheDocumentIsDrawn) {
  const QString good = dir->filePath(QStringLiteral("도장.png"));
  QImage seal(40, 40, QImage::Format_RGB32);
  seal.fill(Qt::red);
  ASSERT_TRUE(seal.save(good));
  QFile whole(good);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QByteArray png = whole.readAll();
  const auto write = [&](const char* name, const QByteArray& bytes) {
    const QString path = dir->filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  };
  const struct {
    const char* what;
    QString path;
    bool printed;
  } cases[] = {
      {"a picture", good, true},
      {"no picture", write("글자.png", "이것은 그림이 아닙니다"), false},
      {"a picture cut short", write("잘린도장.png", png.left(png.size() / 2)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seam.clear();
    QFile::remove(pdf);
    bool drawnAfter = false;
    EXPECT_EQ(printA4([&](PrintEngine& e) {
                e.PrnPicture(c.path, 6, 15, 0.7f, 0.7f);
                drawnAfter = true;
              }),
              c.printed);
    EXPECT_EQ(drawnAfter, c.printed);
    EXPECT_EQ(QFile::exists(pdf), c.printed);
    ASSERT_EQ(seam.boxes.size(), c.printed ? 0 : 1);
    if (!c.printed) {
      EXPECT_TRUE(seam.boxes[0].text.contains(QStringLiteral("잘못된 그림입니다")))
          << seam.boxes[0].text.toStdString();
    }
  }
}

// A report document opens the preview: the form comes out there as on paper.
TEST_F(PrintRunTest, ThePreviewShowsTheRunsPages) {
  PrintDestination::setPdfOutput(QString());
  PreviewWatch preview(QStringLiteral("print_preview_half_statement"));
  const bool printed =
      RunPrint(QStringLiteral("PrintTest"), QStringLiteral("modTest"), ActionHolder::Module,
               PrintRoute::Preview, QStringLiteral("거래명세표"), [](PrintEngine& e) {
                 e.PrnStart(nullptr, QString(), 0, 0, 1);
                 e.SetPaper(Paper::a4());
                 Print_Form_DealList_A4Half(e, 0, 0);
                 e.NewPage();
                 Print_Form_DealList_A4Half(e, 12, 6);
                 e.EndDoc();
               });
  EXPECT_TRUE(printed);
  EXPECT_EQ(preview.pages, 2);
  EXPECT_EQ(preview.title, QStringLiteral("거래명세표"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
