// Speed of the cash book on a generated business (gen_business writes a
// cash book of 20 000 entries over the last year at place 1): the query
// that fills the grid with the whole year, and an income changed on the
// first entry with Enter, which writes the entry and recomputes every
// balance below it and the totals. Prints figures (median of the runs); it
// is not a test. It changes the first entry's income and puts it back.
//
//   cashbook_bench FOLDER [runs]     (default 7)

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/cash_book.h"
#include "slips/cashbook/cash_book_entries.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"
#include "slips/cashbook/ui/cash_book_grid.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ApplyProgramLook();
  if (argc < 2) {
    std::printf("usage: cashbook_bench FOLDER [runs]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int runs = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 7;

  // "Today" is the generated business's last day.
  bench::QuietSeam seam;
  InstallSeam(&seam);
  if (!bench::OpenGeneratedBusiness(folder)) return 1;
  const QString last =
      GetSQLValue(QStringLiteral("SELECT MAX(sdate) FROM cashbook WHERE ocode = 1")).toString();
  if (last.isEmpty()) {
    std::printf("no cash book at place 1: generate the business again\n");
    return 1;
  }
  const QDate end = QDate::fromString(last, Qt::ISODate);
  const QDate start = end.addYears(-1).addDays(1);
  seam.today = QDateTime(end, QTime(18, 0));

  CashBookFilter year;
  year.startDate = start.toString(Qt::ISODate);
  year.endDate = last;
  const size_t entries = ReadCashBook(year).size();
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("%zu entries from %s to %s, %d runs each\n\n", entries, qPrintable(year.startDate),
              qPrintable(year.endDate), runs);

  bench::measure("the year's entries read (the query alone)", runs, [&] { ReadCashBook(year); });

  FrmSlip_inout window;
  window.resize(1020, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  auto* period = window.findChild<DateRange*>(QStringLiteral("hmDate"));
  period->setPeriod(start, end);
  auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
  auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  bench::measure("the year listed: query, grid, balances, totals, painted", runs, [&] {
    query->click();
    QApplication::processEvents();
  });
  std::printf("%-62s %9d\n", "grid rows (carried forward, entries, new entry)",
              grid->sheet().rows());

  // The first entry's income, changed and put back in turn: every run a
  // real change, written and recomputed for the whole year below it.
  const sheet::Sheet& s = grid->sheet();
  const double original = s.value(2, kColIncome);
  const auto typeIncome = [&](double value) {
    grid->setFocus();
    grid->setActiveCell(2, kColIncome);
    QTest::keyClicks(QApplication::focusWidget(), QString::number(qint64(value)));
  };
  bench::measure(
      "an income changed on the first entry (Enter until painted)", runs,
      [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
      },
      [&] {
        typeIncome(s.value(2, kColIncome) == original ? original + 1000 : original);
        QApplication::processEvents();
      });
  if (s.value(2, kColIncome) != original) {
    typeIncome(original);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // The grid's last balance against the book's own sum.
  const double book = GetCashBookPrevBaln(end.addDays(1).toString(Qt::ISODate), 0, 0);
  std::printf("%-62s %9s\n", "the last balance after the runs agrees with the book",
              s.value(s.rows() - 1, kColBalance) == book ? "yes" : "NO");

  // The write alone, as the window's one column (a transaction of its own).
  CashBookEntry first;
  first.income = original;
  const qint64 code = s.text(2, kColKey).toLongLong();
  bench::measure("the first entry's income written alone", runs, [&] {
    first.income = first.income == original ? original + 1000 : original;
    CashBookStore::update(code, CashBookColumn::Income, first);
  });
  first.income = original;
  CashBookStore::update(code, CashBookColumn::Income, first);
  window.close();
  CloseAdoObj(g_oMainConn);
  return 0;
}
