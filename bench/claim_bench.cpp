// Speed of the claim statements (청구서) on a generated business: a month's
// list built at place 1 (one line per sales line, then one per day), the
// list read, the window's query and fill, and the statements of every
// listed customer drawn. Prints figures (median of the runs); it is not a
// test. It leaves the business as it found it (the report database it
// makes in DBS/ goes at the end).
//
//   claim_bench FOLDER [runs] [YYYY-MM]   (default 5 runs, the last month of trade)

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/options.h"
#include "core/report_db.h"
#include "core/session.h"
#include "documents/claim_statement.h"
#include "documents/report_registry.h"
#include "documents/ui/FrmPrn_bill.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/ui/SpreadGrid.h"
#include "printing/print_output.h"
#include "window_bench.h"

namespace {

// The statements are drawn and kept as operations, then dropped: what the
// document costs before the preview paints it.
struct CountedOutput : PrintOutput {
  explicit CountedOutput(qint64& pages) : pages(pages) {}
  void deliver(PrintedJob job) override { pages += qint64(job.pages.size()); }
  void finish() override {}
  qint64& pages;
};

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "claim_bench FOLDER [runs] [YYYY-MM]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  bench::QuietSeam& seam = run.seam;
  if (!CreateRPTFile(g_sDBFolder)) return 1;

  QDate first;
  if (argc > 3) {
    first = QDate::fromString(QString::fromLatin1(argv[3]) + QStringLiteral("-01"), Qt::ISODate);
  } else {
    const QDate last = QDate::fromString(
        GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM sale")).toString(), Qt::ISODate);
    first = QDate(last.year(), last.month(), 1);
  }
  if (!first.isValid()) {
    std::printf("no month to bill\n");
    return 1;
  }
  const QDate end = first.addMonths(1).addDays(-1);
  seam.today = QDateTime(end, QTime(18, 0));
  const ClaimPeriod lines{first.toString(Qt::ISODate), end.toString(Qt::ISODate), false, false};
  ClaimPeriod daily = lines;
  daily.daily = true;

  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("place 1, %s to %s, %d runs each\n\n", qPrintable(lines.from), qPrintable(lines.to),
              runs);
  // The first build copies the customers; every build after reuses them.
  CreateClaimList(lines, nullptr);
  bench::measure("list built, one line per sales line", runs,
                 [&] { CreateClaimList(lines, nullptr); });
  const auto count = [](const char* sql) {
    return GetSQLValueOn(g_oRptConn.get(), QString::fromLatin1(sql)).toLongLong();
  };
  const qint64 lineRows = count("SELECT COUNT(*) FROM billlist");
  bench::measure("list built, one line per day", runs, [&] { CreateClaimList(daily, nullptr); });
  const qint64 dayRows = count("SELECT COUNT(*) FROM billlist");
  std::vector<ClaimListRow> listed;
  bench::measure("the list read (one row per customer)", runs, [&] { ReadClaimList(listed); });
  std::printf("%-62s %9lld\n", "rows of billlist, per sales line", lineRows);
  std::printf("%-62s %9lld\n", "rows of billlist, per day", dayRows);
  std::printf("%-62s %9zu\n", "customers listed", listed.size());

  FrmPrn_bill window;
  window.resize(900, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  window.findChild<DateRange*>(QStringLiteral("hmDate"))->setPeriod(first, end);
  auto* daySum = window.findChild<QCheckBox*>(QStringLiteral("chkDailySum"));
  if (daySum->isChecked()) daySum->setChecked(false);
  auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
  bench::measure("the window's query and fill (조회 F5, painted)", runs, [&] {
    query->click();
    QApplication::processEvents();
  });
  bench::measure(
      "the same, first query of the window (customers copied too)", runs,
      [&] {
        query->click();
        QApplication::processEvents();
      },
      [] { ClearTable(QStringLiteral("tmp_customer")); });
  auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  std::printf("%-62s %9d\n", "grid rows (customers and the total)", grid->sheet().rows());

  qint64 pages = 0;
  SetPrintOutputFactory(
      [&](PrintRoute, const QString&) { return std::make_unique<CountedOutput>(pages); });
  window.findChild<QCheckBox*>(QStringLiteral("chkAllSel"))->click();
  const ClaimStatementParameters all{lines.from, lines.to, FrmPrn_bill::SampleNote()};
  bench::measure(
      "every listed customer's statement read and drawn", runs,
      [&] { RunReport(QStringLiteral("청구서"), all, PrintRoute::Queue); }, [&] { pages = 0; });
  std::printf("%-62s %9lld\n", "pages drawn", pages);

  window.close();
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
