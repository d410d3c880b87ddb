#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include "common/ui/TextField.h"
#include "common/ui/form_ini.h"
#include "core/status.h"
#include "platform/interaction.h"
#include "slip_window_fixture.h"

using namespace slip;

namespace {

class SlipWindowOpenTest : public SlipWindowTest {};

// Both sides open from every way the main window offers, with the side's
// caption, buttons and day-sum labels.
TEST_F(SlipWindowOpenTest, BothSidesOpenWithTheirCaptionsAndButtons) {
  struct Case {
    const char* how;
    int side;
    std::function<void(frmMain*)> open;
    const char* caption;
    const char* pay;
    const char* paid;
    const char* owed;
    const char* payKey;  // in the status text: the key F5 as the side's button says
  } cases[] = {
      {"the purchase item", 0, [](frmMain* m) { m->RunMenuCommand(QStringLiteral("mnuSlip1")); },
       "매입전표 등록", "출금 F5  ", "지 불", "미 불", "출금"},
      {"the sales item", 1, [](frmMain* m) { m->RunMenuCommand(QStringLiteral("mnuSlip2")); },
       "매출전표 등록 (명세서No : )", "입금 F5  ", "수 금", "미 수", "입금"},
      {"Ctrl+B", 0, [](frmMain* m) { QTest::keyClick(m, Qt::Key_B, Qt::ControlModifier); },
       "매입전표 등록", "출금 F5  ", "지 불", "미 불", "출금"},
      {"Ctrl+S", 1, [](frmMain* m) { QTest::keyClick(m, Qt::Key_S, Qt::ControlModifier); },
       "매출전표 등록 (명세서No : )", "입금 F5  ", "수 금", "미 수", "입금"},
      {"the toolbar", 1,
       [](frmMain* m) {
         for (QAction* a : m->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->actions())
           if (a->text() == QStringLiteral("매출등록")) a->trigger();
       },
       "매출전표 등록 (명세서No : )", "입금 F5  ", "수 금", "미 수", "입금"},
  };
  startMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    c.open(main);
    QCoreApplication::processEvents();
    auto* slip = FindForm<FrmSlip_sale>(QStringLiteral("FrmSlip_sale"));
    ASSERT_TRUE(slip);
    EXPECT_EQ(slip->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(slip->findChild<QPushButton*>(QStringLiteral("btnPay"))->text(),
              QString::fromUtf8(c.pay));
    EXPECT_EQ(sum(slip, 4, 2), QString::fromUtf8(c.paid));
    EXPECT_EQ(sum(slip, 6, 2), QString::fromUtf8(c.owed));
    EXPECT_EQ(sum(slip, 1, 1), QStringLiteral("일계"));
    EXPECT_EQ(slip->findChild<QPushButton*>(QStringLiteral("btnDate"))->text(),
              QStringLiteral("2026-12"));
    // No customer: no rows, not even the entry row; the customer box waits.
    EXPECT_EQ(grid(slip)->sheet().rows(), 0);
    EXPECT_TRUE(findBox(slip, "fbCust")->nameBox()->hasFocus());
    // The statement is issued for sales only; the other commands work on
    // both sides, the tax invoices and the orders included.
    EXPECT_EQ(slip->findChild<QPushButton*>(QStringLiteral("btnPrnSale"))->isEnabled(),
              c.side == 1);
    for (const char* name : {"btnPrnTax", "btnDel", "btnPay", "btnExcel", "btnMemo", "btnOrdbook",
                             "btnBlockMode", "btnClose"})
      EXPECT_TRUE(slip->findChild<QPushButton*>(QLatin1String(name))->isEnabled()) << name;
    EXPECT_EQ(StatusMsg(),
              QStringLiteral("새거래처:[F3], 삭제:[F4], %1:[F5], 반품내역:[F6], 샘플출고:[F7]")
                  .arg(QString::fromUtf8(c.payKey)));
  }
  // Opening again replaces the window: one slip editor at a time.
  EXPECT_EQ(MdiArea()->subWindowList().size(), 1);
}

TEST_F(SlipWindowOpenTest, TheStartScreenOpensTheSalesSlip) {
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("시작화면"),
              QStringLiteral("2"));
  startMain();
  auto* slip = FindForm<FrmSlip_sale>(QStringLiteral("FrmSlip_sale"));
  ASSERT_TRUE(slip);
  EXPECT_EQ(slip->windowTitle(), QStringLiteral("매출전표 등록 (명세서No : )"));
}

