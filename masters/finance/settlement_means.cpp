/*
 * Builds the settlement-means picker rows: a fixed cash row made in code, then bank accounts and
 * cards read by one query. The filter decides which parts run. With All, the bank and card selects
 * are joined by UNION ALL and share one parameter list, with the place code first. Every row
 * carries the type number, its type name, a display name and a code.
 */
#include "masters/finance/settlement_means.h"

#include "business/cash_book_link.h"
#include "common/search_conditions.h"
#include "core/database.h"
#include "core/session.h"

namespace {

constexpr int kCash = 1;

const QString kCashName = QStringLiteral("현금");

SqlCond contains(const char* column, const QString& word) {
  return BuildMatchCond(QLatin1String(column), QLatin1String(kMatchContains), word);
}

}  // namespace

GridRows SettlementMeansRows(const QString& word, MeansFilter filter) {
  GridRows rows;
  const bool all = filter == MeansFilter::All;
  // The cash row appears only for an empty word or exactly "현금", never for a partial match such as
  // "현".
  if ((all || filter == MeansFilter::Cash) && (word.isEmpty() || word == kCashName))
    rows.append(
        {QString::number(kCash), GetCashTypeName(kCash), kCashName, QString::number(kCash)});
  // The Cash filter needs no query at all.
  if (filter == MeansFilter::Cash) return rows;

  QString sql;
  SqlParams params;
  if (all || filter == MeansFilter::BankBook) {
    sql = QStringLiteral(
        "SELECT 2 AS ctype, code, bkname AS aname, name AS aname2 FROM bankbook"
        " WHERE ocode = ? AND hidden = 0");
    params << g_iOCode;
    if (!word.isEmpty()) {
      SqlCond either = contains("bkname", word);
      either.join(QStringLiteral(" OR "), contains("name", word));
      AppendAnd(sql, params, either.grouped());
    }
  }
  // Both selects name their columns ctype, code, aname, aname2, so the union lines up column by
  // column.
  if (all) sql += QStringLiteral(" UNION ALL ");
  if (all || filter == MeansFilter::Card) {
    sql += QStringLiteral(
        "SELECT 3 AS ctype, code, name AS aname, '' AS aname2 FROM crcard WHERE hidden = 0");
    if (!word.isEmpty()) AppendAnd(sql, params, contains("name", word));
  }
  // Orders by position: type, then name, then code.
  sql += QStringLiteral(" ORDER BY 1, 3, 2");
  Recordset rs;
  OpenRecordset(rs, sql, params);
  for (; !rs.atEnd(); rs.moveNext()) {
    const qint64 ctype = rs.value(0).toLongLong();
    // A card's empty aname2 leaves a trailing blank that trimmed() removes, so "Card " shows as
    // "Card".
    const QString name = (rs.text(2) + QLatin1Char(' ') + rs.text(3)).trimmed();
    rows.append({QString::number(ctype), GetCashTypeName(ctype), name, rs.text(1)});
  }
  return rows;
}
