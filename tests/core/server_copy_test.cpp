#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "core/database.h"
#include "core/program_folder.h"
#include "core/server_db.h"
#include "program_fixture.h"
#include "schema/schema.h"
#include "test_database.h"

namespace {

// Moving a business from its SQLite file to a server database.
class ServerCopyTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    if (!TestOnServer()) GTEST_SKIP() << "needs the test server (BELMOOR_TEST_DB=postgres)";
    ProgramFolderTest::SetUp();
    QString error;
    target = CreateEmptyTestServerDatabase(&error);
    ASSERT_FALSE(target.isEmpty()) << error.toStdString();
    db::Error err;
    server = db::openPostgres(TestServer(target), db::OpenOptions{}, &err);
    ASSERT_TRUE(server) << err.message.toStdString();
  }
  void TearDown() override {
    if (!TestOnServer()) return;
    server.reset();
    DropTestServerDatabase(target);
    ProgramFolderTest::TearDown();
  }

  // The sample business with three rows added to every table: keys and
  // numbers of every kind, Korean text with quotes, fractions.
  std::unique_ptr<db::Connection> populatedFile() {
    const QString path = dir->filePath(QStringLiteral("business.db"));
    QString error;
    EXPECT_TRUE(BuildDatabaseFile(
        path, {QString::fromUtf8(schema::mainSql()), QString::fromUtf8(schema::sampleSql())},
        &error))
        << error.toStdString();
    db::Error err;
    auto file = db::openSqlite(path, db::OpenOptions{}, &err);
    EXPECT_TRUE(file) << err.message.toStdString();
    for (const QString& table : MainTables()) {
      QStringList columns, types;
      auto info = file->prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table), &err);
      while (info->step() == db::Statement::StepResult::Row) {
        columns << info->value(1).toString();
        types << info->value(2).toString();
      }
      const QString insert =
          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, columns.join(QStringLiteral(", ")),
                   QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
      for (int i = 101; i <= 103; ++i) {
        QVariantList values;
        for (const QString& type : types) {
          if (type == QLatin1String("INTEGER"))
            values << i;
          else if (type.startsWith(QLatin1String("DOUBLE")))
            values << i + 0.1 * (i - 100);
          else
            values << QStringLiteral("값'%1\"").arg(i);
        }
        auto stmt = file->prepare(insert, &err);
        EXPECT_TRUE(stmt && stmt->bindAll(values) &&
                    stmt->step() == db::Statement::StepResult::Done)
            << table.toStdString() << ": "
            << (stmt ? stmt->error().message : err.message).toStdString();
      }
    }
    // An order number given and deleted is never given again, also after the move.
    EXPECT_TRUE(file->execScript(QStringLiteral("DELETE FROM ordbook_m WHERE ordno = 103"), &err))
        << err.message.toStdString();
    return file;
  }

  // Every row of a table in one order on both engines (the server database
  // sorts text byte by byte, as SQLite does).
  static QList<QVariantList> rows(db::Connection* conn, const QString& table) {
    db::Error err;
    auto count = conn->prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table), &err);
    const int columns = count ? count->columnCount() : 0;
    QStringList order;
    for (int c = 1; c <= columns; ++c) order << QString::number(c);
    auto stmt = conn->prepare(
        QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(QLatin1Char(','))),
        &err);
    QList<QVariantList> result;
    while (stmt && stmt->step() == db::Statement::StepResult::Row) {
      QVariantList row;
      for (int c = 0; c < columns; ++c) row << stmt->value(c);
      result << row;
    }
    return result;
  }

  QString target;
  std::unique_ptr<db::Connection> server;
};

bool sameValue(const QVariant& a, const QVariant& b) {
  if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
    return a.typeId() == b.typeId() && a.toString() == b.toString();
  return a.isValid() == b.isValid() && a.toDouble() == b.toDouble();
}

TEST_F(ServerCopyTest, ACopiedBusinessReadsBackEqualTableByTable) {
  auto file = populatedFile();
  ASSERT_TRUE(file);
  QStringList counts;
  QString error;
  ASSERT_TRUE(CopyToServer(file.get(), server.get(), &counts, nullptr, &error))
      << error.toStdString();

  const QStringList tables = MainTables();
  ASSERT_EQ(tables.size(), 46);
  EXPECT_EQ(counts.size(), 46);
  for (const QString& table : tables) {
    SCOPED_TRACE(table.toStdString());
    const auto source = rows(file.get(), table);
    const auto copied = rows(server.get(), table);
    ASSERT_EQ(source.size(), copied.size());
    EXPECT_GE(source.size(), 2);
    for (int r = 0; r < source.size(); ++r) {
      ASSERT_EQ(source[r].size(), copied[r].size());
      for (int c = 0; c < source[r].size(); ++c)
        EXPECT_TRUE(sameValue(source[r][c], copied[r][c]))
            << "row " << r << " column " << c << ": " << source[r][c].toString().toStdString()
            << " / " << copied[r][c].toString().toStdString();
    }
  }

  // The identity counters came along: the next order gets 104, not 103.
  db::Error err;
  auto next = server->prepare(QStringLiteral("INSERT INTO ordbook_m (part, ocode, ccode, orddate) "
                                             "VALUES (1, 1, 'C', '2026-01-01') RETURNING ordno"),
                              &err);
  ASSERT_TRUE(next) << err.message.toStdString();
  ASSERT_EQ(next->step(), db::Statement::StepResult::Row);
  EXPECT_EQ(next->value(0).toInt(), 104);
}

