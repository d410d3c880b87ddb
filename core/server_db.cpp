/*
 * Moves the program's data to a PostgreSQL server. The schema text is derived from main.sql, with
 * each AUTOINCREMENT key rewritten as an identity column plus a trigger. CopyToServer checks that
 * the target is empty and byte-collated, scans the SQLite file for values the server cannot take,
 * and only then runs one server transaction. Inside it, it creates the schema, copies the tables
 * in batches, sets each identity sequence and compares row counts. The file also reads and writes
 * the server connection settings and labels the main database for display.
 */
#include "core/server_db.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "core/session.h"
#include "core/settings_table.h"
#include "platform/stored_text.h"
#include "schema/schema.h"

namespace {

struct IdentityKey {
  QString table;
  QString column;
};

// The statement text of main.sql without its comment lines.
QString withoutComments(const QString& sql) {
  QStringList kept;
  for (const QString& line : sql.split(QLatin1Char('\n')))
    if (!line.trimmed().startsWith(QLatin1String("--"))) kept << line;
  return kept.join(QLatin1Char('\n'));
}

const QRegularExpression& createTable() {
  // The lazy .*? stops at the first newline followed by ");", so a table's body ends at a line
  // holding only that. Group 1 is the name, group 2 the column text.
  static const QRegularExpression re(QStringLiteral("CREATE TABLE (\\w+) \\((.*?)\\n\\);"),
                                     QRegularExpression::DotMatchesEverythingOption);
  return re;
}

const QRegularExpression& identityColumn() {
  // Only a column spelled exactly like "id INTEGER PRIMARY KEY AUTOINCREMENT" counts, giving key
  // column id.
  static const QRegularExpression re(QStringLiteral("(\\w+) INTEGER PRIMARY KEY AUTOINCREMENT"));
  return re;
}

QList<IdentityKey> identityKeys() {
  QList<IdentityKey> keys;
  const QString sql = withoutComments(QString::fromUtf8(schema::mainSql()));
  auto tables = createTable().globalMatch(sql);
  while (tables.hasNext()) {
    const auto table = tables.next();
    const auto column = identityColumn().match(table.captured(2));
    if (column.hasMatch()) keys.append({table.captured(1), column.captured(1)});
  }
  return keys;
}

QString sequenceOf(const IdentityKey& key) {
  // The name PostgreSQL gives the sequence of an identity column.
  return key.table + QLatin1Char('_') + key.column + QStringLiteral("_seq");
}

// SQLite's AUTOINCREMENT keeps the highest key ever given, also one given
// explicitly; the identity's sequence is moved past such a key the same way.
QString keepAheadTrigger(const IdentityKey& key) {
  const QString seq = sequenceOf(key);
  // The sequence's next value is last_value + 1 once it has been called, last_value before. An
  // insert at or past that moves the sequence to the key: after 10 was given, inserting 15 sets it
  // to 15, so the next default is 16. Inserting 5 changes nothing.
  return QStringLiteral(
             "CREATE FUNCTION belmoor_ahead_%1() RETURNS trigger LANGUAGE plpgsql AS $f$\n"
             "BEGIN\n"
             "  IF NEW.%2 >= (SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END "
             "FROM %3) THEN\n"
             "    PERFORM setval('%3', NEW.%2);\n"
             "  END IF;\n"
             "  RETURN NEW;\n"
             "END $f$;\n"
             "CREATE TRIGGER %1_ahead BEFORE INSERT ON %1 FOR EACH ROW "
             "EXECUTE FUNCTION belmoor_ahead_%1();\n")
      .arg(key.table, key.column, seq);
}

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

std::optional<qint64> scalar(db::Connection* conn, const QString& sql, QString* error) {
  db::Error err;
  auto stmt = conn->prepare(sql, &err);
  // Reads the first column of the first row as an integer; no row, or a failure, gives nullopt
  // with the message in error.
  if (stmt && stmt->step() == db::Statement::StepResult::Row) return stmt->value(0).toLongLong();
  if (stmt) err = stmt->error();
  if (error) *error = err.message;
  return std::nullopt;
}

// An empty database whose text sorts and compares byte by byte, as the
// SQLite file does (a database made with another locale would list names in
// another order and find other rows with BETWEEN).
bool serverIsEmpty(db::Connection* server, QString* error) {
  db::Error err;
  auto collation = server->prepare(
      QStringLiteral("SELECT datcollate FROM pg_database WHERE datname = current_database()"),
      &err);
  if (!collation || collation->step() != db::Statement::StepResult::Row)
    return fail(error, collation ? collation->error().message : err.message);
  const QString locale = collation->value(0).toString();
  // Only the C or POSIX collation is accepted.
  if (locale != QLatin1String("C") && locale != QLatin1String("POSIX"))
    return fail(error, QStringLiteral("대상 데이터베이스의 로캘이 %1입니다. LOCALE 'C'로 만든 "
                                      "데이터베이스를 지정하세요.")
                           .arg(locale));
  const auto tables = scalar(server,
                             QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                            "WHERE table_schema = current_schema()"),
                             error);
  if (!tables) return false;
  // Any table in the current schema makes the target count as not empty.
  if (*tables != 0)
    return fail(error, QStringLiteral("대상 데이터베이스가 비어 있지 않습니다(테이블 %1개). "
                                      "빈 데이터베이스를 지정하세요.")
                           .arg(*tables));
  return true;
}

