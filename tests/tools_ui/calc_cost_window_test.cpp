/*
 * Tests FrmTool_CalcCost, the cost-of-sales window. Its two CodeCombos take the cost method and
 * the averaging choice from the settings table and write each change back while the window is
 * shown. The averaging list appears only for the average method, and the layout stays fixed
 * whatever the method. Start costs the sales in the DateRange period and reports completion. A
 * right click with Shift and Ctrl on the top panel reveals a production costing button.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "business/costing/cost_of_sales.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateRange.h"
#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "program_fixture.h"
#include "tools/ui/FrmTool_CalcCost.h"
#include "window_driver.h"

namespace {

class CalcCostWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The rows the start test inserts use ocode 1, matching this value.
    g_iOCode = 1;
    g_nPriDec = 0;
  }
  template <typename T>
  static T* child(QWidget* w, const QString& name) {
    // EXPECT, not ASSERT, because gtest's ASSERT needs a void function; a missing widget fails the
    // test and returns null.
    T* found = w->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  static QString stored(Setting setting) { return ReadSetting(setting); }
};

// Stored method 1 and averaging 2 open as the average method with its list shown. Each change is
// stored at once: averaging index 3 stores 3, and method index 2 stores 2 and hides the list. A
// second window opens with these choices, its hidden averaging list still at index 3.
TEST_F(CalcCostWindowTest, TheChoicesAreRememberedAndTheAveragingListFollowsTheMethod) {
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QStringLiteral("1")));
  ASSERT_TRUE(WriteSetting(Setting::CostMethodSub, QStringLiteral("2")));
  {
    FrmTool_CalcCost w;
    w.show();
    auto* method = child<CodeCombo>(&w, QStringLiteral("cboCalcType"));
    auto* window = child<CodeCombo>(&w, QStringLiteral("cboCalcTypeSub"));
    EXPECT_EQ(method->currentText(), QStringLiteral("평균매입가"));
    EXPECT_EQ(window->currentText(), QStringLiteral("두달 평균"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->count(), 4);

    window->setCurrentIndex(3);
    EXPECT_EQ(stored(Setting::CostMethodSub), QStringLiteral("3"));
    method->setCurrentIndex(2);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(Setting::CostMethod), QStringLiteral("2"));
  }
  FrmTool_CalcCost again;
  again.show();
  EXPECT_EQ(child<CodeCombo>(&again, QStringLiteral("cboCalcType"))->currentText(),
            QStringLiteral("기본매입가"));
  EXPECT_FALSE(child<CodeCombo>(&again, QStringLiteral("cboCalcTypeSub"))->isVisible());
  EXPECT_EQ(child<CodeCombo>(&again, QStringLiteral("cboCalcTypeSub"))->currentIndex(), 3);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Choosing the method shows or hides the averaging list; the window keeps
// its size and its buttons their places, whichever method it opened with,
// so that a button does not move away under the mouse.
TEST_F(CalcCostWindowTest, TheWindowAndItsButtonsStayPutWhateverTheMethod) {
  const auto geometry = [](QWidget* w) {
    QStringList shown{QStringLiteral("window %1x%2").arg(w->width()).arg(w->height())};
    for (const char* name : {"btnStart", "btnClose"}) {
      auto* button = child<QPushButton>(w, QString::fromLatin1(name));
      const QRect r(button->mapTo(w, QPoint()), button->size());
      shown << QStringLiteral("%1 %2,%3 %4x%5")
                   .arg(QLatin1String(name))
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height());
    }
    return shown.join(QStringLiteral("; "));
  };
  QString first;
  // Opens with each method in turn. The first window's geometry is the reference that later
  // windows and every switch must match.
  for (int opened : {kCostFifo, kCostAverage, kCostBuyPrice}) {
    SCOPED_TRACE(opened);
    ASSERT_TRUE(WriteSetting(Setting::CostMethod, QString::number(opened)));
    FrmTool_CalcCost w;
    w.show();
    // Lets the layout settle before anything is measured.
    QApplication::processEvents();
    if (first.isEmpty()) first = geometry(&w);
    EXPECT_EQ(geometry(&w), first);
    auto* method = child<CodeCombo>(&w, QStringLiteral("cboCalcType"));
    auto* averaging = child<CodeCombo>(&w, QStringLiteral("cboCalcTypeSub"));
    ASSERT_EQ(method->count(), 3);
    // Stepping forward and back covers each change between methods in both directions.
    for (int index : {0, 1, 2, 1, 0}) {
      method->setCurrentIndex(index);
      QApplication::processEvents();
      EXPECT_EQ(averaging->isVisible(), method->code().toInt() == kCostAverage) << index;
      EXPECT_EQ(geometry(&w), first) << method->currentText().toStdString();
      WindowDriver::shot(&w, QStringLiteral("calc_cost_method_%1").arg(index));
    }
  }
}

// A window that was never shown does not store a selection change, so the setting stays 0.
TEST_F(CalcCostWindowTest, AWindowLoadedHiddenStoresNothing) {
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QStringLiteral("0")));
  FrmTool_CalcCost w;
  child<CodeCombo>(&w, QStringLiteral("cboCalcType"))->setCurrentIndex(1);
  EXPECT_EQ(stored(Setting::CostMethod), QStringLiteral("0"));
}

// With method 2, product A00001 at buy price 500 and a sale of 3, the cost comes to 3 × 500 =
// 1500. Afterwards Start is enabled again and no costing run is under way.
TEST_F(CalcCostWindowTest, StartCostsThePeriodAndTellsItDone) {
  // Emptying sale first leaves S1 as the only row the costing can touch.
  ExecOrThrow(QStringLiteral("DELETE FROM sale"));
  ExecOrThrow(QStringLiteral("INSERT INTO product_m (code, name) VALUES ('A00001', '볼펜')"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice) VALUES ('A00001', 1,"
                     " 500)"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, qnt)"
                     " VALUES ('S1', 1, 'C00001', 1, 'A00001', '2026-03-10', 3)"));
  ASSERT_TRUE(WriteSetting(Setting::CostMethod, QStringLiteral("2")));
  FrmTool_CalcCost w;
  w.show();
  auto* period = child<DateRange>(&w, QStringLiteral("hmDate"));
  period->setStartDate(QStringLiteral("2026-03-01"));
  period->setEndDate(QStringLiteral("2026-03-31"));
  QTest::mouseClick(child<QPushButton>(&w, QStringLiteral("btnStart")), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("매출원가 계산이 완료되었습니다.")});
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT cost FROM sale WHERE code = 'S1'")).toDouble(),
            1500);
  EXPECT_TRUE(child<QPushButton>(&w, QStringLiteral("btnStart"))->isEnabled());
  EXPECT_FALSE(CostRunUnderWay());
}

// Right clicks without both modifiers, and a left click with both, leave the button hidden; only a
// right click with Shift and Ctrl shows it. Clicked with makelist_m empty, the button reports that
// there is no production data.
TEST_F(CalcCostWindowTest, OnlyShiftCtrlWithARightClickShowsTheProductionButton) {
  FrmTool_CalcCost w;
  w.show();
  auto* panel = child<QWidget>(&w, QStringLiteral("pnlTop1"));
  auto* button = child<QPushButton>(&w, QStringLiteral("btnMakeCost"));
  const Qt::KeyboardModifiers attempts[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
  for (Qt::KeyboardModifiers m : attempts) {
    QTest::mouseClick(panel, Qt::RightButton, m, QPoint(5, 5));
    EXPECT_FALSE(button->isVisible()) << int(m);
  }
  QTest::mouseClick(panel, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
  EXPECT_FALSE(button->isVisible());
  QTest::mouseClick(panel, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 5));
  ASSERT_TRUE(button->isVisible());

  ExecOrThrow(QStringLiteral("DELETE FROM makelist_m"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("생산자료가 없습니다.")});
}

}  // namespace
