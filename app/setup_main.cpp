#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "core/passwords.h"
#include "core/program_folder.h"
#include "core/schema_indexes.h"
#include "core/server_db.h"

// belmoor-setup [--shared] FOLDER
//   prepares a program folder (data folders and the sample databases in
//   DBS/). What is already there is left as it is. The main database is made
//   for this PC alone (WAL), or with --shared for several workstations that
//   open it through a shared folder (the rollback journal).
// belmoor-setup --journal local|shared FOLDER
//   converts the main database of a program folder to the other use, while
//   no program has it open.
// belmoor-setup --hash-passwords FOLDER
//   replaces the passwords an older main database keeps as text by their
//   hashes (a login does it user by user).
// belmoor-setup --search-index FOLDER
//   adds the search index of product searches to the main database of a
//   program folder made before it had one (or builds it again).
// belmoor-setup --indexes FOLDER
//   adds the indexes of the main database's schema that a main database
//   made before them lacks (core/schema_indexes.h).
// belmoor-setup --server HOST --database NAME [--port PORT] [--user USER] [--copy FILE]
//   prepares the main database of an office on a PostgreSQL server: creates
//   the database when it is missing, then the tables with the sample rows,
//   or with --copy the whole business of an SQLite main database (refused,
//   each value listed, when a value would not arrive as it is). The
//   password comes from the user's ~/.pgpass.
// belmoor-setup --server HOST --database NAME [--port PORT] [--user USER] --search-index
//   adds the search indexes to a server's main database made before them.
// belmoor-setup --server HOST --database NAME [--port PORT] [--user USER] --indexes
//   adds the schema's indexes a server's main database made before them
//   lacks.

namespace {

QTextStream& err() {
  static QTextStream stream(stderr);
  return stream;
}

// The schema's indexes `conn` lacks, added and named.
int addIndexes(db::Connection* conn, const QString& where) {
  QStringList added;
  QString error;
  if (!AddSchemaIndexes(conn, &added, &error)) {
    err() << error << "\n";
    return 1;
  }
  QTextStream out(stdout);
  for (const QString& name : added) out << "  " << name << "\n";
  out << where << ": 색인 " << added.size() << "개를 만들었습니다.\n";
  return 0;
}

// The database, created (UTF-8, the C locale) when the server has none of
// that name.
std::unique_ptr<db::Connection> openOrCreate(const db::ServerParams& server, QString* error) {
  db::Error e;
  db::ServerParams maintenance = server;
  maintenance.database = QStringLiteral("postgres");
  if (auto admin = db::openPostgres(maintenance, db::OpenOptions{}, &e)) {
    auto exists = admin->prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), &e);
    if (exists && exists->bindAll({server.database}) &&
        exists->step() == db::Statement::StepResult::Done) {
      if (!CreateServerDatabase(admin.get(), server.database, error)) return nullptr;
      QTextStream(stdout) << "데이터베이스 " << server.database << "을(를) 만들었습니다.\n";
    }
  }
  auto conn = db::openPostgres(server, db::OpenOptions{}, &e);
  if (!conn) *error = e.message;
  return conn;
}

int setUpServer(const QCommandLineParser& args) {
  db::ServerParams server;
  server.host = args.value(QStringLiteral("server"));
  server.port = args.value(QStringLiteral("port")).toInt();
  server.database = args.value(QStringLiteral("database"));
  server.user = args.value(QStringLiteral("user"));
  if (server.database.isEmpty()) {
    err() << "belmoor-setup: --database NAME is needed with --server\n";
    return 2;
  }
  QString error;
  auto conn = openOrCreate(server, &error);
  if (!conn) {
    err() << error << "\n";
    return 1;
  }
  QTextStream out(stdout);
  if (args.isSet(QStringLiteral("indexes"))) return addIndexes(conn.get(), server.display());
  if (args.isSet(QStringLiteral("search-index"))) {
    if (!AddServerSearchIndex(conn.get(), &error)) {
      err() << error << "\n";
      return 1;
    }
    out << server.display() << ": 검색 색인을 만들었습니다.\n";
    return 0;
  }
  const QString file = args.value(QStringLiteral("copy"));
  if (file.isEmpty()) {
    if (!PrepareServerDatabase(conn.get(), true, &error)) {
      err() << error << "\n";
      return 1;
    }
    out << server.display() << ": 테이블 " << MainTables().size()
        << "개와 기본 자료를 만들었습니다.\n";
    return 0;
  }
  if (!QFileInfo(file).isFile()) {
    err() << "파일을 찾을 수 없습니다: " << file << "\n";
    return 1;
  }
  db::Error e;
  db::OpenOptions readOnly;
  readOnly.readOnly = true;
  auto source = db::openSqlite(file, readOnly, &e);
  if (!source) {
    err() << file << ": " << e.message << "\n";
    return 1;
  }
  QStringList counts;
  QStringList uncarried;
  if (!CopyToServer(source.get(), conn.get(), &counts, &uncarried, &error)) {
    for (const QString& line : uncarried) err() << "  " << line << "\n";
    err() << error << "\n";
    return 1;
  }
  for (const QString& line : counts) out << "  " << line << "\n";
  out << file << " → " << server.display() << ": 테이블 " << counts.size()
      << "개를 옮겼습니다. 행 수가 모두 같습니다.\n";
  return 0;
}

