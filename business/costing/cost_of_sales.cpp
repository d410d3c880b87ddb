#include "business/costing/cost_of_sales.h"

#include <QDate>
#include <QHash>

#include "business/costing/zero_cost_marks.h"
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

// The window a mark records: only the average's depends on it.
int markedWindow(int method, int sub) {
  if (method != kCostAverage) return 0;
  return sub < kWindowDay || sub > kWindowYear ? int(kWindowDay) : sub;
}

// How far the run read, as a mark records it. First in, first out draws
// what a line finds no stock for from the next layer received, and which
// layer comes next depends on where the run stops reading: a later end can
// bring a layer that costs the line, an earlier one leave a layer last that
// costs it. The price methods cost a line from its own window alone.
QString markedEnd(int method, const QString& to) { return method == kCostFifo ? to : QString(); }

// The settings a mark records: the average rounds at the unit-price
// decimals; the other two charge whole amounts.
int markedDecimals(int method) { return method == kCostAverage ? g_nPriDec : 0; }

// A sales line as a run visits it: what its cost depends on of its own, and
// the cost it holds.
struct SaleLine {
  QString code;
  int scode = 0;
  QString pcode;
  QString dealdate;
  double qnt = 0;
  double stored = 0;
};

// Writes the costs of the sales lines a run visits, those that change only
// (on the server every row written is a new row version and new entries in
// each index of `sale`), and keeps the marks of the lines it leaves at 0 as
// the line and the run stand.
class SaleCosts {
 public:
  SaleCosts(int method, int sub, const QString& from, const QString& to)
      : m_method(method),
        m_sub(markedWindow(method, sub)),
        m_end(markedEnd(method, to)),
        m_decimals(markedDecimals(method)) {
    DbQuery marks(QStringLiteral("SELECT z.code, z.method, z.sub, z.ocode, z.scode, z.pcode,"
                                 " z.dealdate, z.qnt, z.todate, z.pridec FROM sale_zerocost AS z"
                                 " JOIN sale AS s ON s.code = z.code WHERE s.ocode = ?"
                                 " AND s.dealdate BETWEEN ? AND ?"),
                  {g_iOCode, from, to});
    while (marks.next())
      m_marks.insert(
          marks.text(0),
          {int(marks.number(1)), int(marks.number(2)), int(marks.number(3)), int(marks.number(4)),
           marks.text(5), marks.text(6), marks.number(7), marks.text(8), int(marks.number(9))});
  }

  void cost(const SaleLine& line, double cost) {
    if (cost != line.stored) m_costs.run({cost, line.code});
    const auto found = m_marks.constFind(line.code);
    if (cost != 0) {
      if (found != m_marks.constEnd()) m_unmark.run({line.code});
      return;
    }
    const Mark mark{m_method,      m_sub,    g_iOCode, line.scode, line.pcode,
                    line.dealdate, line.qnt, m_end,    m_decimals};
    if (found != m_marks.constEnd() && *found == mark) return;
    m_mark.run({line.code, mark.method, mark.sub, mark.ocode, mark.scode, mark.pcode, mark.dealdate,
                mark.qnt, mark.end, mark.decimals});
  }
  void flush() {
    m_costs.flush();
    m_mark.flush();
    m_unmark.flush();
  }

 private:
  struct Mark {
    int method = 0;
    int sub = 0;
    int ocode = 0;
    int scode = 0;
    QString pcode;
    QString dealdate;
    double qnt = 0;
    QString end;
    int decimals = 0;
    bool operator==(const Mark&) const = default;
  };
  int m_method;
  int m_sub;
  QString m_end;
  int m_decimals;
  QHash<QString, Mark> m_marks;  // of the period's lines at the place, as read before the run
  RepeatedWrite m_costs{QStringLiteral("UPDATE sale SET cost = ? WHERE code = ?")};
  RepeatedWrite m_mark{QStringLiteral(
      "INSERT INTO sale_zerocost (code, method, sub, ocode, scode, pcode, dealdate, qnt, todate,"
      " pridec) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (code) DO UPDATE SET"
      " method = excluded.method, sub = excluded.sub, ocode = excluded.ocode,"
      " scode = excluded.scode, pcode = excluded.pcode, dealdate = excluded.dealdate,"
      " qnt = excluded.qnt, todate = excluded.todate, pridec = excluded.pridec")};
  RepeatedWrite m_unmark{QStringLiteral("DELETE FROM sale_zerocost WHERE code = ?")};
};

// Writes each outgoing's cost as the walk gives it: a sales line's whole cost,
// a negative adjustment's unit cost; each only where it changes.
class CostWriter : public costing::StockVisitor {
 public:
  CostWriter(const QString& from, const QString& to) : m_sales(kCostFifo, 0, from, to) {}
  void tookOut(const costing::StockKey& key, const costing::StockOutgoing& out,
               double amount) override {
    if (out.beforePeriod) return;
    if (out.kind == costing::MoveKind::Trade) {
      // A line that the layers cost nothing (layers bought at 0) is charged
      // at the registered buy price, as the price methods would charge it.
      if (amount == 0) amount = out.buyPrice * out.qnt;
      m_sales.cost({out.saleCode, key.warehouse, key.product, out.dealdate, out.qnt, out.stored},
                   amount);
    } else if (out.kind == costing::MoveKind::Adjust) {
      const double price = RoundHalf(amount / out.qnt, g_nPriDec);
      if (price != out.stored) m_adjustments.run({price, out.code});
    }
  }
  void flush() {
    m_sales.flush();
    m_adjustments.flush();
  }

