// Speed of the tax-invoice totals table ("계산서 합계표") on a generated
// business: the last month of trade at place 1 recorded first (untimed) as
// invoices, sales per line from the sales lines and purchases per supplier
// from the purchase lines, then the table's query for the month and for the
// whole year, the window's query (listed, painted), and the purchase and
// sales tables printed into PDF files. Every invoice is deleted again at
// the end; the business is left as found (it refuses one that holds
// invoices already). Prints figures (median of the runs); it is not a test.
//
//   tax_totals_bench FOLDER [runs]     (default 5)

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <cstdio>

#include "bench_support.h"
#include "core/database.h"
#include "core/session.h"
#include "documents/taxinvoices/tax_buy.h"
#include "documents/taxinvoices/tax_issue.h"
#include "documents/taxinvoices/tax_totals.h"
#include "documents/taxinvoices/ui/FrmTax_tot.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"
#include "printing/ui/qt_print_output.h"
#include "window_bench.h"

namespace {

using bench::measure;

void freeEveryInvoice() {
  ExecOrThrow(QStringLiteral("UPDATE sale SET taxlistno = '' WHERE taxlistno <> ''"));
  ExecOrThrow(QStringLiteral("UPDATE buy SET taxlistno = '' WHERE taxlistno <> ''"));
  ExecOrThrow(QStringLiteral("DELETE FROM taxlist_m"));
}

size_t recordMonth(const QString& from, const QString& to) {
  UnissuedTaxQuery sales;
  sales.from = from;
  sales.to = to;
  sales.ocode = 1;
  sales.vat = TaxVatFilter::All;
  sales.grouping = TaxGrouping::Detail;
  std::vector<TickedTaxRow> sold;
  int n = 0;
  for (const UnissuedTaxRow& r : ListUnissuedTaxRows(sales)) sold.push_back({++n, r});
  TaxRunSettings settings;
  settings.grouping = TaxGrouping::Detail;
  settings.issueDate = to;
  std::vector<PlannedTaxInvoice> plans = PlanSalesTaxInvoices(sold, settings);
  TaxNumbers numbers{QStringLiteral("000001"), QStringLiteral("001"), QStringLiteral("001")};
  size_t invoices = IssueSalesTaxRun(plans, numbers).size();

  UnissuedBuyQuery purchases;
  purchases.from = from;
  purchases.to = to;
  purchases.ocode = 1;
  purchases.vat = TaxVatFilter::All;
  std::vector<TickedBuyRow> bought;
  n = 0;
  for (const UnissuedBuyRow& r : ListUnissuedBuyRows(purchases)) bought.push_back({++n, r});
  std::vector<PlannedTaxInvoice> buyPlans = PlanBuyTaxInvoices(bought, to, 1);
  QString serial = QStringLiteral("000001");
  invoices += IssueBuyTaxRun(buyPlans, serial).size();
  return invoices;
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "tax_totals_bench FOLDER [runs]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  if (CountRows(QStringLiteral("taxlist_m")) > 0) {
    std::printf("the business holds tax invoices already: use a freshly generated one\n");
    return 1;
  }
  const QDate end = QDate::fromString(
      GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM sale WHERE ocode = 1")).toString(),
      Qt::ISODate);
  if (!end.isValid()) {
    std::printf("no sales at place 1: generate the business again\n");
    return 1;
  }
  const QString from = QDate(end.year(), end.month(), 1).toString(Qt::ISODate);
  const QString to = end.toString(Qt::ISODate);
  const QString yearFrom = QDate(end.year(), 1, 1).toString(Qt::ISODate);
  run.seam.today = QDateTime(end, QTime(18, 0));
  RegisterTaxTotalsReports();

  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  const size_t invoices = recordMonth(from, to);
  std::printf("%zu invoices of place 1 recorded for %s to %s (untimed), %d runs each\n\n", invoices,
              qPrintable(from), qPrintable(to), runs);

  for (const auto& [start, what] :
       {std::pair{from, "the month summed per customer (the query)"},
        std::pair{yearFrom, "the year summed per customer (the query)"}}) {
    ReportFilter f;
    f.startDate = start;
    f.endDate = to;
    f.choices.insert(TaxTotals::kPlaceCombo, {QStringLiteral("1"), QString()});
    size_t rows = 0;
    measure(what, runs, [&] { rows = TaxTotals::List(f).size(); });
    std::printf("%-62s %9zu\n", "  customers listed", rows);
  }

  {
    FrmTax_tot window;
    window.resize(1020, 613);
    window.show();
    QApplication::setActiveWindow(&window);
    window.hmDate()->setStartDate(from);
    window.hmDate()->setEndDate(to);
    auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
    measure("the month listed in the window, painted", runs, [&] {
      query->click();
      QApplication::processEvents();
    });
    window.close();
  }

  InstallPrintOutput();
  PrintDestination::setPdfOutput(run.scratchFile(QStringLiteral("totals.pdf")));
  measure("the month's purchase and sales tables printed to PDF", runs, [&] {
    if (!PrintTaxTotals(from, to, 1, to)) std::printf("the print failed\n");
  });
  PrintDestination::setPdfOutput(QString());
  freeEveryInvoice();
  CloseAdoObj(g_oMainConn);
  return 0;
}
