// Speed of the product picker and the product save on a large catalogue:
// FindRecords as SelectProduct runs it (the picker made, searched and
// destroyed) for one product by code and by barcode and for a word with
// hundreds of matches (the row limiter on and off, the price-change mark
// on), and the save of a new product with its rows in every place and
// warehouse. Prints figures; it is not a test.
//
//   product_bench [products] [places] [warehouses]   (default 50000 10 20)

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "common/find_fields.h"
#include "common/ui/HCLimit.h"
#include "core/database.h"
#include "core/session.h"
#include "masters/products/product_lists.h"
#include "masters/products/product_store.h"
#include "masters/products/ui/FrmProd_sel.h"
#include "platform/db.h"
#include "platform/settings_store.h"

namespace {

using bench::medianMs;
using bench::report;
using bench::run;

// The business: `places` places, `warehouses` warehouses, 20 classes and
// `products` products, every 100th of them a "특수볼트" (so that the word
// has hundreds of matches), each with its price row in every place, its
// stock rows in every warehouse of place 1, and two purchase lines.
bool generate(int products, int places, int warehouses) {
  // The recursive CTE counts i from 1 up to the first bound value, so each statement below takes
  // its row count as one parameter. Offices and storehouses take i > 1, so places = 10 adds codes
  // 2 to 10. Product codes are i padded to six digits and barcodes '880' plus i padded to ten: i =
  // 24680 gives '024680' and '8800000024680', the two words main searches for. Class codes i % 20
  // + 1 padded to four fall among the 20 classes made just before.
  const QString numbers = QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
  // All inserts share this transaction, and the && chain stops at the first failed insert, so
  // tx.commit() is reached only when every statement succeeded.
  DbTransaction tx;
  // The row inserts join every product except code '000000' with every office row (prices) or
  // storehouse row (stock, all under office 1). Each product gets two purchase lines, k = 1 and 2,
  // priced 1000 + k × (code from its fourth digit % 7) × 10: '024680' gives 680 % 7 = 1, so 1010
  // and 1020; a remainder of 0 gives two equal prices.
  return run(numbers + QStringLiteral("INSERT INTO office (code, compname) SELECT i, '사업장 ' || i"
                                      " FROM n WHERE i > 1"),
             {places}) &&
         run(numbers + QStringLiteral("INSERT INTO storehouse (code, name) SELECT i, '창고 ' || i"
                                      " FROM n WHERE i > 1"),
             {warehouses}) &&
         run(numbers + QStringLiteral("INSERT INTO pclass (code, name)"
                                      " SELECT SUBSTR('0000' || i, -4), '분류 ' || i FROM n"),
             {20}) &&
         run(numbers + QStringLiteral(
                           "INSERT INTO product_m (code, name, norm, classcode, ptype, bcode, unit,"
                           " code2) SELECT SUBSTR('000000' || i, -6),"
                           " CASE WHEN i % 100 = 0 THEN '특수볼트 ' || i ELSE '일반상품 ' || i END,"
                           " 'M' || (i % 40), SUBSTR('0000' || (i % 20 + 1), -4), i % 3,"
                           " '880' || SUBSTR('0000000000' || i, -10), 'EA', 'K' || i FROM n"),
             {products}) &&
         run(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                            " SELECT p.code, o.code, 1000, 1500 FROM product_m AS p, office AS o"
                            " WHERE p.code <> '000000'")) &&
         run(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                            " SELECT 1, s.code, p.code, 10 FROM product_m AS p, storehouse AS s"
                            " WHERE p.code <> '000000'")) &&
         run(QStringLiteral(
             "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
             " SELECT '000000', 1, s.code, p.code, 1000, '0000-00-00', 0"
             " FROM product_m AS p, storehouse AS s WHERE p.code <> '000000'")) &&
         run(QStringLiteral(
             "INSERT INTO buy (code, ocode, ccode, scode, pcode, dealdate, price, qnt)"
             " SELECT 'B' || p.code || d.k, 1, 'S', 1, p.code, '2026-0' || d.k || "
             "'-01', 1000 + d.k * (CAST(SUBSTR(p.code, 4) AS INTEGER) % 7) * 10, 1"
             " FROM product_m AS p, (SELECT 1 AS k UNION ALL SELECT 2) AS d"
             " WHERE p.code <> '000000'")) &&
         tx.commit();
}

