#pragma once

#include <QString>

// The login checks against local_user (visible users only; login ID and
// password compared without regard to letter case). Both throw DbException
// when the database fails: the login window reports it and does not count
// the try.
bool CheckLogin(const QString& loginId, const QString& password);
// True when the visible user with that ID has an empty password, or no such user exists.
bool IsEmptyPassword(const QString& loginId);
// Fills g_sUCode, g_sUName, g_iOCode and g_sOName for the login ID. False
// (after a message) when the user or the user's business place cannot be
// read: such a login never runs as the administrator.
bool GetLoginUserInfo(const QString& loginId);
