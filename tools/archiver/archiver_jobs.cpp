/*
 * Carries out backups and restores for both the archiver's window and its batch mode. MakeBackup
 * snapshots the database into a work folder, hashes the copy, and writes it with a manifest and
 * this workstation's settings into a dated zip. FindArchives lists the zips whose manifest parses,
 * newest first. A Restore must pass check(), which extracts and verifies the archive's database,
 * before apply() archives the current database and replaces it.
 */
#include "tools/archiver/archiver_jobs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <utility>

#include "core/messages.h"
#include "core/program_folder.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "core/startup.h"
#include "core/version.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/private_profile.h"
#include "platform/settings_store.h"
#include "tools/archiver/archive_file.h"
#include "tools/archiver/work_folder.h"

namespace {

const char* const kLogFile = "백업기록.txt";

// Server and automatic archives share the plain prefix with hard-disk ones; only their manifest
// tells them apart.
QString namePrefix(ArchiveKind kind) {
  switch (kind) {
    case ArchiveKind::AfterService:
      return QStringLiteral("AS접수");
    case ArchiveKind::BeforeRestore:
      return QStringLiteral("복구전");
    default:
      return QStringLiteral("백업");
  }
}

// "백업_20261212_103000.zip"; a second one in the same second gets "_2".
QString archivePath(const QString& folder, ArchiveKind kind, const QDateTime& when) {
  const QString stem = folder + QLatin1Char('/') + namePrefix(kind) + QLatin1Char('_') +
                       when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
  QString path = stem + QStringLiteral(".zip");
  // A third archive in that second gets "_3"; names are exact to the second, so the counter only
  // turns for quick repeats.
  for (int n = 2; QFileInfo::exists(path); ++n) path = stem + QStringLiteral("_%1.zip").arg(n);
  return path;
}

QString sha256Of(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&f);
  // toHex gives lower-case hex, the form stored in the manifest and compared in check().
  return QString::fromLatin1(hash.result().toHex());
}

QString programName() {
  return QStringLiteral("%1 %2.%3.%4")
      .arg(QString::fromUtf8(version::kProductName))
      .arg(version::kMajor)
      .arg(version::kMinor)
      .arg(version::kRevision);
}

// The settings files of this workstation go along; the remembered login
// password stays out of a file that may be handed to support.
QList<ArchiveEntry> settingsEntries(const QString& work) {
  QList<ArchiveEntry> entries;
  const QString program = SettingsFile(QString::fromUtf8(kAppTitle));
  if (QFileInfo::exists(program)) {
    const QString copy = work + QStringLiteral("/program.ini");
    // QFile::copy does not overwrite, so a copy left from an earlier run is removed first.
    QFile::remove(copy);
    if (QFile::copy(program, copy)) {
      const SettingEntry& password = SettingOf(Setting::RememberedPassword);
      // The key is blanked only when present, so a file without it gains no empty entry; the
      // original settings file is not touched.
      if (HasProfileKey(copy, QString::fromUtf8(password.section), QString::fromUtf8(password.key)))
        WriteProfileString(copy, QString::fromUtf8(password.section),
                           QString::fromUtf8(password.key), QString());
      // A failed copy leaves the program settings out of the archive without an error.
      entries << ArchiveEntry{QStringLiteral("settings/program.ini"), copy, {}};
    }
  }
  const QString backup =
      SettingsFile(QString::fromUtf8(SettingOf(Setting::BackupDBFolder).appName));
  if (QFileInfo::exists(backup))
    entries << ArchiveEntry{QStringLiteral("settings/Backup.ini"), backup, {}};
  return entries;
}

// The database folder of the program folder the archiver is installed in.
QString ownDatabaseFolder() { return QDir::cleanPath(ProgramPath(QStringLiteral("DBS"))); }

bool sameFolder(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist, so then only the cleaned text is
  // compared.
  if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
  return QDir::cleanPath(a) == QDir::cleanPath(b);
}

}  // namespace

ArchiverCommand ParseArchiverArgument(const QString& argument) {
  // Case and surrounding blanks do not matter. An empty or unknown word means a hard-disk backup,
  // and UNZIP's kind goes unused.
  const QString a = argument.trimmed().toUpper();
  if (a == QLatin1String("UNZIP")) return {true, ArchiveKind::HardDisk};
  if (a == QLatin1String("SERVERUP")) return {false, ArchiveKind::Server};
  if (a == QLatin1String("AS")) return {false, ArchiveKind::AfterService};
  if (a == QLatin1String("HDDAUTO")) return {false, ArchiveKind::Automatic};
  return {false, ArchiveKind::HardDisk};
}

std::unique_ptr<MainDatabase> OpenArchiverDatabase() {
  const db::ServerParams server = ReadServerSetting();
  // A server setting wins; otherwise the SQLite file in this program folder's DBS is used, never
  // the folder stored in the settings.
  if (!server.isEmpty()) return ServerMainDatabase(server);
  return SqliteMainDatabase(ownDatabaseFolder() + QLatin1Char('/') +
                            QString::fromUtf8(kMainDbFile));
}