// Each call builds, searches with and destroys its own picker, so the timing covers the window's
// construction. The remembered limiter setting is read before the tick is set, so the value passed
// here wins over it.
int find(const QString& word, const QString& options, bool limited) {
  FrmProd_sel picker;
  picker.hclimit()->readProperties();  // the remembered tick first, then ours
  picker.hclimit()->setCheckLimit(limited ? 1 : 0);
  return picker.FindRecords(word, options);
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is made, so that widgets can be built without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int products = argc > 1 ? std::atoi(argv[1]) : 50000;
  const int places = argc > 2 ? std::atoi(argv[2]) : 10;
  const int warehouses = argc > 3 ? std::atoi(argv[3]) : 20;

  QTemporaryDir dir;
  // A non-empty PRODUCT_BENCH_KEEP keeps the folder after the run, and its path is printed at the
  // end.
  dir.setAutoRemove(qEnvironmentVariableIsEmpty("PRODUCT_BENCH_KEEP"));
  const QString folder = bench::OpenNewProgramFolder(dir);
  if (folder.isEmpty()) return 1;

  QElapsedTimer t;
  t.start();
  if (!generate(products, places, warehouses)) return 1;
  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  std::printf("%d products, %d places x %d warehouses generated in %.1f s (%.0f MB)\n", products,
              places, warehouses, double(t.elapsed()) / 1000,
              double(QFileInfo(folder + QStringLiteral("/DBS/dbMain.db")).size()) / 1e6);

  // FindRecords options are fields separated by NUL characters: sale has three fields, stock five
  // with its second empty.
  const QChar nul(0);
  const QString sale = QStringLiteral("0") + nul + QStringLiteral("C") + nul + QStringLiteral("1");
  const QString stock = QStringLiteral("5") + nul + nul + QStringLiteral("1") + nul +
                        QStringLiteral("7") + nul + QStringLiteral("1");
  int found = 0;
  // Every figure is the median of nine runs; found keeps the count of the last run.
  const int repeats = 9;
  const auto measure = [&](const char* what, const QString& word, const QString& options,
                           bool limited) {
    const double ms = medianMs(repeats, [&] { found = find(word, options, limited); });
    report(what, found, ms);
  };
  // Construction and destruction alone, to set against the FindRecords lines below.
  report("the picker made and destroyed, no search", 0,
         medianMs(repeats, [] { FrmProd_sel picker; }));
  {
    // The picker's own query from the same field list, without the window, for one code.
    FindFieldList fields;
    SetUpSelector(fields, QLatin1String(kProductPickerForm), ProductPickerFields());
    report("the product query alone, one match by code", 1, medianMs(repeats, [&] {
             found = int(ProductPickRows({}, fields, QStringLiteral("024680"), {}).size());
           }));
  }
  measure("FindRecords one match by code", QStringLiteral("024680"), QString(), false);
  measure("FindRecords one match by barcode", QStringLiteral("8800000024680"), QString(), false);
  measure("FindRecords one match by code, stock warehouse", QStringLiteral("024680"), stock, false);
  measure("FindRecords word, limiter on (50)", QStringLiteral("특수볼트"), QString(), true);
  measure("FindRecords word, limiter off", QStringLiteral("특수볼트"), QString(), false);
  // The price-change mark setting is stored as 1 only here, so the earlier searches run with
  // whatever the new folder holds and only the last two show the mark.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("매입가변동표시"),
              QStringLiteral("1"));
  measure("FindRecords word, limiter on, price mark", QStringLiteral("특수볼트"), sale, true);
  measure("FindRecords word, limiter off, price mark", QStringLiteral("특수볼트"), sale, false);

  int saved = 0;
  // saved counts the repeats so each new product gets a distinct name; a failed save is only
  // printed and is still timed.
  const double ms = medianMs(repeats, [&] {
    ProductRecord r;
    r[kProdName] = QStringLiteral("벤치 신상품 %1").arg(++saved);
    r[kProdBuyPrice] = QStringLiteral("1200");
    r[kProdSalePrice] = QStringLiteral("1800");
    r.classcode = QStringLiteral("0001");
    ProductStore::Shown shown;
    if (!ProductStore::save(r, kModeNew, true, shown).ok) std::fprintf(stderr, "save failed\n");
  });
  // Counts stock rows under the code that follows the generated ones: products = 50000 gives
  // '050001'.
  report("save of a new product (price and stock rows)",
         CountRows(QStringLiteral("invn_real"), QStringLiteral("pcode = ?"),
                   {QStringLiteral("%1").arg(products + 1, 6, 10, QLatin1Char('0'))}),
         ms);
  // For comparison: the same rows as single statements, each committed by
  // itself, as a save without a transaction would write them.
  int single = 0;
  // Three runs. Each writes product Z00001, Z00002 and so on, then per place one price row and per
  // warehouse one base and one real stock row, with no transaction around them: 10 places and 20
  // warehouses make 1 + 10 + 400 = 411 statements. The reported count is one product's stock rows,
  // places × warehouses.
  const double singleMs = medianMs(3, [&] {
    const QString code = QStringLiteral("Z%1").arg(++single, 5, 10, QLatin1Char('0'));
    run(QStringLiteral("INSERT INTO product_m (code, name, classcode) VALUES (?, ?, '0001')"),
        {code, code});
    for (int o = 1; o <= places; ++o) {
      run(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                         " VALUES (?, ?, 1200, 1800)"),
          {code, o});
      for (int w = 1; w <= warehouses; ++w) {
        run(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                           " VALUES ('000000', ?, ?, ?, 1200, '0000-00-00', 0)"),
            {o, w, code});
        run(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (?, ?, ?, 0)"),
            {o, w, code});
      }
    }
  });
  report("the same rows, one statement and commit each", places * warehouses, singleMs);
  if (!dir.autoRemove()) std::printf("kept: %s\n", qPrintable(folder));
  // Closed here so the database file is shut before dir removes the folder on going out of scope.
  CloseAdoObj(g_oMainConn);
  return 0;
}
