/*
 * Builds the two customer sale and purchase reports: the summary with one row per customer, and
 * the book with a carry row and then one row per day. The two `Build` functions call
 * `FillCustPrev`, which fills `prevbaln` with carried balances; `Summary` and `Book` read
 * `prevbaln` after this. The period's four movement sums come from `movementsOf`. Each listing
 * ends with a total row holding the carry offset.
 */
#include "reports/ledgers/salebuy.h"

#include <QHash>
#include <array>
#include <vector>

#include "business/balances.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/report_db.h"
#include "core/session.h"

namespace SaleBuy {

namespace {

// The customers whose movements count: the chosen one, wherever it
// belongs and on whichever side (as its carry is prepared), else the
// place's, of both sides only where the box says so.
QString movementScope(const ReportFilter& f, SqlParams& params) {
  // A chosen customer overrides the place and the both-sides box.
  const QString customer = f.choice(kCustomerBox).code;
  if (!customer.isEmpty()) {
    params << customer;
    return QStringLiteral("c.code = ?");
  }
  params << g_iOCode;
  return f.ticked(kBothSidesOnly) ? QStringLiteral("c.ocode = ? AND c.part = 2")
                                  : QStringLiteral("c.ocode = ?");
}

// The four movements of the period per customer (and per day), each
// summed in its own column and Null where there was none: purchases,
// payments, sales, receipts.
QString movementsOf(const ReportFilter& f, bool perDay, SqlParams& params) {
  // Trade amounts leave out tax unless `kWithVat` is ticked.
  const QString trade =
      f.ticked(kWithVat) ? QStringLiteral("s.total") : QStringLiteral("s.total - s.tax");
  // A settlement counts its discount as well as its amount.
  const QString settled = QStringLiteral("s.amount + s.dc");
  const QString keys = perDay ? QStringLiteral("s.ccode, s.dealdate") : QStringLiteral("s.ccode");
  // The order of `parts` fixes the columns: m0 buy, m1 payment, m2 sale, m3 receive.
  const struct {
    const char* table;
    bool ordinary;
    const QString& sum;
  } parts[] = {{"buy", true, trade},
               {"payment", false, settled},
               {"sale", true, trade},
               {"receive", false, settled}};
  QStringList selects;
  for (int i = 0; i < 4; ++i) {
    QStringList columns;
    // Each part puts its sum in its own column and Null in the others, so the UNION ALL lines up;
    // for example i = 2 gives NULL, NULL, SUM(trade), NULL.
    for (int k = 0; k < 4; ++k)
      columns << (k == i ? QStringLiteral("SUM(") + parts[i].sum + QLatin1Char(')')
                         : QStringLiteral("CAST(NULL AS DOUBLE PRECISION)")) +
                     QStringLiteral(" AS m%1").arg(k);
    SqlParams scope;
    const QString where = movementScope(f, scope);
    selects << QStringLiteral("SELECT ") + keys + QStringLiteral(", ") + columns.join(u", ") +
                   QStringLiteral(" FROM ") + QLatin1String(parts[i].table) +
                   QStringLiteral(" AS s INNER JOIN customer AS c ON c.code = s.ccode WHERE ") +
                   (parts[i].ordinary ? QStringLiteral("s.tcode = 1 AND ") : QString()) +
                   QStringLiteral("s.dealdate >= ? AND s.dealdate <= ? AND ") + where +
                   QStringLiteral(" GROUP BY ") + keys;
    // Parameters are added in placeholder order: the dates first, then the scope's values.
    params << f.startDate << f.endDate << scope;
  }
  return selects.join(QStringLiteral(" UNION ALL "));
}

struct Carried {
  QString code, name;
  double buy = 0, sale = 0;
};

// The carries as FillCustPrev left them, in the order the reports list
// their customers.
std::vector<Carried> readCarries() {
  std::vector<Carried> carries;
  DbQuery rows(QStringLiteral("SELECT ccode, compname, baln_buy, baln_sale FROM prevbaln"
                              " ORDER BY compalias, compname, ccode"),
               {}, g_oRptConn.get());
  while (rows.next())
    carries.push_back({rows.text(0), rows.text(1), rows.number(2), rows.number(3)});
  return carries;
}

QVariant cell(const DbQuery& row, int col) {
  // A Null sum stays an empty cell instead of 0.
  return row.isNull(col) ? QVariant() : QVariant(row.number(col));
}

QString offsetText(double offset) { return QStringLiteral("이월상계액: ") + FormatNum(offset, 0); }

ReportRow totalRow(int cols, int labelCol, double offset) {
  ReportRow total{.kind = RowKind::Total};
  for (int c = 1; c <= cols; ++c) total.cells << QVariant();
  total.cells[labelCol - 1] = offsetText(offset);
  return total;
}

}  // namespace

void BuildSummary(const ReportFilter& f) {
  const QString customer = f.choice(kCustomerBox).code;
  // The both-sides flag is passed here only when no customer is chosen; `BuildBook` passes it
  // whenever the box is ticked.
  FillCustPrev(f.startDate, customer, 2, false, nullptr,
               f.ticked(kBothSidesOnly) && customer.isEmpty());
}

void BuildBook(const ReportFilter& f) {
  FillCustPrev(f.startDate, f.choice(kCustomerBox).code, 2, false, nullptr,
               f.ticked(kBothSidesOnly));
}

ReportRows Summary(const ReportFilter& f) {
  const std::vector<Carried> carries = readCarries();
  ReportRows list;
  // With no carries there is no row at all, not even a total.
  if (carries.empty()) return list;
  SqlParams params;
  const QString movements = movementsOf(f, false, params);
  QHash<QString, std::array<QVariant, 4>> moved;
  // The outer SUM merges the four parts per customer; a movement with no rows stays Null.
  DbQuery rows(QStringLiteral("SELECT m.ccode, SUM(m.m0), SUM(m.m1), SUM(m.m2), SUM(m.m3) FROM (") +
                   movements + QStringLiteral(") AS m GROUP BY m.ccode"),
               params);
  while (rows.next())
    moved.insert(rows.text(0), {cell(rows, 1), cell(rows, 2), cell(rows, 3), cell(rows, 4)});

  double offset = 0;
  for (const Carried& c : carries) {
    const auto found = moved.constFind(c.code);
    // A customer is skipped only when both its carries are zero and it has no movement.
    if (c.buy == 0 && c.sale == 0 && found == moved.constEnd()) continue;
    const std::array<QVariant, 4> m =
        found == moved.constEnd() ? std::array<QVariant, 4>{} : *found;
    list.push_back({.kind = RowKind::Detail,
                    .cells = {c.code, c.name, c.buy, m[0], m[1], QVariant(), c.sale, m[2], m[3]}});
    // The offset is sales carry minus purchase carry; for example 1000 − 300 adds 700.
    offset += c.sale - c.buy;
  }
  list.push_back(totalRow(kSumOffset, kSumName, offset));
  return list;
}

ReportRows Book(const ReportFilter& f) {
  const std::vector<Carried> carries = readCarries();
  ReportRows list;
  if (carries.empty()) return list;
  SqlParams params;
  const QString movements = movementsOf(f, true, params);
  // A day's four sums and the customer's movement up to its end, per side.
  struct Day {
    ReportRow row;
    double payable, receivable;
  };
  QHash<QString, std::vector<Day>> days;
  // The window sums give each day's running movement per customer: purchases less payments, and
  // sales less receipts. For example, buying 100 and paying 40 on day 1 gives 60; paying 60 on day
  // 2 gives 0.
  DbQuery rows(
      QStringLiteral("SELECT m.ccode, m.dealdate, SUM(m.m0), SUM(m.m1), SUM(m.m2), SUM(m.m3),"
                     " SUM(SUM(COALESCE(m.m0, 0) - COALESCE(m.m1, 0)))"
                     " OVER (PARTITION BY m.ccode ORDER BY m.dealdate),"
                     " SUM(SUM(COALESCE(m.m2, 0) - COALESCE(m.m3, 0)))"
                     " OVER (PARTITION BY m.ccode ORDER BY m.dealdate)"
                     " FROM (") +
          movements +
          QStringLiteral(") AS m GROUP BY m.ccode, m.dealdate ORDER BY m.ccode, m.dealdate"),
      params);
  while (rows.next()) {
    days[rows.text(0)].push_back(
        {{.kind = RowKind::Sum,
          .cells = {rows.text(0), QString(), rows.text(1), cell(rows, 2), cell(rows, 3), QVariant(),
                    cell(rows, 4), cell(rows, 5)}},
         rows.number(6),
         rows.number(7)});
  }

  double offset = 0, payables = 0, receivables = 0;
  for (const Carried& c : carries) {
    const auto found = days.find(c.code);
    if (c.buy == 0 && c.sale == 0 && found == days.end()) continue;
    list.push_back({.kind = RowKind::Carry,
                    .cells = {c.code, c.name, QStringLiteral("[전기이월]"), QVariant(), QVariant(),
                              c.buy, QVariant(), QVariant(), c.sale}});
    // Without any day, the closing balances are the carries themselves.
    double payable = c.buy, receivable = c.sale;
    if (found != days.end()) {
      for (Day& day : *found) {
        // A day's balance is the carry plus the movement so far; for example a carry of 500 and a
        // running 60 give 560.
        payable = c.buy + day.payable;
        receivable = c.sale + day.receivable;
        day.row.cells[kBookName - 1] = c.name;
        day.row.cells[kBookPayable - 1] = payable;
        // The receivable is appended as the row's last cell.
        day.row.cells << receivable;
        list.push_back(std::move(day.row));
      }
    }
    offset += c.sale - c.buy;
    // The totals add up the closing balances of the listed customers only.
    payables += payable;
    receivables += receivable;
  }
  ReportRow total = totalRow(kBookReceivable, kBookName, offset);
  total.cells[kBookPayable - 1] = payables;
  total.cells[kBookReceivable - 1] = receivables;
  list.push_back(std::move(total));
  return list;
}

}  // namespace SaleBuy
