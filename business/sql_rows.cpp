/*
 * Implements the forward reader and the repeated writer over a prepared db::Statement, turning
 * every failure to prepare, bind or step into a DbException.
 */
#include "business/sql_rows.h"

#include "core/session.h"
#include "core/text.h"

namespace {

std::unique_ptr<db::Statement> prepareOrThrow(db::Connection* conn, const QString& sql) {
  // A null connection means the main one; a missing or closed connection throws NotOpen before any
  // prepare.
  if (!conn) conn = g_oMainConn.get();
  if (!conn || !conn->isOpen()) throw DbException(DbErrInfo({db::ErrorKind::NotOpen, 0, {}}));
  db::Error err;
  auto stmt = conn->prepare(sql, &err);
  if (!stmt) throw DbException(DbErrInfo(err));
  return stmt;
}

}  // namespace

RowReader::RowReader(const QString& sql, const SqlParams& params, db::Connection* conn)
    : m_stmt(prepareOrThrow(conn, sql)) {
  if (!m_stmt->bindAll(params)) throw DbException(DbErrInfo(m_stmt->error()));
}

RowReader::~RowReader() = default;

bool RowReader::next() {
  switch (m_stmt->step()) {
    case db::Statement::StepResult::Row:
      return true;
    case db::Statement::StepResult::Done:
      return false;
    case db::Statement::StepResult::Failed:
      break;
  }
  // Only a failed step gets here; the switch returns for a row and for the end.
  throw DbException(DbErrInfo(m_stmt->error()));
}

bool RowReader::isNull(int column) const { return !m_stmt->value(column).isValid(); }

QVariant RowReader::value(int column) const { return m_stmt->value(column); }

QString RowReader::text(int column) const { return NullToStr(m_stmt->value(column)); }

double RowReader::number(int column) const {
  const QVariant v = m_stmt->value(column);
  // A text value is read for its leading number, so numbers stored as text still count; a NULL
  // gives 0.
  if (v.typeId() == QMetaType::QString) return LeadingNumber(v.toString());
  return v.toDouble();
}

RepeatedWrite::RepeatedWrite(const QString& sql, db::Connection* conn)
    : m_stmt(prepareOrThrow(conn, sql)) {}

RepeatedWrite::~RepeatedWrite() = default;

void RepeatedWrite::run(const SqlParams& params) {
  // Reset first so the same statement can be bound and run again for the next row; any result rows
  // are stepped past until the end.
  m_stmt->reset();
  if (!m_stmt->bindAll(params)) throw DbException(DbErrInfo(m_stmt->error()));
  db::Statement::StepResult r;
  while ((r = m_stmt->step()) == db::Statement::StepResult::Row) {
  }
  if (r == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(m_stmt->error()));
}
