/*
 * Builds the rows of the trade chart. A single SQL query sums the quantity or amount of purchase
 * or sale lines with tcode 1 over the filter's period. It narrows them by customer, by person in
 * charge or by place, and optionally by product, then groups them by the chosen key. Each result
 * row becomes two label cells plus the sum, except the weekday grouping, which folds daily sums
 * into seven buckets and emits them Sunday first after the loop. ChartScale reads the largest sum
 * back from those rows to size the bars.
 */
#include "reports/funds/trade_chart.h"

#include <QDate>
#include <array>

#include "common/dates.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/session.h"

namespace Funds {

ReportRows ChartRows(const ReportFilter& filter) {
  // Values 0 to 7 pick the grouping. Weekday (4) is not a case of the first switch, so it falls to
  // the default and is queried by day.
  const int grouping = filter.option(kChartGrouping);
  const QString table =
      filter.option(kChartSide) == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
  const QString value =
      filter.option(kChartMeasure) == 0 ? QStringLiteral("s.qnt") : QStringLiteral("s.total");
  // The bound parameters follow the order of the ? placeholders: the period's two dates first,
  // then each condition's values in the order the conditions are appended.
  QString where = QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND s.tcode = 1");
  SqlParams params{filter.startDate, filter.endDate};
  const QString customer = filter.choice(kChartCustomer).code;
  const QString person = filter.choice(kChartPerson).code;
  // A chosen customer wins over a chosen person, and a person wins over the session's place. The
  // customer branch has no place condition, so it counts lines written at any place.
  if (!customer.isEmpty()) {
    where += QStringLiteral(" AND s.ccode = ?");
    params << customer;
  } else if (!person.isEmpty()) {
    // The customers of the place in that person's charge, as the sales
    // reports count them.
    where += QStringLiteral(" AND c.charge = ? AND c.ocode = ?");
    // The place here is the customer's ocode on the joined row, not the line's own ocode.
    params << person << int(g_iOCode);
  } else {
    where += QStringLiteral(" AND s.ocode = ?");
    params << int(g_iOCode);
  }
  const QString product = filter.choice(kChartProduct).code;
  if (!product.isEmpty()) {
    where += QStringLiteral(" AND s.pcode = ?");
    params << product;
  }
  const QString from =
      QStringLiteral(" FROM %1 AS s LEFT JOIN customer AS c ON c.code = s.ccode").arg(table);
  QString keys;
  QString order;
  QString joins;
  switch (grouping) {
    case 1:
      keys = QStringLiteral("SUBSTR(s.dealdate, 1, 7)");
      break;
    case 2:
      keys = QStringLiteral("SUBSTR(s.dealdate, 1, 4)");
      break;
    case 3:
      keys = QStringLiteral("SUBSTR(s.dealdate, 9, 2)");
      break;
    case 5:
      keys = QStringLiteral("s.ccode, c.compalias");
      order = QStringLiteral("c.compalias, s.ccode");
      where += QStringLiteral(" AND c.code IS NOT NULL");
      break;
    case 6:
      keys = QStringLiteral("s.pcode, p.name, p.norm");
      order = QStringLiteral("p.name, p.norm, s.pcode");
      // This is an inner join, so lines whose product code has no product row drop out of the
      // per-product groups.
      joins = QStringLiteral(" JOIN product_m AS p ON p.code = s.pcode");
      break;
    case 7:
      // A customer without a person in charge and one whose person is no
      // staff user count under the one empty code that reads "미지정", as
      // the sales reports by person count them.
      keys = QStringLiteral(
          "CASE WHEN u.code IS NULL THEN '' ELSE c.charge END, COALESCE(u.name, '')");
      order = QStringLiteral(
          "COALESCE(u.name, ''), CASE WHEN u.code IS NULL THEN '' ELSE c.charge END");
      joins = QStringLiteral(" LEFT JOIN local_user AS u ON u.code = c.charge");
      where += QStringLiteral(" AND c.code IS NOT NULL");
      break;
    default:  // by day, and by weekday folded from the days
      keys = QStringLiteral("s.dealdate");
      break;
  }
  // The date groupings have no separate order, so they sort by their key text, which is
  // chronological for the yyyy-MM-dd prefixes.
  if (order.isEmpty()) order = keys;
  const QString sql = QStringLiteral("SELECT %1, SUM(%2)").arg(keys, value) + from + joins + where +
                      QStringLiteral(" GROUP BY ") + keys + QStringLiteral(" ORDER BY ") + order;
  DbQuery q(sql, params);
  ReportRows rows;
  std::array<double, 7> weekdays{};
  std::array<bool, 7> seen{};
  // The sum column follows the key columns: one key for the date groupings, two for customer and
  // person, three for product.
  const int sumAt = grouping == 5 || grouping == 7 ? 2 : grouping == 6 ? 3 : 1;
  while (q.next()) {
    const double sum = q.number(sumAt);
    const QString key = q.text(0);
    QVariantList cells;
    switch (grouping) {
      case 0: {
        const QDate day = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
        // For a key "YYYY-MM-DD" the first cell is "YYYY-MM" and the second is "DD (weekday
        // name)".
        cells = {key.left(7), key.right(2) + QStringLiteral(" (") + GetWeekdayName(day, false) +
                                  QLatin1Char(')')};
        break;
      }
      case 1:
        cells = {key.left(4), key.right(2)};
        break;
      case 2:
        cells = {key, QString()};
        break;
      case 3:
        cells = {QStringLiteral("매월"), key};
        break;
      case 4: {
        // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, so % 7 maps Sunday to 0 and
        // Monday to Saturday to 1 to 6. The continue skips pushing a row per day.
        const int n = QDate::fromString(key, QStringLiteral("yyyy-MM-dd")).dayOfWeek() % 7;
        weekdays[size_t(n)] += sum;
        seen[size_t(n)] = true;
        continue;
      }
      case 5:
        cells = {key, q.text(1)};
        break;
      case 6:
        cells = {key, AppendParen(q.text(1), q.text(2))};
        break;
      default:
        // Only grouping 7 reaches here. The empty code is the one group for customers with no
        // staff person in charge.
        cells = {key, key.isEmpty() ? QStringLiteral("미지정") : q.text(1)};
        break;
    }
    // The sum is always the third cell, the kChartSum column.
    cells << sum;
    rows.push_back({.cells = cells});
  }
  if (grouping == 4) {
    // Sunday first, named from a Sunday's date.
    const QDate first(2000, 1, 1);
    // 7 - dayOfWeek moves the date forward to the Sunday ending its Monday-based week, or keeps it
    // if it is already a Sunday. sunday.addDays(n) then falls on the weekday that n was folded
    // from.
    const QDate sunday = first.addDays(7 - first.dayOfWeek());
    for (int n = 0; n < 7; ++n)
      if (seen[size_t(n)])
        rows.push_back(
            {.cells = {GetWeekdayName(sunday.addDays(n), true), QString(), weekdays[size_t(n)]}});
  }
  return rows;
}

double ChartScale(const ReportRows& rows) {
  double scale = 0;
  // The sum sits at index kChartSum - 1 because cells are 0-based. Starting at 0 means no rows, or
  // only negative sums, give a scale of 0.
  for (const ReportRow& r : rows) scale = qMax(scale, r.cells.value(kChartSum - 1).toDouble());
  return scale;
}

}  // namespace Funds
