#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// Writes sent ahead of their answers (DbQuery::Sent): on the server they go
// with the statements after them and the commit in one flight. Three rows
// go to three tables; the table `flight_c` holds a row with key 1 already.
class SentStatementsTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    for (const char* table : {"flight_a", "flight_b", "flight_c"})
      ExecOrThrow(QStringLiteral("CREATE TABLE %1 (k INTEGER NOT NULL PRIMARY KEY,"
                                 " v TEXT NOT NULL)")
                      .arg(QLatin1String(table)));
    ExecOrThrow(QStringLiteral("INSERT INTO flight_c (k, v) VALUES (1, 'kept')"));
  }

  static int rows(const char* table) { return CountRows(QLatin1String(table)); }
  static int written() { return rows("flight_a") + rows("flight_b") + rows("flight_c") - 1; }

  // The box of a failed save records the failure it was given.
  ActionBox recordingBox() {
    return ActionBox([this](const ErrInfo& info) { shown.push_back(info); });
  }

  // The failure a statement gives when it runs on its own, waited for.
  std::optional<ErrInfo> failureAlone(const QString& sql, const SqlParams& params) {
    std::optional<ErrInfo> failure;
    RunWriteAction(ActionBox([&](const ErrInfo& info) { failure = info; }), [&] {
      ExecOrThrow(sql, params);
      return true;
    });
    return failure;
  }

  // Nothing of the flight is kept, no transaction is left open, and the
  // connection's next transaction, one statement sent ahead, is kept.
  void expectNothingLeftAndTheNextTransactionRuns();

  std::vector<ErrInfo> shown;
};

struct Sent {
  QString sql;
  SqlParams params;
};

const Sent kGoodA{QStringLiteral("INSERT INTO flight_a (k, v) VALUES (?, ?) RETURNING k"),
                  {1, QStringLiteral("가")}};
const Sent kGoodB{QStringLiteral("INSERT INTO flight_b (k, v) VALUES (?, ?)"),
                  {1, QStringLiteral("나")}};
const Sent kGoodC{QStringLiteral("INSERT INTO flight_c (k, v) VALUES (?, ?)"),
                  {2, QStringLiteral("다")}};
const Sent kDuplicate{QStringLiteral("INSERT INTO flight_c (k, v) VALUES (?, ?)"),
                      {1, QStringLiteral("겹침")}};
const Sent kMissingValue{QStringLiteral("INSERT INTO flight_b (k, v) VALUES (?, ?)"),
                         {1, QVariant()}};
const Sent kNoTable{QStringLiteral("INSERT INTO flight_none (k, v) VALUES (?, ?)"),
                    {1, QStringLiteral("없음")}};

void SentStatementsTest::expectNothingLeftAndTheNextTransactionRuns() {
  EXPECT_EQ(written(), 0);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
  EXPECT_TRUE(RunWriteAction(recordingBox(), [] {
    SendOrThrow(kGoodB.sql, kGoodB.params);
    return true;
  }));
  EXPECT_EQ(rows("flight_b"), 1);
  ExecOrThrow(QStringLiteral("DELETE FROM flight_b"));
}

struct FlightCase {
  const char* name;
  Sent statements[3];
  int failing;     // 0, 1 or 2
  bool readFirst;  // the first answer read after the third is sent
};

// clang-format off
const FlightCase kFlights[] = {
    {"the first breaks a key",          {kDuplicate, kGoodA, kGoodB},     0, false},
    {"the second leaves a value out",   {kGoodA, kMissingValue, kGoodC},  1, false},
    {"the second, the first read",      {kGoodA, kMissingValue, kGoodC},  1, true},
    {"the third names no table",        {kGoodA, kGoodB, kNoTable},       2, false},
    {"the third breaks a key, read",    {kGoodA, kGoodB, kDuplicate},     2, true},
};
// clang-format on

