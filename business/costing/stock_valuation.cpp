#include "business/costing/stock_valuation.h"

#include "business/scratch_copies.h"
#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

// Layers go in this many to a statement: written one to a statement, a
// month's build spent most of its time on running statements, not on rows.
constexpr int kLayersPerInsert = 64;

QString layerInsert(int rows) {
  QStringList values;
  for (int n = 0; n < rows; ++n) values << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
  return QStringLiteral(
             "INSERT INTO invnlist (pcode, scode, indate, preqnt, inqnt, outqnt, curqnt,"
             " price, amount) VALUES ") +
         values.join(QStringLiteral(", "));
}

// Each product and warehouse's remaining layers as rows of `invnlist`, in
// the walk's order.
class LayerRows : public costing::StockVisitor {
 public:
  void walked(const costing::StockKey& key, const std::vector<costing::Layer>& layers) override {
    for (const costing::Layer& l : layers) {
      m_values << key.product << key.warehouse << l.indate << l.preqnt << l.inqnt << l.outqnt
               << l.curqnt << l.price << l.curqnt * l.price;
      if (++m_rows < kLayersPerInsert) continue;
      m_insert.run(m_values);
      m_values.clear();
      m_rows = 0;
    }
  }
  void flush() {
    m_insert.flush();
    if (m_rows > 0) ExecOrThrow(layerInsert(m_rows), m_values, g_oRptConn.get());
    m_values.clear();
    m_rows = 0;
  }

 private:
  RepeatedWrite m_insert{layerInsert(kLayersPerInsert), g_oRptConn.get()};
  SqlParams m_values;
  int m_rows = 0;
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
