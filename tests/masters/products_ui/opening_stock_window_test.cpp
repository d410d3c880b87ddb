/*
 * Tests the opening-stock window, which lists the opening quantity and price of every product in
 * one warehouse and writes each edited cell at once. A quantity change moves the opening row and
 * the live row by the same difference, while a price goes only to the opening row. The fixture
 * seeds an opening row at price 100 for every place, warehouse and product, then gives 000001 a
 * quantity of 10 in both tables. stock() reads back the opening quantity, live quantity and
 * opening price for place 1 as one "a/b/c" string. A table of cases checks the refusals, closed
 * month, missing live row and edit lock, each of which must restore the old cell text.
 */
#include <QCheckBox>
#include <QLabel>

#include "catalogue_fixture.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "masterdata/master_store.h"
#include "masters/products/opening_stock.h"
#include "masters/products/ui/FrmInvnBase_spr.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"

namespace {

using namespace OpeningStock;

class OpeningStockWindowTest : public CatalogueWindowsTest {
 protected:
  void SetUp() override {
    CatalogueWindowsTest::SetUp();
    g_sLockMon = QStringLiteral("000000");
    // The shipped sample's stock alert (both warnings on).
    ASSERT_TRUE(FillSessionValue(Setting::StockAlert));
    addProduct(QStringLiteral("000001"), QStringLiteral("가볼트"));
    addProduct(QStringLiteral("000002"), QStringLiteral("나너트"), QStringLiteral("M8"), 0,
               QStringLiteral("0002"));
    // The cross join gives one opening row per place, warehouse and product, except product
    // 000000, at price 100 and quantity 0.
    exec(
        QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt)"
                       " SELECT '000000', o.code, s.code, p.code, 100, '0000-00-00', 0"
                       " FROM office AS o, storehouse AS s, product_m AS p"
                       " WHERE p.code <> '000000'"));
    // Setting both tables to 10 makes opening and live quantities start equal for 000001.
    exec(QStringLiteral("UPDATE invn_base SET qnt = 10 WHERE pcode = '000001'"));
    exec(QStringLiteral("UPDATE invn_real SET qnt = 10 WHERE pcode = '000001'"));
  }
  FrmInvnBase_spr* open() {
    // processEvents lets the window finish loading its grid before the first checks.
    window = std::make_unique<FrmInvnBase_spr>();
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    return window.get();
  }
  // Opening quantity / live quantity / opening price of a product in a
  // warehouse of place 1.
  static QString stock(const char* pcode, int scode = 1) {
    // The three numbers pass through NumberToText and are joined with '/', so the seeded 000001 in
    // warehouse 1 reads "10/10/100".
    const SqlParams key{QString::fromLatin1(pcode), scode};
    const auto number = [&](const char* sql) {
      return NumberToText(GetSQLValue(QString::fromLatin1(sql), key).toDouble());
    };
    return number("SELECT qnt FROM invn_base WHERE pcode = ? AND scode = ? AND ocode = 1") + '/' +
           number("SELECT qnt FROM invn_real WHERE pcode = ? AND scode = ? AND ocode = 1") + '/' +
           number("SELECT price FROM invn_base WHERE pcode = ? AND scode = ? AND ocode = 1");
  }
  QString cell(int row, int col) const { return window->spList()->sheet().text(row, col); }
  std::unique_ptr<FrmInvnBase_spr> window;
};

TEST_F(OpeningStockWindowTest, QuantitiesAndPricesTypedPerWarehouseAreThereWhenListedAgain) {
  FrmInvnBase_spr* w = open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("기초재고 관리"));
  // The add button is hidden, and the window opens on the default warehouse with both products.
  EXPECT_FALSE(w->button(QStringLiteral("btnRecAdd"))->isVisible());
  EXPECT_EQ(w->hcmbSHouse()->currentText(), QStringLiteral("기본창고"));
  EXPECT_EQ(w->lblRecCount()->text(), QStringLiteral("2"));
  ASSERT_EQ(gridRows(w), 2);
  EXPECT_EQ(gridRow(w, 1).mid(0, 6), (QStringList{"000001", "가볼트", "", "", "10", "100"}));
  EXPECT_EQ(w->spList()->activeCol(), kQnt);

  // 10 → 12 moves both rows by 2; the price is the opening lot's.
  typeIntoCell(w->spList(), 1, kQnt, QStringLiteral("12"));
  // Going from 10 to 12 adds 2 to both quantities, and 250 changes only the opening price.
  // Warehouse 2 keeps "10/10/100".
  typeIntoCell(w->spList(), 1, kPrice, QStringLiteral("250"));
  EXPECT_EQ(stock("000001"), QStringLiteral("12/12/250"));
  EXPECT_EQ(stock("000001", 2), QStringLiteral("10/10/100"));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Another warehouse lists its own rows; the class narrows the list.
  w->hcmbSHouse()->selectCode(2);
  // Warehouse 2 was seeded the same way, so 000001 also shows 10 there.
  EXPECT_EQ(gridRow(w, 1).at(kQnt - 1), QStringLiteral("10"));
  typeIntoCell(w->spList(), 2, kQnt, QStringLiteral("7"));
  // 000002 goes from 0 to 7, so both of its quantities become 7.
  EXPECT_EQ(stock("000002", 2), QStringLiteral("7/7/100"));
  w->hcmbPCls()->selectCode(QStringLiteral("0002"));
  // Class 0002 holds only 000002.
  ASSERT_EQ(gridRows(w), 1);
  EXPECT_EQ(gridRow(w, 1).at(kQnt - 1), QStringLiteral("7"));

  // Opened again, everything typed is there.
  window.reset();
  w = open();
  EXPECT_EQ(gridRow(w, 1).mid(kQnt - 1, 2), (QStringList{"12", "250"}));
}

