#pragma once

#include <QFont>

#include "printing/print_surface.h"

class QPainter;
class QPrinter;

// The print surface over a painter on a printer (a queue, a PDF file, the
// preview): positions from the top-left corner of the printable area,
// which is the painter's origin. Pens are measured in dots of a 600-dpi
// printer whatever the device's resolution, so a form looks the same on
// every printer and in a PDF.
class PainterSurface : public PrintSurface {
 public:
  PainterSurface(QPainter& painter, QPrinter& printer);

  void setCopies(int copies) override;
  int copies() const override;
  int page() const override { return m_page; }
  void newPage() override;
  // The painter's owner ends the job.
  void endDoc() override {}

 protected:
  void drawText(double x, double y, const QString& text) override;
  void drawLine(double x1, double y1, double x2, double y2, quint32 color, bool box) override;
  void drawPicture(const QString& path, double x, double y, double width, double height) override;
  double lineHeight() const override;

 private:
  double px(double inches) const { return inches * m_dpi; }

  QPainter& m_painter;
  QPrinter& m_printer;
  double m_dpi;
  int m_page = 1;
};

// The face a document's font name prints in. The fixed-pitch faces the
// forms are laid out for ("굴림체", "돋움체") print in NanumGothicCoding, in
// which a Hangul letter is exactly two Latin letters wide, as the layouts'
// byte padding expects.
QFont PrintFont(const PrintSurface::Font& font);
// The height of a text line of the font, in inches.
double PrintLineHeight(const PrintSurface::Font& font);
// Whether the file holds a picture the painter can draw, read whole: a
// file cut short fails here as it would on paper.
bool PaintablePicture(const QString& path);