// The columns shown by the settings of vehicles and boxes; the product's
// columns take the widths of those hidden.
TEST_F(SlipWindowOpenTest, ColumnsByTheSettingsTable) {
  struct Case {
    bool vehicles;
    int boxes;
    QList<int> shown;
    double nameWidth, normWidth;
  } cases[] = {
      {false, 0, {1, 2, 7, 8, 11, 12, 13, 14, 15, 16, 17}, 13.37 + 8.25 + 6, 9.83 + 5.12 + 6},
      {true, 0, {1, 2, 4, 5, 7, 8, 11, 12, 13, 14, 15, 16, 17}, 13.37 + 6, 9.83 + 6},
      {false, 1, {1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 13.37 + 8.25, 9.83 + 5.12},
      {true, 1, {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 13.37, 9.83},
  };
  const QStringList headers{"선택",       "일자",     "차량코드", "운행차량", "운임",   "상품코드",
                            "상  품  명", "규  격",   "박스",     "낱개",     "수량",   "단위",
                            "단  가",     "공급가액", "부가세",   "할  인",   "합계액", "비고",
                            "전표번호",   "창고코드", "명세서No", "계산서No", "내품수"};
  startMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("vehicles %1, boxes %2").arg(c.vehicles).arg(c.boxes).toStdString());
    SaveSetting(g_sAppName, QStringLiteral("Registration"), QStringLiteral("DelCarUse"),
                c.vehicles ? QStringLiteral("1") : QStringLiteral("0"));
    g_bDelCarUse = c.vehicles;
    g_nBoxUse = c.boxes;
    FrmSlip_sale* slip = open(1);
    const sheet::Sheet& s = grid(slip)->sheet();
    ASSERT_EQ(s.cols(), 23);
    QStringList seen;
    QList<int> shown;
    for (int col = 1; col <= 23; ++col) {
      seen << s.headerText(col);
      if (!s.isColumnHidden(col)) shown << col;
    }
    EXPECT_EQ(seen, headers);
    EXPECT_EQ(shown, c.shown);
    EXPECT_NEAR(s.columnWidth(kColPName), c.nameWidth, 1e-9);
    EXPECT_NEAR(s.columnWidth(kColNorm), c.normWidth, 1e-9);
    EXPECT_TRUE(s.isLocked(1, kColUnit) || s.rows() == 0);
  }
}

// The window's place and size, and a column's width, come back from its
// layout file at the next opening.
TEST_F(SlipWindowOpenTest, TheLayoutIsSavedAndRestored) {
  FrmSlip_sale* slip = open(1);
  auto* frame = qobject_cast<QMdiSubWindow*>(slip->parentWidget());
  ASSERT_TRUE(frame);
  frame->setGeometry(40, 30, 900, 560);
  sheet::SpreadGrid* list = grid(slip);
  list->sheet().setColumnWidth(kColPName, 20.5);
  SaveSpreadIni(slip, *list, kColPName);
  frame->close();
  flushDeletes();
  slip = open(0);
  frame = qobject_cast<QMdiSubWindow*>(slip->parentWidget());
  EXPECT_EQ(frame->geometry(), QRect(40, 30, 900, 560));
  EXPECT_EQ(grid(slip)->sheet().columnWidth(kColPName), 20.5);
  shot(slip, QStringLiteral("purchase_empty"));
}

}  // namespace
