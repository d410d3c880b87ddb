/*
 * Runs one print run through a recording surface whose ended jobs are stamped with the current
 * printer's name and handed to the run's output. PrnStart picks the target and printer. The grid
 * calls turn rows and columns into inches through the stored offsets. Finish, or the destructor
 * when Finish has not completed, ends the run and gives back any printer PrnStart replaced.
 * RunPrint wraps one run so that a PrintError ends it and is reported once.
 */
#include "printing/print_engine.h"

#include "printing/printers.h"

// m_output is declared before m_printer, so it exists before any job can reach this callback; the
// printer name is read at delivery, so a job records whichever printer is current when it ends.
PrintEngine::PrintEngine(PrintRoute route, const QString& runName)
    : m_output(OpenPrintOutput(route, runName)), m_printer([this](PrintedJob job) {
        job.printer = CurrentPrinterName();
        m_output->deliver(std::move(job));
      }) {
  m_printer.setJobName(runName);
}

PrintEngine::~PrintEngine() {
  // Only a run that never completed Finish gets here with work left: its open job is aborted, not
  // delivered.
  if (m_finished) return;
  m_printer.abortDoc();
  PrnRestorePrinter();
}

void PrintEngine::Finish() {
  if (m_finished) return;
  if (m_printer.jobOpen()) m_printer.endDoc();
  m_output->finish();
  PrnRestorePrinter();
  // Set only after the output's finish returned; if that throws, the destructor still aborts and
  // restores.
  m_finished = true;
}

void PrintEngine::PrnStart(PrintSurface* target, const QString& deviceName, double colOffset,
                           double rowOffset, short copies) {
  m_dColOffset = colOffset;
  m_dRowOffset = rowOffset;
  // Only a start that selects a named device remembers a printer, so a given target or an empty
  // name leaves nothing to restore.
  m_sPrevPrinter.clear();
  if (target) {
    m_oTarget = target;
  } else {
    if (!deviceName.isEmpty()) {
      m_sPrevPrinter = CurrentPrinterName();
      PrnSelPrinter(deviceName);
    }
    m_oTarget = &m_printer;
    // Every run states its count, so a single copy after a run of two is
    // one copy.
    m_printer.setCopies(copies > 1 ? copies : 1);
  }
  PrintSurface& t = *m_oTarget;
  t.setScaleMode(kScaleInch);
  t.setFontName(QStringLiteral("굴림체"));
  t.setFontSize(9);
  t.setForeColor(kBlack);
  t.setFontTransparent(true);
}

void PrintEngine::PrnSetPos(double row, double col) {
  // Zero means keep, so row 0 or column 0 cannot be reached here; row 12 gives 12/6 = 2 inches
  // plus the top offset.
  if (row != 0) m_oTarget->setCurrentY(gridY(row));
  if (col != 0) m_oTarget->setCurrentX(gridX(col));
}

void PrintEngine::PrnText(double row, double col, const QString& text, short fontSize, bool bold) {
  if (row != 0 || col != 0) PrnSetPos(row, col);
  if (fontSize != 0) PrnFontSize(fontSize);
  m_oTarget->setFontBold(bold);
  m_oTarget->printText(text);
}

void PrintEngine::PrnFontSize(short size) { m_oTarget->setFontSize(size); }

void PrintEngine::PrnLine(double row1, double col1, double row2, double col2, short width,
                          quint32 color, bool box) {
  m_oTarget->setDrawWidth(width);
  // The added half moves to the cell centre: row 2, column 3 gives y 2.5/6 ≈ 0.417 and x 3.5/15 ≈
  // 0.233 inches, plus the offsets.
  m_oTarget->line(gridX(col1 + 0.5), gridY(row1 + 0.5), gridX(col2 + 0.5), gridY(row2 + 0.5), color,
                  box);
}

void PrintEngine::PrnLineXY(double x1, double y1, double x2, double y2, short drawWidth,
                            quint32 color, short lineOnly, int drawStyle) {
  m_oTarget->setDrawWidth(drawWidth);
  m_oTarget->setDrawStyle(drawStyle);
  // Only -1 gives a straight line; 0 and every other value draw a box.
  m_oTarget->line(x1, y1, x2, y2, color, lineOnly != -1);
}

void PrintEngine::PrnTextXY(double x, double y, const QString& text, quint32 color, short size,
                            bool bold) {
  m_oTarget->setForeColor(color);
  m_oTarget->setFontSize(size);
  m_oTarget->setFontBold(bold);
  m_oTarget->setCurrentX(x);
  m_oTarget->setCurrentY(y);
  m_oTarget->printText(text);
}

void PrintEngine::PrnPicture(const QString& picture, double row, double col, float width,
                             float height) {
  m_oTarget->paintPicture(picture, gridX(col), gridY(row), width, height);
}

void PrintEngine::PrnSelPrinter(const QString& deviceName) {
  for (const QString& name : InstalledPrinters()) {
    // The comparison is exact, so a name differing only in case is not found and the current
    // printer stays.
    if (name == deviceName) {
      SetCurrentPrinterName(name);
      return;
    }
  }
}

// The remembered printer was current a moment ago: it is made current again
// as it was, even when its queue has gone from the list since.
void PrintEngine::PrnRestorePrinter() {
  if (m_sPrevPrinter.isEmpty()) return;
  SetCurrentPrinterName(m_sPrevPrinter);
  // Cleared after use, so the calls from the body, Finish and the destructor restore at most once.
  m_sPrevPrinter.clear();
}

bool RunPrint(const QString& procedure, const QString& holder, ActionHolder holderKind,
              PrintRoute route, const QString& runName,
              const std::function<void(PrintEngine&)>& body) {
  ErrInfo failure;
  try {
    PrintEngine engine(route, runName);
    body(engine);
    engine.Finish();
    return true;
  } catch (const PrintError& e) {
    // Only PrintError is caught; any other exception leaves RunPrint after the engine's destructor
    // has run, with no error box.
    failure = e.info();
  }
  // The engine is gone by now: the job is dropped and the printer given back
  // before the user reads the box.
  if (holderKind == ActionHolder::Form)
    ShowFormError(failure, procedure, holder);
  else
    ShowModuleError(failure, procedure, holder);
  return false;
}
