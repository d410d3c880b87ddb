#include "business/costing/stock_walk.h"

#include <QDate>
#include <QVariantList>
#include <memory>
#include <utility>

#include "business/progress.h"
#include "core/database.h"
#include "core/text.h"

namespace costing {
namespace {

// A statement with its bound values, built up bit by bit.
struct Bound {
  QString sql;
  QVariantList params;
  Bound& add(const QString& text, const QVariantList& values = {}) {
    sql += text;
    params += values;
    return *this;
  }
  Bound& add(const Bound& other) { return add(other.sql, other.params); }
};

// Where a movement's place, warehouse, product and quantity lie in its
// query (the table is `s`; a component line `c`).
struct Side {
  QString place;
  QString warehouse;
  QString product;
  QString qnt;
};

const Side kOwnColumns{QStringLiteral("s.ocode"), QStringLiteral("s.scode"),
                       QStringLiteral("s.pcode"), QStringLiteral("s.qnt")};
const Side kMoveOut{QStringLiteral("s.ocode_o"), QStringLiteral("s.scode_o"),
                    QStringLiteral("s.pcode"), QStringLiteral("s.qnt")};
const Side kMoveIn{QStringLiteral("s.ocode_i"), QStringLiteral("s.scode_i"),
                   QStringLiteral("s.pcode"), QStringLiteral("s.qnt")};
const Side kComponents{QStringLiteral("s.ocode"), QStringLiteral("s.scode"),
                       QStringLiteral("c.pcode"), QStringLiteral("c.qnt")};

bool joinsProducts(const StockFilter& f) {
  return f.visibleProducts || (f.product.isEmpty() && !f.productClass.isEmpty());
}

// " AND <column> IN (?, …)" for the filter's list of products.
Bound listedProducts(const StockFilter& f, const QString& column) {
  Bound b;
  if (!f.products) return b;
  SqlParams codes;
  const QString marks = BoundList(*f.products, codes);
  b.add(QStringLiteral(" AND %1 IN (%2)").arg(column, marks), codes);
  return b;
}

// The filter's conditions on the movement row, each beginning with " AND ".
Bound movementConditions(const StockFilter& f, const Side& side) {
  Bound b;
  b.add(QStringLiteral(" AND %1 <> 0 AND %2 <> '000000'").arg(side.qnt, side.product));
  if (f.place) b.add(QStringLiteral(" AND %1 = ?").arg(side.place), {*f.place});
  if (f.warehouse) b.add(QStringLiteral(" AND %1 = ?").arg(side.warehouse), {*f.warehouse});
  if (!f.product.isEmpty()) b.add(QStringLiteral(" AND %1 = ?").arg(side.product), {f.product});
  b.add(listedProducts(f, side.product));
  return b;
}

// Its conditions on the product master row `p`.
Bound productConditions(const StockFilter& f) {
  Bound b;
  if (f.visibleProducts) b.add(QStringLiteral(" AND p.hidden = 0"));
  if (f.product.isEmpty() && !f.productClass.isEmpty())
    b.add(QStringLiteral(" AND p.classcode = ?"), {f.productClass});
  return b;
}

// The first day of a month row's month; before every date without one.
QString firstDayOf(const QString& yyyymm) {
  if (yyyymm.isEmpty()) return QString();
  return yyyymm.left(4) + QLatin1Char('-') + yyyymm.mid(4, 2) + QStringLiteral("-01");
}

QString dayBefore(const QString& date) {
  return QDate::fromString(date, QStringLiteral("yyyy-MM-dd"))
      .addDays(-1)
      .toString(QStringLiteral("yyyy-MM-dd"));
}

// One source of the walk, read forward; its first three columns are the
// place, the product and the warehouse, which it is ordered by.
class Stream {
 public:
  explicit Stream(const Bound& query) : m_rows(std::make_unique<DbQuery>(query.sql, query.params)) {
    advance();
  }
  // An empty source that reads nothing.
  Stream() = default;

  bool ended() const { return !m_rows; }
  const StockKey& key() const { return m_key; }
  const DbQuery& row() const { return *m_rows; }
  bool at(const StockKey& key) const { return m_rows && m_key == key; }
  void advance() {
    if (!m_rows->next()) {
      m_rows.reset();
      return;
    }
    m_key.place = int(m_rows->number(0));
    m_key.product = m_rows->text(1);
    m_key.warehouse = int(m_rows->number(2));
  }

