/*
 * Exercises the customer lookup three ways: SelectCustomer called with a word, a trade side and a
 * register offer; a ucFindBox set to find customers; and the FrmCust_sel picker driven directly.
 * The fixture seeds one customer per side plus a second customer-side one, so a word can match
 * one, several or none. Dialogs are scripted before the call that opens them: then() queues a
 * handler for the next picker or editor, and seam.answer() queues a message-box answer. Each case
 * checks the returned code and name, the recorded boxes, that every queued handler was served and
 * that the picker form is unloaded.
 */
#include <QCheckBox>
#include <QTest>

#include "business/pickers.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/TextField.h"
#include "cust_windows_fixture.h"
#include "masters/customers/ui/FrmCust_save.h"
#include "masters/customers/ui/FrmCust_sel.h"
#include "masters/customers/ui/select_customer.h"
#include "platform/interaction.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Seeds four customers and shows anchor, the owner widget handed to SelectCustomer, before any
// test runs.
class SelectCustomerTest : public CustWindowsTest {
 protected:
  void SetUp() override {
    CustWindowsTest::SetUp();
    addCustomer({"S00001", "공급상사", kSupplier});
    // The two customer-side names share 매출, so that word yields several matches while 매출상 yields
    // exactly one.
    addCustomer({"C00001", "매출상사", kCustomer});
    addCustomer({"C00002", "매출유통", kCustomer});
    addCustomer({"B00001", "양쪽상사", kBothSides});
    anchor.show();
  }
  QWidget anchor;
};

TEST_F(SelectCustomerTest, TheFindOrCreateCasesOfACustomerFindBox) {
  // Focus goes to the list first so the keys reach the grid; Down then Return takes the second of
  // the two 매출 matches, C00002.
  const User choosesSecond = [](QDialog* d) {
    auto* picker = qobject_cast<FrmCust_sel*>(d);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("거래처 검색"));
    picker->spList()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(picker->spList()->viewport(), Qt::Key_Down);
    QTest::keyClick(picker->spList()->viewport(), Qt::Key_Return);
  };
  // Closing the picker or editor through btnClose leaves SelectCustomer with an empty code and
  // name.
  const User closes = [](QDialog* d) { click(d, QStringLiteral("btnClose")); };
  // The editor opens in new mode with the searched word as company name and the alias without its
  // (주) prefix. It starts on the side the case passed, kSupplier, and hides the continue-adding
  // box; F2 saves.
  const User registers = [](QDialog* d) {
    auto* editor = qobject_cast<FrmCust_save*>(d);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("거래처 - 『신규입력』"));
    EXPECT_EQ(field(d, kCustName)->text(), QStringLiteral("(주)새상사"));
    EXPECT_EQ(field(d, kCustAlias)->text(), QStringLiteral("새상사"));
    EXPECT_EQ(editor->tradeSide(), kSupplier);
    EXPECT_FALSE(editor->chkContinueAdd()->isVisible());
    press(d, Qt::Key_F2);
  };
  const QString notFound = QStringLiteral("검색한 거래처이(가) 등록되어 있지 않습니다.");
  const QString askRegister = RegisterPrompt(QStringLiteral("거래처"), QStringLiteral("없는곳"));
  // answer 0 queues no box answer, and an empty user queues no dialog handler, for the cases where
  // neither may appear; boxes lists every message text expected in order.
  const struct {
    const char* what;
    const char* word;
    int side;
    bool offerNew;
    int answer;  // to the registration question; 0 none
    User user;   // in the picker or editor; none shown when empty
    const char* code;
    const char* name;
    QStringList boxes;
  } cases[] = {
      {"one match", "매출상", kCustomer, false, 0, {}, "C00001", "매출상사", {}},
      {"a both-sides partner on the supplier side",
       "양쪽",
       kSupplier,
       false,
       0,
       {},
       "B00001",
       "양쪽상사",
       {}},
      {"several, one chosen", "매출", kCustomer, false, 0, choosesSecond, "C00002", "매출유통", {}},
      {"several, closed", "매출", kCustomer, false, 0, closes, "", "", {}},
      {"none", "없는곳", kBothSides, false, 0, {}, "", "", {notFound}},
      {"none of an empty word",
       "",
       3,
       false,
       0,
       {},
       "",
       "",
       {QStringLiteral("등록된 거래처이(가) 없습니다.")}},
      {"none, not registered", "없는곳", kBothSides, true, vbNo, {}, "", "", {askRegister}},
      {"none, registered",
       "(주)새상사",
       kSupplier,
       true,
       vbYes,
       registers,
       "000001",
       "(주)새상사",
       {RegisterPrompt(QStringLiteral("거래처"), QStringLiteral("(주)새상사"))}},
      {"none, editor closed", "없는곳", kBothSides, true, vbYes, closes, "", "", {askRegister}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first keeps each case's queued answers and recorded boxes from leaking into the
    // next.
    seam.clear();
    if (c.answer) seam.answer(c.answer);
    if (c.user) then(c.user);
    // Seeded with a non-empty value so the not-found and closed cases prove that SelectCustomer
    // overwrites code with an empty string.
    QString code = QStringLiteral("stale");
    const QString name =
        SelectCustomer(QString::fromUtf8(c.word), code, c.side, &anchor, 2, c.offerNew);
    // Pending deletions are processed here so that the IsFormLoaded check below sees the picker
    // already gone.
    flushDeletes();
    EXPECT_EQ(code, QString::fromUtf8(c.code));
    EXPECT_EQ(name, QString::fromUtf8(c.name));
    EXPECT_EQ(seam.boxTexts(), c.boxes);
    for (const ScriptedSeam::Box& box : seam.boxes)
      EXPECT_EQ(box.title, QStringLiteral("거래처 검색"));
    EXPECT_TRUE(modal.allServed());
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FrmCust_sel")));
  }
  // The customer registered in the "none, registered" case is stored under 000001 with the side
  // left in the editor, kSupplier.
  EXPECT_EQ(value(QStringLiteral("SELECT part FROM customer WHERE code = '000001'")).toInt(),
            kSupplier);
  // Only the two "several" cases open a picker and only the two registering cases that answered
  // yes open an editor; single matches and plain misses show no form.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("FrmCust_sel"), QStringLiteral("FrmCust_sel"),
                                QStringLiteral("FrmCust_save"), QStringLiteral("FrmCust_save")}));
}

