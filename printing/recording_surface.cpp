/*
 * Records the drawing calls of a print surface as operations grouped into pages. Each operation
 * copies the surface's font, colour and pen state through stateOp at the moment it is drawn.
 * endDoc packs the pages with the printer, name, paper and copies set on the surface into a
 * PrintedJob, which goes to the handler or into jobs(). PlayPage replays those operations onto any
 * other surface. Line height and the picture check go through replaceable function hooks held in
 * function-local statics, each with a fallback while unset.
 */
#include "printing/recording_surface.h"

#include <QFileInfo>

namespace {

LineHeightFunction& lineHeightFunction() {
  static LineHeightFunction measure;
  return measure;
}

PictureCheckFunction& pictureCheckFunction() {
  static PictureCheckFunction check;
  return check;
}

}  // namespace

void SetPictureCheckFunction(PictureCheckFunction check) {
  pictureCheckFunction() = std::move(check);
}

bool PictureReadable(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile() || !file.isReadable()) return false;
  const PictureCheckFunction& check = pictureCheckFunction();
  // An empty path fails before the hook is consulted. With no hook installed, any readable regular
  // file is accepted.
  return !check || check(path);
}

void SetLineHeightFunction(LineHeightFunction measure) {
  lineHeightFunction() = std::move(measure);
}

double LineHeightOf(const PrintSurface::Font& font) {
  const LineHeightFunction& measure = lineHeightFunction();
  // The fallback converts points to inches: size 12 with heightScale 1 gives 12 / 72 = 0.1667 in.
  return measure ? measure(font) : font.size * font.heightScale / 72.0;
}

void PlayPage(const PrintedPage& page, PrintSurface& surface) {
  // Every state setter is called for every operation because each operation carries its own state,
  // so the target surface's earlier state never leaks into it.
  surface.setScaleMode(kScaleInch);
  for (const PrintOp& op : page.ops) {
    surface.setFontName(op.font.name);
    surface.setFontSize(op.font.size);
    surface.setFontBold(op.font.bold);
    surface.setFontHeightScale(op.font.heightScale);
    surface.setFontTransparent(op.transparent);
    surface.setForeColor(op.color);
    surface.setDrawWidth(op.drawWidth);
    surface.setDrawStyle(op.drawStyle);
    switch (op.kind) {
      case PrintOp::Kind::Text:
        surface.setCurrentX(op.x1);
        surface.setCurrentY(op.y1);
        surface.printText(op.text);
        break;
      case PrintOp::Kind::Line:
      case PrintOp::Kind::Box:
        surface.line(op.x1, op.y1, op.x2, op.y2, op.color, op.kind == PrintOp::Kind::Box);
        break;
      case PrintOp::Kind::Picture:
        // Width and height are recovered from the corners that drawPicture stored: x 1 and width 2
        // were kept as x1 1 and x2 3, giving 3 - 1 = 2.
        surface.paintPicture(op.text, op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1);
        break;
    }
  }
}

void RecordingSurface::newPage() {
  // If nothing has been drawn yet, an empty first page is opened before the new one. This keeps
  // pages in step with page(), which reports 1 while empty and 2 afterwards.
  if (m_pages.empty()) m_pages.emplace_back();
  m_pages.emplace_back();
}

void RecordingSurface::endDoc() {
  if (m_pages.empty()) return;
  // m_pages is cleared after the move so that the next job starts from a known empty list, since a
  // moved-from vector's contents are unspecified.
  PrintedJob job{m_printer, m_jobName, m_paper, m_copies, std::move(m_pages)};
  m_pages.clear();
  if (m_handler)
    m_handler(std::move(job));
  else
    m_jobs.push_back(std::move(job));
}

PrintOp RecordingSurface::stateOp(PrintOp::Kind kind) const {
  PrintOp op;
  op.kind = kind;
  op.font = font();
  op.transparent = fontTransparent();
  op.color = foreColor();
  op.drawWidth = drawWidth();
  op.drawStyle = drawStyle();
  return op;
}

void RecordingSurface::add(PrintOp op) {
  // Drawing before any newPage opens the first page implicitly.
  if (m_pages.empty()) m_pages.emplace_back();
  m_pages.back().ops.push_back(std::move(op));
}

void RecordingSurface::drawText(double x, double y, const QString& text) {
  PrintOp op = stateOp(PrintOp::Kind::Text);
  op.x1 = x;
  op.y1 = y;
  op.text = text;
  add(std::move(op));
}

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2, quint32 color,
                                bool box) {
  PrintOp op = stateOp(box ? PrintOp::Kind::Box : PrintOp::Kind::Line);
  op.x1 = x1;
  op.y1 = y1;
  op.x2 = x2;
  op.y2 = y2;
  // The colour passed in replaces the fore colour that stateOp copied.
  op.color = color;
  add(std::move(op));
}

// A picture that cannot be read stops the print here, where the document
// asks for it, rather than when the job reaches the paper.
void RecordingSurface::drawPicture(const QString& path, double x, double y, double width,
                                   double height) {
  if (!PictureReadable(path)) throw PrintError(PictureFailure(path));
  PrintOp op = stateOp(PrintOp::Kind::Picture);
  op.x1 = x;
  op.y1 = y;
  op.x2 = x + width;
  op.y2 = y + height;
  op.text = path;
  add(std::move(op));
}
