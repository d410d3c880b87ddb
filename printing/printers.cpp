/*
 * Keeps the process's current printer name in a function-local optional. The first read fills it
 * from the seam's default printer, and ForgetCurrentPrinter empties it so that the next read asks
 * the system again.
 */
#include "printing/printers.h"

#include <optional>

#include "platform/interaction.h"
#include "printing/print_settings.h"

namespace {

std::optional<QString>& current() {
  static std::optional<QString> name;
  return name;
}

}  // namespace

QStringList InstalledPrinters() { return Seam().printerNames(); }

QString CurrentPrinterName() {
  if (!current()) current() = Seam().defaultPrinterName();
  return *current();
}

void SetCurrentPrinterName(const QString& name) { current() = name; }

void ForgetCurrentPrinter() { current().reset(); }

bool HasPrinterFor(short kind) {
  const QStringList installed = InstalledPrinters();
  // The kind's own printer and the current printer are tested separately, so the current one still
  // counts when the kind's saved name is not in the list.
  return installed.contains(ReadKindPrinter(kind)) || installed.contains(CurrentPrinterName());
}
