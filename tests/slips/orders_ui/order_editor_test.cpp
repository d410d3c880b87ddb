// The order editor typed into as a user does: the customer, then products
// in the entry row, each cell written at once; the states freeze the lines.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include "app/windows.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "core/text.h"
#include "main_window_start.h"
#include "platform/ui/SpreadGrid.h"
#include "print_qstring.h"
#include "slips/orders/ui/FrmSlip_ord.h"
#include "test_database.h"
#include "tests/business/rules_fixture.h"
#include "window_driver.h"

namespace {

// The sample database with the customer "C1" 한빛상사 (phone 02-555-0101,
// an online login) and the products "P1" 볼펜 0.5mm at 700 / 1,000 and "P2"
// 공책 A4 at 1,500 / 2,000 in class 문구; the main window started as after
// a login.
class OrderEditorTest : public MenuWindowTest<FrmSlip_ord> {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    RegisterAppWindows();
    g_iOCode = 1;
    rules_test::addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
    ExecOrThrow(QStringLiteral("UPDATE customer SET fax = '02-555-0102', loginid = 'hanbit'"));
    rules_test::addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
    rules_test::setPrices(QStringLiteral("P1"), 1, 700, 1000);
    rules_test::addProduct(QStringLiteral("P2"), QStringLiteral("공책"), QStringLiteral("A4"));
    rules_test::setPrices(QStringLiteral("P2"), 1, 1500, 2000);
    // In a class, with stock rows, as the product editor saves them: the
    // product search lists only such products.
    ExecOrThrow(QStringLiteral("INSERT INTO pclass (code, name) VALUES ('0001', '문구')"));
    ExecOrThrow(QStringLiteral("UPDATE product_m SET classcode = '0001'"));
    ExecOrThrow(
        QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) SELECT 1, 1,"
                       " code, 0 FROM product_m WHERE code <> '000000'"));
  }

  // The editor of a side as its menu item opens it.
  FrmSlip_ord* openOrders(int side) {
    return openFromMenu(side == 0 ? QStringLiteral("mnuOrdbook_b") : QStringLiteral("mnuOrdbook_S"),
                        QStringLiteral("FrmSlip_ord"));
  }
  template <typename T>
  T* child(const QString& name) const {
    return window->findChild<T*>(name);
  }
  QString code() const { return child<QLabel>(QStringLiteral("lblCode"))->text(); }
  QString caption(const char* panel) const {
    return child<CaptionPanel>(QLatin1String(panel))->caption();
  }
  bool enabled(const char* name) const { return child<QWidget>(QLatin1String(name))->isEnabled(); }
  QString amountShown(int row) const { return grid()->sheet().displayText(row, kOrdAmount); }
  // Chooses the customer by typing its name into the find box.
  void chooseCustomer(const QString& name) {
    auto* box = child<ucFindBox>(QStringLiteral("fbCust"));
    box->setFocus();
    typeText(name);
    key(Qt::Key_Return);
  }
  // A new order for 한빛상사 typed line by line: each product, Enter, its
  // quantity, Enter.
  void typeOrder(const QList<std::pair<const char*, const char*>>& typed) {
    chooseCustomer(QStringLiteral("한빛"));
    clickCell(1, kOrdPName);
    for (const auto& [product, quantity] : typed) {
      typeText(QString::fromUtf8(product));
      key(Qt::Key_Return);
      typeText(QString::fromUtf8(quantity));
      key(Qt::Key_Return);
    }
  }
  // The stored lines: "seq:pcode/pname/qnt/price/bigo".
  static QString lines() {
    QStringList rows;
    DbQuery r(
        QStringLiteral("SELECT seq, pcode, pname, ordqnt, price, bigo FROM ordbook_d"
                       " ORDER BY ordno, seq"));
    while (r.next())
      rows << QStringLiteral("%1:%2/%3/%4/%5/%6")
                  .arg(r.text(0), r.text(1), r.text(2), NumberToText(r.number(3)),
                       NumberToText(r.number(4)), r.text(5));
    return rows.join(QLatin1Char(' '));
  }
  static QString header() {
    return JoinRows(
        QStringLiteral("SELECT part || '/' || route || '/' || ordstate || '/' ||"
                       " ccode || '/' || orddate || '/' || bigo FROM ordbook_m"));
  }
};

