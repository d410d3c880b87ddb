/*
 * Builds the operating-profit list from the sales lines of a period (tcode 1), either line by line
 * or summed per product under a customer, person-in-charge or main-supplier grouping. It can also
 * bring the stored costs of that period up to date first. ShapeOf supplies the leading select,
 * group and sort pieces, which ProfitRows joins with the product columns. The number of leading
 * select columns decides the positions the product and figure columns are read from.
 */
#include "business/costing/cost_of_sales.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/settings_table.h"
#include "reports/analysis/analysis.h"

namespace Analysis {

namespace {

// What a grouping selects and sorts by before the product, and how its
// group text and key are read (`group`, `key`: select positions; -1 none).
struct ProfitShape {
  // Each piece ends in ', ' so the product columns can follow it directly.
  QString select;
  QString groupBy;  // empty: a line per row
  QString orderBy;
};

ProfitShape ShapeOf(int mode, bool byName) {
  switch (mode) {
    case kByProduct:
      return {QString(), QString(), QString()};
    case kByCustomer:
      // The alias is selected and grouped so the name sort can use it. When not sorting by name,
      // the order is by customer code alone.
      return {QStringLiteral("s.ccode, c.compname, c.compalias, "),
              QStringLiteral("s.ccode, c.compname, c.compalias, "),
              byName ? QStringLiteral("c.compalias, c.compname, s.ccode, ")
                     : QStringLiteral("s.ccode, ")};
    case kByCharge:
      // A customer without a valid person in charge stays in the list,
      // under one group that sorts first.
      return {QStringLiteral("COALESCE(u.code, '') AS ukey, COALESCE(u.name, '') AS uname, "),
              QStringLiteral("COALESCE(u.code, ''), COALESCE(u.name, ''), "),
              QStringLiteral("COALESCE(u.name, ''), COALESCE(u.code, ''), ")};
    case kBySupplier:
      // A product without a main supplier, or with one that is not
      // registered, under "미지정", first.
      return {QStringLiteral("COALESCE(m.code, '') AS mkey, COALESCE(m.compname, '') AS mname, "),
              QStringLiteral("COALESCE(m.code, ''), COALESCE(m.compname, ''), "),
              QStringLiteral("COALESCE(m.code, ''), ")};
    default:
      // Line mode does no grouping. Date, customer name and code lead each row, which puts three
      // columns before the product.
      return {QStringLiteral("s.dealdate, c.compname, s.ccode, "), QString(),
              byName ? QStringLiteral("s.dealdate, c.compalias, c.compname, s.ccode, ")
                     : QStringLiteral("s.dealdate, s.ccode, ")};
  }
}

}  // namespace

CostUpdate StoredCostUpdate() {
  return [](const QString& from, const QString& to) { return AutoCalc(from, to, nullptr); };
}

void UpdateCosts(const ReportFilter& f, const CostUpdate& update) {
  // A method outside kCostFifo to kCostBuyPrice stops the list with a warning before any update is
  // tried.
  const int method = ReadSettingNumber(Setting::CostMethod);
  if (method < kCostFifo || method > kCostBuyPrice) {
    // The service would answer false without a word: the list would show
    // costs no run could bring up to date.
    MsgWarn(QStringLiteral("계산법을 선택하세요."));
    throw DbFailureShown(ErrInfo{});
  }
  // The update is asked first. Only when it answers false does a run already under way let the
  // stored costs be listed.
  if (update(f.startDate, f.endDate) || CostRunUnderWay()) return;
  throw DbFailureShown(ErrInfo{});
}

ReportRows ProfitRows(const ReportFilter& f) {
  // An option outside 0 to 4 is clamped; for example, 7 becomes 4 and lists by supplier.
  const int mode = qBound(0, f.option(kProfitMode), 4);
  const bool byName = f.option(kProfitSort) == 0;
  // With the VAT box ticked, the amount is the line total; otherwise the tax is subtracted from
  // it.
  const QString amount =
      f.ticked(kProfitVat) ? QStringLiteral("s.total") : QStringLiteral("s.total - s.tax");
  const ProfitShape shape = ShapeOf(mode, byName);
  // The product sort follows the sort option: name, spec, code when sorting by name, and code
  // first otherwise.
  const QString product = byName ? QStringLiteral("s.pname, s.pnorm, s.pcode")
                                 : QStringLiteral("s.pcode, s.pname, s.pnorm");
  const QString lineKeys = QStringLiteral("s.pcode, s.pname, s.pnorm, p.unit");
  QString sql = QStringLiteral("SELECT ") + shape.select + lineKeys;
  // Line mode takes each sale line's own figures. The other modes sum them per group and per
  // pcode, pname, pnorm and unit, so one product sold under two names gives two rows.
  if (mode == kByLine)
    sql += QStringLiteral(", s.qnt, s.cost, ") + amount;
  else
    sql += QStringLiteral(", SUM(s.qnt), SUM(s.cost), SUM(") + amount + QStringLiteral(")");
  sql += QStringLiteral(
      " FROM sale AS s JOIN product_m AS p ON p.code = s.pcode"
      " JOIN customer AS c ON c.code = s.ccode");
  if (mode == kByCharge) sql += QStringLiteral(" LEFT JOIN local_user AS u ON u.code = c.charge");
  if (mode == kBySupplier) sql += QStringLiteral(" LEFT JOIN customer AS m ON m.code = p.ccode");
  sql += QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND s.tcode = 1");
  SqlParams params{f.startDate, f.endDate};
  AppendCustomerOrPlace(sql, params, f, kCustomerBox, QStringLiteral("s.ccode"),
                        QStringLiteral("c.ocode"));
  AppendChosen(sql, params, f, kUserBox, QStringLiteral("c.charge"));
  AppendChosen(sql, params, f, kProductBox, QStringLiteral("s.pcode"));
  if (mode != kByLine) sql += QStringLiteral(" GROUP BY ") + shape.groupBy + lineKeys;
  sql += QStringLiteral(" ORDER BY ") + shape.orderBy + product;
  // The line code comes last and keeps lines of one date, customer and product in a fixed order.
  if (mode == kByLine) sql += QStringLiteral(", s.code");

  // `lead` counts the columns ShapeOf places before the product: 0 by product, 3 by customer
  // (code, name, alias) or by line (date, name, code), and 2 otherwise. For example, by customer
  // the product code is read at position 3 and the summed amount at 9.
  const int lead = mode == kByProduct ? 0 : mode == kByCustomer || mode == kByLine ? 3 : 2;
  ReportRows rows;
  DbQuery q(sql, params);
  while (q.next()) {
    QString group, key;
    switch (mode) {
      case kByProduct:
        group = QStringLiteral("상품별 집계");
        break;
      case kByCustomer:
        key = q.text(0);
        // The group text is 'code name' and the key is the customer code, so two customers of one
        // name get separate subtotals.
        group = key + QLatin1Char(' ') + q.text(1);
        break;
      case kByCharge:
      case kBySupplier:
        key = q.text(0);
        // An empty key is the group of rows with no person in charge or supplier found, shown as
        // the unassigned text.
        group = key.isEmpty() ? UnassignedText() : q.text(1);
        break;
      default:
        group = q.text(0) + QLatin1Char(' ') + q.text(1);
        break;
    }
    // Gain and rate are left empty here, and the key goes last, into column 11.
    rows.push_back({.kind = RowKind::Detail,
                    .cells = {group, q.text(lead), q.text(lead + 1), q.text(lead + 2),
                              q.text(lead + 3), q.number(lead + 4), q.number(lead + 5),
                              q.number(lead + 6), QVariant(), QVariant(), key}});
  }
  return rows;
}

}  // namespace Analysis
