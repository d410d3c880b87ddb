/*
 * Tests the two discount-rate windows, per product class and per material. In both, a customer is
 * chosen in the fbCust find box and a rate is typed into grid column 3, after which the tests
 * check the stored rate. The material window adds a two-decimal rate, an edit lock that asks
 * before changing, and a link to the material editor. Windows are owned by the fixture's vector,
 * so clearing it closes them and a later open reloads from the database.
 */
#include <QCheckBox>
#include <QLineEdit>

#include "business/ui/ucFindBox.h"
#include "catalogue_fixture.h"
#include "common/ui/CommandButton.h"
#include "core/session.h"
#include "masterdata/ui/frmCommSprEdit.h"
#include "masters/products/ui/FrmPClsDC.h"
#include "masters/products/ui/FrmQltyDC.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "test_database.h"

namespace {

// Adds customer C00001 and materials 2 and 3 to the catalogue fixture's database.
class RatesWindowTest : public CatalogueWindowsTest {
 protected:
  void SetUp() override {
    CatalogueWindowsTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part)"
                       " VALUES ('C00001', 1, '한빛상사', '한빛', 1)"));
    exec(QStringLiteral("INSERT INTO qlty (code, name) VALUES (2, '스텐'), (3, '고무')"));
  }
  // The window is shown, activated and given one event pass so that focus and key tests behave as
  // on screen.
  template <typename Window>
  Window* open() {
    auto* w = new Window;
    windows.emplace_back(w);
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    return w;
  }
  // The customer typed into the find box and confirmed with Enter.
  static void chooseCustomer(DiscountRateForm* w, const QString& typed) {
    // The customer is found by typing its alias and pressing Return, the same way a user would.
    QLineEdit* box = w->fbCust()->nameBox();
    box->setFocus();
    box->clear();
    typeText(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Each grid row is joined with "/" as code/name/rate. An empty rate leaves a trailing slash.
  static QStringList rows(DiscountRateForm* w) {
    QStringList texts;
    for (int r = 1; r <= gridRows(w); ++r) texts << gridRow(w, r).join(QLatin1Char('/'));
    return texts;
  }
  // Destroying these unique_ptrs closes the windows opened by open().
  std::vector<std::unique_ptr<QWidget>> windows;
};

// Covers class rates for one customer: the rates typed stay stored and come back when the window
// is opened again.
TEST_F(RatesWindowTest, ACustomersClassRatesAreTypedAndThereWhenOpenedAgain) {
  FrmPClsDC* w = open<FrmPClsDC>();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("대분류별 할인설정"));
  EXPECT_EQ(gridRows(w), 0);  // nothing before a customer is chosen
  // F5 before any customer is chosen only gives the choose-a-customer box.
  press(w, Qt::Key_F5);
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("먼저 거래처를 선택하세요.")});

  chooseCustomer(w, QStringLiteral("한빛"));
  EXPECT_EQ(w->fbCust()->code(), QStringLiteral("C00001"));
  // Every class is listed with an empty rate until one is stored.
  EXPECT_EQ(rows(w), (QStringList{"0001/볼트류/", "0002/너트류/"}));
  EXPECT_EQ(w->spList()->activeCol(), 3);
  shot(w, QStringLiteral("class_rates"));
  // The second value for row 1 replaces the first. The query below still finds one stored row per
  // class.
  typeIntoCell(w->spList(), 1, 3, QStringLiteral("5"));
  typeIntoCell(w->spList(), 1, 3, QStringLiteral("7"));
  typeIntoCell(w->spList(), 2, 3, QStringLiteral("-2"));
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT ccode || clscode FROM pclsdc ORDER BY clscode")),
            QStringLiteral("C000010001,C000010002"));

  windows.clear();
  w = open<FrmPClsDC>();
  chooseCustomer(w, QStringLiteral("한빛"));
  EXPECT_EQ(rows(w), (QStringList{"0001/볼트류/7", "0002/너트류/-2"}));
  // A name typed over the chosen customer leaves no customer to store for.
  seam.clear();
  // Typing over the chosen name drops the customer. The cell edit is refused with a box and the
  // rate stays 7.
  w->fbCust()->nameBox()->setFocus();
  typeText(w->fbCust()->nameBox(), QStringLiteral("x"));
  typeIntoCell(w->spList(), 1, 3, QStringLiteral("9"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("먼저 거래처를 선택하세요.")});
  EXPECT_EQ(gridRow(w, 1).at(2), QStringLiteral("7"));
}

// Rates stored for materials 0 and 1 exist in the database but are never listed.
TEST_F(RatesWindowTest, MaterialRatesTakeTwoDecimalsAndTheLockAsksFirst) {
  exec(
      QStringLiteral("INSERT INTO qltydc (ccode, qcode, dcrate) VALUES ('C00001', 0, 9),"
                     " ('C00001', 1, 9)"));
  FrmQltyDC* w = open<FrmQltyDC>();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("재질별 할인설정"));
  EXPECT_FALSE(w->button(QStringLiteral("btnExcel"))->isVisible());
  chooseCustomer(w, QStringLiteral("한빛"));
  // The system materials 0 and 1 never show.
  EXPECT_EQ(rows(w), (QStringList{"3/고무/", "2/스텐/"}));
  // The rate is stored and displayed as 1.25, keeping two decimals.
  typeIntoCell(w->spList(), 2, 3, QStringLiteral("1.25"));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT dcrate FROM qltydc WHERE qcode = 2")).toDouble(),
            1.25);
  EXPECT_EQ(w->spList()->sheet().displayText(2, 3), QStringLiteral("1.25"));

  // Checking the lock saves QltyDC_Lock as "1". Later edits then ask first.
  w->chkEditLock()->click();
  EXPECT_EQ(
      GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("QltyDC_Lock"), QString()),
      QStringLiteral("1"));
  // No is queued before the edit, so the confirmation box quoting the old 1.25 is refused and the
  // cell keeps 1.25.
  seam.answer(vbNo);
  typeIntoCell(w->spList(), 2, 3, QStringLiteral("2"));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("정말 수정하시겠습니까?\r\n이전 데이터: 1.25")});
  EXPECT_EQ(gridRow(w, 2).at(2), QStringLiteral("1.25"));

  // The materials kept from here; the list follows.
  then([](QDialog* d) {
    // The material editor opened by btnQlty gets "목재" typed into its last row.
    auto* e = qobject_cast<frmCommSprEdit*>(d);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("재질관리"));
    typeIntoCell(e->grid(), e->grid()->sheet().rows(), 1, QStringLiteral("목재"));
  });
  click(w, QStringLiteral("btnQlty"));
  // The reloaded list includes the new material 4 with no rate, and 스텐 keeps its 1.25.
  EXPECT_EQ(rows(w), (QStringList{"3/고무/", "4/목재/", "2/스텐/1.25"}));
}

}  // namespace
