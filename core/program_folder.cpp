/*
 * Sets up a program folder and adjusts existing database files. SetupProgramFolder makes the data
 * subfolders, then builds each missing database in DBS through BuildDatabaseFile. That function
 * runs the compiled-in schema scripts into a ".building" file and renames it into place only after
 * they commit. ConvertDatabaseUse switches an existing file's journal mode, and AddSearchIndex
 * runs the search script on an existing file in one transaction. Each returns false on failure,
 * with a text when an error pointer is given.
 */
#include "core/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/report_db.h"
#include "platform/db.h"
#include "schema/schema.h"

bool BuildDatabaseFile(const QString& path, const QStringList& scripts, QString* error,
                       db::JournalMode journal, unsigned mode) {
  if (QFileInfo::exists(path)) {
    if (error) *error = QStringLiteral("이미 있는 파일입니다: ") + path;
    return false;
  }
  // A temp file left by an earlier failed build is removed first, so the schema goes into an empty
  // file rather than on top of half a build.
  const QString temp = path + QStringLiteral(".building");
  QFile::remove(temp);
  {
    db::Error err;
    db::OpenOptions options;
    options.create = true;
    options.createMode = mode;
    // The connection lives only in this block, so it is closed before the rename below moves the
    // file into place.
    auto conn = db::openSqlite(temp, options, &err);
    bool ok = conn != nullptr;
    // A shipped file must not depend on a journal beside it.
    if (ok) ok = conn->execScript(QStringLiteral("PRAGMA journal_mode = DELETE; BEGIN;"), &err);
    // Every script runs inside the one BEGIN; the first failure ends the loop with its reason in
    // err, before anything is committed.
    for (const QString& script : scripts) {
      if (!ok) break;
      ok = conn->execScript(script, &err);
    }
    if (ok) ok = conn->execScript(QStringLiteral("COMMIT;"), &err);
    // Closing checkpoints a WAL file, so the file is whole without its -wal.
    if (ok && journal == db::JournalMode::Wal) ok = db::setJournalMode(conn.get(), journal, &err);
    if (!ok) {
      if (error) *error = err.message;
      conn.reset();
      QFile::remove(temp);
      return false;
    }
  }
  if (!QFile::rename(temp, path)) {
    if (error) *error = QStringLiteral("파일을 만들 수 없습니다: ") + path;
    QFile::remove(temp);
    return false;
  }
  return true;
}

bool ConvertDatabaseUse(const QString& path, DatabaseUse use, QString* error) {
  if (!QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("데이터베이스 파일이 없습니다: ") + path;
    return false;
  }
  db::OpenOptions options;
  // With no busy wait, a file another program holds open fails at once with a Busy error, which
  // gets its own message below.
  options.busyTimeoutMs = 0;
  db::Error err;
  auto conn = db::openSqlite(path, options, &err);
  const db::JournalMode mode =
      use == DatabaseUse::ThisPC ? db::JournalMode::Wal : db::JournalMode::Rollback;
  if (conn && db::setJournalMode(conn.get(), mode, &err)) return true;
  if (error) {
    if (mode == db::JournalMode::Wal && db::isOnNetworkFileSystem(path))
      *error = QStringLiteral(
                   "네트워크 폴더의 데이터베이스는 한 컴퓨터 전용(WAL)으로 바꿀 수 없습니다: ") +
               path;
    else if (err.kind == db::ErrorKind::Busy)
      *error = QStringLiteral(
          "다른 프로그램이 데이터베이스를 사용 중입니다. 모든 컴퓨터의 프로그램을 끝낸 뒤 다시 "
          "하세요.");
    else
      *error = err.message;
  }
  return false;
}

bool AddSearchIndex(const QString& path, QString* error) {
  if (!QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("데이터베이스 파일이 없습니다: ") + path;
    return false;
  }
  db::Error err;
  auto conn = db::openSqlite(path, db::OpenOptions{}, &err);
  if (conn && conn->begin(&err)) {
    if (conn->execScript(QString::fromUtf8(schema::searchSql()), &err) && conn->commit(&err))
      return true;
    conn->rollback(nullptr);
  }
  if (error) *error = err.message;
  return false;
}

bool SetupProgramFolder(const QString& folder, QString* error, DatabaseUse use) {
  QDir root(folder);
  for (const char* sub : {"DBS", "RPT", "Image", "Doc", "FormIni", "ExpExcel"}) {
    if (!root.mkpath(QLatin1String(sub))) {
      if (error)
        *error = QStringLiteral("폴더를 만들 수 없습니다: ") + root.filePath(QLatin1String(sub));
      return false;
    }
  }
  const QString dbs = root.filePath(QStringLiteral("DBS"));
  // Only a new main database is refused here; an existing dbMain.db is left to the loop below,
  // which skips files that exist. The network check is made on a name inside DBS.
  if (use == DatabaseUse::ThisPC && db::isOnNetworkFileSystem(dbs + QStringLiteral("/x")) &&
      !QFileInfo::exists(dbs + QLatin1Char('/') + QLatin1String(kMainDbFile))) {
    if (error)
      *error = QStringLiteral(
                   "네트워크 폴더에는 한 컴퓨터 전용 데이터베이스를 만들 수 없습니다. "
                   "공유 폴더용(--shared)으로 만드세요: ") +
               dbs;
    return false;
  }
  struct File {
    const char* name;
    QStringList scripts;
    db::JournalMode journal;
    unsigned mode;
  };
  // ThisPC gives the main database WAL and mode 0600; SharedFolder gives it the rollback journal
  // and 0660.
  const bool thisPC = use == DatabaseUse::ThisPC;
  // The report and post-code databases are this PC's own files.
  const File files[] = {
      {kMainDbFile,
       {QString::fromUtf8(schema::mainSql()), QString::fromUtf8(schema::searchSql()),
        QString::fromUtf8(schema::sampleSql())},
       thisPC ? db::JournalMode::Wal : db::JournalMode::Rollback,
       thisPC ? kOwnFileMode : kSharedFileMode},
      {kReportTemplateFile,
       {QString::fromUtf8(schema::reportSql())},
       db::JournalMode::Rollback,
       kOwnFileMode},
      {kPostDbFile,
       {QString::fromUtf8(schema::postSql())},
       db::JournalMode::Rollback,
       kOwnFileMode},
  };
  for (const File& f : files) {
    const QString path = dbs + QLatin1Char('/') + QLatin1String(f.name);
    // A failure stops at that file; databases built before it stay in place.
    if (QFileInfo::exists(path)) continue;
    if (!BuildDatabaseFile(path, f.scripts, error, f.journal, f.mode)) return false;
  }
  return true;
}
