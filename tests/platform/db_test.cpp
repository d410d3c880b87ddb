/*
 * Exercises the SQLite connection through prepare, bindAll, step and value. Each SqliteTest opens
 * a newly created file in its own temporary folder, and the cases check how values bind and come
 * back, how engine errors are classified, row keys and counts, and how compiled statements are
 * kept and reused. SqliteOpen checks refusals without the fixture.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db.h"

namespace {

class SqliteTest : public ::testing::Test {
 protected:
  // The file does not exist yet, so create must be set; a fatal failure here stops the test before
  // its body reads conn.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    db::OpenOptions options;
    options.create = true;
    conn = db::openSqlite(dir.filePath(QStringLiteral("t.db")), options, &error);
    ASSERT_TRUE(conn) << error.message.toStdString();
  }

  // Gives column 0 of the first row; with no row it gives the text <no row>, so the caller's
  // comparison fails instead of touching a missing statement.
  QVariant scalar(const QString& sql) {
    auto st = conn->prepare(sql, &error);
    EXPECT_TRUE(st) << error.message.toStdString();
    if (!st || st->step() != db::Statement::StepResult::Row)
      return QVariant(QStringLiteral("<no row>"));
    return st->value(0);
  }

  // Declared before conn, so conn is destroyed first and its file is closed before the folder is
  // removed.
  QTemporaryDir dir;
  db::Error error;
  std::unique_ptr<db::Connection> conn;
};

TEST_F(SqliteTest, ConnectionEnforcesForeignKeys) {
  EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
}

TEST_F(SqliteTest, NullTextBindsAsEmptyTextAndInvalidVariantAsNull) {
  ASSERT_TRUE(conn->execScript(
      QStringLiteral("CREATE TABLE t (a TEXT NOT NULL DEFAULT '', b TEXT)"), &error));
  auto ins = conn->prepare(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), &error);
  ASSERT_TRUE(ins);
  // A null QString binds as empty text, which the NOT NULL column accepts; only the invalid
  // QVariant becomes SQL NULL and reads back invalid.
  ASSERT_TRUE(ins->bindAll({QString(), QVariant()}));
  ASSERT_EQ(ins->step(), db::Statement::StepResult::Done);
  EXPECT_EQ(scalar(QStringLiteral("SELECT a = '' FROM t")).toInt(), 1);
  EXPECT_FALSE(scalar(QStringLiteral("SELECT b FROM t")).isValid());
}

TEST_F(SqliteTest, ValuesComeBackWithTheirStoredTypes) {
  auto st = conn->prepare(QStringLiteral("SELECT ?, ?, ?, ?"), &error);
  ASSERT_TRUE(st);
  ASSERT_TRUE(st->bindAll({42, 2.5, QStringLiteral("한글 '따옴표'"), true}));
  ASSERT_EQ(st->step(), db::Statement::StepResult::Row);
  EXPECT_EQ(st->value(0).typeId(), QMetaType::LongLong);
  EXPECT_EQ(st->value(0).toInt(), 42);
  EXPECT_EQ(st->value(1).typeId(), QMetaType::Double);
  EXPECT_DOUBLE_EQ(st->value(1).toDouble(), 2.5);
  EXPECT_EQ(st->value(2).toString(), QStringLiteral("한글 '따옴표'"));
  EXPECT_EQ(st->value(3).toInt(), 1);
}

TEST_F(SqliteTest, EngineErrorsAreClassified) {
  ASSERT_TRUE(conn->execScript(
      QStringLiteral(
          "CREATE TABLE m (code TEXT PRIMARY KEY, name TEXT NOT NULL);"
          "CREATE TABLE d (code TEXT NOT NULL REFERENCES m (code) ON DELETE CASCADE, seq INTEGER);"
          "INSERT INTO m VALUES ('A', 'x');"),
      &error));
  struct Case {
    const char* sql;
    db::ErrorKind kind;
  } cases[] = {
      {"SELEC 1", db::ErrorKind::Query},
      {"SELECT nope FROM m", db::ErrorKind::Query},
      {"SELECT * FROM nowhere", db::ErrorKind::Query},
      {"INSERT INTO m VALUES ('A', 'y')", db::ErrorKind::Unique},
      {"INSERT INTO m (code) VALUES ('B')", db::ErrorKind::NotNull},
      {"INSERT INTO d VALUES ('Z', 1)", db::ErrorKind::ForeignKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    db::Error e;
    auto st = conn->prepare(QString::fromUtf8(c.sql), &e);
    // An error may appear at prepare, which fills e, or only at step, where the statement's own
    // error is taken; either way it must carry the kind and a message.
    if (st) {
      EXPECT_EQ(st->step(), db::Statement::StepResult::Failed);
      e = st->error();
    }
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_FALSE(e.message.isEmpty());
  }
}

TEST_F(SqliteTest, LastInsertKeyAndChanges) {
  ASSERT_TRUE(conn->execScript(
      QStringLiteral("CREATE TABLE a (k INTEGER PRIMARY KEY AUTOINCREMENT, v TEXT);"
                     "INSERT INTO a (v) VALUES ('x'); INSERT INTO a (v) VALUES ('y');"),
      &error));
  // Keys 1 and 2 went to the two inserts; changes counts the rows of the last statement, here both
  // rows the UPDATE touched.
  EXPECT_EQ(conn->lastInsertKey(), 2);
  ASSERT_TRUE(conn->execScript(QStringLiteral("UPDATE a SET v = 'z'"), &error));
  EXPECT_EQ(conn->changes(), 2);
}

// Compiled statements are kept and reused; one still being read is not
// handed out again, and a text bound to a statement stays valid until it
// has run, whatever the caller does with its own copy.
TEST_F(SqliteTest, AStatementRunsAgainInsideItsOwnLoopAndKeepsItsBoundTexts) {
  ASSERT_TRUE(conn->execScript(QStringLiteral("CREATE TABLE a (k INTEGER, v TEXT);"
                                              "INSERT INTO a VALUES (1, 'x'), (2, 'y');"),
                               &error));
  const QString sql = QStringLiteral("SELECT k FROM a WHERE k >= ? AND v <> ? ORDER BY k");
  int pairs = 0;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass takes the kept statements
    auto outer = conn->prepare(sql, &error);
    ASSERT_TRUE(outer);
    {
      QString none = QStringLiteral("none");
      // Outer rows need k >= 1 and v <> 'none', so both 1 and 2 qualify; had the binding followed
      // the copy to 'x', only 2 would come.
      ASSERT_TRUE(outer->bindAll({1, none}));
      none = QStringLiteral("x");  // the caller's copy changes; the binding does not
    }
    while (outer->step() == db::Statement::StepResult::Row) {
      // The outer statement is still being read, so this must be another statement; handing out
      // the same one would reset the outer loop.
      auto inner = conn->prepare(sql, &error);
      ASSERT_TRUE(inner && inner->bindAll({outer->value(0), QStringLiteral("none")}));
      while (inner->step() == db::Statement::StepResult::Row) ++pairs;
    }
  }
  // Outer 1 pairs with inner 1 and 2, outer 2 with inner 2: three pairs a pass, six over both
  // passes.
  EXPECT_EQ(pairs, 6);
}

// A kept statement is found by its text, wherever the caller's text lies:
// the same characters with fewer of them are another statement, and a text
// kept before the cache was emptied compiles again.
TEST_F(SqliteTest, KeptStatementsAreFoundByTheirWholeText) {
  const QString both = QStringLiteral("SELECT 2 UNION ALL SELECT 3 ORDER BY 1 DESC");
  // first points into both's characters without a copy, so only a lookup by the whole text, length
  // included, tells the two apart and gives 2 rather than 3.
  const QString first = QString::fromRawData(both.constData(), 8);  // "SELECT 2"
  EXPECT_EQ(scalar(both).toInt(), 3);
  EXPECT_EQ(scalar(first).toInt(), 2);
  EXPECT_EQ(scalar(both).toInt(), 3);
  // The same text built again, elsewhere.
  EXPECT_EQ(scalar(QStringLiteral("SELECT 2 UNION ALL SELECT %1 ORDER BY 1 DESC").arg(3)).toInt(),
            3);
  // More texts than the cache keeps: the first ones are dropped.
  for (int i = 0; i < 300; ++i) EXPECT_EQ(scalar(QStringLiteral("SELECT %1").arg(i)).toInt(), i);
  // After 300 other texts these two compile again and still give their own values.
  EXPECT_EQ(scalar(first).toInt(), 2);
  EXPECT_EQ(scalar(both).toInt(), 3);
}

TEST(SqliteOpen, MissingFileWithoutCreateAndNonDatabaseFileAreRefused) {
  QTemporaryDir dir;
  db::Error e;
  EXPECT_FALSE(db::openSqlite(dir.filePath(QStringLiteral("missing.db")), {}, &e));
  EXPECT_EQ(e.kind, db::ErrorKind::Io);

  // 4096 bytes of 'x' are not a database, so opening refuses the file with the same Io kind as the
  // missing one.
  QFile junk(dir.filePath(QStringLiteral("junk.db")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  EXPECT_FALSE(db::openSqlite(junk.fileName(), {}, &e));
  EXPECT_EQ(e.kind, db::ErrorKind::Io);
}

}  // namespace
