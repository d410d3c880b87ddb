#pragma once

#include <QString>

#include "business/costing/stock_walk.h"

class ProgressSink;

// The cost of sales of a period at the session's place: `sale.cost` (a
// line's whole cost) of every sales line of a visible, registered product,
// and with the first-in-first-out method the unit cost `invn_edit.price`
// of every negative stock adjustment. A run writes only the costs that
// change, and records itself for each product it walked (cost_lastrun,
// business/costing/cost_run_records.h) for AutoCalc. It reads
// its movements and writes in one write action: the writers' lock it takes
// at its start keeps every other workstation's save waiting until its end,
// so that it costs one consistent state; the first failure rolls
// everything back and shows one box, and no completion message follows.

// The stored numbers of "재고금액계산법".
enum CostMethod { kCostFifo = 0, kCostAverage = 1, kCostBuyPrice = 2 };
// The averaging windows of the average method, the stored positions of
// "재고금액계산법sub": the sale's day, its month, its month and the month
// before, its year.
enum CostWindow { kWindowDay = 0, kWindowMonth = 1, kWindowTwoMonths = 2, kWindowYear = 3 };

// Runs a method over the period (dates "YYYY-MM-DD"). `sub` is the
// averaging window of the average method; one out of range counts as the
// day. Not `silent`: "기간내 출고자료가 존재하지 않습니다." when the period
// has no line to cost and "매출원가 계산이 완료되었습니다." after the run;
// silent, neither. A failure's box, a refused date and an unknown method
// are told either way. True when the period's lines hold their costs: the
// run committed, or there was nothing to cost. A run under way (this one's
// progress window lets events through) refuses a second: false, and
// nothing is told.
bool RunCostOfSales(int method, int sub, const QString& from, const QString& to, bool silent,
                    ProgressSink* progress);

// Brings the costs of a period up to date before a report sums them,
// without a window and without a message, leaving every line as the long
// way leaves it: a run by the stored method and averaging window from the
// earliest line still at cost 0 that the method costs to the period's end,
// or nothing where there is no such line. The products whose lines already
// hold what that run would write, by their records of the last run, are
// not walked again, so that a period already costed starts no run and a
// new line costs its own product's walk (docs/costing.md). False when the
// costs are not brought up to date: a run is under way, the run failed
// (its box is shown), a date is none, or the stored method is none of the
// three.
bool AutoCalc(const QString& from, const QString& to, ProgressSink* progress);

// The walk the first-in-first-out method costs with: the session's place,
// visible registered products, its buy prices.
costing::StockFilter CostingFilter(const QString& from, const QString& to);

// True while a cost run or the production cost recalculation goes on.
bool CostRunUnderWay();
// Marks a run as going for its length: the progress window lets clicks
// through, and a second run on top of the first would cost against the
// first's half-written state.
class CostRunMark {
 public:
  CostRunMark();
  ~CostRunMark();
  CostRunMark(const CostRunMark&) = delete;
  CostRunMark& operator=(const CostRunMark&) = delete;
};

// The recalculation of every production entry's cost at the session's
// place: each component line priced again (a raw material at its
// registered buy price, anything else at its rolled-up cost), the entry's
// unit cost the sum of unit quantity × price. "생산자료가 없습니다." when
// the place has no entry. True when committed.
bool RecalcProductionCost(ProgressSink* progress);