TEST_F(SelectCustomerTest, ACustomerFindBoxResolvesOnItsSideAndRegistersOnIt) {
  ucFindBox box(QStringLiteral("fbCust"), nullptr);
  box.setFindType(FindCustomer);
  // With filter "1" the box searches the customer side, so 공급상사 below is not found on it.
  box.setFilterVal(QStringLiteral("1"));
  showWindow(&box);
  QList<bool> completions;
  QObject::connect(&box, &ucFindBox::FindComplete, [&](bool ok) { completions << ok; });

  box.nameBox()->setFocus();
  typeText(box.nameBox(), QStringLiteral("매출상"));
  // Clearing after typing counts only the completion fired by Return.
  completions.clear();
  QTest::keyClick(box.nameBox(), Qt::Key_Return);
  EXPECT_EQ(box.code(), QStringLiteral("C00001"));
  EXPECT_EQ(box.text(), QStringLiteral("매출상사"));
  EXPECT_EQ(completions.last(), true);

  // A supplier is not found by a box of the customer side; with the offer
  // to register, the new customer starts on the box's side.
  box.setText(QStringLiteral("공급상사"));
  box.setAddNew(true);
  // Answers are consumed in order: this yes accepts registering, and the two after the editor
  // handler answer the duplicate-name questions raised by reusing the supplier's names.
  seam.answer(vbYes);
  then([](QDialog* d) {
    EXPECT_EQ(qobject_cast<FrmCust_save*>(d)->tradeSide(), kCustomer);
    press(d, Qt::Key_F2);
  });
  seam.answer(vbYes);  // the same company name as the supplier's
  seam.answer(vbYes);  // and short name
  QTest::keyClick(box.nameBox(), Qt::Key_Return);
  flushDeletes();
  // The box takes the new customer's code, and the stored side is the box's customer side, not the
  // supplier side of the same-named partner.
  EXPECT_EQ(box.code(), QStringLiteral("000001"));
  EXPECT_EQ(value(QStringLiteral("SELECT part FROM customer WHERE code = '000001'")).toInt(),
            kCustomer);
}

// picker() remembers each new form in a QPointer; TearDown's delete does nothing once the form has
// been deleted elsewhere, because data() then yields null.
class CustomerPickerTest : public SelectCustomerTest {
 protected:
  FrmCust_sel* picker() {
    m_picker = new FrmCust_sel;
    return m_picker;
  }
  void TearDown() override {
    delete m_picker.data();
    SelectCustomerTest::TearDown();
  }
  QPointer<FrmCust_sel> m_picker;
};

