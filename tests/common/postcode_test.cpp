/*
 * Tests PostCodeLookup, which searches the post code database by dong name or code and holds the
 * chosen code and address. InitForm returns 1 when it took exactly one row, 2 when the window
 * should open (no word, or several rows), and 0 when nothing usable was found. RefreshSheet and
 * searchFromWindow fill rows(). chooseRow sets Post() and Addr() from a row counted from 1. The
 * fast-search choice is kept in settings.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "common/postcode.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/settings_store.h"
#include "post_fixture.h"
#include "program_fixture.h"

namespace {

class PostCodeTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The rows include plain and dashed codes, an empty code, a dong name that starts with digits
    // and one with a quote.
    InsertPostRows({
        {"135080", "서울", "강남구", "역삼동"},
        {"135-081", "서울", "강남구", "역삼1동"},
        {"463400", "경기", "성남시", "서현동"},
        {"", "경기", "성남시", "무번지동"},
        {"150010", "서울", "영등포구", "여의도동"},
        {"999999", "시험", "시험구", "150010가"},  // a dong that begins with digits
        {"133110", "서울", "성동구", "성'수동"},
    });
  }

  static QStringList zipcodes(const PostCodeLookup& lookup) {
    QStringList codes;
    for (const auto& r : lookup.rows()) codes << r.zipcode;
    return codes;
  }
};

TEST_F(PostCodeTest, InitFormWithoutAWordSearchesNothing) {
  PostCodeLookup lookup;
  EXPECT_EQ(lookup.InitForm(QString()), 2);
  EXPECT_TRUE(lookup.rows().isEmpty());
  EXPECT_TRUE(lookup.Post().isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(PostCodeTest, OneMatchIsTakenWithTheCodeFormattedAndTheAddressJoined) {
  PostCodeLookup lookup;
  EXPECT_EQ(lookup.InitForm(QStringLiteral("서현")), 1);
  // The six-digit code gets a dash after its third digit, and the address parts are joined with
  // spaces.
  EXPECT_EQ(lookup.Post(), QStringLiteral("463-400"));
  EXPECT_EQ(lookup.Addr(), QStringLiteral("경기 성남시 서현동"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(PostCodeTest, TheSearchModesFollowTheWordAndTheFastSearchSetting) {
  struct Case {
    bool fast;
    const char* word;
    QStringList found;
  } cases[] = {
      {true, "역삼", {QStringLiteral("135-081"), QStringLiteral("135080")}},
      {true, "삼동", {}},  // fast: the word begins the dong name
      {false, "삼동", {QStringLiteral("135080")}},
      {false, "1동", {QStringLiteral("135-081")}},
      // A numeric word looks up the post code, never the dong name; dashes
      // on either side do not count.
      {true, "150010", {QStringLiteral("150010")}},
      {true, "135081", {QStringLiteral("135-081")}},
      {true, "135-080", {QStringLiteral("135080")}},
      // Quotes belong to the word, not to the statement.
      {true, "성'수", {QStringLiteral("133110")}},
      {false, "' OR '1'='1", {}},
  };
  for (const Case& c : cases) {
    PostCodeLookup lookup;
    // Fast search matches the start of the dong name; otherwise the word may appear anywhere in
    // it. A word of digits is compared with the code, with dashes removed on both sides, so
    // "150010" never finds the dong that begins with those digits. Rows are ordered by code as
    // text, where "135-081" sorts before "135080".
    lookup.setFastFind(c.fast);
    // RefreshSheet returns true whenever the query ran, even when it found no rows.
    EXPECT_TRUE(lookup.RefreshSheet(QString::fromUtf8(c.word)));
    EXPECT_EQ(zipcodes(lookup), c.found) << c.word;
  }
  EXPECT_TRUE(seam.boxes.isEmpty());

  PostCodeLookup all;
  // An empty word lists every row.
  all.RefreshSheet(QString());
  EXPECT_EQ(all.rows().size(), 7);
  EXPECT_EQ(all.rows().first().zipcode, QString());  // ordered by post code
}

TEST_F(PostCodeTest, AStoredSevenCharacterCodeIsTakenUnchanged) {
  PostCodeLookup lookup;
  EXPECT_EQ(lookup.InitForm(QStringLiteral("135-081")), 1);
  EXPECT_EQ(lookup.Post(), QStringLiteral("135-081"));
  EXPECT_EQ(lookup.Addr(), QStringLiteral("서울 강남구 역삼1동"));
}

TEST_F(PostCodeTest, InitFormCountsNoneSeveralAndARowWithoutCode) {
  PostCodeLookup lookup;
  EXPECT_EQ(lookup.InitForm(QStringLiteral("없는동")), 0);
  EXPECT_EQ(lookup.InitForm(QStringLiteral("역삼")), 2);
  EXPECT_TRUE(lookup.Post().isEmpty());
  EXPECT_TRUE(seam.boxes.isEmpty());

  // The only match has no code, so InitForm shows the data-problem box and returns 0.
  EXPECT_EQ(lookup.InitForm(QStringLiteral("무번지")), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
}

TEST_F(PostCodeTest, TheWindowsSearchAndChoiceAnswerMistakes) {
  PostCodeLookup lookup;
  // searchFromWindow returns the row count and explains each empty result in a box: either no word
  // was given or the word found nothing. chooseRow(0) is refused with a box asking for a choice
  // from the list.
  EXPECT_EQ(lookup.searchFromWindow(QString()), 0);
  EXPECT_EQ(lookup.searchFromWindow(QStringLiteral("없는동")), 0);
  EXPECT_EQ(lookup.searchFromWindow(QStringLiteral("역삼")), 2);
  EXPECT_FALSE(lookup.chooseRow(0));
  EXPECT_EQ(seam.boxTexts(), (QStringList{QStringLiteral("검색어를 입력하세요."),
                                          QStringLiteral("'없는동' 를 찾을 수 없습니다."),
                                          QStringLiteral("리스트에서 선택하세요.")}));
  EXPECT_TRUE(lookup.chooseRow(2));
  // Row 2 is 135080, which is shown dashed.
  EXPECT_EQ(lookup.Post(), QStringLiteral("135-080"));

  lookup.releaseRows();
  EXPECT_TRUE(lookup.rows().isEmpty());
  EXPECT_EQ(lookup.Post(), QStringLiteral("135-080"));  // the choice outlives the rows
}

TEST_F(PostCodeTest, FastSearchIsOnByDefaultAndTheUsersChoiceIsRemembered) {
  // Each temporary lookup reads the setting afresh, so the next one sees what setFastFind stored.
  EXPECT_TRUE(PostCodeLookup().fastFind());
  PostCodeLookup().setFastFind(false);
  EXPECT_EQ(GetSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("빠른검색")),
            QStringLiteral("0"));
  EXPECT_FALSE(PostCodeLookup().fastFind());
}

TEST_F(PostCodeTest, AMissingDatabaseIsToldOnceAndSearchesFindNothing) {
  ASSERT_TRUE(QFile::remove(PostCodeLookup::databasePath()));
  PostCodeLookup lookup;
  // open() reports the missing file once, giving its path, and does not create the file.
  EXPECT_FALSE(lookup.open());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("우편번호 DB를 찾을 수 없습니다.\r\n") + PostCodeLookup::databasePath());
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbExclamation);

  // A later search fails with a data-access box of its own rather than the missing-file warning.
  EXPECT_FALSE(lookup.RefreshSheet(QStringLiteral("역삼")));
  EXPECT_TRUE(lookup.rows().isEmpty());
  EXPECT_EQ(seam.boxes.size(), 2);  // the data-access box, not the warning again
  EXPECT_NE(seam.boxes[1].text, seam.boxes[0].text);
  EXPECT_FALSE(QFile::exists(PostCodeLookup::databasePath()));
}

}  // namespace
