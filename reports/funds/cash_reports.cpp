/*
 * Builds the cash book listing and the cash journal for the session's place. CashBookRows filters
 * the cash book by typed text through ContainsPattern and names each means through CashMeansNames.
 * CashJournalRows unites the customers' cash receipts and payments with the cash book's cash
 * entries, then takes its starting carry from CashBefore under the same account choice. Each
 * statement binds its values in the order its text adds the placeholders.
 */
#include "reports/funds/cash_reports.h"

#include "core/database.h"
#include "core/session.h"
#include "slips/cashbook/cash_means_names.h"

namespace Funds {

namespace {

// Kind 1 of receipts and payments, means 1 of the cash book: cash.
constexpr int kCashKind = 1;

// Zero becomes a null variant, so the grid cell stays empty instead of showing 0.
QVariant amountOrEmpty(double value) { return value != 0 ? QVariant(value) : QVariant(); }

}  // namespace

QString ContainsPattern(const QString& text) {
  QString escaped = text;
  // The escape character is doubled first; done later, it would also double the backslashes just
  // added before % and _. Example: "5%" becomes "%5\%%".
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
      .replace(QLatin1Char('%'), QLatin1String("\\%"))
      .replace(QLatin1Char('_'), QLatin1String("\\_"));
  return QLatin1Char('%') + escaped + QLatin1Char('%');
}

ReportRows CashBookRows(const ReportFilter& filter) {
  QString sql = QStringLiteral(
      "SELECT c.acntname, c.sdate, c.ctype, c.subcode, c.detail, c.income, c.outlay"
      " FROM cashbook AS c WHERE c.sdate BETWEEN ? AND ? AND c.ocode = ?");
  // Each optional clause below pushes its value right after appending its text, which keeps values
  // and placeholders in the same order.
  SqlParams params{filter.startDate, filter.endDate, int(g_iOCode)};
  const QString account = filter.choice(kAccountText).text;
  if (!account.isEmpty()) {
    sql += QStringLiteral(" AND c.acntname LIKE ? ESCAPE '\\'");
    params << ContainsPattern(account);
  }
  const QString detail = filter.choice(kDetailText).text;
  if (!detail.isEmpty()) {
    sql += QStringLiteral(" AND c.detail LIKE ? ESCAPE '\\'");
    params << ContainsPattern(detail);
  }
  if (filter.option(kInOut) == 0)
    sql += QStringLiteral(" AND c.income <> 0");
  else if (filter.option(kInOut) == 1)
    sql += QStringLiteral(" AND c.outlay <> 0");
  // The item is read only when a means is chosen; without one, the item filter is skipped.
  const int means = filter.choice(kMeans).code.toInt();
  if (means > 0) {
    sql += QStringLiteral(" AND c.ctype = ?");
    params << means;
    const qint64 item = filter.choice(kMeansItem).code.toLongLong();
    if (item > 0) {
      sql += QStringLiteral(" AND c.subcode = ?");
      params << item;
    }
  }
  sql += QStringLiteral(" ORDER BY c.acntname, c.sdate, c.code");

  // The bank books and cards as they stand now: one added since the last
  // query is named at once.
  CashMeansNames names;
  names.open();
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    const int ctype = int(q.number(2));
    rows.push_back({.cells = {q.text(0), q.text(1), names.detailName(ctype, qint64(q.number(3))),
                              q.text(4), amountOrEmpty(q.number(5)), amountOrEmpty(q.number(6))}});
  }
  return rows;
}

