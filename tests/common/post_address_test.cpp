/*
 * Tests GetPostAddr, which looks a word up in the post code database and fills post and addr.
 * SetUp writes three rows into the database at PostCodeLookup::databasePath(). The callback stands
 * in for the choice window: it is called when the word is empty or matches several rows, and it
 * picks a row with chooseRow, counting from 1. post and addr change only when a row is taken.
 */
#include <gtest/gtest.h>

#include "common/post_address.h"
#include "common/postcode.h"
#include "core/database.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

class PostAddrTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    db::Error err;
    auto conn = db::openSqlite(PostCodeLookup::databasePath(), db::OpenOptions{}, &err);
    ASSERT_TRUE(conn);
    ASSERT_TRUE(conn->execScript(
        QStringLiteral(
            "INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG) VALUES ('463400', '경기', '성남시', "
            "'서현동'), "
            "('135080', '서울', '강남구', '역삼동'), ('135081', '서울', '강남구', '역삼1동')"),
        &err))
        << err.message.toStdString();
  }

  QString post = QStringLiteral("old post");
  QString addr = QStringLiteral("old addr");
  int shown = 0;
};

TEST_F(PostAddrTest, OneMatchIsTakenWithoutTheWindow) {
  EXPECT_TRUE(GetPostAddr(QStringLiteral("서현"), post, addr, [&](PostCodeLookup&) { ++shown; }));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(post, QStringLiteral("463-400"));
  EXPECT_EQ(addr, QStringLiteral("경기 성남시 서현동"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(PostAddrTest, SeveralMatchesAreOfferedInTheWindow) {
  EXPECT_TRUE(GetPostAddr(QStringLiteral("역삼"), post, addr, [&](PostCodeLookup& lookup) {
    ++shown;
    EXPECT_EQ(lookup.rows().size(), 2);
    // Of the two matches ordered by code, row 2 is 135081.
    lookup.chooseRow(2);
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(post, QStringLiteral("135-081"));
  EXPECT_EQ(addr, QStringLiteral("서울 강남구 역삼1동"));
}

TEST_F(PostAddrTest, ClosingTheWindowWithoutAChoiceOrFindingNothingTakesNothing) {
  // With no word the window opens empty and the callback chooses nothing, so GetPostAddr returns
  // false.
  EXPECT_FALSE(GetPostAddr(QString(), post, addr, [&](PostCodeLookup& lookup) {
    ++shown;
    EXPECT_TRUE(lookup.rows().isEmpty());  // no word: the window opens empty
  }));
  EXPECT_FALSE(
      GetPostAddr(QStringLiteral("없는동"), post, addr, [&](PostCodeLookup&) { ++shown; }));
  // Only the empty word opened the window; the unmatched word showed a box instead.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(post, QStringLiteral("old post"));
  EXPECT_EQ(addr, QStringLiteral("old addr"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당 주소를 찾을 수 없습니다.")});
}

}  // namespace
