/*
 * Walks the component tree in bomlist in two ways: a search for a code anywhere below a product,
 * and a cost that sums each component's quantity times its own cost, with leaves priced by
 * purchases or base price. Both walks stop past kBomMaxDepth and raise a depth warning. Inside a
 * BomWalkGroup, the first such warning is held in shared globals and shown once when the outermost
 * group ends.
 */
#include "business/bom.h"

#include <QList>
#include <utility>

#include "business/prices.h"
#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/session_run.h"
#include "platform/interaction.h"

namespace {

void showWarning(BomWalk walk) {
  ShowAfterCommit([walk] { MsgWarn(BomDepthText(walk), BomDepthTitle()); });
}

QStringList componentCodes(const QString& pcode) {
  DbQuery rows(QStringLiteral("SELECT pscode FROM bomlist WHERE pcode = ?"), {pcode});
  QStringList codes;
  while (rows.next()) codes << rows.text(0);
  return codes;
}

// Depth-first, and returns true as soon as any level lists findCode. Past kBomMaxDepth it sets
// tooDeep and answers false for that branch, so a cycle ends as not found plus a warning.
bool searchBelow(const QString& pcode, const QString& findCode, short depth, bool& tooDeep) {
  if (depth > kBomMaxDepth) {
    tooDeep = true;
    return false;
  }
  const QStringList components = componentCodes(pcode);
  if (components.contains(findCode)) return true;
  for (const QString& component : components)
    if (searchBelow(component, findCode, short(depth + 1), tooDeep)) return true;
  return false;
}

struct CostWalk {
  bool useAvg = false;
  QString month;
  bool tooDeep = false;
};

double costOf(const QString& pcode, short depth, CostWalk& walk) {
  if (depth > kBomMaxDepth) {
    walk.tooDeep = true;
    return 0;
  }
  QList<std::pair<QString, double>> lines;
  {
    DbQuery rows(QStringLiteral("SELECT pscode, qnt FROM bomlist WHERE pcode = ?"), {pcode});
    while (rows.next()) lines.append({rows.text(0), rows.number(1)});
  }
  // A product without component lines is a leaf, priced by the average purchase price or by the
  // base price.
  if (lines.isEmpty())
    return walk.useAvg ? GetAvgBuyPrice(pcode, walk.month) : GetBasePrice(pcode, 0);
  double sum = 0;
  for (const auto& [component, qnt] : lines)
    sum += RoundHalf(qnt * costOf(component, short(depth + 1), walk), g_nPriDec);
  return sum;
}

}  // namespace

bool ChkBomCycle(const QString& pcode, const QString& findCode, short depth) {
  bool tooDeep = false;
  const bool found = searchBelow(pcode, findCode, depth, tooDeep);
  if (tooDeep) WarnBomDepth(BomWalk::Search);
  return found;
}

double GetBomCost(const QString& pcode, short depth, bool useAvg, const QString& yyyymm) {
  CostWalk walk{useAvg, yyyymm, false};
  const double cost = costOf(pcode, depth, walk);
  if (walk.tooDeep) WarnBomDepth(BomWalk::Cost);
  return cost;
}

double GetAvgBuyPrice(const QString& pcode, const QString& yyyymm) {
  if (pcode.isEmpty()) return 0;
  // Only the year of the month, its first four characters, filters the purchases.
  const QString month =
      yyyymm.isEmpty() ? Seam().today().toString(QStringLiteral("yyyyMM")) : yyyymm;
  DbQuery sums(QStringLiteral("SELECT SUM(qnt), SUM(qnt * price) FROM buy"
                              " WHERE pcode = ? AND qnt > 0 AND ocode = ?"
                              " AND SUBSTR(dealdate, 1, 4) = ?"),
               {pcode, int(g_iOCode), month.left(4)});
  const double quantity = sums.next() ? sums.number(0) : 0;
  // A year without positive purchase quantity falls back to the base price rather than dividing by
  // zero.
  if (quantity == 0) return GetBasePrice(pcode, 0);
  return RoundHalf(sums.number(1) / quantity, g_nPriDec);
}

QString BomDepthText(BomWalk walk) {
  return JoinLines(
      {QStringLiteral("현재 제품연결정보에서 20단계이상의 계층을 지원하지 않습니다."),
       walk == BomWalk::Search
           ? QStringLiteral(" 혹시 제품연결설정에서 무한루프(A제품의 하위 연결 정보에 A가 "
                            "재포함되어 있는 경우)")
           : QStringLiteral(" 혹시 제품연결설정에서 무한루프(A제품의 하위 연결 정보에 또, A가 "
                            "포함되어 있는 경우)"),
       QStringLiteral(" 가 되어 있지 않는지 확인하세요.")});
}

QString BomDepthTitle() { return QStringLiteral("제품연결오류"); }

void WarnBomDepth(BomWalk walk) {
  if (g_nBomWalkGroups == 0) {
    showWarning(walk);
    return;
  }
  // Only the first warning of a group is held; later ones are dropped.
  if (!g_oBomHeldWarning) g_oBomHeldWarning = int(walk);
}

BomWalkGroup::BomWalkGroup() { ++g_nBomWalkGroups; }

BomWalkGroup::~BomWalkGroup() {
  // Inner groups ending pass through; only the outermost shows the held warning.
  if (--g_nBomWalkGroups > 0 || !g_oBomHeldWarning) return;
  const auto walk = BomWalk(*g_oBomHeldWarning);
  g_oBomHeldWarning.reset();
  showWarning(walk);
}
