/*
 * Builds the numbered printing errors and does a surface's shared drawing steps, turning positions
 * and sizes from the current unit into inches before the concrete surface draws.
 */
#include "printing/print_surface.h"

ErrInfo PrinterFailure(const QString& what) {
  return {482, QStringLiteral("프린터 오류: ") + what};
}

ErrInfo PictureFailure(const QString& path) {
  return {481, QStringLiteral("잘못된 그림입니다: ") + path};
}

void PrintSurface::setScaleMode(int mode) {
  m_scale = mode == kScaleCentimetre ? kScaleCentimetre : kScaleInch;
}

void PrintSurface::printText(const QString& text) {
  drawText(m_x, m_y, text);
  // Consecutive texts stack down the page from the left edge.
  m_x = 0;
  m_y += lineHeight();
}

void PrintSurface::line(double x1, double y1, double x2, double y2, quint32 color, bool box) {
  drawLine(toInches(x1), toInches(y1), toInches(x2), toInches(y2), color, box);
}

void PrintSurface::paintPicture(const QString& path, double x, double y, double width,
                                double height) {
  drawPicture(path, toInches(x), toInches(y), toInches(width), toInches(height));
}
