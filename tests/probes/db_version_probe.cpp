#include <QCoreApplication>
#include <cstdio>

#include "platform/db.h"

// db_version_probe DATABASE_FILE VERSION
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  db::Error err;
  auto conn = db::openSqlite(QString::fromLocal8Bit(argv[1]), db::OpenOptions{}, &err);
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
