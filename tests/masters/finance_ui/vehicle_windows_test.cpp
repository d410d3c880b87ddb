// The vehicle windows, switched on in the settings: the menu opens the
// list (the editor at once for a place without vehicles), the editor keeps
// its detail panel as the user left it, looks post codes up and shows the
// driver's resident number masked; a duplicate car number is asked about
// within the place; a vehicle on a slip line stays. A typed car number is
// resolved by SelectDelCar and by the vehicle find box.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/settings_table.h"
#include "finance_windows_fixture.h"
#include "masters/finance/delcar_store.h"
#include "masters/finance/ui/FrmDCar_admin.h"
#include "masters/finance/ui/FrmDCar_save.h"
#include "masters/finance/ui/FrmDCar_sel.h"
#include "masters/finance/ui/finance_select.h"
#include "platform/ui/SpreadGrid.h"
#include "post_fixture.h"

namespace {

// Vehicle tests seed delcar rows directly and open the vehicle windows with the vehicle setting
// switched on.
class VehicleWindowsTest : public FinanceWindowsTest {
 protected:
  // The setting is written before the menu is used, because the menu item shows only when the
  // setting is on.
  FrmDCar_admin* openList() {
    WriteSetting(Setting::DelCarUse, QStringLiteral("1"));
    return openFromMenu<FrmDCar_admin>("mnuDelCar", "FrmDCar_admin");
  }
  static FrmDCar_save* editor(QDialog* d) { return static_cast<FrmDCar_save*>(d); }
  // Three vehicles at ocode 1 and one at ocode 2; the list, the pickers and SelectDelCar below see
  // only the three.
  void addVehicles() {
    exec(
        QStringLiteral("INSERT INTO delcar (code, ocode, carno, fare, drvname, tel1, bigo) VALUES"
                       " (1, 1, '서울12가3456', 30000, '김운전', '010-1111-2222', '냉동'),"
                       " (2, 1, '경기34나5678', 25000, '이기사', '', ''),"
                       " (3, 1, '경기34나9999', 20000, '박배송', '', ''),"
                       " (4, 2, '부산56다7890', 40000, '최지점', '', '')"));
  }
};

TEST_F(VehicleWindowsTest, TheMenuItemShowsOnlyWithVehiclesSwitchedOn) {
  startMain();
  EXPECT_FALSE(main->findChild<QAction*>(QStringLiteral("mnuDelCar"))->isVisible());
  // Deleting the main window and flushing deferred deletes lets startMain build a new one that
  // reads the setting written next.
  delete main.data();
  flushDeletes();
  WriteSetting(Setting::DelCarUse, QStringLiteral("1"));
  startMain();
  EXPECT_TRUE(main->findChild<QAction*>(QStringLiteral("mnuDelCar"))->isVisible());
}

TEST_F(VehicleWindowsTest, AFirstVehicleIsEnteredWithItsDetailsAndTheDetailPanelStaysAsLeft) {
  // A single post row lets the zip lookup below resolve the typed name to exactly one address.
  InsertPostRows({{"612020", "부산", "해운대구", "우동"}});
  then([this](QDialog* d) {
    FrmDCar_save* e = editor(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("운행차량 - 『신규입력』"));
    // Opened from the list, the editor starts with continue-add checked.
    EXPECT_TRUE(e->chkContinueAdd()->isChecked());
    // The detail panel starts hidden: the window ends above it.
    EXPECT_FALSE(e->pnlDtl()->isEnabled());
    // The window's bottom lies above the hidden panel; after the click, it reaches past the middle
    // of the panel.
    EXPECT_LT(d->height(), e->pnlDtl()->y() + 10);
    EXPECT_EQ(field(d, kCarFare)->text(), QStringLiteral("0"));
    QTest::mouseClick(e->btnDetail(), Qt::LeftButton);
    EXPECT_TRUE(e->pnlDtl()->isEnabled());
    EXPECT_GT(d->height(), e->pnlDtl()->y() + e->pnlDtl()->height() / 2);
    // Toggling the panel writes DelCarDetail at once, so the next editor opens the same way.
    EXPECT_EQ(ReadSetting(Setting::DelCarDetail), QStringLiteral("1"));

    type(d, kCarNo, QStringLiteral("서울'12가3456"));
    type(d, kCarFare, QStringLiteral("35000"));
    // The fare shows group separators, while the grid row below shows the stored 35000.
    EXPECT_EQ(field(d, kCarFare)->text(), QStringLiteral("35,000"));
    type(d, kCarDriver, QStringLiteral("홍길동"));
    // The post code found, the address filled, the second line next.
    type(d, kCarZip, QStringLiteral("우동"));
    // Return runs the lookup: 612020 is shown as 612-020, the address parts are joined with
    // spaces, and focus moves to the second address line.
    QTest::keyClick(field(d, kCarZip), Qt::Key_Return);
    EXPECT_EQ(field(d, kCarZip)->text(), QStringLiteral("612-020"));
    EXPECT_EQ(field(d, kCarAddr1)->text(), QStringLiteral("부산 해운대구 우동"));
    EXPECT_TRUE(field(d, kCarAddr2)->hasFocus());
    // An invented resident number, shown masked once another field has the focus.
    type(d, kCarJumin, QStringLiteral("800101-1234567"));
    EXPECT_EQ(e->shownJuminNo(), QStringLiteral("800101-1234567"));
    field(d, kCarModel)->setFocus(Qt::TabFocusReason);
    // The mask keeps the first eight characters and stars the last six; the field itself still
    // holds the full number.
    EXPECT_EQ(e->shownJuminNo(), QStringLiteral("800101-1******"));
    EXPECT_EQ(field(d, kCarJumin)->text(), QStringLiteral("800101-1234567"));
    // Unchecked, so F2 saves and closes instead of clearing the editor for another entry.
    e->chkContinueAdd()->setChecked(false);
    pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  // With no vehicles stored, opening the list shows the editor at once, before the list.
  FrmDCar_admin* list = openList();
  ASSERT_TRUE(list);
  EXPECT_EQ(shown, QStringList{QStringLiteral("FrmDCar_save")});
  ASSERT_EQ(gridRows(list), 1);
  // The last column is the new vehicle's code, 1.
  EXPECT_EQ(gridRow(list, 1),
            (QStringList{QStringLiteral("서울'12가3456"), QStringLiteral("35000"),
                         QStringLiteral("홍길동"), QString(), QString(), QStringLiteral("1")}));
  EXPECT_EQ(value(QStringLiteral("SELECT juminno FROM delcar WHERE code = 1")).toString(),
            QStringLiteral("800101-1234567"));
  EXPECT_EQ(value(QStringLiteral("SELECT addr1 FROM delcar WHERE code = 1")).toString(),
            QStringLiteral("부산 해운대구 우동"));

  // Opened again: the detail panel as it was left, the number masked.
  then([](QDialog* d) {
    FrmDCar_save* e = editor(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("운행차량 - 『수정』"));
    EXPECT_TRUE(e->btnDetail()->isChecked());
    EXPECT_TRUE(e->pnlDtl()->isEnabled());
    EXPECT_EQ(e->m_nCode, 1);
    EXPECT_EQ(e->shownJuminNo(), QStringLiteral("800101-1******"));
    // Moving focus into the number field shows the number unmasked again.
    field(d, kCarJumin)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(e->shownJuminNo(), QStringLiteral("800101-1234567"));
    QTest::mouseClick(e->btnDetail(), Qt::LeftButton);
    click(d, QStringLiteral("btnClose"));
  });
  // Return opens the first row in edit mode. Clicking the panel button there writes 0 to the
  // setting, even though the editor is then closed unsaved.
  QTest::keyClick(list->spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(ReadSetting(Setting::DelCarDetail), QStringLiteral("0"));
}

TEST_F(VehicleWindowsTest, ADuplicateIsAskedWithinThePlaceAndAVehicleOnASlipLineStays) {
  addVehicles();
  exec(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate, delcarcode)"
                     " VALUES ('S1', 1, 'C', 1, 'P', '2026-12-01', 2)"));
  FrmDCar_admin* list = openList();
  ASSERT_TRUE(list);
  EXPECT_TRUE(shown.isEmpty());
  // Three rows belong to this place, while the count label shows all four stored vehicles.
  ASSERT_EQ(gridRows(list), 3);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("4"));
  EXPECT_EQ(list->cmbFindKey()->currentText(), QStringLiteral("운전자명"));

  // The place's own number is asked about; the other place's is not.
  then([this](QDialog* d) {
    // A number stored only at the other place saves without a question, and continue-add keeps the
    // editor open for the next entry.
    type(d, kCarNo, QStringLiteral("부산56다7890"));
    pressF2(d);
    EXPECT_TRUE(seam.boxes.isEmpty());
    type(d, kCarNo, QStringLiteral("서울12가3456"));
    // The queued No refuses the duplicate, so only the first number is saved.
    seam.answer(vbNo);
    pressF2(d);
    EXPECT_EQ(seam.boxes.size(), 1);
    click(d, QStringLiteral("btnClose"));
  });
  click(list, QStringLiteral("btnRecAdd"));
  // The table now holds five vehicles and the list shows four rows for this place; the label
  // follows the stored count.
  EXPECT_EQ(count(QStringLiteral("delcar")), 5);
  EXPECT_EQ(gridRows(list), 4);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("5"));

