#include "business/costing/month_stock.h"

#include <QDate>
#include <cmath>

#include "business/costing/stock_walk.h"
#include "core/database.h"

namespace {

// Quantities left by sums of decimals that stand for nothing.
constexpr double kNoQuantity = 1e-9;

class StoredLayers : public costing::StockVisitor {
 public:
  StoredLayers(QString month, QString firstDay)
      : m_month(std::move(month)),
        m_firstDay(std::move(firstDay)),
        m_insert(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate,"
                                " qnt) VALUES (?, ?, ?, ?, ?, ?, ?)")) {}

  void walked(const costing::StockKey& key, const std::vector<costing::Layer>& layers) override {
    for (const costing::Layer& l : layers) {
      if (std::abs(l.curqnt) < kNoQuantity) continue;
      const bool shortage = l.curqnt < 0 && l.indate == costing::kShortageDate;
      m_insert.run({m_month, key.place, key.warehouse, key.product, l.price,
                    shortage ? m_firstDay : l.indate, l.curqnt});
    }
  }
  void flush() { m_insert.flush(); }

 private:
  QString m_month;
  QString m_firstDay;
  RepeatedWrite m_insert;
};

}  // namespace

void CloseMonthInvn(const QString& yyyymm, ProgressSink* progress) {
  const QDate first = QDate::fromString(yyyymm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!first.isValid())
    throw DbException({5, QStringLiteral("마감할 년월이 잘못되었습니다: ") + yyyymm});
  ExecOrThrow(QStringLiteral("DELETE FROM invn_base WHERE yyyymm = ?"), {yyyymm});
  costing::StockFilter filter;
  filter.from = first.addMonths(-1).toString(Qt::ISODate);
  filter.to = first.addDays(-1).toString(Qt::ISODate);
  costing::StockWalk walk(filter);
  StoredLayers stored(yyyymm, first.toString(Qt::ISODate));
  walk.run(stored, progress);
  stored.flush();
}
