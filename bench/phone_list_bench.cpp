// Speed of the phone list's "거래일:" condition (the customers of place 1
// whose last deal of the sales side, over the slips of every place, is on
// or before a date) on a generated business: the window's query and fill
// (조회 F5, painted), the list read without the window, and beside them the
// bare SQL (the statement's rows stepped through). With "postgres" the same
// again on a copy of the business made for the run on the server of libpq's
// environment. Prints figures (median of the runs); it is not a test. It
// writes nothing into the business.
//
//   phone_list_bench FOLDER [runs] [postgres]   (default 5 runs)

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <cstdio>

#include "bench_support.h"
#include "common/ui/DateField.h"
#include "core/database.h"
#include "core/server_db.h"
#include "core/session.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/phone_list.h"
#include "tools/ui/FrmTool_SMS.h"
#include "window_bench.h"

namespace {

void measureDate(const PhoneListFilter& filter, int runs) {
  std::printf("last deal on or before %s\n", qPrintable(filter.lastDealDate));
  const PhoneListQuery q = BuildPhoneListQuery(filter);
  qint64 bare = 0;
  bench::measure("bare SQL: the statement's rows stepped through", runs, [&] {
    bare = 0;
    for (DbQuery r(q.sql, q.params); r.next();) {
      for (int c = 0; c < r.columnCount(); ++c) r.text(c);
      ++bare;
    }
  });
  QList<PhoneListRow> rows;
  bench::measure("the list read, numbers composed", runs, [&] {
    rows = ReadPhoneList(filter, PhoneKinds{true, true, true});
  });

  FrmTool_SMS window;
  window.resize(451, 611);
  window.show();
  QApplication::setActiveWindow(&window);
  window.findChild<QRadioButton*>(QStringLiteral("optFilter(3)"))->click();
  window.findChild<DateField*>(QStringLiteral("hdDate"))->setText(filter.lastDealDate);
  auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
  bench::measure("the window's query and fill (조회 F5, painted)", runs, [&] {
    query->click();
    QApplication::processEvents();
  });
  auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  std::printf("%-62s %9lld\n", "rows of the statement", bare);
  std::printf("%-62s %9d\n", "customers listed", grid->sheet().rows());
  window.close();
}

// Customers without a deal in the last two months of trade, then every
// customer with a deal at all.
void measureEngine(const char* engine, PhoneListFilter filter, const QDate& end, int runs) {
  std::printf("%s\n", engine);
  for (const QDate& date : {end.addMonths(-2), end}) {
    filter.lastDealDate = date.toString(Qt::ISODate);
    measureDate(filter, runs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "phone_list_bench FOLDER [runs] [postgres]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const bool server = argc > 3 && QByteArray(argv[3]) == "postgres";
  const QDate end = bench::LastSaleDay();
  if (!end.isValid()) return 1;
  run.seam.today = QDateTime(end, QTime(18, 0));
  PhoneListFilter filter;
  filter.side = 1;
  filter.condition = PhoneCondition::LastDeal;
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("place 1, sales side, last day of trade %s, %d runs each\n\n",
              qPrintable(end.toString(Qt::ISODate)), runs);
  measureEngine("SQLite", filter, end, runs);

  if (server)
    bench::MeasureOnServerCopy(
        [&](const db::ServerParams&) { measureEngine("PostgreSQL", filter, end, runs); });
  CloseAdoObj(g_oMainConn);
  return 0;
}
