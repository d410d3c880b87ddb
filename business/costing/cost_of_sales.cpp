#include "business/costing/cost_of_sales.h"

#include <QDate>
#include <QHash>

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

// Writes each outgoing's cost as the walk gives it: a sales line's whole cost,
// a negative adjustment's unit cost.
class CostWriter : public costing::StockVisitor {
 public:
  void tookOut(const costing::StockKey&, const costing::StockOutgoing& out,
               double amount) override {
    if (out.beforePeriod) return;
    if (out.kind == costing::MoveKind::Trade) {
      // A line that the layers cost nothing (layers bought at 0) is charged
      // at the registered buy price, as the price methods would charge it.
      if (amount == 0) amount = out.buyPrice * out.qnt;
      m_sales.run({amount, out.saleCode});
    } else if (out.kind == costing::MoveKind::Adjust) {
      m_adjustments.run({RoundHalf(amount / out.qnt, g_nPriDec), out.code});
    }
  }
  void flush() {
    m_sales.flush();
    m_adjustments.flush();
  }

 private:
  RepeatedWrite m_sales{QStringLiteral("UPDATE sale SET cost = ? WHERE code = ?")};
  RepeatedWrite m_adjustments{QStringLiteral("UPDATE invn_edit SET price = ? WHERE code = ?")};
};

// The sales lines the price methods cost: the place's lines of visible
// products with a price row at the place, ordered by product so that the
// average method sums each product's windows once.
const char kPricedSales[] =
    " FROM sale AS s JOIN product_m AS p ON p.code = s.pcode"
    " JOIN product_d AS pd ON pd.pcode = s.pcode AND pd.ocode = s.ocode"
    " WHERE s.dealdate BETWEEN ? AND ? AND s.qnt <> 0 AND p.hidden = 0 AND s.ocode = ?"
    " AND s.pcode <> '000000'";

int pricedSales(const QString& from, const QString& to) {
  return int(GetSQLValue(QStringLiteral("SELECT COUNT(*)") + QLatin1String(kPricedSales),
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

// The average method: each line at the average of the product's purchases
// at the place in the line's window (line totals with VAT over quantities,
// returns left out), or at its registered buy price where the window holds
// none.
void costByAverage(const QString& from, const QString& to, int sub, ProgressSink* progress) {
  ProgressRun bar(progress, QStringLiteral("원가 계산중(평균 매입가)..."), pricedSales(from, to));
  DbQuery lines(QStringLiteral("SELECT s.code, s.pcode, s.dealdate, s.qnt, pd.buyprice") +
                    QLatin1String(kPricedSales) + QStringLiteral(" ORDER BY s.pcode, s.dealdate"),
                {from, to, g_iOCode});
  RepeatedWrite write(QStringLiteral("UPDATE sale SET cost = ? WHERE code = ?"));
  QString product;
  QHash<QString, double> averages;  // the product's windows by their first day
  while (lines.next()) {
    if (lines.text(1) != product) {
      product = lines.text(1);
      averages.clear();
    }
    const auto [first, last] = averagingWindow(lines.text(2), sub);
    auto found = averages.constFind(first);
    if (found == averages.constEnd()) {
      DbQuery sums(QStringLiteral("SELECT SUM(qnt), SUM(total) FROM buy WHERE pcode = ?"
                                  " AND ocode = ? AND dealdate BETWEEN ? AND ? AND qnt > 0"),
                   {product, g_iOCode, first, last});
      double average = lines.number(4);
      if (sums.next() && sums.number(0) != 0)
        average = RoundHalf(sums.number(1) / sums.number(0), g_nPriDec);
      found = averages.insert(first, average);
    }
    write.run({lines.number(3) * *found, lines.text(0)});
    bar.step();
  }
  write.flush();
}

// The registered buy price method: each line at the product's buy price.
void costByBuyPrice(const QString& from, const QString& to, ProgressSink* progress) {
  ProgressRun bar(progress, QStringLiteral("원가 계산중(기본 매입가)..."), pricedSales(from, to));
  DbQuery lines(QStringLiteral("SELECT s.code, s.qnt * pd.buyprice") + QLatin1String(kPricedSales) +
                    QStringLiteral(" ORDER BY s.code"),
                {from, to, g_iOCode});
  RepeatedWrite write(QStringLiteral("UPDATE sale SET cost = ? WHERE code = ?"));
  while (lines.next()) {
    write.run({lines.number(1), lines.text(0)});
    bar.step();
  }
  write.flush();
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
                                     if (method == kCostFifo) {
                                       costing::StockWalk walk(CostingFilter(from, to));
                                       if (walk.periodOutgoings() == 0) {
                                         nothingToCost = true;
                                         return false;
                                       }
                                       CostWriter writer;
                                       walk.run(writer, progress);
                                       writer.flush();
                                     } else {
                                       if (pricedSales(from, to) == 0) {
                                         nothingToCost = true;
                                         return false;
                                       }
                                       if (method == kCostAverage)
                                         costByAverage(from, to, sub, progress);
                                       else
                                         costByBuyPrice(from, to, progress);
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
  // The run's own lines, less those a run leaves at 0: no quantity, or no
  // buy price to fall back on.
  QString first;
  const bool read = RunUserAction(
      QStringLiteral("AutoCalc"), QStringLiteral("FrmTool_CalcCost"),
      [&] {
        first = NullToStr(GetSQLValue(
            QStringLiteral("SELECT MIN(s.dealdate) FROM sale AS s"
                           " JOIN product_m AS p ON p.code = s.pcode"
                           " JOIN product_d AS pd ON pd.pcode = s.pcode AND pd.ocode = s.ocode"
                           " WHERE s.cost = 0 AND s.dealdate BETWEEN ? AND ? AND s.ocode = ?"
                           " AND s.pcode <> '000000' AND p.hidden = 0 AND s.qnt <> 0"
                           " AND pd.buyprice <> 0"),
            {from, to, g_iOCode}));
      },
      ActionHolder::Form);
  if (!read) return false;
  if (first.isEmpty()) return true;
  return RunCostOfSales(method, ReadSettingNumber(Setting::CostMethodSub), first, to, true,
                        progress);
}
