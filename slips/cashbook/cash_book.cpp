/*
 * Builds the lookup lists behind the cash book's account and detail filters and sums the balance
 * carried into a period, each from one query against the accounts, cashbook, bankbook or crcard
 * tables. The detail list depends on the chosen means, so a caller refills it whenever the type
 * changes.
 */
#include "slips/cashbook/cash_book.h"

#include "core/database.h"
#include "core/session.h"
#include "core/text.h"

namespace {

const QString kModule = QStringLiteral("modCashBook_Link");

}  // namespace

LookupList FillAcntCombo() {
  LookupList list;
  list.items.append({QString(), QVariant()});
  Recordset rs;
  OpenRecordset(rs, QStringLiteral("SELECT name FROM accounts ORDER BY name"));
  for (; !rs.atEnd(); rs.moveNext()) list.items.append({rs.text(0), QVariant()});
  return list;
}

double GetCashBookPrevBaln(const QString& sDate, qint64 ctype, qint64 subcode) {
  QString sql =
      QStringLiteral("SELECT SUM(income - outlay) FROM cashbook WHERE sdate < ? AND ocode = ?");
  SqlParams params{sDate, g_iOCode};
  // The detail condition is added only inside the type branch, so a detail code given with type 0
  // is ignored: ctype 0 with subcode 5 sums every means.
  if (ctype > 0) {
    sql += QStringLiteral(" AND ctype = ?");
    params << ctype;
    if (subcode > 0) {
      sql += QStringLiteral(" AND subcode = ?");
      params << subcode;
    }
  }
  try {
    const QVariant sum = GetSQLValue(sql, params);
    // SUM over no rows gives NULL, so a date before the first entry carries a balance of 0.
    return sum.isValid() && !sum.isNull() ? sum.toDouble() : 0.0;
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("GetCashBookPrevBaln"), kModule);
    return 0;
  }
}

LookupList FillSTLDtl(qint64 ctype) {
  LookupList list;
  list.items.append({QStringLiteral("전체"), QVariant()});
  list.selected = 0;
  if (ctype <= 0) return list;
  if (ctype == 1) {
    list.items.append({QStringLiteral("현금"), QVariant(qint64(1))});
    return list;
  }
  Recordset rs;
  if (ctype == 2) {
    OpenRecordset(rs,
                  QStringLiteral("SELECT code, bkname AS aname, name AS aname2 FROM bankbook"
                                 " WHERE ocode = ? AND hidden = 0 ORDER BY bkname, name"),
                  {g_iOCode});
  } else if (ctype == 3) {
    OpenRecordset(rs, QStringLiteral("SELECT code, name AS aname, '' AS aname2 FROM crcard"
                                     " WHERE hidden = 0 ORDER BY name"));
  }
  for (; !rs.atEnd(); rs.moveNext()) {
    // Trimming drops the trailing blank for cards, whose second name column is selected as an
    // empty text.
    const QString text = (rs.text(1) + QLatin1Char(' ') + rs.text(2)).trimmed();
    list.items.append({text, QVariant(rs.value(0).toLongLong())});
  }
  return list;
}
