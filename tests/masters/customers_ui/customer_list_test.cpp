/*
 * Drives the customer list window, alone and from the main window's toolbar. It checks the three
 * side tabs and their counts, grid rows and columns, search, printing to PDF, export, delete and
 * the opening-balance repair. Dialogs the list opens are handled by lambdas queued with then(),
 * each taking the next dialog that opens; shown records which dialogs appeared. Message boxes and
 * their answers go through the fixture's seam. Grid rows are counted from 1, and tabs are indexed
 * by the side constants, which showTab relies on.
 */
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/login.h"
#include "cust_windows_fixture.h"
#include "main_window_start.h"
#include "masterdata/in_use.h"
#include "masters/customers/ui/FrmCust_admin.h"
#include "masters/customers/ui/FrmCust_save.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "shell/frmMain.h"

namespace {

class CustomerListTest : public CustWindowsTest {
 protected:
  void TearDown() override {
    // The PDF redirect is cleared so it doesn't reach later tests.
    SpreadPrinter::setPdfOutput(QString());
    delete main.data();
    delete m_list.data();
    // Runs pending deletions of the main window's children before the base TearDown.
    flushDeletes();
    CustWindowsTest::TearDown();
  }
  // The list as a window of its own, on the customers' tab.
  FrmCust_admin* openList() {
    m_list = showWindow(new FrmCust_admin);
    // Gives queued events a turn before the test reads the list.
    QCoreApplication::processEvents();
    return m_list;
  }
  static QStringList tabCaptions(FrmCust_admin* list) {
    QStringList captions;
    for (int i = 0; i < list->TabStrip1()->count(); ++i) captions << list->TabStrip1()->tabText(i);
    return captions;
  }
  static QStringList codes(FrmCust_admin* list) {
    QStringList listed;
    // Rows run from 1 through gridRows inclusive; column 0 holds the code.
    for (int r = 1; r <= gridRows(list); ++r) listed << gridRow(list, r).at(0);
    return listed;
  }
  static void showTab(FrmCust_admin* list, int side) {
    QTabBar* tabs = list->TabStrip1();
    // Clicks the tab's centre as a user would, so the list's own tab-change handling runs.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(side).center());
  }
  QPointer<frmMain> main;
  QPointer<FrmCust_admin> m_list;
};

// From the menu of the main window on the sample database: the first
// customers, a change of balance, a change of side, search, the name
// column, print, export, delete and the repair.
TEST_F(CustomerListTest, TheUsersPathFromTheMenu) {
  openReportDatabase();
  QuietStartSettings();
  exec(QStringLiteral("UPDATE office SET compname = '벨무어 상사' WHERE code = 1"));
  g_sLoginID = QStringLiteral("ADMIN");
  // The ADMIN login must resolve before the main window starts, or the rest of the test has no
  // user.
  ASSERT_TRUE(GetLoginUserInfo(g_sLoginID));
  main = StartMainWindow();
  // Toolbar entry 1 is the customers command.
  ASSERT_EQ(main->ToolbarAction(1)->text(), QStringLiteral("거래처"));
  EXPECT_TRUE(main->ToolbarAction(1)->isEnabled());

  // The list is empty: the editor of a new customer opens on the sale side.
  then([](QDialog* d) {
    auto* e = qobject_cast<FrmCust_save*>(d);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->tradeSide(), kCustomer);
    EXPECT_TRUE(e->chkContinueAdd()->isVisible());
    EXPECT_TRUE(e->chkContinueAdd()->isChecked());
    type(d, kCustName, QStringLiteral("한빛상사"));
    type(d, kCustTel, QStringLiteral("02-555-1234"));
    type(d, kCustBaseSale, QStringLiteral("1000"));
    press(d, Qt::Key_F2);
    // The first automatic code on the sample database is 000001.
    EXPECT_EQ(e->AddedRec().left(6), QStringLiteral("000001"));

    e->cmbField()->setCurrentIndex(kSupplier);
    type(d, kCustName, QStringLiteral("(주)대한공급"));
    type(d, kCustBaseBuy, QStringLiteral("300"));
    press(d, Qt::Key_F2);

    e->cmbField()->setCurrentIndex(kBothSides);
    type(d, kCustName, QStringLiteral("양방상사"));
    type(d, kCustMobile, QStringLiteral("010-2222-7777"));
    type(d, kCustBaseBuy, QStringLiteral("50"));
    type(d, kCustBaseSale, QStringLiteral("70"));
    e->fbUser()->nameBox()->setFocus();
    typeText(e->fbUser()->nameBox(), QStringLiteral("관리자"));
    QTest::keyClick(e->fbUser()->nameBox(), Qt::Key_Return);
    EXPECT_EQ(e->fbUser()->code(), QStringLiteral("00"));
    press(d, Qt::Key_F2);
    click(d, QStringLiteral("btnClose"));
  });
  main->RunToolbarCommand(1);
  QCoreApplication::processEvents();
  auto* list = FindForm<FrmCust_admin>(QStringLiteral("FrmCust_admin"));
  ASSERT_TRUE(list);
  // The editor that opened as the list did leaves the main window in front.
  QApplication::setActiveWindow(main);
  ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(list->parentWidget()));
  // The empty list opened exactly one dialog: the editor.
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmCust_save")});
  EXPECT_EQ(list->windowTitle(), QStringLiteral("거래처 관리"));
  EXPECT_EQ(tabCaptions(list), (QStringList{QStringLiteral("【 매입처 】 :  총 1 건"),
                                            QStringLiteral("【 매출처 】 :  총 1 건"),
                                            QStringLiteral("【 매입.매출처 】 :  총 1 건")}));
  // The label counts customers on all tabs together, 3 here. It stays 3 under the search filter
  // below.
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("3"));
  ASSERT_EQ(gridRows(list), 1);
  // Column 1 is the name, 2 the short name, 5 the phone and 7 the balance, shown without
  // separators.
  EXPECT_EQ(
      gridRow(list, 1),
      (QStringList{QStringLiteral("000001"), QStringLiteral("한빛상사"), QStringLiteral("한빛상사"),
                   QString(), QString(), QStringLiteral("02-555-1234"), QString(),
                   QStringLiteral("1000"), QStringLiteral(" "), QString(), QString()}));

  // The receivable raised to 1,500 from the grid's Enter.
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("거래처 - 『수정』"));
    type(d, kCustBaseSale, QStringLiteral("1500"));
    press(d, Qt::Key_F2);
  });
  list->spList()->setFocus();
  // Enter on the grid opens the editor for the active row.
  QTest::keyClick(list->spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(gridRow(list, 1).at(7), QStringLiteral("1500"));
  EXPECT_EQ(number(QStringLiteral("curn_baln_sale"), QStringLiteral("000001")), 1500);

  // The supplier becomes a partner of both sides and moves to tab 3.
  showTab(list, kSupplier);
  ASSERT_EQ(codes(list), QStringList{QStringLiteral("000002")});
  // The short name of the supplier has the company-form marker dropped.
  EXPECT_EQ(gridRow(list, 1).at(2), QStringLiteral("대한공급"));
  EXPECT_EQ(gridRow(list, 1).at(7), QStringLiteral("300"));
  then([](QDialog* d) {
    qobject_cast<FrmCust_save*>(d)->cmbField()->setCurrentIndex(kBothSides);
    press(d, Qt::Key_F2);
  });
  // After the save the supplier leaves the supplier tab. Its count drops to 0 and the both-sides
  // count rises to 2.
  click(list, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(gridRows(list), 0);
  EXPECT_EQ(tabCaptions(list).at(0), QStringLiteral("【 매입처 】 :  총 0 건"));
  EXPECT_EQ(tabCaptions(list).at(2), QStringLiteral("【 매입.매출처 】 :  총 2 건"));
  showTab(list, kBothSides);
  EXPECT_EQ(codes(list), (QStringList{QStringLiteral("000002"), QStringLiteral("000003")}));
  // Column 4 shows the person in charge set through the user box.
  EXPECT_EQ(gridRow(list, 2).at(4), QStringLiteral("관리자"));
  EXPECT_EQ(gridRow(list, 2).at(7), QStringLiteral("20"));  // 70 − 50
  shot(list, QStringLiteral("customer_list"));

  // "Tel,HP" ending with the last digits of the mobile number.
  list->cmbFindKey()->setCurrentIndex(5);
  list->cmbFindOP()->setCurrentIndex(2);
  list->htName()->setFocus();
  typeText(list->htName(), QStringLiteral("7777"));
  QTest::keyClick(list->htName(), Qt::Key_Return);
  EXPECT_EQ(codes(list), QStringList{QStringLiteral("000003")});
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("3"));
  // Searching again with an empty box brings every row back.
  list->htName()->clear();
  QTest::keyClick(list->htName(), Qt::Key_Return);

  // The company name in place of the short name.
  const sheet::Sheet& s = list->spList()->sheet();
  // The short name column shows by default. The check box swaps it for the name column.
  EXPECT_TRUE(s.isColumnHidden(2));
  list->chkViewCName()->click();
  EXPECT_FALSE(s.isColumnHidden(2));
  EXPECT_TRUE(s.isColumnHidden(3));

  // Printed landscape under the tab's caption; exported.
  g_sOName = QStringLiteral("벨무어 상사");
  const QString pdf = dir->filePath(QStringLiteral("customers.pdf"));
  SpreadPrinter::setPdfOutput(pdf);
  list->spList()->setFocus();
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F7);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString printed = printedText(pdf);
  for (const QString& expected :
       {QStringLiteral("거래처리스트"), QStringLiteral("벨무어상사"),
        QStringLiteral("(【매입.매출처】:총2건)"), QStringLiteral("(주)대한공급")})
    EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                            << printed.toStdString();
  // pdfinfo reports the page size; width above height means landscape.
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  info.waitForFinished();
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
          .match(QString::fromUtf8(info.readAllStandardOutput()));
  ASSERT_TRUE(size.hasMatch());
  EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());  // landscape
  seam.clear();
  // Yes to the export question. The saved document lands in a folder named ExpExcel.
  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F8);
  ASSERT_EQ(seam.documents.size(), 1);
  EXPECT_EQ(QFileInfo(seam.documents.first()).dir().dirName(), QStringLiteral("ExpExcel"));

  // The partner deleted with F4.
  seam.clear();
  // Row 2 is 000003, the second partner on the both-sides tab.
  list->spList()->setActiveCell(2, 2);
  seam.answer(vbYes);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")});
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("자료를 삭제하였습니다.")});
  EXPECT_EQ(codes(list), QStringList{QStringLiteral("000002")});
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("2"));
  // Deleting the customer also deletes its opening rows in cust_base.
  EXPECT_EQ(count(QStringLiteral("cust_base"), QStringLiteral("ccode = '000003'")), 0);

  // The repair: nothing to do, then one opening row put right.
  seam.clear();
  seam.answer(vbYes);
  click(list, QStringLiteral("btnRepair"));
  exec(QStringLiteral("UPDATE cust_base SET baln_sale = 0 WHERE ccode = '000001'"));
  seam.answer(vbYes);
  click(list, QStringLiteral("btnRepair"));
  seam.answer(vbNo);
  click(list, QStringLiteral("btnRepair"));
  const QString question = QStringLiteral(
      "원장에서 거래처의 기초잔액이 맞지 않을 경우 복구하는 기능입니다.\r\n복구를 "
      "시작하시겠습니까?");
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{question, QStringLiteral("모든 거래처의 잔액이 정상입니다."), question,
                         QStringLiteral("1건의 잔액이 복구되었습니다."), question}));
  // The question defaults to its second button.
  EXPECT_EQ(seam.boxes.first().style & vbDefaultButton2, vbDefaultButton2);
  // The repaired opening row carries 1500 again, the receivable set earlier.
  EXPECT_EQ(baseRows(QStringLiteral("000001")), QStringList{QStringLiteral("000000 0 1500")});
  // Every queued dialog handler was used.
  EXPECT_TRUE(modal.allServed());
}

