/*
 * Rebuilds the report database's scratch copies of products, warehouses and customers from the
 * master tables. Each copy is described by a CopyPlan: copyAfresh empties the target table and
 * copyRows streams the source rows through one prepared insert, stepping a progress sink when the
 * plan has a caption. The Copy functions run inside the caller's report transaction; the Load
 * functions wrap the same work in a write action of their own, and only the customer copy is
 * skipped when its table already holds rows.
 */
#include "business/scratch_copies.h"

#include "business/progress.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/report_db.h"
#include "core/session.h"
#include "core/user_action.h"

namespace {

struct CopyPlan {
  // Passed with the module name to RunWriteActionOn when the plan runs as its own action.
  const char* procedure;
  const char* caption;  // nullptr: no progress shown
  QString target;       // INSERT into the scratch table, one ? per column read
  QString from;         // FROM … WHERE … of the source rows
  QString columns;      // the columns read, in the order of the insert
  QString order;
};

void copyRows(const CopyPlan& plan, ProgressSink* sink) {
  int count = 0;
  if (plan.caption) {
    // The row count for the bar costs one extra COUNT query over the same FROM clause, run only
    // when progress is shown.
    DbQuery rows(QStringLiteral("SELECT COUNT(*) ") + plan.from);
    if (rows.next()) count = int(rows.number(0));
  }
  // ProgressRun closes the sink when this function leaves, also when an insert throws.
  ProgressRun progress(plan.caption ? sink : nullptr, QString::fromUtf8(plan.caption), count);
  // Prepared once on the report connection and rebound for every row.
  RepeatedWrite insert(plan.target, g_oRptConn.get());
  DbQuery rows(QStringLiteral("SELECT ") + plan.columns + QLatin1Char(' ') + plan.from +
               QStringLiteral(" ORDER BY ") + plan.order);
  // The column count is the commas plus one, so `columns` must not hold an expression with a
  // comma: "code, name" gives 2, matching the two ? of the warehouse insert.
  const int columns = int(plan.columns.count(QLatin1Char(',')) + 1);
  while (rows.next()) {
    SqlParams values;
    for (int c = 0; c < columns; ++c) values << rows.value(c);
    insert.run(values);
    progress.step();
  }
}

const CopyPlan& productPlan() {
  static const CopyPlan plan{
      "LoadTmpProduct",
      "자료 준비중(상품)...",
      QStringLiteral("INSERT INTO tmp_product (code, bcode, name, norm, packqnt, bigo, clscode,"
                     " clsname, manage, unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      QStringLiteral("FROM product_m AS p INNER JOIN pclass AS c ON c.code = p.classcode"
                     " WHERE p.hidden = 0"),
      QStringLiteral("p.code, p.bcode, p.name, p.norm, p.packqnt, p.bigo, p.classcode, c.name,"
                     " p.bmanage, p.unit"),
      QStringLiteral("p.code")};
  return plan;
}

const CopyPlan& warehousePlan() {
  static const CopyPlan plan{"LoadTmpSHouse",
                             nullptr,
                             QStringLiteral("INSERT INTO tmp_shouse (code, name) VALUES (?, ?)"),
                             QStringLiteral("FROM storehouse WHERE hidden = 0"),
                             QStringLiteral("code, name"),
                             QStringLiteral("code")};
  return plan;
}

void copyAfresh(const QString& table, const CopyPlan& plan, ProgressSink* sink) {
  ExecOrThrow(QStringLiteral("DELETE FROM ") + table, {}, g_oRptConn.get());
  copyRows(plan, sink);
}

bool loadCopy(const QString& table, const CopyPlan& plan, ProgressSink* sink, bool afresh) {
  // With `afresh` false a table that already has data is taken as the copy and left untouched.
  if (!afresh && RPTExistData(table)) return true;
  return RunWriteActionOn(g_oRptConn.get(),
                          {QString::fromUtf8(plan.procedure), QStringLiteral("modMain_SQL")}, [&] {
                            copyAfresh(table, plan, sink);
                            return true;
                          });
}

}  // namespace

void CopyTmpProduct(ProgressSink* progress) {
  copyAfresh(QStringLiteral("tmp_product"), productPlan(), progress);
}

void CopyTmpSHouse() { copyAfresh(QStringLiteral("tmp_shouse"), warehousePlan(), nullptr); }

bool LoadTmpProduct(ProgressSink* progress) {
  return loadCopy(QStringLiteral("tmp_product"), productPlan(), progress, true);
}

bool LoadTmpSHouse() {
  return loadCopy(QStringLiteral("tmp_shouse"), warehousePlan(), nullptr, true);
}

bool LoadTmpCustomer(ProgressSink* progress) {
  return loadCopy(
      QStringLiteral("tmp_customer"),
      {"LoadTmpCustomer", "자료 준비중(거래처)...",
       QStringLiteral("INSERT INTO tmp_customer (code, name, alias, tel, ceoname, addr1, addr2,"
                      " bigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
       QStringLiteral("FROM customer WHERE hidden = 0"),
       QStringLiteral("code, compname, compalias, telno1, ceoname, addr1, addr2, bigo"),
       QStringLiteral("code")},
      progress, false);
}
