#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "business/costing/stock_layers.h"

class ProgressSink;

// The walk of the stock layers over the main database: for each place,
// product and warehouse, the layers carried into the base month and the
// receipts since its first day, netted, then consumed by the outgoings in the
// one outgoing order. The cost of sales, the stock valuation and the month
// closing of stock are its callers; each reads what it needs from the
// walk through a StockVisitor (docs/costing.md).
//
// It holds one product and warehouse in memory at a time: the base rows,
// the receipts and the outgoings are read side by side, each ordered by place,
// product and warehouse. Reads throw DbException.
namespace costing {

// What the walk covers. The engine's own defaults are the widest, as the
// month closing wants them; a report or the cost of sales narrows them.
// Product code "000000" (an item typed by name) and movements of
// quantity 0 never count.
struct StockFilter {
  QString from;  // the period's first day; outgoings before it are summed per kind
  QString to;    // its last day, "YYYY-MM-DD"
  // One place (the movements of the place, a move counting where it
  // leaves and where it enters), or every place.
  std::optional<int> place;
  // Only products registered in product_m and not hidden; otherwise every
  // product code.
  bool visibleProducts = false;
  std::optional<int> warehouse;
  QString product;       // one product, or every one
  // Only these products (a few: each is named to every statement), or
  // every one.
  std::optional<QStringList> products;
  QString productClass;  // the products of a class, when no product is given
  // The place whose registered buy price prices a receipt other than a
  // purchase that came at price 0, and a shortage; without it, each
  // movement's own place.
  std::optional<int> pricePlace;
};

struct StockKey {
  int place = 0;
  QString product;
  int warehouse = 0;
  bool operator==(const StockKey&) const = default;
};

// One outgoing as the walk consumes it: a line of the period, or before the
// period the sum of one kind.
struct StockOutgoing {
  MoveKind kind = MoveKind::Trade;
  bool beforePeriod = false;
  QString dealdate;     // a line's; empty on a sum
  QString saleCode;     // a sales line's code
  qint64 code = 0;      // a move's, an adjustment's or a production entry's
  double qnt = 0;       // taken out of stock: an adjustment's −qnt
  double buyPrice = 0;  // the registered buy price at the filter's price place
  // What a line holds now: a sales line's cost, an adjustment's unit cost
  // (0 on the other kinds and on a sum), so that the costing writes only
  // what changes.
  double stored = 0;
};

class StockVisitor {
 public:
  virtual ~StockVisitor() = default;
  // An outgoing and what it cost, in the walk's order.
  virtual void tookOut(const StockKey& key, const StockOutgoing& out, double amount) {
    (void)key;
    (void)out;
    (void)amount;
  }
  // The layers a product and warehouse are left with at the period's end.
  virtual void walked(const StockKey& key, const std::vector<Layer>& layers) {
    (void)key;
    (void)layers;
  }
};

class StockWalk {
 public:
  explicit StockWalk(StockFilter filter);

  const StockFilter& filter() const { return m_filter; }
  // The latest month carried into invn_base not after the period's first
  // month (all places), "000000" the opening; empty when there is none.
  const QString& baseMonth();
  // The outgoing lines of the period that the walk costs one by one.
  int periodOutgoings();

  // Walks every product and warehouse of the filter, the progress window
  // showing "자료 처리중(출고)..." a step per outgoing line of the period.
  void run(StockVisitor& visitor, ProgressSink* progress);

 private:
  StockFilter m_filter;
  std::optional<QString> m_baseMonth;
  std::optional<int> m_periodOutgoings;
};

}  // namespace costing
