#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "platform/db.h"
#include "platform/sqlite_file.h"
#include "platform/sqlite_log.h"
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

// A database in WAL mode written commit after commit, one row of about a
// page each, as a day of typing writes it. The log's copy back into the file
// runs beside the commits; these look at what it must keep whatever its
// timing: every committed row there after a close, after a crash and after a
// close in the middle of a copy, and a log that does not grow without end.
class SqliteLogTest : public SqliteFileTest {
 protected:
  void SetUp() override {
    SqliteFileTest::SetUp();
    file = path("log.db");
    make(file, db::JournalMode::Wal);
    conn = open(file);
    ASSERT_TRUE(conn);
    // Each commit appended to the log without waiting for the disk: the
    // rows and the log's length are the same either way, and this is quick.
    ASSERT_TRUE(conn->execScript(QStringLiteral("PRAGMA synchronous = NORMAL"), &error));
  }

  // Rows `from` to `to` - 1, one commit each.
  void commitRows(int from, int to) {
    auto insert = conn->prepare(QStringLiteral("INSERT INTO t VALUES (?)"), &error);
    ASSERT_TRUE(insert);
    for (int i = from; i < to; ++i) {
      ASSERT_TRUE(conn->begin(&error));
      insert->reset();
      ASSERT_TRUE(insert->bind(1, QString::number(i).leftJustified(3000, QLatin1Char('.'))));
      ASSERT_EQ(insert->step(), db::Statement::StepResult::Done);
      ASSERT_TRUE(conn->commit(&error)) << error.message.toStdString();
    }
  }

  // The rows a database holds and whether it is whole.
  static std::pair<qint64, QString> rowsAndCheck(db::Connection* c) {
    db::Error e;
    auto count = c->prepare(QStringLiteral("SELECT count(*) FROM t"), &e);
    auto check = c->prepare(QStringLiteral("PRAGMA integrity_check"), &e);
    if (!count || !check || count->step() != db::Statement::StepResult::Row ||
        check->step() != db::Statement::StepResult::Row)
      return {-1, e.message};
    return {count->value(0).toLongLong(), check->value(0).toString()};
  }

  // The pages the log file has room for (it is reused, not shrunk, once
  // copied back, so this is the most it has held).
  qint64 logPages() const {
    const qint64 size = QFileInfo(file + QStringLiteral("-wal")).size();
    const qint64 pageSize = db::readSqliteHeader(file).pageSize;
    return size <= 32 ? 0 : (size - 32) / (pageSize + 24);
  }

  QString file;
  std::unique_ptr<db::Connection> conn;
};

TEST_F(SqliteLogTest, EveryCommittedRowSurvivesACrashAndAClose) {
  commitRows(0, 6000);
  // The files as a crash in the middle of the work leaves them, a copy of
  // the log perhaps under way.
  ASSERT_TRUE(QFile::copy(file, path("crash.db")));
  ASSERT_TRUE(QFile::copy(file + QStringLiteral("-wal"), path("crash.db-wal")));
  commitRows(6000, 12000);
  conn.reset();
  // The last connection's close leaves the whole database in the file.
  EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));

  auto crashed = open(path("crash.db"));
  ASSERT_TRUE(crashed) << error.message.toStdString();
  EXPECT_EQ(rowsAndCheck(crashed.get()), std::make_pair(qint64(6000), QStringLiteral("ok")));
  auto reopened = open(file);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(rowsAndCheck(reopened.get()), std::make_pair(qint64(12000), QStringLiteral("ok")));
}

TEST_F(SqliteLogTest, TheLogStaysBoundedOverManyCommits) {
  // Without a copy back the log would hold every one of these pages.
  commitRows(0, 25000);
  // SQLite copies at 1 000 pages; the commit itself copies a log ten times
  // that long, which only the commits a copy under way lets through pass.
  EXPECT_LT(logPages(), 12000);
  EXPECT_GT(logPages(), 0);
}

TEST_F(SqliteLogTest, ALogPastTheMarkIsCopiedWithoutAnotherCommit) {
  const qint64 before = QFileInfo(file).size();
  commitRows(0, 1500);
  // Nothing else runs on the connection: whatever reaches the file now is
  // the copy the commits asked for, at least the hundreds of pages of rows
  // the log held when it passed the mark.
  const qint64 copied = before * 100;
  QDeadlineTimer deadline(60000);
  while (QFileInfo(file).size() < copied && !deadline.hasExpired()) QThread::msleep(10);
  EXPECT_GE(QFileInfo(file).size(), copied);
  conn.reset();
  auto reopened = open(file);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(rowsAndCheck(reopened.get()), std::make_pair(qint64(1500), QStringLiteral("ok")));
}

TEST_F(SqliteLogTest, ClosingWhileTheLogIsCopiedLosesNothing) {
  int rows = 0;
  for (int round = 0; round < 5; ++round) {
    if (!conn) {
      conn = open(file);
      ASSERT_TRUE(conn);
      ASSERT_TRUE(conn->execScript(QStringLiteral("PRAGMA synchronous = NORMAL"), &error));
    }
    // Past the mark and closed at once: the copy it asked for is under way
    // or about to start.
    commitRows(rows, rows + 1100);
    rows += 1100;
    conn.reset();
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal")));
    auto reopened = open(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(rowsAndCheck(reopened.get()), std::make_pair(qint64(rows), QStringLiteral("ok")));
  }
}

TEST_F(SqliteLogTest, WaitingForTheCopyFindsTheLogInTheFile) {
  // Up to the commit that takes the log past the mark, and the wait right
  // after it: the copy that commit asked for has most likely not begun.
  int rows = 0;
  while (db::logCopies(conn.get()).asked == 0 && rows < 3000) {
    commitRows(rows, rows + 1);
    ++rows;
  }
  ASSERT_EQ(db::logCopies(conn.get()).asked, 1);
  ASSERT_TRUE(db::waitForLogCopies(conn.get(), 60000));
  const db::LogCopies copies = db::logCopies(conn.get());
  EXPECT_FALSE(copies.underWay());
  EXPECT_EQ(copies.begun, 1);
  EXPECT_EQ(copies.ended, 1);
  EXPECT_GE(copies.pages, 1000);
  // Without looking again: every row of about 3 000 bytes committed before
  // the ask is in the file as soon as the wait is over.
  EXPECT_GE(QFileInfo(file).size(), qint64(rows) * 3000);
}

TEST_F(SqliteLogTest, AConnectionWithoutCopiesIsNeverWaitedFor) {
  commitRows(0, 1100);
  const struct {
    const char* what;
    std::function<std::unique_ptr<db::Connection>()> open;
    bool copiesSeen;
  } cases[] = {
      {"a memory database",
       [] {
         db::Error e;
         db::OpenOptions options;
         options.create = true;
         return db::openSqlite(QStringLiteral(":memory:"), options, &e);
       },
       false},
      {"a file opened for reading",
       [this] {
         db::OpenOptions options;
         options.readOnly = true;
         return db::openSqlite(file, options, &error);
       },
       false},
      // Its close finished the copy it had asked for.
      {"a connection closed after asking for a copy",
       [this] {
         conn->close();
         return std::move(conn);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto tried = c.open();
    ASSERT_TRUE(tried);
    EXPECT_TRUE(db::waitForLogCopies(tried.get(), 0));
    EXPECT_EQ(db::logCopies(tried.get()).asked > 0, c.copiesSeen);
  }
  // A memory database has no file to make ("./": a name starting with ':'
  // is one of Qt's resources).
  EXPECT_FALSE(QFile::exists(QStringLiteral("./:memory:")));
}

}  // namespace
