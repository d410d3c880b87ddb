#include <gtest/gtest.h>

#include "business/postings.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

class PostingsTest : public ProgramFolderTest {};

TEST_F(PostingsTest, ALayerRowHoldsTheValuesGivenAndOpeningRowsAreNotDoubled) {
  ASSERT_TRUE(InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("000000"),
                              QStringLiteral("0000-00-00"), 1250.5, 0));
  ASSERT_TRUE(InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("202612"),
                              QStringLiteral("2026-12-03"), 900, 4.5));
  ASSERT_TRUE(InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("202612"),
                              QStringLiteral("2026-12-03"), 900, 1));
  // The same opening row again (a reused place or warehouse number) is kept.
  ASSERT_TRUE(InsertBaseStock(QStringLiteral("P'1"), 2, 3, QStringLiteral("000000"),
                              QStringLiteral("0000-00-00"), 0, 7));
  EXPECT_EQ(CountRows(QStringLiteral("invn_base")), 3);
  EXPECT_EQ(CountRows(QStringLiteral("invn_base"),
                      QStringLiteral("yyyymm = '000000' AND ocode = 2 AND scode = 3 AND pcode = ?"
                                     " AND price = 1250.5 AND indate = '0000-00-00' AND qnt = 0"),
                      {QStringLiteral("P'1")}),
            1);
  EXPECT_EQ(
      CountRows(QStringLiteral("invn_base"), QStringLiteral("yyyymm = '202612' AND qnt = 4.5")), 1);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(PostingsTest, ALiveRowStartsAtZeroAndAnExistingOneKeepsItsQuantity) {
  ASSERT_TRUE(InsertRealStock(QStringLiteral("P1"), 1, 1));
  ASSERT_TRUE(ExecuteSQL(QStringLiteral("UPDATE invn_real SET qnt = 8")) == 1);
  ASSERT_TRUE(InsertRealStock(QStringLiteral("P1"), 1, 1));
  ASSERT_TRUE(InsertRealStock(QStringLiteral("P1"), 1, 2));
  EXPECT_EQ(CountRows(QStringLiteral("invn_real")), 2);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real WHERE scode = 1")).toDouble(), 8);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real WHERE scode = 2")).toDouble(), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(PostingsTest, PostingsJoinTheCallersTransaction) {
  {
    DbTransaction tx;
    ASSERT_TRUE(InsertRealStock(QStringLiteral("P1"), 1, 1));
    ASSERT_TRUE(InsertBaseStock(QStringLiteral("P1"), 1, 1, QStringLiteral("000000"),
                                QStringLiteral("0000-00-00"), 0, 0));
  }  // not committed
  EXPECT_EQ(CountRows(QStringLiteral("invn_real")), 0);
  EXPECT_EQ(CountRows(QStringLiteral("invn_base")), 0);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

TEST_F(PostingsTest, AFailedStatementAnswersFalseAfterTheBox) {
  ASSERT_TRUE(RefuseWrites(QStringLiteral("invn_real"), QStringLiteral("INSERT")));
  EXPECT_FALSE(InsertRealStock(QStringLiteral("P1"), 1, 1));
  EXPECT_EQ(seam.boxes.size(), 1);
}

}  // namespace
