#pragma once

#include <QString>

#include "core/database.h"
#include "core/session.h"
#include "program_fixture.h"
#include "tests/business/rules_fixture.h"

// Orders written straight into the tables, as the order editor leaves
// them: a header and its lines, the lines' delivery states set by hand.
namespace order_test {

// The new order's number.
inline int addOrder(int side, const QString& ccode, const QString& orddate, const QString& deldate,
                    int route = 0, int state = 0, int ocode = 1) {
  return GetSQLValue(
             QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode,"
                            " orddate, deldate, ordtime, bigo)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, '2612011030', '') RETURNING ordno"),
             {side, route, state, ocode, ccode, orddate, deldate})
      .toInt();
}

inline void addLine(int ordno, int seq, const QString& pcode, const QString& pname, double ordqnt,
                    double price, int deltype = 0, double delqnt = 0,
                    const QString& pnorm = QString(), const QString& bigo = QString()) {
  ExecOrThrow(
      QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt,"
                     " price, bigo, deltype, delqnt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, deltype, delqnt});
}

// The orders the search tests look through (session place 1):
//   A  sales, C1, ordered 12-01, due 12-20, route 0, 작성: 볼펜 미납, 공책 완납
//   B  sales, C2, ordered 11-15, no due date (kept), route 1, 접수: 볼펜 보관 4 of 10
//   C  sales, C1, ordered 11-20, due 12-05, 도착: 공책 취소 4 of 10
//   D  purchase, C1, ordered 12-02: 볼펜 미납
//   E  sales of place 2, C1, ordered 12-01: 볼펜 미납
//   F  sales, C1, ordered 12-03, due 12-25: a line in delivery state 7
struct SearchOrders {
  int a, b, c, d, e, f;
};
inline SearchOrders addSearchOrders() {
  rules_test::addCustomer(QStringLiteral("C1"), 1, 2, 2, 0, QStringLiteral("한빛상사"));
  rules_test::addCustomer(QStringLiteral("C2"), 1, 2, 2, 0, QStringLiteral("가람유통"));
  rules_test::addProduct(QStringLiteral("P1"), QStringLiteral("볼펜"), QStringLiteral("0.5mm"));
  rules_test::addProduct(QStringLiteral("P2"), QStringLiteral("공책"), QStringLiteral("A4"));
  SearchOrders o{};
  o.a =
      addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-12-01"), QStringLiteral("2026-12-20"));
  addLine(o.a, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 5, 1000, 0, 0,
          QStringLiteral("0.5mm"));
  addLine(o.a, 2, QStringLiteral("P2"), QStringLiteral("공책"), 3, 2000, 1, 3,
          QStringLiteral("A4"));
  o.b = addOrder(1, QStringLiteral("C2"), QStringLiteral("2026-11-15"), QString(), 1, 2);
  addLine(o.b, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 10, 1000, 3, 4,
          QStringLiteral("0.5mm"), QStringLiteral("보관된 주문"));
  o.c = addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-11-20"),
                 QStringLiteral("2026-12-05"), 0, 4);
  addLine(o.c, 1, QStringLiteral("P2"), QStringLiteral("공책"), 10, 1500, 2, 4,
          QStringLiteral("A4"));
  o.d =
      addOrder(0, QStringLiteral("C1"), QStringLiteral("2026-12-02"), QStringLiteral("2026-12-10"));
  addLine(o.d, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 7, 700);
  o.e = addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-12-01"),
                 QStringLiteral("2026-12-09"), 0, 0, 2);
  addLine(o.e, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 1, 1000);
  o.f =
      addOrder(1, QStringLiteral("C1"), QStringLiteral("2026-12-03"), QStringLiteral("2026-12-25"));
  addLine(o.f, 1, QStringLiteral("P1"), QStringLiteral("볼펜"), 2, 1000, 7, 0);
  return o;
}

}  // namespace order_test
