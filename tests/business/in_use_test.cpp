/*
 * Covers the check that a code is still referenced before it is deleted, rule lists built on that
 * check, the bank and card lists of the settlement windows, writing an order line's delivery, and
 * the postcode lookup. CheckInUse and FirstInUse run against receive and cashbook rows seeded for
 * each test. The seam catches message boxes, so each test checks exactly which boxes were shown.
 * The postcode tests pass a callback in place of the window; it counts how often the window opens
 * and picks a row through PostCodeLookup.
 */
#include <gtest/gtest.h>

#include "business/in_use.h"
#include "business/order_delivery.h"
#include "business/post_address.h"
#include "business/settlement_lookups.h"
#include "common/postcode.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

class InUseTest : public ProgramFolderTest {
 protected:
  // Two receive rows are seeded: subcode '4' with type 1, and subcode '5' with type 6. The doubled
  // quote stores O'Neil with its apostrophe, so a match on that name must bind the value rather
  // than splice it.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    const char* script = R"(
      INSERT INTO receive (ocode, ccode, type, dealdate, subcode) VALUES (1, '000001', 1, '2026-12-01', '4');
      INSERT INTO receive (ocode, ccode, type, dealdate, subcode) VALUES (1, 'O''Neil', 6, '2026-12-02', '5');
    )";
    db::Error err;
    ASSERT_TRUE(g_oMainConn->execScript(QString::fromUtf8(script), &err))
        << err.message.toStdString();
  }
};

TEST_F(InUseTest, TheCheckCountsReferencingRowsWithTheValueBound) {
  const QString label = QStringLiteral("입금전표");
  // Each case gives the field, the value, whether the value is compared as text, and the expected
  // answer. '5 OR 1=1' and 'subcode' must match nothing, which shows the value is bound as data
  // and never becomes SQL text or a column name.
  const struct {
    const char* field;
    QVariant value;
    bool quoted;
    bool inUse;
  } cases[] = {
      {"ccode", QStringLiteral("000001"), true, true},
      {"ccode", QStringLiteral("O'Neil"), true, true},
      {"ccode", QStringLiteral("000002"), true, false},
      {"subcode", QStringLiteral("5"), false, true},  // a number passed as text
      {"subcode", 4, false, true},
      {"subcode", QStringLiteral("5 OR 1=1"), false, false},
      {"subcode", QStringLiteral("subcode"), false, false},  // never read as a column name
  };
  // The last argument false keeps the check silent, so no case may raise a box.
  for (const auto& c : cases)
    EXPECT_EQ(CheckInUse(QStringLiteral("receive"), QString::fromUtf8(c.field), c.value, c.quoted,
                         label, false),
              c.inUse)
        << c.field << " " << c.value.toString().toStdString();
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// With the last argument true, only a refusal shows a box. Code 5 is in use and gives true with
// its box; 6 is not and gives false with none. That makes one box in all, naming the label in 「」.
TEST_F(InUseTest, ARefusalShowsExactlyOneBoxNamingTheWindow) {
  EXPECT_TRUE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 5, false,
                         QStringLiteral("입금전표"), true));
  EXPECT_FALSE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 6, false,
                          QStringLiteral("입금전표"), true));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("해당 데이터가 「입금전표」에서 사용중이기 때문에 삭제할 수 없습니다."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
}

// Subcode 5's row has type 6, so it still counts. Subcode 4's row has type 1, so 'type = ?' bound
// to 6 leaves none.
TEST_F(InUseTest, TheExtraConditionNarrowsTheCount) {
  const QString label = QStringLiteral("입금전표");
  EXPECT_TRUE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 5, false, label,
                         false, QStringLiteral("type = 6")));
  EXPECT_FALSE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 4, false, label,
                          false, QStringLiteral("type = ?"), {6}));
}

