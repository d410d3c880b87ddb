#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// Where everything the program prints goes: a paper document straight to
// its printer's queue, a report or a grid to the preview, from which the
// user prints. While a PDF output is set (the tests; a look at a print
// without paper) every print goes to that one file instead.
namespace PrintDestination {

enum class Route { Queue, Preview };

struct Document {
  QString name;         // the job's name in the queue, the preview's title
  QString printerName;  // the queue; empty: the system's default printer
  int copies = 1;       // made by the queue
  // Sets the printer up (paper, orientation, margins) before painting.
  std::function<void(QPrinter&)> prepare;
  // Paints every page onto the printer; with paintCopies (a PDF file, which
  // has no copy count) each job's copies are painted one after another.
  // False when painting failed. The preview calls it again for each redraw.
  std::function<bool(QPrinter&, bool paintCopies)> paint;
};

// Sends the document. False, with the reason in `error`, when it could not
// go out: no printer installed, no queue of that name, a file that cannot
// be written, painting that failed.
bool Send(const Document& document, Route route, QWidget* owner, QString* error);

// Every print to this PDF file instead; empty (the default): as routed.
void setPdfOutput(const QString& path);
QString pdfOutput();

// Shows the preview dialog; the default runs it modally. Tests look at the
// dialog instead of blocking on it.
using PreviewShow = std::function<void(QPrintPreviewDialog&)>;
void setPreviewShow(PreviewShow show);

}  // namespace PrintDestination
