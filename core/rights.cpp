#include "core/rights.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"

namespace {

const QString kRightsModule = QStringLiteral("modMain_SQL");

// Runs an action statement; a failure is thrown to the caller's handler.
void run(const QString& sql, const SqlParams& params) {
  db::Connection* conn = g_oMainConn.get();
  db::Error err{db::ErrorKind::NotOpen, 0, QString()};
  auto stmt = conn && conn->isOpen() ? conn->prepare(sql, &err) : nullptr;
  if (!stmt) throw DbException(DbErrInfo(err));
  if (!stmt->bindAll(params) || stmt->step() == db::Statement::StepResult::Failed)
    throw DbException(DbErrInfo(stmt->error()));
}

// The right check proper; database failures are thrown.
bool checkRight(const QString& userCode, int menuId) {
  if (userCode == QLatin1String("00")) return true;
  if (CountRows(QStringLiteral("priv_menu"), QStringLiteral("menuid = ? AND ucode = ?"),
                {menuId, userCode}) > 0)
    return true;
  MsgInfo(QStringLiteral("해당메뉴 사용권한이 없습니다."));
  return false;
}

}  // namespace

bool PassAuthority(const QString& key, const QString& title) {
  const QString menuName = key.toUpper();
  try {
    // Most calls find the key with its title: they only read, so a window
    // opens while another workstation saves, and on a read-only database.
    int menuId =
        GetSQLValue(QStringLiteral("SELECT menuid FROM app_menu WHERE menuname = ?"), {menuName})
            .toInt();
    if (menuId == 0) {
      // Registering a key is one write; the refusal box below comes after
      // it, with no lock held.
      if (!RunWriteAction({QStringLiteral("PassAuthority"), kRightsModule}, [&] {
            menuId =
                GetSQLValue(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES (?, ?)"
                                           " ON CONFLICT (menuname) DO UPDATE SET bigo = ?"
                                           " RETURNING menuid"),
                            {menuName, title, title})
                    .toInt();
            return true;
          }))
        return false;
    } else if (GetSQLValue(
                   QStringLiteral("SELECT COUNT(*) FROM app_menu WHERE menuid = ? AND bigo <> ?"),
                   {menuId, title})
                   .toInt() > 0) {
      // The title only follows the latest caller: a failure to rename it
      // (a read-only database, a lock held elsewhere) keeps the old one.
      try {
        run(QStringLiteral("UPDATE app_menu SET bigo = ? WHERE menuid = ?"), {title, menuId});
      } catch (const DbException&) {
      }
    }
    return checkRight(g_sUCode, menuId);
  } catch (const DbException& e) {
    // A check that could not be made opens nothing.
    ShowModuleError(e.info(), QStringLiteral("PassAuthority"), kRightsModule);
    return false;
  }
}

bool CheckMenuRight(const QString& userCode, int menuId) {
  try {
    return checkRight(userCode, menuId);
  } catch (const DbException& e) {
    ShowModuleError(e.info(), QStringLiteral("CheckMenuRight"), kRightsModule);
    return false;
  }
}
