/*
 * Holds the program's single-instance lock for the archiver and reads the structure version a
 * database stores.
 */
#include "tools/archiver/main_database.h"

#include "core/session.h"
#include "platform/single_instance.h"

bool ProgramLock::take(QString* error) {
  release();
  m_held = AcquireSingleInstance(QString::fromUtf8(kAppTitle));
  if (!m_held) *error = QStringLiteral("이 컴퓨터에서 프로그램이 아직 실행 중입니다");
  return m_held;
}

void ProgramLock::release() {
  if (m_held) ReleaseSingleInstance(QString::fromUtf8(kAppTitle));
  m_held = false;
}

bool ReadStoredVersion(db::Connection* conn, int* version, QString* error) {
  db::Error e;
  auto stmt = conn->prepare(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'"), &e);
  bool numeric = false;
  if (stmt && stmt->step() == db::Statement::StepResult::Row)
    *version = stmt->value(0).toString().toInt(&numeric);
  // numeric stays false when the query cannot be prepared, returns no row, or its value is not an
  // integer.
  if (!numeric) *error = QStringLiteral("데이터베이스 버전을 읽을 수 없습니다");
  return numeric;
}
