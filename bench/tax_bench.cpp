// Speed of the sales tax invoices on a generated business: a month of
// unissued sales lines of place 1 listed in each grouping (the query
// alone), the month issued in each grouping (per line: one invoice per
// customer run and VAT class), two hundred invoices to a commit, and the
// per-line invoices printed to a PDF file on blank paper with the form
// drawn. Between the runs of the issue every invoice is deleted again,
// untimed, and the business is left as it was found. Prints figures
// (median of the runs); it is not a test.
//
//   tax_bench FOLDER [runs]     (default 5)

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "bench_support.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/session.h"
#include "documents/taxinvoices/tax_issue.h"
#include "documents/taxinvoices/tax_list.h"
#include "documents/taxinvoices/tax_print.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/print_destination.h"
#include "printing/ui/qt_print_output.h"
#include "window_bench.h"

namespace {

using bench::measure;

void freeEveryInvoice() {
  ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = '' WHERE taxlistno <> ''"));
  ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"));
}

std::vector<TickedTaxRow> ticked(const std::vector<UnissuedTaxRow>& rows) {
  std::vector<TickedTaxRow> out;
  out.reserve(rows.size());
  int n = 0;
  for (const UnissuedTaxRow& r : rows) out.push_back({++n, r});
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "tax_bench FOLDER [runs]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  bench::QuietSeam& seam = run.seam;
  if (CountRows(QStringLiteral("taxlist_m")) > 0) {
    std::printf("the business holds tax invoices already: use a freshly generated one\n");
    return 1;
  }
  const QString last =
      GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM sale WHERE ocode = 1")).toString();
  const QDate end = QDate::fromString(last, Qt::ISODate);
  if (!end.isValid()) {
    std::printf("no sales at place 1: generate the business again\n");
    return 1;
  }
  const QDate start(end.year(), end.month(), 1);
  seam.today = QDateTime(end, QTime(18, 0));

  UnissuedTaxQuery month;
  month.from = start.toString(Qt::ISODate);
  month.to = end.toString(Qt::ISODate);
  month.ocode = 1;
  month.vat = TaxVatFilter::All;
  month.grouping = TaxGrouping::Detail;
  const std::vector<UnissuedTaxRow> lines = ListUnissuedTaxRows(month);

  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("%zu unissued lines of place 1 from %s to %s, %d runs each\n\n", lines.size(),
              qPrintable(month.from), qPrintable(month.to), runs);

  for (const auto& [grouping, what] :
       {std::pair{TaxGrouping::Summary, "the month listed per customer (집계)"},
        std::pair{TaxGrouping::Detail, "the month listed per line (상세)"},
        std::pair{TaxGrouping::Product, "the month listed per product (상품별)"}}) {
    UnissuedTaxQuery q = month;
    q.grouping = grouping;
    measure(what, runs, [&] { ListUnissuedTaxRows(q); });
  }

  // The month issued whole in each grouping, kTaxInvoicesPerCommit invoices
  // to a commit; per line last, whose invoices the print below takes.
  size_t invoices = 0;
  for (const auto& [grouping, what] :
       {std::pair{TaxGrouping::Summary, "the month issued per customer (집계)"},
        std::pair{TaxGrouping::Product, "the month issued per product (상품별)"},
        std::pair{TaxGrouping::Detail, "the month issued per line (상세)"}}) {
    UnissuedTaxQuery q = month;
    q.grouping = grouping;
    freeEveryInvoice();
    const std::vector<UnissuedTaxRow> rows = ListUnissuedTaxRows(q);
    TaxRunSettings settings;
    settings.grouping = grouping;
    settings.issueDate = month.to;
    settings.ocode = 1;
    measure(
        what, runs,
        [&] {
          std::vector<PlannedTaxInvoice> plans = PlanSalesTaxInvoices(ticked(rows), settings);
          TaxNumbers numbers = ProposeTaxNumbers(1, 1, month.to.left(4));
          const std::vector<IssuedTaxInvoice> issued = IssueSalesTaxRun(plans, numbers);
          invoices = size_t(std::count_if(issued.begin(), issued.end(), [](const auto& i) {
            return i.outcome == TaxIssueOutcome::Issued;
          }));
        },
        freeEveryInvoice);
    std::printf("%-62s %9zu\n",
                grouping == TaxGrouping::Detail ? "invoices issued" : "  invoices of the run",
                invoices);
  }

  IssuedTaxQuery issuedQuery;
  issuedQuery.from = issuedQuery.to = month.to;
  issuedQuery.ocode = 1;
  issuedQuery.vat = TaxVatFilter::All;
  TaxPrint print;
  for (const IssuedTaxRow& r : ListIssuedTaxRows(issuedQuery)) {
    TaxPrintRow p;
    p.customer = r.customer;
    p.issuedate = r.issuedate;
    p.serial = QString::number(r.taxsn);
    p.book = QString::number(r.bookno);
    p.issue = QString::number(r.issueno);
    p.dealdate = r.dealdate;
    p.item = r.pname;
    p.unit = r.unit;
    p.qnt = r.qnt;
    p.price = r.price;
    p.amount = r.amount;
    p.tax = r.tax;
    p.total = r.amount + r.tax;
    p.code = r.code;
    print.rows.push_back(p);
  }
  print.options.paperStyle = 1;
  print.options.billType = QStringLiteral("영수");
  print.reprint = true;
  ReadDocumentParty(PartyTable::Office, 1, print.supplier);
  InstallPrintOutput();
  PrintDestination::setPdfOutput(run.scratchFile(QStringLiteral("invoices.pdf")));
  measure("the month's invoices printed to PDF on blank paper", runs, [&] {
    if (!PrintTaxBill(print)) std::printf("the print failed\n");
  });
  PrintDestination::setPdfOutput(QString());
  freeEveryInvoice();
  CloseAdoObj(g_oMainConn);
  return 0;
}
