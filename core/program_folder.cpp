#include "core/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/report_db.h"
#include "platform/db.h"
#include "schema/schema.h"

bool BuildDatabaseFile(const QString& path, const QStringList& scripts, QString* error) {
  if (QFileInfo::exists(path)) {
    if (error) *error = QStringLiteral("이미 있는 파일입니다: ") + path;
    return false;
  }
  const QString temp = path + QStringLiteral(".building");
  QFile::remove(temp);
  {
    db::Error err;
    db::OpenOptions options;
    options.create = true;
    auto conn = db::openSqlite(temp, options, &err);
    bool ok = conn != nullptr;
    // A shipped file must not depend on a journal beside it.
    if (ok) ok = conn->execScript(QStringLiteral("PRAGMA journal_mode = DELETE; BEGIN;"), &err);
    for (const QString& script : scripts) {
      if (!ok) break;
      ok = conn->execScript(script, &err);
    }
    if (ok) ok = conn->execScript(QStringLiteral("COMMIT;"), &err);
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

bool SetupProgramFolder(const QString& folder, QString* error) {
  QDir root(folder);
  for (const char* sub : {"DBS", "RPT", "Image", "Doc", "FormIni", "ExpExcel"}) {
    if (!root.mkpath(QLatin1String(sub))) {
      if (error)
        *error = QStringLiteral("폴더를 만들 수 없습니다: ") + root.filePath(QLatin1String(sub));
      return false;
    }
  }
  const QString dbs = root.filePath(QStringLiteral("DBS"));
  struct File {
    const char* name;
    QStringList scripts;
  };
  const File files[] = {
      {kMainDbFile, {QString::fromUtf8(schema::mainSql()), QString::fromUtf8(schema::sampleSql())}},
      {kReportTemplateFile, {QString::fromUtf8(schema::reportSql())}},
      {kPostDbFile, {QString::fromUtf8(schema::postSql())}},
  };
  for (const File& f : files) {
    const QString path = dbs + QLatin1Char('/') + QLatin1String(f.name);
    if (QFileInfo::exists(path)) continue;
    if (!BuildDatabaseFile(path, f.scripts, error)) return false;
  }
  return true;
}