QString OtherDatabaseFolderNote() {
  if (!ReadServerSetting().isEmpty()) return QString();
  const QString stored = ReadSetting(Setting::BackupDBFolder);
  // No note when the stored folder is empty or resolves to this program folder's DBS.
  if (stored.isEmpty() || sameFolder(NativePath(stored), ownDatabaseFolder())) return QString();
  return JoinLines({QStringLiteral("설정에 남은 데이터베이스 폴더가 이 프로그램 폴더의 것이 "
                                   "아닙니다: ") +
                        QDir::toNativeSeparators(NativePath(stored)),
                    QStringLiteral("그 폴더는 건드리지 않고, 이 프로그램 폴더의 데이터베이스로 "
                                   "작업합니다: ") +
                        QDir::toNativeSeparators(ownDatabaseFolder())});
}

QString HardDiskBackupFolder() {
  const QString stored = ReadSetting(Setting::BackupHardDiskFolder);
  return stored.isEmpty() ? ProgramPath(QStringLiteral("Backup")) : NativePath(stored);
}

QString ServerBackupFolder() {
  const QString stored = ReadSetting(Setting::BackupServerFolder);
  return stored.isEmpty() ? QString() : NativePath(stored);
}

bool SetServerBackupFolder(const QString& folder) {
  return WriteSetting(Setting::BackupServerFolder, folder);
}

QString ArchiverLogFile() {
  return HardDiskBackupFolder() + QLatin1Char('/') + QString::fromUtf8(kLogFile);
}

void AppendArchiverLog(const QString& what, bool ok, const QString& detail) {
  // The folder is made first so that a line can be logged even before the first backup. A log that
  // cannot be opened drops the line silently.
  QDir().mkpath(HardDiskBackupFolder());
  QFile log(ArchiverLogFile());
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  QTextStream out(&log);
  out << Seam().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  " << what << "  "
      << (ok ? QStringLiteral("성공") : QStringLiteral("실패")) << "  " << detail << "\n";
}

BackupOutcome MakeBackup(MainDatabase& database, ArchiveKind kind, const QString& folder,
                         const JobProgress& progress) {
  BackupOutcome outcome;
  // Checks run cheapest first: a writable folder, an existing database, then a work folder inside
  // the backup folder for the copy and the settings files.
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
    outcome.error = QStringLiteral("백업 폴더에 쓸 수 없습니다: ") + folder;
    return outcome;
  }
  if (!database.exists()) {
    outcome.error = QStringLiteral("백업할 데이터베이스가 없습니다: ") + database.shownName();
    return outcome;
  }
  WorkFolder work(folder);
  if (work.path().isEmpty()) {
    outcome.error = QStringLiteral("백업 폴더에 작업 파일을 만들 수 없습니다: ") + folder;
    return outcome;
  }
  const QString copy = work.path() + QLatin1Char('/') + database.entryName();
  ArchiveManifest manifest;
  const StepProgress copying = [&progress](qint64 done, qint64 total) {
    // Without a callback the copy never cancels; with one, its false stops the snapshot.
    return !progress || progress(QStringLiteral("데이터베이스를 복사하고 있습니다."), done, total);
  };
  if (!database.snapshot(copy, copying, &manifest.dbVersion, &outcome.error)) return outcome;
  // A last chance to cancel, after the long copy and before the archive is written.
  if (progress && !progress(QStringLiteral("백업 파일을 만들고 있습니다."), 0, 0)) {
    outcome.error = QStringLiteral("취소하였습니다.");
    return outcome;
  }
  manifest.kind = kind;
  manifest.created = Seam().now();
  manifest.program = programName();
  manifest.engine = database.engine();
  manifest.database = database.entryName();
  // The hash is of the copy that goes into the archive, so check() can test the extracted entry
  // against it.
  manifest.sha256 = sha256Of(copy);
  manifest.source = database.shownName();
  QList<ArchiveEntry> entries{{QString::fromUtf8(kManifestEntry), {}, manifest.toBytes()},
                              {manifest.database, copy, {}}};
  entries << settingsEntries(work.path());
  const QString path = archivePath(folder, kind, manifest.created);
  if (!WriteArchive(path, entries, &outcome.error)) return outcome;
  outcome.ok = true;
  outcome.archive = path;
  return outcome;
}

bool ReadArchiveInfo(const QString& path, ArchiveInfo* info, QString* error) {
  QByteArray text;
  QString reason;
  bool damaged = false;
  if (!ReadEntry(path, QString::fromUtf8(kManifestEntry), &text, &reason, &damaged) ||
      !ArchiveManifest::parse(text, &info->manifest)) {
    if (error)
      *error = damaged ? reason : QStringLiteral("이 프로그램의 백업 파일이 아닙니다: ") + path;
    return false;
  }
  info->path = path;
  info->size = QFileInfo(path).size();
  return true;
}