TEST_F(OrderEditorTest, ASalesOrderTypedWithTheKeyboardIsStoredLineByLine) {
  ASSERT_TRUE(openOrders(1));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("수주 등록 관리(매출)"));
  EXPECT_EQ(code(), QStringLiteral("0"));
  for (const char* b : {"btnNew", "btnRecDel", "btnBatchSale"}) EXPECT_FALSE(enabled(b)) << b;
  // No entry row before a customer is chosen.
  EXPECT_EQ(rows(), 0);

  chooseCustomer(QStringLiteral("한빛"));
  EXPECT_EQ(caption("pnlInfo(0)"), QStringLiteral("02-555-0101"));
  EXPECT_EQ(caption("pnlInfo(1)"), QStringLiteral("02-555-0102"));
  // A customer with a login orders online.
  EXPECT_EQ(child<QComboBox>(QStringLiteral("cboField(0)"))->currentIndex(), 1);
  ASSERT_EQ(rows(), 1);
  EXPECT_TRUE(lines().isEmpty());
  // Nothing typed yet: the entry row shows no amount, not a "0".
  EXPECT_EQ(amountShown(1), QString());

  // Product, Enter: the order and its line are stored at the sales price.
  clickCell(1, kOrdPName);
  typeText(QStringLiteral("볼펜"));
  key(Qt::Key_Return);
  EXPECT_NE(code(), QStringLiteral("0"));
  for (const char* b : {"btnNew", "btnRecDel", "btnBatchSale"}) EXPECT_TRUE(enabled(b)) << b;
  EXPECT_EQ(header(), QStringLiteral("1/1/0/C1/2026-12-12/"));
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/1/1000/"));
  EXPECT_EQ(active(), std::make_pair(1, int(kOrdQnt)));
  // Quantity, Enter: written, the cursor waits in the next entry row.
  typeText(QStringLiteral("3"));
  key(Qt::Key_Return);
  EXPECT_EQ(active(), std::make_pair(2, int(kOrdPName)));
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/3/1000/"));
  EXPECT_EQ(amountShown(1), QStringLiteral("3,000"));
  EXPECT_EQ(amountShown(2), QString());
  EXPECT_EQ(caption("pnlTot"), QStringLiteral("3,000 "));
  // Up from the entry row goes back to the quantity of the line just typed.
  key(Qt::Key_Up);
  EXPECT_EQ(active(), std::make_pair(1, int(kOrdQnt)));
  clickCell(2, kOrdPName);

  typeText(QStringLiteral("공책"));
  key(Qt::Key_Return);
  // Tab passes over the hidden unit and the computed amount.
  typeText(QStringLiteral("2"));
  key(Qt::Key_Tab);
  typeText(QStringLiteral("1800"));
  key(Qt::Key_Tab);
  typeText(QStringLiteral("오후 '배달'"));
  key(Qt::Key_Return);
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/3/1000/ 2:P2/공책/2/1800/오후 '배달'"));
  EXPECT_EQ(caption("pnlTot"), QStringLiteral("6,600 "));
  EXPECT_EQ(row(2).mid(0, 8),
            (QStringList{QStringLiteral("공책"), QStringLiteral("A4"), QStringLiteral("2"),
                         QStringLiteral("EA"), QStringLiteral("1800"), QStringLiteral("3600"),
                         QStringLiteral("오후 '배달'"), QStringLiteral("미납")}));
  // An emptied quantity is stored as 0.
  clickCell(1, kOrdQnt);
  key(Qt::Key_F2);
  key(Qt::Key_Backspace);
  key(Qt::Key_Return);
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/0/1000/ 2:P2/공책/2/1800/오후 '배달'"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
  WindowDriver::shot(window, QStringLiteral("order_editor_sales"));
}

TEST_F(OrderEditorTest, APurchaseOrderTakesThePurchasePriceAndItsOwnStates) {
  ASSERT_TRUE(openOrders(0));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("발주 등록 관리(매입)"));
  typeOrder({{"공책", "10"}});
  EXPECT_EQ(lines(), QStringLiteral("1:P2/공책/10/1500/"));
  EXPECT_EQ(header(), QStringLiteral("0/1/0/C1/2026-12-12/"));
  // Shown again, a purchase order offers 작성, 신청 and 도착.
  window->DispData(code().toInt());
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(amountShown(1), QStringLiteral("15,000"));
  EXPECT_EQ(amountShown(2), QString());
  QStringList offered;
  for (int s = 0; s <= 4; ++s)
    if (child<QRadioButton>(QStringLiteral("optState(%1)").arg(s))->isEnabled())
      offered << QString::number(s);
  EXPECT_EQ(offered, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("4")}));
  EXPECT_EQ(child<QLabel>(QStringLiteral("lblOrdTime"))->text(),
            QStringLiteral("등록일시: 2026-12-12 10:30"));
  WindowDriver::shot(window, QStringLiteral("order_editor_purchase"));
  // F7: the purchase order's own print dialog, with the order's remarks
  // as its memo.
  QString opened;
  then([&](QDialog* d) {
    opened = d->objectName();
    d->reject();
  });
  key(Qt::Key_F7);
  EXPECT_EQ(opened, QStringLiteral("FrmPrn_OrdBookopt"));
}

