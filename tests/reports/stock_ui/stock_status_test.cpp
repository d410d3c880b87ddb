// The stock status as the user lists it: both views against their golden
// files at each place, for a warehouse and "전체", the view boxes regrouping
// the layers of the query shown, the correction from a line and the
// adjustment list's delete.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <functional>

#include "business/closed_month.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/DateField.h"
#include "common/ui/TextField.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"
#include "core/session_options.h"
#include "golden_csv.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/stock/adjustments.h"
#include "reports/stock/stock_status.h"
#include "slips/samples/ui/FrmSlip_invn.h"
#include "stock_fixture.h"

namespace stock {
namespace {

// Fixture for the stock status window. Each helper reads the window's sheet through grid() and
// window, so a test must call openStatus (or openMenu) before using lineOf or cells.
class StockStatusTest : public StockWindowTest {
 protected:
  // Opens the status window from its menu, then resets the class and warehouse combos to their
  // first entry. This way every test starts on the whole stock rather than on the first class and
  // warehouse 1.
  ReportForm* openStatus() {
    ReportForm* w = openMenu(QStringLiteral("mnuStock"), QStringLiteral("FrmRPT_invn"));
    // Every class and warehouse (the window opens on the first class and
    // warehouse 1).
    choose(kClassCombo, 0);
    choose(kWarehouseCombo, 0);
    return w;
  }
  // Builds a golden file path from a case name, so "status_summed" becomes STOCK_GOLDEN_DIR
  // "/status_summed.csv".
  QString golden(const char* name) const {
    return QStringLiteral(STOCK_GOLDEN_DIR "/") + QLatin1String(name) + QStringLiteral(".csv");
  }
  // The line of a product, warehouse and (by price) unit cost; 0 when none.
  int lineOf(const char* pcode, int scode, double price = -1) const {
    // Scans only the Detail rows, so subtotal and total rows never match. A row matches on the
    // code text, the warehouse code read as an integer and, when price is 0 or more, the exact
    // value in the price column. The default price of -1 accepts any price, and the first matching
    // row is returned.
    const sheet::Sheet& s = grid()->sheet();
    for (int r : window->rowsOf(RowKind::Detail))
      if (s.text(r, kColCode) == QLatin1String(pcode) &&
          s.text(r, kColWarehouseCode).toInt() == scode &&
          (price < 0 || s.value(r, kColPrice) == price))
        return r;
    // Rows are numbered from 1, so 0 means "not listed"; the tests compare against it with
    // EXPECT_EQ(…, 0) and ASSERT_GT(…, 0).
    return 0;
  }
  // Joins the displayed texts of six columns with '|' in the order opening, in, out, left, price,
  // amount. Expectations therefore carry the grid's formatting, e.g. "15|10|15|10|1,100|11,000",
  // and a blank column shows as two bars side by side.
  QString cells(int row) const {
    QStringList texts;
    for (int c : {kColOpening, kColIn, kColOut, kColLeft, kColPrice, kColAmount})
      texts << grid()->sheet().displayText(row, c);
    return texts.join(QLatin1Char('|'));
  }
};

// One window serves all cases. Each case sets place, warehouse and the by-price tick again,
// because whatever the previous case chose stays on the controls. SCOPED_TRACE names the case
// whose sheet differs from its golden CSV.
TEST_F(StockStatusTest, EachViewPlaceAndWarehouseListsAsTheGoldenFilesHoldThem) {
  const struct {
    const char* name;
    int place, warehouse;
    QString start;
    bool byPrice;
  } cases[] = {
      {"status_summed", 1, 0, kDec1, false},
      {"status_by_price", 1, 0, kDec1, true},
      {"status_warehouse2_by_price", 1, 2, kDec1, true},
      {"status_from_the_6th_by_price", 1, 0, QStringLiteral("2026-12-06"), true},
      {"status_place2", 2, 0, kDec1, false},
  };
  // Opened once, outside the loop: later cases also show that a new query on the same window lists
  // the new choices.
  openStatus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Place is chosen before warehouse, so the warehouse chosen is the last filter set before the
    // query.
    choose(kPlaceCombo, c.place);
    choose(kWarehouseCombo, c.warehouse);
    tick(kByPrice, c.byPrice);
    // The "from the 6th" case moves only the start date; every case ends on kDec31.
    query(c.start, kDec31);
    EXPECT_TRUE(MatchesGolden(golden(c.name), SheetCsv(grid()->sheet())));
    WindowDriver::shot(window->parentWidget(), QLatin1String(c.name));
  }
}

// Checks that the view boxes regroup the layers already built for the shown query rather than
// building them again. A row inserted straight into invnlist survives every tick and disappears
// only when a query rebuilds.
TEST_F(StockStatusTest, TheViewBoxesRegroupTheLayersOfTheQueryShownWithoutABuild) {
  openStatus();
  // These ticks come before any query, so the grid is still empty until the unmanaged tick builds.
  tick(kByPrice, false);
  tick(kWithZero, true);
  tick(kWithUnmanaged, false);
  // A first tick on an empty grid builds.
  tick(kWithUnmanaged, true);
  // With unmanaged products included, P003 is listed in warehouse 1; this is the baseline that
  // later ticks take away.
  ASSERT_GT(lineOf("P003", 1), 0);
  // A layer only this test knows of: what lists it was not built again.
  ExecOrThrow(QStringLiteral("INSERT INTO invnlist (pcode, scode, indate, preqnt, inqnt, outqnt,"
                             " curqnt, price, amount) VALUES ('P002', 1, '2026-12-31', 0, 0, 0,"
                             " 0, 77, 0)"),
              {}, g_oRptConn.get());
  // Regrouping by price lists the inserted layer at 77 beside the built 550 layer. That proves the
  // tick read invnlist as it stands rather than running a new build that would have dropped the
  // row.
  tick(kByPrice, true);
  EXPECT_GT(lineOf("P002", 1, 77), 0);
  EXPECT_GT(lineOf("P002", 1, 550), 0);
  // Without the layers left with nothing, and without 포장비.
  tick(kWithZero, false);
  // The inserted layer has curqnt 0, so leaving out empty layers hides it. P001's 1000 layer goes
  // for the same reason.
  EXPECT_EQ(lineOf("P002", 1, 77), 0);
  EXPECT_EQ(lineOf("P001", 1, 1000), 0);
  // Without unmanaged products P003 drops out, while the rows checked above keep their state.
  tick(kWithUnmanaged, false);
  EXPECT_EQ(lineOf("P003", 1), 0);
  // Ticking zero layers back on shows the inserted 77 layer again, so it was only hidden, never
  // deleted.
  tick(kWithZero, true);
  EXPECT_GT(lineOf("P002", 1, 77), 0);
  // A query builds anew.
  query(kDec1, kDec31);
  // A query rebuilds invnlist from the transactions, so the hand-inserted layer is gone while the
  // built 550 layer of P002 is listed again.
  EXPECT_EQ(lineOf("P002", 1, 77), 0);
  EXPECT_GT(lineOf("P002", 1, 550), 0);
}

// The window stays open while the masters change: each query lists what
// they hold then, and its total is the value of every layer it built.
TEST_F(StockStatusTest, WhatTheMastersGainWhileTheWindowIsOpenIsListedAtTheNextQuery) {
  // P004 is registered hidden, with a purchase of 3 at 200, so the first listing must leave it out
  // even though stock exists.
  exec(
      "INSERT INTO product_m (code, name, norm, classcode, bmanage, ptype, hidden) VALUES"
      " ('P004', '지우개', '', '01', 1, 0, 1);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, qnt, price, dealdate) VALUES"
      " ('261212000001', 1, '', 1, 'P004', 3, 200, '2026-12-12');");
  openStatus();
  tick(kByPrice, false);
  tick(kWithUnmanaged, true);
  query(kDec1, kDec31);
  ASSERT_GT(lineOf("P001", 1), 0);
  // Hidden products are not listed, even with unmanaged products included.
  ASSERT_EQ(lineOf("P004", 1), 0);
  // Meanwhile: 연필 registered and bought, 지우개 shown again, 공책 renamed,
  // 볼펜 put into 원자재, a third warehouse and 공책 moved into it.
  exec(
      "INSERT INTO product_m (code, name, norm, classcode, bmanage, ptype) VALUES"
      " ('P005', '연필', 'HB', '01', 1, 0);"
      "INSERT INTO buy (code, ocode, ccode, scode, pcode, qnt, price, dealdate) VALUES"
      " ('261213000001', 1, '', 1, 'P005', 4, 300, '2026-12-13');"
      "UPDATE product_m SET hidden = 0 WHERE code = 'P004';"
      "UPDATE product_m SET name = '노트' WHERE code = 'P002';"
      "UPDATE product_m SET classcode = '02' WHERE code = 'P001';"
      "INSERT INTO storehouse (code, name) VALUES (3, '제3창고');"
      "INSERT INTO invn_move (ocode_o, ocode_i, scode_o, scode_i, pcode, qnt, price, dealdate)"
      " VALUES (1, 1, 1, 3, 'P002', 5, 0, '2026-12-14');");
  // The same open window queries again, so the listing must read the masters as they are now, not
  // as cached when the window opened.
  query(kDec1, kDec31);
  const sheet::Sheet& s = grid()->sheet();
  // Gives an empty string for row 0, so a product missing from the listing fails as a text
  // mismatch rather than reading cells of a row that does not exist.
  const auto named = [&](int row) {
    return row == 0 ? QString()
                    : QStringList{s.displayText(row, kColClassName), s.displayText(row, kColName),
                                  s.displayText(row, kColWarehouse), s.displayText(row, kColLeft)}
                          .join(QLatin1Char('|'));
  };
  // P005 was bought 4 in warehouse 1, so its left quantity is 4.
  EXPECT_EQ(named(lineOf("P005", 1)), QStringLiteral("문구|연필|기본창고|4"));
  // P004, now shown, lists its earlier purchase of 3.
  EXPECT_EQ(named(lineOf("P004", 1)), QStringLiteral("문구|지우개|기본창고|3"));
  // The move of 5 from warehouse 1 to warehouse 3 gives P002 a line in the new warehouse, under
  // the renamed product and the new warehouse's name.
  EXPECT_EQ(named(lineOf("P002", 3)), QStringLiteral("문구|노트|제3창고|5"));
  // The class name is read from product_m at query time, so P001 shows the class it was moved
  // into.
  EXPECT_EQ(s.text(lineOf("P001", 1), kColClassName), QStringLiteral("원자재"));
  // QList::value(0) gives 0 when there is no total row, so a missing total reads row 0 and fails
  // the comparison.
  const int total = window->rowsOf(RowKind::Total).value(0);
  // The total amount equals SUM(amount) over invnlist, the layers this query built, so no layer is
  // left out of or counted twice in the total.
  EXPECT_EQ(s.value(total, kColAmount),
            GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT SUM(amount) FROM invnlist"))
                .toDouble());
}

TEST_F(StockStatusTest, TheSummedViewValuesTheLayersLeftAndAShortageAtItsPrice) {
  openStatus();
  tick(kByPrice, false);
  query(kDec1, kDec31);
  // 볼펜 in 본창고: 15 carried, 10 in, 12 sold and 3 moved out: 10 at 1100
  // left (the oldest layers went first).
  EXPECT_EQ(cells(lineOf("P001", 1)), QStringLiteral("15|10|15|10|1,100|11,000"));
  // 공책 in 제2창고: the shortage of 2 at 500, then 4 moved in at 500.
  EXPECT_EQ(cells(lineOf("P002", 2)), QStringLiteral("-2|4|0|2|500|1,000"));
}

// A correction made from a by-price line patches that line and the total row in place. Each case
// checks which total column moves (opening, in or out) and by how much. The adjustments this test
// writes are deleted at the end of each case.
TEST_F(StockStatusTest, ACorrectionFromALinePatchesItAndTheTotalAsTheAdjustmentFalls) {
  // Marks a case that leaves the dialog's cost as the line gave it. A warehouse of 0 does the same
  // for the warehouse.
  const int kTypo = -1;
  const struct {
    const char* name;
    const char* date;
    double qnt;
    int warehouse;  // what the adjustment window ends with; 0 the line's
    double cost;    // kTypo: the line's
    const char* line;
    // The total-row column the correction lands in. A quantity taken away still shows as a
    // positive 4 in the out column.
    int totalCol;
    // Worked example: "inside, added" on the 1100 line carrying 10 adds 4 to in, giving 14 left
    // worth 15,400. The in column of the total rises by 4. The cases dated after the period, in
    // another warehouse or at another cost change neither the line nor the total.
    double totalChange;
  } cases[] = {
      {"before the period: carried", "2026-12-04", 3, 0, kTypo, "13|0|0|13|1,100|14,300",
       kColOpening, 3},
      {"inside, added: received", "2026-12-20", 4, 0, kTypo, "10|4|0|14|1,100|15,400", kColIn, 4},
      {"inside, taken: out", "2026-12-20", -4, 0, kTypo, "10|0|4|6|1,100|6,600", kColOut, 4},
      {"after the period", "2026-12-31", 4, 0, kTypo, "10|0|0|10|1,100|11,000", kColIn, 0},
      {"another warehouse", "2026-12-20", 4, 2, kTypo, "10|0|0|10|1,100|11,000", kColIn, 0},
      {"another cost", "2026-12-20", 4, 0, 1000, "10|0|0|10|1,100|11,000", kColIn, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh window for each case, because the previous case closed its window at the end of the
    // loop.
    openStatus();
    tick(kByPrice, true);
    tick(kWithZero, true);
    // The period runs from 12-05 to 12-30, so 12-04 falls before it (into opening) and 12-31 after
    // it (into nothing shown).
    query(QStringLiteral("2026-12-05"), QStringLiteral("2026-12-30"));
    // Sorted by value, the total row stays last and is found by its kind.
    QHeaderView* header = grid()->findChild<QHeaderView*>();
    // sectionViewportPosition takes a 0-based section index, hence kColAmount - 1. The click lands
    // 5 px inside the amount header to sort the listing by amount.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(kColAmount - 1) + 5, 5));
    // Looked up after the sort, because sorting moves the 1100 line.
    const int line = lineOf("P001", 1, 1100);
    ASSERT_GT(line, 0);
    const int total = window->rowsOf(RowKind::Total).value(0);
    // After the sort the total row is still the last row, and it is found by its kind, not by its
    // position.
    ASSERT_EQ(total, rows());
    const double before = grid()->sheet().value(total, c.totalCol);
    // Column 11 of the first subtotal row is recorded, and it must be the same after the
    // correction.
    const double subtotal = grid()->sheet().value(window->rowsOf(RowKind::Subtotal).value(0), 11);
    // Selects the line, which the edit button then corrects.
    clickCell(line, kColName);
    // Registers the handler for the dialog that the click on btnEditQnt opens. The handler must be
    // in place before that click.
    then([&](QDialog* d) {
      auto* editor = static_cast<FrmSlip_invn*>(d);
      // The warehouse and cost come from the line and are disabled. The cases that change them set
      // them through code, which still works on disabled controls.
      EXPECT_FALSE(editor->hcmbSHouse()->isEnabled());
      EXPECT_FALSE(editor->htField(1)->isEnabled());
      // The cost field starts at the line's unit cost, 1100.
      EXPECT_EQ(editor->htField(1)->value(), 1100);
      editor->hdField(0)->setText(QLatin1String(c.date));
      if (c.warehouse) editor->hcmbSHouse()->selectCode(c.warehouse);
      if (c.cost != kTypo) editor->htField(1)->setValue(c.cost);
      // Types the case's quantity (negative for a taking) into the dialog's first input.
      WindowDriver::type(d, 0, QString::number(c.qnt));
      WindowDriver::shot(d, QStringLiteral("status_correction"));
      // F2 in the dialog; the checks that follow show it posts the adjustment and returns to the
      // window.
      WindowDriver::press(d, Qt::Key_F2);
    });
    click(QStringLiteral("btnEditQnt"));
    EXPECT_EQ(cells(line), QString::fromUtf8(c.line));
    WindowDriver::shot(window->parentWidget(), QStringLiteral("status_corrected"));
    // The total moves by exactly the case's change. When a case lands outside the line's period,
    // warehouse or cost, the change is 0.
    EXPECT_EQ(grid()->sheet().value(total, c.totalCol), before + c.totalChange);
    EXPECT_EQ(grid()->sheet().value(window->rowsOf(RowKind::Subtotal).value(0), 11), subtotal);
    // Closes the window and flushes deferred deletes, so the next openStatus finds a new window.
    CloseChildForm(window);
    WindowDriver::flushDeletes();
    // Removes this case's adjustments (12-04, 12-20 or 12-31), so the next case starts from the
    // same stock.
    ExecOrThrow(
        QStringLiteral("DELETE FROM invn_edit WHERE dealdate >= '2026-12-20'"
                       " OR dealdate = '2026-12-04'"));
  }
}

// From the 5th, 볼펜's by-price lines (본창고 at 1000, 1100 and 1200,
// 제2창고 at 1000) close with a "[소 계]" of 12 left worth 13,000: a
// correction of its 1100 line moves that subtotal as it moves the line.
TEST_F(StockStatusTest, ACorrectionMovesEveryRowThatSumsItsLine) {
  // Each case corrects the 1100 line and checks both the line and the subtotal row that closes its
  // group.
  const struct {
    const char* name;
    const char* date;
    double qnt;
    const char* line;
    const char* subtotal;
  } cases[] = {
      {"inside the period", "2026-12-20", 4, "10|4|0|14|1,100|15,400", "25|6|15|16||17,400"},
      {"before it", "2026-12-04", 3, "13|0|0|13|1,100|14,300", "28|2|15|15||16,300"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openStatus();
    tick(kByPrice, true);
    tick(kWithZero, true);
    query(QStringLiteral("2026-12-05"), kDec31);
    const int line = lineOf("P001", 1, 1100);
    ASSERT_GT(line, 0);
    // The subtotal is the first Subtotal row below the line. The scan stops at rows(), so a
    // missing subtotal ends on the last row and fails the baseline check.
    int subtotal = line + 1;
    while (subtotal < rows() && window->rowKind(subtotal) != RowKind::Subtotal) ++subtotal;
    // Baseline before any correction: 25 carried, 2 in, 15 out, 12 left, no price, worth 13,000.
    ASSERT_EQ(cells(subtotal), QStringLiteral("25|2|15|12||13,000"));
    const int total = window->rowsOf(RowKind::Total).value(0);
    const double totalLeft = grid()->sheet().value(total, kColLeft);
    clickCell(line, kColName);
    then([&](QDialog* d) {
      auto* editor = static_cast<FrmSlip_invn*>(d);
      editor->hdField(0)->setText(QLatin1String(c.date));
      WindowDriver::type(d, 0, QString::number(c.qnt));
      WindowDriver::press(d, Qt::Key_F2);
    });
    click(QStringLiteral("btnEditQnt"));
    EXPECT_EQ(cells(line), QString::fromUtf8(c.line));
    EXPECT_EQ(cells(subtotal), QString::fromUtf8(c.subtotal));
    // The total row's left column rises by the corrected quantity, 4 or 3, as the subtotal's does.
    EXPECT_EQ(grid()->sheet().value(total, kColLeft), totalLeft + c.qnt);
    CloseChildForm(window);
    WindowDriver::flushDeletes();
    // Deletes both dates this test can write.
    ExecOrThrow(
        QStringLiteral("DELETE FROM invn_edit WHERE dealdate IN ('2026-12-20', '2026-12-04')"));
  }
}

// A correction is refused outside the by-price view, and also on rows that are not product lines.
TEST_F(StockStatusTest, ACorrectionAsksForALineOfTheByPriceView) {
  openStatus();
  tick(kByPrice, false);
  query(kDec1, kDec31);
  clickCell(lineOf("P001", 1), kColName);
  // In the summed view the edit button shows the by-price message.
  click(QStringLiteral("btnEditQnt"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("재고 수정은 [단가별]로 조회한 경우만 가능합니다.\r\n"
                                       "[단가별]체크박스를 선택 후 처리하세요.")});
  // After the message, the focus goes to the by-price option so the user can tick it.
  EXPECT_EQ(QApplication::focusWidget(), window->optionButton(kByPrice));
  // Clears the recorded boxes, so the next expectation counts only the boxes of the two clicks
  // below.
  seam.clear();
  tick(kByPrice, true);
  // Clicks the first subtotal row and then the last row, which is the total. Each is refused with
  // the same "select a product" message, hence two identical texts.
  for (int r : {window->rowsOf(RowKind::Subtotal).value(0), rows()}) {
    clickCell(r, kColName);
    click(QStringLiteral("btnEditQnt"));
  }
  EXPECT_EQ(seam.boxTexts(),
            QStringList(2, QStringLiteral("먼저 수정할 상품을 재고 목록에서 선택하세요.")));
}

// Fixture for the adjustment list, opened from the status window's btnEditList.
class AdjustmentListTest : public StockWindowTest {
 protected:
  // Reads the live quantity of place 1 for one warehouse and product as text, e.g. "26". The two
  // '?' placeholders take scode then pcode in the order of the list.
  static QString live(const char* pcode, int scode) {
    return GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real WHERE ocode = 1 AND scode = ?"
                                      " AND pcode = ?"),
                       {scode, QLatin1String(pcode)})
        .toString();
  }
};

TEST_F(AdjustmentListTest, ADeleteTakesTheAdjustmentBackOutOfTheStockAndTheList) {
  // Live stock for the rows whose adjustments this test deletes.
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES"
                     " (1, 1, 'P002', 25), (1, 2, 'P001', 2)"));
  // An adjustment of 2.5 in November. The later expectation shows that month refusing deletes as
  // closed.
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price,"
                     " bigo) VALUES ('2026-11-20', 1, 1, 'P002', 2.5, 500, '11월')"));
  // Quantities are shown with 0 decimals, so 2.5 is displayed as 3.
  g_nQntDec = 0;
  openMenu(QStringLiteral("mnuStock"), QStringLiteral("FrmRPT_invn"));
  click(QStringLiteral("btnEditList"));
  // The list opens as its own form, so window is pointed at it and the fixture helpers act on the
  // list.
  window = FindForm<ReportForm>(QStringLiteral("FrmRPT_invnedit"));
  ASSERT_TRUE(window);
  choose(kWarehouseCombo, 0);
  query(QStringLiteral("2026-11-01"), kDec31);
  // Three adjustments and a total: 2.5 + (−1) + 2 = 3.5, shown as "3/-1/2/4" with 0 decimals.
  EXPECT_EQ(column(kColAdjQnt), QStringLiteral("3/-1/2/4"));
  EXPECT_TRUE(MatchesGolden(QStringLiteral(STOCK_GOLDEN_DIR "/adjustments.csv"),
                            SheetCsv(grid()->sheet())));
  WindowDriver::shot(window->parentWidget(), QStringLiteral("adjustment_list"));
  // Looked up and deleted here, never printed or exported.
  EXPECT_FALSE(window->findChild<QAbstractButton*>(QStringLiteral("btnPrint")));
  EXPECT_FALSE(window->findChild<QAbstractButton*>(QStringLiteral("btnExcel")));
  // November is closed: refused before anything is asked.
  clickCell(1, kColAdjName);
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(), QStringList{ClosedMonthText()});
  seam.clear();
  // 공책's −1: its stock moves back by 1 at its place and warehouse.
  clickCell(2, kColAdjName);
  // The yes answer is queued before F4, so the confirmation is answered as soon as it is asked.
  seam.answer(vbYes);
  key(Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")});
  EXPECT_TRUE(seam.notices.contains(QStringLiteral("자료를 삭제하였습니다.")));
  // The list is listed again without the deleted row: 2.5 + 2 = 4.5, shown as 5.
  EXPECT_EQ(column(kColAdjQnt), QStringLiteral("3/2/5"));
  // Deleting an adjustment of −1 adds 1 back to the live stock, so 25 becomes 26.
  EXPECT_EQ(live("P002", 1), QStringLiteral("26"));
  // Deleted meanwhile by another workstation: told, and nothing posted.
  seam.clear();
  // Removed behind the window, so row 2 on screen is an adjustment the table no longer holds.
  ExecOrThrow(QStringLiteral("DELETE FROM invn_edit WHERE pcode = 'P001'"));
  clickCell(2, kColAdjName);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  // value(1) takes the second box, the one after the confirmation question.
  EXPECT_EQ(seam.boxTexts().value(1),
            QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                           "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
  // Nothing was posted, so the live stock of P001 in warehouse 2 stays 2.
  EXPECT_EQ(live("P001", 2), QStringLiteral("2"));
  // The list stays as it was.
  EXPECT_EQ(column(kColAdjQnt), QStringLiteral("3/2/5"));
}

// The row shows 3 with 0 decimals, but deleting it takes back the stored 2.5.
TEST_F(AdjustmentListTest, ADeleteReversesTheQuantityStoredNotTheOneShown) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES"
                     " (1, 1, 'P002', 10)"));
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price,"
                     " bigo) VALUES ('2026-12-15', 1, 1, 'P002', 2.5, 500, '')"));
  g_nQntDec = 0;
  openMenu(QStringLiteral("mnuStock"), QStringLiteral("FrmRPT_invn"));
  click(QStringLiteral("btnEditList"));
  window = FindForm<ReportForm>(QStringLiteral("FrmRPT_invnedit"));
  ASSERT_TRUE(window);
  query(QStringLiteral("2026-12-15"), QStringLiteral("2026-12-15"));
  // The single adjustment and its total both display as 3.
  EXPECT_EQ(column(kColAdjQnt), QStringLiteral("3/3"));
  clickCell(1, kColAdjName);
  seam.answer(vbYes);
  key(Qt::Key_F4);
  // 10 − 2.5 = 7.5; the rounded 3 would have left 7.
  EXPECT_EQ(live("P002", 1), QStringLiteral("7.5"));
  // One row remains after the delete.
  EXPECT_EQ(rows(), 1);
}

}  // namespace
}  // namespace stock
