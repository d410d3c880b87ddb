#include "keyboard_rows.h"

#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <tuple>
#include <utility>

#include "business/ui/ucFindBox.h"
#include "business_shape.h"
#include "common/ui/DateRange.h"
#include "core/database.h"
#include "masters/customers/ui/FrmCust_admin.h"
#include "masters/products/product_lists.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/cashbook/cash_book.h"
#include "slips/cashbook/cash_book_entries.h"
#include "slips/cashbook/ui/FrmSlip_inout.h"
#include "slips/cashbook/ui/cash_book_grid.h"
#include "slips/trade/slip_state.h"
#include "slips/trade/ui/FrmSlip_sale.h"

namespace bench {

namespace {

// The statements of each recording that start with `head`.
std::vector<Recording> only(const std::vector<Recording>& actions, const QString& head) {
  std::vector<Recording> kept(actions.size());
  for (size_t i = 0; i < actions.size(); ++i)
    for (const Run& r : actions[i])
      if (r.sql.startsWith(head)) kept[i].push_back(r);
  return kept;
}

// When a file's contents last changed, to the nanosecond; 0 without it.
qint64 changedAt(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
  return qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Which repetitions wrote the database file itself. With a write-ahead log a
// commit appends to the log only; the file changes when the log's pages are
// copied back into it (a checkpoint), so a changed file marks the
// repetition whose commit ran one.
class FileWrites {
 public:
  explicit FileWrites(QString path) : m_path(std::move(path)) {}
  void before() { m_stamp = changedAt(m_path); }
  void after() { m_written.push_back(changedAt(m_path) != m_stamp); }
  const std::vector<bool>& written() const { return m_written; }

 private:
  QString m_path;
  qint64 m_stamp = 0;
  std::vector<bool> m_written;
};

// Whose log copies ran during a timed part, for a line of the tail.
const char* copiesText(const std::vector<CopiesMet>& met, size_t i) {
  if (i >= met.size()) return "";
  if (met[i].program && met[i].bare) return ", both copies ran";
  if (met[i].program) return ", the program's copy ran";
  if (met[i].bare) return ", the bare copy ran";
  return "";
}

// What each side's copies of its log cost over the row, and the
// repetitions that met one (of either side) against those that met none.
void reportCopies(const Measured& m) {
  for (const auto& [who, copies] :
       {std::pair{"program", m.programCopies}, std::pair{"bare", m.bareCopies}}) {
    if (copies.ended == 0) continue;
    std::printf(
        "    the %s's log copies: %lld asked, %lld ended, %.2f ms each, the log at %lld pages\n",
        who, static_cast<long long>(copies.asked), static_cast<long long>(copies.ended),
        double(copies.spentNs) / 1e6 / double(copies.ended),
        static_cast<long long>(copies.pages / copies.ended));
  }
  for (const auto& [who, times, met] : {std::tuple{"program", &m.program, &m.programMet},
                                        std::tuple{"bare", &m.bare, &m.bareMet}}) {
    Times with, without;
    size_t program = 0, bare = 0;
    for (size_t i = 0; i < times->us.size() && i < met->size(); ++i) {
      const CopiesMet& one = (*met)[i];
      program += one.program ? 1 : 0;
      bare += one.bare ? 1 : 0;
      (one.program || one.bare ? with : without).add(times->us[i]);
    }
    if (with.us.empty()) continue;
    std::printf(
        "    the %s's turns: %zu met the program's copy, %zu the bare's; p50 %.2f ms, max %.2f"
        " (the others p50 %.2f)\n",
        who, program, bare, with.at(0.5) / 1000, with.at(1) / 1000, without.at(0.5) / 1000);
  }
}

// The slowest 1 % of the program's repetitions, each with its bare SQL's
// time, its statements, whether it wrote the database file and whose log
// copies ran during it: what the p99 is made of.
void reportTail(const Measured& m, const Times& bare, const std::vector<bool>& fileWritten) {
  std::vector<size_t> order(m.program.us.size());
  std::iota(order.begin(), order.end(), size_t(0));
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return m.program.us[a] > m.program.us[b]; });
  order.resize(std::max<size_t>(1, order.size() / 100));
  size_t written = 0;
  for (bool w : fileWritten) written += w ? 1 : 0;
  std::printf("    the slowest 1 %% (%zu of the %zu repetitions wrote the database file):\n",
              written, m.program.us.size());
  const auto committed = [](const std::vector<double>& us, size_t i) {
    return i < us.size() ? us[i] / 1000 : 0.0;
  };
  for (size_t i : order)
    std::printf(
        "      #%-5zu %8.2f ms (commit %.2f), bare %8.2f ms (commit %.2f), %2zu statements%s%s\n",
        i, m.program.us[i] / 1000, committed(m.programCommitUs, i),
        i < bare.us.size() ? bare.us[i] / 1000 : 0.0, committed(m.bareCommitUs, i),
        m.recordings[i].size(), i < fileWritten.size() && fileWritten[i] ? ", wrote the file" : "",
        copiesText(m.programMet, i));
  // The bare SQL's slowest, by repetition: a pattern in their places (every
  // so many commits) tells a periodic cost from the machine's noise.
  std::vector<size_t> bareOrder(bare.us.size());
  std::iota(bareOrder.begin(), bareOrder.end(), size_t(0));
  std::sort(bareOrder.begin(), bareOrder.end(),
            [&](size_t a, size_t b) { return bare.us[a] > bare.us[b]; });
  bareOrder.resize(std::min(bareOrder.size(), order.size()));
  std::printf("    the bare SQL's slowest 1 %%:\n");
  for (size_t i : bareOrder)
    std::printf("      #%-5zu %8.2f ms (commit %.2f)%s\n", i, bare.us[i] / 1000,
                committed(m.bareCommitUs, i), copiesText(m.bareMet, i));
  reportCopies(m);
  // Where they ran: a periodic slow repetition beside a copy, or not.
  std::printf("    the program's copy ran during the program's turns");
  for (size_t i = 0; i < m.programMet.size(); ++i)
    if (m.programMet[i].program) std::printf(" #%zu", i);
  std::printf("; the bare's during the bare's turns");
  for (size_t i = 0; i < m.bareMet.size(); ++i)
    if (m.bareMet[i].bare) std::printf(" #%zu", i);
  std::printf("\n");
  Times programCommits, bareCommits;
  programCommits.us = m.programCommitUs;
  bareCommits.us = m.bareCommitUs;
  std::printf("    the commits: program p50 %.2f ms p99 %.2f, bare p50 %.2f ms p99 %.2f\n",
              programCommits.at(0.5) / 1000, programCommits.at(0.99) / 1000,
              bareCommits.at(0.5) / 1000, bareCommits.at(0.99) / 1000);
}

void report(const KeyboardRun& run, const QString& what, const Measured& m,
            const std::vector<bool>& fileWritten = {}) {
  Spent spent;
  Times bare = m.bare;
  Replayer* partner = run.program->partner;
  if (bare.us.empty()) {
    bare = Replay(*run.bare, m.recordings, run.profile ? &spent : nullptr);
  } else if (partner && partner->spent) {  // what the turns of this row spent
    spent = *partner->spent;
    partner->spent->clear();
  }
  ReportLine(what, m.program, bare, StatementsPer(m.recordings));
  if (!m.after.us.empty()) ReportLine(QStringLiteral("  and until painted"), m.after);
  if (!m.bareCpu.us.empty())
    ReportLine(QStringLiteral("  of which on this thread's CPU"), m.programCpu, m.bareCpu,
               StatementsPer(m.recordings));
  if (!run.profile) return;
  if (!fileWritten.empty()) reportTail(m, bare, fileWritten);
  ReportSpent(spent, 8);
  if (m.recordings.empty()) return;
  std::printf("    the statements of the last one:\n");
  for (const Run& r : m.recordings.back()) std::printf("      %s\n", qPrintable(r.sql.left(140)));
}

// What the focused cell editor is given: typed text, then Enter.
void typeAndEnter(const QString& text) {
  if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) editor->setText(text);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace

void LetEventsRun() {
  // Two turns of a loop of its own: what the first turn posts (a paint
  // after a layout) runs in the second.
  for (int turn = 0; turn < 2; ++turn) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

void MeasureSlip(const KeyboardRun& run) {
  // The busiest customer of the place's sales in the last open month, of
  // those without a credit limit (one reached would refuse the new lines).
  const QString month =
      GetSQLValue(QStringLiteral("SELECT SUBSTR(MAX(dealdate), 1, 7) FROM sale")).toString();
  const QString busiest =
      GetSQLValue(QStringLiteral("SELECT s.ccode FROM sale AS s INNER JOIN customer AS c ON"
                                 " c.code = s.ccode WHERE s.dealdate >= ? AND s.dealdate < ?"
                                 " AND s.tcode = 1 AND c.limitbaln = 0 GROUP BY s.ccode"
                                 " ORDER BY COUNT(*) DESC, s.ccode LIMIT 1"),
                  {month + QLatin1Char('-'), month + QLatin1Char('.')})
          .toString();
  auto* seam = dynamic_cast<AnsweringSeam*>(&Seam());

  // Products typed by their barcode, each found alone by the search.
  std::vector<QString> words;
  {
    ProdFindOptions options;
    options.warehouse = 1;
    options.customer = busiest;
    options.side = 1;
    options.multiSelect = true;
    FrmProd_sel picker;
    DbQuery q(
        QStringLiteral("SELECT p.bcode FROM product_m AS p INNER JOIN product_d AS d ON"
                       " d.pcode = p.code AND d.ocode = 1 WHERE p.hidden = 0 AND"
                       " p.classcode <> '' AND p.code <> '000000' ORDER BY p.code"
                       " LIMIT 400"));
    std::vector<QString> barcodes;
    while (q.next()) barcodes.push_back(q.text(0));
    for (const QString& b : barcodes)
      if (picker.FindRecords(b, options.text()) == 1) words.push_back(b);
  }
  if (words.empty()) {
    std::fprintf(stderr, "no product is found alone by its barcode\n");
    return;
  }

  FrmSlip_sale window;
  window.resize(1020, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  window.InitForm(1);
  window.findChild<QRadioButton*>(QStringLiteral("optListDay(1)"))->click();
  auto* customer = window.findChild<ucFindBox*>(QStringLiteral("fbCust"));
  // Chosen as the picker hands it over: the customer's code shown, then
  // the search finished.
  customer->FindName(busiest);
  emit customer->FindComplete(true);
  auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  sheet::Sheet& s = grid->sheet();
  grid->setFocus();
  LetEventsRun();
  std::printf("customer %s, %d lines listed in %s; %zu products typed by barcode\n",
              qPrintable(busiest), s.rows() - 1, qPrintable(month), words.size());

  report(run, QStringLiteral("the customer's month listed in the slip"),
         Measure(
             *run.program, run.repeats, [&](int) { window.Refresh_Sheet(); }, LetEventsRun));
  grid->setFocus();
  LetEventsRun();

  shape::Random r(run.seed);
  FileWrites lineWrites(run.program->path());
  // The keys before the Enter are keys of their own: the move onto the
  // entry row (after a new line the cursor waits on its quantity) and the
  // barcode typed into the cell's editor, each handled and painted before
  // the Enter. The move is timed apart.
  Times moves;
  const Measured lines = Measure(
      *run.program, run.repeats,
      [&](int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
      [&] {
        lineWrites.after();
        LetEventsRun();
      },
      [&] {
        QElapsedTimer t;
        t.start();
        grid->setActiveCell(s.rows(), slip::kColPName);
        moves.add(double(t.nsecsElapsed()) / 1000.0);
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
          editor->setText(words[size_t(r.below(int(words.size())))]);
        LetEventsRun();
        lineWrites.before();
      });
  report(run, QStringLiteral("a new line (barcode, Enter)"), lines, lineWrites.written());
  ReportLine(QStringLiteral("  the move onto the entry row before it"), moves);
  const std::vector<Recording> searches =
      only(lines.recordings, QStringLiteral("SELECT c.name AS cname"));
  ReportLine(QStringLiteral("  of which the product search"), Replay(*run.bare, searches), "bare");

  // Quantities typed over stored lines of the month, the edit log on.
  window.setProperty("m_iEditLog", 1);
  window.setProperty("m_iNoLOCK", 1);
  FileWrites quantityWrites(run.program->path());
  report(run, QStringLiteral("a quantity, logged (Enter)"),
         Measure(
             *run.program, run.repeats,
             [&](int) {
               grid->setActiveCell(1 + r.below(s.rows() - 1), slip::kColQnt);
               typeAndEnter(QString::number(1 + r.below(40)));
             },
             [&] {
               quantityWrites.after();
               LetEventsRun();
             },
             [&] { quantityWrites.before(); }),
         quantityWrites.written());
  // The same quantities with the cursor put on the line beforehand, as a
  // person's arrow keys or click put it, and the window painted: the timed
  // part is the number typed and Enter alone. The row above also times the
  // jump to a random line of the month.
  FileWrites inViewWrites(run.program->path());
  report(
      run, QStringLiteral("a quantity on the line in view (Enter)"),
      Measure(
          *run.program, run.repeats, [&](int) { typeAndEnter(QString::number(1 + r.below(40))); },
          [&] {
            inViewWrites.after();
            LetEventsRun();
          },
          [&] {
            grid->setActiveCell(1 + r.below(s.rows() - 1), slip::kColQnt);
            LetEventsRun();
            inViewWrites.before();
          }),
      inViewWrites.written());
  if (seam)
    std::printf(
        "%d lines listed after; %lld questions, %lld stock warnings, %lld credit-limit"
        " warnings, %lld other boxes\n",
        s.rows() - 1, static_cast<long long>(seam->questions),
        static_cast<long long>(seam->stockWarnings), static_cast<long long>(seam->limitWarnings),
        static_cast<long long>(seam->failures));
  window.close();
  LetEventsRun();
}

void MeasureCashBook(const KeyboardRun& run) {
  const QString last =
      GetSQLValue(QStringLiteral("SELECT MAX(sdate) FROM cashbook WHERE ocode = 1")).toString();
  if (last.isEmpty()) {
    std::printf("no cash book at place 1: generate the business again\n");
    return;
  }
  const QDate end = QDate::fromString(last, Qt::ISODate);
  const QDate start = end.addYears(-1).addDays(1);
  FrmSlip_inout window;
  window.resize(1020, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  window.findChild<DateRange*>(QStringLiteral("hmDate"))->setPeriod(start, end);
  auto* query = window.findChild<QAbstractButton*>(QStringLiteral("btnQuery"));
  auto* grid = window.findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
  LetEventsRun();
  report(run, QStringLiteral("cash book: the year listed"),
         Measure(
             *run.program, run.repeats, [&](int) { query->click(); }, LetEventsRun));
  const sheet::Sheet& s = grid->sheet();
  std::printf("cash book: %d grid rows from %s to %s\n", s.rows(),
              qPrintable(start.toString(Qt::ISODate)), qPrintable(last));

  // The first entry's income, changed and put back in turn: every run a
  // real change, written and recomputed for the whole year below it.
  const double original = s.value(2, kColIncome);
  const auto typeIncome = [&](double value) {
    grid->setFocus();
    grid->setActiveCell(2, kColIncome);
    QTest::keyClicks(QApplication::focusWidget(), QString::number(qint64(value)));
    LetEventsRun();
  };
  report(
      run, QStringLiteral("cash book: an income changed (Enter)"),
      Measure(
          *run.program, run.repeats,
          [&](int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, LetEventsRun,
          [&] { typeIncome(s.value(2, kColIncome) == original ? original + 1000 : original); }));
  if (s.value(2, kColIncome) != original) {
    typeIncome(original);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  const double book = GetCashBookPrevBaln(end.addDays(1).toString(Qt::ISODate), 0, 0);
  std::printf("cash book: the last balance after the runs agrees with the book: %s\n",
              s.value(s.rows() - 1, kColBalance) == book ? "yes" : "NO");
  window.close();
  LetEventsRun();
}

void MeasureCustomerList(const KeyboardRun& run) {
  FrmCust_admin list;
  list.resize(1200, 800);
  list.show();
  LetEventsRun();
  report(run, QStringLiteral("customer list (the customers' tab)"),
         Measure(
             *run.program, run.repeats, [&](int) { list.Refresh_Sheet(); }, LetEventsRun));
  std::printf("customer list: %d rows\n", list.spList()->sheet().rows());
  list.close();
  LetEventsRun();
}

}  // namespace bench
