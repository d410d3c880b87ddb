#include "slips/pos/pos_deal_list.h"

#include "core/database.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/db.h"

bool PreparePosDealMark(const ActionBox& box) {
  // Made on one database, the table is there for the rest of the run; a
  // new database (another business opened, a test's) is asked again.
  static const db::Connection* madeOn = nullptr;
  static QString madePath;
  db::Connection* conn = g_oMainConn.get();
  if (conn && conn == madeOn && conn->path() == madePath) return true;
  // Inside the caller's transaction it is made with that transaction,
  // which may still roll back: asked again next time.
  const bool ownWrite = conn && conn->transactionLevel() == 0;
  // Looked for first, so that a database opened for reading only, which
  // has the table, is never written to.
  const QString present =
      conn && conn->engine() == db::Engine::Postgres
          ? QStringLiteral(
                "SELECT COUNT(*) FROM information_schema.tables"
                " WHERE table_schema = current_schema() AND table_name = 'posdeal'")
          : QStringLiteral(
                "SELECT COUNT(*) FROM sqlite_master"
                " WHERE type = 'table' AND name = 'posdeal'");
  bool there = false;
  try {
    there = GetSQLValue(present).toInt() > 0;
  } catch (const DbException& e) {
    if (box.passesOn()) throw;
    box.show(e.info());
    return false;
  }
  if (!there && !RunWriteAction(box, [] {
        ExecOrThrow(
            QStringLiteral("CREATE TABLE IF NOT EXISTS posdeal ("
                           " deallistno TEXT NOT NULL, ocode INTEGER NOT NULL,"
                           " PRIMARY KEY (deallistno))"));
        return true;
      }))
    return false;
  if (ownWrite) {
    madeOn = conn;
    madePath = conn->path();
  }
  return true;
}

std::vector<PosDealRow> ListPosDeals(const QString& fromDate, const QString& toDate,
                                     const QString& ccode) {
  PreparePosDealMark(ActionBox::PassOn());
  QString sql = QStringLiteral(
      "SELECT s.dealdate, s.deallistno, c.compname, SUM(s.total) AS sumtot, COUNT(*) AS cnt"
      " FROM sale AS s, customer AS c, posdeal AS d"
      " WHERE s.ccode = c.code AND d.deallistno = s.deallistno AND s.ocode = ?"
      " AND s.deallistno <> '' AND s.dealdate BETWEEN ? AND ?");
  SqlParams params{int(g_iOCode), fromDate, toDate};
  if (!ccode.isEmpty()) {
    sql += QStringLiteral(" AND s.ccode = ?");
    params << ccode;
  }
  sql += QStringLiteral(
      " GROUP BY s.dealdate, s.deallistno, c.compname"
      " ORDER BY s.dealdate DESC, s.deallistno DESC");
  std::vector<PosDealRow> rows;
  DbQuery q(sql, params);
  while (q.next()) rows.push_back({q.text(0), q.text(1), q.text(2), q.number(3), int(q.number(4))});
  return rows;
}
