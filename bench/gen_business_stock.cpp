// The stock rows beside the trade: moves between warehouses, production
// entries of products with components, and stock adjustments, a few of each
// per working day, written through the windows' stores as a user's cells
// would write them (a new row, then its real quantity typed over it).
#include <QTextStream>
#include <vector>

#include "core/database.h"
#include "core/session.h"
#include "core/session_options.h"
#include "gen_business.h"
#include "masters/products/bom_links.h"
#include "slips/moves/stock_moves.h"
#include "slips/production/production_entries.h"
#include "slips/samples/stock_adjustment.h"

namespace gen {

namespace {

// How many products are made from components, and of how many raw
// materials each.
constexpr int kMadeProducts = 60;
constexpr int kMostComponents = 4;

QStringList codes(const QString& sql, const SqlParams& params = {}) {
  QStringList list;
  DbQuery r(sql, params);
  while (r.next()) list << r.text(0);
  return list;
}

class Stock {
 public:
  explicit Stock(Business& b) : m_b(b), m_random(b.settings.seed + 46) {}

  void run() {
    link();
    for (QDate d = FirstDay(m_b.settings); d <= m_b.settings.last; d = d.addDays(1)) {
      if (d.dayOfWeek() > 5) continue;
      const QString date = d.toString(QStringLiteral("yyyy-MM-dd"));
      for (int i = 0; i < 2; ++i) move(date);
      make(date);
      adjust(date);
    }
  }

  qint64 moves = 0;
  qint64 entries = 0;
  qint64 adjustments = 0;

 private:
  // Bills of materials of finished products, of raw materials of a class,
  // as the component editor links them.
  void link() {
    m_made = codes(QStringLiteral("SELECT code FROM product_m WHERE ptype = 0 AND hidden = 0"
                                  " ORDER BY code LIMIT ?"),
                   {kMadeProducts});
    const QStringList raw =
        codes(QStringLiteral("SELECT p.code FROM product_m AS p INNER JOIN pclass AS c"
                             " ON c.code = p.classcode WHERE p.ptype = 2 ORDER BY p.code"));
    if (raw.isEmpty()) m_made.clear();
    for (const QString& parent : m_made) {
      const int n = 1 + m_random.below(kMostComponents);
      for (int i = 0; i < n; ++i) {
        const QString& component = raw.at(m_random.below(int(raw.size())));
        const double qnt = 0.5 * m_random.between(1, 8);
        if (!BomLinks::SetQuantity(parent, component, qnt))
          throw DbException({0, parent + QStringLiteral(": 부품을 연결하지 못했습니다.")});
      }
    }
    m_products = codes(QStringLiteral("SELECT code FROM product_m WHERE hidden = 0 ORDER BY code"));
  }

  const QString& product() { return m_products.at(m_random.below(int(m_products.size()))); }
  int warehouse() { return m_random.between(1, m_b.settings.warehouses); }
  void place() { g_iOCode = short(m_random.between(1, m_b.settings.places)); }

  // A move chosen on the entry row, then its quantity typed.
  void move(const QString& date) {
    if (m_b.settings.warehouses < 2) return;
    place();
    StockMove m;
    m.dealdate = date;
    m.pcode = product();
    m.source = warehouse();
    do m.target = warehouse();
    while (m.target == m.source);
    if (InsertMove(m) != MoveWrite::Done)
      throw DbException({0, date + QStringLiteral(": 재고이동을 저장하지 못했습니다.")});
    m.qnt = m_random.between(1, 20);
    if (UpdateMove(m.code, MoveColumn::Quantity, m) != MoveWrite::Done)
      throw DbException({0, date + QStringLiteral(": 이동수량을 저장하지 못했습니다.")});
    ++moves;
  }

  // An entry chosen on the entry row, its total typed, now and then some of
  // it bad and part of that recycled.
  void make(const QString& date) {
    if (m_made.isEmpty()) return;
    place();
    MakeEntry e;
    e.dealdate = date;
    e.pcode = m_made.at(m_random.below(int(m_made.size())));
    e.scode = m_random.chance(0.8) ? 1 : warehouse();
    if (InsertMakeEntry(e) != MakeWrite::Done)
      throw DbException({0, date + QStringLiteral(": 생산자료를 저장하지 못했습니다.")});
    const auto type = [&](MakeColumn column) {
      if (UpdateMakeEntry(e.code, column, e) != MakeWrite::Done)
        throw DbException({0, date + QStringLiteral(": 생산수량을 저장하지 못했습니다.")});
    };
    e.qnt = m_random.between(5, 50);
    type(MakeColumn::Total);
    if (m_random.chance(0.3)) {
      e.badqnt = m_random.between(1, 4);
      type(MakeColumn::Bad);
      if (m_random.chance(0.5)) {
        e.recyle = m_random.between(1, int(e.badqnt));
        type(MakeColumn::Recycled);
      }
    }
    ++entries;
  }

  void adjust(const QString& date) {
    place();
    InvnEdit row;
    row.dealdate = date;
    row.scode = warehouse();
    row.pcode = product();
    row.qnt = m_random.between(1, 10) * (m_random.chance(0.6) ? -1 : 1);
    row.price = 0;
    row.bigo = QStringLiteral("재고조정");
    if (InsertInvnEdit(row) != AdjustWrite::Done)
      throw DbException({0, date + QStringLiteral(": 재고조정을 저장하지 못했습니다.")});
    ++adjustments;
  }

  Business& m_b;
  shape::Random m_random;
  QStringList m_made;      // products with components
  QStringList m_products;  // every product shown in the pickers
};

}  // namespace

bool MakeStock(Business& b) {
  Stock stock(b);
  const int place = g_iOCode;
  try {
    stock.run();
  } catch (const DbException& e) {
    QTextStream(stderr) << "stock: " << e.info().description << "\n";
    return false;
  }
  g_iOCode = short(place);
  QTextStream(stdout) << "  " << stock.moves << " moves, " << stock.entries
                      << " production entries, " << stock.adjustments << " adjustments\n";
  return true;
}

}  // namespace gen
