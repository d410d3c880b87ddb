/*
 * Checks the warehouse picker FrmSHouse_sel and SelectSHouse, the function built on it.
 * FindRecords returns how many visible warehouses match the word. When exactly one matches, Result
 * holds its code and name joined by kNul, and no window opens. SelectSHouse returns the name and
 * writes the code. It shows the picker when several warehouses match, and shows a titled message
 * box when none do. The ticked search fields are read from settings stored under the picker's
 * name, so the remarks are searched only after that setting is saved.
 */
#include <QCheckBox>
#include <QTest>

#include "business/pickers.h"
#include "common/ui/CommandButton.h"
#include "common/ui/TextField.h"
#include "core/session.h"
#include "masters/organisation/storehouse_store.h"
#include "masters/organisation/ui/FrmSHouse_sel.h"
#include "masters/organisation/ui/select_shouse.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "warehouse_fixture.h"

namespace {

class WarehousePickerTest : public WarehouseWindowsTest {
 protected:
  // With the fixture's warehouse 1 there are five warehouses, and four of them are visible.
  void SetUp() override {
    WarehouseWindowsTest::SetUp();
    // 기본창고 is warehouse 1; 폐창고 is hidden.
    exec(QStringLiteral(
        "INSERT INTO storehouse (code, name, telno, hpno, addr1, addr2, bigo, hidden) VALUES"
        " (2, '부산창고', '', '010-2222-1234', '부산', '1번지', '', 0),"
        " (3, '대구창고', '053-333-4444', '', '', '', '냉동', 0),"
        " (4, '대구폐창고', '', '', '', '', '', 1),"
        " (5, '대전창고', '042-555-0002', '', '', '', '', 0)"));
  }
  // Builds the expected Result: the code, a kNul separator, then the name.
  static QString result(const char* code, const char* name) {
    return QString::fromUtf8(code) + kNul + QString::fromUtf8(name);
  }
};

TEST_F(WarehousePickerTest, OneMatchIsTheAnswerWithoutAWindowAndSeveralAreOffered) {
  const struct {
    const char* word;
    int found;
    QString result;  // right after FindRecords
  } cases[] = {
      {"없는곳", 0, QString()},
      {"부산", 1, result("2", "부산창고")},
      {"1234", 1, result("2", "부산창고")},  // the telephones, by their end
      {"053", 0, QString()},                 // … not by their beginning
      {"2", 1, result("5", "대전창고")},     // no code field: "2" ends 대전's number
      {"대", 2, QString()},                  // 대구, 대전; the hidden one is not offered
      {"", 4, QString()},
  };
  // A fresh picker for each case, so no earlier search carries over.
  for (const auto& c : cases) {
    FrmSHouse_sel picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("창고 검색"));
    EXPECT_EQ(picker.FindRecords(QString::fromUtf8(c.word)), c.found) << c.word;
    EXPECT_EQ(picker.Result(), c.result) << c.word;
    // FindRecords alone never shows the window, whatever the count.
    EXPECT_FALSE(picker.isVisible());
  }
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_TRUE(shown.isEmpty());

  // By name, then code; the contact is the telephone, else the mobile.
  FrmSHouse_sel all;
  all.FindRecords(QString());
  // Warehouse 1 has no address parts, so its address reads " ", the joining space alone.
  EXPECT_EQ(gridRow(&all, 1), (QStringList{QStringLiteral("1"), QStringLiteral("기본창고"),
                                           QString(), QStringLiteral(" "), QString()}));
  EXPECT_EQ(gridRow(&all, 2), (QStringList{QStringLiteral("3"), QStringLiteral("대구창고"),
                                           QStringLiteral("053-333-4444"), QStringLiteral(" "),
                                           QStringLiteral("냉동")}));
  EXPECT_EQ(gridRow(&all, 4).mid(0, 4),
            (QStringList{QStringLiteral("2"), QStringLiteral("부산창고"),
                         QStringLiteral("010-2222-1234"), QStringLiteral("부산 1번지")}));
}