  list->spList()->setActiveCell(1, 1);  // 경기34나5678, on a sale line
  seam.clear();
  seam.answer(vbYes);
  // F4 asks to delete and the queued Yes confirms. The sale line that holds vehicle 2 then blocks
  // the deletion, so four rows remain.
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  EXPECT_EQ(seam.boxTexts().last(),
            QStringLiteral("해당 데이터가 「매출전표」에서 사용중이기 때문에 삭제할 수 없습니다."));
  EXPECT_EQ(gridRows(list), 4);
}

TEST_F(VehicleWindowsTest, SelectDelCarTakesOneOffersSeveralAndTellsOrRegistersNone) {
  addVehicles();
  // Starts non-empty to show that each call overwrites code.
  QString code = QStringLiteral("old");
  // A single match at this place is taken without any dialog.
  EXPECT_EQ(SelectDelCar(QStringLiteral("서울"), code, nullptr, 2, false),
            QStringLiteral("서울12가3456"));
  EXPECT_EQ(code, QStringLiteral("1"));
  EXPECT_TRUE(shown.isEmpty());

  then([](QDialog* d) {
    auto* grid = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    // The picker lists only the two matches; row 2 is code 3.
    EXPECT_EQ(grid->sheet().rows(), 2);
    grid->setActiveCell(2, 1);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
  });
  EXPECT_EQ(SelectDelCar(QStringLiteral("경기"), code, nullptr, 2, false),
            QStringLiteral("경기34나9999"));
  EXPECT_EQ(code, QStringLiteral("3"));
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  // Closing the picker returns empty and clears code.
  EXPECT_EQ(SelectDelCar(QStringLiteral("경기"), code, nullptr, 2, false), QString());
  EXPECT_EQ(code, QString());

  // None: told, or offered for registration with the typed number.
  seam.clear();
  // With the last argument false, a miss only tells the user.
  EXPECT_EQ(SelectDelCar(QStringLiteral("인천"), code, nullptr, 2, false), QString());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("검색한 운행차량이(가) 등록되어 있지 않습니다.")});
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("운행차량 검색"));

  seam.clear();
  seam.answer(vbNo);
  // With the last argument true, the user is asked whether to register the vehicle; the queued No
  // returns empty.
  EXPECT_EQ(SelectDelCar(QStringLiteral("인천"), code, nullptr, 2, true), QString());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral(
                "검색한 운행차량이 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?")});

  // Yes, then the editor closed unsaved: nothing taken.
  seam.answer(vbYes);
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  // Yes opens the editor, but closing it unsaved still returns empty.
  EXPECT_EQ(SelectDelCar(QStringLiteral("인천"), code, nullptr, 2, true), QString());
  EXPECT_EQ(code, QString());

  seam.answer(vbYes);
  then([](QDialog* d) {
    // The editor starts with the searched text as the car number and without continue-add, so F2
    // saves once and closes.
    EXPECT_EQ(field(d, kCarNo)->text(), QStringLiteral("인천"));
    EXPECT_FALSE(editor(d)->chkContinueAdd()->isVisible());
    type(d, kCarNo, QStringLiteral("인천78라1234"));
    pressF2(d);
  });
  EXPECT_EQ(SelectDelCar(QStringLiteral("인천"), code, nullptr, 2, true),
            QStringLiteral("인천78라1234"));
  // The new vehicle takes code 5, after the four seeded, and is stored at ocode 1.
  EXPECT_EQ(code, QStringLiteral("5"));
  EXPECT_EQ(count(QStringLiteral("delcar"), QStringLiteral("carno = '인천78라1234' AND ocode = 1")),
            1);
}