// A bank account is named by receipts as text, but only in rows of its
// means, and by the cash book as a number; the first table that names it
// is the one told.
TEST_F(InUseTest, RulesBindTheCodeAsTheirTableKeepsItAndMeetTheirOwnCondition) {
  // Cashbook rows 7 and 8 differ only in ctype, so the rule's extra condition decides which one
  // counts.
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES (1, '2026-12-01', "
                     "2, 7), (1, '2026-12-01', 3, 8)"),
      nullptr));
  // The receive rule compares the code as text and counts only rows of type 6. The cashbook rule
  // compares it as a number and counts only ctype 2.
  const QList<InUseRule> rules{
      {.table = "receive",
       .field = "subcode",
       .label = "입금전표",
       .extra = "type = 6",
       .quoted = true},
      {.table = "cashbook", .field = "subcode", .label = "경비관리", .extra = "ctype = 2"},
  };
  const struct {
    QVariant code;
    const char* label;
  } cases[] = {
      {5, "입금전표"},  // receive.subcode '5' with type 6
      {4, ""},          // receive.subcode '4' has another means
      {7, "경비관리"},  // cashbook.subcode 7 of means 2
      {8, ""},          // cashbook.subcode 8 of means 3
      {QStringLiteral("7"), "경비관리"},
  };
  // Code 4 is in receive but with type 1, and 8 is in cashbook but with ctype 3, so both give
  // empty. The text '7' still finds the numeric cashbook row.
  for (const auto& c : cases)
    EXPECT_EQ(FirstInUse(rules, c.code, false), QString::fromUtf8(c.label))
        << c.code.toString().toStdString();
  // Without a binding of its own a rule binds the code as the master keeps it.
  EXPECT_EQ(FirstInUse({{.table = "receive", .field = "ccode", .label = "입금전표"}},
                       QStringLiteral("O'Neil"), true),
            QStringLiteral("입금전표"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// A missing table raises DbException out of CheckInUse, and no box is shown even though boxes are
// enabled.
TEST_F(InUseTest, ADatabaseErrorReachesTheCaller) {
  EXPECT_THROW(CheckInUse(QStringLiteral("no_such_table"), QStringLiteral("code"), 1, false,
                          QString(), true),
               DbException);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Of four bank accounts, only codes 1 and 2 are visible at place 1: code 3 is hidden and code 4
// belongs to place 2. aname carries bkname and aname2 the account name; cards have only a name, so
// their aname2 is empty.
TEST_F(InUseTest, SettlementListsHoldTheVisibleRowsAndRefreshOnlyWhenTheirNumberChanges) {
  const char* script = R"(
    INSERT INTO bankbook (code, ocode, bkname, number, name, hidden) VALUES
      (2, 1, '신한', '110', '운영', 0), (1, 1, '국민', '9', '급여', 0), (3, 1, '농협', '7', '숨김', 1),
      (4, 2, '우리', '5', '지점', 0);
    INSERT INTO crcard (code, name, hidden) VALUES (1, '비씨', 0), (2, '국민', 1);
  )";
  ASSERT_TRUE(g_oMainConn->execScript(QString::fromUtf8(script), nullptr));
  Recordset banks;
  OpenBankBookRS(banks);
  ASSERT_EQ(banks.recordCount(), 2);
  EXPECT_EQ(banks.integer(QStringLiteral("code")), 1);
  EXPECT_EQ(banks.text(QStringLiteral("aname")), QStringLiteral("국민"));
  EXPECT_EQ(banks.text(QStringLiteral("aname2")), QStringLiteral("급여"));

  Recordset cards;
  OpenCRCardRS(cards);
  ASSERT_EQ(cards.recordCount(), 1);
  EXPECT_EQ(cards.text(QStringLiteral("aname")), QStringLiteral("비씨"));
  EXPECT_EQ(cards.text(QStringLiteral("aname2")), QString());

  // A rename alone is not seen; a new account is.
  ExecuteSQL(QStringLiteral("UPDATE bankbook SET bkname = '하나' WHERE code = 1"));
  // The row count is still 2, so the refresh keeps the old rows and the rename is not seen.
  RefreshBankBookRS(banks);
  EXPECT_EQ(banks.text(QStringLiteral("aname")), QStringLiteral("국민"));
  ExecuteSQL(QStringLiteral("UPDATE bankbook SET hidden = 0 WHERE code = 3"));
  // Unhiding code 3 makes 3 rows, so this refresh reloads and the renamed 하나 now appears in the
  // row read.
  RefreshBankBookRS(banks);
  EXPECT_EQ(banks.recordCount(), 3);
  EXPECT_EQ(banks.text(QStringLiteral("aname")), QStringLiteral("하나"));

  ExecuteSQL(QStringLiteral("UPDATE crcard SET hidden = 0"));
  RefreshCRCardRS(cards);
  EXPECT_EQ(cards.recordCount(), 2);
}

TEST_F(InUseTest, AnOrderLinesDeliveryIsWrittenOrItsFailureTold) {
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral(
          "INSERT INTO ordbook_m (ordno, part, ocode, ccode, orddate) VALUES (5, 1, 1, '000001', "
          "'2026-12-01'); INSERT INTO ordbook_d (ordno, seq, ordqnt) VALUES (5, 1, 10), (5, 2, "
          "4);"),
      nullptr));
  EXPECT_TRUE(UpdateOrdDelivery(1, 10, 5, 1));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT deltype FROM ordbook_d WHERE ordno = 5 AND seq = 1"))
                .toInt(),
            1);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT delqnt FROM ordbook_d WHERE ordno = 5 AND seq = 1"))
                .toDouble(),
            10);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT deltype FROM ordbook_d WHERE ordno = 5 AND seq = 2"))
                .toInt(),
            0);
  EXPECT_TRUE(seam.boxes.isEmpty());

  EXPECT_FALSE(UpdateOrdDelivery(1, 3, 5, 9));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("납품처리도중 오류가 발생했습니다.")});
}

