/*
 * Exercises the place picker FrmOffice_sel on its own and through SelectRecord. FindRecords
 * returns how many visible places match and sets Result only for a single match, as code and name
 * joined by kNul. SelectRecord answers a single match without a window and offers the window when
 * several match. When none match, it reports with a box. Queued then() users pick a row or close
 * the window, and the remembered search-field choice is set with SaveSetting under the picker's
 * name.
 */
#include <QCheckBox>
#include <QTest>

#include "business/pickers.h"
#include "common/ui/TextField.h"
#include "core/program_folder.h"
#include "core/session.h"
#include "masters/organisation/office_store.h"
#include "masters/organisation/ui/FrmOffice_sel.h"
#include "office_fixture.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"

namespace {

class OfficePickerTest : public OfficeWindowsTest {
 protected:
  void SetUp() override {
    OfficeWindowsTest::SetUp();
    // 다스트로Soft(본사) is place 1; 해운대 is hidden.
    exec(QStringLiteral(
        "INSERT INTO office (code, compname, ceoname, telno1, telno2, hpno, addr1, addr2, hidden)"
        " VALUES (2, '부산지점', '김부산', '', '', '010-2222-1234', '부산', '1번지', 0),"
        " (3, '대구지점', '이대구', '', '053-333-4444', '', '', '', 0),"
        " (4, '해운대지점', '박해운', '', '', '', '', '', 1),"
        " (5, '대전지점', '최대전', '042-555-0000', '', '', '', '', 0)"));
  }
  // Builds an expected Result(): the code, a kNul, then the name, for example "2", NUL, "부산지점".
  static QString result(const char* code, const char* name) {
    return QString::fromUtf8(code) + kNul + QString::fromUtf8(name);
  }
  // SelectRecord over the picker, as a find-or-create function calls it.
  bool select(const QString& word, QString& code, QString& name) {
    return SelectRecord(QStringLiteral("사업장"),
                        std::make_unique<MasterPicker>(new FrmOffice_sel, nullptr, 2), word, code,
                        name, false);
  }
};

TEST_F(OfficePickerTest, OneMatchIsTheAnswerWithoutAWindowAndSeveralAreOffered) {
  // Each case gives the word, the count FindRecords must return and the Result expected
  // afterwards; Result is empty unless exactly one place matched.
  const struct {
    const char* word;
    int found;
    QString result;  // right after FindRecords
  } cases[] = {
      {"없는곳", 0, QString()},
      {"부산", 1, result("2", "부산지점")},
      {"3", 1, result("3", "대구지점")},  // the code, searched with "="
      {"대", 2, QString()},               // 대구, 대전; the hidden place is not offered
      {"", 4, QString()},
  };
  // Each case gets a fresh picker so no result carries over, and FindRecords alone never shows the
  // window.
  for (const auto& c : cases) {
    FrmOffice_sel picker;
    EXPECT_EQ(picker.FindRecords(QString::fromUtf8(c.word)), c.found) << c.word;
    EXPECT_EQ(picker.Result(), c.result) << c.word;
    EXPECT_FALSE(picker.isVisible());
  }
  EXPECT_TRUE(seam.notices.isEmpty());
  EXPECT_TRUE(shown.isEmpty());

  // In name, representative and code order, and the contact is the first
  // number there is.
  FrmOffice_sel all;
  // An empty word lists the four visible places: 1, 2, 3 and 5.
  all.FindRecords(QString());
  EXPECT_EQ(gridRow(&all, 1).at(1), QString::fromUtf8(kSampleOfficeName));
  // In name order the sample place comes first, then 대구지점, 대전지점 and 부산지점. 대구지점 has only telno2, so
  // that becomes its contact, and with both address parts empty the fifth column still holds a
  // single space.
  EXPECT_EQ(gridRow(&all, 2),
            (QStringList{QStringLiteral("3"), QStringLiteral("대구지점"), QStringLiteral("이대구"),
                         QStringLiteral("053-333-4444"), QStringLiteral(" "), QString()}));
  // 부산지점 has only a mobile number, so that is its contact.
  EXPECT_EQ(gridRow(&all, 4).at(3), QStringLiteral("010-2222-1234"));

  QString code, name;
  // One match, so SelectRecord fills code and name and shows no window.
  EXPECT_TRUE(select(QStringLiteral("부산"), code, name));
  EXPECT_EQ(code + QLatin1Char('/') + name, QStringLiteral("2/부산지점"));
  EXPECT_TRUE(shown.isEmpty());

  // Several: the user chooses the second row with Enter.
  then([](QDialog* d) {
    auto* grid = d->findChild<sheet::SpreadGrid*>(QStringLiteral("spList"));
    // The grid is kept out of the dialog's Tab order.
    EXPECT_FALSE(grid->focusPolicy() & Qt::TabFocus);
    // Of the offered rows 대구지점 and 대전지점, row 2 is 대전지점, code 5.
    grid->setActiveCell(2, 2);
    QTest::keyClick(grid->viewport(), Qt::Key_Return);
  });
  EXPECT_TRUE(select(QStringLiteral("대"), code, name));
  EXPECT_EQ(code + QLatin1Char('/') + name, QStringLiteral("5/대전지점"));

  // Closed without a choice: nothing.
  then([](QDialog* d) { click(d, QStringLiteral("btnClose")); });
  // SelectRecord still returns true when the window is closed without a choice; only the code
  // comes back empty.
  EXPECT_TRUE(select(QStringLiteral("대"), code, name));
  EXPECT_EQ(code, QString());

  // None: told, and no window.
  seam.clear();
  // With no match a box is shown and no window, so shown still lists only the two earlier pickers.
  EXPECT_TRUE(select(QStringLiteral("없는곳"), code, name));
  EXPECT_EQ(seam.boxTexts(),
            QStringList{QStringLiteral("검색한 사업장이(가) 등록되어 있지 않습니다.")});
  EXPECT_EQ(shown, (QStringList{QStringLiteral("FrmOffice_sel"), QStringLiteral("FrmOffice_sel")}));
}

TEST_F(OfficePickerTest, SearchingInTheWindowTellsWhenNothingIsFoundAndUsesTheTickedFields) {
  FrmOffice_sel picker;
  // The first search for 대 fills the grid before the unmatched word is typed.
  picker.FindRecords(QStringLiteral("대"));
  picker.show();
  QApplication::setActiveWindow(&picker);

  picker.txtinput()->setText(QStringLiteral("없는곳"));
  // Return in the input box searches again. No match empties the grid and raises both a notice and
  // a box.
  QTest::keyClick(picker.txtinput(), Qt::Key_Return);
  EXPECT_EQ(gridRows(&picker), 0);
  EXPECT_EQ(seam.notices, QStringList{QStringLiteral("검색된 결과가 없습니다.")});
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("검색된 자료가 없습니다.")});

  seam.clear();
  // With an empty grid, select and edit both only answer with a box, and the picker stays open.
  click(&picker, QStringLiteral("btnSel"));
  click(&picker, QStringLiteral("btnRecEdit"));
  EXPECT_EQ(seam.boxTexts(),
            (QStringList{QStringLiteral("리스트에서 자료를 선택하세요."),
                         QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요.")}));
  EXPECT_TRUE(picker.isVisible());

  // The representative is searched only once the user ticks it; the
  // choice is remembered under the picker's name.
  picker.txtinput()->setText(QStringLiteral("김부산"));
  QTest::keyClick(picker.txtinput(), Qt::Key_Return);
  EXPECT_EQ(gridRows(&picker), 0);
  // Stores the tick under the key FrmOffice_sel_2. A picker created afterwards reads it, which is
  // why a fresh picker finds place 2 by its representative.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmOffice_sel_2"),
              QStringLiteral("1"));
  FrmOffice_sel again;
  EXPECT_EQ(again.FindRecords(QStringLiteral("김부산")), 1);
  EXPECT_EQ(again.Result(), result("2", "부산지점"));
}

}  // namespace