TEST_F(OrderEditorTest, ACustomerWhoseNameWasEditedAwayStoresNothing) {
  ASSERT_TRUE(openOrders(1));
  chooseCustomer(QStringLiteral("한빛"));
  // The text edited after the choice: the box holds no code any more.
  auto* box = child<ucFindBox>(QStringLiteral("fbCust"));
  box->setFocus();
  typeText(QStringLiteral("상회"));
  clickCell(1, kOrdPName);
  typeText(QStringLiteral("볼펜"));
  key(Qt::Key_Return);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("먼저 거래처를 선택하세요.")});
  EXPECT_EQ(code(), QStringLiteral("0"));
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
  EXPECT_EQ(count(QStringLiteral("ordbook_d")), 0);
}

TEST_F(OrderEditorTest, AnAcceptedOrderFreezesItsLinesAndAFailedStateWriteShowsTheStoredOne) {
  ASSERT_TRUE(openOrders(1));
  typeOrder({{"볼펜", "4"}});
  const int ordno = code().toInt();

  // 접수 is written at once and freezes the lines.
  child<QRadioButton>(QStringLiteral("optState(2)"))->click();
  EXPECT_EQ(value(QStringLiteral("SELECT ordstate FROM ordbook_m")).toInt(), 2);
  enter(1, kOrdQnt, QStringLiteral("9"));
  EXPECT_EQ(row(1).value(kOrdQnt - 1), QStringLiteral("4"));
  clickCell(1, kOrdPName);
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("이미 접수과정을 거친 자료는 추가나 "
                                                         "수정을 할 수 없습니다."),
                                          QStringLiteral("이미 접수과정을 거친 자료는 삭제를 "
                                                         "할 수 없습니다.")}));
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/4/1000/"));

  // A state write the database refuses leaves the stored state on screen.
  seam.boxes.clear();
  ASSERT_TRUE(RefuseWrites(QStringLiteral("ordbook_m"), QStringLiteral("UPDATE")));
  child<QRadioButton>(QStringLiteral("optState(3)"))->click();
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(child<QRadioButton>(QStringLiteral("optState(2)"))->isChecked());
  EXPECT_EQ(
      value(QStringLiteral("SELECT ordstate FROM ordbook_m WHERE ordno = ?"), {ordno}).toInt(), 2);
}

TEST_F(OrderEditorTest, F4DeletesALineAndTheWholeOrderGoesWithItsLines) {
  ASSERT_TRUE(openOrders(1));
  typeOrder({{"볼펜", "1"}, {"공책", "1"}});
  ASSERT_EQ(rows(), 3);
  clickCell(1, kOrdNorm);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxes.value(0).text, QStringLiteral("선택된 내역을 삭제하시겠습니까?"));
  EXPECT_EQ(lines(), QStringLiteral("2:P2/공책/1/2000/"));
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(caption("pnlTot"), QStringLiteral("2,000 "));

  // Every line gone: the next one joins the same order.
  clickCell(1, kOrdNorm);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  clickCell(1, kOrdPName);
  typeText(QStringLiteral("볼펜"));
  key(Qt::Key_Return);
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 1);
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/1/1000/"));

  seam.answer(vbYes);
  click(QStringLiteral("btnRecDel"));
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
  EXPECT_EQ(count(QStringLiteral("ordbook_d")), 0);
  EXPECT_EQ(code(), QStringLiteral("0"));
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(enabled("btnRecDel"));
}

TEST_F(OrderEditorTest, ACellTheDatabaseRefusesShowsTheStoredLineAgain) {
  ASSERT_TRUE(openOrders(1));
  typeOrder({{"볼펜", "4"}});
  ASSERT_TRUE(RefuseWrites(QStringLiteral("ordbook_d"), QStringLiteral("UPDATE")));
  enter(1, kOrdPrice, QStringLiteral("900"));
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(row(1).mid(0, 6),
            (QStringList{QStringLiteral("볼펜"), QStringLiteral("0.5mm"), QStringLiteral("4"),
                         QStringLiteral("EA"), QStringLiteral("1000"), QStringLiteral("4000")}));
  EXPECT_EQ(lines(), QStringLiteral("1:P1/볼펜/4/1000/"));
}

