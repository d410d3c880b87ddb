#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <span>
#include <vector>

#include "core/database.h"
#include "core/recordset.h"

// The editors of master data keep their inputs in one field array
// (htField). Lists and pickers read a saved record back from that array by
// index while the editor is still open, so the index of each field, and the
// column it is stored in, belong to each editor's protocol: each store's
// list of EditorField is the one place that ties them together, and the
// windows lay out, load and save through it.

enum class FieldInput {
  Hangul,     // Korean input mode
  Number,     // digits only, shows "0" when cleared (numeric codes, counts)
  Telephone,  // telephone characters
  Capitals,   // letters turned into capitals, alphanumeric input mode
  Password,   // capitals, every character shown as "*", no input method
  Amount,     // a number shown with thousands separators, read and stored plain
};

// The decimals of an amount field that follows the session's amount
// decimals (g_nAmtDec) rather than a fixed number; prices and quantities
// follow theirs (g_nPriDec, g_nQntDec) the same way.
inline constexpr int kAmountDecimals = -1;
inline constexpr int kPriceDecimals = -2;
inline constexpr int kQuantityDecimals = -3;

struct EditorField {
  int index;           // position in the editor's field array
  const char* column;  // the column the field is stored in
  int maxLength = 0;   // input limit in characters; 0 none
  FieldInput input = FieldInput::Hangul;
  int decimals = 0;  // Amount: places after the point, or k…Decimals of the session
};

// The places after the point an amount field shows and stores.
int FieldDecimals(const EditorField& field);

enum EditorMode { kModeNew = 1, kModeEdit = 2 };

// The texts of an editor's field array by index, as many as the editor
// has (customers use indexes up to 21, vehicles up to 15). Indexes no
// field of the editor uses stay empty. Amount fields hold the plain
// number ("1500", never "1,500").
template <int Count>
struct FieldRecord {
  static constexpr int kCount = Count;
  std::array<QString, Count> field;

  QString& operator[](int index) { return field.at(size_t(index)); }
  const QString& operator[](int index) const { return field.at(size_t(index)); }
  std::span<QString> texts() { return field; }
  std::span<const QString> texts() const { return field; }
};

// Why a save was refused before anything was written: the field to give
// the focus to, and the box that tells the user.
struct FieldRefusal {
  int field = -1;
  QString message;
  QString title;  // empty: the program's title

  bool refused() const { return field >= 0; }
};

// The outcome of an editor's save.
struct SaveResult {
  bool ok = false;
  int focusField = -1;  // after a refusal, the field to focus; -1 none
  QString addedRec;     // new records: code, U+0000, name (AddedRec)
};

// "[label]은(는) 필수 입력 사항입니다." under the title "필수입력".
FieldRefusal RequiredRefusal(int field, const QString& label);
// The required-field check of a text: empty, or with `zeroIsEmpty` "0".
bool IsEmptyField(const QString& text, bool zeroIsEmpty = false);
void ShowRefusal(const FieldRefusal& refusal);
// A save stopped by the refusal: the box shown, the field to focus kept in
// `result`. False when nothing was refused.
bool StopOnRefusal(const FieldRefusal& refusal, SaveResult& result);

// The number a numeric code field holds ("07" is 7); 0 for an empty or
// non-numeric text.
qint64 TypedNumber(const QString& text);
// The number an amount field holds, separators ignored; 0 for none.
double TypedAmount(const QString& text);

// The texts as they are stored: cut at a NUL, capitals where the field
// turns letters into capitals, amounts as their plain number. The editor
// shows the record as saved.
void NormaliseFields(const QList<EditorField>& fields, std::span<QString> record);
// Fills the fields from the columns of the current row that the query
// read; a Null reads as the empty text, a missing column leaves its field,
// an amount reads as its plain number.
void ReadFields(const Recordset& rs, const QList<EditorField>& fields, std::span<QString> record);
// The same from the current row of a query read forward: each field's
// column is found once for the whole query (by name, without regard to
// case, the first of equal names), not once a row.
class QueryFields {
 public:
  QueryFields(const DbQuery& query, const QList<EditorField>& fields);
  void read(std::span<QString> record) const;

 private:
  struct Column {
    EditorField field;
    int column;
    int decimals;  // an amount's places, the session's read once
  };
  const DbQuery& m_query;
  std::vector<Column> m_columns;
};
// "INSERT INTO table (c1, c2, …) VALUES (?, ?, …)" over the fields and
// then the extra columns (values not held in the field array).
QString InsertSql(const QString& table, const QList<EditorField>& fields,
                  const QStringList& extraColumns = {});
// "UPDATE table SET c = ?, … WHERE key = ?"; every field but the key, then
// the extra columns.
QString UpdateSql(const QString& table, const QList<EditorField>& fields, const QString& keyColumn,
                  const QStringList& extraColumns = {});
// The values of InsertSql, or of UpdateSql (the key's value last). Number
// and amount fields bind their number; texts are bound as they are.
SqlParams InsertValues(const QList<EditorField>& fields, std::span<const QString> record,
                       const SqlParams& extraValues = {});
SqlParams UpdateValues(const QList<EditorField>& fields, std::span<const QString> record,
                       const QString& keyColumn, const SqlParams& extraValues = {});
