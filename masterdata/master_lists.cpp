/*
 * Reads the rows of master-data lists and pickers forward, turning each into a grid row.
 * ListQueryEach and PickQueryRows add the search condition, ORDER BY and the limit to a
 * ListQuery's base SQL. EachGridRow then reads each row into a scratch record through QueryFields
 * and hands rowOf's row to a sink. ReadGridRows and ListQueryRows collect those rows into
 * GridRows. A database failure shows the query box and is rethrown as DbFailureShown. Row
 * counting, the setup of a picker's selector, and contact and address texts sit alongside.
 */
#include "masterdata/master_lists.h"

#include <vector>

#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/settings_store.h"

void EachGridRow(const QString& sql, const SqlParams& params, const QList<EditorField>& fields,
                 int recordSize, const RowOfRecord& rowOf, const GridRowSink& each) {
  try {
    // Read forward: the rows become grid rows as they come, without a
    // table of every value made first.
    DbQuery query(sql, params);
    const QueryFields reader(query, fields);
    // recordSize must cover every field's index; otherwise textAt throws std::out_of_range, which
    // the DbException handler below does not catch.
    std::vector<QString> record(static_cast<size_t>(recordSize));
    while (query.next()) {
      // Cleared on each row so a field the query does not return never shows the previous row's
      // text.
      std::fill(record.begin(), record.end(), QString());
      reader.read(record);
      each(rowOf(query, record));
    }
  } catch (const DbException& e) {
    // The box with the SQL text tells the failure; the list shows no rows
    // and says nothing more (no "nothing found" after it).
    ShowQueryBox(e.info(), sql);
    // The box has already been shown, so callers catch DbFailureShown to stop without a second
    // message.
    throw DbFailureShown(ErrInfo{0, QStringLiteral("shown")});
  }
}

GridRows ReadGridRows(const QString& sql, const SqlParams& params, const QList<EditorField>& fields,
                      int recordSize, const RowOfRecord& rowOf) {
  GridRows rows;
  EachGridRow(sql, params, fields, recordSize, rowOf,
              [&rows](const QStringList& row) { rows.append(row); });
  return rows;
}

void ListQueryEach(const ListQuery& query, const ListSearch& search, const RowLimit& limit,
                   const QList<EditorField>& fields, int recordSize, const RowOfRecord& rowOf,
                   const GridRowSink& each) {
  QString sql = query.sql;
  SqlParams params = query.params;
  // An empty word adds no condition and lists every row the base query gives.
  if (!search.word.isEmpty()) {
    const SqlCond cond = search.numeric
                             ? BuildNumberFindCond(search.columns, search.word, search.matchMode)
                             : BuildFindCond(search.columns, search.word, search.matchMode);
    // If the base already has a WHERE, the condition's grouped form is joined with AND; otherwise
    // it starts the WHERE itself.
    if (query.conditioned)
      AppendAnd(sql, params, cond.grouped());
    else
      AppendWhere(sql, params, cond);
  }
  // The order comes before the limit, which appendTo adds to both the SQL and its parameters.
  sql += QStringLiteral(" ORDER BY ") + query.order;
  limit.appendTo(sql, params);
  EachGridRow(sql, params, fields, recordSize, rowOf, each);
}

GridRows ListQueryRows(const ListQuery& query, const ListSearch& search, const RowLimit& limit,
                       const QList<EditorField>& fields, int recordSize, const RowOfRecord& rowOf) {
  GridRows rows;
  ListQueryEach(query, search, limit, fields, recordSize, rowOf,
                [&rows](const QStringList& row) { rows.append(row); });
  return rows;
}

GridRows PickQueryRows(const ListQuery& query, const FindFieldList& selector, const QString& word,
                       const RowLimit& limit, const QList<EditorField>& fields, int recordSize,
                       const RowOfRecord& rowOf) {
  QString sql = query.sql;
  SqlParams params = query.params;
  // The selector adds its own search for the word, after the base query's parameters.
  selector.appendSearch(sql, params, word);
  sql += QStringLiteral(" ORDER BY ") + query.order;
  limit.appendTo(sql, params);
  return ReadGridRows(sql, params, fields, recordSize, rowOf);
}

// Returns 0 both for an empty table and after a failure's error box.
int CountAllRows(const QString& table, const QString& listForm) {
  try {
    return CountRows(table);
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("ShowRecCount"), listForm);
    return 0;
  }
}

void SetUpSelector(FindFieldList& selector, const QString& pickerName,
                   const QList<SelectorField>& fields) {
  selector.setParentName(pickerName);
  for (const SelectorField& f : fields)
    selector.AddFItem(QString::fromUtf8(f.caption), QLatin1String(f.columns), QLatin1String(f.mode),
                      f.numeric);
  // A search sets its selector up each time: the settings file is looked at
  // once for all its fields.
  const ProfileValues stored = GetSettings(g_sAppName);
  // Index i matches the i-th AddFItem above, so the ticked defaults line up with the fields added.
  for (int i = 0; i < fields.size(); ++i)
    if (fields.at(i).ticked) selector.SelDefFItem(i, stored);
  // The remembered choices are read after the defaults are ticked.
  selector.ReadSetting(stored);
}

QString ContactText(const QStringList& candidates) {
  // The candidates are tried in the order given; if all are empty, the result is the empty text.
  for (const QString& text : candidates)
    if (!text.isEmpty()) return text;
  return QString();
}

QString AddressText(const QString& addr1, const QString& addr2) {
  // Made in one piece: a list makes one for every row.
  QString text;
  // The blank is always added, so an empty second line leaves a trailing space.
  text.reserve(addr1.size() + 1 + addr2.size());
  text.append(addr1).append(QLatin1Char(' ')).append(addr2);
  return text;
}
