#include <gtest/gtest.h>

#include "business/closed_month.h"
#include "core/database.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "program_fixture.h"

namespace {

class ClosedMonthTest : public SeamTest {};

TEST_F(ClosedMonthTest, AMonthAtOrBeforeTheLastClosedOneIsClosed) {
  const struct {
    const char* lockMon;
    const char* date;
    bool closed;
  } cases[] = {
      {"202503", "2025-03-31", true},   // the closed month itself
      {"202503", "2024-12-01", true},   // an earlier year
      {"202503", "2025-04-01", false},  // the month after
      {"202503", "", false},            // nothing stored yet: not tested
      {"000000", "2001-01-01", false},  // nothing closed
      {"", "2001-01-01", false},        // before the settings were read
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lockMon) + " " + c.date);
    g_sLockMon = QLatin1String(c.lockMon);
    EXPECT_EQ(InClosedMonth(QLatin1String(c.date)), c.closed);
  }
}

TEST_F(ClosedMonthTest, TheGuardStopsAtTheFirstClosedDateWithOneMessage) {
  g_sLockMon = QStringLiteral("202503");
  // A stored row of an open month moved into a closed one, and back.
  EXPECT_FALSE(PassClosedMonth({QStringLiteral("2025-04-02"), QStringLiteral("2025-03-02")}));
  EXPECT_FALSE(PassClosedMonth({QStringLiteral("2025-03-02"), QStringLiteral("2025-04-02")}));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n"
                           "전표를 처리하실려면 마감을 풀어주세요."));
  EXPECT_EQ(seam.boxes[0].title, g_sAppName);
  // A new row (no stored date) in an open month passes without a word.
  EXPECT_TRUE(PassClosedMonth({QString(), QStringLiteral("2025-04-02")}));
  EXPECT_EQ(seam.boxes.size(), 2);
}

class StoredClosedMonthTest : public ProgramFolderTest {};

// Another workstation's closing is only in the table: the session still
// holds what it read at start-up.
TEST_F(StoredClosedMonthTest, InsideAWriteTheStoredMonthCountsAndTheSessionFollows) {
  const struct {
    const char* stored;   // written by another workstation
    const char* session;  // what this one read at start-up
    const char* date;
    bool closedBefore;  // tested before the write's transaction
    bool closedInside;  // tested inside it
  } cases[] = {
      {"202503", "000000", "2025-03-15", false, true},  // closed elsewhere
      {"000000", "202503", "2025-03-15", true, false},  // reopened elsewhere
      {"202502", "202503", "2025-03-15", true, false},  // reopened one month
      {"202503", "202503", "2025-04-01", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " " + c.session + " " + c.date);
    ASSERT_TRUE(SetOption(QStringLiteral("마감년월"), QLatin1String(c.stored)));
    g_sLockMon = QLatin1String(c.session);
    EXPECT_EQ(InClosedMonth(QLatin1String(c.date)), c.closedBefore);
    EXPECT_EQ(g_sLockMon, QLatin1String(c.session));
    bool inside = false;
    ASSERT_TRUE(RunWriteAction({QStringLiteral("t"), QStringLiteral("t")}, [&]() -> WriteEnd {
      inside = InClosedMonth(QLatin1String(c.date));
      return true;
    }));
    EXPECT_EQ(inside, c.closedInside);
    EXPECT_EQ(g_sLockMon, QLatin1String(c.stored));
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

class AnyMonthClosedTest : public ProgramFolderTest {};

TEST_F(AnyMonthClosedTest, AClosedMonthIsSeenInTheSessionOrInTheStockLayers) {
  g_sLockMon = QStringLiteral("000000");
  EXPECT_FALSE(AnyMonthClosed());  // no layers at all
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt)"
                     " VALUES ('000000', 1, 1, 'P1', '0000-00-00', 5)"));
  EXPECT_FALSE(AnyMonthClosed());
  g_sLockMon = QStringLiteral("202601");
  EXPECT_TRUE(AnyMonthClosed());
  // Closed on another workstation since this session read its settings.
  g_sLockMon = QStringLiteral("000000");
  ExecOrThrow(
      QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, indate, qnt)"
                     " VALUES ('202602', 1, 1, 'P1', '0000-00-00', 5)"));
  EXPECT_TRUE(AnyMonthClosed());
}

}  // namespace
