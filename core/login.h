#pragma once

#include <QString>

// The login checks against local_user (visible users only; login ID and
// password compared without regard to letter case). Both throw DbException
// when the database fails: the login window reports it and does not count
// the try. Of two IDs differing only in case (a database not written by the
// staff editor can hold both), the one typed exactly is tried first;
// `userCode` receives the code of the row whose password matched, the
// session's user.
bool CheckLogin(const QString& loginId, const QString& password, QString* userCode = nullptr);
// True when the visible user with that ID has an empty password, or no such user exists.
bool IsEmptyPassword(const QString& loginId);
// Fills g_sUCode, g_sUName, g_iOCode and g_sOName for the login ID: the row
// of `userCode` when given (the one CheckLogin matched), else the row typed
// exactly before one differing in case. False (after a message) when the
// user or the user's business place cannot be read: such a login never runs
// as the administrator.
bool GetLoginUserInfo(const QString& loginId, const QString& userCode = QString());
