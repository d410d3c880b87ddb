#pragma once

#include <QString>

class QPrinter;

namespace sheet {
class SpreadGrid;
}

// The print of a grid, as every list and report window hands its grid to
// it: a title block (title, subtitle, company line) on the first page, the
// header rows with their spans on every page, then the rows. Only visible
// columns and rows are printed, as the grid shows them (number formats,
// merged runs once per page, colours, bold, alignment, several lines);
// column widths keep their proportions and the whole is scaled down to the
// page width when wider. Pages are numbered at the foot.
namespace SpreadPrinter {

struct Job {
  QString windowName;  // the print job's document name
  QString title;
  QString company;
  QString subtitle;
  int orientation = 1;  // 1 portrait, 2 landscape
  // Margins in inches.
  double top = 0.5, bottom = 0.5, left = 0.5, right = 0.5;
};

// The windows' print call. The margins come in the order the windows have
// always given them: top, bottom, left, right, in inches (0.4, 0.3, 0.5,
// 0.5 for the wide reports). The user sees a preview and prints from it.
void PrintSheet(const sheet::SpreadGrid& grid, const QString& windowName, const QString& title,
                const QString& company, const QString& subtitle, int orientation, double top,
                double bottom, double left, double right);

// Prepares a printer for a job (paper A4, orientation, margins, name).
void setUp(QPrinter& printer, const Job& job);
// Paints the job onto a prepared printer; returns the number of pages.
int print(const sheet::SpreadGrid& grid, const Job& job, QPrinter& printer);

// Tests: PrintSheet writes a PDF file at this path instead of showing the
// preview. Empty (the default): the preview. The same switch as
// PrintDestination::setPdfOutput, which every print of the program obeys.
void setPdfOutput(const QString& path);

}  // namespace SpreadPrinter
