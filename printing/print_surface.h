#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

#include "core/messages.h"

// The print object the program's own documents draw on: a page with a
// current unit, a print position, a font, a text colour and a pen, on which
// texts, lines, boxes and pictures are put, page after page, job after job.
// Positions and sizes are plain numbers in the current unit, measured from
// the top-left corner of the printable area; colours are RGB values as
// Rgb() makes them. The recording surface (recording_surface.h) keeps what
// is drawn; the painting surface (printing/ui) puts it on paper.

// The units of ScaleMode.
constexpr int kScaleInch = 5;
constexpr int kScaleCentimetre = 7;

// The pen styles of DrawStyle.
constexpr int kDrawSolid = 0;
constexpr int kDrawDashed = 1;

// A colour as the documents give it: red in the low byte, then green, then
// blue.
constexpr quint32 Rgb(int red, int green, int blue) {
  return quint32(red & 0xff) | quint32(green & 0xff) << 8 | quint32(blue & 0xff) << 16;
}
constexpr int RedOf(quint32 color) { return int(color & 0xff); }
constexpr int GreenOf(quint32 color) { return int(color >> 8 & 0xff); }
constexpr int BlueOf(quint32 color) { return int(color >> 16 & 0xff); }
constexpr quint32 kBlack = Rgb(0, 0, 0);

// A print that cannot go on: a picture that cannot be read, a queue that
// refuses the job, a file that cannot be written. It ends the print run
// (print_engine.h), which tells the user once.
class PrintError : public std::runtime_error {
 public:
  explicit PrintError(ErrInfo info)
      : std::runtime_error(info.description.toStdString()), m_info(std::move(info)) {}
  const ErrInfo& info() const { return m_info; }

 private:
  ErrInfo m_info;
};

// The failures of printing, numbered as the program always numbered them.
ErrInfo PrinterFailure(const QString& what);  // 482 "프린터 오류: …"
ErrInfo PictureFailure(const QString& path);  // 481 "잘못된 그림입니다: …"

// The state of a surface (unit, position, font, colour, pen) lives here;
// the kinds of surface differ in what drawing does.
class PrintSurface {
 public:
  virtual ~PrintSurface() = default;

  // The unit of every position and size: kScaleInch or kScaleCentimetre.
  // The print position stays where it is on the page.
  void setScaleMode(int mode);
  int scaleMode() const { return m_scale; }

  // The print position, where the top-left corner of the next text goes.
  void setCurrentX(double x) { m_x = toInches(x); }
  void setCurrentY(double y) { m_y = toInches(y); }
  double currentX() const { return fromInches(m_x); }
  double currentY() const { return fromInches(m_y); }

  void setFontName(const QString& name) { m_font.name = name; }
  QString fontName() const { return m_font.name; }
  void setFontSize(double points) { m_font.size = points; }
  double fontSize() const { return m_font.size; }
  void setFontBold(bool bold) { m_font.bold = bold; }
  bool fontBold() const { return m_font.bold; }
  // The font's glyphs drawn this much lower than their size, as wide as
  // ever, from the top of the text line down (1: as the face has them).
  void setFontHeightScale(double scale) { m_font.heightScale = scale; }
  double fontHeightScale() const { return m_font.heightScale; }
  // True: a text leaves what lies under it visible.
  void setFontTransparent(bool transparent) { m_transparent = transparent; }
  bool fontTransparent() const { return m_transparent; }
  void setForeColor(quint32 color) { m_foreColor = color; }
  quint32 foreColor() const { return m_foreColor; }

  // The pen of lines: its width in printer dots (a six-hundredth of an
  // inch) and kDrawSolid or kDrawDashed.
  void setDrawWidth(int dots) { m_drawWidth = dots; }
  int drawWidth() const { return m_drawWidth; }
  void setDrawStyle(int style) { m_drawStyle = style; }
  int drawStyle() const { return m_drawStyle; }

  // Prints the text at the print position in the current font and colour,
  // then ends the line: the print position moves to the left edge (X 0) of
  // the next text line.
  void printText(const QString& text);
  // From (x1, y1) to (x2, y2) in `color` with the current pen: a straight
  // line, or with `box` the outline of the rectangle with those corners.
  void line(double x1, double y1, double x2, double y2, quint32 color, bool box);
  // The picture file scaled into the rectangle at (x, y).
  void paintPicture(const QString& path, double x, double y, double width, double height);

  // How many copies of the job come out; set before the job's first output.
  virtual void setCopies(int copies) = 0;
  virtual int copies() const = 0;
  // The number of the page being printed, 1 on the first page of a job.
  virtual int page() const = 0;
  // Ends the page; the next output goes on a new one.
  virtual void newPage() = 0;
  // Ends the job and hands it on. A job begins with its first output.
  virtual void endDoc() = 0;

  struct Font {
    QString name;
    double size = 9;
    bool bold = false;
    double heightScale = 1;
  };
  const Font& font() const { return m_font; }

 protected:
  // What the kinds of surface do, in inches from the printable origin, with
  // the state above.
  virtual void drawText(double x, double y, const QString& text) = 0;
  virtual void drawLine(double x1, double y1, double x2, double y2, quint32 color, bool box) = 0;
  virtual void drawPicture(const QString& path, double x, double y, double width,
                           double height) = 0;
  // The height of a text line in the current font, in inches.
  virtual double lineHeight() const = 0;

 private:
  double toInches(double v) const { return m_scale == kScaleCentimetre ? v / 2.54 : v; }
  double fromInches(double v) const { return m_scale == kScaleCentimetre ? v * 2.54 : v; }

  int m_scale = kScaleInch;
  double m_x = 0, m_y = 0;  // inches
  Font m_font;
  bool m_transparent = true;
  quint32 m_foreColor = kBlack;
  int m_drawWidth = 1;
  int m_drawStyle = kDrawSolid;
};
