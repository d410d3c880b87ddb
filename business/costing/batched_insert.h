#pragma once

#include <QString>
#include <initializer_list>

#include "core/database.h"

// Rows inserted many to a statement ("INSERT INTO t (…) VALUES (…), (…), …"):
// one statement a row spends most of a large write on running statements
// rather than on rows, on the server above all, where each is a bind and an
// execution of its own. The full statements go through RepeatedWrite
// (flights on the server); flush() writes the rows left in one statement of
// their own. Rows go in the order added, so a key the database gives
// (`invn_base.code`) keeps that order. Throws DbException.
class BatchedInsert {
 public:
  static constexpr int kRowsPerStatement = 64;

  // `columns` as the statement lists them, "a, b, c"; on the main
  // connection unless another is given; `rowsPerStatement` from 1 (a
  // statement a row, as RepeatedWrite) to kRowsPerStatement.
  BatchedInsert(const QString& table, const QString& columns, int columnCount,
                db::Connection* conn = nullptr, int rowsPerStatement = kRowsPerStatement);

  // One row's values, in the columns' order.
  void add(std::initializer_list<QVariant> values);
  // Writes what add() holds back and reads the answers of the rows sent.
  void flush();

 private:
  QString statement(int rows) const;

  QString m_head;
  QString m_row;
  db::Connection* m_conn;
  int m_rowsPerStatement;
  RepeatedWrite m_full;
  SqlParams m_values;
  int m_rows = 0;
};