// Whichever statement of a flight fails, the save fails with that
// statement's own failure, as it would have run on its own; nothing of the
// flight is kept, and the connection's next transaction runs.
TEST_F(SentStatementsTest, AFailureAnywhereInAFlightIsTheFailingStatementsOwnAndLeavesNothing) {
  for (const FlightCase& c : kFlights) {
    SCOPED_TRACE(c.name);
    shown.clear();
    const Sent& bad = c.statements[c.failing];
    const std::optional<ErrInfo> alone = failureAlone(bad.sql, bad.params);
    ASSERT_TRUE(alone);
    const bool saved = RunWriteAction(recordingBox(), [&] {
      std::vector<std::unique_ptr<DbQuery>> sent;
      for (const Sent& s : c.statements)
        sent.push_back(std::make_unique<DbQuery>(s.sql, s.params, nullptr, DbQuery::Sent));
      if (c.readFirst) sent.front()->next();
      return true;
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, alone->number);
    EXPECT_EQ(shown[0].description, alone->description);
    expectNothingLeftAndTheNextTransactionRuns();
  }
}

// A write refused after sending statements ahead keeps none of them, whether
// or not their answers were read; the refusal is told, and the connection's
// next transaction runs.
TEST_F(SentStatementsTest, ARefusalAfterStatementsSentAheadKeepsNoneOfThem) {
  for (const bool read : {false, true}) {
    SCOPED_TRACE(read ? "answers read" : "answers not read");
    seam.boxes.clear();
    const bool saved = RunWriteAction(recordingBox(), [&]() -> WriteEnd {
      DbQuery a(kGoodA.sql, kGoodA.params, nullptr, DbQuery::Sent);
      SendOrThrow(kGoodB.sql, kGoodB.params);
      if (read) {
        EXPECT_TRUE(a.next());
      }
      return WriteEnd::Refused(QStringLiteral("마감된 월입니다."));
    });
    EXPECT_FALSE(saved);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(seam.boxTexts(), QStringList{QStringLiteral("마감된 월입니다.")});
    expectNothingLeftAndTheNextTransactionRuns();
  }
}

// The answer of a write sent ahead is read after the commit that brought it
// back, and what it says is what the tables hold.
TEST_F(SentStatementsTest, AnAnswerSentAheadIsReadAfterTheCommit) {
  std::shared_ptr<DbQuery> key;
  std::shared_ptr<DbQuery> stock;
  ASSERT_TRUE(RunWriteAction(recordingBox(), [&] {
    key = std::make_shared<DbQuery>(kGoodA.sql, kGoodA.params, nullptr, DbQuery::Sent);
    stock = std::make_shared<DbQuery>(
        QStringLiteral("UPDATE flight_c SET v = v || ? WHERE k = 1 RETURNING v, k"),
        SqlParams{QStringLiteral("+")}, nullptr, DbQuery::Sent);
    return true;
  }));
  ASSERT_TRUE(key->next());
  EXPECT_EQ(key->number(0), 1);
  EXPECT_FALSE(key->next());
  ASSERT_TRUE(stock->next());
  EXPECT_EQ(stock->text(0), QStringLiteral("kept+"));
  EXPECT_EQ(stock->text(1), QStringLiteral("1"));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT v FROM flight_c WHERE k = 1")).toString(),
            QStringLiteral("kept+"));
  EXPECT_TRUE(shown.empty());
}

// On the server a transaction's BEGIN goes with its first statement, and
// statements sent ahead go with the commit: the round trips of each shape.
TEST_F(SentStatementsTest, OnTheServerAFlightIsOneRoundTrip) {
  if (!TestOnServer()) GTEST_SKIP() << "round trips are the server's";
  // Every statement text prepared once, so that only running them counts.
  RunWriteAction(recordingBox(), [] {
    DbQuery(kGoodA.sql, kGoodA.params, nullptr, DbQuery::Sent);
    SendOrThrow(kGoodB.sql, kGoodB.params);
    GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM flight_c"));
    return false;
  });
  const struct {
    const char* name;
    int sent;     // statements sent ahead
    bool read;    // a read waited for after them
    bool commit;  // or a rollback
    qint64 trips;
  } cases[] = {
      {"nothing sent, committed", 0, false, true, 0},
      {"nothing sent, rolled back", 0, false, false, 0},
      {"two sent and the commit", 2, false, true, 1},
      {"two sent and the rollback", 2, false, false, 1},
      {"two sent, a read, the commit", 2, true, true, 2},
      {"a read alone and the commit", 0, true, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 before = g_oMainConn->roundTrips();
    RunWriteAction(recordingBox(), [&] {
      if (c.sent > 0) DbQuery(kGoodA.sql, kGoodA.params, nullptr, DbQuery::Sent);
      if (c.sent > 1) SendOrThrow(kGoodB.sql, kGoodB.params);
      if (c.read) GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM flight_c"));
      return c.commit;
    });
    EXPECT_EQ(g_oMainConn->roundTrips() - before, c.trips);
    EXPECT_EQ(rows("flight_a"), c.commit && c.sent > 0 ? 1 : 0);
    ExecOrThrow(QStringLiteral("DELETE FROM flight_a"));
    ExecOrThrow(QStringLiteral("DELETE FROM flight_b"));
  }
  EXPECT_TRUE(shown.empty());
}

}  // namespace
