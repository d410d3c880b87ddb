/*
 * Holds a whole query result as one flat, row-major vector of cells with a cursor over it. The
 * data-access code calls setColumns, then appendRow once per row, then finish; readers then move
 * the cursor and read cells by index or by case-insensitive name.
 */
#include "core/recordset.h"

#include "core/text.h"

int Recordset::fieldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

QVariant Recordset::value(int index) const {
  // Row r, column c sits at cell r*fieldCount+c: with 3 fields, row 2 column 1 is cell 7. A cursor
  // or index out of range gives a null QVariant.
  if (atEnd() || m_row < 0 || index < 0 || index >= fieldCount()) return QVariant();
  return m_cells[size_t(m_row) * size_t(fieldCount()) + size_t(index)];
}

QVariant Recordset::value(const QString& name) const { return value(fieldIndex(name)); }

QString Recordset::text(const QString& name) const { return NullToStr(value(name)); }
QString Recordset::text(int index) const { return NullToStr(value(index)); }

double Recordset::number(const QString& name) const { return number(fieldIndex(name)); }
double Recordset::number(int index) const {
  const QVariant v = value(index);
  if (!v.isValid()) return 0;
  if (v.typeId() == QMetaType::QString) return LeadingNumber(v.toString());
  return v.toDouble();
}

qint64 Recordset::integer(const QString& name) const {
  const QVariant v = value(name);
  if (!v.isValid()) return 0;
  if (v.typeId() == QMetaType::QString) return qint64(LeadingNumber(v.toString()));
  return v.toLongLong();
}

void Recordset::close() {
  m_open = false;
  m_names.clear();
  m_index.clear();
  m_cells.clear();
  m_rowCount = 0;
  m_row = 0;
}

void Recordset::setColumns(const QStringList& names) {
  close();
  m_names = names;
  for (int i = 0; i < names.size(); ++i)
    if (!m_index.contains(names[i].toLower())) m_index.insert(names[i].toLower(), i);
}

QVariant* Recordset::appendRow() {
  const size_t start = m_cells.size();
  m_cells.resize(start + size_t(fieldCount()));
  ++m_rowCount;
  return m_cells.data() + start;
}

void Recordset::finish() {
  m_open = true;
  m_row = 0;
}
