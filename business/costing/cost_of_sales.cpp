#include "business/costing/cost_of_sales.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <optional>

#include "business/costing/cost_run_records.h"
#include "business/progress.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"
#include "core/user_action.h"

namespace {

bool g_costRunGoing = false;

QString NoOutgoingsText() { return QStringLiteral("기간내 출고자료가 존재하지 않습니다."); }
QString CostDoneText() { return QStringLiteral("매출원가 계산이 완료되었습니다."); }
QString PeriodOrderText() { return QStringLiteral("기간의 시작일이 종료일보다 늦습니다."); }
QString NoSuchMethodText() { return QStringLiteral("계산법을 선택하세요."); }

const QString kCostForm = QStringLiteral("FrmTool_CalcCost");

// An averaging window other than the three known is the day's.
int knownWindow(int sub) { return sub < kWindowDay || sub > kWindowYear ? int(kWindowDay) : sub; }

// The records a run leaves, per method: the window only for the average,
// the price decimals where the method rounds at them (the average's price,
// first in, first out's unit cost of an issuing adjustment), the base month
// where the walk starts from one.
CostRunRecord runRecord(int method, int sub, const QString& from, const QString& to,
                        const QString& baseMonth) {
  CostRunRecord r;
  r.method = method;
  r.sub = method == kCostAverage ? sub : 0;
  r.pridec = method == kCostBuyPrice ? 0 : g_nPriDec;
  r.from = from;
  r.to = to;
  r.baseMonth = method == kCostFifo ? baseMonth : QString();
  return r;
}

// " AND <column> IN (?, …)" for the products listed, nothing without a list.
QString listedCondition(const QString& column, const std::optional<QStringList>& products,
                        SqlParams& params) {
  if (!products) return QString();
  return QStringLiteral(" AND %1 IN (%2)").arg(column, BoundList(*products, params));
}

// The products a run walks, as its records name them, each with how far its
// start may move on (first in, first out) or the run's end.
class WalkedProducts {
 public:
  void add(const QString& pcode) {
    if (!m_seen.contains(pcode)) {
      m_seen.insert(pcode);
      m_order << pcode;
    }
  }
  // First in, first out: the last start from which the product's walk
  // takes its outgoings before the period into the same layers (below).
  void limit(const QString& pcode, const QString& reach) {
    QString& r = m_limits[pcode];
    if (r.isEmpty() || reach < r) r = reach;
  }
  QList<WalkedProduct> list(const QString& to) const {
    QList<WalkedProduct> out;
    for (const QString& p : m_order) out.append({p, m_limits.value(p, to)});
    return out;
  }

 private:
  QSet<QString> m_seen;
  QStringList m_order;
  QHash<QString, QString> m_limits;
};

// Writes each outgoing's cost as the walk gives it: a sales line's whole cost,
// a negative adjustment's unit cost; each only where it changes. Notes the
// products whose lines it costs, and how far each one's start may move on:
// a walk from a later day of the same base month takes the outgoings before
// it as one sum a kind instead of line by line, and the layers come out the
// same where every outgoing so taken takes stock out — takings commute, a
// return put back between them does not. So the start may move up to the
// first line of the period where a sum before it puts stock back (the
// lines before the new start would join those sums), and otherwise up to
// the first line that puts stock back.
class CostWriter : public costing::StockVisitor {
 public:
  CostWriter(CostRunWrites& writes, WalkedProducts& walked) : m_writes(writes), m_walked(walked) {}
  void tookOut(const costing::StockKey&, const costing::StockOutgoing& out,
               double amount) override {
    if (out.beforePeriod) {
      if (out.qnt < 0) m_returnBefore = true;
      return;
    }
    if (m_firstLine.isEmpty()) m_firstLine = out.dealdate;
    if (out.qnt < 0 && m_firstReturn.isEmpty()) m_firstReturn = out.dealdate;
    if (out.kind == costing::MoveKind::Trade) {
      // A line that the layers cost nothing (layers bought at 0) is charged
      // at the registered buy price, as the price methods would charge it.
      if (amount == 0) amount = out.buyPrice * out.qnt;
      m_writes.saleCost(out.saleCode, out.stored, amount);
      m_costed = true;
    } else if (out.kind == costing::MoveKind::Adjust) {
      m_writes.adjustmentPrice(out.code, out.stored, RoundHalf(amount / out.qnt, g_nPriDec));
      m_costed = true;
    }
  }
  void walked(const costing::StockKey& key, const std::vector<costing::Layer>&) override {
    if (m_costed) m_walked.add(key.product);
    const QString& reach = m_returnBefore ? m_firstLine : m_firstReturn;
    if (!reach.isEmpty()) m_walked.limit(key.product, reach);
    m_costed = false;
    m_returnBefore = false;
    m_firstLine.clear();
    m_firstReturn.clear();
  }

