/*
 * Turns the order search conditions into one SQL statement with bound values, then reads its rows
 * into SearchLine records, with two small texts for the list. BuildSearchStatement joins header,
 * line and customer and appends each optional condition only when it narrows anything, so
 * SearchOrderLines only executes the statement and copies the columns by position.
 */
#include "slips/orders/order_search.h"

#include "core/database.h"

namespace orders {

QString NoDelStateText() { return QStringLiteral("납품상태 검색조건이 선택되지 않았습니다."); }

bool AnyDelStateTicked(const SearchConditions& c) {
  for (bool ticked : c.delStates)
    if (ticked) return true;
  return false;
}

SearchStatement BuildSearchStatement(const SearchConditions& c) {
  SearchStatement s;
  s.sql = QStringLiteral(
      "SELECT m.orddate, m.ordno, m.route, m.ordstate, m.deldate, c.compname, d.pname, d.pnorm,"
      " d.ordqnt, d.price, d.bigo, d.deltype, d.delqnt"
      " FROM ordbook_m AS m, ordbook_d AS d, customer AS c"
      " WHERE m.ccode = c.code AND m.ordno = d.ordno AND m.ocode = ? AND m.part = ?");
  s.params = {c.ocode, c.side};
  const QString dateCol =
      c.dateType == SearchDate::Order ? QStringLiteral("m.orddate") : QStringLiteral("m.deldate");
  // A blank deldate passes whatever the period and whichever date column is searched, so a kept
  // remainder order, written with an empty delivery date, shows in every search of its side and
  // place.
  s.sql += QStringLiteral(" AND (m.deldate = '' OR %1 BETWEEN ? AND ?)").arg(dateCol);
  s.params << c.from << c.to;
  QStringList states;
  // The tick's index is the deltype value itself: ticking only 완납 and 보관 (indexes 1 and 3) yields
  // "IN (1,3)". These are numbers made from indexes, inserted as text rather than bound.
  for (int i = 0; i < int(c.delStates.size()); ++i)
    if (c.delStates.at(i)) states << QString::number(i);
  // All five ticked adds no condition, and so does none ticked, because both conditions must hold.
  // Either way every delivery state, including values outside 0–4, is listed.
  if (!states.isEmpty() && states.size() < int(c.delStates.size()))
    s.sql += QStringLiteral(" AND d.deltype IN (%1)").arg(states.join(QLatin1Char(',')));
  if (!c.ccode.isEmpty()) {
    s.sql += QStringLiteral(" AND m.ccode = ?");
    s.params << c.ccode;
  }
  if (!c.pcode.isEmpty()) {
    s.sql += QStringLiteral(" AND d.pcode = ?");
    s.params << c.pcode;
  }
  if (c.route >= 0) {
    s.sql += QStringLiteral(" AND m.route = ?");
    s.params << c.route;
  }
  if (c.ordState >= 0) {
    s.sql += QStringLiteral(" AND m.ordstate = ?");
    s.params << c.ordState;
  }
  s.sql += QStringLiteral(" ORDER BY m.orddate, m.ordno, d.seq");
  return s;
}

std::vector<SearchLine> SearchOrderLines(const SearchConditions& c) {
  const SearchStatement s = BuildSearchStatement(c);
  DbQuery rows(s.sql, s.params);
  std::vector<SearchLine> lines;
  // Positions 0–12 follow the SELECT list of BuildSearchStatement, so a column added there must be
  // added here in the same place.
  while (rows.next())
    lines.push_back({.orddate = rows.text(0),
                     .ordno = int(rows.number(1)),
                     .route = int(rows.number(2)),
                     .ordState = int(rows.number(3)),
                     .deldate = rows.text(4),
                     .compname = rows.text(5),
                     .pname = rows.text(6),
                     .pnorm = rows.text(7),
                     .ordqnt = rows.number(8),
                     .price = rows.number(9),
                     .bigo = rows.text(10),
                     .delType = int(rows.number(11)),
                     .delqnt = rows.number(12)});
  return lines;
}

QString RouteText(int route) { return route == 0 ? QStringLiteral("OFF") : QStringLiteral("ON"); }

QString DelDateText(const QString& deldate) {
  return deldate.isEmpty() ? QStringLiteral("보관중") : deldate;
}

}  // namespace orders
