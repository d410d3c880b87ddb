#include "business/bom.h"
#include "business/costing/cost_of_sales.h"
#include "business/progress.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

constexpr int kRawMaterial = 2;  // product_m.ptype

}  // namespace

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
        if (entries == 0) {
          none = true;
          return false;
        }
        ProgressRun bar(progress, QStringLiteral("생산원가 계산중..."), entries);
        RepeatedWrite linePrice(
            QStringLiteral("UPDATE makelist_d SET price = ? WHERE code = ? AND pcode = ?"));
        RepeatedWrite entryPrice(QStringLiteral("UPDATE makelist_m SET price = ? WHERE code = ?"));
        // The place's component lines in entry order, each with what it
        // needs to be priced; lines of a component without its master or
        // price row at the place keep their price.
        DbQuery lines(
            QStringLiteral("SELECT m.code, d.pcode, d.unitqnt, p.ptype, pd.buyprice"
                           " FROM makelist_m AS m"
                           " LEFT JOIN makelist_d AS d ON d.code = m.code AND EXISTS ("
                           "SELECT 1 FROM product_m AS x JOIN product_d AS y ON y.pcode = x.code"
                           " AND y.ocode = m.ocode WHERE x.code = d.pcode)"
                           " LEFT JOIN product_m AS p ON p.code = d.pcode"
                           " LEFT JOIN product_d AS pd ON pd.pcode = d.pcode AND pd.ocode = m.ocode"
                           " WHERE m.ocode = ? ORDER BY m.code, d.pcode"),
            {g_iOCode});
        qint64 entry = 0;
        double unitCost = 0;
        bool open = false;
        const auto finish = [&] {
          if (!open) return;
          if (entry > 0) entryPrice.run({unitCost, entry});
          bar.step();
        };
        while (lines.next()) {
          const qint64 code = qint64(lines.number(0));
          if (!open || code != entry) {
            finish();
            open = true;
            entry = code;
            unitCost = 0;
          }
          if (entry <= 0 || lines.isNull(1)) continue;
          const QString component = lines.text(1);
          const double price = int(lines.number(3)) == kRawMaterial
                                   ? lines.number(4)
                                   : GetBomCost(component, 1, false, QString());
          linePrice.run({price, entry, component});
          unitCost += lines.number(2) * price;
        }
        finish();
        linePrice.flush();
        entryPrice.flush();
        return true;
      });
  if (none) MsgInfo(QStringLiteral("생산자료가 없습니다."));
  return done;
}