TEST_F(OrderEditorTest, TheSlipEditorsOrderButtonOpensTheOrdersOfItsSide) {
  startMain();
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    QWidget* slip =
        OpenFromMenu(main, side == 0 ? QStringLiteral("mnuSlip1") : QStringLiteral("mnuSlip2"),
                     QStringLiteral("FrmSlip_sale"));
    ASSERT_TRUE(slip);
    WindowDriver::click(slip, QStringLiteral("btnOrdbook"));
    window = FindForm<FrmSlip_ord>(QStringLiteral("FrmSlip_ord"));
    ASSERT_TRUE(window);
    EXPECT_EQ(ActiveForm(), window.data());
    EXPECT_EQ(window->busimode(), side);
    EXPECT_EQ(window->windowTitle(), side == 0 ? QStringLiteral("발주 등록 관리(매입)")
                                               : QStringLiteral("수주 등록 관리(매출)"));
    EXPECT_EQ(code(), QStringLiteral("0"));
  }
}

TEST_F(OrderEditorTest, HeaderFieldsOfAStoredOrderAreWrittenAsTheyAreLeft) {
  ASSERT_TRUE(openOrders(1));
  chooseCustomer(QStringLiteral("한빛"));
  // Before the first line nothing is written; the header goes with it.
  auto* remarks = child<TextField>(QStringLiteral("htField(5)"));
  remarks->setFocus();
  typeText(QStringLiteral("정문"));
  key(Qt::Key_Tab);
  EXPECT_EQ(count(QStringLiteral("ordbook_m")), 0);
  clickCell(1, kOrdPName);
  typeText(QStringLiteral("볼펜"));
  key(Qt::Key_Return);
  EXPECT_EQ(header(), QStringLiteral("1/1/0/C1/2026-12-12/정문"));

  remarks->setFocus();
  remarks->selectAll();
  typeText(QStringLiteral("후문"));
  key(Qt::Key_Tab);
  auto* ordered = child<DateField>(QStringLiteral("hdField(0)"));
  ordered->editor()->setFocus();
  ordered->editor()->selectAll();
  typeText(QStringLiteral("1205"));
  key(Qt::Key_Tab);
  auto* route = child<QComboBox>(QStringLiteral("cboField(0)"));
  route->setCurrentIndex(0);
  EXPECT_EQ(header(), QStringLiteral("1/0/0/C1/2026-12-05/후문"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderEditorTest, TheOrderIsFoundDeliveredLineByLineAndAllAtOnce) {
  ASSERT_TRUE(openOrders(1));
  typeOrder({{"볼펜", "10"}, {"공책", "10"}});
  const QString ordno = code();

  // F3 on a new order: the search; its first line chosen shows the order.
  click(QStringLiteral("btnNew"));
  EXPECT_EQ(rows(), 0);
  then([](QDialog* d) {
    auto* list = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    ASSERT_TRUE(list);
    list->setActiveCell(1, 6);
    list->setFocus();
    QTest::keyClick(list->viewport(), Qt::Key_Return);
  });
  key(Qt::Key_F3);
  EXPECT_EQ(code(), ordno);
  ASSERT_EQ(rows(), 3);

  // A line's 미납: 3 delivered, the rest kept as a new order.
  then([](QDialog* d) {
    auto* qnt = d->findChild<TextField*>(QStringLiteral("hcTxtDelQnt"));
    qnt->setFocus();
    qnt->selectAll();
    WindowDriver::typeText(qnt, QStringLiteral("3"));
    QTest::keyClick(qnt, Qt::Key_Tab);
    QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("Option1(2)")), Qt::LeftButton);
    WindowDriver::click(d, QStringLiteral("btnOK"));
  });
  clickCell(1, kOrdState);
  EXPECT_EQ(row(1).value(kOrdState - 1), QStringLiteral("보관(7)"));
  EXPECT_EQ(count(QStringLiteral("sale")), 1);

  // 일괄완납 delivers the line still open, on the delivery date.
  seam.answer(vbYes);
  click(QStringLiteral("btnBatchSale"));
  EXPECT_EQ(row(2).value(kOrdState - 1), QStringLiteral("완납"));
  EXPECT_EQ(row(1).value(kOrdState - 1), QStringLiteral("보관(7)"));
  QStringList sold;
  DbQuery r(QStringLiteral("SELECT pcode, qnt, dealdate FROM sale ORDER BY code"));
  while (r.next())
    sold << r.text(0) + QLatin1Char(' ') + NumberToText(r.number(1)) + QLatin1Char(' ') + r.text(2);
  EXPECT_EQ(sold,
            (QStringList{QStringLiteral("P1 3 2026-12-12"), QStringLiteral("P2 10 2026-12-12")}));
  WindowDriver::shot(window, QStringLiteral("order_editor_delivered"));
}

}  // namespace
