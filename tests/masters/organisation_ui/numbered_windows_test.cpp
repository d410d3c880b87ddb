// The windows of every record kept under a number, proven once over
// business places and warehouses: the list and the picker open the editor,
// its saves come back through the callback by name, its refusals write
// nothing, the list deletes under the store's rules, prints and exports,
// and opens from the main window's menu with the keyboard in its grid.
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "main_window_start.h"
#include "masterdata/in_use.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/MasterEditForm.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/org_lists.h"
#include "masters/organisation/storehouse_store.h"
#include "masters/organisation/ui/FrmOffice_admin.h"
#include "masters/organisation/ui/FrmOffice_save.h"
#include "masters/organisation/ui/FrmOffice_sel.h"
#include "masters/organisation/ui/FrmSHouse_admin.h"
#include "masters/organisation/ui/FrmSHouse_save.h"
#include "masters/organisation/ui/FrmSHouse_sel.h"
#include "office_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/SpreadPrinter.h"
#include "shell/frmMain.h"
#include "window_driver.h"

namespace {

// Ties the shared window tests to business places. It supplies the window classes, the store, the
// table and column names, the texts the windows must show, and a customer row that puts record 2
// in use.
struct PlaceWindows {
  using List = FrmOffice_admin;
  using Editor = FrmOffice_save;
  using Picker = FrmOffice_sel;
  static const NumberedStore& store() { return OfficeStore(); }
  static constexpr const char* table = "office";
  static constexpr int nameField = kOfficeName;
  static constexpr const char* nameColumn = "compname";
  static constexpr const char* nameLabel = "상호";
  static constexpr const char* entity = "사업장(지점)";
  static constexpr const char* firstName = "다스트로Soft(본사)";
  static constexpr const char* printTitle = "사업장목록";
  static constexpr const char* menu = "mnuUser";
  // The invn_real column that carries this kind's code, used to count its stock rows.
  static constexpr const char* stockColumn = "ocode";
  // The other kind's table: a new record gets stock rows for each record of this table.
  static constexpr const char* acrossTable = "storehouse";
  // Places build their list and picker rows differently.
  static QStringList listRow(const OrgRecord& r) { return OfficeLists::listRow(r); }
  static QStringList pickerRow(const OrgRecord& r) { return OfficeLists::pickerRow(r); }
  // A row that keeps record 2 in use, and the window it names.
  static constexpr const char* useRow =
      "INSERT INTO customer (code, ocode, compname, compalias, part) VALUES ('000001', 2, 'c', "
      "'c', 1)";
  // The window name the in-use refusal must cite when useRow exists.
  static constexpr const char* useLabel = "거래처관리";
};

// The same parameters for warehouses, where a sale on warehouse 2 is the row in use.
struct WarehouseWindows {
  using List = FrmSHouse_admin;
  using Editor = FrmSHouse_save;
  using Picker = FrmSHouse_sel;
  static const NumberedStore& store() { return StorehouseStore(); }
  static constexpr const char* table = "storehouse";
  static constexpr int nameField = kSHouseName;
  static constexpr const char* nameColumn = "name";
  static constexpr const char* nameLabel = "창고명";
  static constexpr const char* entity = "창고";
  static constexpr const char* firstName = "기본창고";
  static constexpr const char* printTitle = "창고리스트";
  static constexpr const char* menu = "mnuSHouse";
  static constexpr const char* stockColumn = "scode";
  static constexpr const char* acrossTable = "office";
  // Warehouses use one row layout for both the list and the picker.
  static QStringList listRow(const OrgRecord& r) { return StorehouseLists::row(r); }
  static QStringList pickerRow(const OrgRecord& r) { return StorehouseLists::row(r); }
  static constexpr const char* useRow =
      "INSERT INTO sale (code, ocode, ccode, scode, pcode, dealdate) VALUES ('S', 1, 'C', 2, 'P', "
      "'2026-12-01')";
  static constexpr const char* useLabel = "매출전표";
};

// A typed fixture run once per kind. SetUp adds products P1 and P2, so a new record gets two stock
// rows for each record of the other kind. TearDown clears the PDF target and deletes the list if
// it is still open.
template <typename Kind>
class NumberedWindowsTest : public OfficeWindowsTest {
 protected:
  using List = typename Kind::List;

