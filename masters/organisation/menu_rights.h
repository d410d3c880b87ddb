#pragma once

#include <QList>
#include <QString>

// The menu rights of the staff list's rights grid: one row per registered
// menu (app_menu) with a mark for whether the user may open it (priv_menu).
// Every call names the user it concerns, so a mark always lands on the user
// whose rights were loaded, whatever row the list shows meanwhile.

struct MenuRight {
  qint64 menuId = 0;
  QString title;  // app_menu.bigo
  bool granted = false;
};

namespace MenuRights {

// The registered menus by title, marked for the user; the administrator
// "00" holds every right. Writes nothing. Empty after a failed query (its
// box shown).
QList<MenuRight> load(const QString& ucode);

// Whether the session may change the user's marks: not those of the
// administrator ("관리자의 메뉴 사용권한은 수정할 수 없습니다."), and only
// as the administrator ("관리자만 권한을 수정할 수 있습니다."). False after
// the box.
bool mayChange(const QString& ucode);

// Whether "전체 메뉴선택" may be used for the user: by the administrator,
// for anyone but himself.
bool maySelectAll(const QString& ucode);

// Grants or withdraws one menu for the user, in one transaction. Granting
// twice keeps one row. False, after a box, when the session may not change
// the user's rights or the user or menu no longer exists; the grid puts
// the mark back.
bool set(qint64 menuId, const QString& ucode, bool granted);

// Grants every registered menu to the user, or withdraws every one, in one
// transaction.
bool setAll(const QString& ucode, bool granted);

}  // namespace MenuRights
