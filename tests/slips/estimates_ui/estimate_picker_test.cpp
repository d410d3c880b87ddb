/*
 * Drives the estimate window's F3 picker, FrmEsti_sel, against stored estimates. Each test opens
 * the window and passes then a callback that inspects and operates the dialog. It then triggers
 * the picker by F3 or the window's btnFind and checks what the window shows afterwards.
 */
#include <QDialog>

#include <QRadioButton>

#include "common/ui/DateRange.h"
#include "estimate_window_fixture.h"
#include "slips/estimates/ui/FrmEsti_sel.h"

namespace {

// F3 opens "견적서 검색" listing the period's estimates with lines, by
// code; the row chosen is shown in the window with its lines.
TEST_F(EstimateWindowTest, F3FindsAStoredEstimateAndShowsIt) {
  estimate::Header earlier = header(QStringLiteral("C2"));
  earlier.estidate = QStringLiteral("2026-12-03");
  earlier.title = QStringLiteral("초도 물량");
  earlier.vattype = 0;
  const QString first =
      estimateWith({line(QStringLiteral("000101"), 2, 100),
                    line(QStringLiteral("000102"), 1, 2000, QStringLiteral("공책"))},
                   earlier);
  // The header amount is overwritten to 4500, so the list shows the stored amount and not the line
  // sum of 5000.
  const QString second = estimateWith({line(QStringLiteral("000101"), 5, 1000)});
  ASSERT_TRUE(estimate::UpdateMaster(second, QStringLiteral("amount"), QStringLiteral("4500")));
  // With its only line deleted, this estimate must not be listed.
  const QString emptied = estimateWith({line(QStringLiteral("000101"), 1, 700)});
  ASSERT_TRUE(estimate::DeleteLine(emptied, 1));

  open();
  QStringList listed;
  then([&](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmEsti_sel"));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("견적서 검색"));
    auto* period = d->findChild<DateRange*>(QStringLiteral("htDate"));
    period->setStartDate(QStringLiteral("2026-12-01"));
    period->setEndDate(QStringLiteral("2026-12-31"));
    click(d, QStringLiteral("btnFind"));
    for (int r = 1; r <= gridRows(d); ++r) listed << gridRow(d, r).join(QLatin1Char('|'));
    auto* g = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    // Row 1 is the first listed estimate, so btnSel picks first.
    g->setActiveCell(1, 1);
    WindowDriver::shot(d, QStringLiteral("FrmEsti_sel"));
    click(d, QStringLiteral("btnSel"));
  });
  press(window, Qt::Key_F3);
  ASSERT_TRUE(modal.allServed());
  EXPECT_EQ(listed,
            (QStringList{QStringLiteral("2026-12-03|마루상회|2200|2|초도 물량|2026-12-20|") + first,
                         QStringLiteral("2026-12-12|한빛상사|4500|1||2026-12-20|") + second}));
  EXPECT_EQ(caption(QStringLiteral("lblCode")), first);
  EXPECT_EQ(child<ucFindBox>(QStringLiteral("fbCust"))->code(), QStringLiteral("C2"));
  EXPECT_EQ(field(window, 3)->text(), QStringLiteral("초도 물량"));
  // A stored vattype of 0 checks the OptVat(1) button.
  EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptVat(1)"))->isChecked());
  // Two stored lines and one further row, with the second stored line's name in row 2.
  EXPECT_EQ(gridRows(window), 3);
  EXPECT_EQ(gridRow(window, 2).value(0), QStringLiteral("공책"));
  EXPECT_TRUE(child<CommandButton>(QStringLiteral("btnRecDel"))->isEnabled());
}

// Nothing found: the first listing says nothing, a search says so, and a
// choice without a row is refused with the picker still open.
TEST_F(EstimateWindowTest, ThePickerWithNothingFound) {
  open();
  then([&](QDialog* d) {
    EXPECT_TRUE(seam.notices.isEmpty());
    EXPECT_EQ(gridRows(d), 0);
    click(d, QStringLiteral("btnFind"));
    EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
    click(d, QStringLiteral("btnSel"));
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("리스트에서 자료를 선택하세요.")});
    EXPECT_TRUE(d->isVisible());
    click(d, QStringLiteral("btnClose"));
  });
  // The window's btnFind opens the same picker; after it is closed with nothing chosen, no code is
  // shown.
  click(window, QStringLiteral("btnFind"));
  EXPECT_EQ(caption(QStringLiteral("lblCode")), QString());
}

}  // namespace
