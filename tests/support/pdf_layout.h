#pragma once

#include <QImage>
#include <QString>
#include <vector>

// A printed PDF read back as the paper shows it, for the tests of printed
// documents: where each word stands and how large each page is, in
// millimetres from the paper's top-left corner (poppler's pdftotext -bbox
// and pdfinfo), and each page as a grey picture (pdftoppm -gray).
namespace PdfLayout {

struct Word {
  QString text;
  int page = 1;
  double left = 0, top = 0, right = 0, bottom = 0;  // mm
};
struct PageSize {
  double width = 0, height = 0;  // mm
};

std::vector<Word> Words(const QString& pdf);
// The words on `page` whose text is `text`, from the top of the page. A text
// printed whole comes back as one word, its blanks included.
std::vector<Word> Find(const std::vector<Word>& words, const QString& text, int page = 1);
std::vector<PageSize> PageSizes(const QString& pdf);

// One page at `dpi` dots per inch, in 8-bit grey; null when it cannot be read.
QImage PageImage(const QString& pdf, int page, int dpi);
// The share of pixels (0 to 1) whose grey differs by more than `threshold`
// between two pictures of one size; 1 when the sizes differ.
double ImageDifference(const QImage& a, const QImage& b, int threshold);

}  // namespace PdfLayout
