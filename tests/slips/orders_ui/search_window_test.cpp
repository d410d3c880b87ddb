#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/DateRange.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "golden_csv.h"
#include "main_window_start.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/print_destination.h"
#include "printing/ui/qt_print_output.h"
#include "slips/orders/ui/FrmSlip_ordsel.h"
#include "tests/slips/orders/order_fixture.h"
#include "window_driver.h"

namespace {

const QDir kHere(QStringLiteral(ORDERS_TEST_DIR));

class OrderSearchWindowTest : public ProgramWindowTest {
 protected:
  void SetUp() override {
    ProgramWindowTest::SetUp();
    startMain();
    o = order_test::addSearchOrders();
  }

  // The window as the order editor opens it, for December's order dates.
  std::unique_ptr<FrmSlip_ordsel> open(int side = 1) {
    auto sel = std::make_unique<FrmSlip_ordsel>(main);
    sel->hmDate()->setStartDate(QStringLiteral("2026-12-01"));
    sel->hmDate()->setEndDate(QStringLiteral("2026-12-31"));
    sel->InitForm(side);
    return sel;
  }
  static QCheckBox* stateBox(QWidget* w, int i) {
    return w->findChild<QCheckBox*>(QStringLiteral("chkDelState(%1)").arg(i));
  }
  static QString config(const QString& key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), key, QStringLiteral("missing"));
  }

  order_test::SearchOrders o{};
};

// The sales orders of December's delivery dates as the user sees them:
// the kept order first with "보관중", each order's lines with its subtotal
// where it has more than one, the closed lines with what stayed open, the
// total of quantities and amounts last.
TEST_F(OrderSearchWindowTest, TheListAsTheGoldenFile) {
  auto sel = open();
  auto* dateType = sel->findChild<QComboBox*>(QStringLiteral("cboDateType"));
  dateType->setCurrentIndex(1);
  then([&](QDialog* d) {
    WindowDriver::click(d, QStringLiteral("btnFind"));
    EXPECT_TRUE(MatchesGolden(kHere.filePath(QStringLiteral("order_search.csv")),
                              SheetCsv(sel->spList()->sheet())));
    WindowDriver::shot(d, QStringLiteral("FrmSlip_ordsel"));
  });
  ShowModal(sel.get());
  EXPECT_EQ(sel->windowTitle(), QStringLiteral("주문서 검색(수주)"));
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// Enter on a line hands its order back and closes; on the total or a
// subtotal row it hands nothing back and the window stays.
TEST_F(OrderSearchWindowTest, ATotalRowChoosesNothing) {
  auto sel = open();
  then([&](QDialog* d) {
    sheet::SpreadGrid* grid = sel->spList();
    const int last = grid->sheet().rows();
    ASSERT_GT(last, 0);
    ASSERT_EQ(grid->sheet().text(last, 1), QStringLiteral("[합 계]"));
    int subtotal = 0;
    for (int r = 1; r <= last; ++r)
      if (grid->sheet().text(r, 2) == QStringLiteral("[소 계]")) subtotal = r;
    ASSERT_GT(subtotal, 0);
    for (int r : {last, subtotal}) {
      grid->setActiveCell(r, 6);
      grid->setFocus();
      QTest::keyClick(grid->viewport(), Qt::Key_Return);
      EXPECT_TRUE(d->isVisible()) << r;
      EXPECT_EQ(sel->Result(), 0);
    }
    grid->setActiveCell(1, 6);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
  });
  ShowModal(sel.get());
  EXPECT_EQ(sel->Result(), o.b);
  EXPECT_TRUE(seam.boxes.isEmpty()) << seam.boxTexts().join(QLatin1Char('\n')).toStdString();
}

// The delivery-state boxes: a click while shown is kept for the next
// opening; with none ticked the search says so and the list stays.
TEST_F(OrderSearchWindowTest, TheDeliveryStatesAreKeptAndOneIsNeeded) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("OrdSelState_2"),
              QStringLiteral("0"));
  auto sel = open();
  EXPECT_FALSE(stateBox(sel.get(), 2)->isChecked());
  EXPECT_TRUE(stateBox(sel.get(), 0)->isChecked());
  // Loading stores nothing.
  EXPECT_EQ(config(QStringLiteral("OrdSelState_0")), QStringLiteral("missing"));
  then([&](QDialog* d) {
    const int listed = sel->spList()->sheet().rows();
    for (int i : {0, 1, 3, 4}) QTest::mouseClick(stateBox(d, i), Qt::LeftButton);
    WindowDriver::click(d, QStringLiteral("btnFind"));
    EXPECT_EQ(seam.boxTexts(),
              QStringList{QStringLiteral("납품상태 검색조건이 선택되지 않았습니다.")});
    EXPECT_EQ(sel->spList()->sheet().rows(), listed);
    QTest::mouseClick(stateBox(d, 0), Qt::LeftButton);
  });
  ShowModal(sel.get());
  EXPECT_EQ(config(QStringLiteral("OrdSelState_0")), QStringLiteral("1"));
  EXPECT_EQ(config(QStringLiteral("OrdSelState_1")), QStringLiteral("0"));
  EXPECT_EQ(config(QStringLiteral("OrdSelState_2")), QStringLiteral("0"));

  auto again = open();
  EXPECT_TRUE(stateBox(again.get(), 0)->isChecked());
  EXPECT_FALSE(stateBox(again.get(), 1)->isChecked());
  EXPECT_EQ(again->Result(), 0);
}

// The printed list names the period and what the find boxes show, a text
// with no customer chosen included (the search itself ignores it).
TEST_F(OrderSearchWindowTest, ThePrintNamesThePeriodAndTheBoxesTexts) {
  InstallPrintOutput();
  const QString pdf = dir->filePath(QStringLiteral("orders.pdf"));
  PrintDestination::setPdfOutput(pdf);
  auto sel = open();
  then([&](QDialog* d) {
    sel->fbCust()->setText(QStringLiteral("한빛"));
    WindowDriver::press(d, Qt::Key_F7);
  });
  ShowModal(sel.get());
  PrintDestination::setPdfOutput(QString());
  const QString printed = WindowDriver::printedText(pdf);
  EXPECT_TRUE(printed.contains(QStringLiteral("(주문기간:2026-12-01~2026-12-31,거래처:한빛)")))
      << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("주문서검색(수주)"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("가람유통"))) << printed.toStdString();
}

}  // namespace
