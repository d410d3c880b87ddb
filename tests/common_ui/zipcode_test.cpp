/*
 * Tests the post code search window as the editors reach it through GetPostAddr. SetUp inserts
 * post rows that include a dashed code, an empty code and a dong name containing a quote. lookUp
 * installs a modal hook that shows the window, hands it to a callback acting as the user, and
 * returns the window's result to GetPostAddr. The tests then read the chosen post code and address
 * from post and addr, and read the messages from the fixture's seam.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/post_address.h"
#include "common/postcode.h"
#include "common/ui/frmZipcode.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "platform/ui/SpreadGrid.h"
#include "post_fixture.h"
#include "program_fixture.h"
#include "window_driver.h"

namespace {

class ZipcodeWindowTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The empty code, the dash in 135-081 and the quote in 성'수동 each feed a test below.
    InsertPostRows({
        {"135080", "서울", "강남구", "역삼동"},
        {"135-081", "서울", "강남구", "역삼1동"},
        {"", "경기", "성남시", "서현1동"},
        {"463400", "경기", "성남시", "서현동"},
        {"133110", "서울", "성동구", "성'수동"},
    });
  }
  void TearDown() override {
    // The hook's lambda captures the test by reference, so it is cleared before the fixture goes
    // away.
    SetModalHook(nullptr);
    ProgramFolderTest::TearDown();
  }

  // The editors' address lookup, with the user working in the window when
  // it is shown.
  bool lookUp(const QString& word, const std::function<void(frmZipcode&)>& user) {
    // The hook counts showings in shown. A lookup that never opens the window leaves shown at 0.
    SetModalHook([&](QDialog* d) {
      ++shown;
      d->show();
      QApplication::setActiveWindow(d);
      user(*static_cast<frmZipcode*>(d));
      // The dialog's result stands in for the value a modal run would have returned.
      return d->result();
    });
    return GetPostAddr(word, post, addr, frmZipcode::runner(word));
  }

  static QStringList listed(frmZipcode& w) {
    QStringList codes;
    // Sheet rows start at 1, and column 1 holds the post code as stored, with or without a dash.
    for (int r = 1; r <= w.grid()->sheet().rows(); ++r) codes << w.grid()->sheet().text(r, 1);
    return codes;
  }

  static void search(frmZipcode& w, const QString& word) {
    w.searchBox()->setText(word);
    // Return in the search box is what runs the search, so setting the text alone lists nothing.
    QTest::keyClick(w.searchBox(), Qt::Key_Return);
  }

  int shown = 0;
  // The sentinel values show whether GetPostAddr wrote post and addr at all.
  QString post = QStringLiteral("(none)");
  QString addr = QStringLiteral("(none)");
};

TEST_F(ZipcodeWindowTest, SeveralRowsAreListedAndTheChosenOneIsTaken) {
  EXPECT_TRUE(lookUp(QStringLiteral("역삼"), [](frmZipcode& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("우편번호 검색"));
    EXPECT_EQ(w.searchBox()->text(), QStringLiteral("역삼"));
    // "역삼" matches two rows. The chosen row 2 holds the undashed 135080, which comes back dashed
    // as 135-080.
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("135-081"), QStringLiteral("135080")}));
    EXPECT_EQ(w.grid()->sheet().text(2, 4), QStringLiteral("역삼동"));
    w.grid()->setActiveCell(2, 1);
    WindowDriver::shot(&w, QStringLiteral("frmZipcode"));
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnSel")), Qt::LeftButton);
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(post, QStringLiteral("135-080"));
  // The address is the city, district and dong joined by single spaces.
  EXPECT_EQ(addr, QStringLiteral("서울 강남구 역삼동"));
}

TEST_F(ZipcodeWindowTest, ClosingWithoutAChoiceTakesNothing) {
  EXPECT_FALSE(lookUp(QStringLiteral("역삼"), [](frmZipcode& w) {
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
  }));
  EXPECT_EQ(post, QStringLiteral("(none)"));
  EXPECT_EQ(addr, QStringLiteral("(none)"));
  // Closing shows no message box.
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(ZipcodeWindowTest, TheWindowSearchesByItsModesAndAQuoteIsOnlyPartOfTheWord) {
  EXPECT_TRUE(lookUp(QString(), [this](frmZipcode& w) {
    // Without a word the window opens empty.
    EXPECT_TRUE(listed(w).isEmpty());
    // F5 with an empty search box only gives a prompt.
    QTest::keyClick(&w, Qt::Key_F5);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, QStringLiteral("검색어를 입력하세요."));

    // Fast search: the word begins the dong name.
    EXPECT_TRUE(w.fastFindBox()->isChecked());
    // With fast search on, the word must begin the dong name, so "삼동" misses 역삼동.
    search(w, QStringLiteral("삼동"));
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(seam.boxes.last().text, QStringLiteral("'삼동' 를 찾을 수 없습니다."));
    QTest::mouseClick(w.fastFindBox(), Qt::LeftButton);
    // Unticking fast search is stored in the settings as "0".
    EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("빠른검색")),
              QStringLiteral("0"));
    search(w, QStringLiteral("삼동"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("135080")});

    // A number looks up the post code, dashes or not.
    search(w, QStringLiteral("135-080"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("135080")});

    // The quotes are searched as part of the word, so nothing matches and nothing extra is listed.
    search(w, QStringLiteral("' OR '1'='1"));
    EXPECT_TRUE(listed(w).isEmpty());
    const int boxes = int(seam.boxes.size());
    search(w, QStringLiteral("성'수"));
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("133110")});
    // A search that finds rows shows no message.
    EXPECT_EQ(seam.boxes.size(), boxes);  // found, nothing said
    w.grid()->setFocus();
    // Keys reach the grid's focus proxy when it has one, and Return there takes the active row.
    QTest::keyClick(w.grid()->focusProxy() ? w.grid()->focusProxy() : w.grid(), Qt::Key_Return);
  }));
  EXPECT_EQ(post, QStringLiteral("133-110"));
  EXPECT_EQ(addr, QStringLiteral("서울 성동구 성'수동"));
}

TEST_F(ZipcodeWindowTest, ARowWithoutAPostCodeCannotBeChosen) {
  // The only match for "서현1" has no post code, so the window is never shown and the lookup fails.
  EXPECT_FALSE(lookUp(QStringLiteral("서현1"), [](frmZipcode&) {}));
  EXPECT_EQ(shown, 0);
  // Two messages appear, and the first names the data problem.
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."));

  seam.clear();
  EXPECT_FALSE(lookUp(QString(), [this](frmZipcode& w) {
    search(w, QStringLiteral("서현"));
    // The row without a code is listed as an empty string in the first position.
    EXPECT_EQ(listed(w), (QStringList{QString(), QStringLiteral("463400")}));
    w.grid()->setActiveCell(1, 1);
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnSel")), Qt::LeftButton);
    EXPECT_EQ(seam.boxes.last().text, QStringLiteral("리스트에서 선택하세요."));
    // Choosing the codeless row only shows a message and keeps the window open.
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnClose")), Qt::LeftButton);
  }));
}

}  // namespace
