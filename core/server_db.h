#pragma once

#include <QString>
#include <QStringList>

#include "platform/db.h"

// The main database on a PostgreSQL server, for offices whose workstations
// share one business. One PC alone keeps the SQLite file in its database
// folder; the report and post-code databases stay local files either way.

// The workstation's settings that name the server (Setting::DBServer, DBPort,
// DBName, DBUser: "환경설정" "DB서버" and so on); an empty server means the
// SQLite file. The password is read by the client library from the user's
// password file (~/.pgpass). False after a write that failed (told).
db::ServerParams ReadServerSetting();
bool SaveServerSetting(const db::ServerParams& server);

// Whether the session's main database is on a server.
bool MainDatabaseOnServer();
// The status bar's database panel: the database folder, or on a server
// MainDatabaseLabel() with its port, the usual 5432 too: an office that runs
// two servers on one host tells them apart by the port alone.
QString MainDatabasePanelText();
// What the about box shows of the session's main database (and the status
// bar, on a server): "PostgreSQL host:port/database" or "SQLite " and the
// file's path.
QString MainDatabaseLabel();

// The DDL of the main database for PostgreSQL, derived from schema/main.sql:
// identity keys that, as SQLite's AUTOINCREMENT, never give out a key again
// and move past keys inserted explicitly; then the search indexes
// (schema/searchpg.sql).
QString ServerSchemaSql();

// Adds the search indexes (schema/searchpg.sql) to a server database made
// before they existed (belmoor-setup --server … --search-index), in one
// transaction; indexes already there are kept. False with the reason.
bool AddServerSearchIndex(db::Connection* server, QString* error);

// The tables of the main database in the order of schema/main.sql.
QStringList MainTables();

// Creates the main database's tables (and, with `sample`, the rows of the
// shipped sample database) in an empty server database, in one transaction.
// Refuses a database that already holds tables.
bool PrepareServerDatabase(db::Connection* server, bool sample, QString* error);

// Copies an SQLite main database into an empty server database: every
// table with its keys, identity counters carried over, in one transaction;
// the row counts of both sides are compared before the commit. `counts`
// gets "table rows" for every table.
//
// A value the server cannot hold as it is (a text with bytes that are not
// UTF-8 or with a NUL character, a number that is not finite) would arrive
// changed, so the copy refuses before it writes anything: `uncarried` gets
// one line per such value, "table (key=value, …) column: why".
bool CopyToServer(db::Connection* from, db::Connection* server, QStringList* counts,
                  QStringList* uncarried, QString* error);

// Creates a database on the server as the main database needs it: UTF-8 and
// the C locale, so that text sorts and compares as in the SQLite file.
// `maintenance` is a connection to another database of the same server.
bool CreateServerDatabase(db::Connection* maintenance, const QString& name, QString* error);