TEST_F(VehicleWindowsTest, AVehicleFindBoxResolvesATypedCarNumberAndNeverRegisters) {
  addVehicles();
  QWidget host;
  // The box is owned by host, which is shown and made active so that key clicks reach it.
  auto* box = new ucFindBox(QStringLiteral("fbCar"), &host);
  box->setFindType(FindDelCar);
  box->setAddNew(true);  // a vehicle box registers nothing all the same
  host.show();
  QApplication::setActiveWindow(&host);
  box->setFocus();

  typeText(box->nameBox(), QStringLiteral("9999"));
  QTest::keyClick(box->nameBox(), Qt::Key_Return);
  // 9999 matches a single car number, so it is resolved without a picker.
  EXPECT_EQ(box->code(), QStringLiteral("3"));
  EXPECT_EQ(box->text(), QStringLiteral("경기34나9999"));

  box->setText(QStringLiteral("경기"));
  // Two matches open FrmDCar_sel; Return takes its active row, code 2.
  then([](QDialog* d) {
    EXPECT_EQ(d->objectName(), QStringLiteral("FrmDCar_sel"));
    QTest::keyClick(d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"))->viewport(),
                    Qt::Key_Return);
  });
  box->setFocus();
  QTest::keyClick(box->nameBox(), Qt::Key_Return);
  EXPECT_EQ(box->code(), QStringLiteral("2"));

  box->setText(QStringLiteral("없는차"));
  seam.clear();
  QTest::keyClick(box->nameBox(), Qt::Key_Return);
  // A miss clears the code and only tells the user, even with setAddNew on; the table keeps four
  // rows.
  EXPECT_EQ(box->code(), QString());
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("검색한 운행차량이(가) 등록되어 있지 않습니다.")});
  EXPECT_EQ(count(QStringLiteral("delcar")), 4);
}

