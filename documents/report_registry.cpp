/*
 * Keeps the report documents by name, each as an AnyReportPrinter, and each entry point first adds
 * this folder's own documents, once. RunReport looks up the name, reads the A4 kind's margins and
 * printer, and runs the document in RunPrint on the engine it is given.
 */
#include "documents/report_registry.h"

#include <QHash>

#include "core/database.h"
#include "documents/claim_statement.h"
#include "documents/daily_summary.h"
#include "documents/purchase_order.h"
#include "printing/print_engine.h"

namespace {

const QString kModule = QStringLiteral("modReport");

QHash<QString, AnyReportPrinter>& printers() {
  static QHash<QString, AnyReportPrinter> table;
  return table;
}

// The documents of this folder; those of other areas register themselves
// when their windows do.
void addOwnDocuments() {
  // Set before the calls: each RegisterReport comes back here through RegisterAnyReport and would
  // recurse without it.
  static bool added = false;
  if (added) return;
  added = true;
  RegisterClaimStatementReport();
  RegisterPurchaseOrderReport();
  RegisterDailySummaryReport();
}

}  // namespace

void RegisterAnyReport(const QString& name, const AnyReportPrinter& print) {
  addOwnDocuments();
  // QHash::insert replaces an entry of the same name. Since the own documents are added first, a
  // later registration under one of their names wins.
  printers().insert(name, print);
}

bool ReportRegistered(const QString& name) {
  addOwnDocuments();
  return printers().contains(name);
}

ErrInfo UnknownReport(const QString& name) {
  return {53, QStringLiteral("출력 양식이 없습니다: ") + name};
}

ErrInfo ReportParametersMismatch(const QString& name) {
  return {13, QStringLiteral("출력 조건이 맞지 않습니다: ") + name};
}

ErrInfo MissingReportData(const QString& what) {
  return {3021, QStringLiteral("출력할 자료가 없습니다: ") + what};
}

bool RunReport(const QString& name, const ReportParameters& parameters, PrintRoute destination) {
  addOwnDocuments();
  const auto found = printers().constFind(name);
  if (found == printers().constEnd()) {
    ShowModuleError(UnknownReport(name), QStringLiteral("RunReport"), kModule);
    return false;
  }
  const AnyReportPrinter print = *found;
  // Report documents print on plain A4 paper, on the printer and at the
  // margins of the general A4 kind.
  const PrintMargins origin = ReadPrintMargins(PrnKindA4);
  return RunPrint(QStringLiteral("RunReport"), kModule, ActionHolder::Module, destination, name,
                  [&](PrintEngine& engine) {
                    engine.PrnStart(nullptr, ReadKindPrinter(PrnKindA4), origin.leftInches,
                                    origin.topInches, 1);
                    engine.SetPaper(Paper::a4());
                    try {
                      print(engine, parameters, origin);
                    } catch (const DbException& e) {
                      // A database failure while the rows are read goes on as a PrintError with
                      // the same info.
                      throw PrintError(e.info());
                    }
                    // Reached only when the document printed without throwing.
                    engine.PrnRestorePrinter();
                  });
}
