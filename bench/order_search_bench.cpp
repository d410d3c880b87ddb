// Speed of the order search (주문서 검색) on a generated business: orders
// for its customers and products are added for the run (the generator
// makes none), searched through the query alone and through the window
// (검색 F5 until painted, the subtotals and the total included), then
// removed again, so that the business is left as it was found. Prints
// figures (median of the runs); it is not a test.
//
//   order_search_bench FOLDER [runs] [orders]   (default 5 runs, 3 000 orders of 1 to 8 lines)

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QRandomGenerator>
#include <cstdio>

#include "common/ui/DateRange.h"
#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/orders/order_search.h"
#include "slips/orders/ui/FrmSlip_ordsel.h"
#include "window_bench.h"

namespace {

// Orders of a year up to `last` for place 1, both sides, their lines in
// every delivery state; the first order's number.
int addOrders(int count, const QDate& last) {
  QStringList customers, products;
  for (DbQuery r(QStringLiteral("SELECT code FROM customer ORDER BY code LIMIT 500")); r.next();)
    customers << r.text(0);
  for (DbQuery r(QStringLiteral("SELECT code, name FROM product_m ORDER BY code LIMIT 1000"));
       r.next();)
    products << r.text(0);
  int first = 0;
  QRandomGenerator random(34);
  RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
    for (int i = 0; i < count; ++i) {
      const QDate ordered = last.addDays(-int(random.bounded(365)));
      const int ordno =
          GetSQLValue(
              QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode,"
                             " orddate, deldate, ordtime, bigo) VALUES (?, ?, ?, 1, ?, ?,"
                             " ?, '', '') RETURNING ordno"),
              {int(random.bounded(2)), int(random.bounded(2)), int(random.bounded(5)),
               customers.at(int(random.bounded(customers.size()))), ordered.toString(Qt::ISODate),
               random.bounded(10) == 0
                   ? QString()
                   : ordered.addDays(int(random.bounded(20))).toString(Qt::ISODate)})
              .toInt();
      if (first == 0) first = ordno;
      const int lines = 1 + int(random.bounded(8));
      for (int seq = 1; seq <= lines; ++seq) {
        const int state = int(random.bounded(5));
        const double qnt = 1 + random.bounded(50);
        ExecOrThrow(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm,"
                                   " ordqnt, price, deltype, delqnt)"
                                   " VALUES (?, ?, ?, '상품', '', ?, ?, ?, ?)"),
                    {ordno, seq, products.at(int(random.bounded(products.size()))), qnt,
                     double(100 * (1 + random.bounded(100))), state, state == 0 ? 0.0 : qnt / 2});
      }
    }
    return true;
  });
  return first;
}

}  // namespace

int main(int argc, char** argv) {
  bench::WindowBench run(argc, argv, "order_search_bench FOLDER [runs] [orders]");
  if (!run.ready()) return run.exitCode();
  const int runs = run.runs;
  const int count = argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 3000;
  g_iOCode = 1;
  const QDate last = QDate::fromString(
      GetSQLValue(QStringLiteral("SELECT MAX(dealdate) FROM sale")).toString(), Qt::ISODate);
  if (!last.isValid()) {
    std::printf("no trade to order for\n");
    return 1;
  }
  const int first = addOrders(count, last);
  const auto total = [](const char* sql) {
    return GetSQLValue(QString::fromLatin1(sql)).toLongLong();
  };
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("%lld orders, %lld lines, place 1, %d runs each\n\n",
              total("SELECT COUNT(*) FROM ordbook_m"), total("SELECT COUNT(*) FROM ordbook_d"),
              runs);

  orders::SearchConditions month;
  month.side = 1;
  month.ocode = 1;
  month.from = QDate(last.year(), last.month(), 1).toString(Qt::ISODate);
  month.to = last.toString(Qt::ISODate);
  orders::SearchConditions year = month;
  year.from = last.addYears(-1).toString(Qt::ISODate);
  size_t found = 0;
  bench::measure("query, a month of sales orders", runs,
                 [&] { found = orders::SearchOrderLines(month).size(); });
  std::printf("%-62s %9zu\n", "lines found", found);
  bench::measure("query, a year of sales orders", runs,
                 [&] { found = orders::SearchOrderLines(year).size(); });
  std::printf("%-62s %9zu\n", "lines found", found);
  orders::SearchConditions open = year;
  open.delStates = {true, false, false, false, false};
  bench::measure("query, a year's open lines (미납)", runs,
                 [&] { found = orders::SearchOrderLines(open).size(); });
  std::printf("%-62s %9zu\n", "lines found", found);

  FrmSlip_ordsel window;
  window.hmDate()->setStartDate(year.from);
  window.hmDate()->setEndDate(year.to);
  window.InitForm(1);
  window.show();
  QApplication::setActiveWindow(&window);
  auto* find = window.findChild<QAbstractButton*>(QStringLiteral("btnFind"));
  bench::measure("the window's search and fill, a year (검색 F5, painted)", runs, [&] {
    find->click();
    QApplication::processEvents();
  });
  std::printf("%-62s %9d\n", "grid rows (lines, subtotals, total)",
              window.spList()->sheet().rows());
  window.close();

  RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
    ExecOrThrow(QStringLiteral("DELETE FROM ordbook_m WHERE ordno >= ?"), {first});
    return true;
  });
  return 0;
}
