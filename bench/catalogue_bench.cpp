// Speed of the product catalogue and the opening stock on a large
// catalogue: the click on a product whose structure goes five levels down
// over some hundred component lines (the whole structure loaded into the
// tree, the detail read and the cost rolled up), the roll-up alone, and the
// opening-stock list of every product of a warehouse with the row limiter
// off and on. Prints figures; it is not a test.
//
//   catalogue_bench [products] [warehouses] [branching]   (default 50000 20 5)

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "business/bom.h"
#include "common/ui/HCLimit.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "masters/products/opening_stock.h"
#include "masters/products/ui/FrmInvnBase_spr.h"
#include "masters/products/ui/FrmProd_admin.h"
#include "platform/db.h"
#include "platform/ui/SpreadGrid.h"

namespace {

using bench::medianMs;
using bench::report;
using bench::run;

// `products` products in 20 classes with their price rows and an opening
// layer and live row in every warehouse of place 1; in class "0001" the
// structure: one finished product over `b` semi-finished ones, each over
// `b` more, each of those over `b` more, each of those over three raw
// materials out of the catalogue (levels 1 to 5).
bool generate(int products, int warehouses, int b) {
  // This recursive counter yields the rows 1 to the bound parameter and is prefixed to each bulk
  // insert, so one parameter sets how many rows each insert makes.
  const QString numbers = QStringLiteral(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
  // Every insert shares this transaction, and the && chain stops at the first failure so the
  // commit is skipped.
  DbTransaction tx;
  // Warehouses start at 2, so 20 adds 19 rows. SUBSTR(-4) pads class codes, turning 7 into '0007'.
  // Products get codes 000001 upward and class i % 20 + 1, so product 20 lands in class 0001.
  bool ok =
      run(numbers + QStringLiteral("INSERT INTO storehouse (code, name) SELECT i, '창고 ' || i"
                                   " FROM n WHERE i > 1"),
          {warehouses}) &&
      run(numbers + QStringLiteral("INSERT INTO pclass (code, name)"
                                   " SELECT SUBSTR('0000' || i, -4), '분류 ' || i FROM n"),
          {20}) &&
      run(numbers + QStringLiteral("INSERT INTO product_m (code, name, norm, classcode, ptype)"
                                   " SELECT SUBSTR('000000' || i, -6), '원재료 ' || i, 'M' ||"
                                   " (i % 40), SUBSTR('0000' || (i % 20 + 1), -4), 2 FROM n"),
          {products});
  // The structure's own products: S<level><serial>.
  int serial = 0;
  // Levels 2 to 4 each add b semi-finished children at quantity 2, and level 5 adds three
  // raw-material lines. With b = 5 that makes 5 + 25 + 125 = 155 semi-finished lines and 125 × 3 =
  // 375 raw lines, 530 in all.
  std::function<bool(const QString&, int)> below = [&](const QString& parent, int level) {
    // Raw codes come from the shared serial modulo products, so they stay within the generated
    // catalogue. For serial 3 and k = 0 the code is 000010.
    if (level == 5) {
      for (int k = 0; k < 3; ++k)
        if (!run(
                QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, ?)"),
                {parent,
                 QStringLiteral("%1").arg(1 + (serial * 3 + k) % products, 6, 10, QLatin1Char('0')),
                 0.5 + k}))
          return false;
      return true;
    }
    for (int i = 0; i < b; ++i) {
      // The serial is incremented before use and shared across levels, so level 3 with serial 7
      // gives S30007 and no code repeats.
      const QString code =
          QStringLiteral("S%1%2").arg(level).arg(++serial, 4, 10, QLatin1Char('0'));
      if (!run(QStringLiteral("INSERT INTO product_m (code, name, classcode, ptype)"
                              " VALUES (?, ?, '0001', 1)"),
               {code, QStringLiteral("반제품 ") + code}) ||
          !run(QStringLiteral("INSERT INTO bomlist (pcode, pscode, qnt) VALUES (?, ?, 2)"),
               {parent, code}) ||
          !below(code, level + 1))
        return false;
    }
    return true;
  };
  // The product_d, invn_base and invn_real inserts run after the structure, so they also cover
  // F00001 and every S product. Each invn_base and invn_real row is one product and warehouse
  // pair.
  ok = ok &&
       run(QStringLiteral("INSERT INTO product_m (code, name, classcode, ptype)"
                          " VALUES ('F00001', '조립 완제품', '0001', 0)")) &&
       below(QStringLiteral("F00001"), 2) &&
       run(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice)"
                          " SELECT code, 1, 1000, 1500 FROM product_m WHERE code <> '000000'")) &&
       run(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                          " SELECT '000000', 1, s.code, p.code, 1000, '0000-00-00', 0"
                          " FROM product_m AS p, storehouse AS s WHERE p.code <> '000000'")) &&
       run(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                          " SELECT 1, s.code, p.code, 0 FROM product_m AS p, storehouse AS s"
                          " WHERE p.code <> '000000'"));
  return ok && tx.commit();
}