 private:
  std::unique_ptr<DbQuery> m_rows;
  StockKey m_key;
};

// Product codes in the order both engines sort text: byte by byte in
// UTF-8, that is by code point, where UTF-16 would put a character beyond
// U+FFFF (a surrogate) before the last characters of the first plane.
int compareCodes(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = a.at(i).unicode();
    const char16_t y = b.at(i).unicode();
    if (x == y) continue;
    const bool xHigh = QChar::isSurrogate(x);
    const bool yHigh = QChar::isSurrogate(y);
    if (xHigh != yHigh) return xHigh ? 1 : -1;
    return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool keyBefore(const StockKey& a, const StockKey& b) {
  if (a.place != b.place) return a.place < b.place;
  const int product = compareCodes(a.product, b.product);
  if (product != 0) return product < 0;
  return a.warehouse < b.warehouse;
}

// The products the filter takes, read forward in code order beside the
// movements (docs/costing.md, "Memory and reading"): whether a product
// counts and the registered buy price of its price place. A movement joined
// to the product rows would look two tables up a line, most of a year's
// reading on SQLite.
class ProductRows {
 public:
  explicit ProductRows(const StockFilter& f) : m_filter(f) {}

  // Moves to the key's product; false when the filter does not take it.
  // Keys come in the walk's order: a new place reads from the first code.
  bool find(const StockKey& key) {
    if (!m_rows || key.place != m_place) open(key.place);
    while (m_rows && compareCodes(m_code, key.product) < 0) advance();
    const bool listed = m_rows && m_code == key.product;
    m_buyPrice = listed ? m_rows->number(1) : 0.0;
    return listed || !joinsProducts(m_filter);
  }
  double buyPrice() const { return m_buyPrice; }

 private:
  void open(int place) {
    m_place = place;
    const QVariant pricePlace = m_filter.pricePlace ? *m_filter.pricePlace : place;
    Bound b;
    if (joinsProducts(m_filter)) {
      b.add(QStringLiteral("SELECT p.code, COALESCE(pd.buyprice, 0) FROM product_m AS p"
                           " LEFT JOIN product_d AS pd ON pd.pcode = p.code AND pd.ocode = ?"
                           " WHERE 1 = 1"),
            {pricePlace})
          .add(productConditions(m_filter));
      if (!m_filter.product.isEmpty()) b.add(QStringLiteral(" AND p.code = ?"), {m_filter.product});
      b.add(listedProducts(m_filter, QStringLiteral("p.code")));
      b.add(QStringLiteral(" ORDER BY p.code"));
    } else {
      b.add(QStringLiteral("SELECT pcode, buyprice FROM product_d WHERE ocode = ?"), {pricePlace});
      if (!m_filter.product.isEmpty()) b.add(QStringLiteral(" AND pcode = ?"), {m_filter.product});
      b.add(listedProducts(m_filter, QStringLiteral("pcode")));
      b.add(QStringLiteral(" ORDER BY pcode"));
    }
    m_rows = std::make_unique<DbQuery>(b.sql, b.params);
    advance();
  }
  void advance() {
    if (m_rows->next())
      m_code = m_rows->text(0);
    else
      m_rows.reset();
  }

  const StockFilter& m_filter;
  std::unique_ptr<DbQuery> m_rows;
  int m_place = 0;
  QString m_code;
  double m_buyPrice = 0;
};

}  // namespace

StockWalk::StockWalk(StockFilter filter) : m_filter(std::move(filter)) {}

const QString& StockWalk::baseMonth() {
  if (!m_baseMonth) {
    const QString month = m_filter.from.left(4) + m_filter.from.mid(5, 2);
    m_baseMonth = NullToStr(GetSQLValue(
        QStringLiteral("SELECT MAX(yyyymm) FROM invn_base WHERE yyyymm <= ?"), {month}));
  }
  return *m_baseMonth;
}

namespace {

// The four kinds of outgoing, as lines of the period (`sums` false) or as one
// sum per kind, place, product and warehouse before it. The product rows are
// not joined: ProductRows takes or leaves each product beside the walk.
Bound outgoingQuery(const StockFilter& f, bool sums, const QString& from, const QString& to) {
  struct Kind {
    int kind;
    QString table;
    Side side;
    QString qnt;        // what the kind takes out of stock
    QString condition;  // the kind's own
    bool textCode;      // the code is a sales line's
    QString stored;     // what the line holds of its cost
  };
  const QString quantity = sums ? QStringLiteral("SUM(%1)") : QStringLiteral("%1");
  const Kind kinds[] = {
      {1,
       QStringLiteral("sale AS s"),
       kOwnColumns,
       quantity.arg(QStringLiteral("s.qnt")),
       {},
       true,
       QStringLiteral("s.cost")},
      {2,
       QStringLiteral("invn_move AS s"),
       kMoveOut,
       quantity.arg(QStringLiteral("s.qnt")),
       {},
       false,
       {}},
      {3, QStringLiteral("invn_edit AS s"), kOwnColumns,
       QStringLiteral("-") + quantity.arg(QStringLiteral("s.qnt")),
       QStringLiteral(" AND s.qnt < 0"), false, QStringLiteral("s.price")},
      {4,
       QStringLiteral("makelist_m AS s JOIN makelist_d AS c ON c.code = s.code"),
       kComponents,
       quantity.arg(QStringLiteral("c.qnt")),
       {},
       false,
       {}},
  };
  Bound b;
  for (const Kind& k : kinds) {
    if (!b.sql.isEmpty()) b.add(QStringLiteral(" UNION ALL "));
    const QString lineColumns =
        sums ? QStringLiteral("0 AS sect, %1 AS kind, '' AS dealdate, 0 AS ncode, '' AS tcode")
                   .arg(k.kind)
             : QStringLiteral("1 AS sect, %1 AS kind, s.dealdate AS dealdate, %2")
                   .arg(k.kind)
                   .arg(k.textCode ? QStringLiteral("0 AS ncode, s.code AS tcode")
                                   : QStringLiteral("s.code AS ncode, '' AS tcode"));
    const QString stored = sums || k.stored.isEmpty() ? QStringLiteral("0") : k.stored;
    b.add(QStringLiteral("SELECT %1 AS ocode, %2 AS pcode, %3 AS scode, %4, %5 AS qnt, %6 AS stored"
                         " FROM %7")
              .arg(k.side.place, k.side.product, k.side.warehouse, lineColumns, k.qnt, stored,
                   k.table))
        .add(QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ?"), {from, to})
        .add(k.condition)
        .add(movementConditions(f, k.side));
    if (sums)
      b.add(QStringLiteral(" GROUP BY %1, %2, %3")
                .arg(k.side.place, k.side.product, k.side.warehouse));
  }
  return b;
}

}  // namespace

int StockWalk::periodOutgoings() {
  if (!m_periodOutgoings) {
    const Bound lines = outgoingQuery(m_filter, false, m_filter.from, m_filter.to);
    Bound count;
    if (joinsProducts(m_filter)) {
      // Counted per product first: a product row is looked up once, not
      // once a line.
      count
          .add(QStringLiteral(
                   "SELECT SUM(g.n) FROM (SELECT x.pcode AS pcode, COUNT(*) AS n FROM (") +
                   lines.sql +
                   QStringLiteral(") AS x GROUP BY x.pcode) AS g JOIN product_m AS p ON p.code ="
                                  " g.pcode WHERE 1 = 1"),
               lines.params)
          .add(productConditions(m_filter));
    } else {
      count.add(QStringLiteral("SELECT COUNT(*) FROM (") + lines.sql + QStringLiteral(") AS x"),
                lines.params);
    }
    m_periodOutgoings = int(GetSQLValue(count.sql, count.params).toLongLong());
  }
  return *m_periodOutgoings;
}

void StockWalk::run(StockVisitor& visitor, ProgressSink* progress) {
  const StockFilter& f = m_filter;
  // The count reads the period's lines once more: only a progress window
  // wants it.
  ProgressRun bar(progress, QStringLiteral("자료 처리중(출고)..."),
                  progress ? periodOutgoings() : 0);
  const QString month = baseMonth();
  const QString since = firstDayOf(month);

  Stream base;
  if (!month.isEmpty()) {
    Bound rows;
    rows.add(QStringLiteral("SELECT s.ocode, s.pcode, s.scode, s.indate, s.qnt, s.price"
                            " FROM invn_base AS s WHERE s.yyyymm = ?"),
             {month})
        .add(movementConditions(f, kOwnColumns))
        .add(QStringLiteral(" ORDER BY s.ocode, s.pcode, s.scode, s.indate, s.code"));
    base = Stream(rows);
  }

  Bound receipts;
  struct Receipt {
    int kind;
    QString table;
    Side side;
    QString condition;
  };
  const Receipt kinds[] = {
      {1, QStringLiteral("buy"), kOwnColumns, {}},
      {2, QStringLiteral("invn_move"), kMoveIn, {}},
      {3, QStringLiteral("invn_edit"), kOwnColumns, QStringLiteral(" AND s.qnt > 0")},
      {4, QStringLiteral("makelist_m"), kOwnColumns, {}},
  };
  for (const Receipt& k : kinds) {
    if (!receipts.sql.isEmpty()) receipts.add(QStringLiteral(" UNION ALL "));
    receipts
        .add(QStringLiteral("SELECT %1 AS ocode, s.pcode AS pcode, %2 AS scode, %3 AS kind,"
                            " s.dealdate AS dealdate, %4, s.qnt AS qnt, s.price AS price FROM %5"
                            " AS s")
                 .arg(k.side.place, k.side.warehouse)
                 .arg(k.kind)
                 .arg(k.kind == 1 ? QStringLiteral("0 AS ncode, s.code AS tcode")
                                  : QStringLiteral("s.code AS ncode, '' AS tcode"),
                      k.table))
        .add(QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ?"), {since, f.to})
        .add(k.condition)
        .add(movementConditions(f, k.side));
  }
  receipts.add(QStringLiteral(" ORDER BY ocode, pcode, scode, dealdate, kind, ncode, tcode"));

  // The outgoings before the period as one sum per kind, then the period's
  // lines: one order for every user of the walk.
  Bound outgoings = outgoingQuery(f, true, since, dayBefore(f.from));
  outgoings.add(QStringLiteral(" UNION ALL "))
      .add(outgoingQuery(f, false, f.from, f.to))
      .add(QStringLiteral(" ORDER BY ocode, pcode, scode, sect, dealdate, kind, ncode, tcode"));

  Stream received(receipts);
  Stream taken(outgoings);
  ProductRows products(f);
  for (;;) {
    const StockKey* next = nullptr;
    for (const Stream* s : {&base, &received, &taken})
      if (!s->ended() && (!next || keyBefore(s->key(), *next))) next = &s->key();
    if (!next) break;
    const StockKey key = *next;

    if (!products.find(key)) {
      for (Stream* s : {&base, &received, &taken})
        while (s->at(key)) s->advance();
      continue;
    }
    const double buyPrice = products.buyPrice();
    LayerStack stack(f.from);
    for (; base.at(key); base.advance())
      stack.carry(base.row().text(3), base.row().number(4), base.row().number(5));
    for (; received.at(key); received.advance()) {
      const DbQuery& r = received.row();
      double price = r.number(8);
      // A move, an adjustment or an output entered without a cost comes in
      // at the registered buy price; a purchase at 0 was bought at 0.
      if (price == 0 && int(r.number(3)) != int(MoveKind::Trade)) price = buyPrice;
      stack.receive(r.text(4), r.number(7), price);
    }
    stack.net();
    for (; taken.at(key); taken.advance()) {
      const DbQuery& r = taken.row();
      StockOutgoing out;
      out.beforePeriod = r.number(3) == 0;
      out.kind = MoveKind(int(r.number(4)));
      out.dealdate = r.text(5);
      out.code = qint64(r.number(6));
      out.saleCode = r.text(7);
      // A sum of decimals that cancels out is 0, not a residue.
      out.qnt = RoundQuantity(r.number(8));
      out.buyPrice = buyPrice;
      out.stored = r.number(9);
      // Outgoings before the period that cancel out take nothing and make no
      // shortage layer.
      if (out.beforePeriod && out.qnt == 0) continue;
      const double amount = stack.takeOut(out.qnt, out.beforePeriod, out.buyPrice);
      visitor.tookOut(key, out, amount);
      if (!out.beforePeriod) bar.step();
    }
    visitor.walked(key, stack.layers());
  }
}

}  // namespace costing
