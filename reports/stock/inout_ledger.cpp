/*
 * Builds the stock in/out ledger of one place from a single UNION ALL query over eight kinds of
 * movement. The kinds are purchases, moves in, adjustments up, production output, sales, moves
 * out, adjustments down and consumed components. filterSql appends the shared place, warehouse and
 * product or class conditions, using each table shape's column names from LedgerFilter.
 * carriedQuantities sums each product's quantity before the period: the base month's layers plus
 * every movement up to the day before the start. The ledger walk restarts each product's running
 * balance from that carry.
 */
#include "reports/stock/inout_ledger.h"

#include <QDate>
#include <QHash>

#include "business/balances.h"
#include "core/database.h"
#include "reports/stock/stock_status.h"

namespace stock {
namespace {

// Colour of the price cell on receipt rows (kinds 0 to 3).
constexpr sheet::Rgb kReceiptColor = sheet::rgb(0, 80, 250);

// The movement filter of one table shape: the columns that hold the place,
// the warehouse, the product and the quantity, each condition bound.
struct LedgerFilter {
  // The defaults fit tables that hold place, warehouse, product and quantity directly. Moves and
  // consumption override only the fields that differ.
  QString place = QStringLiteral("s.ocode");
  QString warehouse = QStringLiteral("s.scode");
  QString product = QStringLiteral("s.pcode");
  QString qnt = QStringLiteral("s.qnt");
};

// Returns text that starts with AND, to be appended after the caller's own conditions. Each ? it
// adds has its value pushed at once, so the caller must push its own values first. Zero quantities
// and hidden products are always excluded.
QString filterSql(const ReportFilter& f, const LedgerFilter& cols, SqlParams& params) {
  QString sql =
      QStringLiteral(" AND %1 <> 0 AND p.hidden = 0 AND %2 = ?").arg(cols.qnt, cols.place);
  // The place is always bound; an empty place choice becomes 0 through toInt.
  params.push_back(f.choice(kPlaceCombo).code.toInt());
  const QString warehouse = f.choice(kWarehouseCombo).code;
  if (!warehouse.isEmpty()) {
    sql += QStringLiteral(" AND %1 = ?").arg(cols.warehouse);
    params.push_back(warehouse.toInt());
  }
  const QString product = f.choice(kProductBox).code;
  if (!product.isEmpty()) {
    sql += QStringLiteral(" AND %1 = ?").arg(cols.product);
    params.push_back(product);
  } else {
    const QString cls = f.choice(kClassCombo).code;
    if (!cls.isEmpty()) {
      sql += QStringLiteral(" AND p.classcode = ?");
      params.push_back(cls);
    }
    // Items typed by name are never stock.
    sql += QStringLiteral(" AND %1 <> '000000'").arg(cols.product);
  }
  return sql;
}

const LedgerFilter kPlain{};
// A move is read from each end: kMoveIn matches the receiving place and warehouse, and kMoveOut
// the sending ones.
const LedgerFilter kMoveIn{QStringLiteral("s.ocode_i"), QStringLiteral("s.scode_i")};
const LedgerFilter kMoveOut{QStringLiteral("s.ocode_o"), QStringLiteral("s.scode_o")};
// Product and quantity of the component, place and warehouse of its entry.
const LedgerFilter kConsumed{QStringLiteral("s.ocode"), QStringLiteral("s.scode"),
                             QStringLiteral("d.pcode"), QStringLiteral("d.qnt")};

// The quantity of each product on the evening before the period: the base
// month's layers and every movement from its first day on.
QHash<QString, double> carriedQuantities(const ReportFilter& f) {
  QHash<QString, double> carry;
  // An empty result means there is no base month, so only the movements are summed.
  const QString base = GetLastMonBaseInvn(f.startDate);
  if (!base.isEmpty()) {
    SqlParams params{base};
    const QString sql = QStringLiteral(
                            "SELECT s.pcode, SUM(s.qnt) FROM invn_base s INNER JOIN product_m p"
                            " ON p.code = s.pcode WHERE s.yyyymm = ?") +
                        filterSql(f, kPlain, params) + QStringLiteral(" GROUP BY s.pcode");
    DbQuery q(sql, params);
    while (q.next()) carry[q.text(0)] += q.number(1);
  }
  // "000000" and no month at all both sort before every date.
  const QString start =
      base.size() == 6 ? base.left(4) + QLatin1Char('-') + base.mid(4, 2) + QStringLiteral("-01")
                       : QStringLiteral("-01");
  // The end is the day before the start date, in ISO form. A base month yyyymm gives a start of
  // yyyy-mm-01, so the movements from that day up to the end are added to the base layers.
  const QString end = QDate::fromString(f.startDate, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
  // ISO strings compare in date order. If the period begins on the base month's first day, end
  // falls before start and the carry is the base layers alone.
  if (end < start) return carry;
  struct Sum {
    const char* head;  // its sign in the sum
    const LedgerFilter& cols;
    const char* group;
  };
  // Each entry gives one grouped SELECT. Receipts sum positive and outgoings negative, so every
  // returned row simply adds into carry. Consumption takes its product and quantity from the
  // detail table d.
  const Sum sums[] = {
      {"SELECT s.pcode, SUM(s.qnt) FROM buy s", kPlain, "s.pcode"},
      {"SELECT s.pcode, -SUM(s.qnt) FROM sale s", kPlain, "s.pcode"},
      {"SELECT s.pcode, SUM(s.qnt) FROM invn_edit s", kPlain, "s.pcode"},
      {"SELECT s.pcode, SUM(s.qnt) FROM invn_move s", kMoveIn, "s.pcode"},
      {"SELECT s.pcode, -SUM(s.qnt) FROM invn_move s", kMoveOut, "s.pcode"},
      {"SELECT s.pcode, SUM(s.qnt) FROM makelist_m s", kPlain, "s.pcode"},
      {"SELECT d.pcode, -SUM(d.qnt) FROM makelist_m s INNER JOIN makelist_d d ON s.code = d.code",
       kConsumed, "d.pcode"},
  };
  QStringList parts;
  SqlParams params;
  for (const Sum& sum : sums) {
    const QString product = QString::fromLatin1(sum.group);
    // The two dates are pushed before filterSql pushes its values, matching the placeholder order
    // of each part. Parts are joined in the same order as their parameters.
    params << start << end;
    parts << QString::fromLatin1(sum.head) +
                 QStringLiteral(
                     " INNER JOIN product_m p ON p.code = %1"
                     " WHERE s.dealdate BETWEEN ? AND ?")
                     .arg(product) +
                 filterSql(f, sum.cols, params) + QStringLiteral(" GROUP BY ") + product;
  }
  // A product found in several parts returns several rows; += adds them all onto its base
  // quantity.
  DbQuery q(parts.join(QStringLiteral(" UNION ALL ")), params);
  while (q.next()) carry[q.text(0)] += q.number(1);
  return carry;
}

// Appends the remark in parentheses when there is one: lead X with remark Y gives X(Y), and an
// empty remark gives X.
QString noted(const QString& lead, const QString& remark) {
  return remark.isEmpty() ? lead : lead + QLatin1Char('(') + remark + QLatin1Char(')');
}

}  // namespace

ReportRows InOutLedgerRows(const ReportFilter& f) {
  // Each section: its kind, the columns it selects, its table and joins.
  // Text codes (slip lines) and number codes (moves, adjustments,
  // production) order apart within their own kind.
  struct Section {
    // Orders the kinds within one date and sets the direction: 0 to 3 are receipts, 4 to 7 are
    // outgoings.
    int sect;
    const char* select;
    const char* from;
    const LedgerFilter& cols;
    const char* extra;
  };
  // Every select gives, in order, product code, text code, number code, price, quantity, remark
  // and the other warehouse. After the four leading columns these are zero-based positions 4 to 10
  // in the walk, and one-based 5 to 7 in ORDER BY. Kind 6 negates its quantity, so outgoing
  // quantities are positive.
  const Section sections[] = {
      {0, "s.pcode, s.code, 0, s.price, s.qnt, c.compname, 0",
       "buy s INNER JOIN product_m p ON s.pcode = p.code LEFT JOIN customer c ON s.ccode = c.code",
       kPlain, ""},
      {1, "s.pcode, '', s.code, s.price, s.qnt, '', s.scode_o",
       "invn_move s INNER JOIN product_m p ON s.pcode = p.code", kMoveIn, ""},
      {2, "s.pcode, '', s.code, s.price, s.qnt, s.bigo, 0",
       "invn_edit s INNER JOIN product_m p ON s.pcode = p.code", kPlain, " AND s.qnt > 0"},
      {3, "s.pcode, '', s.code, s.price, s.qnt, '', 0",
       "makelist_m s INNER JOIN product_m p ON s.pcode = p.code", kPlain, ""},
      {4, "s.pcode, s.code, 0, s.price, s.qnt, c.compname, 0",
       "sale s INNER JOIN product_m p ON s.pcode = p.code LEFT JOIN customer c ON s.ccode = c.code",
       kPlain, ""},
      {5, "s.pcode, '', s.code, s.price, s.qnt, '', s.scode_i",
       "invn_move s INNER JOIN product_m p ON s.pcode = p.code", kMoveOut, ""},
      {6, "s.pcode, '', s.code, s.price, -s.qnt, s.bigo, 0",
       "invn_edit s INNER JOIN product_m p ON s.pcode = p.code", kPlain, " AND s.qnt < 0"},
      {7, "d.pcode, '', s.code, d.price, d.qnt, '', 0",
       "makelist_m s INNER JOIN makelist_d d ON s.code = d.code"
       " INNER JOIN product_m p ON d.pcode = p.code",
       kConsumed, ""},
  };
  QStringList parts;
  SqlParams params;
  for (const Section& s : sections) {
    // As in the carry, the dates go first, then filterSql's own values, part by part.
    params << f.startDate << f.endDate;
    parts << QStringLiteral(
                 "SELECT %1 AS sect, p.name AS pname, p.norm AS pnorm, s.dealdate AS dealdate, %2"
                 " FROM %3 WHERE s.dealdate BETWEEN ? AND ?%4")
                     .arg(s.sect)
                     .arg(QString::fromLatin1(s.select), QString::fromLatin1(s.from),
                          QString::fromLatin1(s.extra)) +
                 filterSql(f, s.cols, params);
  }
  // The running balance follows this order: a block per product by name,
  // size and code, then date, kind and document.
  const QString sql = QStringLiteral("SELECT * FROM (") +
                      parts.join(QStringLiteral(" UNION ALL ")) +
                      QStringLiteral(") m ORDER BY pname, pnorm, 5, dealdate, sect, 6, 7");
  ReportRows rows;
  DbQuery q(sql, params);
  // With no movement in the period, nothing is listed, not even carries or a total. The carry is
  // only computed once a movement exists, and only products with a movement get a block.
  if (!q.next()) return rows;

  const QHash<QString, double> carry = carriedQuantities(f);
  // Warehouse names keyed by code, for the other side of a move. A code not found, such as the 0
  // that the other kinds select, gives an empty name.
  QHash<qint64, QString> warehouses;
  {
    DbQuery names(QStringLiteral("SELECT code, name FROM storehouse"));
    while (names.next()) warehouses.insert(qint64(names.number(0)), names.text(1));
  }
  QString current;
  bool first = true;
  double balance = 0, carried = 0, received = 0, takenOut = 0;
  do {
    const int sect = int(q.number(0));
    const QString pcode = q.text(4);
    const QString norm = q.text(2).isEmpty() ? QStringLiteral(" ") : q.text(2);
    // A new product code starts a block: its balance restarts from its carry and a Carry row is
    // added. carried sums the carries of every block for the total.
    if (first || pcode != current) {
      first = false;
      current = pcode;
      balance = carry.value(pcode);
      carried += balance;
      rows.push_back({.kind = RowKind::Carry,
                      .cells = {pcode, q.text(1), norm, QStringLiteral("[전기이월]"), QVariant(),
                                QVariant(), QVariant(), balance}});
    }
    const double qnt = q.number(8);
    const bool receipt = sect <= 3;
    // Quantities are positive in both directions, so the kind picks the sign. A carry of 10, a
    // purchase of 5 and then a sale of 3 give balances of 15 and 12.
    balance += receipt ? qnt : -qnt;
    (receipt ? received : takenOut) += qnt;
    const QString remark = q.text(9);
    const QString other = warehouses.value(qint64(q.number(10)));
    QString note;
    // Kinds 0 and 4 show the customer name, 1 and 5 name the move's other warehouse, and 2 and 6
    // add the adjustment remark. Kind 7 falls to the default.
    switch (sect) {
      case 0:
      case 4:
        note = remark;
        break;
      case 1:
        note = QStringLiteral("창고이동入(") + other + QStringLiteral("出)");
        break;
      case 5:
        note = QStringLiteral("창고이동出(") + other + QStringLiteral("入)");
        break;
      case 2:
        note = noted(QStringLiteral("재고조정入"), remark);
        break;
      case 6:
        note = noted(QStringLiteral("재고조정出"), remark);
        break;
      case 3:
        note = QStringLiteral("생산완료");
        break;
      default:
        note = QStringLiteral("생산투입");
        break;
    }
    ReportRow row{.kind = RowKind::Detail,
                  .cells = {pcode, q.text(1), norm, q.text(3), q.number(7),
                            receipt ? QVariant(qnt) : QVariant(),
                            receipt ? QVariant() : QVariant(qnt), balance, note}};
    if (receipt) row.cellColors.insert(kColLedgerPrice, kReceiptColor);
    rows.push_back(std::move(row));
  } while (q.next());
  // The closing cell is the carries plus receipts less outgoings of all blocks, which equals the
  // sum of each block's last balance.
  rows.push_back({.kind = RowKind::Total,
                  .cells = {QVariant(), QVariant(), QVariant(), QStringLiteral("이월계:"), carried,
                            QVariant(), QVariant(), carried + received - takenOut}});
  return rows;
}

}  // namespace stock
