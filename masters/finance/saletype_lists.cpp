/*
 * Lists the dispatch types above code 1 whose name contains the word, as rows of name then code.
 */
#include "masters/finance/saletype_lists.h"

#include "common/search_conditions.h"
#include "core/database.h"

GridRows SaleTypeRows(const QString& word) {
  // The condition code > 1 keeps the ordinary sale out; the word is only ANDed on when it is not
  // empty.
  QString sql = QStringLiteral("SELECT code, name FROM saletype WHERE code > 1");
  SqlParams params;
  if (!word.isEmpty())
    AppendAnd(sql, params,
              BuildMatchCond(QStringLiteral("name"), QLatin1String(kMatchContains), word));
  sql += QStringLiteral(" ORDER BY name, code");
  Recordset rs;
  OpenRecordset(rs, sql, params);
  GridRows rows;
  // The name comes first to match the column order 구분, 코드.
  for (; !rs.atEnd(); rs.moveNext()) rows.append({rs.text(1), rs.text(0)});
  return rows;
}
