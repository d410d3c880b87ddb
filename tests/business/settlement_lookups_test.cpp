/*
 * OpenBankBookRS and OpenCRCardRS fill lists with the visible bank accounts of place 1 and the
 * visible cards, ordered by code and exposing aname and aname2. Their Refresh calls reload only
 * when the row count changes.
 */
#include <gtest/gtest.h>

#include "business/settlement_lookups.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"

namespace {

class SettlementLookupsTest : public ProgramFolderTest {};

TEST_F(SettlementLookupsTest,
       SettlementListsHoldTheVisibleRowsAndRefreshOnlyWhenTheirNumberChanges) {
  // Account 4 belongs to place 2 and accounts 3 and card 2 are hidden, so neither list counts
  // them.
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
  // The first row is code 1, although code 2 was inserted first.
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
  // The count is unchanged, so the renamed account still reads 국민.
  RefreshBankBookRS(banks);
  EXPECT_EQ(banks.text(QStringLiteral("aname")), QStringLiteral("국민"));
  ExecuteSQL(QStringLiteral("UPDATE bankbook SET hidden = 0 WHERE code = 3"));
  RefreshBankBookRS(banks);
  EXPECT_EQ(banks.recordCount(), 3);
  // The new count of 3 triggers a reload, which also brings in the rename made earlier.
  EXPECT_EQ(banks.text(QStringLiteral("aname")), QStringLiteral("하나"));

  ExecuteSQL(QStringLiteral("UPDATE crcard SET hidden = 0"));
  RefreshCRCardRS(cards);
  EXPECT_EQ(cards.recordCount(), 2);
}

}  // namespace
