/*
 * Provides throwaway PostgreSQL databases for tests, plus helpers that work on either engine. One
 * maintenance connection per process, to the server's postgres database, runs every CREATE, ALTER
 * and DROP. Each new test database is copied from a template named after a hash of the schema and
 * sample SQL. The template is built once, under an advisory lock that all test processes share.
 * JoinRows, TableNames and the RefuseWrites pair query or change a given connection, or the main
 * one.
 */
#include "test_database.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <atomic>
#include <memory>

#include "core/server_db.h"
#include "core/session.h"
#include "schema/schema.h"

namespace {

// Serialises the building of the template between test processes.
constexpr qint64 kTemplateLock = 0x62656c745f74706c;

// A function-local static, so the connection is opened lazily and lives across all tests of the
// process.
std::unique_ptr<db::Connection>& maintenance() {
  static std::unique_ptr<db::Connection> conn;
  return conn;
}

bool run(db::Connection* conn, const QString& sql, QString* error) {
  db::Error err;
  if (conn->execScript(sql, &err)) return true;
  if (error) *error = err.message;
  return false;
}

db::Connection* maintenanceConnection(QString* error) {
  auto& conn = maintenance();
  // Reopened when it was never opened or has been closed.
  if (conn && conn->isOpen()) return conn.get();
  db::Error err;
  conn = db::openPostgres(TestServer(QStringLiteral("postgres")), db::OpenOptions{}, &err);
  if (!conn && error) *error = err.message;
  return conn.get();
}

bool exists(db::Connection* conn, const QString& name) {
  db::Error err;
  auto stmt = conn->prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), &err);
  // True only when the query yields a row; a failed prepare, bind or step counts as absent.
  return stmt && stmt->bindAll({name}) && stmt->step() == db::Statement::StepResult::Row;
}

// One template per schema text: a changed schema gets a template of its own.
QString templateName() {
  // Both SQL texts feed one SHA-1, and the first 12 hex digits name the template, so an edit to
  // either text leads to a new template.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(ServerSchemaSql().toUtf8());
  hash.addData(QByteArray(schema::sampleSql()));
  return QStringLiteral("belmoor_tpl_") + QString::fromLatin1(hash.result().toHex().left(12));
}

bool buildTemplate(db::Connection* admin, const QString& name, QString* error) {
  // The template is built under a separate name and renamed only when complete, so a run that dies
  // midway never leaves a half-built database under the template's name. A leftover from such a
  // run is dropped first, with its error ignored.
  const QString building = name + QStringLiteral("_new");
  run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(building), nullptr);
  if (!CreateServerDatabase(admin, building, error)) return false;
  {
    db::Error err;
    auto conn = db::openPostgres(TestServer(building), db::OpenOptions{}, &err);
    if (!conn) {
      if (error) *error = err.message;
      return false;
    }
    if (!PrepareServerDatabase(conn.get(), true, error)) return false;
  }
  return run(admin, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name), error);
}

// Since PostgreSQL 15 a new database is copied block by block through the
// write-ahead log unless told otherwise. For the small template of every test
// that took several times as long as copying its files (about 0.3 s against
// 0.04 s a database, for every test of the server's pass); the test server
// keeps nothing durable, so the checkpoints of a file copy cost it little.
QString copyStrategy() {
  // Computed once per process on the maintenance connection, which CreateTestServerDatabase opens
  // before calling this. A server_version_num of 150000 or more, such as 160002, gives " STRATEGY
  // FILE_COPY"; the leading space separates it from the template name. Older servers get an empty
  // string.
  static const QString strategy = [] {
    db::Connection* admin = maintenance().get();
    db::Error err;
    auto stmt = admin->prepare(QStringLiteral("SHOW server_version_num"), &err);
    const bool fileCopy =
        stmt && stmt->step() == db::Statement::StepResult::Row && stmt->value(0).toInt() >= 150000;
    return fileCopy ? QStringLiteral(" STRATEGY FILE_COPY") : QString();
  }();
  return strategy;
}

QString newName() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel test processes apart, and the counter keeps calls within one
  // process apart: the second call in process 4242 gives belmoor_t_4242_2.
  return QStringLiteral("belmoor_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

}  // namespace

bool TestOnServer() { return qEnvironmentVariable("BELMOOR_TEST_DB") == QLatin1String("postgres"); }

db::ServerParams TestServer(const QString& database) {
  db::ServerParams server;
  server.host = qEnvironmentVariable("PGHOST");
  // An unset or non-numeric PGPORT gives 0.
  server.port = qEnvironmentVariable("PGPORT").toInt();
  server.user = qEnvironmentVariable("PGUSER");
  server.database = database;
  return server;
}

