/*
 * Implements PrintOutput over PrintDestination. deliver sends each job at once when the route is
 * the queue and no PDF output is set; otherwise it keeps jobs until finish sends them all as one
 * document. Sending wraps the jobs as a Document: its prepare callback applies the first job's
 * paper, and its paint callback replays every page through a PainterSurface, turning a PrintError
 * into a false result plus a stored message. InstallPrintOutput registers the factory and points
 * the recording hooks at the Qt line-height and picture-reading functions.
 */
#include "printing/ui/qt_print_output.h"

#include <QPainter>
#include <QPrinter>
#include <vector>

#include "platform/ui/print_destination.h"
#include "printing/print_output.h"
#include "printing/ui/painter_surface.h"

namespace {

void applyPaper(QPrinter& printer, const Paper& paper) {
  switch (paper.kind) {
    case Paper::Kind::Queue:
      break;
    case Paper::Kind::A4Portrait:
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageOrientation(QPageLayout::Portrait);
      break;
    case Paper::Kind::Sized:
      printer.setPageSize(QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter,
                                    QString(), QPageSize::ExactMatch));
      printer.setPageOrientation(QPageLayout::Portrait);
      break;
  }
  // The documents measure from the top-left corner of what the printer can
  // print on: its hardware margins, none on a PDF page.
  printer.setFullPage(false);
  const QPageLayout layout = printer.pageLayout();
  // Setting the margins to the printer's minimum puts the painter's origin at the corner of the
  // printable area.
  printer.setPageMargins(layout.minimumMargins(), layout.units());
}

// One or more jobs sent as one document: each queue job alone; a PDF file
// or the preview with every job of the run, in order.
class Sending {
 public:
  explicit Sending(std::vector<PrintedJob> jobs) : m_jobs(std::move(jobs)) {}

  PrintDestination::Document document(const QString& runName) {
    // m_jobs must not be empty: send runs either with the single job from deliver or from finish
    // after its emptiness check.
    const PrintedJob& first = m_jobs.front();
    PrintDestination::Document doc;
    doc.name = first.name.isEmpty() ? runName : first.name;
    doc.printerName = first.printer;
    doc.copies = first.copies;
    // The callbacks capture this. The Sending lives on send's stack for the whole Send call.
    doc.prepare = [this](QPrinter& printer) { applyPaper(printer, m_jobs.front().paper); };
    doc.paint = [this](QPrinter& printer, bool paintCopies) { return paint(printer, paintCopies); };
    return doc;
  }
  // What went wrong while painting, when it was the document's fault.
  const QString& paintFailure() const { return m_failure; }

 private:
  bool paint(QPrinter& printer, bool paintCopies) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    bool first = true;
    try {
      for (const PrintedJob& job : m_jobs) {
        // When paintCopies is false, each job is painted once and the copy count travels in
        // doc.copies. When it is true, two one-page jobs with 2 and 1 copies paint 3 pages.
        for (int copy = 0; copy < (paintCopies ? job.copies : 1); ++copy) {
          for (const PrintedPage& page : job.pages) {
            if (!first) {
              // The job's paper is applied before newPage so that the new page takes it. The first
              // page's paper comes from prepare.
              applyPaper(printer, job.paper);
              printer.newPage();
            }
            first = false;
            // Saving and restoring around each page keeps one page's painter state from reaching
            // the next.
            painter.save();
            PainterSurface surface(painter, printer);
            PlayPage(page, surface);
            painter.restore();
          }
        }
      }
    } catch (const PrintError& e) {
      // Thrown through Qt's preview it would end the program.
      m_failure = e.info().description;
      // The painter is ended before returning false, so the device is closed in this path too.
      painter.end();
      return false;
    }
    return painter.end();
  }

  std::vector<PrintedJob> m_jobs;
  QString m_failure;
};

class QtPrintOutput : public PrintOutput {
 public:
  QtPrintOutput(PrintRoute route, const QString& runName) : m_route(route), m_runName(runName) {}

  void deliver(PrintedJob job) override {
    const bool straightToQueue =
        m_route == PrintRoute::Queue && PrintDestination::pdfOutput().isEmpty();
    if (straightToQueue) {
      std::vector<PrintedJob> one;
      one.push_back(std::move(job));
      send(std::move(one));
    } else {
      m_kept.push_back(std::move(job));
    }
  }

  void finish() override {
    if (m_kept.empty()) return;
    // std::exchange empties m_kept before sending, so a send that throws leaves no jobs behind to
    // be sent again.
    send(std::exchange(m_kept, {}));
  }

 private:
  void send(std::vector<PrintedJob> jobs) {
    Sending sending(std::move(jobs));
    QString error;
    const auto route = m_route == PrintRoute::Preview ? PrintDestination::Route::Preview
                                                      : PrintDestination::Route::Queue;
    if (!PrintDestination::Send(sending.document(m_runName), route, nullptr, &error))
      throw PrintError(
          PrinterFailure(sending.paintFailure().isEmpty() ? error : sending.paintFailure()));
  }

  PrintRoute m_route;
  QString m_runName;
  std::vector<PrintedJob> m_kept;
};

}  // namespace

void InstallPrintOutput() {
  SetPrintOutputFactory([](PrintRoute route, const QString& runName) {
    return std::make_unique<QtPrintOutput>(route, runName);
  });
  SetLineHeightFunction(PrintLineHeight);
  SetPictureCheckFunction(PaintablePicture);
}
