/*
 * Holds the pieces that the sales reports by date and by customer share, and the two reports
 * themselves. LineConditions builds the WHERE clause and its values; LineSums and SideJoins give
 * the summed columns and the joins. PutSums copies a record's five sums into cells through a
 * SumCols map. ByDate and ByCustomer pick a grouping from kSumType, run one query and turn each
 * record into one row.
 */
#include "reports/sales/sales_query.h"

#include "business/lookups.h"
#include "reports/sales/sales_rows.h"

namespace Sales {

QString AllText() { return QStringLiteral("전체"); }

QString UnassignedText() { return QStringLiteral("미지정"); }

// Side 0 reads the purchase table. Any other value, -1 included, reads the sale table.
QString SlipTable(const ReportFilter& f) {
  return f.busimode == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
}

QString LineConditions(const ReportFilter& f, PlaceOf place, SqlParams& params, bool withProduct) {
  // Only tcode 1 lines inside the period count. The values follow the placeholders in order, so a
  // caller that adds conditions of its own must append their values after these.
  QString where = QStringLiteral(" WHERE s.tcode = 1 AND s.dealdate BETWEEN ? AND ?");
  params << f.startDate << f.endDate;
  // With PlaceOf::Customer the place is the customer's own; otherwise it is the slip's.
  AppendCustomerOrPlace(
      where, params, f, kCustomerBox, QStringLiteral("s.ccode"),
      place == PlaceOf::Customer ? QStringLiteral("c.ocode") : QStringLiteral("s.ocode"));
  AppendChosen(where, params, f, kUserBox, QStringLiteral("c.charge"));
  if (withProduct) AppendChosen(where, params, f, kProductBox, QStringLiteral("s.pcode"));
  return where;
}

QString LineSums() {
  return QStringLiteral(
      ", SUM(s.qnt) AS sumqnt, SUM(s.dc) AS sumdc, SUM(s.tax) AS sumtax,"
      " SUM(s.amount) AS sumamt, SUM(s.total) AS sumtot");
}

// A zero stays 0.0, because multiplying it by -1 would give -0.
double Signed(double value, int sign) { return value == 0 ? 0.0 : value * sign; }

Breakdown PerCustomer() {
  // The same columns serve as grouping keys and as order, so customers sort by alias, name, then
  // code.
  const QString customer = QStringLiteral(", c.compalias, c.compname, s.ccode");
  return {customer, customer};
}

// Products group with the code first but sort by name and norm first, the code only breaking ties.
Breakdown PerProduct() {
  return {QStringLiteral(", s.pcode, s.pname, s.pnorm, p.unit"),
          QStringLiteral(", s.pname, s.pnorm, s.pcode, p.unit")};
}

Breakdown PerDay() {
  const QString day = QStringLiteral(", s.dealdate");
  return {day, day};
}

Breakdown PerMonth() {
  const QString month = QStringLiteral(", SUBSTR(s.dealdate, 1, 7)");
  return {month, month};
}

QVariantList EmptyCells(int count) {
  QVariantList cells;
  cells.reserve(count);
  for (int i = 0; i < count; ++i) cells << QVariant();
  return cells;
}

// `first` is the record index of sumqnt, and the other four follow in LineSums' order. The sign
// turns negative-quantity lines into positive figures, while the discount keeps its stored value.
void PutSums(QVariantList& cells, const DbQuery& q, int first, const SumCols& to, int sign) {
  cells[to.qnt - 1] = Signed(q.number(first), sign);
  cells[to.dc - 1] = q.number(first + 1);  // a discount as stored
  cells[to.tax - 1] = Signed(q.number(first + 2), sign);
  cells[to.amount - 1] = Signed(q.number(first + 3), sign);
  cells[to.total - 1] = Signed(q.number(first + 4), sign);
}

QString SideJoins(const ReportFilter& f) {
  // The joins are inner joins, so a line whose product or customer is missing from those tables is
  // left out.
  return QStringLiteral(" FROM ") + SlipTable(f) +
         QStringLiteral(
             " AS s INNER JOIN product_m AS p ON p.code = s.pcode"
             " INNER JOIN customer AS c ON c.code = s.ccode");
}

// ---- by date ----------------------------------------------------------------

ReportRows ByDate(const ReportFilter& f) {
  const int mode = f.option(kSumType);
  SqlParams params;
  QString where = LineConditions(f, PlaceOf::Customer, params);
  int sign = 1;
  // Filter 1 keeps lines of zero or positive quantity. Filter 2 keeps only negative ones and shows
  // them with the sign flipped.
  if (f.option(kFilter) == 1) {
    where += QStringLiteral(" AND s.qnt >= 0");
  } else if (f.option(kFilter) == 2) {
    where += QStringLiteral(" AND s.qnt < 0");
    sign = -1;
  }
  const SumCols to{kDateQnt, kDateDc, kDateTax, kDateAmount, kDateTotal};
  QString sql;
  // Mode 1 gives a row per day and customer, mode 2 a row per day and product over all customers,
  // and any other mode a row per slip line.
  if (mode == 1) {
    sql = QStringLiteral("SELECT s.dealdate, s.ccode, c.compname, MIN(s.code), COUNT(*)") +
          LineSums() + SideJoins(f) + where +
          QStringLiteral(
              " GROUP BY s.dealdate, c.compalias, c.compname, s.ccode"
              " ORDER BY s.dealdate, c.compalias, c.compname, s.ccode");
  } else if (mode == 2) {
    sql = QStringLiteral("SELECT s.dealdate, s.pname, s.pnorm, p.unit, COUNT(*)") + LineSums() +
          SideJoins(f) + where +
          QStringLiteral(
              " GROUP BY s.dealdate, s.pname, s.pnorm, p.unit"
              " ORDER BY s.dealdate, s.pname, s.pnorm, p.unit");
  } else {
    sql = QStringLiteral(
              "SELECT s.dealdate, s.ccode, c.compname, s.pname, s.pnorm, p.unit, s.price,"
              " s.qnt, s.dc, s.tax, s.amount, s.total") +
          SideJoins(f) + where +
          QStringLiteral(" ORDER BY s.dealdate, c.compalias, c.compname, s.ccode, s.code");
  }
  const QString customerText = f.choice(kCustomerBox).text;
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    ReportRow row{.cells = EmptyCells(kDateTotal)};
    QVariantList& c = row.cells;
    c[kDateDay - 1] = q.text(0);
    if (mode == 1) {
      c[kDateCustCode - 1] = q.text(1);
      c[kDateCust - 1] = q.text(2);
      // The name cell describes the day's lowest slip code through GetPnameInSale, then counts the
      // rest: three lines give " 외 2건".
      QString text;
      GetPnameInSale(f.busimode, q.text(3), text);
      const int count = int(q.number(4));
      if (count > 1) text += QStringLiteral(" 외 ") + QString::number(count - 1) + u'건';
      c[kDateName - 1] = text;
      PutSums(c, q, 5, to, sign);
    } else if (mode == 2) {
      // No single customer stands behind a product row, so the chosen customer's text is shown, or
      // AllText when none is chosen.
      c[kDateCustCode - 1] = QStringLiteral(" ");
      c[kDateCust - 1] = customerText.isEmpty() ? AllText() : customerText;
      c[kDateName - 1] = q.text(1);
      c[kDateNorm - 1] = q.text(2);
      c[kDateUnit - 1] = q.text(3);
      PutSums(c, q, 5, to, sign);
    } else {
      c[kDateCustCode - 1] = q.text(1);
      c[kDateCust - 1] = q.text(2);
      c[kDateName - 1] = q.text(3);
      c[kDateNorm - 1] = q.text(4);
      c[kDateUnit - 1] = q.text(5);
      c[kDatePrice - 1] = q.number(6);
      PutSums(c, q, 7, to, sign);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// ---- by customer ------------------------------------------------------------

ReportRows ByCustomer(const ReportFilter& f) {
  const int mode = f.option(kSumType);
  // Sort 1 orders by customer code; otherwise by alias, name and code. The breakdown's own order
  // then follows inside each customer.
  const QString sort = f.option(kSort) == 1
                           ? QStringLiteral(" ORDER BY s.ccode")
                           : QStringLiteral(" ORDER BY c.compalias, c.compname, s.ccode");
  const Breakdown by = mode == 1   ? PerProduct()
                       : mode == 2 ? PerDay()
                       : mode == 3 ? PerMonth()
                                   : Breakdown{};
  const QString keys = QStringLiteral("c.compalias, c.compname, s.ccode") + by.keys;
  const QString tail = by.order;
  SqlParams params;
  const QString sql = QStringLiteral("SELECT ") + keys + LineSums() + SideJoins(f) +
                      LineConditions(f, PlaceOf::Customer, params) + QStringLiteral(" GROUP BY ") +
                      keys + sort + tail;
  // The sums start after the keys: the three customer keys, plus four product keys in mode 1 or
  // one day or month key in modes 2 and 3.
  const int sums = mode == 1 ? 7 : mode == 0 ? 3 : 4;
  const SumCols to{kCustQnt, kCustDc, kCustTax, kCustAmount, kCustTotal};
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    ReportRow row{.cells = EmptyCells(kCustTotal)};
    QVariantList& c = row.cells;
    c[kCustCode - 1] = q.text(2);
    c[kCustName - 1] = q.text(1);
    if (mode == 1) {
      c[kCustPCode - 1] = q.text(3);
      c[kCustPName - 1] = q.text(4);
      c[kCustPNorm - 1] = q.text(5);
      c[kCustUnit - 1] = q.text(6);
    } else if (mode >= 2) {
      // Modes 2 and 3 both fill the date column, with a day or with a yyyy-MM month.
      c[kCustDate - 1] = q.text(3);
    }
    PutSums(c, q, sums, to, 1);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Sales
