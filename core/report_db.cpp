/*
 * Manages the session's scratch report database. CreateRPTFile copies the template into a fresh
 * file with a checked copy, opens it as g_oRptConn and relaxes its durability. CloseRPTFile closes
 * that copy and deletes it with its journal files. RPTExistData, ClearTable and RPTUpdate work on
 * that connection; RPTUpdate reads source rows from the main connection and adds their values to
 * scratch rows in one write action. Failures are shown to the user through the message helpers,
 * not returned as text.
 */
#include "core/report_db.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"
#include "platform/paths.h"

namespace {

const QString kReportModule = QStringLiteral("modReport");

void fileBox(const QString& title, const QString& line1, const QString& line2,
             const QString& path) {
  MsgWarn(JoinLines({line1, line2, path}), title);
}

struct CopyResult {
  int error = 0;  // errno of the failed call; 0 when the copy is whole
};

// A copy whose every write is checked: a disk that fills up in the middle
// must not leave a cut-off file that the program then opens.
CopyResult copyFile(const QString& source, const QString& target) {
  const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return {errno};
  const int out =
      ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) {
    const int e = errno;
    ::close(in);
    return {e};
  }
  CopyResult result;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // An interrupted read or write is retried; any other error stops the copy and keeps that
      // errno for the caller.
      if (errno == EINTR) continue;
      result.error = errno;
      break;
    }
    // A write may take fewer bytes than asked, so the rest is written from `done`: 65536 bytes
    // read and 40000 written leaves 25536 for the next write.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        result.error = errno;
        break;
      }
      done += w;
    }
    if (result.error) break;
  }
  ::close(in);
  // Closing the output can report a failed write of its own; its errno counts only when no earlier
  // error was kept.
  if (::close(out) != 0 && result.error == 0) result.error = errno;
  return result;
}

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

}  // namespace

bool CreateRPTFile(const QString& folder) {
  g_sRptPath = ProgramPath(QStringLiteral("RPT"));
  // A missing RPT folder is only warned about; the copy goes ahead.
  if (!QFileInfo(g_sRptPath).isDir())
    fileBox(FilePathErrorTitle(), QStringLiteral("출력 파일 경로가 없어졌거나 옮겨졌습니다."),
            QStringLiteral("출력 파일 경로를 확인하세요."), g_sRptPath);

  const QString source = folder + QLatin1Char('/') + QLatin1String(kReportTemplateFile);
  if (!QFileInfo(source).isFile()) {
    fileBox(QStringLiteral("파일 오류"),
            QStringLiteral("원본 레포트DB파일이 없어졌거나 옮겨졌습니다."),
            QStringLiteral("원본 레포트DB파일을 확인하세요."), source);
    return false;
  }

  // The old connection is closed before its files are deleted and the new copy is made.
  CloseAdoObj(g_oRptConn);
  const QString copy = folder + QLatin1Char('/') + QLatin1String(kReportFile);
  // A copy left by a run that ended abnormally is replaced, with its journal.
  for (const QString& suffix :
       {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
    if (QFileInfo::exists(copy + suffix) && !QFile::remove(copy + suffix)) {
      ShowModuleError({70, QStringLiteral("파일을 지울 수 없습니다: ") + copy + suffix},
                      QStringLiteral("CreateRPTFile"), kReportModule);
      return false;
    }
  // The name is recorded before copying, so CloseRPTFile knows which copy and journals to delete
  // at shut-down.
  g_sRptDBFile = copy;
  const CopyResult copied = copyFile(source, copy);
  if (copied.error != 0) {
    QFile::remove(copy);
    if (isDiskFull(copied.error))
      fileBox(QStringLiteral("디스크 공간 부족"),
              QStringLiteral("디스크 공간이 부족하여 레포트DB파일을 만들 수 없습니다."),
              QStringLiteral("디스크 공간을 확보한 후 프로그램을 다시 실행하세요."), copy);
    else
      ShowModuleError(
          {70, QString::fromLocal8Bit(strerror(copied.error)) + QStringLiteral(": ") + copy},
          QStringLiteral("CreateRPTFile"), kReportModule);
    return false;
  }
  if (OpenConnection(g_oRptConn, copy, QString())) {
    // A scratch file of this run alone, made afresh at every start: nothing
    // in it needs to outlive a crash, so its writes skip the journal file
    // and the waits for the disk.
    g_oRptConn->execScript(
        QStringLiteral("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;"), nullptr);
    return true;
  }
  QFile::remove(copy);
  return false;
}

void CloseRPTFile() {
  CloseAdoObj(g_oRptConn);
  if (g_sRptDBFile.isEmpty()) return;
  for (const QString& suffix :
       {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
    if (QFileInfo::exists(g_sRptDBFile + suffix)) QFile::remove(g_sRptDBFile + suffix);
}

bool RPTExistData(const QString& table) {
  try {
    return GetSQLValueOn(g_oRptConn.get(), QStringLiteral("SELECT COUNT(*) FROM ") + table)
               .toInt() > 0;
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("RPTExistData"), kReportModule);
    return false;
  }
}

bool ClearTable(const QString& table) {
  bool ok = false;
  ExecuteSQLOn(g_oRptConn.get(), QStringLiteral("DELETE FROM ") + table, {}, &ok);
  return ok;
}

bool RPTUpdate(const QString& sourceSql, const QString& table, const QString& column,
               int valueIndex, const QString& keyColumn, int keyIndex, const QString& secondColumn,
               int secondIndex, const SqlParams& sourceParams) {
  Recordset rs;
  if (!OpenRecordsetOn(g_oMainConn.get(), rs, sourceSql, sourceParams)) return false;
  // %2 appears twice, so the column is added to rather than set. With a second column this gives
  // "UPDATE t SET amt = amt + ?, qty = qty + ? WHERE code = ?".
  QString sql = QStringLiteral("UPDATE %1 SET %2 = %2 + ?").arg(table, column);
  if (!secondColumn.isEmpty()) sql += QStringLiteral(", %1 = %1 + ?").arg(secondColumn);
  sql += QStringLiteral(" WHERE %1 = ?").arg(keyColumn);

  db::Error err;
  // The statement is prepared once and reset for each row; without a report connection, the error
  // shown is NotOpen.
  auto stmt = g_oRptConn ? g_oRptConn->prepare(sql, &err) : nullptr;
  if (!stmt) {
    ShowModuleError(DbErrInfo(g_oRptConn ? err : db::Error{db::ErrorKind::NotOpen, 0, {}}),
                    QStringLiteral("RPTUpdate"), kReportModule);
    return false;
  }
  // The values of one report run go in together.
  return RunWriteActionOn(g_oRptConn.get(), {QStringLiteral("RPTUpdate"), kReportModule}, [&] {
    for (; !rs.atEnd(); rs.moveNext()) {
      // A row whose value is null is skipped whole, its second value included.
      if (!rs.value(valueIndex).isValid()) continue;
      SqlParams p{rs.number(valueIndex)};
      if (!secondColumn.isEmpty()) p << rs.number(secondIndex);
      p << rs.text(keyIndex);
      stmt->reset();
      // Parameters go value, then second value, then key, in the order of the placeholders. A bind
      // or step failure throws out of the action at that row.
      if (!stmt->bindAll(p) || stmt->step() == db::Statement::StepResult::Failed)
        throw DbException(DbErrInfo(stmt->error()));
    }
    return true;
  });
}
