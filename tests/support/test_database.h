#pragma once

#include <QString>

#include "core/database.h"
#include "platform/db.h"

// The engine the database tests run on. SQLite by default; with
// BELMOOR_TEST_DB=postgres the main database of every ProgramFolderTest is a
// fresh database on the PostgreSQL server that libpq's environment names
// (PGHOST, PGPORT, PGUSER; scripts/pg-test-cluster.sh starts a private one).
// The report and post-code databases stay SQLite files on both.
bool TestOnServer();

// The test server with `database` (libpq's environment for the rest).
db::ServerParams TestServer(const QString& database = QString());

// A new database on the test server with the main schema and the sample rows,
// copied from a template that is built once per schema. Empty after a
// failure, which `error` tells.
QString CreateTestServerDatabase(QString* error);
// An empty database on the test server (no tables), for set-up and copy tests.
QString CreateEmptyTestServerDatabase(QString* error);
void DropTestServerDatabase(const QString& name);

// The rows of a one-column query joined with `separator`: what GROUP_CONCAT
// gave on SQLite alone, for expectations that read several rows at once.
QString JoinRows(const QString& sql, const SqlParams& params = {},
                 const QString& separator = QStringLiteral(","));

// The tables of a database on either engine, sorted by name (the tables
// of rows: a search index and the tables SQLite keeps it in left out).
QStringList TableNames(db::Connection* conn);

// Makes every INSERT, UPDATE or DELETE (`event`) on `table` fail on either
// engine with an error that holds `message` (a trigger), for the tests of
// failure paths. False when the trigger cannot be made.
bool RefuseWrites(const QString& table, const QString& event,
                  const QString& message = QStringLiteral("refused"),
                  db::Connection* conn = nullptr);

// As RefuseWrites, for the rows that `condition` picks (OLD. and NEW. name
// the row's columns on both engines): the one write among many that fails.
bool RefuseWritesWhere(const QString& table, const QString& event, const QString& condition,
                       const QString& message = QStringLiteral("refused"),
                       db::Connection* conn = nullptr);
