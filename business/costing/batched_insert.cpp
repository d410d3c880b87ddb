/*
 * Buffers row values and writes them as multi-row statements: add() fills a batch and sends each
 * full one through the prepared full-size RepeatedWrite, and flush() finishes those before writing
 * the remainder in one smaller statement.
 */
#include "business/costing/batched_insert.h"

#include <QStringList>
#include <algorithm>
#include <utility>

BatchedRows::BatchedRows(QString head, QString row, QString separator, QString tail,
                         int valuesPerRow, db::Connection* conn, int rowsPerStatement)
    : m_head(std::move(head)),
      m_row(std::move(row)),
      m_separator(std::move(separator)),
      m_tail(std::move(tail)),
      m_conn(conn),
      m_rowsPerStatement(std::clamp(rowsPerStatement, 1, kRowsPerStatement)),
      m_full(statement(m_rowsPerStatement), conn) {
  m_values.reserve(qsizetype(m_rowsPerStatement) * valuesPerRow);
}

QString BatchedRows::statement(int rows) const {
  // Example: row "(?, ?)", separator ", ", rows 2 gives head + "(?, ?), (?, ?)" + tail.
  return m_head + QStringList(rows, m_row).join(m_separator) + m_tail;
}

void BatchedRows::add(std::initializer_list<QVariant> values) {
  for (const QVariant& v : values) m_values.append(v);
  if (++m_rows < m_rowsPerStatement) return;
  m_full.run(m_values);
  m_values.clear();
  m_rows = 0;
}

void BatchedRows::flush() {
  // The full batches go first, so rows reach the database in the order added.
  m_full.flush();
  if (m_rows > 0) ExecOrThrow(statement(m_rows), m_values, m_conn);
  m_values.clear();
  m_rows = 0;
}

BatchedInsert::BatchedInsert(const QString& table, const QString& columns, int columnCount,
                             db::Connection* conn, int rowsPerStatement, const QString& tail)
    : BatchedRows(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns),
                  QLatin1Char('(') +
                      QStringList(columnCount, QStringLiteral("?")).join(QStringLiteral(", ")) +
                      QLatin1Char(')'),
                  QStringLiteral(", "), tail, columnCount, conn, rowsPerStatement) {}