class PostAddrTest : public ProgramFolderTest {
 protected:
  // Seeds the postcode database at PostCodeLookup::databasePath with one 서현 row and two 역삼 rows.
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

  // post and addr start with known text, so a failed lookup can be seen to leave them untouched.
  // shown counts how often the window callback runs.
  QString post = QStringLiteral("old post");
  QString addr = QStringLiteral("old addr");
  int shown = 0;
};

// A single match fills both fields directly. The six-digit ZIPCODE gets a dash after three digits,
// so 463400 becomes 463-400, and the address joins SIDO, GUGUN and DONG with spaces.
TEST_F(PostAddrTest, OneMatchIsTakenWithoutTheWindow) {
  EXPECT_TRUE(GetPostAddr(QStringLiteral("서현"), post, addr, [&](PostCodeLookup&) { ++shown; }));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(post, QStringLiteral("463-400"));
  EXPECT_EQ(addr, QStringLiteral("경기 성남시 서현동"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// 역삼 matches both 역삼동 and 역삼1동, so the window opens once. chooseRow(2) takes 역삼1동, and 135081
// becomes 135-081.
TEST_F(PostAddrTest, SeveralMatchesAreOfferedInTheWindow) {
  EXPECT_TRUE(GetPostAddr(QStringLiteral("역삼"), post, addr, [&](PostCodeLookup& lookup) {
    ++shown;
    EXPECT_EQ(lookup.rows().size(), 2);
    lookup.chooseRow(2);
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(post, QStringLiteral("135-081"));
  EXPECT_EQ(addr, QStringLiteral("서울 강남구 역삼1동"));
}

// An empty word opens the window with no rows, and returning without a choice gives false. A word
// with no match gives false and a box without opening the window, so shown stays 1.
TEST_F(PostAddrTest, ClosingTheWindowWithoutAChoiceOrFindingNothingTakesNothing) {
  EXPECT_FALSE(GetPostAddr(QString(), post, addr, [&](PostCodeLookup& lookup) {
    ++shown;
    EXPECT_TRUE(lookup.rows().isEmpty());  // no word: the window opens empty
  }));
  EXPECT_FALSE(
      GetPostAddr(QStringLiteral("없는동"), post, addr, [&](PostCodeLookup&) { ++shown; }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(post, QStringLiteral("old post"));
  EXPECT_EQ(addr, QStringLiteral("old addr"));
  EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("해당 주소를 찾을 수 없습니다.")});
}

}  // namespace