// Counts the node together with all its descendants; the caller subtracts 1 to count only what
// lies below the product.
int treeNodes(QTreeWidgetItem* node) {
  int n = 1;
  for (int i = 0; i < node->childCount(); ++i) n += treeNodes(node->child(i));
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // atoi turns non-numeric text into 0. A branching of 0 leaves F00001 with no lines, because the
  // level-2 loop never runs.
  const int products = argc > 1 ? std::atoi(argv[1]) : 50000;
  const int warehouses = argc > 2 ? std::atoi(argv[2]) : 20;
  const int branching = argc > 3 ? std::atoi(argv[3]) : 5;

  QTemporaryDir dir;
  const QString folder = bench::OpenNewProgramFolder(dir);
  if (folder.isEmpty()) return 1;
  // The wrapper takes over the main connection and is then owned by g_oMainConn. The raw pointer
  // stays valid as long as g_oMainConn holds it.
  auto* counting = new bench::CountingConnection(std::move(g_oMainConn));
  g_oMainConn.reset(counting);
  g_sLockMon = QStringLiteral("000000");

  std::printf("built as %s\n", BELMOOR_BUILD_FLAGS);
  QElapsedTimer t;
  t.start();
  if (!generate(products, warehouses, branching)) return 1;
  const int lines = CountRows(QStringLiteral("bomlist"));
  std::printf("%d products, %d warehouses, a structure of %d lines generated in %.1f s (%.0f MB)\n",
              products, warehouses, lines, double(t.elapsed()) / 1000,
              double(QFileInfo(folder + QStringLiteral("/DBS/dbMain.db")).size()) / 1e6);
  const int repeats = 9;

  {
    FrmProd_admin catalogue;
    catalogue.FillClassList();
    // rebuild is also handed to the click's timing, so each timed click starts from a tree freshly
    // built from the class.
    const auto rebuild = [&] { catalogue.FillProdTree(QStringLiteral("0001")); };
    report("the class's tree (its products, no structure)", 0, medianMs(repeats, rebuild));
    // Finds F00001 among the root's children and falls back to the root itself when it is absent.
    const auto product = [&] {
      QTreeWidgetItem* root = catalogue.TreeView1()->topLevelItem(0);
      for (int i = 0; i < root->childCount(); ++i)
        if (FrmProd_admin::GetNodeCode(root->child(i)) == QLatin1String("F00001"))
          return root->child(i);
      return root;
    };
    // Holds the counter difference of the last timed click only.
    qint64 statements = 0;
    const double click = medianMs(
        repeats,
        [&] {
          const qint64 before = counting->statements;
          catalogue.TreeView1()->setCurrentItem(product());
          statements = counting->statements - before;
        },
        rebuild);
    report("click: the structure loaded, the detail, the cost", treeNodes(product()) - 1, click);
    std::printf("  %lld statements for the click, cost %s\n", static_cast<long long>(statements),
                qPrintable(catalogue.spPInfo()->sheet().text(14, 2)));
    // Moving to the top item first makes the second setCurrentItem a real change of the current
    // item, so the product's handling runs again.
    report("a second click (loaded; the detail and the cost)", 0, medianMs(repeats, [&] {
             catalogue.TreeView1()->setCurrentItem(catalogue.TreeView1()->topLevelItem(0));
             catalogue.TreeView1()->setCurrentItem(product());
           }));
    report("GetBomCost alone", lines,
           medianMs(repeats, [] { GetBomCost(QStringLiteral("F00001")); }));
  }
  {
    FrmInvnBase_spr stock;
    const ListSearch all{};
    RowLimit none;
    qint64 listed = 0;
    const double query =
        medianMs(repeats, [&] { listed = OpeningStock::list(1, QString(), all, none).size(); });
    report("opening stock: the query alone, limiter off", listed, query);
    // Per the labels, 0 turns the row limiter off and 1 turns it on.
    stock.hclimit()->setCheckLimit(0);
    const double grid = medianMs(repeats, [&] { stock.Refresh_Sheet(); });
    report("opening stock: listed into the grid, limiter off", stock.spList()->sheet().rows(),
           grid);
    stock.hclimit()->setCheckLimit(1);
    const double limited = medianMs(repeats, [&] { stock.Refresh_Sheet(); });
    report("opening stock: listed into the grid, limiter on (50)", stock.spList()->sheet().rows(),
           limited);
    // Uses product 000777, which exists only when at least 777 products were generated.
    report("opening stock: one quantity typed (both rows moved)", 1,
           medianMs(repeats, [] { OpeningStock::UpdateBaseQnt(QStringLiteral("000777"), 1, 1); }));
  }
  CloseAdoObj(g_oMainConn);
  return 0;
}