double CashBefore(const QString& date, const FilterChoice& account) {
  const int place = g_iOCode;
  // An empty choice takes both the customers' and the cash book's cash, "1" takes only the
  // customers, and "2" or "3" only the cash book, with "3" narrowed to one account name.
  const bool customers = account.code.isEmpty() || account.code == kJournalCustomers;
  const bool book = account.code != kJournalCustomers;
  QStringList parts;
  SqlParams params;
  if (customers) {
    // Payments are negated, so the row's columns simply add up to receipts less payments.
    parts << QStringLiteral(
                 "SELECT -SUM(amount) FROM payment"
                 " WHERE dealdate < ? AND ocode = ? AND amount <> 0 AND type = ?")
          << QStringLiteral(
                 "SELECT SUM(amount) FROM receive"
                 " WHERE dealdate < ? AND ocode = ? AND amount <> 0 AND type = ?");
    params << date << place << kCashKind << date << place << kCashKind;
  }
  if (book) {
    QString part = QStringLiteral(
        "SELECT SUM(income - outlay) FROM cashbook WHERE sdate < ? AND ocode = ? AND ctype = ?");
    params << date << place << kCashKind;
    if (account.code == kJournalOneAccount) {
      part += QStringLiteral(" AND acntname = ?");
      params << account.text;
    }
    parts << part;
  }
  // One row of separate sums rather than their UNION ALL: the server plans
  // each sum alone and reads it at once, where the union of the three was
  // planned with parallel workers whose start cost several times the
  // reading (SQLite reads both shapes alike).
  double sum = 0;
  // Builds "SELECT (a), (b), (c)", with one column per part, and adds every column of that single
  // row.
  DbQuery q(QStringLiteral("SELECT (") + parts.join(QStringLiteral("), (")) + QLatin1Char(')'),
            params);
  if (q.next())
    for (int i = 0; i < q.columnCount(); ++i) sum += q.number(i);
  return sum;
}

ReportRows CashJournalRows(const ReportFilter& filter) {
  const FilterChoice account = filter.choice(kJournalAccount);
  const int place = g_iOCode;
  // Uses the same split as CashBefore, so the carry counts exactly the kind of movements the rows
  // list.
  const bool customers = account.code.isEmpty() || account.code == kJournalCustomers;
  const bool book = account.code != kJournalCustomers;
  QStringList parts;
  SqlParams params;
  // The customer is joined for its name only: a receipt whose customer is
  // gone is listed (with an empty name) as the carry counts it.
  if (customers) {
    for (const auto& [table, in] : {std::pair{QStringLiteral("payment"), false},
                                    std::pair{QStringLiteral("receive"), true}}) {
      parts << QStringLiteral(
                   "SELECT s.dealdate, CAST(? AS TEXT) AS acntname, COALESCE(c.compname, '') AS "
                   "detail,"
                   " %1 AS inmoney, %2 AS outmoney FROM %3 AS s"
                   " LEFT JOIN customer AS c ON c.code = s.ccode"
                   " WHERE s.dealdate BETWEEN ? AND ? AND s.ocode = ? AND s.amount <> 0"
                   " AND s.type = ?")
                   .arg(in ? QStringLiteral("s.amount") : QStringLiteral("0"),
                        in ? QStringLiteral("0") : QStringLiteral("s.amount"), table);
      // Each customer part binds five values: the fixed account name, the period, the place and
      // the cash kind. A receipt fills the in column and a payment the out column.
      params << kCustomerMoney << filter.startDate << filter.endDate << place << kCashKind;
    }
  }
  if (book) {
    QString part = QStringLiteral(
        "SELECT sdate, acntname, detail, income, outlay FROM cashbook"
        " WHERE sdate BETWEEN ? AND ? AND ocode = ? AND ctype = ?");
    params << filter.startDate << filter.endDate << place << kCashKind;
    if (account.code == kJournalOneAccount) {
      part += QStringLiteral(" AND acntname = ?");
      params << account.text;
    }
    parts << part;
  }
  ReportRows rows;
  // ORDER BY 1, 2, 3 sorts the whole union by date, account name and detail.
  DbQuery q(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3"),
            params);
  while (q.next()) {
    rows.push_back({.cells = {q.text(0), q.text(1), q.text(2), q.number(3), q.number(4)}});
  }
  double balance = 0;
  if (!rows.empty()) {
    // The carry of the same choice: the running balance is that of the
    // rows listed.
    balance = CashBefore(filter.startDate, account);
    rows.insert(rows.begin(), ReportRow{.kind = RowKind::Carry,
                                        .cells = {QStringLiteral("[전기이월]"), QVariant(),
                                                  QVariant(), QVariant(), QVariant(), balance}});
    // Starts after the carry row; each row appends its balance as a sixth cell. Example: carry
    // 100, then in 50 and out 20, gives 130.
    for (size_t i = 1; i < rows.size(); ++i) {
      QVariantList& cells = rows[i].cells;
      balance += cells.at(kJournalIn - 1).toDouble() - cells.at(kJournalOut - 1).toDouble();
      cells << balance;
    }
  }
  // The total row is added even without rows; its balance is then 0, since no carry was read.
  rows.push_back({.kind = RowKind::Total,
                  .cells = {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), balance}});
  return rows;
}

}  // namespace Funds