// Each case starts from two customers on part 1, the second tab, edits or adds one, and compares
// the listed codes and the three tab counts.
TEST_F(CustomerListTest, ASavedCustomerShowsOnlyOnItsSidesTab) {
  addCustomer({"C00001", "가매출", kCustomer});
  addCustomer({"C00002", "나매출", kCustomer});
  const struct {
    const char* what;
    int mode;
    int savedSide;
    QStringList rows;
    QStringList captions;
  } cases[] = {
      {"a change on its side", kModeEdit, kCustomer, {"C00001", "C00002"}, {"0", "2", "0"}},
      {"a change to another side", kModeEdit, kBothSides, {"C00002"}, {"0", "1", "1"}},
      {"an addition on its side",
       kModeNew,
       kCustomer,
       {"C00001", "C00002", "000001"},
       {"0", "3", "0"}},
      {"an addition on another side", kModeNew, kSupplier, {"C00001", "C00002"}, {"1", "2", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes customers added by earlier cases and puts both back on part 1.
    exec(QStringLiteral("DELETE FROM customer WHERE code NOT IN ('C00001', 'C00002')"));
    exec(QStringLiteral("UPDATE customer SET part = 1"));
    FrmCust_admin* list = openList();
    // Row 1 is C00001, the customer the edit cases change.
    list->spList()->setActiveCell(1, 2);
    then([&c](QDialog* d) {
      auto* e = qobject_cast<FrmCust_save*>(d);
      e->chkContinueAdd()->setChecked(false);
      e->cmbField()->setCurrentIndex(c.savedSide);
      if (c.mode == kModeNew) {
        type(d, kCustName, QStringLiteral("새곳"));
        type(d, kCustAlias, QStringLiteral("새곳"));
      }
      press(d, Qt::Key_F2);
    });
    click(list, QLatin1String(c.mode == kModeNew ? "btnRecAdd" : "btnRecEdit"));
    EXPECT_EQ(codes(list), c.rows);
    QStringList counts;
    for (const QString& caption : tabCaptions(list))
      counts << caption.section(QStringLiteral("총 "), 1).section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(counts, c.captions);
    // Deleted so the next case opens a fresh list.
    delete list;
  }
}

// A tax-invoice row that refers to the customer makes the delete fail with the in-use message, and
// the customer stays listed.
TEST_F(CustomerListTest, ACustomerInUseStaysListed) {
  addCustomer({"C00001", "매출상사", kCustomer});
  exec(QStringLiteral(
      "INSERT INTO taxlist_m (code, ocode, part, ccode) VALUES ('T1', 1, 1, 'C00001')"));
  FrmCust_admin* list = openList();
  seam.answer(vbYes);
  click(list, QStringLiteral("btnRecDel"));
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"),
                                          InUseMessage(QStringLiteral("세금계산서"))}));
  EXPECT_EQ(codes(list), QStringList{QStringLiteral("C00001")});
}

