/*
 * Reads a PDF back through poppler's command-line tools. Words and PageSizes parse what pdftotext
 * and pdfinfo print, and PageImage renders one page to a PNG in a temporary folder and loads it;
 * ImageDifference compares two such renders. One factor turns every length from points into
 * millimetres, so word boxes and page sizes share a unit. Find works only on the output of Words.
 */
#include "pdf_layout.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>

namespace PdfLayout {

namespace {

constexpr double kMmPerPoint = 25.4 / 72;

// Waits with no time limit and returns standard output alone; a program that prints nothing yields
// an empty string, which callers read as no words or no pages.
QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(-1);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// &amp; is replaced last because doing it first would turn an escaped "&amp;lt;" into "<" instead
// of "&lt;".
QString unescape(QString text) {
  text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  // Qt embeds the blanks of a text as glyphs, which come back as U+0001.
  return text.replace(QChar(1), QLatin1Char(' '));
}

}  // namespace

std::vector<Word> Words(const QString& pdf) {
  const QString html =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // One pattern matches either a page start or a whole word element, so matches arrive in document
  // order and each word follows its page.
  static const QRegularExpression item(
      QStringLiteral("<page |<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" "
                     "yMax=\"([-\\d.]+)\">([^<]*)</word>"));
  std::vector<Word> words;
  // Starts at 0 and rises at each page start, so words of the first page get 1.
  int page = 0;
  for (auto it = item.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0) == QLatin1String("<page ")) {
      ++page;
      continue;
    }
    words.push_back({unescape(m.captured(5)), page, m.captured(1).toDouble() * kMmPerPoint,
                     m.captured(2).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                     m.captured(4).toDouble() * kMmPerPoint});
  }
  return words;
}

std::vector<Word> Find(const std::vector<Word>& words, const QString& text, int page) {
  std::vector<Word> found;
  for (const Word& w : words)
    if (w.page == page && w.text == text) found.push_back(w);
  // Sorts by top, then by left within one line: tops 10 and 20 keep that order, and two words at
  // top 10 with left 30 and 5 come as 5, 30.
  std::sort(found.begin(), found.end(), [](const Word& a, const Word& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  return found;
}

std::vector<PageSize> PageSizes(const QString& pdf) {
  // The page range makes pdfinfo print one size line per page rather than a single size.
  const QString info =
      run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("100000"), pdf});
  static const QRegularExpression size(
      QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
  std::vector<PageSize> pages;
  for (auto it = size.globalMatch(info); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    pages.push_back(
        {m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint});
  }
  return pages;
}

QImage PageImage(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  // -singlefile writes prefix.png with no page number added; if the page does not exist, no file
  // is written and the loaded image is null.
  run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
       QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
       QStringLiteral("-l"), QString::number(page), pdf, prefix});
  return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

double ImageDifference(const QImage& a, const QImage& b, int threshold) {
  // Different sizes, or a null image, count as wholly different, which also keeps the division
  // below off zero pixels.
  if (a.size() != b.size() || a.isNull()) return 1;
  const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
  const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
  qint64 differing = 0;
  for (int y = 0; y < ga.height(); ++y) {
    const uchar* ra = ga.constScanLine(y);
    const uchar* rb = gb.constScanLine(y);
    for (int x = 0; x < ga.width(); ++x)
      if (std::abs(int(ra[x]) - int(rb[x])) > threshold) ++differing;
  }
  // Two 100 × 100 pictures with 250 pixels apart by more than threshold give 250 / 10000 = 0.025.
  return double(differing) / (double(ga.width()) * ga.height());
}

}  // namespace PdfLayout
