#include "tools/phone_list.h"

#include <cmath>

#include "common/numbers.h"
#include "core/database.h"

namespace {

bool isMobile(const QString& number) { return number.startsWith(QStringLiteral("01")); }

// "MM-DD" of a date "YYYY-MM-DD": what the anniversary compares.
QString monthDay(const QString& date) { return date.mid(5, 5); }

// The condition on the anniversary range. A range whose start month comes
// after its end month, the start being earlier, crosses the turn of a year;
// any other range compares month and day between its two ends.
QString anniversaryCondition(const PhoneListFilter& f, QVariantList& params) {
  const QString from = monthDay(f.annivStart);
  const QString to = monthDay(f.annivEnd);
  if (f.annivStart < f.annivEnd && from.left(2) > to.left(2)) {
    params << from << to;
    return QStringLiteral(
        " AND (c.opendate <> '' AND (SUBSTR(c.opendate, 6) >= ? OR SUBSTR(c.opendate, 6) <= ?))");
  }
  params << from << to;
  return QStringLiteral(" AND SUBSTR(c.opendate, 6) BETWEEN ? AND ?");
}

}  // namespace

PhoneListQuery BuildPhoneListQuery(const PhoneListFilter& f) {
  const QString balance =
      f.side == 0 ? QStringLiteral("c.curn_baln_buy") : QStringLiteral("c.curn_baln_sale");
  const bool lastDeal = f.condition == PhoneCondition::LastDeal;
  PhoneListQuery q;
  QString sql = QStringLiteral("SELECT c.compname, c.telno1, c.fax, c.hpno, c.opendate, ") +
                balance + QStringLiteral(" AS baln");
  // The last deal of each customer is its highest date in the side's lines
  // (an index probe per customer), over every business place.
  if (lastDeal)
    sql += QStringLiteral(", (SELECT MAX(s.dealdate) FROM ") +
           (f.side == 0 ? QStringLiteral("buy") : QStringLiteral("sale")) +
           QStringLiteral(" AS s WHERE s.ccode = c.code) AS lastdealdate");
  sql += QStringLiteral(
      ", c.code FROM customer AS c WHERE c.hidden = 0 AND c.ocode = ?"
      " AND (c.part = 2 OR c.part = ?)");
  q.params << f.ocode << f.side;
  switch (f.condition) {
    case PhoneCondition::All:
      if (!f.custCode.isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        q.params << f.custCode;
      }
      break;
    case PhoneCondition::Balance:
      sql += QStringLiteral(" AND ") + balance + QStringLiteral(" >= ?");
      q.params << f.amount;
      break;
    case PhoneCondition::Anniversary:
      sql += anniversaryCondition(f, q.params);
      break;
    case PhoneCondition::LastDeal:
      break;
    case PhoneCondition::Charge:
      if (!f.userCode.isEmpty()) {
        sql += QStringLiteral(" AND c.charge = ?");
        q.params << f.userCode;
      }
      break;
  }
  if (lastDeal) {
    // A customer without a deal of the side has no last deal and is not listed.
    q.sql = QStringLiteral("SELECT * FROM (") + sql +
            QStringLiteral(") AS t WHERE t.lastdealdate <= ? ORDER BY t.compname, t.code");
    q.params << f.lastDealDate;
  } else {
    q.sql = sql + QStringLiteral(" ORDER BY c.compname, c.code");
  }
  return q;
}

QString ComposeNumbers(const PhoneKinds& kinds, const QString& hpno, const QString& telno1,
                       const QString& fax) {
  QString numbers;
  const auto append = [&](const QString& number) {
    if (!numbers.isEmpty()) numbers += QLatin1Char(',');
    numbers += number;
  };
  if (kinds.mobile) {
    if (isMobile(hpno))
      numbers = hpno;
    else if (isMobile(telno1))
      numbers = telno1;
  }
  if (kinds.phone && !telno1.isEmpty() && !isMobile(telno1)) append(telno1);
  if (kinds.fax && !fax.isEmpty() && !isMobile(fax)) append(fax);
  return numbers;
}

QList<PhoneListRow> ReadPhoneList(const PhoneListFilter& filter, const PhoneKinds& kinds) {
  const PhoneListQuery q = BuildPhoneListQuery(filter);
  QList<PhoneListRow> rows;
  for (DbQuery r(q.sql, q.params); r.next();) {
    PhoneListRow row{r.text(0), ComposeNumbers(kinds, r.text(3), r.text(1), r.text(2)), QString()};
    switch (filter.condition) {
      case PhoneCondition::Balance:
        row.value = FormatNum(r.number(5), 0);
        break;
      case PhoneCondition::Anniversary:
        row.value = r.text(4);
        break;
      case PhoneCondition::LastDeal:
        row.value = r.text(6);
        break;
      default:
        break;
    }
    rows.append(row);
  }
  return rows;
}

std::optional<double> PhoneListAmount(const QString& typed) {
  const QString plain = QString(typed).remove(QLatin1Char(',')).trimmed();
  if (plain.isEmpty()) return 0.0;
  bool ok = false;
  const double amount = plain.toDouble(&ok);
  if (!ok || !std::isfinite(amount)) return std::nullopt;
  return amount;
}
