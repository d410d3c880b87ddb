#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "common/find_fields.h"
#include "common/row_limit.h"
#include "masterdata/master_fields.h"

// What the list windows (_admin) and pickers (_sel) of master data read:
// their rows as the grid's column texts (column 1 first), made by one
// query whose search condition the window gives. A failed query has shown its
// box and gives no rows.

using GridRows = QList<QStringList>;

// A search field of a list window's cmbFindKey: the caption and the column
// expression handed to the search condition ("telno1,telno2,hpno").
struct FindKey {
  QString caption{};
  QString columns{};
  bool numeric = false;  // a number column: "=" compares numbers
};

// The search of a list window: the chosen field's columns, the typed word
// and the match mode (code or combo text). An empty word lists everything.
struct ListSearch {
  QString columns{};
  QString word{};
  QString matchMode{};
  bool numeric = false;  // the field is a number column
};

// The search of a picker: its selector's ticked fields, the typed word and
// what the caller handed FindRecords besides (a customer's trade side, a
// product's options; empty for most).
struct PickSearch {
  const FindFieldList& fields;
  QString word{};
  QString argument{};
};

// One grid row of the record the query's current row holds, read into the
// fields of an entity's record first; `row` gives the current row's other
// columns by position.
using RowOfRecord = std::function<QStringList(const DbQuery& row, std::span<const QString> record)>;
template <int N>
RowOfRecord RowFrom(QStringList (*row)(const FieldRecord<N>&)) {
  return [row](const DbQuery&, std::span<const QString> texts) {
    FieldRecord<N> record;
    std::copy(texts.begin(), texts.end(), record.field.begin());
    return row(record);
  };
}

// The rows of a query, each read into a record of `recordSize` texts by
// the fields and made a grid row. A query that fails shows its box (with the
// SQL text) and throws DbFailureShown.
GridRows ReadGridRows(const QString& sql, const SqlParams& params, const QList<EditorField>& fields,
                      int recordSize, const RowOfRecord& rowOf);
// The same rows handed to `each` one at a time as they are read, none of
// them kept: a list window writes each into its grid at once. A failure
// comes after the rows read before it were handed over.
using GridRowSink = std::function<void(const QStringList& row)>;
void EachGridRow(const QString& sql, const SqlParams& params, const QList<EditorField>& fields,
                 int recordSize, const RowOfRecord& rowOf, const GridRowSink& each);

// A list window's query: the base ("SELECT … FROM …"; `conditioned` when
// it has a WHERE of its own, whose values are `params`), the search after
// " WHERE " or " AND ", the order and the limit.
struct ListQuery {
  QString sql{};
  bool conditioned = false;
  SqlParams params{};
  QString order{};
};
GridRows ListQueryRows(const ListQuery& query, const ListSearch& search, const RowLimit& limit,
                       const QList<EditorField>& fields, int recordSize, const RowOfRecord& rowOf);
// The same rows, each handed over as it is read (EachGridRow).
void ListQueryEach(const ListQuery& query, const ListSearch& search, const RowLimit& limit,
                   const QList<EditorField>& fields, int recordSize, const RowOfRecord& rowOf,
                   const GridRowSink& each);
// A picker's query: the base with its own WHERE, then " AND (" the ticked
// fields' conditions ")" when there is a word, the order and the limit.
GridRows PickQueryRows(const ListQuery& query, const FindFieldList& selector, const QString& word,
                       const RowLimit& limit, const QList<EditorField>& fields, int recordSize,
                       const RowOfRecord& rowOf);

// "전체 자료수": every row of the table; 0 after the error box naming
// "ShowRecCount" of the list window.
int CountAllRows(const QString& table, const QString& listForm);

// A picker's search-field selector: the picker's name, its fields
// (caption, column expression, match mode) in order, the fields ticked
// unless the user chose otherwise, then the user's remembered choices.
struct SelectorField {
  const char* caption;
  const char* columns;
  const char* mode;
  bool ticked = false;
  bool numeric = false;  // a number column: "=" compares numbers
};
void SetUpSelector(FindFieldList& selector, const QString& pickerName,
                   const QList<SelectorField>& fields);

// The first non-empty text ("연락처": telephone, else the next one …).
QString ContactText(const QStringList& candidates);
// "주소": the first address line, a blank and the second.
QString AddressText(const QString& addr1, const QString& addr2);
