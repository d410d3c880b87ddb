#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <variant>
#include <vector>

#include "core/messages.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/print_surface.h"

class PrintEngine;

// The program's report documents, drawn by the program itself in the one
// house style (house_style.h) and found by their Korean name: "청구서" now;
// "발주서", "견적서", "납품서", "매입계산서합계표", "매출계산서합계표" and the
// daily summary as they are built. Each document takes a plain struct of
// what it prints for; RunReport is the one call that prints one.

// "청구서": the claim statements of the customers ticked in the list built
// last (`billlist`, `tmp_customer.sel`; documents/claim_statement.h).
struct ClaimStatementParameters {
  QString from;  // the period of that build, "YYYY-MM-DD"
  QString to;
  QString note;  // the remittance note at the foot
};

// "매입계산서합계표", "매출계산서합계표": the tax invoices of one side issued
// in a period at a business place, summed per customer
// (documents/taxinvoices/tax_totals.h).
struct TaxTotalsParameters {
  QString from;  // issue dates, "YYYY-MM-DD"
  QString to;
  int ocode = 1;
  QString issueDate;  // the date of writing printed on the table, "YYYY-MM-DD"
};

// "발주서": one stored purchase order (documents/purchase_order.h).
struct PurchaseOrderParameters {
  int ordno = 0;
  bool printPrices = false;  // unit prices and amounts ("단가, 금액 인쇄")
  QString reference;         // the line "참  조:" under the supplier
  QString memo;              // printed in a box at the foot
};

// "견적서" and "납품서": one estimate with its lines
// (slips/estimates/estimate_print.h).
struct EstimateParameters {
  QString code;
  QString date1;       // the estimate's date; the delivery note's: the delivery date
  QString date2;       // the delivery date; empty on the delivery note
  QString number;      // the estimate number printed; empty: none
  QString amountLine;  // the amount in words and figures with its VAT
  bool hideNorm = false;
  int qntDecimals = 0;
  int priceDecimals = 0;
};

// The daily summary ("일계표"): what its window listed for one day, as
// it showed it (documents/daily_summary.h).
struct DailySummaryParameters {
  QString date;  // the day listed, "YYYY-MM-DD"
  bool withVat = true;
  QStringList sums;  // the seven sums as shown, "당일 미불" … "현금 잔액"
  // name, amount, D/C, cash, bank, card, bill, paid: per supplier, per customer
  std::vector<QStringList> purchases{};
  std::vector<QStringList> sales{};
  // the account (and detail), cash, bank, card, sum: the cash book's
  std::vector<QStringList> income{};
  std::vector<QStringList> outlay{};
};

using ReportParameters =
    std::variant<std::monostate, ClaimStatementParameters, TaxTotalsParameters,
                 PurchaseOrderParameters, EstimateParameters, DailySummaryParameters>;

// Prints the document: by default into the preview, from which the user
// sends it to a printer or a file. Reads its rows first and prints only
// when all are there; an unknown name, parameters of another document, a
// missing row or a failure of the database or the printer give one
// standard error box and false, and nothing is printed.
bool RunReport(const QString& name, const ReportParameters& parameters,
               PrintRoute destination = PrintRoute::Preview);

// What a document does with its parameters: reads its rows, then prints
// one job per paper document (PrintHouseDocument) at `origin`, on an engine
// started on the report printer with A4 paper. It throws PrintError for
// what it cannot print (MissingReportData) and may let DbException through.
template <typename Parameters>
using ReportPrinter = std::function<void(PrintEngine& engine, const Parameters& parameters,
                                         const PrintMargins& origin)>;

// Adds a document to the registry (a later one of the same name replaces it).
template <typename Parameters>
void RegisterReport(const QString& name, ReportPrinter<Parameters> print);
bool ReportRegistered(const QString& name);

// The failures a report reports.
ErrInfo UnknownReport(const QString& name);             // 53 "출력 양식이 없습니다: …"
ErrInfo ReportParametersMismatch(const QString& name);  // 13 "출력 조건이 맞지 않습니다: …"
ErrInfo MissingReportData(const QString& what);  // 3021 "출력할 자료가 없습니다: …"

// ---- implementation ---------------------------------------------------------

using AnyReportPrinter =
    std::function<void(PrintEngine&, const ReportParameters&, const PrintMargins&)>;
void RegisterAnyReport(const QString& name, const AnyReportPrinter& print);

template <typename Parameters>
void RegisterReport(const QString& name, ReportPrinter<Parameters> print) {
  RegisterAnyReport(name, [name, print = std::move(print)](PrintEngine& engine,
                                                           const ReportParameters& parameters,
                                                           const PrintMargins& origin) {
    const auto* own = std::get_if<Parameters>(&parameters);
    if (!own) throw PrintError(ReportParametersMismatch(name));
    print(engine, *own, origin);
  });
}
