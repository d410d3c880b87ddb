// Speed and memory of the grid on a report-sized fill: fill under a blocker,
// the total row's sums, subtotals in one pass, user sorts, the first paint
// after a fill or a sort and painting while scrolling, the spreadsheet
// export, peak memory. Prints figures; it is not a test.
//
//   grid_bench [rows]        (default 100000; 25 columns)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/spread_export.h"
#include "common/ui/form_look.h"
#include "common/ui/spread_helpers.h"
#include "platform/ui/SpreadGrid.h"

using namespace sheet;

namespace {

constexpr int kCols = 25;

// Memory of the process in MB, from /proc: current (VmRSS) or peak (VmHWM).
double memoryMb(const char* field) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(field))
      return line.mid(int(qstrlen(field)) + 1).trimmed().split(' ').front().toDouble() / 1024;
  }
  return -1;
}

// Starts the peak (VmHWM) again from the current memory, so that the next
// reading is the peak of what follows.
void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

void report(const char* what, double ms) { std::printf("%-44s %10.1f ms\n", what, ms); }

// The columns of a long sales listing: 1 date, 2 customer code (hidden
// merge key), 3 customer, 4 product code, 5 product, 6 size, 7 unit,
// 8–19 quantities, prices and amounts, 20 amount formula, 21–25 remarks.
void design(Sheet& s) {
  s.setCols(kCols);
  s.setKind(Range::columns(8, 20), CellKind::Number);
  s.setNumberFormat(Range::columns(8, 20), NumberFormat{0, true});
  s.setNumberFormat(Range::column(9), NumberFormat{2, true});
  s.setMerge(1, Merge::Always);
  s.setMerge(2, Merge::Always);
  s.setColumnHidden(2, true);
  s.setMerge(3, Merge::Restricted);
  s.setMerge(4, Merge::Restricted);
  s.setMerge(5, Merge::Restricted);
  s.setFormula(Range::column(20), QStringLiteral("RC8*RC9"));
  s.setLocked(Range::all(), true);
  s.setAlternatingRowColors(true);
  for (int c = 1; c <= kCols; ++c) s.setHeaderText(c, QStringLiteral("항목 %1").arg(c));
}

// Rows arrive in key order (date, customer), about ten rows per customer
// and date, as the report queries deliver them. Without a sheet, only the
// texts are made (to tell their cost from the grid's).
void fill(Sheet* sheet, int rows) {
  Sheet dummy;
  Sheet& s = sheet ? *sheet : dummy;
  const auto put = [&](int r, int c, const QString& t) {
    if (sheet) s.setText(r, c, t);
  };
  QRandomGenerator random(42);
  const QStringList units{QStringLiteral("EA"), QStringLiteral("BOX"), QStringLiteral("KG")};
  Sheet::UpdateBlocker blocker(s);
  if (sheet) s.setRows(rows);
  for (int r = 1; r <= rows; ++r) {
    const int group = (r - 1) / 10;
    const QString customer = QStringLiteral("C%1").arg(group % 997, 5, 10, QLatin1Char('0'));
    const int product = int(random.bounded(5000));
    put(r, 1,
        QStringLiteral("2026-%1-%2")
            .arg(1 + group / 3100 % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + group / 100 % 28, 2, 10, QLatin1Char('0')));
    put(r, 2, customer);
    put(r, 3, QStringLiteral("(주)거래처%1").arg(group % 997));
    put(r, 4, QStringLiteral("P%1").arg(product, 5, 10, QLatin1Char('0')));
    put(r, 5, QStringLiteral("품목 %1 규격품").arg(product));
    put(r, 6, product % 3 ? QStringLiteral("%1mm").arg(product % 40) : QStringLiteral(" "));
    put(r, 7, units[product % 3]);
    for (int c = 8; c <= 19; ++c)
      put(r, c, QString::number(random.bounded(1, 100000) / (c == 9 ? 100.0 : 1.0)));
    put(r, 21, QStringLiteral("비고 %1").arg(r));
    if (r % 4 == 0) put(r, 22, QStringLiteral("배송"));
    put(r, 23, QString::number(r));
  }
}

void addTotalRow(Sheet& s) {
  const int sums[] = {8, 10, 12, 19, 20};
  s.setRows(s.rows() + 1);
  const int total = s.rows();
  s.setText(total, 3, QStringLiteral("[합 계]"));
  s.setBackColor(Range::row(total), rgb(224, 240, 224));
  s.setLocked(Range::row(total), true);
  s.setBold(Range::row(total), true);
  for (int c : sums)
    s.setFormula(Range::cell(total, c), QStringLiteral("SUM(R1C%1:R%2C%1)").arg(c).arg(total - 1));
}