  void SetUp() override {
    OfficeWindowsTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO product_m (code, name) VALUES ('P1', '볼트'), ('P2', '너트')"));
  }
  void TearDown() override {
    // Resets the PDF target set by the print test, so it does not carry over into later tests.
    SpreadPrinter::setPdfOutput(QString());
    // The QPointer is null if the window already deleted itself, and deleting a null pointer does
    // nothing.
    delete kindList.data();
    flushDeletes();
    OfficeWindowsTest::TearDown();
  }
  // Shows the list as a top-level window and makes it active, so key clicks reach it. It is kept
  // in kindList for TearDown.
  List* openKindList() {
    kindList = new List;
    kindList->show();
    QApplication::setActiveWindow(kindList);
    return kindList;
  }
  static QString table() { return QLatin1String(Kind::table); }
  // Counts the rows of this kind's table; an empty condition counts them all.
  static int records(const QString& condition = QString(), const SqlParams& params = {}) {
    return count(table(), condition, params);
  }
  // Inserts straight into the table, not through the store, so no stock rows are seeded for the
  // record.
  void addRecord(int code, const QString& name) {
    exec(QStringLiteral("INSERT INTO %1 (code, %2) VALUES (?, ?)")
             .arg(table(), QLatin1String(Kind::nameColumn)),
         {code, name});
  }
  // Finds the grid row, counted from 1, whose first cell is the code. It returns 0 when no row
  // matches, which the delete test uses to prove a row is gone.
  static int rowOf(QWidget* window, int code) {
    for (int r = 1; r <= gridRows(window); ++r)
      if (gridRow(window, r).at(0) == QString::number(code)) return r;
    return 0;
  }
  // What a user types into each field but the code, as the field takes it.
  static OrgRecord typedRecord() {
    OrgRecord r;
    // n is the field's position counting from 1, code included, so each telephone field gets its
    // own value. For example, the third field gets 03-555-1234.
    int n = 0;
    for (const EditorField& f : Kind::store().fields()) {
      ++n;
      if (f.index == NumberedStore::kCodeField) continue;
      if (f.input == FieldInput::Telephone)
        r[f.index] = QStringLiteral("0%1-555-1234").arg(n);
      else if (QLatin1String(f.column) == QLatin1String("zipcode"))
        r[f.index] = QStringLiteral("612-020");
      else
        r[f.index] = QStringLiteral("%1 '가'").arg(QLatin1String(f.column)).left(f.maxLength);
    }
    return r;
  }
  // Types each value through the dialog's own field, so the editor's input rules apply as they
  // would to a user.
  static void typeRecord(QDialog* d, const OrgRecord& r) {
    // In the store's order: the post code before the address it empties.
    for (const EditorField& f : Kind::store().fields())
      if (f.index != NumberedStore::kCodeField) type(d, f.index, r[f.index]);
  }
  // Builds the expected editor title: the entity, a dash, and the mode in 『』.
  static QString title(const char* mode) {
    return QString::fromUtf8(Kind::entity) + QStringLiteral(" - 『") + QString::fromUtf8(mode) +
           QStringLiteral("』");
  }
  // The settings key that remembers the auto code box, named after the store's form name.
  static QString autoCodeKey() {
    return Kind::store().setup().formName + QStringLiteral("_AutoCode");
  }

  QPointer<List> kindList;
};

// Names the typed-test instances Place and Warehouse in the test output.
class KindNames {
 public:
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, PlaceWindows> ? "Place" : "Warehouse";
  }
};
using Kinds = ::testing::Types<PlaceWindows, WarehouseWindows>;
TYPED_TEST_SUITE(NumberedWindowsTest, Kinds, KindNames);

