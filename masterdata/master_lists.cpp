#include "masterdata/master_lists.h"

#include <vector>

#include "common/search_conditions.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"

GridRows ReadGridRows(const QString& sql, const SqlParams& params, const QList<EditorField>& fields,
                      int recordSize, const RowOfRecord& rowOf) {
  Recordset rs;
  // The reader's box has told the failure; the list shows no rows and says
  // nothing more (no "nothing found" after it).
  if (!OpenRecordsetOn(g_oMainConn.get(), rs, sql, params))
    throw DbFailureShown(ErrInfo{0, QStringLiteral("shown")});
  GridRows rows;
  std::vector<QString> record(static_cast<size_t>(recordSize));
  for (; !rs.atEnd(); rs.moveNext()) {
    std::fill(record.begin(), record.end(), QString());
    ReadFields(rs, fields, record);
    rows.append(rowOf(rs, record));
  }
  return rows;
}

GridRows ListQueryRows(const ListQuery& query, const ListSearch& search, const RowLimit& limit,
                       const QList<EditorField>& fields, int recordSize, const RowOfRecord& rowOf) {
  QString sql = query.sql;
  SqlParams params = query.params;
  if (!search.word.isEmpty()) {
    const SqlCond cond = search.numeric
                             ? BuildNumberFindCond(search.columns, search.word, search.matchMode)
                             : BuildFindCond(search.columns, search.word, search.matchMode);
    if (query.conditioned)
      AppendAnd(sql, params, cond.grouped());
    else
      AppendWhere(sql, params, cond);
  }
  sql += QStringLiteral(" ORDER BY ") + query.order;
  limit.appendTo(sql, params);
  return ReadGridRows(sql, params, fields, recordSize, rowOf);
}

GridRows PickQueryRows(const ListQuery& query, const FindFieldList& selector, const QString& word,
                       const RowLimit& limit, const QList<EditorField>& fields, int recordSize,
                       const RowOfRecord& rowOf) {
  QString sql = query.sql;
  SqlParams params = query.params;
  selector.appendSearch(sql, params, word);
  sql += QStringLiteral(" ORDER BY ") + query.order;
  limit.appendTo(sql, params);
  return ReadGridRows(sql, params, fields, recordSize, rowOf);
}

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
  for (int i = 0; i < fields.size(); ++i)
    if (fields.at(i).ticked) selector.SelDefFItem(i);
  selector.ReadSetting();
}

QString ContactText(const QStringList& candidates) {
  for (const QString& text : candidates)
    if (!text.isEmpty()) return text;
  return QString();
}

QString AddressText(const QString& addr1, const QString& addr2) {
  return addr1 + QLatin1Char(' ') + addr2;
}
