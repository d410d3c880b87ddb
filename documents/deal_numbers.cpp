#include "documents/deal_numbers.h"

#include "core/database.h"
#include "core/numbering.h"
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
  bool there = false;
  try {
    there = TableExists(QStringLiteral("posdeal"));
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

QString NextDealListNo(const QString& isoDate) {
  // A mark outlives its lines where they were deleted in the sales slip or
  // lost their number to a withdrawal of an earlier version; its number,
  // drawn again, would be a statement the counter takes for its deal, paid
  // by its receipt, or a deal whose mark cannot be written.
  const QString line =
      GetNextDocCodeQuiet(QStringLiteral("sale"), QStringLiteral("deallistno"), isoDate);
  const QString mark =
      GetNextDocCodeQuiet(QStringLiteral("posdeal"), QStringLiteral("deallistno"), isoDate);
  if (line.isEmpty() || mark.isEmpty()) return QString();
  return qMax(line, mark);
}
