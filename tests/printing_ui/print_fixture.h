/*
 * PdfPrintTest sets the program name, installs the print output, forgets the current printer and
 * sends printing to print.pdf in the test's folder; TearDown undoes each of these. printA4 wraps
 * RunPrint with one A4 job: it starts the printer with the given device and copies, sets the
 * paper, runs the caller's drawing, ends the document and restores the printer.
 */
#pragma once

#include <QTemporaryDir>
#include <functional>

#include "core/session.h"
#include "platform/ui/print_destination.h"
#include "printing/print_engine.h"
#include "printing/printers.h"
#include "printing/ui/qt_print_output.h"
#include "program_fixture.h"

// Prints go through the painting layer into one PDF file of the test.
class PdfPrintTest : public SeamTest {
 protected:
  void SetUp() override {
    SeamTest::SetUp();
    g_sAppName = QStringLiteral("벨무어");
    InstallPrintOutput();
    ForgetCurrentPrinter();
    pdf = dir->filePath(QStringLiteral("print.pdf"));
    PrintDestination::setPdfOutput(pdf);
  }
  void TearDown() override {
    PrintDestination::setPdfOutput(QString());
    SetPrintOutputFactory({});
    ForgetCurrentPrinter();
    SeamTest::TearDown();
  }

  // One run of one A4 job.
  bool printA4(const std::function<void(PrintEngine&)>& draw, short copies = 1,
               PrintRoute route = PrintRoute::Queue, const QString& device = QString()) {
    return RunPrint(QStringLiteral("PrintTest"), QStringLiteral("modTest"), ActionHolder::Module,
                    route, QStringLiteral("양식"), [&](PrintEngine& e) {
                      e.PrnStart(nullptr, device, 0, 0, copies);
                      e.SetPaper(Paper::a4());
                      draw(e);
                      e.EndDoc();
                      e.PrnRestorePrinter();
                    });
  }

  // The path each run writes to and the tests read back; it is set in SetUp before any job runs.
  QString pdf;
};