 private:
  SaleCosts m_sales;
  RepeatedWrite m_adjustments{QStringLiteral("UPDATE invn_edit SET price = ? WHERE code = ?")};
};

// The sales lines each method costs: the place's lines of visible products
// (the walk's, CostingFilter), for the price methods only those with a
// price row at the place. `joins` come before the conditions.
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

int pricedSales(const QString& from, const QString& to) {
  return int(GetSQLValue(QStringLiteral("SELECT COUNT(*)") + costedSales(kCostBuyPrice),
                         {from, to, g_iOCode})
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
void costByAverage(const QString& from, const QString& to, int sub, int lines,
                   ProgressSink* progress) {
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
  DbQuery sales(
      QStringLiteral("SELECT s.code, s.scode, s.pcode, s.dealdate, s.qnt, s.cost, pd.buyprice,"
                     " a.sq, a.st") +
          costedSales(kCostAverage,
                      QStringLiteral(" LEFT JOIN (SELECT w.pcode AS pcode, w.wkey AS wkey,"
                                     " SUM(w.qnt) AS sq, SUM(w.total) AS st FROM (") +
                          windows +
                          QStringLiteral(") AS w GROUP BY w.pcode, w.wkey) AS a"
                                         " ON a.pcode = s.pcode AND a.wkey = ") +
                          windowKey(QStringLiteral("s.dealdate"), sub)),
      params);
  SaleCosts costs(kCostAverage, sub, from, to);
  while (sales.next()) {
    double average = sales.number(6);
    if (sales.number(7) != 0) average = RoundHalf(sales.number(8) / sales.number(7), g_nPriDec);
    costs.cost({sales.text(0), int(sales.number(1)), sales.text(2), sales.text(3), sales.number(4),
                sales.number(5)},
               sales.number(4) * average);
    bar.step();
  }
  costs.flush();
}

// The registered buy price method: each line at the product's buy price.
void costByBuyPrice(const QString& from, const QString& to, int lines, ProgressSink* progress) {
  ProgressRun bar(progress, QStringLiteral("원가 계산중(기본 매입가)..."), lines);
  DbQuery sales(QStringLiteral("SELECT s.code, s.scode, s.pcode, s.dealdate, s.qnt, s.cost,"
                               " s.qnt * pd.buyprice") +
                    costedSales(kCostBuyPrice),
                {from, to, g_iOCode});
  SaleCosts costs(kCostBuyPrice, 0, from, to);
  while (sales.next()) {
    costs.cost({sales.text(0), int(sales.number(1)), sales.text(2), sales.text(3), sales.number(4),
                sales.number(5)},
               sales.number(6));
    bar.step();
  }
  costs.flush();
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
  if (sub < kWindowDay || sub > kWindowYear) sub = kWindowDay;
  const CostRunMark mark;
  bool nothingToCost = false;
  const bool done = RunWriteAction({QString::fromLatin1(procedureOf(method)),
                                    QStringLiteral("FrmTool_CalcCost"), ActionHolder::Form},
                                   [&]() -> WriteEnd {
                                     PrepareZeroCostMarks();
                                     if (method == kCostFifo) {
                                       costing::StockWalk walk(CostingFilter(from, to));
                                       if (walk.periodOutgoings() == 0) {
                                         nothingToCost = true;
                                         return false;
                                       }
                                       CostWriter writer(from, to);
                                       walk.run(writer, progress);
                                       writer.flush();
                                     } else {
                                       // Counted once: the progress window's steps.
                                       const int lines = pricedSales(from, to);
                                       if (lines == 0) {
                                         nothingToCost = true;
                                         return false;
                                       }
                                       if (method == kCostAverage)
                                         costByAverage(from, to, sub, lines, progress);
                                       else
                                         costByBuyPrice(from, to, lines, progress);
                                     }
                                     return true;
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
  const int sub = ReadSettingNumber(Setting::CostMethodSub);
  // The lines the stored method costs still at 0, less those a run of it
  // left at 0 as they stand (marked), reading to the same end under the
  // same settings, while nothing they are costed from has changed: a run
  // would leave them so again.
  QString first;
  const bool read = RunUserAction(
      QStringLiteral("AutoCalc"), QStringLiteral("FrmTool_CalcCost"),
      [&] {
        QString sql = QStringLiteral("SELECT MIN(s.dealdate)") + costedSales(method) +
                      QStringLiteral(" AND s.cost = 0");
        SqlParams params{from, to, g_iOCode};
        if (ZeroCostMarksKept()) {
          sql += QStringLiteral(
              " AND NOT EXISTS (SELECT 1 FROM sale_zerocost AS z WHERE z.code = s.code"
              " AND z.method = ? AND z.sub = ? AND z.ocode = s.ocode AND z.scode = s.scode"
              " AND z.pcode = s.pcode AND z.dealdate = s.dealdate AND z.qnt = s.qnt"
              " AND z.todate = ? AND z.pridec = ?)");
          params += SqlParams{method, markedWindow(method, sub), markedEnd(method, to),
                              markedDecimals(method)};
        }
        first = NullToStr(GetSQLValue(sql, params));
      },
      ActionHolder::Form);
  if (!read) return false;
  if (first.isEmpty()) return true;
  return RunCostOfSales(method, sub, first, to, true, progress);
}