TYPED_TEST(NumberedWindowsTest, ARecordTypedIntoTheEditorIsStoredAndTheListFollowsItsCallbacks) {
  auto* list = this->openKindList();
  // The list starts with the fixture's one record.
  ASSERT_EQ(this->gridRows(list), 1);
  OrgRecord typed = this->typedRecord();

  // then sets what to do with the next dialog shown, and the F2 below opens it in new mode.
  // Continued adding is on, and the code is read-only because the auto code fills it.
  this->then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), this->title("신규입력"));
    EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isChecked());
    EXPECT_TRUE(this->field(d, NumberedStore::kCodeField)->isReadOnly());
    this->typeRecord(d, typed);
    // Saving with continued adding on keeps the dialog open and empties it for the next record.
    this->pressF2(d);
    // Ready for the next record.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(this->field(d, TypeParam::nameField)->text(), QString());
    EXPECT_EQ(static_cast<MasterEditForm*>(d)->AddedRec(),
              QStringLiteral("2") + kNul + typed[TypeParam::nameField]);
    this->click(d, QStringLiteral("btnClose"));
  });
  this->pressF2(list);

  // The stored record carries the code the auto code gave it.
  typed[NumberedStore::kCodeField] = QStringLiteral("2");
  OrgRecord stored;
  ASSERT_TRUE(TypeParam::store().load(2, stored));
  for (const EditorField& f : TypeParam::store().fields())
    EXPECT_EQ(stored[f.index], typed[f.index]) << f.column;
  // The callback appended the row and counted again.
  EXPECT_EQ(this->gridRow(list, 2), TypeParam::listRow(typed));
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("2"));
  EXPECT_TRUE(this->seam.notices.contains(QStringLiteral("자료가 저장되었습니다.")));
  // The count is two products times the records of the other kind, since each pairing got one live
  // row.
  EXPECT_EQ(this->count(QStringLiteral("invn_real"),
                        QLatin1String(TypeParam::stockColumn) + QStringLiteral(" = 2")),
            2 * this->count(QLatin1String(TypeParam::acrossTable)));

  // Enter on the row opens it again as it was typed; the change comes
  // back into the same row.
  list->spList()->setActiveCell(2, 2);
  this->then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), this->title("수정"));
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"))->isVisible());
    EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode"))->isEnabled());
    for (const EditorField& f : TypeParam::store().fields())
      EXPECT_EQ(this->field(d, f.index)->text(), typed[f.index]) << f.column;
    this->type(d, TypeParam::nameField, QStringLiteral("바뀐 이름"));
    this->pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  // Enter in the grid's viewport opens the active row for editing.
  QTest::keyClick(list->spList()->viewport(), Qt::Key_Return);
  typed[TypeParam::nameField] = QStringLiteral("바뀐 이름");
  EXPECT_EQ(this->gridRow(list, 2), TypeParam::listRow(typed));
  // The edit replaced row 2 in place instead of adding a row.
  EXPECT_EQ(this->gridRows(list), 2);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("2"));
  EXPECT_EQ(this->records(QStringLiteral("%1 = ?").arg(QLatin1String(TypeParam::nameColumn)),
                          {QStringLiteral("바뀐 이름")}),
            1);
  // Two editor dialogs were shown in all: one new and one edit.
  EXPECT_EQ(this->shown.size(), 2);
  EXPECT_TRUE(this->seam.boxes.isEmpty())
      << this->seam.boxTexts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(this->txLevel(), 0);
}