TEST_F(CustomerListTest, TheMarkerStepsThroughItsPicturesAtTheSelectedTab) {
  addCustomer({"C00001", "매출상사", kCustomer});
  FrmCust_admin* list = openList();
  EXPECT_TRUE(list->Timer1()->isActive());
  // The marker steps every 500 ms.
  EXPECT_EQ(list->Timer1()->interval(), 500);
  EXPECT_EQ(list->markerPicture(), 0);
  QList<int> seen;
  for (int i = 0; i < 4; ++i) {
    // Emits the timeout directly so the test need not wait.
    QMetaObject::invokeMethod(list->Timer1(), "timeout");
    seen << list->markerPicture();
  }
  // The picture starts at 0, steps through 1 to 3, then wraps to 1, not 0.
  EXPECT_EQ(seen, (QList<int>{1, 2, 3, 1}));
  const QRect tab2 = list->TabStrip1()->tabRect(kCustomer);
  // The arrow sits over the selected tab and follows it when the tab changes.
  EXPECT_TRUE(tab2.contains(list->picArrow()->geometry().center()));
  showTab(list, kBothSides);
  EXPECT_TRUE(
      list->TabStrip1()->tabRect(kBothSides).contains(list->picArrow()->geometry().center()));
  EXPECT_EQ(gridRows(list), 0);
  EXPECT_TRUE(shown.isEmpty());  // a tab without customers opens nothing
}

}  // namespace
