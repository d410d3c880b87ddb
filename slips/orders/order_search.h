#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/database.h"

// The order search: the lines of the purchase orders (side 0) or sales
// orders (side 1) of one business place, for a period of order dates or of
// delivery dates, narrowed by customer, product, route, order state and the
// delivery states ticked. An order still waiting for its delivery date (a
// kept remainder) is listed whatever the period: nobody would find it
// otherwise.
namespace orders {

enum class SearchDate { Order = 0, Delivery = 1 };

struct SearchConditions {
  int side = 0;   // ordbook_m.part
  int ocode = 0;  // the business place
  SearchDate dateType = SearchDate::Order;
  QString from;  // "YYYY-MM-DD"
  QString to;
  // Index = deltype (미납, 완납, 취소, 보관, 연기). All five ticked adds no
  // condition, so that a state outside them is listed too.
  std::array<bool, 5> delStates{true, true, true, true, true};
  QString ccode;      // empty: every customer
  QString pcode;      // empty: every product
  int route = -1;     // -1: every route
  int ordState = -1;  // -1: every state
};

// "납품상태 검색조건이 선택되지 않았습니다.": no delivery state ticked.
QString NoDelStateText();
bool AnyDelStateTicked(const SearchConditions& c);

// The statement the conditions make, with its values bound.
struct SearchStatement {
  QString sql;
  SqlParams params;
};
SearchStatement BuildSearchStatement(const SearchConditions& c);

// One order line as the search lists it.
struct SearchLine {
  QString orddate;
  int ordno = 0;
  int route = 0;
  int ordState = 0;
  QString deldate;
  QString compname;
  QString pname;
  QString pnorm;
  double ordqnt = 0;
  double price = 0;
  QString bigo;
  int delType = 0;
  double delqnt = 0;
};
// In order date, order and line order. Throws DbException.
std::vector<SearchLine> SearchOrderLines(const SearchConditions& c);

// The texts of the list besides the store's state names: "OFF" for route
// 0, else "ON"; the delivery date, or "보관중" while it has none.
QString RouteText(int route);
QString DelDateText(const QString& deldate);

}  // namespace orders