TYPED_TEST(NumberedWindowsTest, RefusedOrCancelledSavesWriteNothing) {
  const QString label = QString::fromUtf8(TypeParam::nameLabel);
  const QString firstName = QString::fromUtf8(TypeParam::firstName);
  // Clicking the box turns the auto code off, so the code field takes typing.
  const auto untickAuto = [](QDialog* d) {
    QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
  };
  // Each case holds the user's actions in the editor and the exact boxes expected, in order.
  const struct {
    const char* what;
    std::function<void(QDialog*)> user;
    QStringList boxes;
  } cases[] = {
      {"no name",
       [&](QDialog* d) {
         // The third field of the store gets a value, so only the name is missing.
         this->type(d, TypeParam::store().fields().at(2).index, QStringLiteral("02-1"));
         this->pressF2(d);
       },
       {QStringLiteral("[%1]은(는) 필수 입력 사항입니다.").arg(label)}},
      {"the name of another record, not confirmed",
       [&](QDialog* d) {
         this->type(d, TypeParam::nameField, firstName);
         this->pressF2(d);
       },
       {QStringLiteral("『%1』는 이미 등록된 %2입니다.\r\n\r\n그래도, 등록하시겠습니까?")
            .arg(firstName, label)}},
      {"a typed code that exists, on leaving the field and at saving",
       [&](QDialog* d) {
         untickAuto(d);
         this->type(d, NumberedStore::kCodeField, QStringLiteral("01"));
         // Tab leaves the field, which checks the code at once. The save checks it again, hence
         // two identical boxes.
         QTest::keyClick(this->field(d, NumberedStore::kCodeField), Qt::Key_Tab);
         this->type(d, TypeParam::nameField, QStringLiteral("새 이름"));
         this->pressF2(d);
       },
       {CodeExistsText(QStringLiteral("01")), CodeExistsText(QStringLiteral("01"))}},
      {"code 0 without the auto code",
       [&](QDialog* d) {
         // With the auto code off and nothing typed, the code is 0 and is refused as missing.
         untickAuto(d);
         this->type(d, TypeParam::nameField, QStringLiteral("새 이름"));
         this->pressF2(d);
       },
       {QStringLiteral("[코드]은(는) 필수 입력 사항입니다.")}},
      {"closed without saving",
       [&](QDialog* d) {
         this->type(d, TypeParam::nameField, QStringLiteral("새 이름"));
         this->click(d, QStringLiteral("btnClose"));
       },
       {}},
  };
  auto* list = this->openKindList();
  for (const auto& c : cases) {
    this->seam.clear();
    this->seam.answer(vbNo);  // taken only by the question of the same name
    // Each case starts with the auto code on, because the unticked box from an earlier case is
    // remembered for the next opening.
    SaveSetting(g_sAppName, QStringLiteral("Config"), this->autoCodeKey(), QStringLiteral("1"));
    bool stayedOpen = false;
    this->then([&](QDialog* d) {
      c.user(d);
      // btnClose leaves the dialog Rejected and a refused save leaves it visible; either one
      // counts as not accepted.
      stayedOpen = d->isVisible() || d->result() == QDialog::Rejected;
    });
    this->pressF2(list);
    EXPECT_TRUE(stayedOpen) << c.what;
    EXPECT_EQ(this->seam.boxTexts(), c.boxes) << c.what;
    EXPECT_EQ(this->records(), 1) << c.what;
    EXPECT_EQ(this->count(QStringLiteral("invn_real")), 0) << c.what;
    EXPECT_EQ(this->gridRows(list), 1) << c.what;
    EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("1")) << c.what;
    EXPECT_EQ(this->txLevel(), 0) << c.what;
    // Answers that no question took are dropped, so they cannot reach the next case.
    this->seam.boxAnswers.clear();
  }
}

// Record 7 exists, so the auto code continues from it: 8, 9 and 10, then a typed 020 stored as 20.
TYPED_TEST(NumberedWindowsTest, TheAutoCodeNumbersRecordsInARowAndItsBoxIsRemembered) {
  this->addRecord(7, QStringLiteral("칠번"));
  auto* list = this->openKindList();
  this->then([&](QDialog* d) {
    for (const char* name : {"가", "나", "다"}) {
      this->type(d, TypeParam::nameField, QString::fromUtf8(name));
      this->pressF2(d);
      // After each save the code field shows 0 until the next code is given.
      EXPECT_EQ(this->field(d, NumberedStore::kCodeField)->text(), QStringLiteral("0"));
      EXPECT_EQ(this->field(d, TypeParam::nameField)->text(), QString());
    }
    // Without the auto code the code is typed, and stored as its number.
    QTest::mouseClick(d->findChild<QCheckBox*>(QStringLiteral("chkAutoCode")), Qt::LeftButton);
    EXPECT_FALSE(this->field(d, NumberedStore::kCodeField)->isReadOnly());
    this->type(d, NumberedStore::kCodeField, QStringLiteral("020"));
    this->type(d, TypeParam::nameField, QStringLiteral("이십"));
    this->pressF2(d);
    // AddedRec keeps the code as it was typed, 020, although the table stores 20.
    EXPECT_EQ(static_cast<MasterEditForm*>(d)->AddedRec(),
              QStringLiteral("020") + kNul + QStringLiteral("이십"));
    this->click(d, QStringLiteral("btnClose"));
  });
  this->pressF2(list);

  QStringList stored;
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT code, %1 FROM %2 WHERE code > 7 ORDER BY code")
                        .arg(QLatin1String(TypeParam::nameColumn), this->table()));
  for (; !rs.atEnd(); rs.moveNext()) stored << rs.text(0) + rs.text(1);
  // Each entry is the code followed by the name, so "10다" is code 10.
  EXPECT_EQ(stored, (QStringList{"8가", "9나", "10다", "20이십"}));
  // One callback a save: new rows at the end, unsorted, the last active.
  QStringList added;
  // Rows 1 and 2 hold the fixture's record and record 7, so the added rows start at row 3.
  for (int r = 3; r <= this->gridRows(list); ++r)
    added << this->gridRow(list, r).mid(0, 2).join(QLatin1Char(' '));
  EXPECT_EQ(added, (QStringList{"8 가", "9 나", "10 다", "20 이십"}));
  // Six rows in all, and the last one added, code 20, is the active row.
  EXPECT_EQ(list->spList()->activeRow(), 6);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("6"));

  // The next opening on this workstation keeps the box as it was left.
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), this->autoCodeKey()),
            QStringLiteral("0"));
  // The box was left unticked, so a fresh editor opens with a typed code. In new mode the third
  // argument of SetFormMode fills the name field.
  typename TypeParam::Editor again;
  again.SetFormMode(MasterEditForm::kModeNew, nullptr, QStringLiteral("새 이름"));
  EXPECT_FALSE(again.chkAutoCode()->isChecked());
  EXPECT_FALSE(again.htField(NumberedStore::kCodeField)->isReadOnly());
  EXPECT_EQ(again.htField(TypeParam::nameField)->text(), QStringLiteral("새 이름"));
}

