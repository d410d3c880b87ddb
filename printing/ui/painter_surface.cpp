/*
 * Implements a print surface over a QPainter and QPrinter owned by the caller. Inch positions are
 * converted to device dots using the printer resolution read once at construction. Text, lines and
 * pictures are drawn with the surface's current font, colour and pen, and pages are counted
 * locally starting at 1. The free functions map a document font to a QFont and measure line height
 * on a fixed 1200-dpi image, so the result does not depend on a screen.
 */
#include "printing/ui/painter_surface.h"

#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>

namespace {

constexpr double kDotsPerInch = 600;
// A dashed rule: 2 mm drawn, 1 mm left out.
constexpr double kDashInches = 0.08;
constexpr double kGapInches = 0.04;

QColor toQColor(quint32 color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

// Metrics measured at a fine resolution, free of a screen's hinting.
const QImage& measuringDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // 1200 / 0.0254 is about 47244 dots per metre, which is 1200 dpi; the int conversion truncates
    // the fraction.
    const int dotsPerMeter = int(1200 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

}  // namespace

QFont PrintFont(const PrintSurface::Font& font) {
  const bool fixedPitch = font.name == QStringLiteral("굴림체") ||
                          font.name == QStringLiteral("돋움체") || font.name.isEmpty();
  QFont f(fixedPitch ? QStringLiteral("NanumGothicCoding") : font.name);
  // A size of zero or less falls back to 9 points.
  f.setPointSizeF(font.size > 0 ? font.size : 9);
  f.setBold(font.bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double PrintLineHeight(const PrintSurface::Font& font) {
  const QImage& device = measuringDevice();
  return QFontMetricsF(PrintFont(font), &device).height() * font.heightScale /
         (device.dotsPerMeterY() * 0.0254);
}

PainterSurface::PainterSurface(QPainter& painter, QPrinter& printer)
    : m_painter(painter), m_printer(printer), m_dpi(printer.resolution()) {}

// A count below 1 is raised to 1.
void PainterSurface::setCopies(int copies) { m_printer.setCopyCount(qMax(1, copies)); }

int PainterSurface::copies() const { return m_printer.copyCount(); }

void PainterSurface::newPage() {
  m_printer.newPage();
  ++m_page;
}

void PainterSurface::drawText(double x, double y, const QString& text) {
  const QFont f = PrintFont(font());
  m_painter.setFont(f);
  const QFontMetricsF metrics(f, &m_printer);
  m_painter.save();
  m_painter.translate(px(x), px(y));
  // The vertical scale stretches the glyphs from their top-left corner. The background fill is
  // drawn under the same scale, so it covers the stretched text.
  m_painter.scale(1, font().heightScale);
  if (!fontTransparent())
    m_painter.fillRect(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
  m_painter.setPen(toQColor(foreColor()));
  // The baseline is placed at the ascent so that y is the top of the text.
  m_painter.drawText(QPointF(0, metrics.ascent()), text);
  m_painter.restore();
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2, quint32 color, bool box) {
  // The pen is measured in 600-dpi dots: drawWidth 3 on a 300-dpi printer gives 3 / 600 × 300 =
  // 1.5 dots. A width below 1 counts as 1.
  const double width = qMax(1.0, double(drawWidth())) / kDotsPerInch * m_dpi;
  QPen pen(toQColor(color), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
  if (drawStyle() == kDrawDashed) {
    // Qt counts a dash pattern in pen widths; the dashes keep their length
    // on paper whatever the pen.
    pen.setCapStyle(Qt::FlatCap);
    // At 600 dpi a dash is 48 dots: 48 pen widths at width 1, or 24 at width 2. Flat caps keep the
    // caps from lengthening each dash.
    pen.setDashPattern({px(kDashInches) / width, px(kGapInches) / width});
  }
  m_painter.setPen(pen);
  m_painter.setBrush(Qt::NoBrush);
  const QPointF a(px(x1), px(y1)), b(px(x2), px(y2));
  // A box with no height or width is the rule between its corners.
  if (box && a.x() != b.x() && a.y() != b.y())
    m_painter.drawRect(QRectF(a, b).normalized());
  else
    m_painter.drawLine(a, b);
}

void PainterSurface::drawPicture(const QString& path, double x, double y, double width,
                                 double height) {
  const QImage picture(path);
  // The file is read again at paint time, and a picture that fails to load becomes a PrintError.
  if (picture.isNull()) throw PrintError(PictureFailure(path));
  m_painter.drawImage(QRectF(px(x), px(y), px(width), px(height)), picture);
}

double PainterSurface::lineHeight() const { return PrintLineHeight(font()); }

// read() decodes the whole image rather than only its header.
bool PaintablePicture(const QString& path) { return !QImageReader(path).read().isNull(); }
