#pragma once

#include <QString>

// The bill of materials (`bomlist`: the parent `pcode`, the component
// `pscode`, the quantity `qnt` of the component in one unit of the parent)
// as production, costing and the product catalogue walk it.
//
// A walk goes down at most kBomMaxDepth levels: stored data may hold a loop
// (a product below itself, from older data), and the limit is what ends a
// walk then. A walk that reaches the limit tells the user once when it has
// ended, however many branches reached it; several walks made for one user
// action tell once for all of them while a BomWalkGroup is open. The box
// waits until the caller's transaction has ended (ShowAfterCommit).
//
// The walks only read. A database failure reaches the caller
// (DbException), so that a cost is never taken for 0 because a read failed.

constexpr short kBomMaxDepth = 20;

// True when `findCode` is a component of `pcode` at any level from 1 to the
// limit below it; `depth` is the level pcode stands at (callers start at 1).
// Before making X a component of Y, ChkBomCycle(X, Y, 1) true means Y
// already lies below X: the new link would close a loop. The direct
// components are compared before any of them is descended into.
bool ChkBomCycle(const QString& pcode, const QString& findCode, short depth = 1);

// The cost of one unit of `pcode`: with components, the sum over them of
// qnt × the component's own cost, each term rounded half away from zero to
// the unit-price decimals; without, its purchase price: the average of the
// year of `yyyymm` (useAvg; "" the current month) or the base purchase price
// at the session's place (0 without a price row). The product type does not
// matter. What lies below the limit counts 0.
double GetBomCost(const QString& pcode, short depth = 1, bool useAvg = false,
                  const QString& yyyymm = QString());

// The average purchase price of `pcode` over the calendar year of `yyyymm`
// ("" the current month) at the session's place: the purchase lines with a
// positive quantity, Σ qnt × price / Σ qnt rounded to the unit-price
// decimals; the base purchase price when there was none. 0 for no code.
double GetAvgBuyPrice(const QString& pcode, const QString& yyyymm);

// The warning of a walk that reached the limit: three lines titled
// "제품연결오류"; the search for a loop and the cost roll-up word the middle
// line differently.
enum class BomWalk { Search, Cost };
QString BomDepthText(BomWalk walk);
QString BomDepthTitle();

// Tells that a walk reached the limit: when the caller's transaction has
// ended, or, while a group is open, once when the outermost group ends.
void WarnBomDepth(BomWalk walk);

// The walks of one user action (a click that loads a structure and rolls
// up its cost, a printout) told as one: their limit warnings become one box
// when the group ends. Groups nest; the outermost tells.
class BomWalkGroup {
 public:
  BomWalkGroup();
  ~BomWalkGroup();
  BomWalkGroup(const BomWalkGroup&) = delete;
  BomWalkGroup& operator=(const BomWalkGroup&) = delete;
};
