/*
 * Reads and writes one user's menu marks, kept in priv_menu against the menus listed in app_menu.
 * load joins the two tables for that user. set and setAll must first pass mayChange. They then run
 * their statements through writeRights, which checks inside the write action that the user, and
 * for set the menu, still exist before anything is written.
 */
#include "masters/organisation/menu_rights.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "masterdata/master_store.h"
#include "masters/organisation/staff_store.h"

namespace {

// Form name given to each write action; it matches the staff list window's name.
const QString kModule = QStringLiteral("FrmLUser_admin");

// An exact match on code, not the case-blind comparison the staff editor uses for its codes.
bool userExists(const QString& ucode) {
  return CountRows(QStringLiteral("local_user"), QStringLiteral("code = ?"), {ucode}) > 0;
}

// Runs `write` (throwing calls) in one transaction after checking that the
// user (and, when given, the menu) still exists; every box comes after the
// transaction has ended.
template <typename Write>
bool writeRights(const QString& ucode, qint64 menuId, Write write) {
  return RunWriteAction(
      {QStringLiteral("spMenu_Change"), kModule, ActionHolder::Form}, [&]() -> WriteEnd {
        // The check runs inside the write action, not in the caller, so a user or menu deleted by
        // another session after the grid was filled refuses the write. A menuId of 0, as setAll
        // passes, skips the menu check.
        const bool present = userExists(ucode) &&
                             (menuId == 0 || CountRows(QStringLiteral("app_menu"),
                                                       QStringLiteral("menuid = ?"), {menuId}) > 0);
        if (!present) return WriteEnd::Refused(SaveFailedText());
        write();
        return true;
      });
}

}  // namespace

namespace MenuRights {

QList<MenuRight> load(const QString& ucode) {
  // The administrator is shown with every menu marked, whatever priv_menu holds for that code.
  const bool admin = ucode == QLatin1String(StaffStore::kAdminCode);
  Recordset rs;
  // The LEFT JOIN keeps every menu and fills p.ucode only where this user has a priv_menu row, so
  // a missing row reads as an empty text and an unmarked box.
  OpenRecordset(
      rs,
      QStringLiteral("SELECT m.bigo, p.ucode, m.menuid FROM app_menu AS m LEFT JOIN priv_menu AS p"
                     " ON (m.menuid = p.menuid AND p.ucode = ?) ORDER BY m.bigo, m.menuid"),
      {ucode});
  QList<MenuRight> rights;
  for (; !rs.atEnd(); rs.moveNext())
    rights.append({rs.integer(QStringLiteral("menuid")), rs.text(QStringLiteral("bigo")),
                   admin || !rs.text(QStringLiteral("ucode")).isEmpty()});
  return rights;
}

// The target is checked before the session, so even the administrator's own session is refused on
// the administrator's row, and it gets that box rather than the session box.
bool mayChange(const QString& ucode) {
  if (ucode == QLatin1String(StaffStore::kAdminCode)) {
    MsgInfo(QStringLiteral("관리자의 메뉴 사용권한은 수정할 수 없습니다."));
    return false;
  }
  if (!StaffStore::isAdministrator()) {
    MsgInfo(QStringLiteral("관리자만 권한을 수정할 수 있습니다."));
    return false;
  }
  return true;
}

// Silent counterpart of mayChange: it shows no box, and an empty code, meaning no user is
// selected, also gives false.
bool maySelectAll(const QString& ucode) {
  return StaffStore::isAdministrator() && !ucode.isEmpty() &&
         ucode != QLatin1String(StaffStore::kAdminCode);
}

bool set(qint64 menuId, const QString& ucode, bool granted) {
  if (!mayChange(ucode)) return false;
  return writeRights(ucode, menuId, [&] {
    // ON CONFLICT DO NOTHING lets a repeated grant pass without an error that would end the
    // transaction; withdrawing a mark that has no row deletes nothing and still returns true.
    if (granted)
      ExecOrThrow(QStringLiteral(
                      "INSERT INTO priv_menu (menuid, ucode) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                  {menuId, ucode});
    else
      ExecOrThrow(QStringLiteral("DELETE FROM priv_menu WHERE menuid = ? AND ucode = ?"),
                  {menuId, ucode});
  });
}

bool setAll(const QString& ucode, bool granted) {
  if (!mayChange(ucode)) return false;
  // Menu id 0 skips the per-menu existence check because these statements cover all of app_menu at
  // once; the delete touches only rows of menus still registered.
  return writeRights(ucode, 0, [&] {
    if (granted)
      ExecOrThrow(
          QStringLiteral("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, ? FROM app_menu"
                         " WHERE true ON CONFLICT DO NOTHING"),
          {ucode});
    else
      ExecOrThrow(QStringLiteral("DELETE FROM priv_menu WHERE ucode = ?"
                                 " AND menuid IN (SELECT menuid FROM app_menu)"),
                  {ucode});
  });
}

}  // namespace MenuRights