double elapsed(QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void press(QWidget* to, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(to, &down);
  QApplication::sendEvent(to, &up);
}

// The paints a key asked for, as they run while a person pauses between
// keys. Apart, so that a profile counts them by themselves.
Q_NEVER_INLINE void paintsDone() {
  for (int turn = 0; turn < 2; ++turn) QCoreApplication::processEvents();
}

// The same, apart for each of the two keys.
Q_NEVER_INLINE void paintsAfterEnter() { paintsDone(); }
Q_NEVER_INLINE void paintsAfterMove() { paintsDone(); }

// A number typed into the open cell and Enter: the cell stored, its row's
// formula and the total row's sums told, the next cell opened.
Q_NEVER_INLINE void typedAndEnter(int value) {
  if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
    editor->setText(QString::number(value));
  press(QApplication::focusWidget(), Qt::Key_Return);
}

// What a person at the keyboard waits for in a grid of its own: a quantity
// typed and Enter down a column of a slip-like grid, and a list's cursor
// moved down a row, each until painted. The rows stay in view (a scroll
// repaints everything anyway).
void keyboardFigures() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* grid = new SpreadGrid(&window);
  layout->addWidget(grid);
  window.resize(1020, 613);
  window.show();
  QApplication::setActiveWindow(&window);
  Sheet& s = grid->sheet();
  constexpr int kLines = 2000, kQty = 7;
  {
    Sheet::UpdateBlocker batch(s);
    s.setCols(12);
    s.setRows(kLines + 1);
    s.setKind(Range::columns(6, 10), CellKind::Number);
    s.setNumberFormat(Range::columns(6, 10), NumberFormat{0, true});
    s.setMerge(1, Merge::Always);
    s.setLocked(Range::all(), true);
    s.setLocked(Range::column(kQty), false);
    s.setFormula(Range::column(10), QStringLiteral("RC7*RC8"));
    for (int r = 1; r <= kLines; ++r) {
      s.setText(r, 1, QStringLiteral("2026-12-%1").arg(1 + r / 60, 2, 10, QLatin1Char('0')));
      s.setText(r, 3, QStringLiteral("상품 %1").arg(r));
      s.setValue(r, kQty, 1 + r % 40);
      s.setValue(r, 8, 1000 + r);
    }
  }
  for (int c : {kQty, 10})
    s.setFormula(Range::cell(kLines + 1, c),
                 QStringLiteral("SUM(R1C%1:R%2C%1)").arg(c).arg(kLines));
  grid->setPermanentEdit(true);
  grid->setFocus();
  paintsDone();

  // Each key timed apart from its paints, 300 times; the medians printed.
  const auto timeKeys = [](const char* what, const std::function<void(int)>& key,
                           void (*paints)()) {
    std::vector<double> action, painted;
    QElapsedTimer t;
    for (int i = 0; i < 300; ++i) {
      t.start();
      key(i);
      action.push_back(double(t.nsecsElapsed()) / 1e6);
      t.start();
      paints();
      painted.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("%-44s %10.2f ms\n", what, median(action));
    std::printf("%-44s %10.2f ms\n", "  and until painted (p50)", median(painted));
  };
  timeKeys(
      "a quantity typed and Enter (p50)",
      [&](int i) {
        // Down the rows in view, then from the top again (not timed apart:
        // a few of the 300).
        if (i % 20 == 0) {
          s.setActiveCell(1, kQty);
          paintsDone();
        }
        typedAndEnter(1 + (i * 7) % 40);
      },
      paintsAfterEnter);

  grid->setPermanentEdit(false);
  grid->setSelectMode(SpreadGrid::Select::Row);
  s.setActiveCell(1, 3);
  paintsDone();
  timeKeys(
      "a list's cursor moved a row (p50)",
      [](int i) {
        press(QApplication::focusWidget(), (i / 20) % 2 == 0 ? Qt::Key_Down : Qt::Key_Up);
      },
      paintsAfterMove);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(ScreenFont());
  const int rows = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
  std::printf("grid of %d rows x %d columns (built as %s)\n", rows, kCols, BELMOOR_BUILD_FLAGS);
  const double startMb = memoryMb("VmRSS:");

  SpreadGrid grid;
  grid.resize(1280, 800);
  grid.show();
  Sheet& s = grid.sheet();
  design(s);
  QElapsedTimer t;

  t.start();
  fill(nullptr, rows);
  const double texts = elapsed(t);
  t.restart();
  fill(&s, rows);
  report("fill under a blocker", elapsed(t));
  report("  of which making the texts", texts);
  std::printf("%-44s %10.1f MB\n", "memory after the fill (RSS growth)",
              memoryMb("VmRSS:") - startMb);

  double check = 0;
  // The entry row a slip editor appends after filling its stored lines.
  t.restart();
  s.setRows(s.rows() + 1);
  report("append one row to the filled grid", elapsed(t));
  s.setRows(s.rows() - 1);

  t.restart();
  addTotalRow(s);
  for (int c : {8, 10, 12, 19, 20}) check += s.value(s.rows(), c);
  report("total row + 5 SUMs (first evaluation)", elapsed(t));
  t.restart();
  for (int c : {8, 10, 12, 19, 20}) check += s.value(s.rows(), c);
  report("total row + 5 SUMs (cached)", elapsed(t));

  t.restart();
  const int groups = InsertSubTotal(grid, {.groupCol = 3,
                                           .sumCols = {8, 10, 12, 19},
                                           .labelCol = 3,
                                           .hasTotalRow = true,
                                           .bold = true});
  std::printf("%-44s %10.1f ms  (%d subtotal rows)\n", "subtotals in one pass", elapsed(t), groups);

  // A window paints into a backing store it already has: the page faults of
  // a fresh 4 MB image are no part of the grid's paint.
  QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  // The grid was never painted: the font's glyphs are drawn for the first
  // time too (once per process).
  t.restart();
  grid.render(&image);
  report("paint a screenful (first after the fill)", elapsed(t));
  const int frames = 20;
  t.restart();
  for (int i = 0; i < frames; ++i) {
    grid.setTopRow(1 + (i * 7919) % qMax(1, s.rows() - 50));
    grid.render(&image);
  }
  report("paint a screenful while scrolling (each)", elapsed(t) / frames);
  t.restart();
  s.setText(rows / 2, 3, QStringLiteral("(주)변경"));
  grid.setTopRow(qMax(1, rows / 2 - 20));
  grid.render(&image);
  report("edit a merged column, then paint", elapsed(t));
  if (qEnvironmentVariableIsSet("GRID_BENCH_SHOT"))
    image.save(qEnvironmentVariable("GRID_BENCH_SHOT"));

  std::printf("%-44s %10.1f MB\n", "peak memory so far (VmHWM)", memoryMb("VmHWM:"));

  // The export of the report as shown: merged columns, total and subtotals.
  // Its peak is that of the whole process while it writes: the grid with
  // its rows and what the export holds besides.
  {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.xlsx"));
    resetPeak();
    const double beforeMb = memoryMb("VmRSS:");
    t.restart();
    const bool written = WriteSpreadsheet(s, file, QStringLiteral("Sheet1"));
    std::printf("%-44s %10.1f ms  (%d rows, %.1f MB%s)\n", "spreadsheet export", elapsed(t),
                s.rows(), double(QFileInfo(file).size()) / 1e6, written ? "" : ", FAILED");
    const double peakMb = memoryMb("VmHWM:");
    std::printf("%-44s %10.1f MB\n", "peak memory during the export (VmHWM)", peakMb);
    std::printf("%-44s %10.1f MB\n", "  of which the export", peakMb - beforeMb);
  }

  // A second search in the same window: the listing as filled (its
  // subtotals dropped), then user sorts on it.
  s.setRows(0);
  fill(&s, rows);
  grid.setTopRow(1);
  t.restart();
  grid.render(&image);
  report("paint a screenful (first after a refill)", elapsed(t));
  t.restart();
  s.sortRows(12, Qt::AscendingOrder);
  report("user sort by a number column", elapsed(t));
  grid.setTopRow(rows / 3);
  t.restart();
  grid.render(&image);
  report("paint a screenful (first after the sort)", elapsed(t));
  t.restart();
  s.sortRows(5, Qt::DescendingOrder);
  report("user sort by a Korean text column", elapsed(t));
  // The merge part of a paint alone: the five merged columns (the hidden key
  // column included, the restricted ones chain over it) for 50 rows.
  t.restart();
  for (int c = 1; c <= 5; ++c) check += double(s.mergeRuns(c, rows / 3, rows / 3 + 49).size());
  report("merge runs of 50 rows x 5 columns (after it)", elapsed(t));

  // The worst case for runs worked out around the rows in view: one run
  // down the whole column, whose ends a paint in its middle must find.
  {
    Sheet::UpdateBlocker blocker(s);
    for (int r = 1; r <= s.rows(); ++r) s.setText(r, 1, QStringLiteral("2026-01-05"));
  }
  grid.setTopRow(rows / 2);
  t.restart();
  grid.render(&image);
  report("paint in the middle of one run of every row", elapsed(t));

  std::printf("%-44s %10.1f MB\n", "peak memory of the process (VmHWM)", memoryMb("VmHWM:"));
  std::printf("(check %.0f)\n", check);
  keyboardFigures();
  return 0;
}
