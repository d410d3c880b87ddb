#include <gtest/gtest.h>

#include "common/search_conditions.h"
#include "core/database.h"
#include "program_fixture.h"

namespace {

// One expected build: the column list, the word, the mode text, the exact SQL, and the bound
// values as text in order.
struct FindCase {
  const char* fields;
  QString word;
  const char* op;
  const char* sql;
  QStringList params;
};

class SearchConditionsTest : public SeamTest {};

TEST_F(SearchConditionsTest, BuildFindCondBindsTheWordForEveryModeAndColumnList) {
  // The word holds a NUL between "ab" and "cd"; the bound value ends at the NUL, giving "%ab%".
  const QString nulWord = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  const FindCase cases[] = {
      {"p.name",
       QStringLiteral("x"),
       "*s*",
       "UPPER(CAST(p.name AS TEXT)) LIKE UPPER(?)",
       {QStringLiteral("%x%")}},
      {"p.code",
       QStringLiteral("x"),
       "s*",
       "UPPER(CAST(p.code AS TEXT)) LIKE UPPER(?)",
       {QStringLiteral("x%")}},
      {"norm",
       QStringLiteral("x"),
       "*s",
       "UPPER(CAST(norm AS TEXT)) LIKE UPPER(?)",
       {QStringLiteral("%x")}},
      {"name",
       QStringLiteral("x"),
       "=",
       "UPPER(CAST(name AS TEXT)) = UPPER(?)",
       {QStringLiteral("x")}},
      // A combo text counts by its first three characters.
      {"name",
       QStringLiteral("x"),
       "s* : 검색어로 시작",
       "UPPER(CAST(name AS TEXT)) LIKE UPPER(?)",
       {QStringLiteral("x%")}},
      {"a,b",
       QStringLiteral("w"),
       "=",
       "(UPPER(CAST(a AS TEXT)) = UPPER(?) OR UPPER(CAST(b AS TEXT)) = UPPER(?))",
       {QStringLiteral("w"), QStringLiteral("w")}},
      {"telno1,telno2,hpno",
       QStringLiteral("5678"),
       "*s",
       "(UPPER(CAST(telno1 AS TEXT)) LIKE UPPER(?) OR UPPER(CAST(telno2 AS TEXT)) LIKE UPPER(?) OR "
       "UPPER(CAST(hpno AS TEXT)) LIKE UPPER(?))",
       {QStringLiteral("%5678"), QStringLiteral("%5678"), QStringLiteral("%5678")}},
      // Quotes stay in the bound value; the SQL text never holds the word.
      {"name",
       QStringLiteral("O'Neil"),
       "*s*",
       "UPPER(CAST(name AS TEXT)) LIKE UPPER(?)",
       {QStringLiteral("%O'Neil%")}},
      {"name", nulWord, "*s*", "UPPER(CAST(name AS TEXT)) LIKE UPPER(?)", {QStringLiteral("%ab%")}},
  };
  for (const FindCase& c : cases) {
    const SqlCond cond =
        BuildFindCond(QString::fromUtf8(c.fields), c.word, QString::fromUtf8(c.op));
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(cond.sql, QString::fromUtf8(c.sql));
    QStringList bound;
    // The values are compared as strings so one QStringList can hold each case's expectation.
    for (const QVariant& v : cond.params) bound << v.toString();
    EXPECT_EQ(bound, c.params);
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Three columns with the unknown mode "~" still give one box, not one per column.
TEST_F(SearchConditionsTest, AnUnknownModeShowsFixmeOnceAndGivesNoCondition) {
  EXPECT_TRUE(
      BuildFindCond(QStringLiteral("a,b,c"), QStringLiteral("w"), QStringLiteral("~")).isEmpty());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("fixme"));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly);

  // An empty mode passed to BuildMatchCond is also unknown: it gives an empty condition and the
  // second box.
  EXPECT_TRUE(BuildMatchCond(QStringLiteral("a"), QString(), QStringLiteral("w")).isEmpty());
  EXPECT_EQ(seam.boxes.size(), 2);
}

TEST_F(SearchConditionsTest, TelephoneWordsAreSearchedInTheirDashedForm) {
  struct Case {
    const char* fields;
    const char* word;
    const char* searched;
  } cases[] = {
      {"telno1,telno2,hpno", "01012345678", "010-1234-5678"},
      {"TELNO", "0212345678", "02-1234-5678"},
      {"telno1", "12345", "12345"},                         // up to five characters stay as typed
      {"telno1", "1234", "1234"},                           // four characters are never formatted
      {"c.telno1,c.telno2", "01012345678", "01012345678"},  // an alias hides the column name
      {"name", "01012345678", "01012345678"},
      {"telno1", "abcdef", "abcdef"},  // no digits: the form would be too short
  };
  for (const Case& c : cases)
    EXPECT_EQ(TelSearchWord(QString::fromUtf8(c.fields), QString::fromUtf8(c.word)),
              QString::fromUtf8(c.searched))
        << c.fields << " " << c.word;
}

TEST_F(SearchConditionsTest, AppendAddsWhereOrAndOnlyForAConditionWithItsValues) {
  QString sql = QStringLiteral("SELECT code FROM t");
  SqlParams params{1};
  // Empty conditions add neither a keyword nor values, so the query and its one value stay as they
  // were.
  AppendWhere(sql, params, SqlCond{});
  AppendAnd(sql, params, SqlCond{});
  EXPECT_EQ(sql, QStringLiteral("SELECT code FROM t"));

  // The first real condition is added with WHERE and the next with AND. Its values follow the
  // existing 1 in the order of the placeholders.
  AppendWhere(sql, params, {QStringLiteral("ocode = ?"), {7}});
  AppendAnd(sql, params,
            BuildFindCond(QStringLiteral("a,b"), QStringLiteral("w"), QStringLiteral("s*")));
  EXPECT_EQ(sql,
            QStringLiteral(
                "SELECT code FROM t WHERE ocode = ? AND (UPPER(CAST(a AS TEXT)) LIKE UPPER(?) OR "
                "UPPER(CAST(b AS TEXT)) LIKE UPPER(?))"));
  EXPECT_EQ(params, (SqlParams{1, 7, QStringLiteral("w%"), QStringLiteral("w%")}));
}

TEST_F(SearchConditionsTest, MatchModeIndexReadsCodesAndComboTexts) {
  const QStringList texts = MatchModeTexts();
  ASSERT_EQ(texts.size(), 4);
  // Each combo text maps back to its own position in MatchModeTexts, so the list order is the
  // index order. The bare codes "s*" and "=" map to 1 and 3, and an unknown text maps to -1.
  for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(MatchModeIndex(texts.at(i)), i);
  EXPECT_EQ(MatchModeIndex(QStringLiteral("s*")), 1);
  EXPECT_EQ(MatchModeIndex(QStringLiteral("=")), 3);
  EXPECT_EQ(MatchModeIndex(QStringLiteral("xx")), -1);
}

class SearchConditionsDbTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const char* names[] = {"O'Neil 상사", "oneil trading", "한빛상사", "100% 유통",
                           "1000 유통",   "A_B 물산",      "AXB 물산"};
    // The rows start at code 2, so the code > 1 filter in find returns only these seven, in insert
    // order.
    int code = 2;
    for (const char* n : names)
      ASSERT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"),
                           {code++, QString::fromUtf8(n)}),
                1);
  }

  // Builds and runs a name search for the word and mode, and returns the matching names in code
  // order.
  QStringList find(const QString& word, const QString& op) {
    QString sql = QStringLiteral("SELECT name FROM storehouse WHERE code > ?");
    SqlParams params{1};
    AppendAnd(sql, params, BuildFindCond(QStringLiteral("name"), word, op));
    sql += QStringLiteral(" ORDER BY code");
    Recordset rs;
    OpenRecordset(rs, sql, params);
    QStringList names;
    for (; !rs.atEnd(); rs.moveNext()) names << rs.text(0);
    return names;
  }
};