bool run(db::Connection* conn, const QString& sql, QString* error) {
  db::Error err;
  if (conn->execScript(sql, &err)) return true;
  return fail(error, err.message);
}

// Copies one table in statements of many rows each.
bool copyTable(db::Connection* from, db::Connection* to, const QString& table, QString* error) {
  db::Error err;
  auto read = from->prepare(QStringLiteral("SELECT * FROM %1").arg(table), &err);
  if (!read) return fail(error, table + QStringLiteral(": ") + err.message);
  const int columns = read->columnCount();
  QStringList names;
  for (int c = 0; c < columns; ++c) names << read->columnName(c);
  // One placeholder group per row: 3 columns give "(?,?,?)".
  const QString row = QLatin1Char('(') +
                      QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) +
                      QLatin1Char(')');
  const QString head =
      QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, names.join(QStringLiteral(", ")));
  // Rows per INSERT keep the bound values near 2000: 7 columns give 285 rows, or 1995 values. More
  // than 2000 columns still give 1 row.
  const int batch = qMax(1, 2000 / qMax(1, columns));
  QVariantList values;
  int pending = 0;
  auto flush = [&]() -> bool {
    if (pending == 0) return true;
    // The statement is prepared at each flush because the last batch can hold fewer rows than the
    // others.
    QStringList rows(pending, row);
    auto insert = to->prepare(head + rows.join(QLatin1Char(',')), &err);
    if (!insert || !insert->bindAll(values) ||
        insert->step() == db::Statement::StepResult::Failed) {
      if (insert) err = insert->error();
      return fail(error, table + QStringLiteral(": ") + err.message);
    }
    values.clear();
    pending = 0;
    return true;
  };
  for (;;) {
    const auto r = read->step();
    if (r == db::Statement::StepResult::Failed)
      return fail(error, table + QStringLiteral(": ") + read->error().message);
    if (r == db::Statement::StepResult::Done) break;
    for (int c = 0; c < columns; ++c) values << read->value(c);
    if (++pending == batch && !flush()) return false;
  }
  // Sends the remaining rows; an empty table inserts nothing.
  return flush();
}

// Why the server cannot hold a value of the file as it is; empty when it can.
// The server's text is UTF-8 without NUL, and the program binds no number
// that is not finite or lies beyond the largest it stores.
QString uncarriable(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Double:
      // Infinity and NaN are refused here; other doubles and all integers get BindRefusal's
      // reason, empty when it has none.
      if (!std::isfinite(value.toDouble())) return QStringLiteral("숫자가 아닌 값(무한대)");
      return db::BindRefusal(value);
    case QMetaType::LongLong:
      return db::BindRefusal(value);
    case QMetaType::QString: {
      const QString text = value.toString();
      if (text.contains(QChar(0))) return QStringLiteral("NUL 문자가 든 글자");
      // A text whose stored-text bytes differ from its plain UTF-8 form is reported as holding
      // non-UTF-8 bytes.
      if (encodeStoredText(text) != text.toUtf8())
        return QStringLiteral("UTF-8이 아닌 바이트가 든 글자");
      return QString();
    }
    default:
      return QString();
  }
}

// The key columns of a table of the file, in key order.
QStringList keyColumns(db::Connection* from, const QString& table) {
  QStringList keys;
  db::Error err;
  auto info = from->prepare(
      QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), &err);
  // A failed prepare or bind gives an empty key list, and the report then shows no key values.
  if (info && info->bind(1, table))
    while (info->step() == db::Statement::StepResult::Row) keys << info->value(0).toString();
  return keys;
}