QString CreateTestServerDatabase(QString* error) {
  db::Connection* admin = maintenanceConnection(error);
  if (!admin) return QString();
  const QString tpl = templateName();
  // The first check skips the lock in the usual case where the template exists. The check is
  // repeated under the lock because another process may have built the template while this one
  // waited.
  if (!exists(admin, tpl)) {
    if (!run(admin, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kTemplateLock), error))
      return QString();
    const bool ready = exists(admin, tpl) || buildTemplate(admin, tpl, error);
    // The lock is released whether or not building succeeded, so other processes are not left
    // waiting.
    run(admin, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kTemplateLock), nullptr);
    if (!ready) return QString();
  }
  QString name = newName();
  if (!run(admin, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3").arg(name, tpl, copyStrategy()),
           error))
    return QString();
  return name;
}

QString CreateEmptyTestServerDatabase(QString* error) {
  db::Connection* admin = maintenanceConnection(error);
  if (!admin) return QString();
  const QString name = newName();
  return CreateServerDatabase(admin, name, error) ? name : QString();
}

void DropTestServerDatabase(const QString& name) {
  if (name.isEmpty()) return;
  if (db::Connection* admin = maintenanceConnection(nullptr))
    run(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), nullptr);
}

QString JoinRows(const QString& sql, const SqlParams& params, const QString& separator) {
  QStringList values;
  DbQuery query(sql, params);
  while (query.next()) values << query.text(0);
  return values.join(separator);
}

QStringList TableNames(db::Connection* conn) {
  // On SQLite only entries of type 'table' are kept, and names beginning with sqlite_ (SQLite's
  // internal tables) are excluded.
  const QString sql = conn->engine() == db::Engine::Postgres
                          ? QStringLiteral(
                                "SELECT table_name FROM information_schema.tables "
                                "WHERE table_schema = current_schema() ORDER BY table_name")
                          : QStringLiteral(
                                "SELECT name FROM pragma_table_list WHERE schema = 'main' "
                                "AND type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
  QStringList names;
  DbQuery query(sql, {}, conn);
  while (query.next()) names << query.text(0);
  return names;
}

bool RefuseWrites(const QString& table, const QString& event, const QString& message,
                  db::Connection* conn) {
  if (!conn) conn = g_oMainConn.get();
  // Table Post with event INSERT gives refuse_Post_insert. A second call for the same table and
  // event returns false, because the name is already taken.
  const QString name = QStringLiteral("refuse_%1_%2").arg(table, event.toLower());
  // PostgreSQL needs a trigger function that holds the RAISE and then a trigger that calls it,
  // while SQLite raises in the trigger body itself; on both, %3 is the event and %4 the message.
  const QString sql =
      conn->engine() == db::Engine::Postgres
          ? QStringLiteral(
                "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                "$f$BEGIN RAISE EXCEPTION '%4'; END$f$;"
                "CREATE TRIGGER %1 BEFORE %3 ON %2 FOR EACH ROW EXECUTE FUNCTION %1();")
                .arg(name, table, event, message)
          : QStringLiteral(
                "CREATE TRIGGER %1 BEFORE %3 ON %2 "
                "BEGIN SELECT RAISE(ABORT, '%4'); END;")
                .arg(name, table, event, message);
  return run(conn, sql, nullptr);
}

bool RefuseWritesWhere(const QString& table, const QString& event, const QString& condition,
                       const QString& message, db::Connection* conn) {
  if (!conn) conn = g_oMainConn.get();
  // The refuse_some_ prefix lets this trigger coexist with one from RefuseWrites on the same table
  // and event.
  const QString name = QStringLiteral("refuse_some_%1_%2").arg(table, event.toLower());
  // A PostgreSQL row trigger that returns null silently skips the write, so the function returns
  // the row. For DELETE, NEW is null, so OLD is returned instead.
  const QString row = event.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0
                          ? QStringLiteral("OLD")
                          : QStringLiteral("NEW");
  const QString sql =
      conn->engine() == db::Engine::Postgres
          ? QStringLiteral(
                "CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS "
                "$f$BEGIN IF %4 THEN RAISE EXCEPTION '%5'; END IF; RETURN %6; END$f$;"
                "CREATE TRIGGER %1 BEFORE %3 ON %2 FOR EACH ROW EXECUTE FUNCTION %1();")
                .arg(name, table, event, condition, message, row)
          : QStringLiteral(
                "CREATE TRIGGER %1 BEFORE %3 ON %2 FOR EACH ROW WHEN %4 "
                "BEGIN SELECT RAISE(ABORT, '%5'); END;")
                .arg(name, table, event, condition, message);
  return run(conn, sql, nullptr);
}
