#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "core/user_action.h"
#include "printing/print_output.h"
#include "printing/recording_surface.h"

// The print engine of the program's own documents: text on a grid of six
// rows and fifteen columns per inch, moved by the document's margins,
// lines and boxes on that grid or at absolute positions, pictures, and the
// choice of the document's printer for the run.
//
// One engine is one print run. A run may hold several jobs (one per
// statement or invoice); each job states its paper (SetPaper) and ends with
// EndDoc. The engine is its own scope guard: when it is destroyed before
// Finish (a failure on the way), the job being drawn is dropped and the
// printer that PrnStart replaced is made current again. RunPrint below is
// the one way a document prints: it shows one error box for a failure and
// tells the caller whether everything printed.
//
//   const bool printed = RunPrint("PrintDealList", "FrmPrn_sale", ActionHolder::Form,
//                                 PrintRoute::Queue, title, [&](PrintEngine& e) {
//     e.PrnStart(nullptr, printer, marginL, marginT, copies);
//     e.SetPaper(Paper::a4());
//     for (…each statement…) { …e.PrnText(…)…; e.EndDoc(); }
//     e.PrnRestorePrinter();
//   });
class PrintEngine {
 public:
  explicit PrintEngine(PrintRoute route = PrintRoute::Queue, const QString& runName = QString());
  ~PrintEngine();
  PrintEngine(const PrintEngine&) = delete;
  PrintEngine& operator=(const PrintEngine&) = delete;

  // Starts the run. With no target, the run draws on the system printer:
  // a non-empty device name makes that printer current (remembering the one
  // it replaces) and the run's copy count is set (1 for anything below 2).
  // A given target is drawn on as it is; no printer is chosen. Either way
  // the target is set to inches, "굴림체" 9 points, black, transparent text.
  void PrnStart(PrintSurface* target, const QString& deviceName, double colOffset, double rowOffset,
                short copies);
  // Moves the print position to the grid position; a zero coordinate stays.
  void PrnSetPos(double row, double col);
  // A text at the grid position (row 0 and col 0: where the last text line
  // ended); fontSize 0 keeps the size; bold is set on every call.
  void PrnText(double row, double col, const QString& text, short fontSize = 0, bool bold = false);
  void PrnFontSize(short size);
  // A line, or with `box` a box, between the centres of two grid cells.
  void PrnLine(double row1, double col1, double row2, double col2, short width, quint32 color,
               bool box);
  // At absolute positions in the target's unit, no margins: a straight line
  // when lineOnly is -1 (True), a box for any other value. The pen width and
  // style stay set.
  void PrnLineXY(double x1, double y1, double x2, double y2, short drawWidth, quint32 color,
                 short lineOnly, int drawStyle);
  // A text at an absolute position; colour, size and bold stay set.
  void PrnTextXY(double x, double y, const QString& text, quint32 color, short size, bool bold);
  // The picture file with its top-left corner at the grid position, scaled
  // to width × height inches.
  void PrnPicture(const QString& picture, double row, double col, float width, float height);
  // Makes the installed printer of that exact name current; an unknown name
  // changes nothing.
  void PrnSelPrinter(const QString& deviceName);
  // Makes the printer that PrnStart replaced current again.
  void PrnRestorePrinter();

  // The surface of the run: the system printer or PrnStart's target.
  PrintSurface& Target() { return *m_oTarget; }
  // Job control on the system printer.
  void NewPage() { m_printer.newPage(); }
  void EndDoc() { m_printer.endDoc(); }
  int Page() const { return m_printer.page(); }
  // The paper of the next job and of those after it; at first the queue's
  // own paper. A4 documents say so.
  void SetPaper(const Paper& paper) { m_printer.setPaper(paper); }

  // Ends the run: ends a job still open, sends what the output kept for
  // the run and gives the previous printer back. Throws PrintError.
  void Finish();

 private:
  double gridX(double col) const { return col / 15 + m_dColOffset; }
  double gridY(double row) const { return row / 6 + m_dRowOffset; }

  std::unique_ptr<PrintOutput> m_output;
  RecordingSurface m_printer;
  PrintSurface* m_oTarget = &m_printer;
  double m_dRowOffset = 0;
  double m_dColOffset = 0;
  QString m_sPrevPrinter;
  bool m_finished = false;
};

// Runs `body` on a new engine and finishes the run. A failure on the way
// (PrintError) drops the open job, gives the previous printer back and shows
// the standard error box once, naming `procedure` of `holder`; the result is
// then false and nothing may be reported as printed.
bool RunPrint(const QString& procedure, const QString& holder, ActionHolder holderKind,
              PrintRoute route, const QString& runName,
              const std::function<void(PrintEngine&)>& body);