// Every value of the file the server cannot hold as it is, as "table
// (key=value, …) column: why".
bool findUncarried(db::Connection* from, const QStringList& tables, QStringList* found,
                   QString* error) {
  for (const QString& table : tables) {
    db::Error err;
    auto read = from->prepare(QStringLiteral("SELECT * FROM %1").arg(table), &err);
    if (!read) return fail(error, table + QStringLiteral(": ") + err.message);
    QStringList names;
    for (int c = 0; c < read->columnCount(); ++c) names << read->columnName(c);
    QList<int> keys;
    // Key columns are located among the SELECT's columns, so each reported row shows its key
    // values.
    for (const QString& key : keyColumns(from, table)) keys << int(names.indexOf(key));
    for (;;) {
      const auto r = read->step();
      if (r == db::Statement::StepResult::Failed)
        return fail(error, table + QStringLiteral(": ") + read->error().message);
      if (r == db::Statement::StepResult::Done) break;
      // Every column of every row is checked; a row with two bad values gives two entries.
      for (int c = 0; c < names.size(); ++c) {
        const QString why = uncarriable(read->value(c));
        if (why.isEmpty()) continue;
        QStringList key;
        for (const int k : keys) key << names.at(k) + QLatin1Char('=') + read->value(k).toString();
        *found << QStringLiteral("%1 (%2) %3: %4")
                      .arg(table, key.join(QStringLiteral(", ")), names.at(c), why);
      }
    }
  }
  return true;
}

// The program's tables the file holds. A file made by an older program
// lacks the tables added since; the program makes them when it first
// needs them, and until then they hold nothing to copy.
std::optional<QStringList> tablesOfFile(db::Connection* from, QString* error) {
  db::Error err;
  auto read =
      from->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), &err);
  if (!read) {
    fail(error, err.message);
    return std::nullopt;
  }
  QStringList held;
  for (;;) {
    const auto r = read->step();
    if (r == db::Statement::StepResult::Failed) {
      fail(error, read->error().message);
      return std::nullopt;
    }
    if (r == db::Statement::StepResult::Done) break;
    held << read->value(0).toString();
  }
  QStringList tables;
  // Keeps only tables named in main.sql, in its order; other tables in the file are not copied.
  for (const QString& table : MainTables())
    if (held.contains(table)) tables << table;
  return tables;
}

}  // namespace

db::ServerParams ReadServerSetting() {
  db::ServerParams server;
  server.host = ReadSetting(Setting::DBServer).trimmed();
  // An empty or non-numeric port reads as 0.
  server.port = ReadSetting(Setting::DBPort).trimmed().toInt();
  server.database = ReadSetting(Setting::DBName).trimmed();
  server.user = ReadSetting(Setting::DBUser).trimmed();
  return server;
}

bool SaveServerSetting(const db::ServerParams& server) {
  return WriteSetting(Setting::DBServer, server.host) &&
         WriteSetting(Setting::DBPort,
                      server.port > 0 ? QString::number(server.port) : QString()) &&
         WriteSetting(Setting::DBName, server.database) &&
         WriteSetting(Setting::DBUser, server.user);
}

bool MainDatabaseOnServer() { return g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres; }

QString MainDatabasePanelText() {
  return MainDatabaseOnServer() ? MainDatabaseLabel() : g_sDBFolder;
}

QString MainDatabaseLabel() {
  if (MainDatabaseOnServer()) return QStringLiteral("PostgreSQL ") + g_oMainConn->path();
  return QStringLiteral("SQLite ") + (g_sDBFile.isEmpty() ? g_sDBFolder : g_sDBFile);
}

