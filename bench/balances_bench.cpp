// Speed of the receivables report ("미수금 현황") on a generated business
// (gen_business): the build of the scratch table and the listing for the
// business's last month and for its last year, then the window's query of
// each (build, listing, grid, total row, painted) and the report frame's
// share alone (the rows, read once, listed again). With "postgres" the same
// again on a copy of the business on the server of libpq's environment
// (PGHOST, PGPORT, PGUSER), made for the run and dropped at the end; the
// report database stays the local file, as on a workstation. Prints figures
// (median of the runs); it is not a test.
//
//   balances_bench FOLDER [runs] [postgres]     (default 5 runs)

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/balances/balances.h"
#include "reports/balances/ui/FrmRPT_baln.h"
#include "window_bench.h"

namespace {

struct Period {
  const char* name;
  QString start, end;
};

void measure(const char* engine, const char* what, int runs, const std::function<void()>& work) {
  const bench::Timings ms = bench::timeRuns(runs, work);
  std::printf("%-10s %-44s %9.1f ms  (min %.1f, max %.1f)\n", engine, what, ms.median, ms.min,
              ms.max);
}

void measureEngine(const char* engine, const QList<Period>& periods, int runs) {
  for (const Period& p : periods) {
    ReportFilter f;
    f.busimode = 1;
    f.startDate = p.start;
    f.endDate = p.end;
    const QString what =
        QStringLiteral("%1: built and listed (the query)").arg(QLatin1String(p.name));
    size_t rows = 0;
    measure(engine, qPrintable(what), runs, [&] {
      Balances::Build(f);
      rows = Balances::List(f).size();
    });

    // The frame's own share: the same rows, read once, listed again and
    // again by a window of the same setup (grid, total row, kinds, painted).
    // Measured in a scope of its own: a closed window is deleted by the
    // next turn of the event loop, and this one is gone before it.
    {
      Balances::Build(f);
      const ReportRows read = Balances::List(f);
      ReportForm::Setup setup = FrmRPT_baln::balanceSetup();
      setup.build = {};
      setup.rows = [&read](const ReportFilter&) { return read; };
      ReportForm frame(setup);
      frame.InitForm(1);
      frame.resize(1020, 613);
      frame.show();
      const QString filled =
          QStringLiteral("%1: the rows into the grid, painted").arg(QLatin1String(p.name));
      measure(engine, qPrintable(filled), runs, [&] {
        frame.Refresh_Sheet();
        QApplication::processEvents();
      });
      frame.close();
    }

    FrmRPT_baln window;
    window.InitForm(1);
    window.resize(1020, 613);
    window.show();
    QApplication::setActiveWindow(&window);
    window.hmDate()->setStartDate(p.start);
    window.hmDate()->setEndDate(p.end);
    auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
    const QString shown =
        QStringLiteral("%1: listed in the window, painted").arg(QLatin1String(p.name));
    measure(engine, qPrintable(shown), runs, [&] {
      query->click();
      QApplication::processEvents();
    });
    std::printf("%-10s %-44s %9zu\n", engine, "  customers listed", rows);
    window.close();
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "balances_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  bench::QuietSeam& seam = run.seam;
  if (!CreateRPTFile(g_sDBFolder)) return 1;
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  const QString last = end.toString(Qt::ISODate);
  seam.today = QDateTime(end, QTime(18, 0));
  const QList<Period> periods = {
      {"a month", QDate(end.year(), end.month(), 1).toString(Qt::ISODate), last},
      {"a year", end.addYears(-1).addDays(1).toString(Qt::ISODate), last}};
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("receivables of place 1 to %s, %d runs each\n\n", qPrintable(last), runs);
  measureEngine("SQLite", periods, runs);

  if (server)
    bench::MeasureOnServerCopy(
        [&](const db::ServerParams&) { measureEngine("PostgreSQL", periods, runs); });
  CloseRPTFile();
  CloseAdoObj(g_oMainConn);
  return 0;
}