TYPED_TEST(NumberedWindowsTest, AStoredRecordKeepsItsCodeAndOneDeletedMeanwhileIsNotWrittenAgain) {
  typename TypeParam::Editor edit;
  // Edit mode loads record 1 by the code passed as text.
  edit.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("1"));
  edit.show();
  // A key typed in the code field is refused with a box, and the text stays 1.
  QTest::keyClick(edit.htField(NumberedStore::kCodeField), Qt::Key_5);
  EXPECT_EQ(this->seam.boxTexts(), QStringList{QStringLiteral("코드는 수정할 수 없습니다.")});
  EXPECT_EQ(edit.htField(NumberedStore::kCodeField)->text(), QStringLiteral("1"));

  this->seam.clear();
  typename TypeParam::Editor gone;
  // Code 9 does not exist, so the editor opens empty and the save fails instead of inserting.
  gone.SetFormMode(MasterEditForm::kModeEdit, nullptr, QStringLiteral("9"));
  gone.show();
  QApplication::setActiveWindow(&gone);
  EXPECT_EQ(gone.htField(TypeParam::nameField)->text(), QString());
  this->type(&gone, TypeParam::nameField, QStringLiteral("되살린 이름"));
  this->pressF2(&gone);
  EXPECT_EQ(this->seam.boxTexts(), QStringList{SaveFailedText()});
  EXPECT_TRUE(gone.isVisible());
  EXPECT_EQ(this->records(), 1);
  EXPECT_EQ(this->txLevel(), 0);
}

TYPED_TEST(NumberedWindowsTest, RecordsAddedOrChangedFromThePickerShowAtOnceAndCanBeChosen) {
  this->addRecord(2, QStringLiteral("나"));
  this->addRecord(3, QStringLiteral("다"));
  typename TypeParam::Picker picker;
  // With an empty filter, FindRecords returns how many records it listed: the fixture's one plus
  // records 2 and 3.
  ASSERT_EQ(picker.FindRecords(QString()), 3);
  picker.show();
  QApplication::setActiveWindow(&picker);

  OrgRecord typed = this->typedRecord();
  this->then([&](QDialog* d) {
    // The picker's editor has continued adding unticked, so one save closes it.
    auto* more = d->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"));
    EXPECT_TRUE(more->isVisible());
    EXPECT_FALSE(more->isChecked());
    this->typeRecord(d, typed);
    this->pressF2(d);
    EXPECT_FALSE(d->isVisible());
  });
  // F2 on the picker's grid opens the editor in new mode.
  QTest::keyClick(picker.spList()->viewport(), Qt::Key_F2);
  // Last, unsorted, and active.
  typed[NumberedStore::kCodeField] = QStringLiteral("4");
  EXPECT_EQ(this->gridRows(&picker), 4);
  EXPECT_EQ(this->gridRow(&picker, 4), TypeParam::pickerRow(typed));
  EXPECT_EQ(picker.spList()->activeRow(), 4);

  // Record 3's row is looked up rather than assumed from the grid order.
  const int row = this->rowOf(&picker, 3);
  picker.spList()->setActiveCell(row, 3);
  this->then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), this->title("수정"));
    EXPECT_EQ(this->field(d, TypeParam::nameField)->text(), QStringLiteral("다"));
    this->type(d, TypeParam::nameField, QStringLiteral("다시"));
    this->pressF2(d);
  });
  this->click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(this->gridRow(&picker, row).at(1), QStringLiteral("다시"));
  // The active column 3 survives the refresh after the edit.
  EXPECT_EQ(picker.spList()->activeCol(), 3);

  picker.spList()->setActiveCell(4, 1);
  this->click(&picker, QStringLiteral("btnSel"));
  // The result is the code and the name joined by NUL, and choosing a record closes the picker.
  EXPECT_EQ(picker.Result(), QStringLiteral("4") + kNul + typed[TypeParam::nameField]);
  EXPECT_FALSE(picker.isVisible());
}