TEST_F(VehicleWindowsTest, ThePickerAddsAndChangesVehiclesInItsOwnRows) {
  addVehicles();
  FrmDCar_sel picker;
  // With two matches, Result stays empty until a row is chosen.
  ASSERT_EQ(picker.FindRecords(QStringLiteral("경기")), 2);
  EXPECT_EQ(picker.Result(), QString());
  picker.show();
  QApplication::setActiveWindow(&picker);
  then([](QDialog* d) {
    // The picker's editor starts with continue-add unchecked, so F2 closes it after one save.
    EXPECT_FALSE(editor(d)->chkContinueAdd()->isChecked());
    type(d, kCarNo, QStringLiteral("경기00바0000"));
    type(d, kCarMemo, QStringLiteral("새'차"));
    pressF2(d);
  });
  click(&picker, QStringLiteral("btnRecAdd"));
  ASSERT_EQ(gridRows(&picker), 3);
  // The added vehicle is appended as row 3, with fare 0 and the next code, 5.
  EXPECT_EQ(gridRow(&picker, 3),
            (QStringList{QStringLiteral("경기00바0000"), QStringLiteral("0"), QString(),
                         QStringLiteral("새'차"), QStringLiteral("5")}));
  picker.spList()->setActiveCell(1, 1);
  then([](QDialog* d) {
    type(d, kCarDriver, QStringLiteral("정대리"));
    pressF2(d);
  });
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(gridRow(&picker, 1).at(2), QStringLiteral("정대리"));
  // Editing keeps the edited row active, so btnSel returns that row's code and car number joined
  // by kNul.
  EXPECT_EQ(picker.spList()->activeRow(), 1);
  click(&picker, QStringLiteral("btnSel"));
  EXPECT_EQ(picker.Result(), QStringLiteral("2") + kNul + QStringLiteral("경기34나5678"));
}

}  // namespace
