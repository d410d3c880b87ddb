#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <ostream>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "core/database.h"
#include "database_fixture.h"
#include "main_window_start.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/receipts/ui/FrmSlip_recv.h"
#include "slips/trade/slip_state.h"
#include "window_driver.h"

namespace {

using namespace WindowDriver;

class ListReadFailureTest;
struct FailureCase;
// The case by its name in the test's output.
void PrintTo(const FailureCase& c, std::ostream* out);

struct FailureCase {
  const char* id;
  // Opens the window, lists, breaks the read and does again what lists;
  // returns the rows of the list then.
  std::function<int(ListReadFailureTest&)> run;
  const char* procedure;
  const char* form;
  int rowsLeft;
};

// Customer C1 (both sides) with a receipt, a sales line, a sample dispatch and an
// estimate of today (2026-12-12) and an opening stock of product P1, on the
// sample database; customer C2 of the sales side alone.
class ListReadFailureTest : public ProgramWindowTest,
                            public ::testing::WithParamInterface<FailureCase> {
 public:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    RegisterAppWindows();
    exec(
        "INSERT INTO customer (code, ocode, compname, compalias, part)"
        " VALUES ('C1', 1, '한빛상사', '한빛', 2), ('C2', 1, '동해상회', '동해', 1);"
        "INSERT INTO pclass (code, name) VALUES ('0001', '문구');"
        "INSERT INTO product_m (code, name, norm, classcode) VALUES ('P1', '볼펜', '', '0001');"
        "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('P1', 1, 700, 1000);"
        "INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
        " VALUES ('000000', 1, 1, 'P1', 700, '0000-00-00', 5);"
        "INSERT INTO saletype (code, name) VALUES (2, '샘플');"
        "INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount,"
        " tax, total, dealdate, tcode) VALUES"
        " ('261212000001', 1, 'C1', 1, 'P1', '볼펜', '', 1, 1000, 1000, 100, 1100,"
        " '2026-12-12', 1),"
        " ('261212000002', 1, 'C1', 1, 'P1', '볼펜', '', 1, 1000, 0, 0, 0, '2026-12-12', 2);"
        "INSERT INTO receive (ocode, dealdate, ccode, amount, type)"
        " VALUES (1, '2026-12-12', 'C1', 500, 1);"
        "INSERT INTO estimate_m (code, ocode, ccode, estidate, title, amount)"
        " VALUES ('261212000001', 1, 'C1', '2026-12-12', '연말 납품', 1100);"
        "INSERT INTO estimate_d (mcode, seq, pcode, pname, qnt, price, amount)"
        " VALUES ('261212000001', 1, 'P1', '볼펜', 1, 1000, 1000);");
  }

  // From here on every read of the table fails, on both engines; what the
  // window showed before is forgotten.
  void breakTable(const char* table) {
    broken = QLatin1String(table);
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone")
             .arg(QLatin1String(table))
             .toUtf8()
             .constData());
    seam.clear();
  }

  // The rows the table holds.
  int stored(const char* table) const { return count(QLatin1String(table)); }

  // The table whose reads fail.
  QString broken;

  QWidget* openMenu(const char* menu, const char* form) {
    if (!main) startMain();
    QWidget* w = OpenFromMenu(main, QLatin1String(menu), QLatin1String(form));
    EXPECT_TRUE(w) << form;
    return w;
  }
  void then(User user) { ProgramWindowTest::then(std::move(user)); }
  // The next dialog shown lists `before` rows; then the table breaks and F5
  // lists again. `rows` gets what the dialog lists then.
  void listAgainInNextDialog(int before, const char* table, int& rows) {
    then([this, before, table, &rows](QDialog* list) {
      EXPECT_EQ(gridRows(list), before);
      breakTable(table);
      press(list, Qt::Key_F5);
      rows = gridRows(list);
      list->reject();
    });
  }

  // A receipt slip of side 1, shown and active; the caller closes it.
  static QWidget* openReceiptSlip() {
    auto* slip = new FrmSlip_recv;
    slip->setAttribute(Qt::WA_DeleteOnClose);
    slip->SetFormMode(1, 1, QString());
    slip->show();
    QApplication::setActiveWindow(slip);
    return slip;
  }

  // The window of the menu with customer C1 chosen; the product typed into
  // the entry row's cell of its grid and left with Enter (nothing typed:
  // the search of every product), where the read of products has failed.
  // Neither a registration question nor a picker comes after the box, no
  // line is written to the table, and the word waits in the cell for the
  // user. Returns the rows of the grid then.
  int typeFailingProduct(const char* menu, const char* form, int col, const char* lines,
                         const QString& word) {
    QWidget* w = openMenu(menu, form);
    chooseCustomer(w, QStringLiteral("한빛상사"));
    const int before = stored(lines);
    breakTable("product_m");
    auto* grid = w->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    const int entry = grid->sheet().rows();
    enterCell(grid, entry, col, word);
    EXPECT_EQ(grid->sheet().text(entry, col), word);
    EXPECT_EQ(stored(lines), before);
    return gridRows(w);
  }

  // The customer typed into the window's find box and searched with Enter.
  static void chooseCustomer(QWidget* w, const QString& word) {
    QLineEdit* box = w->findChild<ucFindBox*>(QStringLiteral("fbCust"))->nameBox();
    box->setFocus(Qt::MouseFocusReason);
    box->clear();
    typeText(box, word);
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.id; }

