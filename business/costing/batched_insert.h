#pragma once

#include <QString>
#include <initializer_list>

#include "core/database.h"

// Rows written many to a statement: `head`, then one `row` of marks a row
// joined by `separator`, then `tail` ("INSERT INTO t (…) VALUES (…), (…)",
// or an UPDATE … FROM a list of rows). One statement a row spends most of a
// large write on running statements rather than on rows, on the server
// above all, where each is a bind and an execution of its own; a row
// trigger whose condition the server sets up for each statement is set up
// once for all its rows, and SQLite starts a trigger's program once a
// statement. The full statements go through RepeatedWrite (flights on the
// server); flush() writes the rows left in one statement of their own.
// Rows go in the order added, so a key the database gives
// (`invn_base.code`) keeps that order. Throws DbException.
class BatchedRows {
 public:
  static constexpr int kRowsPerStatement = 64;

  // `valuesPerRow` marks in `row`; on the main connection unless another is
  // given; `rowsPerStatement` from 1 (a statement a row, as RepeatedWrite)
  // to kRowsPerStatement.
  BatchedRows(QString head, QString row, QString separator, QString tail, int valuesPerRow,
              db::Connection* conn = nullptr, int rowsPerStatement = kRowsPerStatement);

  // One row's values, in the row's order.
  void add(std::initializer_list<QVariant> values);
  // Writes what add() holds back and reads the answers of the rows sent.
  void flush();

 private:
  QString statement(int rows) const;

  QString m_head;
  QString m_row;
  QString m_separator;
  QString m_tail;
  db::Connection* m_conn;
  int m_rowsPerStatement;
  RepeatedWrite m_full;
  SqlParams m_values;
  int m_rows = 0;
};

// Rows inserted many to a statement ("INSERT INTO t (…) VALUES (…), (…), …",
// `tail` after them: an ON CONFLICT clause).
class BatchedInsert : public BatchedRows {
 public:
  // `columns` as the statement lists them, "a, b, c".
  BatchedInsert(const QString& table, const QString& columns, int columnCount,
                db::Connection* conn = nullptr, int rowsPerStatement = kRowsPerStatement,
                const QString& tail = QString());
};
