/*
 * Lists the receipts or payments of the current place over a period. The three key columns are
 * arranged as the sort option lays them out. PositionsOf maps the order to the columns that code,
 * name and date go to, and ReceiptRows fills its cells through those positions.
 */
#include "business/lookups.h"
#include "core/database.h"
#include "core/session.h"
#include "reports/analysis/analysis.h"

namespace Analysis {

KeyPositions PositionsOf(int order) {
  // In the order by date, the date takes column 1, code column 2 and name column 3. Every other
  // order keeps code, name, date.
  if (order == kByDate) return {kRecvKey2, kRecvKey3, kRecvKey1};
  return {kRecvKey1, kRecvKey2, kRecvKey3};
}

QString MoneyTable(int busimode) {
  // Side 0 reads payments; any other side reads receipts.
  return busimode == 0 ? QStringLiteral("payment") : QStringLiteral("receive");
}

ReportRows ReceiptRows(const ReportFilter& f) {
  const int order = f.option(kRecvSort);
  QString sql = QStringLiteral(
                    "SELECT s.dealdate, s.ccode, c.compname, s.amount, s.dc, s.type, s.submemo,"
                    " s.fee, s.bigo FROM ") +
                MoneyTable(f.busimode) +
                QStringLiteral(
                    " AS s, customer AS c WHERE s.ccode = c.code AND s.ocode = ?"
                    " AND s.dealdate BETWEEN ? AND ?");
  // The session's place binds first, matching s.ocode = ? ahead of the two dates.
  SqlParams params{int(g_iOCode), f.startDate, f.endDate};
  AppendCustomerOrPlace(sql, params, f, kCustomerBox, QStringLiteral("s.ccode"),
                        QStringLiteral("c.ocode"));
  AppendChosen(sql, params, f, kUserBox, QStringLiteral("c.charge"));
  const QString payType = f.choice(kPayTypeCombo).code;
  // An empty pay-type choice lists every type.
  if (!payType.isEmpty()) {
    sql += QStringLiteral(" AND s.type = ?");
    params << payType.toInt();
  }
  sql += order == kByCode ? QStringLiteral(" ORDER BY s.ccode, s.dealdate, s.code")
         : order == kByDate
             ? QStringLiteral(" ORDER BY s.dealdate, c.compalias, c.compname, s.ccode, s.code")
             : QStringLiteral(" ORDER BY c.compalias, c.compname, s.ccode, s.dealdate, s.code");
  const KeyPositions at = PositionsOf(order);
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    // There are eleven cells, one per column up to the remark. The total column, 8, stays empty
    // here.
    QVariantList cells(kRecvRemark);
    cells[at.date - 1] = q.text(0);
    cells[at.code - 1] = q.text(1);
    cells[at.name - 1] = q.text(2);
    const int type = int(q.number(5));
    cells[kRecvTypeCode - 1] = QString::number(type);
    cells[kRecvTypeName - 1] = GetPayTypeName(type);
    cells[kRecvAmount - 1] = q.number(3);
    cells[kRecvDc - 1] = q.number(4);
    cells[kRecvFee - 1] = q.number(7);
    cells[kRecvMemo - 1] = q.text(6);
    cells[kRecvRemark - 1] = q.text(8);
    rows.push_back({.kind = RowKind::Detail, .cells = cells});
  }
  return rows;
}

}  // namespace Analysis
