// The counter's scan on the generated business: what a barcode costs from
// Enter to the line on the counter (the product's one read with its price,
// and the line's amounts), a line stored into a saved deal with its
// postings, and the scan of a barcode that many others contain (product
// 000001's); and the same through the counter's window (FrmSlip_pos): the
// scanned text and Enter in its entry box until the line shows in its grid
// with the new total, on a new deal and on a saved one.
//
//   pos_bench SOURCE [runs]
//
// SOURCE is a generated business (gen_business), which is never written:
// the run copies its main database into a folder of its own first. `runs`
// repetitions of each (2 000 unless told); p50 and p99 in ms.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "bench_support.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "replay.h"
#include "slips/pos/pos_deal.h"
#include "slips/pos/pos_store.h"
#include "slips/pos/ui/FrmSlip_pos.h"
#include "window_bench.h"

namespace {

// The business's main database copied into `folder`, as the program finds it there.
bool copyBusiness(const QString& source, const QString& folder) {
  if (!QDir().mkpath(folder + QStringLiteral("/DBS"))) return false;
  for (const char* sub : {"RPT", "Image", "Doc", "FormIni", "ExpExcel"})
    QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(sub));
  for (const char* suffix : {"", "-wal"}) {
    const QString from = source + QStringLiteral("/DBS/dbMain.db") + QLatin1String(suffix);
    if (QFile::exists(from) &&
        !QFile::copy(from, folder + QStringLiteral("/DBS/dbMain.db") + QLatin1String(suffix)))
      return false;
  }
  for (const char* file : {"/DBS/dbReport_SRC.db", "/DBS/dbPost.db"})
    QFile::copy(source + QLatin1String(file), folder + QLatin1String(file));
  return true;
}

void line(const char* what, const bench::Times& t) {
  std::printf("%-52s p50 %7.3f ms   p99 %7.3f ms\n", what, t.at(0.5) / 1000, t.at(0.99) / 1000);
}

template <typename Work>
bench::Times timed(int runs, Work&& work) {
  bench::Times t;
  QElapsedTimer clock;
  for (int i = 0; i < runs; ++i) {
    clock.start();
    work(i);
    t.add(double(clock.nsecsElapsed()) / 1000);
  }
  return t;
}

// Counts the boxes (the stock warnings after a sale) instead of printing them.
struct CountingSeam : bench::QuietSeam {
  int messageBox(const QString&, const QString&, int style) override {
    ++boxes;
    return DefaultAnswer(style);
  }
  int boxes = 0;
};

// The counter's window with its default customer, standing; its entry box.
struct Counter {
  explicit Counter(const QString& customer) {
    SetOption(QStringLiteral("POS_CCODE_1"), customer);
    window = std::make_unique<FrmSlip_pos>();
    window->show();
    QApplication::processEvents();
    input = window->findChild<TextField*>(QStringLiteral("txtInput"));
  }
  // The text typed as a scanner types it, and Enter: done when the line
  // and the total show.
  void scan(const QString& text) {
    input->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(input, &press);
    QApplication::processEvents();
  }
  std::unique_ptr<FrmSlip_pos> window;
  TextField* input = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir copy;
  if (argc < 2 || !copy.isValid() || !copyBusiness(QString::fromLocal8Bit(argv[1]), copy.path())) {
    std::printf("usage: pos_bench SOURCE [runs]  (SOURCE: a generated business, read only)\n");
    return 2;
  }
  QByteArray copied = QFile::encodeName(copy.path());
  argv[1] = copied.data();
  bench::WindowBench b(argc, argv, "pos_bench SOURCE [runs]");
  if (!b.ready()) return b.exitCode();
  if (!bench::MakeCostRecordsIfAsked()) return 1;
  const int runs = argc > 2 ? b.runs : 2000;
  CountingSeam seam;
  InstallSeam(&seam);
  const QDate day = bench::LastSaleDay();
  if (!day.isValid()) return 1;
  std::printf("pos_bench, built %s, %d runs\n", BELMOOR_BUILD_FLAGS, runs);

  const QString customer = GetSQLValue(QStringLiteral("SELECT MIN(code) FROM customer")).toString();
  std::vector<QString> barcodes;
  {
    DbQuery rows(
        QStringLiteral("SELECT p.bcode FROM product_m AS p, product_d AS d"
                       " WHERE d.pcode = p.code AND d.ocode = 1 AND p.hidden = 0"
                       " AND p.classcode <> '' ORDER BY p.code"));
    while (rows.next()) barcodes.push_back(rows.text(0));
  }
  if (barcodes.empty()) {
    std::printf("the business has no products\n");
    return 1;
  }
  const auto barcode = [&](int i) { return barcodes[size_t(i * 7919) % barcodes.size()]; };