QString ServerSchemaSql() {
  const QString source = QString::fromUtf8(schema::mainSql());
  QString derived;
  qsizetype done = 0;
  auto tables = createTable().globalMatch(source);
  while (tables.hasNext()) {
    const auto table = tables.next();
    // Text up to the end of each table match is appended. For a table with an identity key, that
    // CREATE TABLE is then taken off again and replaced by the rewritten block and its trigger;
    // text between tables passes unchanged.
    derived += source.mid(done, table.capturedEnd() - done);
    done = table.capturedEnd();
    const auto column = identityColumn().match(table.captured(2));
    if (!column.hasMatch()) continue;
    const IdentityKey key{table.captured(1), column.captured(1)};
    QString block = table.captured(0);
    block.replace(
        column.captured(0),
        key.column + QStringLiteral(" INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    // At this point the matched block is the tail of `derived`, so chopping its length removes
    // exactly that block.
    derived.chop(table.capturedLength());
    derived += block + QLatin1Char('\n') + keepAheadTrigger(key);
  }
  derived += source.mid(done);
  return derived + QLatin1Char('\n') + QString::fromUtf8(schema::searchpgSql());
}

bool AddServerSearchIndex(db::Connection* server, QString* error) {
  db::ScopedTransaction tx(server);
  return tx.begin(error) && run(server, QString::fromUtf8(schema::searchpgSql()), error) &&
         tx.commit(error);
}

QStringList MainTables() {
  QStringList names;
  auto tables = createTable().globalMatch(withoutComments(QString::fromUtf8(schema::mainSql())));
  while (tables.hasNext()) names << tables.next().captured(1);
  return names;
}

bool PrepareServerDatabase(db::Connection* server, bool sample, QString* error) {
  if (!serverIsEmpty(server, error)) return false;
  db::ScopedTransaction tx(server);
  if (!tx.begin(error) || !run(server, ServerSchemaSql(), error)) return false;
  // The sample data goes in before the single commit, in the same transaction as the schema.
  if (sample && !run(server, QString::fromUtf8(schema::sampleSql()), error)) return false;
  return tx.commit(error);
}

bool CopyToServer(db::Connection* from, db::Connection* server, QStringList* counts,
                  QStringList* uncarried, QString* error) {
  if (!serverIsEmpty(server, error)) return false;
  const std::optional<QStringList> held = tablesOfFile(from, error);
  if (!held) return false;
  QStringList found;
  // The whole file is scanned before anything is written. Any value found stops the copy before
  // the schema is made, and the list is returned through `uncarried`.
  if (!findUncarried(from, *held, &found, error)) return false;
  if (uncarried) *uncarried = found;
  if (!found.isEmpty())
    return fail(error, QStringLiteral("서버에 그대로 옮길 수 없는 값이 %1개 있어 아무것도 옮기지 "
                                      "않았습니다. 원본에서 고친 뒤 다시 하세요.")
                           .arg(found.size()));
  db::ScopedTransaction tx(server);
  if (!tx.begin(error) || !run(server, ServerSchemaSql(), error)) return false;
  const QStringList tables = MainTables();
  // Only tables the file holds are copied; the others exist on the server only through the schema.
  for (const QString& table : *held)
    if (!copyTable(from, server, table, error)) return false;
  // The counters of identity keys: the highest key SQLite ever gave, also
  // one whose row has since been deleted.
  for (const IdentityKey& key : identityKeys()) {
    QString ignored;
    // A table with no sqlite_sequence row, or a failed read of it, counts as 0; that error is
    // ignored.
    const qint64 given =
        scalar(from,
               QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(key.table),
               &ignored)
            .value_or(0);
    const auto highest = scalar(
        server, QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key.column, key.table),
        error);
    if (!highest) return false;
    // With a sqlite_sequence of 120 and the highest remaining key at 95, the sequence is set to
    // 120 and the next key is 121. With neither, it is set to 1, not yet called, so the next key
    // is 1.
    const qint64 last = qMax(given, *highest);
    const QString sql =
        last > 0 ? QStringLiteral("SELECT setval('%1', %2)").arg(sequenceOf(key)).arg(last)
                 : QStringLiteral("SELECT setval('%1', 1, false)").arg(sequenceOf(key));
    if (!scalar(server, sql, error)) return false;
  }
  if (counts) counts->clear();
  for (const QString& table : tables) {
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table);
    // Tables absent from the file count 0 at the source, so their server copies must be empty too.
    const auto source = held->contains(table) ? scalar(from, sql, error) : std::optional<qint64>(0);
    const auto copied = scalar(server, sql, error);
    if (!source || !copied) return false;
    // A count mismatch fails before the commit.
    if (*source != *copied)
      return fail(error,
                  QStringLiteral("%1: 원본 %2행, 복사 %3행").arg(table).arg(*source).arg(*copied));
    if (counts) *counts << QStringLiteral("%1 %2").arg(table).arg(*copied);
  }
  return tx.commit(error);
}

bool CreateServerDatabase(db::Connection* maintenance, const QString& name, QString* error) {
  // The name goes into the statement unquoted, so only lowercase letters, digits and underscores
  // are allowed, with no leading digit.
  static const QRegularExpression plainName(QStringLiteral("^[a-z_][a-z0-9_]*$"));
  if (!plainName.match(name).hasMatch())
    return fail(error,
                QStringLiteral("데이터베이스 이름은 영문 소문자, 숫자와 _ 로 지정하세요: ") + name);
  return run(
      maintenance,
      QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LOCALE 'C' TEMPLATE template0").arg(name),
      error);
}
