#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "printing/recording_surface.h"

// Where the jobs of a print run go. Paper documents (statements, tax
// invoices, receipts) go straight to their printer's queue; report documents
// and grid prints go to the preview, from which the user prints. The
// painting layer (printing/ui) installs the outputs that reach paper, a PDF
// file or the preview; until it has, a run fails with an error.
enum class PrintRoute { Queue, Preview };

class PrintOutput {
 public:
  virtual ~PrintOutput() = default;
  // A job has ended. Throws PrintError when it cannot go on.
  virtual void deliver(PrintedJob job) = 0;
  // The run has ended: what the output kept for it (one PDF file, the
  // preview) goes out now. Throws PrintError.
  virtual void finish() = 0;
};

using PrintOutputFactory =
    std::function<std::unique_ptr<PrintOutput>(PrintRoute route, const QString& runName)>;
// Installs the outputs of the process; returns the ones it replaces.
PrintOutputFactory SetPrintOutputFactory(PrintOutputFactory factory);
// The output of a new run.
std::unique_ptr<PrintOutput> OpenPrintOutput(PrintRoute route, const QString& runName);
