#include "slips/pos/pos_deal_list.h"

#include "core/database.h"
#include "core/session.h"

QString CounterDealsOnly(const QString& alias) {
  return QStringLiteral(
             " AND NOT EXISTS (SELECT 1 FROM sale AS x WHERE x.deallistno = %1.deallistno"
             " AND (x.tcode <> 1 OR x.boxqnt <> 0 OR x.piceqnt <> 0 OR x.prnbigo <> ''"
             " OR x.delcarcode <> 0 OR x.cartage <> 0 OR x.dc <> 0 OR x.taxlistno <> ''"
             " OR x.charge <> x.regucode))")
      .arg(alias);
}

std::vector<PosDealRow> ListPosDeals(const QString& fromDate, const QString& toDate,
                                     const QString& ccode) {
  QString sql = QStringLiteral(
      "SELECT s.dealdate, s.deallistno, c.compname, SUM(s.total) AS sumtot, COUNT(*) AS cnt"
      " FROM sale AS s, customer AS c WHERE s.ccode = c.code AND s.ocode = ?"
      " AND s.deallistno <> '' AND s.dealdate BETWEEN ? AND ?");
  SqlParams params{int(g_iOCode), fromDate, toDate};
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << ccode;
  }
  sql += CounterDealsOnly(QStringLiteral("s"));
  sql += QStringLiteral(
      " GROUP BY s.dealdate, s.deallistno, c.compname"
      " ORDER BY s.dealdate DESC, s.deallistno DESC");
  std::vector<PosDealRow> rows;
  DbQuery q(sql, params);
  while (q.next()) rows.push_back({q.text(0), q.text(1), q.text(2), q.number(3), int(q.number(4))});
  return rows;
}