 private:
  CostRunWrites& m_writes;
  WalkedProducts& m_walked;
  // Of the product and warehouse being walked.
  bool m_costed = false;
  bool m_returnBefore = false;
  QString m_firstLine;
  QString m_firstReturn;
};

// The sales lines each method costs: the place's lines of visible products
// (the walk's, CostingFilter), for the price methods only those with a
// price row at the place. `joins` come before the conditions, whose values
// (the period and the place) follow theirs.
QString costedSales(int method, const QString& joins = QString()) {
  return QStringLiteral(" FROM sale AS s JOIN product_m AS p ON p.code = s.pcode") +
         (method == kCostFifo
              ? QString()
              : QStringLiteral(
                    " JOIN product_d AS pd ON pd.pcode = s.pcode AND pd.ocode = s.ocode")) +
         joins +
         QStringLiteral(
             " WHERE s.dealdate BETWEEN ? AND ? AND s.qnt <> 0 AND p.hidden = 0 AND s.ocode = ?"
             " AND s.pcode <> '000000'");
}

int pricedSales(const QString& from, const QString& to,
                const std::optional<QStringList>& products) {
  SqlParams params{from, to, g_iOCode};
  const QString listed = listedCondition(QStringLiteral("s.pcode"), products, params);
  return int(
      GetSQLValue(QStringLiteral("SELECT COUNT(*)") + costedSales(kCostBuyPrice) + listed, params)
          .toLongLong());
}

// The first and last day of a sale's averaging window.
std::pair<QString, QString> averagingWindow(const QString& dealdate, int sub) {
  const QDate d = QDate::fromString(dealdate, QStringLiteral("yyyy-MM-dd"));
  const QDate monthStart(d.year(), d.month(), 1);
  const QDate monthEnd = monthStart.addMonths(1).addDays(-1);
  QDate from = d;
  QDate to = d;
  switch (sub) {
    case kWindowMonth:
      from = monthStart;
      to = monthEnd;
      break;
    case kWindowTwoMonths:
      from = monthStart.addMonths(-1);
      to = monthEnd;
      break;
    case kWindowYear:
      from = QDate(d.year(), 1, 1);
      to = QDate(d.year(), 12, 31);
      break;
    default:
      break;
  }
  const QString format = QStringLiteral("yyyy-MM-dd");
  return {from.toString(format), to.toString(format)};
}

// What names a date's averaging window in SQL: the date itself, its month
// as a number (year × 12 + month, `later` months on), its year.
QString windowKey(const QString& date, int sub, int later = 0) {
  switch (sub) {
    case kWindowMonth:
    case kWindowTwoMonths:
      return QStringLiteral(
                 "CAST(SUBSTR(%1, 1, 4) AS INTEGER) * 12 + CAST(SUBSTR(%1, 6, 2) AS"
                 " INTEGER) + %2")
          .arg(date)
          .arg(later);
    case kWindowYear:
      return QStringLiteral("SUBSTR(%1, 1, 4)").arg(date);
    default:
      return date;
  }
}

// The average method: each line at the average of the product's purchases
// at the place in the line's window (line totals with VAT over quantities,
// returns left out), or at its registered buy price where the window holds
// none. One statement: the purchases summed per product and window, joined
// to the lines by their window (a purchase counts in the two months'
// window of its own month and of the next).
void costByAverage(const QString& from, const QString& to, int sub,
                   const std::optional<QStringList>& products, int lines, CostRunWrites& writes,
                   WalkedProducts& walked, ProgressSink* progress) {
  ProgressRun bar(progress, QStringLiteral("원가 계산중(평균 매입가)..."), lines);
  const QString since = averagingWindow(from, sub).first;
  const QString until = averagingWindow(to, sub).second;
  const QString purchases = QStringLiteral(
      "SELECT b.pcode AS pcode, %1 AS wkey, b.qnt AS qnt, b.total AS total"
      " FROM buy AS b WHERE b.ocode = ? AND b.qnt > 0 AND b.dealdate BETWEEN ? AND ?");
  QString windows = purchases.arg(windowKey(QStringLiteral("b.dealdate"), sub));
  SqlParams params{g_iOCode, since, until};
  if (sub == kWindowTwoMonths) {
    windows += QStringLiteral(" UNION ALL ") +
               purchases.arg(windowKey(QStringLiteral("b.dealdate"), sub, 1));
    params += SqlParams{g_iOCode, since, until};
  }
  params += SqlParams{from, to, g_iOCode};
  const QString listed = listedCondition(QStringLiteral("s.pcode"), products, params);
  DbQuery sales(
      QStringLiteral("SELECT s.code, s.scode, s.pcode, s.dealdate, s.qnt, s.cost, pd.buyprice,"
                     " a.sq, a.st") +
          costedSales(kCostAverage,
                      QStringLiteral(" LEFT JOIN (SELECT w.pcode AS pcode, w.wkey AS wkey,"
                                     " SUM(w.qnt) AS sq, SUM(w.total) AS st FROM (") +
                          windows +
                          QStringLiteral(") AS w GROUP BY w.pcode, w.wkey) AS a"
                                         " ON a.pcode = s.pcode AND a.wkey = ") +
                          windowKey(QStringLiteral("s.dealdate"), sub)) +
          listed,
      params);
  while (sales.next()) {
    double average = sales.number(6);
    if (sales.number(7) != 0) average = RoundHalf(sales.number(8) / sales.number(7), g_nPriDec);
    writes.saleCost(sales.text(0), sales.number(5), sales.number(4) * average);
    walked.add(sales.text(2));
    bar.step();
  }
}

// The registered buy price method: each line at the product's buy price.
void costByBuyPrice(const QString& from, const QString& to,
                    const std::optional<QStringList>& products, int lines, CostRunWrites& writes,
                    WalkedProducts& walked, ProgressSink* progress) {
  ProgressRun bar(progress, QStringLiteral("원가 계산중(기본 매입가)..."), lines);
  SqlParams params{from, to, g_iOCode};
  const QString listed = listedCondition(QStringLiteral("s.pcode"), products, params);
  DbQuery sales(QStringLiteral("SELECT s.code, s.pcode, s.cost, s.qnt * pd.buyprice") +
                    costedSales(kCostBuyPrice) + listed,
                params);
  while (sales.next()) {
    writes.saleCost(sales.text(0), sales.number(2), sales.number(3));
    walked.add(sales.text(1));
    bar.step();
  }
}

const char* procedureOf(int method) {
  switch (method) {
    case kCostAverage:
      return "ProcCalc_AvgPrice";
    case kCostBuyPrice:
      return "ProcCalc_BuyPrice";
    default:
      return "ProcCalc_BASE";
  }
}

// What AutoCalc costs: the long way's start, and the products whose lines
// from it on do not hold what the long way would write — every one with a
// line there (`all`) where the records are not kept.
struct Refresh {
  QString start;
  CostRunRecord run;
  QStringList products;
  bool all = false;
  bool needed() const { return !start.isEmpty() && (all || !products.isEmpty()); }
};

Refresh refreshOf(int method, int sub, const QString& from, const QString& to) {
  Refresh r;
  // The long way starts at the earliest line of the period still at 0, of
  // whatever product but the item typed by name: a hidden product's, one of
  // quantity 0 or one without a price row, which no run costs, fixes the
  // start at every query as well (the second query is kept free by the
  // records, not by passing such a line over).
  r.start = NullToStr(
      GetSQLValue(QStringLiteral("SELECT MIN(dealdate) FROM sale WHERE cost = 0"
                                 " AND dealdate BETWEEN ? AND ? AND ocode = ? AND pcode <> '000000'"),
                  {from, to, g_iOCode}));
  if (r.start.isEmpty()) return r;
  r.run = runRecord(
      method, sub, r.start, to,
      method == kCostFifo ? costing::StockWalk(CostingFilter(r.start, to)).baseMonth() : QString());
  if (!CostRecordsKept()) {
    r.all = true;
    return r;
  }
  // The products with a line the run writes (first in, first out an issuing
  // adjustment's unit cost too) whose record does not stand for the run;
  // the record asked first, so that a period already costed reads a record
  // a product and no line.
  const auto [stands, standsParams] = StandsForRun(QStringLiteral("p.code"), r.run);
  SqlParams params;
  QString sql = QStringLiteral("SELECT p.code FROM product_m AS p");
  if (method != kCostFifo) {
    sql += QStringLiteral(" JOIN product_d AS pd ON pd.pcode = p.code AND pd.ocode = ?");
    params << g_iOCode;
  }
  sql += QStringLiteral(" WHERE p.hidden = 0 AND p.code <> '000000' AND NOT ") + stands +
         QStringLiteral(
             " AND (EXISTS (SELECT 1 FROM sale AS s WHERE s.pcode = p.code"
             " AND s.dealdate BETWEEN ? AND ? AND s.ocode = ? AND s.qnt <> 0)");
  params += standsParams;
  params << r.start << to << g_iOCode;
  if (method == kCostFifo) {
    sql += QStringLiteral(
        " OR EXISTS (SELECT 1 FROM invn_edit AS e WHERE e.pcode = p.code"
        " AND e.dealdate BETWEEN ? AND ? AND e.ocode = ? AND e.qnt < 0)");
    params << r.start << to << g_iOCode;
  }
  sql += QStringLiteral(") ORDER BY p.code");
  DbQuery rows(sql, params);
  while (rows.next()) r.products << rows.text(0);
  return r;
}

// Costs a period by a method, over the products listed or every one, and
// records the run for the products it walked where the records are kept
// (`recorded`, CostRecordsKept as the run's write finds it). False when
// there is nothing to cost. Inside the run's write; throws DbException.
bool costPeriod(int method, int sub, const QString& from, const QString& to,
                const std::optional<QStringList>& products, bool recorded, ProgressSink* progress) {
  CostRunWrites writes(recorded);
  WalkedProducts walked;
  QString baseMonth;
  if (method == kCostFifo) {
    costing::StockFilter filter = CostingFilter(from, to);
    filter.products = products;
    costing::StockWalk walk(filter);
    if (walk.periodOutgoings() == 0) return false;
    baseMonth = walk.baseMonth();
    CostWriter writer(writes, walked);
    walk.run(writer, progress);
  } else {
    // Counted once: the progress window's steps.
    const int lines = pricedSales(from, to, products);
    if (lines == 0) return false;
    if (method == kCostAverage)
      costByAverage(from, to, sub, products, lines, writes, walked, progress);
    else
      costByBuyPrice(from, to, products, lines, writes, walked, progress);
  }
  writes.finish();
  if (recorded) RecordCostRun(runRecord(method, sub, from, to, baseMonth), walked.list(to));
  return true;
}

// Makes the records' trigger set where the database lacks it, in a write
// of its own: on the server a trigger dropped inside the run's write would
// keep every other workstation's reads of its table waiting until the
// run's end. Where another workstation's transaction holds a table the
// making must lock, it is left for a later run: this one runs without
// records, walking every product, as exact and only slower. False when it
// failed (its box is shown).
bool prepareRecords(int method) {
  const QString procedure = QString::fromLatin1(procedureOf(method));
  bool kept = false;
  if (!RunUserAction(
          procedure, kCostForm, [&] { kept = CostRecordsKept(); }, ActionHolder::Form))
    return false;
  if (kept) return true;
  bool busy = false;
  const bool made =
      RunWriteAction({procedure, kCostForm, ActionHolder::Form}, [&]() -> WriteEnd {
        try {
          PrepareCostRecords();
        } catch (const DbException& e) {
          if (!IsLockWaitFailure(e.info())) throw;
          busy = true;
          return false;
        }
        return true;
      });
  return made || busy;
}

ActionBox runBox(int method) {
  return {QString::fromLatin1(procedureOf(method)), kCostForm, ActionHolder::Form};
}

}  // namespace

