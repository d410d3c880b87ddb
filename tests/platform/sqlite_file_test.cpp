#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/db.h"
#include "platform/sqlite_file.h"
#include "platform/stored_text.h"

namespace {

class SqliteFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  void TearDown() override { db::setNetworkFileSystemCheck({}); }

  QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

  std::unique_ptr<db::Connection> open(const QString& file, bool create = false) {
    db::OpenOptions options;
    options.create = create;
    return db::openSqlite(file, options, &error);
  }

  // A database in the given mode with one table, closed again.
  void make(const QString& file, db::JournalMode mode) {
    auto conn = open(file, true);
    ASSERT_TRUE(conn) << error.message.toStdString();
    ASSERT_TRUE(conn->execScript(QStringLiteral("CREATE TABLE t (a TEXT)"), &error));
    ASSERT_TRUE(db::setJournalMode(conn.get(), mode, &error)) << error.message.toStdString();
  }

  QTemporaryDir dir;
  db::Error error;
};

TEST_F(SqliteFileTest, EachFileKeepsTheJournalModeItWasMadeWith) {
  for (const db::JournalMode mode : {db::JournalMode::Rollback, db::JournalMode::Wal}) {
    const QString file = path(mode == db::JournalMode::Wal ? "wal.db" : "rollback.db");
    make(file, mode);
    EXPECT_EQ(db::readSqliteHeader(file).journal, mode);
    // Opening and writing on this PC leaves the file's mode as it is.
    auto conn = open(file);
    ASSERT_TRUE(conn);
    EXPECT_EQ(db::journalMode(conn.get()), mode);
    ASSERT_TRUE(conn->execScript(QStringLiteral("INSERT INTO t VALUES ('x')"), &error));
    conn.reset();
    EXPECT_EQ(db::readSqliteHeader(file).journal, mode);
  }
}

TEST_F(SqliteFileTest, AWalFileInANetworkFolderIsRefusedAndARollbackFileOpens) {
  make(path("wal.db"), db::JournalMode::Wal);
  make(path("rollback.db"), db::JournalMode::Rollback);
  db::setNetworkFileSystemCheck([](const QString&) { return true; });

  EXPECT_FALSE(open(path("wal.db")));
  EXPECT_EQ(error.kind, db::ErrorKind::Io);
  auto conn = open(path("rollback.db"));
  ASSERT_TRUE(conn);
  EXPECT_EQ(db::journalMode(conn.get()), db::JournalMode::Rollback);
  // Nor can WAL be chosen there.
  EXPECT_FALSE(db::setJournalMode(conn.get(), db::JournalMode::Wal, &error));
  EXPECT_EQ(db::journalMode(conn.get()), db::JournalMode::Rollback);
}

TEST_F(SqliteFileTest, TheHeaderTellsAForeignOrShortFile) {
  make(path("ok.db"), db::JournalMode::Rollback);
  const db::SqliteFileHeader ok = db::readSqliteHeader(path("ok.db"));
  EXPECT_TRUE(ok.isSqlite);
  EXPECT_GT(ok.pageSize, 0);
  EXPECT_EQ(ok.pageCount * ok.pageSize, QFile(path("ok.db")).size());

  QFile text(path("text.db"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray(200, 'x'));
  text.close();
  EXPECT_FALSE(db::readSqliteHeader(path("text.db")).isSqlite);
  EXPECT_FALSE(db::readSqliteHeader(path("missing.db")).isSqlite);
}

TEST(StoredText, BytesThatAreNotUtf8SurviveAReadAndAWrite) {
  const QByteArray cases[] = {
      QByteArray("plain"),
      QByteArray("\xea\xb0\x80\xeb\x82\x98"),        // valid Korean
      QByteArray("\xb0\xa1\xb3\xaa"),                // CP949 "가나"
      QByteArray("ab\xea\xb0"),                      // a character cut short
      QByteArray("\xc0\x80 \xed\xa0\x80 \xf5\x80"),  // overlong, surrogate, past U+10FFFF
      QByteArray("\xf0\x9f\x98\x80\xff"),            // a valid pair, then a stray byte
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().toStdString());
    const QString text = decodeStoredText(bytes.constData(), bytes.size());
    EXPECT_EQ(encodeStoredText(text), bytes);
  }
  EXPECT_EQ(decodeStoredText("\xea\xb0\x80", 3), QStringLiteral("가"));
}

TEST_F(SqliteFileTest, AStoredValueWithStrayBytesIsWrittenBackUnchanged) {
  auto conn = open(path("t.db"), true);
  ASSERT_TRUE(conn);
  ASSERT_TRUE(
      conn->execScript(QStringLiteral("CREATE TABLE t (a TEXT, b TEXT);"
                                      "INSERT INTO t VALUES (CAST(X'B0A1B3AA' AS TEXT), 'old');"),
                       &error));
  auto read = conn->prepare(QStringLiteral("SELECT a FROM t"), &error);
  ASSERT_EQ(read->step(), db::Statement::StepResult::Row);
  const QVariant a = read->value(0);
  read.reset();
  // A save that writes every field of the record back.
  auto write = conn->prepare(QStringLiteral("UPDATE t SET a = ?, b = ?"), &error);
  ASSERT_TRUE(write->bind(1, a) && write->bind(2, QStringLiteral("new")));
  ASSERT_EQ(write->step(), db::Statement::StepResult::Done);
  write.reset();
  auto check = conn->prepare(QStringLiteral("SELECT hex(a), b FROM t"), &error);
  ASSERT_EQ(check->step(), db::Statement::StepResult::Row);
  EXPECT_EQ(check->value(0).toString(), QStringLiteral("B0A1B3AA"));
  EXPECT_EQ(check->value(1).toString(), QStringLiteral("new"));
}

}  // namespace
