/*
 * Tests CheckInUse and FirstInUse, which decide whether other tables still reference a master
 * code, against two receive rows added in SetUp. CheckInUse counts rows whose field equals the
 * value, bound as a parameter and optionally narrowed by an extra condition with its own
 * parameters. It returns true when any row matches, and with its show flag set it then shows one
 * information box naming the window. FirstInUse walks its rules in order and returns the label of
 * the first rule that finds the code, or empty text. Database errors reach the caller as
 * DbException without a box.
 */
#include <gtest/gtest.h>

#include "core/database.h"
#include "core/session.h"
#include "masterdata/in_use.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

class InUseTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // subcode is stored as text here; the first row has type 1 and subcode 4, the second has type
    // 6, subcode 5 and a ccode containing a quote.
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
  // The show flag is false, so none of these checks may show a box.
  for (const auto& c : cases)
    EXPECT_EQ(CheckInUse(QStringLiteral("receive"), QString::fromUtf8(c.field), c.value, c.quoted,
                         label, false),
              c.inUse)
        << c.field << " " << c.value.toString().toStdString();
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(InUseTest, ARefusalShowsExactlyOneBoxNamingTheWindow) {
  // Code 5 is referenced, so this call returns true and shows the only box.
  EXPECT_TRUE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 5, false,
                         QStringLiteral("입금전표"), true));
  // Code 6 is unreferenced, so it returns false and adds no box.
  EXPECT_FALSE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 6, false,
                          QStringLiteral("입금전표"), true));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("해당 데이터가 「입금전표」에서 사용중이기 때문에 삭제할 수 없습니다."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
}

TEST_F(InUseTest, TheExtraConditionNarrowsTheCount) {
  const QString label = QStringLiteral("입금전표");
  // The extra condition may be inline or bound; 4 fails here because its row has type 1, not 6.
  EXPECT_TRUE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 5, false, label,
                         false, QStringLiteral("type = 6")));
  EXPECT_FALSE(CheckInUse(QStringLiteral("receive"), QStringLiteral("subcode"), 4, false, label,
                          false, QStringLiteral("type = ?"), {6}));
}

// A bank account is named by receipts as text, but only in rows of its
// means, and by the cash book as a number; the first table that names it
// is the one told.
TEST_F(InUseTest, RulesBindTheCodeAsTheirTableKeepsItAndMeetTheirOwnCondition) {
  // Two cashbook rows hold 7 with ctype 2 and 8 with ctype 3, so only 7 meets the cashbook rule's
  // extra condition.
  ASSERT_TRUE(g_oMainConn->execScript(
      QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode) VALUES (1, '2026-12-01', "
                     "2, 7), (1, '2026-12-01', 3, 8)"),
      nullptr));
  // The receive rule binds the code as text because receive keeps subcode as text; the cashbook
  // rule has no binding of its own and takes the master's flag.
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
  // The master flag here is false, so the cashbook rule matches 7 whether it is passed as a number
  // or as text.
  for (const auto& c : cases)
    EXPECT_EQ(FirstInUse(rules, c.code, false), QString::fromUtf8(c.label))
        << c.code.toString().toStdString();
  // Without a binding of its own a rule binds the code as the master keeps it.
  EXPECT_EQ(FirstInUse({{.table = "receive", .field = "ccode", .label = "입금전표"}},
                       QStringLiteral("O'Neil"), true),
            QStringLiteral("입금전표"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(InUseTest, ADatabaseErrorReachesTheCaller) {
  // A missing table throws even with the show flag set, and no box appears.
  EXPECT_THROW(CheckInUse(QStringLiteral("no_such_table"), QStringLiteral("code"), 1, false,
                          QString(), true),
               DbException);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
