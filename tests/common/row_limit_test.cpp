/*
 * Tests RowLimit, which turns a tick and a typed count into the cap limit() returns and an
 * optional " LIMIT ?" tail with the cap bound. Only the tick is stored per host window name, under
 * the RecentCheckVal section of the profile at RowLimit::iniPath(). load reads it back, click
 * stores the new state, and stepCount moves the count by fifty within its range. The last test
 * appends the tail to a real storehouse query and counts the rows returned.
 */
#include <gtest/gtest.h>

#include "common/row_limit.h"
#include "core/database.h"
#include "platform/private_profile.h"
#include "program_fixture.h"

namespace {

class RowLimitTest : public SeamTest {
 protected:
  static QString remembered(const QString& host) {
    return ReadProfileString(RowLimit::iniPath(), QStringLiteral("RecentCheckVal"), host,
                             QStringLiteral("<none>"));
  }
};

TEST_F(RowLimitTest, TheCapIsTheWholeCountWhileTickedAndPositive) {
  struct Case {
    bool ticked;
    const char* count;
    int limit;
  } cases[] = {
      {true, "50", 50},   {true, "0", 0},  {true, "", 0},    {false, "50", 0},
      {true, "20행", 20}, {true, "-5", 0}, {true, "2.7", 2}, {true, "abc", 0},
  };
  for (const Case& c : cases) {
    RowLimit limit;
    limit.setCheckLimit(c.ticked ? 1 : 0);
    limit.setCountText(QString::fromUtf8(c.count));
    EXPECT_EQ(limit.limit(), c.limit) << c.ticked << " " << c.count;
    const SqlCond tail = limit.GetSQL();
    if (c.limit > 0) {
      EXPECT_EQ(tail.sql, QStringLiteral(" LIMIT ?"));
      EXPECT_EQ(tail.params, SqlParams{c.limit});
    } else {
      EXPECT_TRUE(tail.isEmpty());
    }
  }
}

TEST_F(RowLimitTest, TheTickIsRememberedPerHostWindowButTheCountIsNot) {
  {
    RowLimit cust;
    cust.setHostName(QStringLiteral("FrmCust_sel"));
    cust.load();
    EXPECT_EQ(cust.CheckLimit(), 0);  // a missing file reads as unticked
    // The count 200 is set before ticking, but a later load still shows the default 50, so only
    // the tick is stored.
    cust.setCountText(QStringLiteral("200"));
    cust.click(true);
  }
  EXPECT_EQ(remembered(QStringLiteral("FrmCust_sel")), QStringLiteral("1"));
  EXPECT_EQ(remembered(QStringLiteral("FrmProd_sel")), QStringLiteral("<none>"));

  RowLimit again;
  again.setHostName(QStringLiteral("FrmCust_sel"));
  again.load();
  EXPECT_EQ(again.CheckLimit(), 1);
  EXPECT_EQ(again.countText(), QStringLiteral("50"));
  EXPECT_EQ(again.limit(), 50);

  RowLimit other;
  other.setHostName(QStringLiteral("FrmProd_sel"));
  // FrmProd_sel has no stored entry, yet it comes up unticked even though 1 is passed.
  other.load(1);  // the remembered state overrides the design-time one
  EXPECT_EQ(other.CheckLimit(), 0);

  again.click(false);
  // Unticking writes "0" rather than removing the entry.
  EXPECT_EQ(remembered(QStringLiteral("FrmCust_sel")), QStringLiteral("0"));
}

TEST_F(RowLimitTest, AHandEditedValueTicksOnlyWhenItReadsAsOne) {
  const struct {
    const char* stored;
    short ticked;
  } cases[] = {{" 1 ", 1}, {"1.2", 1}, {"2", 0}, {"-1", 0}, {"yes", 0}, {"", 0}};
  for (const auto& c : cases) {
    WriteProfileString(RowLimit::iniPath(), QStringLiteral("RecentCheckVal"),
                       QStringLiteral("FrmBank_sel"), QString::fromUtf8(c.stored));
    RowLimit limit;
    limit.setHostName(QStringLiteral("FrmBank_sel"));
    limit.load(1);
    EXPECT_EQ(limit.CheckLimit(), c.ticked) << c.stored;
  }
}

TEST_F(RowLimitTest, TheUpDownStepsByFiftyWithinItsRange) {
  RowLimit limit;
  // The count starts at 50, so one step up gives 100.
  limit.stepCount(+1);
  EXPECT_EQ(limit.countText(), QStringLiteral("100"));
  limit.setCountText(QStringLiteral("30"));
  limit.stepCount(-1);
  // 30 minus 50 would be -20; the count stops at 0 instead.
  EXPECT_EQ(limit.countText(), QStringLiteral("0"));
  limit.setCountText(QStringLiteral("99990"));
  limit.stepCount(+1);
  // 99990 plus 50 would pass the top, so the count stops at kMaxCount.
  EXPECT_EQ(limit.countText(), QString::number(RowLimit::kMaxCount));
}

class RowLimitQueryTest : public ProgramFolderTest {};

TEST_F(RowLimitQueryTest, AHostsQueryReturnsAtMostTheCap) {
  // Codes 2 to 6 add five rows matched by code > 1. RowLimitQueryTest's own five-row result shows
  // the fixture holds no other row above code 1.
  for (int code = 2; code <= 6; ++code)
    ASSERT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"),
                         {code, QStringLiteral("창고%1").arg(code)}),
              1);
  RowLimit limit;
  limit.setHostName(QStringLiteral("FrmSHouse_admin"));
  limit.setCountText(QStringLiteral("2"));
  auto rows = [&] {
    QString sql = QStringLiteral("SELECT code FROM storehouse WHERE code > ? ORDER BY code");
    SqlParams params{1};
    limit.appendTo(sql, params);
    Recordset rs;
    // The return value of OpenRecordset is compared with row counts here, so the lambda gives the
    // number of rows fetched.
    return OpenRecordset(rs, sql, params);
  };
  // Unticked, appendTo adds nothing, so all five rows come back. After click(true) the cap of 2
  // applies.
  EXPECT_EQ(rows(), 5);
  limit.click(true);
  EXPECT_EQ(rows(), 2);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
