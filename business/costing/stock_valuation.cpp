#include "business/costing/stock_valuation.h"

#include "business/costing/batched_insert.h"
#include "business/scratch_copies.h"
#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

// Each product and warehouse's remaining layers as rows of `invnlist`, in
// the walk's order.
class LayerRows : public costing::StockVisitor {
 public:
  void walked(const costing::StockKey& key, const std::vector<costing::Layer>& layers) override {
    for (const costing::Layer& l : layers)
      m_insert.add({key.product, key.warehouse, l.indate, l.preqnt, l.inqnt, l.outqnt, l.curqnt,
                    l.price, l.curqnt * l.price});
  }
  void flush() { m_insert.flush(); }

 private:
  BatchedInsert m_insert{QStringLiteral("invnlist"),
                         QStringLiteral("pcode, scode, indate, preqnt, inqnt, outqnt, curqnt,"
                                        " price, amount"),
                         9, g_oRptConn.get()};
};

}  // namespace

bool BuildStockValuation(costing::StockFilter filter, const QString& from, const QString& to,
                         ProgressSink* progress) {
  filter.from = from;
  filter.to = to;
  return RunWriteActionOn(g_oRptConn.get(), ActionBox::PassOn(), [&]() -> WriteEnd {
    // The masters, the base rows, the receipts and the outgoings are read
    // by statements of their own: as one state of the books, so that what
    // another workstation saves meanwhile (a move, a product) counts on
    // both of its sides and in the listing, or nowhere.
    const DbReadSnapshot books;
    CopyTmpProduct(progress);
    CopyTmpSHouse();
    ExecOrThrow(QStringLiteral("DELETE FROM invnlist"), {}, g_oRptConn.get());
    costing::StockWalk walk(filter);
    LayerRows rows;
    walk.run(rows, progress);
    rows.flush();
    return true;
  });
}
