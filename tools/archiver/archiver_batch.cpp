/*
 * Reads the archiver's batch command line and runs a backup or a restore without asking anything,
 * logging the outcome and printing one line. A restore checks its archive before the database is
 * taken, then retries the take every quarter second until it succeeds or the wait runs out. The
 * return value is the process exit code: done, failed or in use.
 */
#include "tools/archiver/archiver_batch.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

int backup(const ArchiverBatchOptions& options, MainDatabase& database, QTextStream& out) {
  const bool server = options.command.kind == ArchiveKind::Server;
  // Every kind but Server goes to the hard-disk folder; the server folder is empty until chosen,
  // which fails here.
  const QString folder = server ? ServerBackupFolder() : HardDiskBackupFolder();
  BackupOutcome outcome;
  if (folder.isEmpty())
    outcome.error = QStringLiteral("서버 백업 폴더가 정해지지 않았습니다.");
  else
    outcome = MakeBackup(database, options.command.kind, folder, {});
  AppendArchiverLog(ArchiveKindLabel(options.command.kind), outcome.ok,
                    outcome.ok ? outcome.archive : outcome.error);
  out << (outcome.ok ? outcome.archive : outcome.error) << Qt::endl;
  return outcome.ok ? kArchiverDone : kArchiverFailed;
}

int restore(const ArchiverBatchOptions& options, MainDatabase& database, QTextStream& out) {
  QString archive = options.archive;
  if (archive.isEmpty()) {
    const QList<ArchiveInfo> found = FindArchives({HardDiskBackupFolder(), ServerBackupFolder()});
    if (found.isEmpty()) {
      out << QStringLiteral("복구할 백업 파일이 없습니다.") << Qt::endl;
      return kArchiverFailed;
    }
    archive = found.first().path;
  }
  const QString what = QStringLiteral("데이터 복구");
  Restore job(database, archive);
  QString error;
  // A bad archive fails here, before the database is asked for, so nothing is locked or changed.
  if (!job.check({}, &error)) {
    AppendArchiverLog(what, false, archive + QStringLiteral(": ") + error);
    out << error << Qt::endl;
    return kArchiverFailed;
  }
  QElapsedTimer waited;
  waited.start();
  for (;;) {
    const MainDatabase::Take taken = database.take(&error);
    if (taken == MainDatabase::Take::Taken) break;
    // InUse keeps trying until waitSeconds pass: with 0 there is a single try, and with 60 about
    // 240 tries when each take answers at once.
    if (taken == MainDatabase::Take::Failed ||
        waited.elapsed() >= qint64(options.waitSeconds) * 1000) {
      AppendArchiverLog(what, false, archive + QStringLiteral(": ") + error);
      out << error << Qt::endl;
      return taken == MainDatabase::Take::InUse ? kArchiverInUse : kArchiverFailed;
    }
    QThread::msleep(250);
  }
  QString kept;
  const bool ok = job.apply({}, &kept, &error);
  // Released whether apply succeeded or not. On success the printed line is the archive of the
  // former database, which stays empty when there was none.
  database.release();
  AppendArchiverLog(what, ok, ok ? archive : error);
  out << (ok ? kept : error) << Qt::endl;
  return ok ? kArchiverDone : kArchiverFailed;
}

}  // namespace

bool ParseArchiverBatch(const QStringList& arguments, ArchiverBatchOptions* options, bool* batch) {
  *batch = false;
  bool modeSeen = false;
  // Index 0, the program itself, is skipped. The first bare word is the mode; a second bare word,
  // an unknown option, or an option missing its value returns false.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments.at(i);
    if (a == QLatin1String("--batch")) {
      *batch = true;
    } else if (a == QLatin1String("--archive") && i + 1 < arguments.size()) {
      options->archive = arguments.at(++i);
    } else if (a == QLatin1String("--wait") && i + 1 < arguments.size()) {
      bool ok = false;
      options->waitSeconds = arguments.at(++i).toInt(&ok);
      if (!ok || options->waitSeconds < 0) return false;
    } else if (!a.startsWith(QLatin1String("--")) && !modeSeen) {
      options->command = ParseArchiverArgument(a);
      modeSeen = true;
    } else {
      return false;
    }
  }
  return true;
}

int RunArchiverBatch(const ArchiverBatchOptions& options, MainDatabase& database,
                     QTextStream& out) {
  return options.command.restore ? restore(options, database, out) : backup(options, database, out);
}