TYPED_TEST(NumberedWindowsTest, EveryRefusalOfADeleteLeavesTheRecordAndItsRow) {
  for (int code : {2, 3, 4}) this->addRecord(code, QStringLiteral("r%1").arg(code));
  // Record 2 is in use. The invn_real row sets both ocode and scode to 3, so it holds stock for
  // record 3 whichever kind is under test.
  this->exec(QString::fromUtf8(TypeParam::useRow));
  this->exec(
      QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (3, 3, 'P1', 2)"));
  auto* list = this->openKindList();
  // Each refusal holds the code, the answer to the delete question, and the box expected after it.
  // Record 4 is free, but the user answers No.
  const struct {
    int code;
    int answer;
    QString box;  // none when the user said No
  } refusals[] = {
      {1, vbYes, SystemRecordText()},
      {2, vbYes, InUseMessage(QString::fromUtf8(TypeParam::useLabel))},
      {3, vbYes, StockLeftText()},
      {4, vbNo, QString()},
  };
  for (const auto& c : refusals) {
    this->seam.clear();
    this->seam.answer(c.answer);
    list->spList()->setActiveCell(this->rowOf(list, c.code), 2);
    // F4 on the grid asks before deleting anything.
    QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
    QStringList expected{QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?")};
    if (!c.box.isEmpty()) expected << c.box;
    EXPECT_EQ(this->seam.boxTexts(), expected) << c.code;
    // Bits 0x300 of the style pick the default button, and 0 leaves the first one, Yes, as the
    // default.
    EXPECT_EQ(this->seam.boxes.first().style & 0x300, 0) << "Yes is the default";
    EXPECT_EQ(this->records(QStringLiteral("code = ?"), {c.code}), 1) << c.code;
    // Four rows remain: records 1 to 4, none removed.
    EXPECT_EQ(this->gridRows(list), 4) << c.code;
    EXPECT_EQ(this->txLevel(), 0) << c.code;
  }

  // Free of rows: it goes with what it owns; its row and count with it.
  this->exec(
      QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt) VALUES (4, 4, 'P1', 0)"));
  // Record 4 now has a live row of quantity 0 under both codes, and the delete takes it along.
  this->seam.clear();
  this->seam.answer(vbYes);
  list->spList()->setActiveCell(this->rowOf(list, 4), 2);
  QTest::mouseClick(list->button(QStringLiteral("btnRecDel")), Qt::LeftButton);
  EXPECT_EQ(this->records(QStringLiteral("code = 4")), 0);
  EXPECT_EQ(this->count(QStringLiteral("invn_real"),
                        QLatin1String(TypeParam::stockColumn) + QStringLiteral(" = 4")),
            0);
  EXPECT_EQ(this->rowOf(list, 4), 0);
  EXPECT_EQ(list->lblRecCount()->text(), QStringLiteral("3"));
  EXPECT_TRUE(this->seam.notices.contains(QStringLiteral("자료를 삭제하였습니다.")));

  // With nothing listed, edit and delete ask for a row first.
  this->seam.clear();
  // A name that matches nothing empties the grid.
  list->htName()->setText(QStringLiteral("없는 이름"));
  QTest::keyClick(list->htName(), Qt::Key_Return);
  EXPECT_EQ(this->gridRows(list), 0);
  EXPECT_EQ(this->seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F4);
  QTest::mouseClick(list->button(QStringLiteral("btnRecEdit")), Qt::LeftButton);
  // F4 and the edit button each show a box instead of opening a dialog when no row is selected.
  EXPECT_EQ(this->seam.boxTexts(), (QStringList{SelectToDeleteText(), SelectToEditText()}));
  EXPECT_TRUE(this->shown.isEmpty());
}

TYPED_TEST(NumberedWindowsTest, TheListPrintsUnderTheSessionsPlaceAndExportsItsRows) {
  // The session's place name is the heading the print must carry.
  g_sOName = QStringLiteral("벨무어 상사");
  this->addRecord(2, QStringLiteral("중앙"));
  auto* list = this->openKindList();
  const QString pdf = this->dir->filePath(QStringLiteral("list.pdf"));
  // Printing goes to this PDF instead of a printer, and F7 on the grid starts it.
  SpreadPrinter::setPdfOutput(pdf);
  QTest::keyClick(list->spList()->viewport(), Qt::Key_F7);
  ASSERT_TRUE(QFileInfo::exists(pdf));
  // Spaced titles come back without their blanks.
  const QString printed = WindowDriver::printedText(pdf);
  ASSERT_FALSE(printed.isEmpty());
  for (const QString& expected :
       {QString::fromUtf8(TypeParam::printTitle), QStringLiteral("벨무어상사"),
        QStringLiteral("중앙"), QString::fromUtf8(TypeParam::firstName).remove(QLatin1Char(' '))})
    EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n"
                                            << printed.toStdString();

  this->seam.answer(vbYes);
  // The export asks first. Answered Yes, it writes one document into an ExpExcel folder, which the
  // seam records.
  QTest::mouseClick(list->button(QStringLiteral("btnExcel")), Qt::LeftButton);
  EXPECT_EQ(this->seam.boxTexts(),
            QStringList{QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?")});
  ASSERT_EQ(this->seam.documents.size(), 1);
  const QFileInfo file(this->seam.documents.first());
  EXPECT_TRUE(file.exists());
  EXPECT_EQ(file.dir().dirName(), QStringLiteral("ExpExcel"));
  EXPECT_GT(file.size(), 0);

  this->seam.clear();
  // Help has no document to show and says so in a box.
  QTest::mouseClick(list->button(QStringLiteral("btnHelp")), Qt::LeftButton);
  EXPECT_EQ(this->seam.boxTexts(), QStringList{QStringLiteral("준비된 도움말이 없습니다.")});
}

// A list opened from the menu takes the keyboard at once, in its grid.
TYPED_TEST(NumberedWindowsTest, TheMenuOpensOneListWithTheKeyboardInItsGrid) {
  // Starts the main window, so the list can open from its menu.
  this->startMain();

  const QString menu = QLatin1String(TypeParam::menu);
  // The menu item must be enabled for this session.
  ASSERT_TRUE(this->main->MenuAction(menu)->isEnabled());
  this->main->RunMenuCommand(menu);
  auto* form = FindForm<typename TypeParam::List>(
      QString::fromLatin1(TypeParam::List::staticMetaObject.className()));
  ASSERT_TRUE(form);
  // The focus must be in the grid or in one of its children, such as its viewport.
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus && (focus == form->spList() || form->spList()->isAncestorOf(focus)))
      << (focus ? focus->objectName().toStdString() : "no focus");
  // Typing goes to the grid: Enter edits the active row.
  this->then([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), this->title("수정"));
    this->click(d, QStringLiteral("btnClose"));
  });
  QTest::keyClick(focus, Qt::Key_Return);
  EXPECT_EQ(this->shown.size(), 1);

  // The menu again brings the same window forward.
  this->main->RunMenuCommand(menu);
  // Running the menu a second time finds the same form rather than a second copy.
  EXPECT_EQ(FindForm<typename TypeParam::List>(
                QString::fromLatin1(TypeParam::List::staticMetaObject.className())),
            form);
  // The main window is deleted here, and pending deletions are flushed, before the fixture's
  // TearDown.
  delete this->main.data();
  this->flushDeletes();
}

}  // namespace