TEST_F(WarehousePickerTest, SelectSHouseTakesOneOffersSeveralAndTellsNone) {
  // Starts as "old" to show that every outcome overwrites the code.
  QString code = QStringLiteral("old");
  EXPECT_EQ(SelectSHouse(QStringLiteral("부산"), code, nullptr, 2), QStringLiteral("부산창고"));
  EXPECT_EQ(code, QStringLiteral("2"));
  EXPECT_TRUE(shown.isEmpty());

  // Several: the user chooses the second row with Enter.
  then([](QDialog* d) {
    auto* grid = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    EXPECT_FALSE(grid->focusPolicy() & Qt::TabFocus);
    grid->setActiveCell(2, 2);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
  });
  EXPECT_EQ(SelectSHouse(QStringLiteral("대"), code, nullptr, 2), QStringLiteral("대전창고"));
  EXPECT_EQ(code, QStringLiteral("5"));

  // Several, closed without a choice: nothing, and nothing said.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  EXPECT_EQ(SelectSHouse(QStringLiteral("대"), code, nullptr, 2), QString());
  EXPECT_EQ(code, QString());
  EXPECT_TRUE(seam.boxes.isEmpty());
  // The picker was shown once for each of the two several-match calls.
  EXPECT_EQ(shown, (QStringList{QStringLiteral("FrmSHouse_sel"), QStringLiteral("FrmSHouse_sel")}));

  // None: told under "창고 검색", never offered to register.
  const struct {
    const char* word;
    const char* prompt;
  } none[] = {{"없는곳", "검색한 창고이(가) 등록되어 있지 않습니다."},
              {"", "등록된 창고이(가) 없습니다."}};
  // With every warehouse hidden, both words find nothing.
  exec(QStringLiteral("UPDATE storehouse SET hidden = 1"));
  for (const auto& c : none) {
    seam.clear();
    // Reset so that each call is seen to clear the code.
    code = QStringLiteral("old");
    EXPECT_EQ(SelectSHouse(QString::fromUtf8(c.word), code, nullptr, 2), QString()) << c.word;
    EXPECT_EQ(code, QString());
    ASSERT_EQ(seam.boxes.size(), 1) << c.word;
    EXPECT_EQ(seam.boxes[0].text, QString::fromUtf8(c.prompt));
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("창고 검색"));
  }
  // The none-found calls open no window, so the count is still the two from before.
  EXPECT_EQ(shown.size(), 2);
  // Nothing is registered: the five warehouses remain.
  EXPECT_EQ(count(QStringLiteral("storehouse")), 5);
}

TEST_F(WarehousePickerTest, WithNothingListedTheWindowAsksForARowAndTheTickedFieldsAreRemembered) {
  FrmSHouse_sel picker;
  // Fills the grid with the two matches before the window is shown.
  picker.FindRecords(QStringLiteral("대"));
  picker.show();
  QApplication::setActiveWindow(&picker);

  picker.txtinput()->setText(QStringLiteral("없는곳"));
  // Return in the input box searches again. With no match, the grid empties and one notice and one
  // box appear.
  QTest::keyClick(picker.txtinput(), Qt::Key_Return);
  EXPECT_EQ(gridRows(&picker), 0);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("검색된 자료가 없습니다.")});

  // A change with an empty grid opens no editor.
  seam.clear();
  // With an empty grid, btnSel asks for a row, and btnRecEdit asks for one as well and opens no
  // editor.
  QTest::mouseClick(picker.button(QStringLiteral("btnSel")), Qt::LeftButton);
  QTest::mouseClick(picker.button(QStringLiteral("btnRecEdit")), Qt::LeftButton);
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{QStringLiteral("리스트에서 자료를 선택하세요."),
                         QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요.")}));
  EXPECT_TRUE(picker.isVisible());
  EXPECT_TRUE(shown.isEmpty());

  // The remarks are searched only once the user ticks them; the choice is
  // kept under the picker's name.
  picker.txtinput()->setText(QStringLiteral("냉동"));
  QTest::keyClick(picker.txtinput(), Qt::Key_Return);
  EXPECT_EQ(gridRows(&picker), 0);
  // The picker made after this setting is saved reads it and so searches the remarks as well.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmSHouse_sel_3"),
              QStringLiteral("1"));
  FrmSHouse_sel again;
  EXPECT_EQ(again.FindRecords(QStringLiteral("냉동")), 1);
  EXPECT_EQ(again.Result(), result("3", "대구창고"));
}

}  // namespace
