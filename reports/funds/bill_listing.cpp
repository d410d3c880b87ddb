/*
 * Builds the bill listing from two statements. The first picks bills either by number prefix or by
 * side, date range, state and kind. The second collects the bill numbers that payments passed on.
 * BillState then turns each bill's side, due date and passed-on flag into its shown text, and rows
 * whose text misses an exact "보관" or "지불" filter are dropped.
 */
#include "reports/funds/bill_listing.h"

#include <QSet>

#include "core/database.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "reports/funds/cash_reports.h"

namespace Funds {

QString BillState(int part, bool matured, bool passedOn) {
  // An issued bill shows "만기" once due and "지불" before that; passedOn plays no part here.
  if (part == 0) return matured ? QStringLiteral("만기") : QStringLiteral("지불");
  const QString held = passedOn ? QStringLiteral("지불") : QStringLiteral("보관");
  // Example: a received bill that was passed on and is due before today gives "지불(만기)".
  return matured ? held + QStringLiteral("(만기)") : held;
}

ReportRows BillRows(const ReportFilter& filter, bool* found) {
  const QString today = Seam().today().toString(QStringLiteral("yyyy-MM-dd"));
  const int place = g_iOCode;
  const QString number = filter.choice(kBillNumber).text;
  const int state = filter.choice(kBillState).code.toInt();
  const int kind = filter.choice(kBillKind).code.toInt();
  QString sql = QStringLiteral(
      "SELECT b.dealdate, b.expiredate, b.issuedate, b.code, b.amount, b.part,"
      " c.compname, b.bkname, b.publisher, b.backsign, b.bigo"
      " FROM billnote AS b, customer AS c WHERE b.ccode = c.code AND ");
  SqlParams params;
  if (!number.isEmpty()) {
    // The typed beginning, taken literally.
    sql += QStringLiteral("b.code LIKE ? ESCAPE '\\'");
    // ContainsPattern gives "%...%"; dropping its first character leaves a prefix pattern, so
    // "12_3" becomes "12\_3%".
    params << ContainsPattern(number).mid(1);
  } else {
    static const char* const dates[] = {"b.expiredate", "b.dealdate", "b.issuedate"};
    // A date choice out of range is clamped to the due date (0) or the issue date (2) rather than
    // reading past the array.
    const int date = qBound(0, filter.choice(kBillDate).code.toInt(), 2);
    sql += QLatin1String(dates[date]) + QStringLiteral(" BETWEEN ? AND ? AND b.part = ?");
    params << filter.startDate << filter.endDate << filter.option(kBillSide);
    if (state == 3) {
      sql += QStringLiteral(" AND b.expiredate >= ?");
      params << today;
    } else if (state == 4) {
      sql += QStringLiteral(" AND b.expiredate < ?");
      params << today;
    }
  }
  sql += QStringLiteral(" AND b.ocode = ? AND b.hidden = 0");
  params << place;
  if (kind > 0) {
    sql += QStringLiteral(" AND b.type = ?");
    params << kind;
  }
  sql += QStringLiteral(" ORDER BY b.dealdate, b.expiredate, b.code");

  // The numbers passed on in payments of the kind's settlement type.
  QSet<QString> passed;
  {
    QString lookup = QStringLiteral(
        "SELECT p.subcode FROM payment AS p, billnote AS b WHERE p.subcode = b.code"
        " AND p.ocode = ?");
    SqlParams lookupParams{place};
    if (kind > 0) {
      lookup += QStringLiteral(" AND p.type = ?");
      // A kind's settlement type is one above it, so kind 1 looks for payments of type 2.
      lookupParams << kind + 1;
    } else {
      lookup += QStringLiteral(" AND p.type IN (2, 3, 4)");
    }
    // GROUP BY keeps each number once, and the join keeps only numbers that exist as bills.
    DbQuery q(lookup + QStringLiteral(" GROUP BY p.subcode"), lookupParams);
    while (q.next()) passed.insert(q.text(0));
  }

  static const char* const stateTexts[] = {"", "보관", "지불"};
  ReportRows rows;
  DbQuery q(sql, params);
  // Reset first, so the caller's flag is false when the statement returns nothing.
  if (found) *found = false;
  while (q.next()) {
    if (found) *found = true;
    const QString code = q.text(3);
    const QString shownState =
        BillState(int(q.number(5)), q.text(1) < today, passed.contains(code));
    // A number search lists what it finds: the state filter it disabled
    // does not apply.
    if (number.isEmpty() && (state == 1 || state == 2) &&
        shownState != QString::fromUtf8(stateTexts[state]))
      continue;
    rows.push_back({.cells = {q.text(0), q.text(1), q.text(2), code, q.number(4), shownState,
                              q.text(6), q.text(7), q.text(8), q.text(9), q.text(10)}});
  }
  return rows;
}

}  // namespace Funds
