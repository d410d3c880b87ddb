#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "printing/print_surface.h"

// What a job puts on paper, kept as a list of drawing operations per page
// with everything each one needs (positions in inches from the printable
// origin), so that it can be read back by tests and played onto any
// surface: a printer queue, a PDF file or the preview, once per copy.

struct PrintOp {
  enum class Kind { Text, Line, Box, Picture };
  Kind kind = Kind::Text;
  // Text: its top-left corner in (x1, y1). Line and box: the two corners.
  // Picture: the corners of the rectangle it is scaled into.
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString text;  // the text, or the picture's file
  PrintSurface::Font font;
  bool transparent = true;
  quint32 color = kBlack;
  int drawWidth = 1;
  int drawStyle = kDrawSolid;
};

// The paper a job states.
struct Paper {
  enum class Kind {
    Queue,       // what the queue has loaded (continuous paper)
    A4Portrait,  // A4 portrait, whatever the queue's default
    Sized,       // widthMm × heightMm, portrait (the receipt roll)
  };
  Kind kind = Kind::Queue;
  double widthMm = 0, heightMm = 0;

  static Paper ofQueue() { return {}; }
  static Paper a4() { return {Kind::A4Portrait, 210, 297}; }
  static Paper sized(double widthMm, double heightMm) { return {Kind::Sized, widthMm, heightMm}; }
  bool operator==(const Paper&) const = default;
};

struct PrintedPage {
  std::vector<PrintOp> ops;
};

struct PrintedJob {
  QString printer;  // the queue it goes to
  QString name;     // the job's name in the queue
  Paper paper;
  int copies = 1;
  std::vector<PrintedPage> pages;
};

// Draws a kept page on a surface, operation by operation, each with its own
// font, colour and pen. The surface is left in inches.
void PlayPage(const PrintedPage& page, PrintSurface& surface);

// The height of a text line in inches, by font. The painting layer puts the
// real faces' measure here; until then a line is as high as the font's size.
using LineHeightFunction = std::function<double(const PrintSurface::Font&)>;
void SetLineHeightFunction(LineHeightFunction measure);
double LineHeightOf(const PrintSurface::Font& font);

// Whether a file holds a picture that can be drawn. The painting layer puts
// its picture reader here; until then a readable file counts as one.
using PictureCheckFunction = std::function<bool(const QString& path)>;
void SetPictureCheckFunction(PictureCheckFunction check);
bool PictureReadable(const QString& path);

// The surface that keeps what is drawn. Each ended job goes to the handler
// (a print run sends it to paper), or without one is kept in jobs().
class RecordingSurface : public PrintSurface {
 public:
  using JobHandler = std::function<void(PrintedJob job)>;

  RecordingSurface() = default;
  explicit RecordingSurface(JobHandler handler) : m_handler(std::move(handler)) {}

  void setCopies(int copies) override { m_copies = copies; }
  int copies() const override { return m_copies; }
  int page() const override { return m_pages.empty() ? 1 : int(m_pages.size()); }
  void newPage() override;
  // A job with no output is no job: nothing is handed on.
  void endDoc() override;

  // The paper of the job being drawn and of those after it.
  void setPaper(const Paper& paper) { m_paper = paper; }
  const Paper& paper() const { return m_paper; }
  void setJobName(const QString& name) { m_jobName = name; }
  void setPrinterName(const QString& name) { m_printer = name; }

  // The job being drawn has output that no endDoc has handed on yet.
  bool jobOpen() const { return !m_pages.empty(); }
  // Drops the job being drawn.
  void abortDoc() { m_pages.clear(); }
  // The pages of the job being drawn.
  const std::vector<PrintedPage>& pages() const { return m_pages; }
  // The ended jobs, when there is no handler.
  const std::vector<PrintedJob>& jobs() const { return m_jobs; }

 protected:
  void drawText(double x, double y, const QString& text) override;
  void drawLine(double x1, double y1, double x2, double y2, quint32 color, bool box) override;
  void drawPicture(const QString& path, double x, double y, double width, double height) override;
  double lineHeight() const override { return LineHeightOf(font()); }

 private:
  PrintOp stateOp(PrintOp::Kind kind) const;
  void add(PrintOp op);

  JobHandler m_handler;
  std::vector<PrintedPage> m_pages;
  std::vector<PrintedJob> m_jobs;
  Paper m_paper;
  QString m_jobName;
  QString m_printer;
  int m_copies = 1;
};
