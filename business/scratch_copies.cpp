#include "business/scratch_copies.h"

#include "business/progress.h"
#include "business/sql_rows.h"
#include "core/messages.h"
#include "core/report_db.h"
#include "core/session.h"

namespace {

struct CopyPlan {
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
    RowReader rows(QStringLiteral("SELECT COUNT(*) ") + plan.from);
    if (rows.next()) count = int(rows.number(0));
  }
  ProgressRun progress(plan.caption ? sink : nullptr, QString::fromUtf8(plan.caption), count);
  DbTransaction tx(g_oRptConn.get(), DbTransaction::Failure::Throw);
  RepeatedWrite insert(plan.target, g_oRptConn.get());
  RowReader rows(QStringLiteral("SELECT ") + plan.columns + QLatin1Char(' ') + plan.from +
                 QStringLiteral(" ORDER BY ") + plan.order);
  const int columns = int(plan.columns.count(QLatin1Char(',')) + 1);
  while (rows.next()) {
    SqlParams values;
    for (int c = 0; c < columns; ++c) values << rows.value(c);
    insert.run(values);
    progress.step();
  }
  tx.commit();
}

bool loadCopy(const QString& table, const CopyPlan& plan, ProgressSink* sink) {
  if (RPTExistData(table)) return true;
  try {
    copyRows(plan, sink);
    return true;
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QString::fromUtf8(plan.procedure), QStringLiteral("modMain_SQL"));
    return false;
  }
}

}  // namespace

bool LoadTmpProduct(ProgressSink* progress) {
  return loadCopy(
      QStringLiteral("tmp_product"),
      {"LoadTmpProduct", "자료 준비중(상품)...",
       QStringLiteral("INSERT INTO tmp_product (code, bcode, name, norm, packqnt, bigo, clscode,"
                      " clsname, manage, unit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
       QStringLiteral("FROM product_m AS p INNER JOIN pclass AS c ON c.code = p.classcode"
                      " WHERE p.hidden = 0"),
       QStringLiteral("p.code, p.bcode, p.name, p.norm, p.packqnt, p.bigo, p.classcode, c.name,"
                      " p.bmanage, p.unit"),
       QStringLiteral("p.code")},
      progress);
}

bool LoadTmpSHouse() {
  return loadCopy(QStringLiteral("tmp_shouse"),
                  {"LoadTmpSHouse", nullptr,
                   QStringLiteral("INSERT INTO tmp_shouse (code, name) VALUES (?, ?)"),
                   QStringLiteral("FROM storehouse WHERE hidden = 0"), QStringLiteral("code, name"),
                   QStringLiteral("code")},
                  nullptr);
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
      progress);
}
