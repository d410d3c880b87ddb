#include "core/login.h"

#include <limits>

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"

namespace {

void clearSessionUser() {
  g_sLoginID.clear();
  g_sUCode.clear();
  g_sUName.clear();
  g_iOCode = 0;
  g_sOName.clear();
}

}  // namespace

bool CheckLogin(const QString& loginId, const QString& password) {
  // The shared database always matched login IDs and passwords in any case.
  return GetSQLValue(QStringLiteral("SELECT COUNT(*) FROM local_user"
                                    " WHERE UPPER(loginid) = UPPER(?)"
                                    " AND UPPER(loginpwd) = UPPER(?)"
                                    " AND hidden = 0"),
                     {CutAtNul(loginId), CutAtNul(password)})
             .toInt() > 0;
}

bool IsEmptyPassword(const QString& loginId) {
  return NullToStr(GetSQLValue(QStringLiteral("SELECT loginpwd FROM local_user"
                                              " WHERE UPPER(loginid) = UPPER(?) AND hidden = 0"),
                               {CutAtNul(loginId)}))
      .isEmpty();
}

bool GetLoginUserInfo(const QString& loginId) {
  const QString id = CutAtNul(loginId);
  Recordset rs;
  // Of two IDs differing only in case, the one typed exactly is the user.
  OpenRecordset(
      rs,
      QStringLiteral("SELECT u.code, u.ocode, u.name, b.compname FROM local_user AS u, office AS b"
                     " WHERE u.ocode = b.code AND UPPER(u.loginid) = UPPER(?) AND u.hidden = 0"
                     " ORDER BY (u.loginid = ?) DESC LIMIT 1"),
      {id, id});
  const qint64 ocode = rs.atEnd() ? 0 : rs.integer(QStringLiteral("ocode"));
  if (rs.atEnd() || ocode > std::numeric_limits<short>::max() ||
      ocode < std::numeric_limits<short>::min()) {
    // Running on without the user's row would make the session the
    // administrator "00" of business place 1: refuse instead.
    clearSessionUser();
    MsgInfo(JoinLines(
        {QStringLiteral("사용자 정보 또는 사업장 정보를 읽을 수 없습니다."), QString(),
         QStringLiteral("관리자에게 사용자 등록 정보(소속 사업장)를 확인해 달라고 요청하세요.")}));
    return false;
  }
  g_sUCode = rs.text(QStringLiteral("code"));
  g_sUName = rs.text(QStringLiteral("name"));
  g_iOCode = short(ocode);
  g_sOName = rs.text(QStringLiteral("compname"));
  if (g_sUCode.isEmpty()) g_sUCode = QStringLiteral("00");
  if (g_iOCode < 1) g_iOCode = 1;
  return true;
}
