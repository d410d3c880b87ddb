#include "core/login.h"

// Stand-in until the login checks are built.
bool CheckLogin(const QString&, const QString&) { return false; }
bool IsEmptyPassword(const QString&) { return true; }
bool GetLoginUserInfo(const QString&) { return false; }
