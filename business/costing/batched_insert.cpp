#include "business/costing/batched_insert.h"

#include <QStringList>
#include <algorithm>

BatchedInsert::BatchedInsert(const QString& table, const QString& columns, int columnCount,
                             db::Connection* conn, int rowsPerStatement)
    : m_head(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns)),
      m_row(QLatin1Char('(') +
            QStringList(columnCount, QStringLiteral("?")).join(QStringLiteral(", ")) +
            QLatin1Char(')')),
      m_conn(conn),
      m_rowsPerStatement(std::clamp(rowsPerStatement, 1, kRowsPerStatement)),
      m_full(statement(m_rowsPerStatement), conn) {
  m_values.reserve(qsizetype(m_rowsPerStatement) * columnCount);
}

QString BatchedInsert::statement(int rows) const {
  return m_head + QStringList(rows, m_row).join(QStringLiteral(", "));
}

void BatchedInsert::add(std::initializer_list<QVariant> values) {
  for (const QVariant& v : values) m_values.append(v);
  if (++m_rows < m_rowsPerStatement) return;
  m_full.run(m_values);
  m_values.clear();
  m_rows = 0;
}

void BatchedInsert::flush() {
  m_full.flush();
  if (m_rows > 0) ExecOrThrow(statement(m_rows), m_values, m_conn);
  m_values.clear();
  m_rows = 0;
}
