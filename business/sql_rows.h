#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "core/database.h"

// Reads and repeated writes for the business rules. Unlike the data-access
// functions that show their box at once, these throw DbException: a rule
// that runs inside the caller's transaction leaves the failure to the user
// action's one handler, and a rule that reports its own failure does so
// once, after its transaction has rolled back.

// A forward read of a query's rows.
class RowReader {
 public:
  // On the main connection unless another is given.
  explicit RowReader(const QString& sql, const SqlParams& params = {},
                     db::Connection* conn = nullptr);
  ~RowReader();
  RowReader(const RowReader&) = delete;
  RowReader& operator=(const RowReader&) = delete;

  // Steps to the next row; false after the last.
  bool next();
  bool isNull(int column) const;
  QVariant value(int column) const;  // as the engine gives it; invalid for Null
  QString text(int column) const;    // Null reads as the empty text
  double number(int column) const;   // Null and empty text read as 0

 private:
  std::unique_ptr<db::Statement> m_stmt;
};

// One statement prepared once and run with many sets of values.
class RepeatedWrite {
 public:
  RepeatedWrite(const QString& sql, db::Connection* conn = nullptr);
  ~RepeatedWrite();
  RepeatedWrite(const RepeatedWrite&) = delete;
  RepeatedWrite& operator=(const RepeatedWrite&) = delete;

  void run(const SqlParams& params);

 private:
  std::unique_ptr<db::Statement> m_stmt;
};
