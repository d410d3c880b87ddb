#include "business/costing/month_stock.h"

#include <QDate>

#include "business/costing/batched_insert.h"
#include "business/costing/stock_walk.h"
#include "business/costing/cost_run_records.h"
#include "core/database.h"
#include "core/session.h"

namespace {

class StoredLayers : public costing::StockVisitor {
 public:
  StoredLayers(QString month, QString firstDay)
      : m_month(std::move(month)), m_firstDay(std::move(firstDay)) {}

  void walked(const costing::StockKey& key, const std::vector<costing::Layer>& layers) override {
    for (const costing::Layer& l : layers) {
      if (l.curqnt == 0) continue;
      m_insert.add(
          {m_month, key.place, key.warehouse, key.product, l.price, storedDate(l), l.curqnt});
    }
  }
  void flush() { m_insert.flush(); }

 private:
  // Only the opening lot holding stock keeps "0000-00-00", the date by
  // which an edit of the opening price finds it in every month. A shortage,
  // whatever a return made of it, and an opening lot driven below 0 are
  // stock owed, not the opening's: dated the month's first day, no edit of
  // the opening price reprices them.
  const QString& storedDate(const costing::Layer& l) const {
    if (l.indate == costing::kShortageDate && (l.shortage || l.curqnt < 0)) return m_firstDay;
    return l.indate;
  }

  QString m_month;
  QString m_firstDay;
  // Many to a statement on the server, where each statement is a bind and
  // an execution of its own; SQLite runs a statement a row faster into the
  // main database (bench/README.md, "The month closing, month by month").
  BatchedInsert m_insert{QStringLiteral("invn_base"),
                         QStringLiteral("yyyymm, ocode, scode, pcode, price, indate, qnt"), 7,
                         nullptr,
                         g_oMainConn && g_oMainConn->engine() == db::Engine::Postgres
                             ? BatchedInsert::kRowsPerStatement
                             : 1};
};

}  // namespace

void CloseMonthInvn(const QString& yyyymm, ProgressSink* progress) {
  const QDate first = QDate::fromString(yyyymm + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
  if (!first.isValid())
    throw DbException({5, QStringLiteral("마감할 년월이 잘못되었습니다: ") + yyyymm});
  MonthLayersWrite layersWrite(first.toString(Qt::ISODate));
  ExecOrThrow(QStringLiteral("DELETE FROM invn_base WHERE yyyymm = ?"), {yyyymm});
  costing::StockFilter filter;
  filter.from = first.addMonths(-1).toString(Qt::ISODate);
  filter.to = first.addDays(-1).toString(Qt::ISODate);
  costing::StockWalk walk(filter);
  StoredLayers stored(yyyymm, first.toString(Qt::ISODate));
  walk.run(stored, progress);
  stored.flush();
  layersWrite.finish();
}
