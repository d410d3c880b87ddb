/*
 * Lists the counter's deals with one grouped query over sale lines joined to their customer and
 * the posdeal mark. Unmarked statement numbers and lines of a removed customer therefore drop out.
 * The customer filter is appended only when a code is given, so the placeholders stay in step with
 * params.
 */
#include "slips/pos/pos_deal_list.h"

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"

std::vector<PosDealRow> ListPosDeals(const QString& fromDate, const QString& toDate,
                                     const QString& ccode) {
  // Readies the posdeal mark that the query below joins.
  PreparePosDealMark(ActionBox::PassOn());
  QString sql = QStringLiteral(
      "SELECT s.dealdate, s.deallistno, c.compname, SUM(s.total) AS sumtot, COUNT(*) AS cnt"
      " FROM sale AS s, customer AS c, posdeal AS d"
      " WHERE s.ccode = c.code AND d.deallistno = s.deallistno AND s.ocode = ?"
      " AND s.deallistno <> '' AND s.dealdate BETWEEN ? AND ?");
  SqlParams params{int(g_iOCode), fromDate, toDate};
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << ccode;
  }
  sql += QStringLiteral(
      " GROUP BY s.dealdate, s.deallistno, c.compname"
      " ORDER BY s.dealdate DESC, s.deallistno DESC");
  std::vector<PosDealRow> rows;
  DbQuery q(sql, params);
  while (q.next()) rows.push_back({q.text(0), q.text(1), q.text(2), q.number(3), int(q.number(4))});
  return rows;
}
