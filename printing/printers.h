#pragma once

#include <QString>
#include <QStringList>

// The printers of the system as the documents choose them: by the name of
// their queue. The list comes through the interaction seam (the system's
// queues in the program, what a test installs in the tests).

// The installed printers, in the order the system lists them.
QStringList InstalledPrinters();

// The printer every document of the process prints to until another is
// made current: the system's default printer at first.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& name);
// Back to the system's default printer (the tests begin there).
void ForgetCurrentPrinter();

// Whether a document of the kind has a printer to go to: its own printer
// (print_settings.h) or, while that is not installed, the current one. A
// print that numbers or marks what it prints asks first, so that nothing
// is marked for paper that cannot come out.
bool HasPrinterFor(short kind);
