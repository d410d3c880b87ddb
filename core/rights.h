#pragma once

#include <QString>

// Menu rights. The key names the window ("FrmSlip_sale_S"); it is registered
// upper-cased in app_menu on first use with its title. The administrator
// "00" passes always; any other user needs a priv_menu row. On false the
// user has been told why and the caller opens nothing.
bool PassAuthority(const QString& key, const QString& title);
bool CheckMenuRight(const QString& userCode, int menuId);
