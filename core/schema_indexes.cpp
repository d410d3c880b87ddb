/*
 * Finds the ix_ indexes that main.sql creates by matching its text, and creates on a live
 * connection those that are missing and whose table exists. AddSchemaIndexes reads the index and
 * table names from the engine's catalogue, for SQLite or PostgreSQL. It then runs each missing
 * statement, all in one transaction, and reports the names only after the commit.
 */
#include "core/schema_indexes.h"

#include <QRegularExpression>
#include <QSet>

#include "schema/schema.h"

namespace {

struct SchemaIndex {
  QString name;
  QString table;
  QString statement;
};

std::vector<SchemaIndex> schemaIndexes() {
  // One statement a line in main.sql; comment lines start with "--" and so
  // never match at a line's start.
  static const QRegularExpression re(QStringLiteral("^CREATE INDEX (ix_\\w+) ON (\\w+)[^;\\n]*;"),
                                     QRegularExpression::MultilineOption);
  std::vector<SchemaIndex> found;
  auto matches = re.globalMatch(QString::fromUtf8(schema::mainSql()));
  while (matches.hasNext()) {
    const auto m = matches.next();
    found.push_back({m.captured(1), m.captured(2), m.captured(0)});
  }
  return found;
}

bool indexFailure(const db::Error& err, QString* error) {
  if (error) *error = err.message;
  return false;
}

}  // namespace

QStringList SchemaIndexNames() {
  QStringList names;
  for (const SchemaIndex& index : schemaIndexes()) names << index.name;
  return names;
}

bool AddSchemaIndexes(db::Connection* conn, QStringList* added, QString* error) {
  if (added) added->clear();
  db::Error err;
  const QString present =
      conn->engine() == db::Engine::Sqlite
          ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")
          : QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()");
  const QString tables =
      conn->engine() == db::Engine::Sqlite
          ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
          : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()");
  // Every early return below comes before the commit.
  db::ScopedTransaction tx(conn);
  if (!tx.begin(error)) return false;
  QSet<QString> have;
  QSet<QString> tablesHeld;
  for (const auto& [sql, into] : {std::pair{present, &have}, std::pair{tables, &tablesHeld}}) {
    auto rows = conn->prepare(sql, &err);
    if (!rows) return indexFailure(err, error);
    db::Statement::StepResult step;
    while ((step = rows->step()) == db::Statement::StepResult::Row)
      into->insert(rows->value(0).toString());
    if (step == db::Statement::StepResult::Failed) return indexFailure(rows->error(), error);
  }
  QStringList made;
  for (const SchemaIndex& index : schemaIndexes()) {
    // A table added since the database was made is made, with its
    // indexes, when the program first needs it.
    if (have.contains(index.name) || !tablesHeld.contains(index.table)) continue;
    if (!conn->execScript(index.statement, &err)) return indexFailure(err, error);
    made << index.name;
  }
  if (!tx.commit(error)) return false;
  // `added` is filled only after the commit; on failure it stays as cleared above.
  if (added) *added = made;
  return true;
}
