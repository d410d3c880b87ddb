/*
 * Checks that SearchOrderLines narrows the lines of six prepared orders by one condition at a
 * time, and that the texts the list shows for delivery state, route, order state and due date come
 * out as expected. SetUp sets g_iOCode to 1 before building the orders. found() turns each result
 * into "letter:product(state)" so the expected lines read as short strings in the order listed.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/session_options.h"
#include "order_fixture.h"
#include "slips/orders/order_search.h"
#include "slips/orders/order_store.h"

using namespace orders;
using namespace order_test;

namespace {

class OrderSearchTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    g_iOCode = 1;
    o = addSearchOrders();
  }

  // The lines found, as "order:product(state)" in the order listed.
  QString found(const SearchConditions& c) const {
    QStringList names;
    // An order number outside the six maps to an empty letter, which would show up as
    // ":name(state)".
    const QHash<int, QString> letters = {{o.a, "A"}, {o.b, "B"}, {o.c, "C"},
                                         {o.d, "D"}, {o.e, "E"}, {o.f, "F"}};
    for (const SearchLine& l : SearchOrderLines(c))
      names << QStringLiteral("%1:%2(%3)").arg(letters.value(l.ordno), l.pname).arg(l.delType);
    return names.join(QLatin1Char(' '));
  }

  // Order numbers of the six prepared orders, filled in SetUp.
  SearchOrders o{};
};

// What each condition lets through, on orders made to fall on either side
// of it. An order without a due date is listed for every period of either
// kind; all five delivery states ticked also list a state outside them.
TEST_F(OrderSearchTest, EachConditionNarrowsTheLines) {
  // Every case starts from this: sales side, business place 1, December by order date. Each case
  // changes only what it names on top of it.
  const auto december = [](SearchConditions& c) {
    c.side = 1;
    c.ocode = 1;
    c.from = QStringLiteral("2026-12-01");
    c.to = QStringLiteral("2026-12-31");
  };
  struct Case {
    const char* name;
    std::function<void(SearchConditions&)> change;
    QString expected;
  } cases[] = {
      {"order dates of December", [](SearchConditions&) {},
       "B:볼펜(3) A:볼펜(0) A:공책(1) F:볼펜(7)"},
      {"delivery dates of December", [](SearchConditions& c) { c.dateType = SearchDate::Delivery; },
       "B:볼펜(3) C:공책(2) A:볼펜(0) A:공책(1) F:볼펜(7)"},
      {"delivery dates of a month with none due",
       [](SearchConditions& c) {
         c.dateType = SearchDate::Delivery;
         c.from = QStringLiteral("2027-01-01");
         c.to = QStringLiteral("2027-01-31");
       },
       "B:볼펜(3)"},
      {"미납 alone",
       [](SearchConditions& c) {
         // delStates holds five flags. This case and the next two show the first flag standing for
         // state 0 and the fourth for state 3. Once not all five are ticked, F's state 7 line
         // drops out.
         c.delStates = {true, false, false, false, false};
       },
       "A:볼펜(0)"},
      {"미납 and 보관",
       [](SearchConditions& c) {
         c.delStates = {true, false, false, true, false};
       },
       "B:볼펜(3) A:볼펜(0)"},
      {"all but 미납",
       [](SearchConditions& c) {
         c.delStates = {false, true, true, true, true};
       },
       "B:볼펜(3) A:공책(1)"},
      {"one customer", [](SearchConditions& c) { c.ccode = QStringLiteral("C2"); }, "B:볼펜(3)"},
      {"one product", [](SearchConditions& c) { c.pcode = QStringLiteral("P2"); }, "A:공책(1)"},
      {"online orders", [](SearchConditions& c) { c.route = 1; }, "B:볼펜(3)"},
      {"orders of state 도착 due in December",
       [](SearchConditions& c) {
         c.dateType = SearchDate::Delivery;
         c.ordState = 4;
       },
       "C:공책(2)"},
      {"purchase orders", [](SearchConditions& c) { c.side = 0; }, "D:볼펜(0)"},
      {"another business place", [](SearchConditions& c) { c.ocode = 2; }, "E:볼펜(0)"},
      {"a customer's code with a quote",
       [](SearchConditions& c) { c.ccode = QStringLiteral("C1' OR '1'='1"); }, ""},
  };
  // Each case builds a fresh SearchConditions, so no change carries over. The quoted customer code
  // must find nothing rather than widen the search.
  for (const Case& k : cases) {
    SearchConditions c;
    december(c);
    k.change(c);
    EXPECT_EQ(found(c), k.expected) << k.name;
  }
}

// With g_nQntDec at 0, 보관 shows 1500 with no decimals. An unknown deltype 9 reads 오류 with the rest
// 10 − 4 = 6. Any nonzero route reads ON, state 5 has no name, and an empty due date reads 보관중.
TEST(OrderSearchTexts, AsTheListShowsThem) {
  g_nQntDec = 0;
  EXPECT_EQ(OrderLineStateText(0, 10, 0), QStringLiteral("미납"));
  EXPECT_EQ(OrderLineStateText(1, 10, 10), QStringLiteral("완납"));
  EXPECT_EQ(OrderLineStateText(2, 10, 4), QStringLiteral("취소(6)"));
  EXPECT_EQ(OrderLineStateText(3, 1500, 0), QStringLiteral("보관(1500)"));
  EXPECT_EQ(OrderLineStateText(9, 10, 4), QStringLiteral("오류(6)"));
  EXPECT_EQ(RouteText(0), QStringLiteral("OFF"));
  EXPECT_EQ(RouteText(7), QStringLiteral("ON"));
  EXPECT_EQ(OrderStateName(4), QStringLiteral("도착"));
  EXPECT_EQ(OrderStateName(5), QString());
  EXPECT_EQ(DelDateText(QString()), QStringLiteral("보관중"));
}

}  // namespace