// FindRecords returns the match count; with one match the result is set and the form is never
// shown, and with none no notice or box appears.
TEST_F(CustomerPickerTest, OneMatchIsTakenWithoutShowingAnything) {
  FrmCust_sel* p = picker();
  EXPECT_EQ(p->FindRecords(QStringLiteral("공급"), QStringLiteral("0")), 1);
  // Result joins code and name with a QChar(0) separator.
  EXPECT_EQ(p->Result(), QStringLiteral("S00001") + QChar(0) + QStringLiteral("공급상사"));
  EXPECT_FALSE(p->isVisible());
  EXPECT_EQ(p->FindRecords(QStringLiteral("없음"), QStringLiteral("2")), 0);
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// The alias is made equal to the search word; the list shows the alias column 3 with column 2
// hidden, yet Result still carries the company name.
TEST_F(CustomerPickerTest, TheResultNamesTheCompanyWhicheverNameIsShown) {
  exec(QStringLiteral("UPDATE customer SET compalias = '매출' WHERE code = 'C00001'"));
  FrmCust_sel* p = picker();
  ASSERT_EQ(p->FindRecords(QStringLiteral("매출"), QStringLiteral("1")), 2);
  showWindow(p);
  const sheet::Sheet& s = p->spList()->sheet();
  EXPECT_TRUE(s.isColumnHidden(2));
  EXPECT_FALSE(s.isColumnHidden(3));
  p->spList()->setFocus();
  QTest::keyClick(p->spList()->viewport(), Qt::Key_Return);
  EXPECT_EQ(p->Result(), QStringLiteral("C00001") + QChar(0) + QStringLiteral("매출상사"));

  // The name-column box swaps the columns, the shown one taking the width.
  const double width = s.columnWidth(3);
  p->chkViewCName()->click();
  EXPECT_FALSE(s.isColumnHidden(2));
  EXPECT_TRUE(s.isColumnHidden(3));
  EXPECT_EQ(s.columnWidth(2), width);
  p->chkViewCName()->click();
  EXPECT_TRUE(s.isColumnHidden(2));
  EXPECT_FALSE(s.isColumnHidden(3));
}

// The empty word on side "2" lists all four customers; rows are numbered from 1, and moving past
// either end wraps to the other while keeping the column.
TEST_F(CustomerPickerTest, MovingPastTheEndsWrapsAround) {
  FrmCust_sel* p = picker();
  ASSERT_EQ(p->FindRecords(QString(), QStringLiteral("2")), 4);
  showWindow(p);
  sheet::SpreadGrid* grid = p->spList();
  grid->setFocus();
  grid->setActiveCell(4, 2);
  QTest::keyClick(grid->viewport(), Qt::Key_Down);
  EXPECT_EQ(grid->activeRow(), 1);
  EXPECT_EQ(grid->activeCol(), 2);
  QTest::keyClick(grid->viewport(), Qt::Key_Up);
  EXPECT_EQ(grid->activeRow(), 4);
}

// F2 on the picker opens the editor in new mode; the editor switches the side to supplier, and the
// new row is still appended as row 3 although it does not match the customer-side search.
TEST_F(CustomerPickerTest, CustomersAddedAndChangedHereShowAsTheEditorSavedThem) {
  FrmCust_sel* p = picker();
  ASSERT_EQ(p->FindRecords(QStringLiteral("매출"), QStringLiteral("1")), 2);
  showWindow(p);
  // A supplier added from the customer side's picker starts on that side
  // unless the user changes it; it is appended whatever its side.
  then([](QDialog* d) {
    auto* editor = qobject_cast<FrmCust_save*>(d);
    EXPECT_TRUE(editor->chkContinueAdd()->isVisible());
    EXPECT_FALSE(editor->chkContinueAdd()->isChecked());
    EXPECT_EQ(editor->tradeSide(), kCustomer);
    // The combo index used here is the side value itself.
    editor->cmbField()->setCurrentIndex(kSupplier);
    type(d, kCustName, QStringLiteral("신규공급"));
    type(d, kCustAlias, QStringLiteral("신규"));
    type(d, kCustTel, QStringLiteral("02-1234-5678"));
    press(d, Qt::Key_F2);
  });
  press(p, Qt::Key_F2);
  ASSERT_EQ(gridRows(p), 3);
  EXPECT_EQ(gridRow(p, 3),
            (QStringList{QStringLiteral("000001"), QStringLiteral("신규공급"),
                         QStringLiteral("신규"), QString(), QString(),
                         QStringLiteral("02-1234-5678"), QStringLiteral(" "), QString()}));

  // A change keeps its row with the new texts, matching or not.
  p->spList()->setActiveCell(1, 1);
  then([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("거래처 - 『수정』"));
    type(d, kCustAlias, QStringLiteral("바뀐이름"));
    press(d, Qt::Key_F2);
  });
  click(p, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(gridRow(p, 1).at(2), QStringLiteral("바뀐이름"));
  EXPECT_EQ(gridRows(p), 3);
}

// Return in the search box lists again with the typed word; a miss empties the grid and records
// both a notice and a box.
TEST_F(CustomerPickerTest, EnterInTheSearchBoxListsAgain) {
  FrmCust_sel* p = picker();
  ASSERT_EQ(p->FindRecords(QStringLiteral("상사"), QStringLiteral("2")), 3);
  showWindow(p);
  p->txtinput()->setFocus();
  // Selecting everything first makes the typed word replace the previous 상사.
  p->txtinput()->selectAll();
  typeText(p->txtinput(), QStringLiteral("없는곳"));
  QTest::keyClick(p->txtinput(), Qt::Key_Return);
  EXPECT_EQ(gridRows(p), 0);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("검색된 자료가 없습니다.")});
}

}  // namespace