// A file made before the counter's deals had their table copies whole; the
// server gets the table empty, as the program would make it at first use.
TEST_F(ServerCopyTest, AFileWithoutATableAddedSinceCopiesAndTheTableArrivesEmpty) {
  auto file = populatedFile();
  ASSERT_TRUE(file);
  db::Error err;
  ASSERT_TRUE(file->execScript(QStringLiteral("DROP TABLE posdeal"), &err))
      << err.message.toStdString();
  QStringList counts;
  QString error;
  ASSERT_TRUE(CopyToServer(file.get(), server.get(), &counts, nullptr, &error))
      << error.toStdString();
  EXPECT_TRUE(counts.contains(QStringLiteral("posdeal 0"))) << counts.join(' ').toStdString();
  EXPECT_TRUE(counts.contains(QStringLiteral("office 4"))) << counts.join(' ').toStdString();
  EXPECT_TRUE(rows(server.get(), QStringLiteral("posdeal")).isEmpty());
}

TEST_F(ServerCopyTest, ATargetThatIsNotEmptyIsRefusedAndKeepsWhatItHeld) {
  auto file = populatedFile();
  ASSERT_TRUE(file);
  QString error;
  ASSERT_TRUE(PrepareServerDatabase(server.get(), true, &error)) << error.toStdString();
  EXPECT_FALSE(CopyToServer(file.get(), server.get(), nullptr, nullptr, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("비어 있지 않습니다"))) << error.toStdString();
  EXPECT_EQ(rows(server.get(), QStringLiteral("office")).size(), 1);
  EXPECT_EQ(server->transactionLevel(), 0);
}

// A failure half-way leaves the target as empty as it was.
TEST_F(ServerCopyTest, ACopyThatFailsLeavesTheTargetEmpty) {
  auto file = populatedFile();
  ASSERT_TRUE(file);
  db::Error err;
  // A text where the server keeps a number: SQLite took it, the server won't.
  ASSERT_TRUE(file->execScript(
      QStringLiteral("UPDATE storehouse SET hidden = 'x' WHERE code = 102"), &err));
  QString error;
  EXPECT_FALSE(CopyToServer(file.get(), server.get(), nullptr, nullptr, &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("storehouse: "))) << error.toStdString();
  EXPECT_TRUE(TableNames(server.get()).isEmpty());
}

// Texts the server cannot hold as they are (bytes of an older program's
// code page, a NUL) and a number that is no number would arrive changed:
// the copy names each of them and moves nothing.
TEST_F(ServerCopyTest, ValuesThatWouldArriveChangedAreListedAndNothingIsMoved) {
  auto file = populatedFile();
  ASSERT_TRUE(file);
  db::Error err;
  ASSERT_TRUE(file->execScript(
      QStringLiteral(
          // "한글" in the Korean code page, not UTF-8.
          "UPDATE customer SET compname = CAST(X'C7D1B1DB' AS TEXT) WHERE code = '값''101\"';"
          "UPDATE office SET bigo = CAST(X'61620063' AS TEXT) WHERE code = 102;"
          "UPDATE invn_real SET qnt = -9e999 WHERE pcode = '값''103\"';"
          // Finite, but past the largest number the program binds.
          "UPDATE customer SET curn_baln_sale = 1e13 WHERE code = '값''101\"';"),
      &err))
      << err.message.toStdString();
  QStringList counts;
  QStringList uncarried;
  QString error;
  EXPECT_FALSE(CopyToServer(file.get(), server.get(), &counts, &uncarried, &error));
  EXPECT_EQ(uncarried,
            (QStringList{
                QStringLiteral("office (code=102) bigo: NUL 문자가 든 글자"),
                QStringLiteral("customer (code=값'101\") compname: UTF-8이 아닌 바이트가 든 글자"),
                QStringLiteral("customer (code=값'101\") curn_baln_sale: 크기가 999,999,999,999를 "
                               "넘는 숫자는 저장할 수 없습니다."),
                QStringLiteral("invn_real (ocode=103, scode=103, pcode=값'103\") qnt: 숫자가 아닌 "
                               "값(무한대)"),
            }));
  EXPECT_TRUE(error.contains(QStringLiteral("4개"))) << error.toStdString();
  EXPECT_TRUE(counts.isEmpty());
  EXPECT_TRUE(TableNames(server.get()).isEmpty());
  EXPECT_EQ(server->transactionLevel(), 0);
}

}  // namespace
