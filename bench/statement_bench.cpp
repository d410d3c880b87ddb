// Speed of the transaction statements on a generated business: a month of
// unissued sales lines of place 1 listed (the query, then the statement
// window's list with its totals), and a statement of 200 lines printed to
// a PDF file in the half-sheet style on plain paper (1), the full page of
// 42 lines (2) and the receipt roll (9). Nothing is numbered: the lines
// carry a statement number for the print only. Prints figures (median of
// the runs); it is not a test.
//
//   statement_bench FOLDER [runs]     (default 5)

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

#include "bench_support.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/session.h"
#include "documents/statements/statement_list.h"
#include "documents/statements/statement_run.h"
#include "documents/statements/ui/FrmPrn_sale.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"
#include "printing/ui/qt_print_output.h"
#include "window_bench.h"

namespace {

using bench::measure;

// The busiest customer's lines of the month, up to `count`, as the window
// hands them to the print.
std::vector<StatementRow> statementOf(const std::vector<StatementLine>& month, size_t count) {
  std::map<QString, size_t> perCustomer;
  for (const StatementLine& l : month) ++perCustomer[l.ccode];
  const QString busiest =
      std::max_element(perCustomer.begin(), perCustomer.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
      })->first;
  std::vector<StatementRow> rows;
  for (const StatementLine& l : month) {
    if (l.ccode != busiest) continue;
    StatementRow r;
    r.customer = l.ccode + QLatin1Char(' ') + l.compname;
    r.number = QStringLiteral("261231009999");
    r.dealdate = l.dealdate;
    r.pname = l.pname;
    r.pnorm = l.pnorm;
    r.pieces = r.qnt = l.qnt;
    r.price = l.price;
    r.amount = l.amount;
    r.tax = l.tax;
    r.dc = l.dc;
    r.total = l.total;
    r.code = l.code;
    r.pcode = l.pcode;
    r.bcode = l.bcode;
    r.unit = l.unit;
    r.ccode = l.ccode;
    r.part = l.part;
    rows.push_back(r);
  }
  // A longer statement than the customer has is made of its lines again.
  for (size_t i = 0; !rows.empty() && rows.size() < count; ++i) rows.push_back(rows[i]);
  rows.resize(std::min(rows.size(), count));
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "statement_bench FOLDER [runs]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  bench::QuietSeam& seam = run.seam;
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  const QDate start(end.year(), end.month(), 1);
  seam.today = QDateTime(end, QTime(18, 0));
  const StatementQuery month{start.toString(Qt::ISODate), end.toString(Qt::ISODate), {}, false};
  const std::vector<StatementLine> lines =
      ListStatementLines(month).value_or(std::vector<StatementLine>{});

  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("%zu unissued lines of place 1 from %s to %s, %d runs each\n\n", lines.size(),
              qPrintable(month.from), qPrintable(month.to), runs);

  measure("the month's unissued lines read (the query alone)", runs,
          [&] { ListStatementLines(month); });

  {
    FrmPrn_sale window;
    window.resize(1020, 613);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* period = window.findChild<DateRange*>(QStringLiteral("hmDate"));
    period->setPeriod(start, end);
    auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
    auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    measure("the month listed: query, grid, subtotals, total, painted", runs, [&] {
      query->click();
      QApplication::processEvents();
    });
    std::printf("%-62s %9d\n", "grid rows (lines, subtotals, total)", grid->sheet().rows());
    window.close();
  }
  measure("the month's unissued lines read again (the query alone)", runs,
          [&] { ListStatementLines(month); });

  InstallPrintOutput();
  const QString pdf = run.scratchFile(QStringLiteral("statement.pdf"));
  PrintDestination::setPdfOutput(pdf);
  StatementPrint print;
  print.rows = statementOf(lines, 200);
  ReadDocumentParty(PartyTable::Office, 1, print.supplier);
  print.options.receivables = true;
  print.options.receipts = true;
  print.options.quantityTotal = true;
  std::printf("\na statement of %zu lines to PDF\n", print.rows.size());
  for (const int style : {1, 2, 9}) {
    print.options.paperStyle = style;
    const QString what = QStringLiteral("style %1 (%2)")
                             .arg(style)
                             .arg(QString::fromUtf8(PaperStyleOf(style).caption));
    measure(what.toUtf8().constData(), runs, [&] {
      if (!PrintDealList(print)) std::printf("the print failed\n");
    });
  }
  PrintDestination::setPdfOutput(QString());
  CloseAdoObj(g_oMainConn);
  return 0;
}