// Typing a lower opening quantity, cell after cell, corrects where the stock
// started: no box about the stock it leaves comes between the cells.
TEST_F(OpeningStockWindowTest, LowerQuantitiesAreTypedWithoutStockBoxes) {
  // A safety quantity of 8 puts the 3 typed next below it, and the negative -4 below zero. Neither
  // raises a stock box.
  exec(QStringLiteral("UPDATE product_d SET safeqnt = 8 WHERE pcode = '000001'"));
  FrmInvnBase_spr* w = open();
  typeIntoCell(w->spList(), 1, kQnt, QStringLiteral("3"));
  EXPECT_EQ(stock("000001"), QStringLiteral("3/3/100"));
  typeIntoCell(w->spList(), 2, kQnt, QStringLiteral("-4"));
  EXPECT_EQ(stock("000002"), QStringLiteral("-4/-4/100"));
  EXPECT_EQ(seam.boxTexts(), QStringList());
  EXPECT_EQ(cell(1, kQnt), QStringLiteral("3"));
  EXPECT_EQ(cell(2, kQnt), QStringLiteral("-4"));
}

TEST_F(OpeningStockWindowTest, RefusedChangesPutTheOldTextBack) {
  FrmInvnBase_spr* w = open();
  // The question quotes the old value, 10, which is the same in every case that asks it.
  const QString question = QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: 10");
  const struct {
    const char* what;
    QStringList setUp;
    bool lock;
    int answer;  // to the lock's question
    int col;
    const char* typed;
    bool stands;
    QStringList told;
  } cases[] = {
      {"a closed month refuses a quantity",
       {"INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt) VALUES ('202601', 1, 1,"
        " '000002', '2026-01-02', 1)"},
       false,
       0,
       kQnt,
       "15",
       false,
       {ClosedText()}},
      {"but not a price", {}, false, 0, kPrice, "300", true, {}},
      {"no live row",
       {"DELETE FROM invn_base WHERE yyyymm = '202601'",
        "DELETE FROM invn_real WHERE pcode = '000001' AND scode = 1"},
       false,
       0,
       kQnt,
       "15",
       false,
       {SaveFailedText()}},
      {"locked, and not meant",
       {"INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (1, 1, '000001', 10)"},
       true,
       vbNo,
       kQnt,
       "15",
       false,
       {question}},
      {"locked, and meant", {}, true, vbYes, kQnt, "15", true, {question}},
  };
  // The cases run in order on one window and build on each other. The closed-month row is deleted
  // in the third case, and the live row removed there is inserted again in the fourth. Because of
  // this chain, 000001 ends at 15/15/300.
  for (const auto& c : cases) {
    for (const QString& sql : c.setUp) exec(sql);
    // The lock box is clicked only when its state differs, so the lock stays on from one case to
    // the next.
    if (c.lock != w->chkEditLock()->isChecked()) w->chkEditLock()->click();
    seam.clear();
    // An answer of 0 queues nothing, because those cases ask no question.
    if (c.answer) seam.answer(c.answer);
    const QString before = stock("000001");
    const QString old = cell(1, c.col);
    typeIntoCell(w->spList(), 1, c.col, QString::fromLatin1(c.typed));
    EXPECT_EQ(seam.boxTexts(), c.told) << c.what;
    EXPECT_EQ(cell(1, c.col), c.stands ? QString::fromLatin1(c.typed) : old) << c.what;
    if (!c.stands) {
      // A refused change leaves all three stored numbers as they were before typing.
      EXPECT_EQ(stock("000001"), before) << c.what;
    }
  }
  EXPECT_EQ(stock("000001"), QStringLiteral("15/15/300"));
  // Ticking the lock stores it as a setting.
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("BaseInvn_Lock"), QString()),
      QStringLiteral("1"));
}

}  // namespace