costing::StockFilter CostingFilter(const QString& from, const QString& to) {
  costing::StockFilter f;
  f.from = from;
  f.to = to;
  f.place = g_iOCode;
  f.visibleProducts = true;
  f.pricePlace = g_iOCode;
  return f;
}

bool CostRunUnderWay() { return g_costRunGoing; }

CostRunMark::CostRunMark() { g_costRunGoing = true; }
CostRunMark::~CostRunMark() { g_costRunGoing = false; }

bool RunCostOfSales(int method, int sub, const QString& from, const QString& to, bool silent,
                    ProgressSink* progress) {
  if (g_costRunGoing) return false;
  if (method < kCostFifo || method > kCostBuyPrice) {
    MsgInfo(NoSuchMethodText());
    return false;
  }
  if (!IsValidDate(from) || !IsValidDate(to)) {
    MsgInfo(NoSuchDateText());
    return false;
  }
  if (from > to) {
    MsgInfo(PeriodOrderText());
    return false;
  }
  sub = knownWindow(sub);
  const CostRunMark mark;
  if (!prepareRecords(method)) return false;
  bool nothingToCost = false;
  const bool done = RunWriteAction(runBox(method), [&]() -> WriteEnd {
    nothingToCost = !costPeriod(method, sub, from, to, std::nullopt, CostRecordsKept(), progress);
    return !nothingToCost;
  });
  if (nothingToCost) {
    if (!silent) MsgInfo(NoOutgoingsText());
    return true;
  }
  if (done && !silent) MsgInfo(CostDoneText());
  return done;
}

