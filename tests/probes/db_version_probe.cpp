/*
 * Writes VERSION as the ver of the 'main' row in dbversion, inserting the row or replacing its
 * existing value. Exits 2 on a wrong argument count, 1 with the error message on stderr when the
 * open or the write fails, and 0 on success.
 */
#include <QCoreApplication>
#include <cstdio>

#include "platform/db.h"

// db_version_probe DATABASE VERSION
// DATABASE is an SQLite file, or "postgresql:NAME" for the database NAME on
// the server libpq's environment names.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  const QString target = QString::fromLocal8Bit(argv[1]);
  db::Error err;
  std::unique_ptr<db::Connection> conn;
  if (target.startsWith(QLatin1String("postgresql:"))) {
    db::ServerParams server;
    // mid(11) drops the 11-character "postgresql:" prefix, so "postgresql:shop" opens the database
    // "shop".
    server.database = target.mid(11);
    conn = db::openPostgres(server, db::OpenOptions{}, &err);
  } else {
    conn = db::openSqlite(target, db::OpenOptions{}, &err);
  }
  if (!conn) {
    std::fprintf(stderr, "%s\n", qPrintable(err.message));
    return 1;
  }
  const QString sql = QStringLiteral(
                          "INSERT INTO dbversion (dbid, ver) VALUES ('main', %1) "
                          "ON CONFLICT (dbid) DO UPDATE SET ver = excluded.ver")
                          .arg(QString::number(QByteArray(argv[2]).toInt()));
  if (!conn->execScript(sql, &err)) {
    std::fprintf(stderr, "%s\n", qPrintable(err.message));
    return 1;
  }
  return 0;
}
