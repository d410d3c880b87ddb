#include <gtest/gtest.h>

#include "core/database.h"
#include "core/schema_indexes.h"
#include "core/session.h"
#include "program_fixture.h"
#include "test_database.h"

namespace {

class SchemaIndexesTest : public ProgramFolderTest {
 protected:
  // The indexes the engine's own catalogue lists for the main database.
  static QStringList indexesHeld() {
    const QString sql =
        TestOnServer()
            ? QStringLiteral(
                  "SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"
                  " ORDER BY indexname")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    return JoinRows(sql).split(QLatin1Char(','));
  }
  static QStringList missing() {
    const QStringList held = indexesHeld();
    QStringList names;
    for (const QString& name : SchemaIndexNames())
      if (!held.contains(name)) names << name;
    return names;
  }
};

TEST_F(SchemaIndexesTest, AnOlderDatabaseGetsTheIndexesItLacksOnce) {
  ASSERT_TRUE(missing().isEmpty()) << missing().join(' ').toStdString();
  // A database made before these existed; one of them is partial.
  const QStringList older{QStringLiteral("ix_sale_dealdate"),
                          QStringLiteral("ix_sale_samples_date"),
                          QStringLiteral("ix_cashbook_ocode_date")};
  for (const QString& name : older) ExecuteSQL(QStringLiteral("DROP INDEX ") + name);
  ASSERT_EQ(missing(), older);

  QStringList added;
  QString error;
  ASSERT_TRUE(AddSchemaIndexes(g_oMainConn.get(), &added, &error)) << error.toStdString();
  EXPECT_EQ(added, older);
  EXPECT_TRUE(missing().isEmpty()) << missing().join(' ').toStdString();

  // Asked again, nothing is missing and nothing is made.
  ASSERT_TRUE(AddSchemaIndexes(g_oMainConn.get(), &added, &error)) << error.toStdString();
  EXPECT_TRUE(added.isEmpty()) << added.join(' ').toStdString();
}

// A database made before the records of the last costing run has no table
// for their index: the first costing run makes both.
TEST_F(SchemaIndexesTest, AnIndexOfATableTheDatabaseLacksIsLeftToTheProgram) {
  ExecuteSQL(QStringLiteral("DROP TABLE cost_lastrun"));
  ExecuteSQL(QStringLiteral("DROP INDEX ix_sale_dealdate"));
  QStringList added;
  QString error;
  ASSERT_TRUE(AddSchemaIndexes(g_oMainConn.get(), &added, &error)) << error.toStdString();
  EXPECT_EQ(added, QStringList{QStringLiteral("ix_sale_dealdate")});
  EXPECT_EQ(missing(), QStringList{QStringLiteral("ix_cost_lastrun_pcode")});
}

TEST_F(SchemaIndexesTest, AFailureAddsNothing) {
  const QStringList older{QStringLiteral("ix_sale_dealdate"),
                          QStringLiteral("ix_cashbook_ocode_date")};
  for (const QString& name : older) ExecuteSQL(QStringLiteral("DROP INDEX ") + name);
  // A table of the same name as the second index stands in its way.
  ExecuteSQL(QStringLiteral("CREATE TABLE ix_cashbook_ocode_date (x INTEGER)"));
  QStringList added{QStringLiteral("left over")};
  QString error;
  EXPECT_FALSE(AddSchemaIndexes(g_oMainConn.get(), &added, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(added.isEmpty());
  EXPECT_EQ(missing(), older);
  // No transaction was left open.
  db::Error err;
  ASSERT_TRUE(g_oMainConn->begin(&err)) << err.message.toStdString();
  EXPECT_TRUE(g_oMainConn->rollback(&err)) << err.message.toStdString();
}

}  // namespace
