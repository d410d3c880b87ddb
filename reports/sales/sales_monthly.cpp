/*
 * Builds the month-by-month sales or purchase table. MonthHeaders turns the period into one column
 * per calendar month, and MonthlyRefusal rejects a period that yields none. Monthly sums quantity
 * or amount per key and month in one grouped query, then folds the records into rows whose cells
 * are placed by month. The key is the person in charge, the customer, the product, or nothing for
 * a single grand row, as kSumType chooses. The sort option picks code order or name order.
 */
#include <QDate>
#include <QHash>

#include "common/dates.h"
#include "reports/sales/sales_query.h"
#include "reports/sales/sales_rows.h"

namespace Sales {

QStringList MonthHeaders(const ReportFilter& f) {
  const QDate start = QDate::fromString(f.startDate, Qt::ISODate);
  const QDate end = QDate::fromString(f.endDate, Qt::ISODate);
  QStringList months;
  if (!start.isValid() || !end.isValid() || end < start) return months;
  // The loop starts on the first of the start month, so partial months count: a period from the
  // 15th of January to the 2nd of March gives three columns, January to March.
  for (QDate m(start.year(), start.month(), 1); m <= end; m = m.addMonths(1))
    months << m.toString(QStringLiteral("yyyy-MM"));
  return months;
}

QString MonthlyRefusal(const ReportFilter& f) {
  return MonthHeaders(f).isEmpty() ? InvalidDateText() : QString();
}

ReportRows Monthly(const ReportFilter& f) {
  const QStringList months = MonthHeaders(f);
  if (months.isEmpty()) return {};
  const int grouping = f.option(kSumType);
  const bool byCode = f.option(kSort) == 1;
  const QString month = QStringLiteral("SUBSTR(s.dealdate, 1, 7)");
  QString head, group, order, emptyLabel;
  QString from = QStringLiteral(" FROM ") + SlipTable(f) +
                 QStringLiteral(" AS s INNER JOIN customer AS c ON c.code = s.ccode");
  switch (grouping) {
    case 1: {
      // Every line kept: a customer without a valid person in charge
      // counts under "미지정", as the other reports' totals do.
      from += QStringLiteral(" LEFT JOIN local_user AS u ON u.code = c.charge");
      const QString charge = QStringLiteral("CASE WHEN u.code IS NULL THEN '' ELSE c.charge END");
      const QString name = QStringLiteral("COALESCE(u.name, '')");
      head = charge + QStringLiteral(", ") + name + QStringLiteral(", ''");
      group = name + QStringLiteral(", ") + charge;
      // Sorting by code orders on the charge code alone; otherwise on the name, then the code.
      order = byCode ? charge : group;
      emptyLabel = UnassignedText();
      break;
    }
    case 2:
      head = QStringLiteral("s.ccode, c.compalias, ''");
      group = QStringLiteral("c.compalias, s.ccode");
      order = byCode ? QStringLiteral("s.ccode") : group;
      break;
    // Per product, sorting by code puts the code first; otherwise name and norm come first.
    case 3:
      head = QStringLiteral("s.pcode, s.pname, s.pnorm");
      group = QStringLiteral("s.pcode, s.pname, s.pnorm");
      order = byCode ? group : QStringLiteral("s.pname, s.pnorm, s.pcode");
      break;
    // With no grouping, each month's record has an empty key and becomes the one row labelled by
    // emptyLabel.
    default:
      head = QStringLiteral("'', '', ''");
      emptyLabel = QStringLiteral("합계");
      break;
  }
  const QString value =
      f.option(kAmtType) == 1 ? QStringLiteral("s.qnt") : QStringLiteral("s.amount");
  SqlParams params;
  // Columns 0 to 2 are the key, name and norm from head, 3 is the month and 4 the sum. With no
  // group, GROUP BY and ORDER BY hold the month only. The values in params belong to
  // LineConditions' placeholders, the only ones in the statement.
  const QString sql = QStringLiteral("SELECT ") + head + QStringLiteral(", ") + month +
                      QStringLiteral(", SUM(") + value + QStringLiteral(")") + from +
                      LineConditions(f, PlaceOf::Customer, params) + QStringLiteral(" GROUP BY ") +
                      (group.isEmpty() ? QString() : group + QStringLiteral(", ")) + month +
                      QStringLiteral(" ORDER BY ") +
                      (order.isEmpty() ? QString() : order + QStringLiteral(", ")) + month;
  QHash<QString, int> columnOf;
  for (int i = 0; i < months.size(); ++i) columnOf.insert(months.at(i), kMonFirst + i);
  // A row per key, name and norm: records of one code under other names
  // ("000000", typed by name) are rows of their own, and a month met twice
  // adds up.
  QHash<QString, size_t> rowOf;
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    const QString key = q.text(0), name = q.text(1), norm = q.text(2);
    const QString id = key + QChar(0) + name + QChar(0) + norm;
    auto found = rowOf.constFind(id);
    if (found == rowOf.constEnd()) {
      // The first record of an id creates its row, so rows keep the query's order. Each row has
      // cells up to the last month column.
      ReportRow row{.cells = EmptyCells(kMonFirst - 1 + int(months.size()))};
      row.cells[kMonCode - 1] = key;
      row.cells[kMonName - 1] = key.isEmpty() ? emptyLabel : name;
      row.cells[kMonNorm - 1] = norm;
      rows.push_back(std::move(row));
      found = rowOf.insert(id, rows.size() - 1);
    }
    // A month missing from the headers maps to 0 and is skipped. A null cell reads as 0, so
    // records of 100 and 50 for one key and month leave 150.
    const int col = columnOf.value(q.text(3));
    if (col == 0) continue;
    QVariant& cell = rows[*found].cells[col - 1];
    cell = cell.toDouble() + q.number(4);
  }
  return rows;
}

}  // namespace Sales
