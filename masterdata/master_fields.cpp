/*
 * Moves an editor's field texts to and from the database through its list of EditorField.
 * NormaliseFields puts the texts into their stored form. ReadFields and QueryFields fill the texts
 * from a row. InsertSql and UpdateSql build statements whose placeholders InsertValues and
 * UpdateValues fill in the same field order. Every access by field index goes through textAt, so
 * an index outside the record throws std::out_of_range. Amount texts are kept as their plain
 * number with FieldDecimals places, while Number and Amount fields bind as numbers.
 */
#include "masterdata/master_fields.h"

#include <QHash>
#include <stdexcept>

#include "common/numbers.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/text.h"

namespace {

// A field list that names an index beyond the editor's record is a fault
// of the program, not of the data.
template <typename Text>
Text& textAt(std::span<Text> record, int index) {
  // For a record of 22 texts, index 22 or -1 throws here rather than reading past the array.
  if (index < 0 || size_t(index) >= record.size())
    throw std::out_of_range("field index beyond the record");
  return record[size_t(index)];
}

// The value bound for one field. Number binds a qint64, so "07" binds 7 and "abc" binds 0. Amount
// binds a double. Any other input binds its text cut at a NUL.
QVariant boundValue(const EditorField& f, std::span<const QString> record) {
  const QString& text = textAt(record, f.index);
  if (f.input == FieldInput::Number) return TypedNumber(text);
  if (f.input == FieldInput::Amount) return TypedAmount(text);
  return CutAtNul(text);
}

// Parses the text with its commas dropped, then formats it again with the given places, giving the
// plain form the field array keeps.
QString plainAmount(int decimals, const QString& text) {
  return FormatNum(TypedAmount(text), decimals, false, true);
}
// Resolves the session's decimals on every call; QueryFields resolves them once and uses the int
// overload instead.
QString plainAmount(const EditorField& f, const QString& text) {
  return plainAmount(FieldDecimals(f), text);
}

}  // namespace

// The negative markers map to the session's current globals, so kPriceDecimals (-2) gives
// g_nPriDec. Any other value, 0 included, is taken as a fixed number of places.
int FieldDecimals(const EditorField& field) {
  switch (field.decimals) {
    case kAmountDecimals:
      return g_nAmtDec;
    case kPriceDecimals:
      return g_nPriDec;
    case kQuantityDecimals:
      return g_nQntDec;
    default:
      return field.decimals;
  }
}

FieldRefusal RequiredRefusal(int field, const QString& label) {
  return {field, RequiredFieldText(label), RequiredTitle()};
}

// Only the exact text "0" counts as empty under zeroIsEmpty; "00" and " 0" do not.
bool IsEmptyField(const QString& text, bool zeroIsEmpty) {
  return text.isEmpty() || (zeroIsEmpty && text == QLatin1String("0"));
}

void ShowRefusal(const FieldRefusal& refusal) {
  if (refusal.refused()) MsgInfo(refusal.message, refusal.title);
}

// Leaves result.ok false, so a caller that returns result right away reports a failed save with
// the focus field set.
bool StopOnRefusal(const FieldRefusal& refusal, SaveResult& result) {
  if (!refusal.refused()) return false;
  ShowRefusal(refusal);
  result.focusField = refusal.field;
  return true;
}

qint64 TypedNumber(const QString& text) {
  bool ok = false;
  // The text is trimmed first, so " 07 " gives 7. A text with a comma, with letters or beyond the
  // qint64 range fails to parse and gives 0.
  const qint64 n = text.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

double TypedAmount(const QString& text) {
  QString plain = text.trimmed();
  // Every comma is removed before parsing, so "1,500.25" reads as 1500.25; a text that still fails
  // to parse gives 0.
  plain.remove(QLatin1Char(','));
  bool ok = false;
  const double n = plain.toDouble(&ok);
  return ok ? n : 0;
}

void NormaliseFields(const QList<EditorField>& fields, std::span<QString> record) {
  for (const EditorField& f : fields) {
    QString& text = textAt(record, f.index);
    // The cut at a NUL comes first, so the capitals and the amount formatting only see the text
    // before it.
    text = CutAtNul(text);
    if (f.input == FieldInput::Capitals) text = text.toUpper();
    if (f.input == FieldInput::Amount) text = plainAmount(f, text);
  }
}

void ReadFields(const Recordset& rs, const QList<EditorField>& fields, std::span<QString> record) {
  for (const EditorField& f : fields) {
    const int column = rs.fieldIndex(QLatin1String(f.column));
    // A field whose column the row lacks keeps whatever text the record already held.
    if (column < 0) continue;
    const QString text = rs.text(column);
    textAt(record, f.index) = f.input == FieldInput::Amount ? plainAmount(f, text) : text;
  }
}

QueryFields::QueryFields(const DbQuery& query, const QList<EditorField>& fields) : m_query(query) {
  QHash<QString, int> columnOf;
  // Walking from the last column down lets each insert overwrite a later column of the same
  // lowercased name, so the first of equal names wins.
  for (int c = query.columnCount() - 1; c >= 0; --c)
    columnOf.insert(query.columnName(c).toLower(), c);
  for (const EditorField& f : fields) {
    const int column = columnOf.value(QString::fromLatin1(f.column).toLower(), -1);
    // Fields without a matching column are dropped, so read() leaves their texts alone. m_query is
    // kept by reference and must outlive this reader.
    if (column >= 0) m_columns.push_back({f, column, FieldDecimals(f)});
  }
}

void QueryFields::read(std::span<QString> record) const {
  for (const Column& c : m_columns) {
    QString text = m_query.text(c.column);
    textAt(record, c.field.index) =
        c.field.input == FieldInput::Amount ? plainAmount(c.decimals, text) : std::move(text);
  }
}

QString InsertSql(const QString& table, const QList<EditorField>& fields,
                  const QStringList& extraColumns) {
  QStringList columns;
  for (const EditorField& f : fields) columns << QLatin1String(f.column);
  columns += extraColumns;
  // One placeholder per column: three fields and one extra column give "?, ?, ?, ?".
  const QStringList marks(columns.size(), QStringLiteral("?"));
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString UpdateSql(const QString& table, const QList<EditorField>& fields, const QString& keyColumn,
                  const QStringList& extraColumns) {
  QStringList sets;
  // The key column is left out of SET with a case-sensitive comparison; UpdateValues skips the
  // same field and binds it last, for the WHERE.
  for (const EditorField& f : fields)
    if (keyColumn != QLatin1String(f.column))
      sets << QLatin1String(f.column) + QStringLiteral(" = ?");
  for (const QString& column : extraColumns) sets << column + QStringLiteral(" = ?");
  return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
      .arg(table, sets.join(QStringLiteral(", ")), keyColumn);
}

SqlParams InsertValues(const QList<EditorField>& fields, std::span<const QString> record,
                       const SqlParams& extraValues) {
  SqlParams values;
  for (const EditorField& f : fields) values << boundValue(f, record);
  // The order matches InsertSql: the field values first, then the extra values.
  return values + extraValues;
}

SqlParams UpdateValues(const QList<EditorField>& fields, std::span<const QString> record,
                       const QString& keyColumn, const SqlParams& extraValues) {
  SqlParams values;
  QVariant key;
  for (const EditorField& f : fields) {
    if (keyColumn == QLatin1String(f.column))
      key = boundValue(f, record);
    else
      values << boundValue(f, record);
  }
  values += extraValues;
  // If no field has the key column, key stays a default QVariant and that is what gets bound for
  // the WHERE.
  values << key;
  return values;
}