QList<ArchiveInfo> FindArchives(const QStringList& folders) {
  QList<ArchiveInfo> found;
  QStringList seen;
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.zip")}, QDir::Files)) {
      const QString path = file.canonicalFilePath();
      // The same file reached through two listed folders, say when the server folder is the
      // hard-disk one, is read once.
      if (seen.contains(path)) continue;
      seen << path;
      ArchiveInfo info;
      // Zips without a manifest of ours are left out silently, including before-restore archives
      // of raw damaged files, which have none.
      if (ReadArchiveInfo(file.absoluteFilePath(), &info, nullptr)) found << info;
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const ArchiveInfo& a, const ArchiveInfo& b) {
    return a.manifest.created > b.manifest.created;
  });
  return found;
}

Restore::Restore(MainDatabase& database, QString archive)
    : m_database(database), m_archive(std::move(archive)) {}

Restore::~Restore() {
  // m_work is set only by a passed check(), which took the folder over from its WorkFolder; here
  // the extracted copy is removed.
  if (!m_work.isEmpty()) QDir(m_work).removeRecursively();
}

bool Restore::check(const JobProgress& progress, QString* error) {
  if (progress) progress(QStringLiteral("백업 파일을 검사하고 있습니다."), 0, 0);
  ArchiveInfo info;
  if (!ReadArchiveInfo(m_archive, &info, error)) return false;
  if (info.manifest.engine != m_database.engine()) {
    *error = QStringLiteral("다른 방식의 데이터베이스(%1)를 백업한 파일입니다.")
                 .arg(info.manifest.engine);
    return false;
  }
  WorkFolder work(HardDiskBackupFolder());
  if (work.path().isEmpty()) {
    *error = QStringLiteral("작업 파일을 만들 수 없습니다: ") + HardDiskBackupFolder();
    return false;
  }
  const QString copy = work.path() + QLatin1Char('/') + m_database.entryName();
  if (!ExtractEntry(m_archive, info.manifest.database, copy, error)) return false;
  // A copy whose hash differs from the manifest's is refused even when the zip's own checks
  // passed.
  if (sha256Of(copy) != info.manifest.sha256) {
    *error = QStringLiteral("백업 파일이 손상되었습니다 (검사 값이 맞지 않습니다).");
    return false;
  }
  int version = 0;
  if (!m_database.verify(copy, &version, error)) return false;
  // Another structure would stop the program's start (or need its update).
  if (version != kDBVersion) {
    *error = QStringLiteral("데이터베이스 버전(%1)이 이 프로그램의 버전(%2)과 다릅니다")
                 .arg(version)
                 .arg(kDBVersion);
    return false;
  }
  // Only now does the copy outlive this call. release hands the work folder to m_work, and m_copy,
  // set last, is what apply() takes as proof of a passed check.
  m_work = work.release();
  m_copy = copy;
  return true;
}

bool Restore::apply(const JobProgress& progress, QString* kept, QString* error) {
  if (m_copy.isEmpty()) {
    *error = QStringLiteral("검사하지 않은 백업 파일입니다.");
    return false;
  }
  // What is there now goes into an archive first, so that a restore can be
  // undone by restoring that one.
  if (m_database.exists()) {
    // The before-restore archive goes to the hard-disk folder, whatever folder the restored
    // archive came from.
    BackupOutcome before =
        MakeBackup(m_database, ArchiveKind::BeforeRestore, HardDiskBackupFolder(), progress);
    // A database that exists but cannot be snapshotted has its raw files kept instead, under
    // "damaged/" and with no manifest.
    if (!before.ok && !m_database.rawFiles().isEmpty()) {
      QList<ArchiveEntry> entries;
      for (const QString& file : m_database.rawFiles())
        entries << ArchiveEntry{QStringLiteral("damaged/") + QFileInfo(file).fileName(), file, {}};
      before.archive =
          archivePath(HardDiskBackupFolder(), ArchiveKind::BeforeRestore, Seam().now());
      before.ok = WriteArchive(before.archive, entries, &before.error);
    }
    // With neither archive written the restore stops here, so replace is not reached and the
    // current database stays as it is.
    if (!before.ok) {
      *error = QStringLiteral("지금의 데이터베이스를 보관할 수 없어 복구하지 않았습니다: ") +
               before.error;
      return false;
    }
    *kept = before.archive;
  }
  // When no database existed, kept is left untouched and only the replace runs.
  const StepProgress writing = [&progress](qint64 done, qint64 total) {
    return !progress || progress(QStringLiteral("데이터베이스를 복구하고 있습니다."), done, total);
  };
  return m_database.replace(m_copy, writing, error);
}
