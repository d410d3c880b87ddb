#include <gtest/gtest.h>

#include <vector>

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// One statement run with many rows inside a save: on the server the rows go
// in flights (their answers read every RepeatedWrite::kRowsPerFlight rows),
// on SQLite one by one. A failure anywhere among them is the failing row's
// own and rolls the whole save back.
class RepeatedWriteTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    ExecOrThrow(
        QStringLiteral("CREATE TABLE many (k INTEGER NOT NULL PRIMARY KEY,"
                       " v DOUBLE PRECISION NOT NULL)"));
  }

  // Writes rows 1 … count in one save; the boxes it showed are in `shown`.
  bool writeRows(int count) {
    return RunWriteAction(ActionBox([this](const ErrInfo& info) { shown.push_back(info); }), [&] {
      RepeatedWrite insert(QStringLiteral("INSERT INTO many (k, v) VALUES (?, ?)"));
      for (int k = 1; k <= count; ++k) insert.run({k, k * 1.5});
      return true;
    });
  }

  std::vector<ErrInfo> shown;
};

constexpr int kRows = 1000;

TEST_F(RepeatedWriteTest, ManyRowsGoInAFewFlights) {
  const qint64 before = g_oMainConn->roundTrips();
  ASSERT_TRUE(writeRows(kRows));
  const qint64 trips = g_oMainConn->roundTrips() - before;
  EXPECT_EQ(CountRows(QStringLiteral("many")), kRows);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT SUM(v) FROM many")).toDouble(),
            1.5 * kRows * (kRows + 1) / 2);
  // On the server: the statement prepared (two trips), a flight for every
  // kRowsPerFlight rows and the last with the commit. A file has no trips.
  if (TestOnServer())
    EXPECT_LE(trips, 2 + kRows / RepeatedWrite::kRowsPerFlight + 1);
  else
    EXPECT_EQ(trips, 0);
}

struct FailingRow {
  const char* where;
  int row;
};

// clang-format off
const FailingRow kFailingRows[] = {
    {"the first row",                      1},
    {"inside the second flight",           300},
    {"the last row of a full flight",      2 * RepeatedWrite::kRowsPerFlight},
    {"the last row, read by the commit",   kRows},
};
// clang-format on

TEST_F(RepeatedWriteTest, AFailingRowAnywhereIsItsOwnFailureAndNothingIsKept) {
  for (const FailingRow& c : kFailingRows) {
    SCOPED_TRACE(c.where);
    ExecOrThrow(QStringLiteral("DELETE FROM many"));
    ASSERT_TRUE(RefuseWritesWhere(QStringLiteral("many"), QStringLiteral("INSERT"),
                                  QStringLiteral("NEW.k = %1").arg(c.row),
                                  QStringLiteral("row %1 refused").arg(c.row)));
    shown.clear();
    EXPECT_FALSE(writeRows(kRows));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].description.contains(QStringLiteral("row %1 refused").arg(c.row)))
        << shown[0].description.toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("many")), 0);
    EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
    // The refusal goes; the connection's next save runs and is kept.
    if (TestOnServer()) {
      ExecOrThrow(QStringLiteral("DROP TRIGGER refuse_some_many_insert ON many"));
      ExecOrThrow(QStringLiteral("DROP FUNCTION refuse_some_many_insert()"));
    } else {
      ExecOrThrow(QStringLiteral("DROP TRIGGER refuse_some_many_insert"));
    }
    EXPECT_TRUE(writeRows(3));
    EXPECT_EQ(CountRows(QStringLiteral("many")), 3);
  }
}

}  // namespace