  // Warm the caches and the statement, as a counter that has been open a while.
  for (int i = 0; i < 50; ++i) FindScannedProduct(barcode(i), customer);

  int found = 0;
  line("the product's read with its price (barcode)", timed(runs, [&](int i) {
         if (FindScannedProduct(barcode(i), customer)) ++found;
       }));
  std::printf("    %d of %d scans found their product\n", found, runs);
  PosDeal counter;
  counter.dealdate = day.toString(Qt::ISODate);
  counter.ccode = customer;
  line("scan -> line on the counter (a new deal)", timed(runs, [&](int i) {
         const std::optional<PosProduct> p = FindScannedProduct(barcode(i), customer);
         if (p) counter.lines.push_back(NewPosLine(*p, 1));
       }));
  const QString common =
      GetSQLValue(QStringLiteral("SELECT bcode FROM product_m WHERE code = '000001'")).toString();
  line("scan of product 000001's barcode",
       timed(runs, [&](int) { FindScannedProduct(common, customer); }));

  // A saved deal that the lines go into, twenty lines a deal as a long sale.
  PosDeal deal;
  int stored = 0;
  const bench::Times inserts = timed(runs, [&](int i) {
    if (i % 20 == 0) {
      deal = PosDeal{};
      deal.dealdate = day.toString(Qt::ISODate);
      deal.ccode = customer;
      deal.lines.push_back(NewPosLine(*FindScannedProduct(barcode(i), customer), 1));
      SaveNewDeal(deal);
      return;
    }
    const std::optional<PosProduct> p = FindScannedProduct(barcode(i), customer);
    if (p && InsertDealRow(deal, NewPosLine(*p, 1))) ++stored;
  });
  // The first saves are timed with the inserts; keep the inserts alone.
  bench::Times insertOnly;
  for (size_t i = 0; i < inserts.us.size(); ++i)
    if (i % 20 != 0) insertOnly.add(inserts.us[i]);
  line("scan -> line stored into a saved deal", insertOnly);
  // What the disk takes for any write: one row changed and committed.
  bench::run(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('pos_bench', '0')"));
  line("a one-row write and its commit (the floor)", timed(runs, [&](int i) {
         RunWriteAction(ActionBox::Quiet(), [&]() -> WriteEnd {
           ExecOrThrow(QStringLiteral("UPDATE options SET optvalue = ? WHERE optname = ?"),
                       {QString::number(i), QStringLiteral("pos_bench")});
           return true;
         });
       }));
  std::printf("%d lines stored; %d boxes (stock warnings) answered\n", stored, seam.boxes);

  // Through the window: ten scans on a new deal, then F5 stores it (the
  // settlement closed unpaid) and ten more go into the saved deal; then
  // the next deal.
  SetModalHook([](QDialog*) { return int(QDialog::Rejected); });
  {
    Counter counter(customer);
    // Warmed as a counter open a while: its grid painted, its reads prepared.
    for (int i = 0; i < 40; ++i) {
      if (i % 20 == 10) counter.window->btnPay_Click();
      if (i % 20 == 0) counter.window->btnNew_Click();
      counter.scan(barcode(runs + i));
    }
    counter.window->btnNew_Click();
    bench::Times onNew, onSaved;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
      const int step = i % 20;
      if (step == 10) counter.window->btnPay_Click();
      if (step == 0 && i > 0) counter.window->btnNew_Click();
      clock.start();
      counter.scan(barcode(i));
      (step < 10 ? onNew : onSaved).add(double(clock.nsecsElapsed()) / 1000);
    }
    line("window: scan -> line shown (a new deal)", onNew);
    line("window: scan -> line stored and shown (a saved deal)", onSaved);
    counter.window->btnNew_Click();
    const bench::Times commonScans = timed(runs / 10, [&](int) { counter.scan(common); });
    line("window: scan of product 000001's barcode", commonScans);
    std::printf("%d lines on the window's last deal\n", int(counter.window->deal().lines.size()));
  }
  SetModalHook({});
  InstallSeam(&b.seam);
  return 0;
}
