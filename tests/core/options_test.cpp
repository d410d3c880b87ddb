/*
 * Tests the options table accessors on the program folder's database. GetOption stores its default
 * on first read, SetOption inserts or updates one row per key, SetOptionOrThrow ends a surrounding
 * write action, and ReadOptions fills the session's settings, storing defaults for missing keys
 * and stopping at a value too large for its setting. Each test checks the returned values together
 * with the rows and boxes left behind.
 */
#include <gtest/gtest.h>

#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

class OptionsTest : public ProgramFolderTest {
 protected:
  // Counts the rows stored under a key, to show that reads and writes leave exactly one row and
  // that a rolled-back insert leaves none.
  int rowsOf(const QString& key) {
    return CountRows(QStringLiteral("options"), QStringLiteral("optname = ?"), {key});
  }
};

TEST_F(OptionsTest, FirstReadStoresTheDefaultOnceAndLaterReadsTheStoredValue) {
  const QString key = QStringLiteral("POS_CCODE_1");
  EXPECT_EQ(rowsOf(key), 0);
  EXPECT_EQ(GetOption(key, QStringLiteral("000123")), QStringLiteral("000123"));
  EXPECT_EQ(rowsOf(key), 1);
  // The new default is ignored because the first read already stored "000123".
  EXPECT_EQ(GetOption(key, QStringLiteral("other")), QStringLiteral("000123"));
  EXPECT_EQ(rowsOf(key), 1);

  // A stored empty value is a value, not a reason to take the default.
  ASSERT_TRUE(SetOption(key, QString()));
  EXPECT_EQ(GetOption(key, QStringLiteral("x")), QString());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(OptionsTest, SetOptionInsertsOrUpdatesAndKeysWithQuotesAreSafe) {
  const QString key = QStringLiteral("it's a key");
  ASSERT_TRUE(SetOption(key, QStringLiteral("1")));
  ASSERT_TRUE(SetOption(key, QStringLiteral("O'Neil")));
  // One row: the second call updated the row the first inserted, and the quotes in key and value
  // come back unchanged.
  EXPECT_EQ(rowsOf(key), 1);
  EXPECT_EQ(GetOption(key, QString()), QStringLiteral("O'Neil"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(OptionsTest, SetOptionReportsAFailedWrite) {
  // Without the table SetOption fails; it shows a box and returns false instead of throwing.
  g_oMainConn->execScript(QStringLiteral("DROP TABLE options"), nullptr);
  EXPECT_FALSE(SetOption(QStringLiteral("a"), QStringLiteral("b")));
  EXPECT_EQ(seam.boxes.size(), 1);
}

// Inside a write the failure ends the whole action with one box after the
// rollback: nothing written before it stays, and the stored value is kept.
TEST_F(OptionsTest, TheThrowingWriteEndsTheActionWithOneBoxAndNothingKept) {
  ASSERT_TRUE(SetOption(QStringLiteral("마감년월"), QStringLiteral("202501")));
  // Only UPDATEs of options are refused, so the INSERT inside the action succeeds and the
  // following update throws.
  ASSERT_TRUE(RefuseWrites(QStringLiteral("options"), QStringLiteral("UPDATE")));
  bool after = false;
  EXPECT_FALSE(RunWriteAction({QStringLiteral("p"), QStringLiteral("h")}, [&]() -> WriteEnd {
    ExecOrThrow(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('before', '1')"));
    SetOptionOrThrow(QStringLiteral("마감년월"), QStringLiteral("202502"));
    after = true;
    return true;
  }));
  // The throw skipped the rest of the lambda; the rollback removed "before", kept "202501" and
  // left no open transaction.
  EXPECT_FALSE(after);
  EXPECT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(GetOption(QStringLiteral("마감년월"), QString()), QStringLiteral("202501"));
  EXPECT_EQ(rowsOf(QStringLiteral("before")), 0);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

TEST_F(OptionsTest, ReadOptionsFillsTheSessionValuesWithDefaultsForMissingKeys) {
  ExecuteSQL(QStringLiteral("DELETE FROM options"));
  SetOption(QStringLiteral("수량소수점수"), QStringLiteral("2"));
  SetOption(QStringLiteral("금액소수점수"), QString());  // empty reads as 0
  SetOption(QStringLiteral("기초단가변경_1"), QStringLiteral("1"));
  // "1.6" gives 2, so the value is rounded, not cut off; keys deleted above take their defaults,
  // such as "000000" and 7.
  SetOption(QStringLiteral("단가소수점수"), QStringLiteral("1.6"));
  g_nAmtDec = 9;
  ASSERT_TRUE(ReadOptions());
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
  EXPECT_EQ(g_nQntDec, 2);
  EXPECT_EQ(g_nPriDec, 2);
  EXPECT_EQ(g_nAmtDec, 0);
  EXPECT_EQ(g_iPTypeFilter[0], 7);
  EXPECT_EQ(g_iPTypeFilter[1], 7);
  EXPECT_EQ(g_nBasePriUpd[0], 0);
  EXPECT_EQ(g_nBasePriUpd[1], 1);
  EXPECT_EQ(g_nStockAlert, 3);
  EXPECT_EQ(g_bBoxInput, 0);
  // The two base-price keys are rows of their own, stored on first read.
  EXPECT_EQ(rowsOf(QStringLiteral("기초단가변경_0")), 1);
  EXPECT_EQ(rowsOf(QStringLiteral("적정재고부족알림")), 1);
}

TEST_F(OptionsTest, ReadOptionsFailsOnANumberTooLargeForItsSetting) {
  // 99999999999 does not fit the setting, so the read fails with Error 6 in ReadOptions.
  SetOption(QStringLiteral("소요수량소수점수"), QStringLiteral("99999999999"));
  g_nBomQntDec = 5;
  g_nVATRound = 4;
  EXPECT_FALSE(ReadOptions());
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("Error 6 (오버플로) in procedure ReadOptions of Module modMain"));
  // Values read before the failure are new, the rest keep their old contents.
  EXPECT_EQ(g_sLockMon, QStringLiteral("000000"));
  // The preset 5 and 4 remain, so settings at and after the failing key are left as they were.
  EXPECT_EQ(g_nBomQntDec, 5);
  EXPECT_EQ(g_nVATRound, 4);

  SetOption(QStringLiteral("소요수량소수점수"), QStringLiteral("0"));
  // 40000 is above the 16-bit limit of 32767, so the read fails again even with the first key
  // fixed.
  SetOption(QStringLiteral("매출상품검색필터"), QStringLiteral("40000"));  // a 16-bit setting
  EXPECT_FALSE(ReadOptions());
}

}  // namespace