// clang-format off
const FailureCase kCases[] = {
      {"ReceiptListSearchedAgain",
       [](ListReadFailureTest& t) {
         QWidget* slip = ListReadFailureTest::openReceiptSlip();
         int rows = -1;
         t.listAgainInNextDialog(1, "receive", rows);
         click(slip, QStringLiteral("btnListRecv"));
         slip->close();
         return rows;
       },
       "Refresh_Sheet", "FrmRecv_sel", 0},
      {"SalesSlipNextMonth",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuSlip2", "FrmSlip_sale");
         ListReadFailureTest::chooseCustomer(w, QStringLiteral("한빛상사"));
         EXPECT_EQ(gridRows(w), 2);  // the line and the entry row
         t.breakTable("receive");
         click(w, QStringLiteral("cmdMoveMon(1)"));
         return gridRows(w);
       },
       "Refresh_Sheet", "FrmSlip_sale", 0},
      {"SalesSlipSumsShownAgain",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuSlip2", "FrmSlip_sale");
         ListReadFailureTest::chooseCustomer(w, QStringLiteral("한빛상사"));
         t.breakTable("receive");
         // Hidden reads nothing; shown again, the sums alone are read.
         click(w, QStringLiteral("chkHideSum"));
         click(w, QStringLiteral("chkHideSum"));
         return gridRows(w);
       },
       "RefreshSum", "FrmSlip_sale", 2},
      {"SampleDispatchesF5",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuSampSale", "FrmSlip_samp");
         EXPECT_EQ(gridRows(w), 2);  // the dispatch and the entry row
         t.breakTable("sale");
         press(w, Qt::Key_F5);
         return gridRows(w);
       },
       "Refresh_Sheet", "FrmSlip_samp", 0},
      {"OpeningStockSearch",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuInvnBase", "FrmInvnBase_spr");
         EXPECT_EQ(gridRows(w), 1);
         t.breakTable("invn_base");
         click(w, QStringLiteral("btnQuery"));
         return gridRows(w);
       },
       "Refresh_Sheet", "FrmInvnBase_spr", 0},
      {"CustomerListF5",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuBuyer", "FrmCust_admin");
         EXPECT_GT(gridRows(w), 0);
         t.breakTable("customer");
         press(w, Qt::Key_F5);
         return gridRows(w);
       },
       nullptr, "FrmCust_admin", 0},
      {"CustomerFindBoxSearch",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuSlip2", "FrmSlip_sale");
         t.breakTable("customer");
         ListReadFailureTest::chooseCustomer(w, QStringLiteral("한빛"));
         return gridRows(w);
       },
       nullptr, "FrmSlip_sale", 0},
      {"EstimatePickerF5",
       [](ListReadFailureTest& t) {
         QWidget* w = t.openMenu("mnuEstimate", "FrmSlip_esti");
         int rows = -1;
         t.listAgainInNextDialog(1, "estimate_m", rows);
         click(w, QStringLiteral("btnFind"));
         return rows;
       },
       "Refresh_Sheet", "FrmEsti_sel", 0},
      {"SalesSlipProductCell",
       [](ListReadFailureTest& t) {
         return t.typeFailingProduct("mnuSlip2", "FrmSlip_sale", slip::kColPName, "sale",
                                     QStringLiteral("볼펜"));
       },
       nullptr, "FrmSlip_sale", 2},
      {"SalesSlipProductSearchWithoutWord",
       [](ListReadFailureTest& t) {
         return t.typeFailingProduct("mnuSlip2", "FrmSlip_sale", slip::kColPName, "sale", {});
       },
       nullptr, "FrmSlip_sale", 2},
      {"EstimateProductCell",
       [](ListReadFailureTest& t) {
         return t.typeFailingProduct("mnuEstimate", "FrmSlip_esti", 1, "estimate_d",
                                     QStringLiteral("볼펜"));
       },
       nullptr, "FrmSlip_esti", 1},
};
// clang-format on

// A list whose read fails shows the error box once, then nothing: no
// "검색된 결과가 없습니다." after it, no rows of an earlier listing, no
// crash, and no transaction left open.
TEST_P(ListReadFailureTest, ShowsOneBoxAndAnEmptyList) {
  const FailureCase& c = GetParam();
  const int rows = c.run(*this);
  EXPECT_EQ(rows, c.rowsLeft);
  ASSERT_EQ(seam.boxes.size(), 1) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  // The master lists and the product search keep their reader's box,
  // which shows the query.
  const QString tail = c.procedure ? QStringLiteral("in procedure %1 of Form %2")
                                         .arg(QLatin1String(c.procedure), QLatin1String(c.form))
                                   : QStringLiteral("FROM ") + broken;
  EXPECT_TRUE(c.procedure ? seam.boxes[0].text.endsWith(tail) : seam.boxes[0].text.contains(tail))
      << seam.boxes[0].text.toStdString();
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_EQ(txLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, ListReadFailureTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                           return std::string(info.param.id);
                         });

}  // namespace