// The options on an existing program folder's SQLite main database.
int convertFolder(const QCommandLineParser& args, const QString& folder) {
  QString error;
  const QString mainFile = folder + QStringLiteral("/DBS/") + QString::fromUtf8(kMainDbFile);
  if (args.isSet(QStringLiteral("indexes"))) {
    if (!QFileInfo(mainFile).isFile()) {
      err() << "데이터베이스 파일이 없습니다: " << mainFile << "\n";
      return 1;
    }
    db::Error e;
    auto conn = db::openSqlite(mainFile, db::OpenOptions{}, &e);
    if (!conn) {
      err() << mainFile << ": " << e.message << "\n";
      return 1;
    }
    return addIndexes(conn.get(), mainFile);
  }
  if (args.isSet(QStringLiteral("search-index"))) {
    if (!AddSearchIndex(mainFile, &error)) {
      err() << error << "\n";
      return 1;
    }
    QTextStream(stdout) << mainFile << ": 검색 색인을 만들었습니다.\n";
    return 0;
  }
  if (args.isSet(QStringLiteral("hash-passwords"))) {
    const int converted = HashStoredPasswords(mainFile, &error);
    if (converted < 0) {
      err() << error << "\n";
      return 1;
    }
    QTextStream(stdout) << "암호 " << converted << "개를 해시로 바꾸었습니다.\n";
    return 0;
  }
  const QString use = args.value(QStringLiteral("journal"));
  if (use != QLatin1String("local") && use != QLatin1String("shared")) {
    err() << "belmoor-setup: --journal takes local or shared\n";
    return 2;
  }
  if (!ConvertDatabaseUse(
          mainFile, use == QLatin1String("local") ? DatabaseUse::ThisPC : DatabaseUse::SharedFolder,
          &error)) {
    err() << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser args;
  args.setApplicationDescription(
      QStringLiteral("벨무어 program folder and server database set-up"));
  args.addHelpOption();
  args.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("program folder to prepare"));
  args.addOptions({
      {QStringLiteral("server"), QStringLiteral("database server (host, address or socket folder)"),
       QStringLiteral("HOST")},
      {QStringLiteral("port"), QStringLiteral("server port (default 5432)"),
       QStringLiteral("PORT")},
      {QStringLiteral("database"), QStringLiteral("database on the server"),
       QStringLiteral("NAME")},
      {QStringLiteral("user"), QStringLiteral("user on the server"), QStringLiteral("USER")},
      {QStringLiteral("copy"), QStringLiteral("SQLite main database to move to the server"),
       QStringLiteral("FILE")},
      {QStringLiteral("shared"),
       QStringLiteral("make the main database for several workstations on a shared folder")},
      {QStringLiteral("journal"),
       QStringLiteral("convert the main database for this PC alone (local) or a shared folder"),
       QStringLiteral("local|shared")},
      {QStringLiteral("hash-passwords"),
       QStringLiteral("replace the passwords kept as text by their hashes")},
      {QStringLiteral("search-index"),
       QStringLiteral("add the search index of product searches to an existing main database")},
      {QStringLiteral("indexes"),
       QStringLiteral("add the schema's indexes an existing main database lacks")},
  });
  args.process(app);
  if (args.isSet(QStringLiteral("server"))) return setUpServer(args);

  const QStringList folders = args.positionalArguments();
  if (folders.size() != 1) {
    err() << "usage: belmoor-setup [--shared] PROGRAM_FOLDER\n"
             "       belmoor-setup --journal local|shared PROGRAM_FOLDER\n"
             "       belmoor-setup --hash-passwords PROGRAM_FOLDER\n"
             "       belmoor-setup --search-index PROGRAM_FOLDER\n"
             "       belmoor-setup --indexes PROGRAM_FOLDER\n"
             "       belmoor-setup --server HOST --database NAME [--port PORT] [--user USER] "
             "[--copy FILE | --search-index | --indexes]\n";
    return 2;
  }
  if (args.isSet(QStringLiteral("journal")) || args.isSet(QStringLiteral("hash-passwords")) ||
      args.isSet(QStringLiteral("search-index")) || args.isSet(QStringLiteral("indexes")))
    return convertFolder(args, folders.at(0));
  QString error;
  if (!SetupProgramFolder(
          folders.at(0), &error,
          args.isSet(QStringLiteral("shared")) ? DatabaseUse::SharedFolder : DatabaseUse::ThisPC)) {
    err() << error << "\n";
    return 1;
  }
  return 0;
}
