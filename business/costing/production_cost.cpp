/*
 * Reprices the session place's production component lines and writes each entry's unit cost from
 * them. RecalcProductionCost does this in one write action: it prices every counted line of the
 * place's entries, then recomputes every entry's makelist_m.price. The recomputing is done by the
 * same writeUnitCosts SQL that the single-entry and per-place writers share. It returns false
 * without writing while CostRunUnderWay() reports a run, and it holds a CostRunMark for its whole
 * length.
 */
#include "business/costing/production_cost.h"

#include "business/bom.h"
#include "business/costing/cost_of_sales.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

constexpr int kRawMaterial = 2;  // product_m.ptype

// makelist_m.price of the entries the condition chooses, from their lines
// as stored.
void writeUnitCosts(const QString& condition, const SqlParams& params) {
  // SUM over no counted line is NULL, so COALESCE stores 0 for such an entry; the EXISTS leaves
  // out lines whose component has no product_m row or no product_d row at the entry's place.
  ExecOrThrow(QStringLiteral("UPDATE makelist_m SET price = COALESCE((SELECT SUM(d.unitqnt *"
                             " d.price) FROM makelist_d AS d WHERE d.code = makelist_m.code"
                             " AND EXISTS (SELECT 1 FROM product_m AS p INNER JOIN product_d AS pd"
                             " ON pd.pcode = p.code AND pd.ocode = makelist_m.ocode"
                             " WHERE p.code = d.pcode)), 0) WHERE ") +
                  condition,
              params);
}

}  // namespace

void WriteProductionUnitCost(qint64 code) { writeUnitCosts(QStringLiteral("code = ?"), {code}); }

void WriteProductionUnitCosts(int ocode) {
  // Entries coded 0 or below are left out, the same ones the recalculation's loop passes over.
  writeUnitCosts(QStringLiteral("ocode = ? AND code > 0"), {ocode});
}

bool RecalcProductionCost(ProgressSink* progress) {
  if (CostRunUnderWay()) return false;
  const CostRunMark mark;
  bool none = false;
  const bool done = RunWriteAction(
      {QStringLiteral("btnMakeCost_Click"), QStringLiteral("FrmTool_CalcCost"), ActionHolder::Form},
      [&]() -> WriteEnd {
        const int entries =
            int(GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM makelist_m WHERE ocode = ?"),
                            {g_iOCode})
                    .toLongLong());
        // With no entries, the flag makes the message show after the action, and the action ends
        // returning false.
        if (entries == 0) {
          none = true;
          return false;
        }
        ProgressRun bar(progress, QStringLiteral("생산원가 계산중..."), entries);
        RepeatedWrite linePrice(
            QStringLiteral("UPDATE makelist_d SET price = ? WHERE code = ? AND pcode = ?"));
        // The place's component lines in entry order, each with what it
        // needs to be priced; lines of a component without its master or
        // price row at the place keep their price.
        DbQuery lines(
            QStringLiteral("SELECT m.code, d.pcode, p.ptype, pd.buyprice"
                           " FROM makelist_m AS m"
                           " LEFT JOIN makelist_d AS d ON d.code = m.code AND EXISTS ("
                           "SELECT 1 FROM product_m AS x JOIN product_d AS y ON y.pcode = x.code"
                           " AND y.ocode = m.ocode WHERE x.code = d.pcode)"
                           " LEFT JOIN product_m AS p ON p.code = d.pcode"
                           " LEFT JOIN product_d AS pd ON pd.pcode = d.pcode AND pd.ocode = m.ocode"
                           " WHERE m.ocode = ? ORDER BY m.code, d.pcode"),
            {g_iOCode});
        qint64 entry = 0;
        bool open = false;
        // The LEFT JOIN gives every entry at least one row, so each entry moves the bar once even
        // without lines: codes 5, 5, 7 step once at 7 and once after the loop.
        while (lines.next()) {
          const qint64 code = qint64(lines.number(0));
          if (!open || code != entry) {
            if (open) bar.step();
            open = true;
            entry = code;
          }
          // Skips non-positive entries and the NULL component row an entry without counted lines
          // yields.
          if (entry <= 0 || lines.isNull(1)) continue;
          const QString component = lines.text(1);
          // Raw materials take the registered buy price at the place; any other component takes
          // its BOM cost for quantity 1.
          const double price = int(lines.number(2)) == kRawMaterial
                                   ? lines.number(3)
                                   : GetBomCost(component, 1, false, QString());
          linePrice.run({price, entry, component});
        }
        if (open) bar.step();
        // Flushed before the unit costs are summed, so the sums read the new line prices.
        linePrice.flush();
        // The unit costs from the lines as now priced, by the one rule the
        // manual components dialog follows too.
        WriteProductionUnitCosts(g_iOCode);
        return true;
      });
  if (none) MsgInfo(QStringLiteral("생산자료가 없습니다."));
  return done;
}
