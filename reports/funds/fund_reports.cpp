/*
 * Builds the fund summary and the fund detail from payments, receipts and the cash book of the
 * session's place. The summary unites the three sources in one statement as kind, sub-account
 * text, account, in and out. It sums them in a sorted map and names bank accounts and cards
 * through CashMeansNames. CashBookMeansOf maps a kind back to a cash-book means, so the detail can
 * add cash-book entries for cards and bank accounts.
 */
#include "reports/funds/fund_reports.h"

#include <map>
#include <tuple>

#include "business/lookups.h"
#include "core/database.h"
#include "core/session.h"
#include "reports/funds/cash_reports.h"
#include "slips/cashbook/cash_means_names.h"

namespace Funds {

namespace {

// The cash book's means as a kind: 1 cash, 2 bank account, 3 card.
const char* const kMeansAsKind = "CASE ctype WHEN 1 THEN 1 WHEN 2 THEN 6 WHEN 3 THEN 5 END";

}  // namespace

int CashBookMeansOf(int kind) {
  // Reverses kMeansAsKind for kinds 5 and 6 only; kind 1 and the other kinds give 0.
  switch (kind) {
    case 5:
      return 3;
    case 6:
      return 2;
    default:
      return 0;
  }
}

ReportRows FundSummaryRows(const ReportFilter& filter) {
  const bool byAccount = filter.ticked(kByAccount);
  const int place = g_iOCode;
  // Each part gives its kind, sub-account as text, account, in and out.
  const QString money = QStringLiteral(
      "SELECT type, CASE WHEN type < 5 THEN '1' ELSE subcode END, CAST(? AS TEXT), %1, %2"
      " FROM %3 WHERE dealdate BETWEEN ? AND ? AND ocode = ?");
  // arg fills both %1 markers, in the select list and in the IS NOT NULL test, which drops
  // cash-book means other than 1 to 3.
  const QString book =
      QStringLiteral(
          "SELECT %1, CAST(subcode AS TEXT), %2, income, outlay"
          " FROM cashbook WHERE sdate BETWEEN ? AND ? AND ocode = ? AND %1 IS NOT NULL"
          " AND (income <> 0 OR outlay <> 0)")
          .arg(QLatin1String(kMeansAsKind),
               byAccount ? QStringLiteral("acntname") : QStringLiteral("CAST(? AS TEXT)"));
  const QString moneyAccount = byAccount ? kCustomerMoney : QStringLiteral("전체");
  SqlParams params;
  params << moneyAccount << filter.startDate << filter.endDate << place;
  params << moneyAccount << filter.startDate << filter.endDate << place;
  // Outside the account view, the cash-book part's account is also a placeholder. Its "전체" is
  // bound before the period because it comes first in that part's text.
  if (!byAccount) params << QStringLiteral("전체");
  params << filter.startDate << filter.endDate << place;
  const QString sql =
      money.arg(QStringLiteral("0"), QStringLiteral("amount"), QStringLiteral("payment")) +
      QStringLiteral(" UNION ALL ") +
      money.arg(QStringLiteral("amount"), QStringLiteral("0"), QStringLiteral("receive")) +
      QStringLiteral(" UNION ALL ") + book;

  // Summed here by kind, sub-account and account; a part of the cash book
  // with income and outlay of 0 would make a row of nothing.
  struct Sums {
    double in = 0, out = 0;
  };
  // The tuple key keeps the rows sorted by kind, then sub-account text, then account.
  std::map<std::tuple<int, QString, QString>, Sums> sums;
  DbQuery q(sql, params);
  while (q.next()) {
    Sums& s = sums[{int(q.number(0)), q.text(1), q.text(2)}];
    s.in += q.number(3);
    s.out += q.number(4);
  }
  CashMeansNames names;
  names.open();
  ReportRows rows;
  for (const auto& [key, s] : sums) {
    const auto& [kind, sub, account] = key;
    const int means = CashBookMeansOf(kind);
    const QString subName =
        kind < 5 ? QStringLiteral(" ") : names.detailName(means, sub.toLongLong()).trimmed();
    rows.push_back({.cells = {GetPayTypeName(kind), subName, account, s.in, s.out, s.in - s.out,
                              QString::number(kind), sub}});
  }
  return rows;
}

ReportRows FundDetailRows(const ReportFilter& filter) {
  const int kind = filter.choice(kKindValue).code.toInt();
  const QString sub = filter.choice(kSubValue).code;
  const int place = g_iOCode;
  QStringList parts;
  SqlParams params;
  for (const auto& [table, in] :
       {std::pair{QStringLiteral("payment"), false}, std::pair{QStringLiteral("receive"), true}}) {
    QString part =
        QStringLiteral(
            "SELECT s.dealdate, CAST(? AS TEXT) AS acntname, COALESCE(c.compname, '') AS detail,"
            " %1 AS inmoney, %2 AS outmoney FROM %3 AS s"
            " LEFT JOIN customer AS c ON c.code = s.ccode"
            " WHERE s.dealdate BETWEEN ? AND ? AND s.ocode = ? AND s.amount <> 0 AND s.type = ?")
            .arg(in ? QStringLiteral("s.amount") : QStringLiteral("0"),
                 in ? QStringLiteral("0") : QStringLiteral("s.amount"), table);
    params << kCustomerMoney << filter.startDate << filter.endDate << place << kind;
    // An empty sub-account lists every sub-account of the kind. Otherwise its value is bound after
    // the kind, matching the clause appended last.
    if (!sub.isEmpty()) {
      part += QStringLiteral(" AND s.subcode = ?");
      params << sub;
    }
    parts << part;
  }
  // Only cards (5) and bank accounts (6) add a cash-book part.
  const int means = CashBookMeansOf(kind);
  if (means > 0) {
    QString part = QStringLiteral(
        "SELECT sdate, acntname, detail, income, outlay FROM cashbook"
        " WHERE sdate BETWEEN ? AND ? AND ocode = ? AND ctype = ?");
    params << filter.startDate << filter.endDate << place << means;
    if (!sub.isEmpty()) {
      // Compared as text, as the summary groups it: a code that is no
      // number matches no entry instead of failing the statement.
      part += QStringLiteral(" AND CAST(subcode AS TEXT) = ?");
      params << sub;
    }
    parts << part;
  }
  ReportRows rows;
  // For any kind other than 5 and 6, the union holds only the payment and receipt parts.
  DbQuery q(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3"),
            params);
  while (q.next())
    rows.push_back({.cells = {q.text(0), q.text(1), q.text(2), q.number(3), q.number(4)}});
  return rows;
}

}  // namespace Funds
