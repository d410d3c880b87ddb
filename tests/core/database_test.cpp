/*
 * Tests for the database helpers, run against the database and the `seam` that ProgramFolderTest
 * provides; `seam` records each message box and hands back scripted answers. The helpers fall into
 * two groups. OpenRecordset, ExecuteSQL, CheckDuplicate and OpenConnection report a failure in a
 * box and return a value. ExecOrThrow, GetSQLValue, CountRows and DbQuery throw DbException and
 * show nothing. DbTransaction guards nest as levels counted by g_oMainConn->transactionLevel(),
 * and RunUserAction runs a body, rolls it back on a throw and then shows one box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

// Adds nothing to ProgramFolderTest; the empty-box checks below rely on `seam` starting each test
// with no boxes.
class DatabaseTest : public ProgramFolderTest {};

TEST_F(DatabaseTest, OpenRecordsetCountsRowsAndReadsFieldsByNameInAnyCase) {
  Recordset rs;
  // The return value is the number of rows found: 1 for code 1 here, 0 for code 99 below.
  ASSERT_EQ(
      OpenRecordset(rs, QStringLiteral("SELECT code, compname FROM office WHERE code = ?"), {1}),
      1);
  // Field names match in any case: "COMPNAME" and "Code" read the columns selected as compname and
  // code.
  EXPECT_EQ(rs.text(QStringLiteral("COMPNAME")), QStringLiteral("다스트로Soft(본사)"));
  EXPECT_EQ(rs.integer(QStringLiteral("Code")), 1);
  // An empty result is not a failure: the recordset stays open at its end and no box is shown.
  EXPECT_EQ(OpenRecordset(rs, QStringLiteral("SELECT * FROM office WHERE code = ?"), {99}), 0);
  EXPECT_TRUE(rs.isOpen());
  EXPECT_TRUE(rs.atEnd());
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// Each failure shows its box with the first line by kind, a lone CR and the SQL.
TEST_F(DatabaseTest, OpenRecordsetFailuresShowTheirBoxWithTheSqlText) {
  // Each case pairs a bad statement with its expected box; a syntax error and an unknown column
  // are both query errors and share one first line and title.
  struct Case {
    QString sql;
    QString firstLine;
    QString title;
  } cases[] = {
      {QStringLiteral("SELEC code FROM office"),
       QStringLiteral("Jet Data Base Engine의 식을 확인하세요."), QStringLiteral("Query")},
      {QStringLiteral("SELECT nothing FROM office"),
       QStringLiteral("Jet Data Base Engine의 식을 확인하세요."), QStringLiteral("Query")},
  };
  for (const Case& c : cases) {
    // Cleared each round, so the single-box check counts only this case's box.
    seam.clear();
    Recordset rs;
    EXPECT_EQ(OpenRecordset(rs, c.sql), 0);
    EXPECT_FALSE(rs.isOpen());
    ASSERT_EQ(seam.boxes.size(), 1);
    // The SQL follows verbatim after one '\r', e.g. "...확인하세요.\rSELEC code FROM office".
    EXPECT_EQ(seam.boxes[0].text, c.firstLine + QLatin1Char('\r') + c.sql);
    EXPECT_EQ(seam.boxes[0].title, c.title);
  }

  seam.clear();
  // With no main connection, OpenRecordset reports the missing database under its own first line
  // and the title "MDB 오류".
  g_oMainConn.reset();
  Recordset rs;
  EXPECT_EQ(OpenRecordset(rs, QStringLiteral("SELECT 1")), 0);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("Data Base MDB가 선언되지 않았습니다.\rSELECT 1"));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("MDB 오류"));
}

TEST_F(DatabaseTest, ExecuteSqlCountsChangesAndReportsFailuresWithoutTheSql) {
  bool ok = false;
  // ExecuteSQL returns the count of changed rows and sets *ok; matching no row gives 0 with ok
  // still true.
  EXPECT_EQ(ExecuteSQL(QStringLiteral("UPDATE office SET bigo = ? WHERE code = ?"),
                       {QStringLiteral("메모"), 1}, &ok),
            1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(ExecuteSQL(QStringLiteral("UPDATE office SET bigo = ? WHERE code = ?"),
                       {QStringLiteral("x"), 99}, &ok),
            0);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(seam.boxes.isEmpty());

  // A duplicate key: plain box titled with the program's name.
  EXPECT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"),
                       {1, QStringLiteral("x")}, &ok),
            0);
  // A failure also returns 0, so a caller must read ok to tell a failure from a statement that
  // changed nothing; code 1 already exists in storehouse.
  EXPECT_FALSE(ok);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3022: ")));
  // Unlike OpenRecordset's box, this text leaves the statement out.
  EXPECT_FALSE(seam.boxes[0].text.contains(QStringLiteral("INSERT")));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("벨무어"));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly);
}

TEST_F(DatabaseTest, QuotesInBoundValuesAreStoredAsTyped) {
  // Quotes, a semicolon and a comment marker in one value; bound as a parameter, it is stored
  // exactly as typed.
  const QString name = QStringLiteral("O'Brien \"상사\"; DROP TABLE office; --");
  ASSERT_EQ(ExecuteSQL(QStringLiteral("UPDATE office SET compname = ? WHERE code = 1"), {name}), 1);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 1")).toString(),
            name);
  // office still holds its single row, so no part of the bound text ran as a statement.
  EXPECT_EQ(CountRows(QStringLiteral("office")), 1);
}

// Where values are bound, on both engines: a number that is no number
// never reaches a row, whichever statement carries it.
TEST_F(DatabaseTest, ANumberThatIsNotFiniteIsRefusedWhereItIsBound) {
  // The one row with qnt 5 is the baseline that every refused case must leave untouched.
  ASSERT_EQ(ExecOrThrow(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                                       " VALUES (1, 1, 'P', 5)")),
            1);
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* what;
    QVariant number;
  } cases[] = {
      {"infinite", inf},
      {"below every number", -inf},
      {"not a number", std::numeric_limits<double>::quiet_NaN()},
      {"an infinite float", QVariant(std::numeric_limits<float>::infinity())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // ExecOrThrow must throw 3011 rather than write; reaching the next line means the update
      // ran.
      ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = qnt + ? WHERE pcode = 'P'"),
                  {c.number});
      ADD_FAILURE() << "written";
    } catch (const DbException& e) {
      EXPECT_EQ(e.info().number, 3011);
    }
    // GetSQLValue binds too, so an insert that returns a value must also refuse the number before
    // any row is added.
    EXPECT_THROW(GetSQLValue(QStringLiteral("INSERT INTO invn_real (ocode, scode, pcode, qnt)"
                                            " VALUES (1, 1, 'Q', ?) RETURNING qnt"),
                             {c.number}),
                 DbException);
    // Still one row with qnt 5 after each case.
    EXPECT_EQ(CountRows(QStringLiteral("invn_real")), 1);
    EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real")).toDouble(), 5);
  }
  // A finite number goes through the same statement.
  EXPECT_EQ(
      ExecOrThrow(QStringLiteral("UPDATE invn_real SET qnt = qnt + ? WHERE pcode = 'P'"), {2.5}),
      1);
  // 5 + 2.5 = 7.5: the statement itself is sound, and only the non-finite values were refused.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT qnt FROM invn_real")).toDouble(), 7.5);
}

TEST_F(DatabaseTest, SingleValueHelpers) {
  // A query that finds no row reads as the empty text.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT compname FROM office WHERE code = 99")).toString(),
            QString());
  // SQL NULL also reads as the empty text.
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT NULL")).toString(), QString());
  const QVariant ver = GetSQLValue(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'"));
  // An integer column comes back as a 64-bit integer QVariant, not as text or a double.
  EXPECT_EQ(ver.typeId(), QMetaType::LongLong);  // a number stays a number
  EXPECT_EQ(ver.toInt(), 5);

  // In this database, GetMaxNum gives 0 for bankbook and GetMaxStr gives the empty text for
  // customer.
  EXPECT_EQ(GetMaxNum(QStringLiteral("bankbook"), QStringLiteral("code")), 0);
  EXPECT_EQ(GetMaxStr(QStringLiteral("customer"), QStringLiteral("code")), QString());
  // The highest storehouse code here is 1, the only row, as the transaction test also counts.
  EXPECT_EQ(GetMaxNum(QStringLiteral("storehouse"), QStringLiteral("code")), 1);
  EXPECT_EQ(CountRows(QStringLiteral("qlty"), QStringLiteral("code > ?"), {0}), 1);
  EXPECT_TRUE(ExistsNumKey(QStringLiteral("office"), QStringLiteral("code"), 1));
  // The extra condition and its parameters narrow the lookup; office code 1 does not pass "hidden
  // <> 0".
  EXPECT_FALSE(ExistsNumKey(QStringLiteral("office"), QStringLiteral("code"), 1,
                            QStringLiteral("hidden <> ?"), {0}));

  // These pass a database failure on to the caller.
  EXPECT_THROW(CountRows(QStringLiteral("nowhere")), DbException);
  try {
    GetSQLValue(QStringLiteral("SELECT x FROM nowhere"));
    FAIL();
  } catch (const DbException& e) {
    // A missing table carries 3011, the same number as the refused non-finite value.
    EXPECT_EQ(e.info().number, 3011);
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(DatabaseTest, GetIdentityReadsTheKeyOfTheLastInsert) {
  ASSERT_EQ(
      ExecuteSQL(QStringLiteral("INSERT INTO qlty (name) VALUES (?)"), {QStringLiteral("면")}), 1);
  // The new qlty row gets key 2, the next one after the existing row.
  EXPECT_EQ(GetIdentity(), 2);
  ExecuteSQL(QStringLiteral("DELETE FROM qlty WHERE code = 2"));
  ASSERT_EQ(
      ExecuteSQL(QStringLiteral("INSERT INTO qlty (name) VALUES (?)"), {QStringLiteral("모")}), 1);
  // After code 2 is deleted, the next insert gets 3, not 2 again.
  EXPECT_EQ(GetIdentity(), 3);  // a deleted highest key is never given again
}

TEST_F(DatabaseTest, SqlQuoteDoublesQuotesAndCutsTheCallersTextAtNul) {
  QString plain = QStringLiteral("it's 'x'");
  // Each single quote is doubled: "it's 'x'" becomes "it''s ''x''".
  EXPECT_EQ(SqlQuote(plain), QStringLiteral("it''s ''x''"));
  QString withNul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  EXPECT_EQ(SqlQuote(withNul), QStringLiteral("ab"));
  // SqlQuote also changes its argument: the caller's string is cut at the first NUL, so both the
  // result and withNul are "ab".
  EXPECT_EQ(withNul, QStringLiteral("ab"));
}

TEST_F(DatabaseTest, CheckDuplicateAsHardAndSoftTest) {
  QString name = QStringLiteral("기본창고");
  const QString table = QStringLiteral("storehouse");
  const QString col = QStringLiteral("name");
  // Hard test: no box.
  EXPECT_TRUE(CheckDuplicate(table, col, name, QString(), {}, false, QStringLiteral("창고명")));
  EXPECT_TRUE(seam.boxes.isEmpty());
  // The record being edited is left out by the caller's condition.
  EXPECT_FALSE(CheckDuplicate(table, col, name, QStringLiteral("code <> ?"), {1}, true,
                              QStringLiteral("창고명")));

  // Soft test: Yes registers anyway (false), No stops (true); No is the default.
  seam.answer(vbYes);
  // `seam.answer` sets the answer to the next box; Yes means register anyway, so false.
  EXPECT_FALSE(CheckDuplicate(table, col, name, QString(), {}, true, QStringLiteral("창고명")));
  seam.answer(vbNo);
  // The last argument replaces the value in the box text, which then starts with 『보임』.
  EXPECT_TRUE(CheckDuplicate(table, col, name, QString(), {}, true, QStringLiteral("창고명"),
                             QStringLiteral("보임")));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("동일 창고명 발견"));
  EXPECT_EQ(
      seam.boxes[0].text,
      QStringLiteral("『기본창고』는 이미 등록된 창고명입니다.\r\n\r\n그래도, 등록하시겠습니까?"));
  // The style adds a question icon and makes the second button (No) the default.
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
  EXPECT_TRUE(seam.boxes[1].text.startsWith(QStringLiteral("『보임』")));

  // Latin letters match in any case, as the shared database always compared names.
  ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, 'Main Store')"));
  QString other = QStringLiteral("MAIN STORE");
  // "MAIN STORE" finds "Main Store", so the name check ignores Latin case.
  EXPECT_TRUE(CheckDuplicate(table, col, other, QString(), {}, false, QStringLiteral("창고명")));
}

TEST_F(DatabaseTest, TransactionRolledBackLeavesNothingWritten) {
  {
    // The guard begins a transaction when it is built, and ok() reports whether that worked.
    DbTransaction tx;
    ASSERT_TRUE(tx.ok());
    ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '제2창고')"));
    ExecuteSQL(QStringLiteral("UPDATE office SET bigo = 'x' WHERE code = 1"));
    // no commit: the guard rolls back
  }
  // The guard left scope without commit, so both the insert and the update are undone and
  // storehouse is back to one row.
  EXPECT_EQ(CountRows(QStringLiteral("storehouse")), 1);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT bigo FROM office WHERE code = 1")).toString(),
            QString());
  // The rollback also brings the connection's level back to 0.
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);

  {
    DbTransaction tx;
    ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, '제2창고')"));
    // commit() returns true, and the row stays after the guard goes: storehouse then holds 2 rows.
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_EQ(CountRows(QStringLiteral("storehouse")), 2);
}

TEST_F(DatabaseTest, NestedTransactionsAreSavepoints) {
  {
    DbTransaction outer;
    ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (2, 'a')"));
    {
      DbTransaction inner;
      ASSERT_TRUE(inner.ok());
      // A second live guard raises the level to 2 inside the outer transaction.
      EXPECT_EQ(g_oMainConn->transactionLevel(), 2);
      ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (3, 'b')"));
      // inner gives up: only its row goes
    }
    {
      // The first inner level rolled back only its own row 3; rows 2 and 4 outlive it, giving
      // "1,2,4".
      DbTransaction inner;
      ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (4, 'c')"));
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(outer.commit());
  }
  EXPECT_EQ(JoinRows(QStringLiteral("SELECT code FROM storehouse ORDER BY code")),
            QStringLiteral("1,2,4"));

  // An outer rollback takes the committed inner level with it.
  {
    // The outer guard is never committed, so its rollback also discards row 5, which the inner
    // level committed.
    DbTransaction outer;
    {
      DbTransaction inner;
      ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (5, 'd')"));
      inner.commit();
    }
  }
  EXPECT_EQ(CountRows(QStringLiteral("storehouse"), QStringLiteral("code = 5")), 0);
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(DatabaseTest, DbQueryStreamsRows) {
  // Adds codes 2 to 50 to the existing code 1.
  for (int i = 2; i <= 50; ++i)
    ExecuteSQL(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"),
               {i, QStringLiteral("창고%1").arg(i)});
  // The parameters are bound when the query is built, and next() moves one row at a time.
  DbQuery q(QStringLiteral("SELECT code, name FROM storehouse WHERE code > ? ORDER BY code"), {10});
  EXPECT_EQ(q.columnCount(), 2);
  int n = 0;
  double sum = 0;
  while (q.next()) {
    ++n;
    sum += q.number(0);
  }
  EXPECT_EQ(n, 40);
  // Codes 11 to 50 are 40 rows, and their sum is (11+50)*40/2 = 1220.
  EXPECT_EQ(sum, (11 + 50) * 40 / 2);
}

// A read that cannot run throws for the caller's one handler and shows
// nothing itself; Null reads as the empty text and 0.
TEST_F(DatabaseTest, DbQueryThrowsAndShowsNoBox) {
  // The three cases fail at different stages: the table lookup, the bound NaN, and the computed
  // row. 0 - 9223372036854775807 - 1 is the lowest 64-bit integer, whose ABS cannot be held in 64
  // bits.
  const struct {
    const char* name;
    const char* sql;
    SqlParams params;
  } cases[] = {
      {"no such table", "SELECT code FROM no_such_table", {}},
      {"a value no engine stores",
       "SELECT code FROM storehouse WHERE code = ?",
       {std::numeric_limits<double>::quiet_NaN()}},
      // Fails only as the row is worked out, on both engines.
      {"a row that cannot be made",
       "SELECT ABS(code - code - 9223372036854775807 - 1) FROM storehouse",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // The query is built inside the try because the failure can come from the constructor or
      // from next().
      DbQuery q(QString::fromUtf8(c.sql), c.params);
      while (q.next()) {
      }
      ADD_FAILURE() << "no DbException";
    } catch (const DbException& e) {
      // Only a nonzero error number is required, whatever engine-specific number it is.
      EXPECT_NE(e.info().number, 0);
    }
  }
  EXPECT_TRUE(seam.boxes.isEmpty());

  DbQuery nulls(QStringLiteral("SELECT NULL, NULL, 'x'"));
  ASSERT_TRUE(nulls.next());
  // isNull tells a Null apart from the empty text and 0 that text() and number() return for it.
  EXPECT_TRUE(nulls.isNull(0));
  EXPECT_EQ(nulls.text(0), QString());
  EXPECT_EQ(nulls.number(1), 0);
  EXPECT_FALSE(nulls.isNull(2));
  EXPECT_FALSE(nulls.next());
}

// A value reads as the same text and number whichever way the engine
// holds it: Null, an integer, a double, a text, a number typed as text (its
// leading number), an empty text.
TEST_F(DatabaseTest, TextsAndNumbersReadAlikeWhateverTheEngineHoldsThem) {
  // Each case gives the expected text and number for one expression. Text that does not start with
  // a number reads as 0; '12,5kg' reads as 12 because the comma ends the number.
  const struct {
    const char* expression;
    const char* text;
    double number;
  } cases[] = {
      {"CAST(NULL AS TEXT)", "", 0},
      {"CAST(42 AS INTEGER)", "42", 42},
      {"CAST(2.5 AS DOUBLE PRECISION)", "2.5", 2.5},
      {"CAST('볼트 M8' AS TEXT)", "볼트 M8", 0},
      {"CAST('12,5kg' AS TEXT)", "12,5kg", 12},
      {"CAST('' AS TEXT)", "", 0},
      {"CAST(NULL AS DOUBLE PRECISION)", "", 0},
      {"CAST(-3 AS INTEGER)", "-3", -3},
      {"CAST(9007199254740993 AS BIGINT)", "9007199254740993", 9007199254740992.0},
      {"CAST(1234567.25 AS DOUBLE PRECISION)", "1234567.25", 1234567.25},
      {"CAST(0.1 AS DOUBLE PRECISION) * 3", "0.3", 0.1 * 3},
      {"CAST(-12.5 AS NUMERIC)", "-12.5", -12.5},
      {"CAST('2024-03-05' AS TEXT)", "2024-03-05", 2024},
      {"CAST(1 AS INTEGER) < CAST(2 AS INTEGER)", "1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    // The expression is selected twice, so text() and number() each read their own column.
    DbQuery q(QStringLiteral("SELECT %1, %1").arg(QString::fromUtf8(c.expression)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), QString::fromUtf8(c.text));
    // 9007199254740993 keeps all its digits as text, but its number is the nearest double,
    // 9007199254740992.
    EXPECT_EQ(q.number(1), c.number);
    // text() must agree with NullToStr on the raw value for every kind the engine returns.
    EXPECT_EQ(q.text(0), NullToStr(q.value(0)));
  }
}

// A stored slip line read as the month's list reads it: a date and codes
// as texts, quantities and amounts with decimals, an empty text, and the
// Null of a vehicle the line has none of.
TEST_F(DatabaseTest, AStoredLineReadsTheSameTextsAndNumbersOnEitherEngine) {
  // One sale line with dealdate as text, the codes as text, and quantities and amounts as doubles;
  // cartage is 0.1*3.
  ExecOrThrow(
      QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price,"
                     " amount, tax, dc, total, dealdate, delcarcode, cartage)"
                     " VALUES (?, 1, ?, 2, ?, ?, '', ?, ?, ?, ?, 0, ?, ?, 0, ?)"),
      {QStringLiteral("240305000001"), QStringLiteral("0007"), QStringLiteral("P-01"),
       QStringLiteral("배추 10kg"), 2.5, 1234.5, 3086.25, 308.6, 3394.85,
       QStringLiteral("2024-03-05"), 0.1 * 3});
  // delcarcode is 0, and the LEFT JOIN finds no delcar row for it, so d.carno reads as Null.
  DbQuery row(
      QStringLiteral(
          "SELECT s.code, s.ccode, s.scode, s.pname, s.pnorm, s.qnt, s.price, s.amount, s.tax,"
          " s.total, s.dealdate, s.cartage, d.carno, s.deallistno"
          " FROM sale AS s LEFT JOIN delcar AS d ON d.code = s.delcarcode WHERE s.code = ?"),
      {QStringLiteral("240305000001")});
  ASSERT_TRUE(row.next());
  const struct {
    const char* text;
    double number;
    bool null;
  } columns[] = {
      {"240305000001", 240305000001.0, false},
      {"0007", 7, false},
      {"2", 2, false},
      {"배추 10kg", 0, false},
      {"", 0, false},
      {"2.5", 2.5, false},
      {"1234.5", 1234.5, false},
      {"3086.25", 3086.25, false},
      {"308.6", 308.6, false},
      {"3394.85", 3394.85, false},
      {"2024-03-05", 2024, false},
      {"0.3", 0.1 * 3, false},
      {"", 0, true},
      {"", 0, false},
  };
  // Guards the index into columns before the loop.
  ASSERT_EQ(row.columnCount(), int(std::size(columns)));
  for (int c = 0; c < row.columnCount(); ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(row.text(c), QString::fromUtf8(columns[c].text));
    EXPECT_EQ(row.number(c), columns[c].number);
    EXPECT_EQ(row.isNull(c), columns[c].null);
    EXPECT_EQ(row.text(c), NullToStr(row.value(c)));
  }
  EXPECT_FALSE(row.next());
}

// A list's statement is prepared once per connection and run again with
// each customer and month: after a few runs the server keeps one plan for
// every value. Whatever plan it keeps, each run finds the lines of its own
// values: a busy customer, a quiet one, one without lines, a month without
// lines, a single day, and the busy one again after the others.
TEST_F(DatabaseTest, AStatementRunAgainWithOtherValuesFindsTheRowsOfEachRun) {
  struct Line {
    QString code, ccode, date;
  };
  std::vector<Line> stored;
  // 40 lines for customer 0001 on March days 1 + i%28, so days 1 to 12 each get two lines.
  for (int i = 0; i < 40; ++i)
    stored.push_back({QStringLiteral("2403%1").arg(i, 8, 10, QLatin1Char('0')),
                      QStringLiteral("0001"),
                      QStringLiteral("2024-03-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))});
  // Three April lines for customer 0002, then one more for 0002 on March 31.
  for (int i = 0; i < 3; ++i)
    stored.push_back({QStringLiteral("2404%1").arg(i, 8, 10, QLatin1Char('0')),
                      QStringLiteral("0002"), QStringLiteral("2024-04-0%1").arg(i + 1)});
  stored.push_back(
      {QStringLiteral("240300000099"), QStringLiteral("0002"), QStringLiteral("2024-03-31")});
  for (const Line& l : stored)
    ExecOrThrow(QStringLiteral("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price,"
                               " amount, tax, dc, total, dealdate, delcarcode, cartage)"
                               " VALUES (?, 1, ?, 1, 'P-01', 1, 100, 100, 10, 0, 110, ?, 0, 0)"),
                {l.code, l.ccode, l.date});

  // The expected lists ignore tcode, so they match only if each stored line has tcode 1.
  const QString sql = QStringLiteral(
      "SELECT s.code FROM sale AS s LEFT JOIN delcar AS d ON d.code = s.delcarcode"
      " WHERE s.ccode = ? AND s.tcode = 1 AND s.dealdate >= ? AND s.dealdate < ?"
      " ORDER BY s.dealdate, s.code");
  const struct {
    const char* ccode;
    const char* from;
    const char* to;
  } runs[] = {
      {"0001", "2024-03-", "2024-03."},     {"0002", "2024-04-", "2024-04."},
      {"0002", "2024-03-", "2024-03."},     {"0003", "2024-03-", "2024-03."},
      {"0001", "2024-04-", "2024-04."},     {"0001", "2024-03-07", "2024-03-08"},
      {"0001", "2024-03-", "2024-03."},     {"0002", "2024-04-02", "2024-04-03"},
      {"0001", "2024-03-28", "2024-03-29"}, {"0002", "2024-03-", "2024-05."},
      {"0001", "2024-03-", "2024-03."},
  };
  // Two rounds run the same text 22 times in all.
  for (int round = 0; round < 2; ++round)
    for (const auto& r : runs) {
      SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(r.ccode, r.from, r.to).toStdString());
      std::vector<std::pair<QString, QString>> expected;
      // The expected codes come from the same filter applied in C++, sorted by date then code to
      // match ORDER BY.
      for (const Line& l : stored)
        if (l.ccode == QLatin1String(r.ccode) && l.date >= QLatin1String(r.from) &&
            l.date < QLatin1String(r.to))
          expected.push_back({l.date, l.code});
      std::sort(expected.begin(), expected.end());
      QStringList want;
      for (const auto& e : expected) want << e.second;
      QStringList got;
      DbQuery q(sql, {QString::fromLatin1(r.ccode), QString::fromLatin1(r.from),
                      QString::fromLatin1(r.to)});
      while (q.next()) got << q.text(0);
      EXPECT_EQ(got, want);
    }
}

// A statement a caller keeps (a scratch table filled row by row) goes on
// running however many other texts the connection compiles between two of
// its runs, also after the connection has let go of its compiled statements
// to make room for new ones.
TEST_F(DatabaseTest, AKeptStatementStillRunsAfterManyOtherTexts) {
  // RepeatedWrite keeps one prepared insert across runs.
  RepeatedWrite write(QStringLiteral("INSERT INTO storehouse (code, name) VALUES (?, ?)"));
  write.run({901, QStringLiteral("창고901")});
  // 600 different statement texts are compiled between the kept statement's two runs.
  for (int i = 0; i < 600; ++i)
    ASSERT_EQ(GetSQLValue(QStringLiteral("SELECT %1").arg(i)).toInt(), i);
  write.run({902, QStringLiteral("창고902")});
  EXPECT_EQ(
      GetSQLValue(QStringLiteral("SELECT name FROM storehouse WHERE code = ?"), {902}).toString(),
      QStringLiteral("창고902"));
}

TEST_F(DatabaseTest, OpenConnectionReportsAMissingFile) {
  std::unique_ptr<db::Connection> conn;
  // OpenConnection returns false for a file that is not there.
  EXPECT_FALSE(OpenConnection(conn, dbsFolder() + QStringLiteral("/none.db"), QString()));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("오류"));
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("DB 연결 실패\r\n")));
  // A failed open must not create the file.
  EXPECT_FALSE(QFile::exists(dbsFolder() + QStringLiteral("/none.db")));
}

}  // namespace

namespace {

// Same fixture as DatabaseTest, used for RunUserAction.
class UserActionTest : public ProgramFolderTest {};

// A failure inside the action rolls every write of it back, and the box is
// shown once the transaction is gone: a second connection can write then.
TEST_F(UserActionTest, AFailedWriteRollsTheActionBackAndShowsOneBox) {
  const QVariant before = GetSQLValue(QStringLiteral("SELECT bigo FROM office WHERE code = 1"));
  int levelWhenShown = -1;
  // Records the transaction level at the moment each box is shown.
  seam.onBox = [&](const ScriptedSeam::Box&) { levelWhenShown = g_oMainConn->transactionLevel(); };
  // RunUserAction takes a procedure name, a module name and a body, and returns false when the
  // body throws.
  const bool done = RunUserAction(QStringLiteral("SaveRec"), QStringLiteral("modTest"), [] {
    // Failure::Throw makes the guard's failures throw, and the throw unwinds out of the body.
    DbTransaction tx(DbTransaction::Failure::Throw);
    ExecOrThrow(QStringLiteral("UPDATE office SET bigo = ? WHERE code = 1"), {QStringLiteral("x")});
    // Code 1 already exists in office, so this throws 3022 after the update has run, and the
    // update is rolled back.
    ExecOrThrow(QStringLiteral("INSERT INTO office (code, compname) VALUES (1, 'dup')"));
    tx.commit();
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT bigo FROM office WHERE code = 1")), before);
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_TRUE(seam.boxes[0].text.startsWith(QStringLiteral("Error 3022 (")));
  // The box ends with the procedure and module names passed to RunUserAction.
  EXPECT_TRUE(
      seam.boxes[0].text.endsWith(QStringLiteral("in procedure SaveRec of Module modTest")));
  // 0 at the time of the box shows the guard was destroyed, rolling back, before the box appeared.
  EXPECT_EQ(levelWhenShown, 0);
  EXPECT_EQ(g_oMainConn->transactionLevel(), 0);
}

TEST_F(UserActionTest, ACompletedActionCommitsAndShowsNothing) {
  // A body that returns normally gives true, its commit is kept and no box is shown.
  EXPECT_TRUE(RunUserAction(QStringLiteral("SaveRec"), QStringLiteral("modTest"), [] {
    DbTransaction tx(DbTransaction::Failure::Throw);
    EXPECT_EQ(ExecOrThrow(QStringLiteral("UPDATE office SET bigo = ? WHERE code = 1"),
                          {QStringLiteral("메모")}),
              1);
    tx.commit();
  }));
  EXPECT_EQ(GetSQLValue(QStringLiteral("SELECT bigo FROM office WHERE code = 1")).toString(),
            QStringLiteral("메모"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

}  // namespace
