#include "core/startup.h"

#include <sqlite3.h>
#include <QFileInfo>

#include "core/database.h"
#include "core/db_file_check.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/program_folder.h"
#include "core/report_db.h"
#include "core/server_db.h"
#include "core/session.h"
#include "core/session_run.h"
#include "core/settings_table.h"
#include "core/system.h"
#include "core/text.h"
#include "core/version.h"
#include "platform/interaction.h"
#include "platform/netdrive.h"
#include "platform/paths.h"

namespace {

ErrInfo overflow() { return {6, QStringLiteral("오버플로")}; }

// A numeric setting of start-up; one that does not fit is reported and the
// session value keeps what it held, and start-up goes on.
void readNumberSetting(Setting setting) {
  if (!FillSessionValue(setting))
    ShowModuleError(overflow(), QStringLiteral("InitApp"), QStringLiteral("modMain"));
}

// Drive paths are stored with backslashes ("H:\DBS"), folders of this
// system with slashes; a name joined to a folder follows the folder.
QString joinStored(const QString& folder, const QString& name) {
  const QChar sep = folder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
  return folder + sep + name;
}

void missingFolderMessage() {
  MsgWarn(JoinLines({QStringLiteral("데이터베이스 파일 경로가 없어졌거나 옮겨졌습니다."),
                     QStringLiteral("데이터베이스 파일 경로를 확인하세요."), g_sDBFolder}),
          FilePathErrorTitle());
}

// The database folder of a network client whose folder is missing: the
// server share connected again to the drive of the stored folder.
bool remapClientDrive() {
  const QString share = ReadSetting(Setting::NetShare);
  const QString storedDrive = ReadSetting(Setting::NetDrive);
  if (share.isEmpty() || storedDrive.isEmpty()) return false;
  const QString drive = g_sDBFolder.left(2);
  CancelNetConnection(drive);
  const QString connected = MapNetDrive(share, QString(), drive);
  if (connected.isEmpty()) return false;
  if (connected.compare(storedDrive.left(2), Qt::CaseInsensitive) != 0) {
    SetDBPath(connected + QStringLiteral("\\DBS"));
    WriteSetting(Setting::NetDrive, connected);
  }
  return true;
}

const QString kPatchProcedure = QStringLiteral("ChkDBpatch");
const QString kPatchModule = QStringLiteral("modMain_dbPatch");

// The stored version; nullopt after its error box.
std::optional<int> readDBVersion() {
  try {
    const QVariant v = GetSQLValue(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'"));
    const auto n = StoredWholeNumber<short>(NullToStr(v));
    if (!n) {
      ShowModuleError(overflow(), kPatchProcedure, kPatchModule);
      return std::nullopt;
    }
    return int(*n);
  } catch (const DbException& e) {
    ShowModuleError(e.info(), kPatchProcedure, kPatchModule);
    return std::nullopt;
  }
}

void newerDatabaseMessage() {
  MsgWarn(FormatMsg(QStringLiteral("데이터베이스 구조가 업그레이드 되었습니다.\r\n\r\n"
                                   "프로그램을 재설치하시기 바랍니다.\r\n\r\n"
                                   "문의전화: %0\r\n\r\n"
                                   "다스트로Soft"),
                    QString::fromUtf8(version::kSupportPhone)));
}

// Running on an older structure would write rows the program's queries do
// not expect, so an update that did not finish stops the start.
void olderDatabaseMessage(int found) {
  MsgWarn(FormatMsg(
      QStringLiteral(
          "데이터베이스 구조를 업그레이드하지 못했습니다.\r\n\r\n"
          "필요한 데이터베이스 버전: %0\r\n"
          "현재 데이터베이스 버전: %1\r\n\r\n"
          "업그레이드 프로그램(%2)을 확인하신 후 프로그램을 다시 실행하시기 바랍니다.\r\n\r\n"
          "문의전화: %3\r\n\r\n"
          "다스트로Soft"),
      kDBVersion, found, QString::fromUtf8(kDBUpdateProgram),
      QString::fromUtf8(version::kSupportPhone)));
}

// Whether the data layer is recent enough, asking about the download when
// it is not (and the user has not declined it for good).
bool dataAccessAccepted() {
  const QString found = GetMDACVersion();
  if (LeadingNumber(found.left(3)) >= 2.0) return true;
  if (ReadSetting(Setting::MdacSkip) == QLatin1String("1")) return true;
  const int answer =
      MsgYesNoCancel(JoinLines({QStringLiteral("MDAC(Microsoft Data Access Components)가 설치 되어 "
                                               "있지 않거나 버전이 낮습니다.(현재Ver:") +
                                    found + QLatin1Char(')'),
                                QStringLiteral("당사 홈페이지 자료실 8번[데이타전송/임대회원용 "
                                               "설치파일]에서 다운로드하여 설치하세요."),
                                QStringLiteral("지금 다운로드 하시겠습니까?")}),
                     QStringLiteral("MDAC누락"));
  if (answer == vbYes) {
    Seam().openDocument(QString::fromUtf8(version::kDataAccessDownloadUrl));
    return false;
  }
  if (answer != vbCancel) return false;
  WriteSetting(Setting::MdacSkip, QStringLiteral("1"));
  return true;
}

}  // namespace

bool InitApp() {
  // Where the program is installed, recorded once per user for the programs
  // that start it again (reinstall manager); never updated afterwards.
  if (ReadSetting(Setting::AppPath).isEmpty()) {
    WriteSetting(Setting::AppPath, ProgramFolder());
    WriteSetting(Setting::AppExeName,
                 QFileInfo(ProgramExeName()).completeBaseName() + QStringLiteral(".exe"));
  }
  InitFloatMsg();
  g_bGreenTheme = true;
  g_sIIF = QStringLiteral("IIF");
  readNumberSetting(Setting::CSType);
  const QString defaultFolder = ProgramPath(QStringLiteral("DBS"));
  g_sDBFolder = ReadSetting(Setting::DBFolder, defaultFolder);
  if (g_sDBFolder.isEmpty()) SetDBPath(defaultFolder);
  const db::ServerParams server = ReadServerSetting();
  if (server.isEmpty()) {
    // A missing folder: only a network client may get it back.
    if (!QFileInfo(NativePath(g_sDBFolder)).isDir()) {
      if (g_iCSType != 1 || !remapClientDrive()) {
        missingFolderMessage();
        return false;
      }
    }
    const QString dbFile = joinStored(g_sDBFolder, QString::fromUtf8(kMainDbFile));
    if (!OpenDB(dbFile, QString::fromUtf8(kDBPassword))) return false;
    g_sDBFile = dbFile;
  } else {
    // The server takes the place of the shared folder: no drive to map.
    if (!OpenServerDB(server)) return false;
    g_sDBFile = server.display();
  }
  g_sPwdConnect = QStringLiteral("PWD=") + QString::fromUtf8(kDBPassword);
  // For the archiver of backup and restore, with a closing separator.
  WriteSetting(Setting::BackupDBFolder, joinStored(g_sDBFolder, QString()));
  if (!ChkDBpatch()) return false;
  // The report database lies in the program folder, also on a client.
  if (!CreateRPTFile(ProgramPath(QStringLiteral("DBS")))) return false;
  readNumberSetting(Setting::BoxUse);
  if (ReadOptions()) return true;
  // A start that stops here leaves no report database behind.
  CloseRPTFile();
  return false;
}

void DestroyApp() {
  CloseRPTFile();
  CloseDB();
  FreeFloatMsg();
}

bool ChkDBpatch() {
  const auto found = readDBVersion();
  if (!found) return false;
  if (*found == kDBVersion) return true;
  if (*found > kDBVersion) {
    newerDatabaseMessage();
    return false;
  }
  // No time limit: updating a big database takes what it takes.
  ShellAndWait(ProgramPath(QString::fromUtf8(kDBUpdateProgram)), 0,
               QStringLiteral("QMTRV64 2 ") + QString::number(*found), ProgramFolder(), false);
  const auto updated = readDBVersion();
  if (!updated) return false;
  if (*updated == kDBVersion) return true;
  if (*updated > kDBVersion)
    newerDatabaseMessage();
  else
    olderDatabaseMessage(*updated);
  return false;
}

bool OpenDB(const QString& path, const QString& password) {
  if (!dataAccessAccepted()) return false;
  const QString file = NativePath(path);
  const DbFileFault fault = InspectDatabaseFile(file);
  if (!ReportDatabaseFault(fault, file)) return false;
  if (!OpenConnection(g_oMainConn, file, password, fault == DbFileFault::ReadOnly)) return false;
  // The system may refuse to write a file whose permissions say it may (a
  // share that maps the user to another): the file is then open for reading
  // only, which is told as a read-only file is.
  if (fault == DbFileFault::None && g_oMainConn->readOnly())
    ReportDatabaseFault(DbFileFault::ReadOnly, file);
  return true;
}

bool OpenServerDB(const db::ServerParams& server) {
  if (!dataAccessAccepted()) return false;
  return OpenServerConnection(g_oMainConn, server);
}

void CloseDB() { CloseAdoObj(g_oMainConn); }

QString GetMDACVersion() {
  QString v =
      g_oMDACVersionOverride ? *g_oMDACVersionOverride : QString::fromLatin1(sqlite3_libversion());
  while (!v.isEmpty() && (v.back() == QLatin1Char(' ') || v.back() == QChar(0))) v.chop(1);
  return v;
}

void SetMDACVersionOverride(std::optional<QString> version) {
  g_oMDACVersionOverride = std::move(version);
}

void SetDBPath(const QString& folder) {
  g_sDBFolder = folder;
  WriteSetting(Setting::DBFolder, folder);
}
