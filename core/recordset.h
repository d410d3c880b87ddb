#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The rows of one query, fetched at once so that the count is known before
// reading (what the windows test to tell an empty result from a full one).
// Field names match without regard to case. Windows read what they show
// with filtered, aggregated queries; big lists stream through DbQuery.
class Recordset {
 public:
  bool isOpen() const { return m_open; }
  int recordCount() const { return m_rowCount; }
  int fieldCount() const { return int(m_names.size()); }
  QString fieldName(int index) const { return m_names.value(index); }
  int fieldIndex(const QString& name) const;  // -1 when unknown

  bool atEnd() const { return !m_open || m_row >= m_rowCount; }
  bool atBegin() const { return !m_open || m_row < 0; }
  void moveNext() {
    if (m_row < m_rowCount) ++m_row;
  }
  void movePrevious() {
    if (m_row >= 0) --m_row;
  }
  void moveFirst() { m_row = 0; }
  void moveLast() { m_row = m_rowCount - 1; }
  int position() const { return m_row; }
  void setPosition(int row) { m_row = row; }

  // Values of the current row. An unknown field or a row past the end is null.
  QVariant value(int index) const;
  QVariant value(const QString& name) const;
  QVariant operator[](const QString& name) const { return value(name); }
  bool isNull(const QString& name) const { return !value(name).isValid(); }
  // Null reads as the empty text and as 0.
  QString text(const QString& name) const;
  QString text(int index) const;
  double number(const QString& name) const;
  double number(int index) const;
  qint64 integer(const QString& name) const;

  void close();

  // Filled by the data-access functions: a new row's cells, one per column,
  // written in place.
  void setColumns(const QStringList& names);
  QVariant* appendRow();
  void finish();

 private:
  bool m_open = false;
  QStringList m_names;
  QHash<QString, int> m_index;
  std::vector<QVariant> m_cells;
  int m_rowCount = 0;
  int m_row = 0;
};