bool AutoCalc(const QString& from, const QString& to, ProgressSink* progress) {
  if (g_costRunGoing) return false;
  const int method = ReadSettingNumber(Setting::CostMethod);
  if (method < kCostFifo || method > kCostBuyPrice) return false;
  const int sub = knownWindow(ReadSettingNumber(Setting::CostMethodSub));
  if (!IsValidDate(from) || !IsValidDate(to)) {
    MsgInfo(NoSuchDateText());
    return false;
  }
  // A look first, without the writers' lock: a period whose lines hold what
  // the long way would write takes it from nobody.
  bool needed = false;
  if (!RunUserAction(
          QStringLiteral("AutoCalc"), kCostForm,
          [&] {
            const DbReadSnapshot state;
            needed = refreshOf(method, sub, from, to).needed();
          },
          ActionHolder::Form))
    return false;
  if (!needed) return true;
  const CostRunMark mark;
  if (!prepareRecords(method)) return false;
  // Under the lock the state may be another workstation's since: the start
  // and the products are taken again from it.
  bool ended = false;
  bool costed = false;
  const bool done = RunWriteAction(runBox(method), [&]() -> WriteEnd {
    const Refresh refresh = refreshOf(method, sub, from, to);
    if (refresh.needed()) {
      std::optional<QStringList> products;
      if (!refresh.all && refresh.products.size() <= kListedProducts) products = refresh.products;
      costed = costPeriod(method, sub, refresh.start, to, products, !refresh.all, progress);
    }
    ended = true;
    return costed;
  });
  // Nothing left to cost under the lock is no failure.
  return done || (ended && !costed);
}
