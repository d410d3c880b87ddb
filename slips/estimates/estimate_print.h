#pragma once

#include <QString>

#include "documents/report_registry.h"
#include "printing/print_output.h"

// An estimate printed as the estimate "견적서" or, once transferred to
// sales, as the delivery note "납품서", in the house style of the report
// documents. The window's three print options shape what is handed over;
// the workstation keeps them.
namespace estimate {

enum class PrintKind { Estimate = 0, DeliveryNote = 1 };
QString DocumentName(PrintKind kind);

struct PrintOptions {
  bool hideNorm = false;       // "인쇄시 규격 숨김"
  bool yearMonthOnly = false;  // "년월만 인쇄": the dates as "yyyy-mm"
  bool printNumber = true;     // "인쇄": the estimate number
};
// The options as this workstation keeps them (section "Config" of the
// program's settings; defaults 0, 0, 1), and one of them kept.
PrintOptions ReadPrintOptions();
enum class PrintOption { HideNorm, YearMonthOnly, PrintNumber };
void SavePrintOption(PrintOption option, bool ticked);

// The amount in words and figures as the estimate prints it:
// "일금 일만이천 원정(₩12,000) VAT별도".
QString AmountLine(double amount, bool vatIncluded);

// What a document of the shown estimate is printed for.
struct ShownEstimate {
  QString code;  // empty: none shown
  QString estidate;
  QString derivedate;
  double amount = 0;  // as the amount field shows it
  bool vatIncluded = true;
};
EstimateParameters PrintParameters(PrintKind kind, const ShownEstimate& shown,
                                   const PrintOptions& options);

// Prints the document of the shown estimate, by default into the preview.
// Without an estimate it says so and prints nothing; a failure is one box.
// True when it printed.
bool PrintEstimate(PrintKind kind, const ShownEstimate& shown, const PrintOptions& options,
                   PrintRoute destination = PrintRoute::Preview);

// Adds "견적서" and "납품서" to the report registry.
void RegisterEstimateReports();

}  // namespace estimate