TEST_F(SearchConditionsDbTest, WordsWithQuotesAndOtherCaseMatchAsTyped) {
  EXPECT_EQ(find(QStringLiteral("O'Neil"), QStringLiteral("s*")),
            QStringList{QStringLiteral("O'Neil 상사")});
  // "ONEIL" matches "oneil trading" in any case. It misses "O'Neil 상사" because the quote breaks
  // the letters.
  EXPECT_EQ(find(QStringLiteral("ONEIL"), QStringLiteral("*s*")),
            QStringList{QStringLiteral("oneil trading")});
  EXPECT_EQ(find(QStringLiteral("한빛상사"), QStringLiteral("=")),
            QStringList{QStringLiteral("한빛상사")});
  // Injection-shaped text is bound as a plain word, so it matches no name and raises no error.
  EXPECT_EQ(find(QStringLiteral("' OR '1'='1"), QStringLiteral("*s*")), QStringList{});
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SearchConditionsDbTest, ANumberColumnComparedWithEqualsTakesTheWordAsANumber) {
  // Codes 3 and 4 become 30 and 1000, so the rows are 2, 30, 1000 and 5 to 8.
  ASSERT_EQ(ExecuteSQL(QStringLiteral("UPDATE storehouse SET code = 30 WHERE code = 3")), 1);
  ASSERT_EQ(ExecuteSQL(QStringLiteral("UPDATE storehouse SET code = 1000 WHERE code = 4")), 1);
  const struct {
    const char* word;
    const char* mode;
    QStringList codes;
  } cases[] = {
      {"03", "=", {}},  // no place has 3 any more
      {"030", "=", {QStringLiteral("30")}},
      {" 30 ", "=", {QStringLiteral("30")}},
      {"1,000", "=", {QStringLiteral("1000")}},
      {"1000.0", "=", {QStringLiteral("1000")}},
      {"삼십", "=", {}},  // no number: nothing, and no error
      {"' OR 1=1 --", "=", {}},
      {"0", "*s*", {QStringLiteral("30"), QStringLiteral("1000")}},  // other modes: the text
      {"10", "s*", {QStringLiteral("1000")}},
  };
  for (const auto& c : cases) {
    QString sql = QStringLiteral("SELECT code FROM storehouse WHERE code > ?");
    SqlParams params{1};
    AppendAnd(sql, params,
              BuildNumberFindCond(QStringLiteral("code"), QString::fromUtf8(c.word),
                                  QString::fromUtf8(c.mode)));
    Recordset rs;
    OpenRecordset(rs, sql + QStringLiteral(" ORDER BY code"), params);
    QStringList codes;
    for (; !rs.atEnd(); rs.moveNext()) codes << rs.text(0);
    EXPECT_EQ(codes, c.codes) << c.word << " " << c.mode;
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(SearchConditionsDbTest, TheWordsOwnPercentAndUnderscoreStayWildcards) {
  // The word's % stays a wildcard: "100%" with s* becomes "100%%", which also matches "1000 유통".
  // Likewise the _ in "A_B" matches the X in "AXB".
  EXPECT_EQ(find(QStringLiteral("100%"), QStringLiteral("s*")),
            (QStringList{QStringLiteral("100% 유통"), QStringLiteral("1000 유통")}));
  EXPECT_EQ(find(QStringLiteral("A_B"), QStringLiteral("s*")),
            (QStringList{QStringLiteral("A_B 물산"), QStringLiteral("AXB 물산")}));
}

}  // namespace
