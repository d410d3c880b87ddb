#include "core/login.h"

#include <limits>

#include "core/database.h"
#include "core/messages.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/text.h"
#include "core/user_action.h"

namespace {

// A password an older database kept as text gives way to its hash at the
// first login that proves it. A database that cannot take the write (read
// only, locked) keeps it until a later login.
void replacePlainPassword(const QString& code, const QString& plain) {
  const QString hash = HashPassword(plain);
  if (hash.isEmpty()) return;
  RunWriteAction(ActionBox::Quiet(), [&] {
    ExecOrThrow(
        QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE code = ? AND loginpwd = ?"),
        SqlParams{hash, code, plain});
    return true;
  });
}

void clearSessionUser() {
  g_sLoginID.clear();
  g_sUCode.clear();
  g_sUName.clear();
  g_iOCode = 0;
  g_sOName.clear();
}

}  // namespace

bool CheckLogin(const QString& loginId, const QString& password, QString* userCode) {
  const QString id = CutAtNul(loginId);
  const QString typed = CutAtNul(password);
  // Login IDs match in any case; a row without a user code is nobody.
  db::Error err{db::ErrorKind::NotOpen, 0, QString()};
  auto stmt = g_oMainConn ? g_oMainConn->prepare(
                                QStringLiteral("SELECT code, loginpwd FROM local_user"
                                               " WHERE UPPER(loginid) = UPPER(?) AND hidden = 0"
                                               " AND code <> '' ORDER BY (loginid = ?) DESC"),
                                &err)
                          : nullptr;
  if (!stmt || !stmt->bind(1, id) || !stmt->bind(2, id))
    throw DbException(DbErrInfo(stmt ? stmt->error() : err));
  QString code;
  QString stored;
  bool found = false;
  for (;;) {
    const auto step = stmt->step();
    if (step == db::Statement::StepResult::Failed) throw DbException(DbErrInfo(stmt->error()));
    if (step == db::Statement::StepResult::Done) break;
    stored = stmt->value(1).toString();
    if (PasswordMatches(stored, typed)) {
      code = stmt->value(0).toString();
      found = true;
      break;
    }
  }
  stmt.reset();
  if (found && !stored.isEmpty() && !IsPasswordHash(stored)) replacePlainPassword(code, stored);
  if (found && userCode) *userCode = code;
  return found;
}

bool IsEmptyPassword(const QString& loginId) {
  const QString id = CutAtNul(loginId);
  return NullToStr(GetSQLValue(QStringLiteral("SELECT loginpwd FROM local_user"
                                              " WHERE UPPER(loginid) = UPPER(?) AND hidden = 0"
                                              " AND code <> '' ORDER BY (loginid = ?) DESC"),
                               {id, id}))
      .isEmpty();
}

bool GetLoginUserInfo(const QString& loginId, const QString& userCode) {
  const QString id = CutAtNul(loginId);
  Recordset rs;
  const QString users = QStringLiteral(
      "SELECT u.code, u.ocode, u.name, b.compname FROM local_user AS u, office AS b"
      " WHERE u.ocode = b.code AND UPPER(u.loginid) = UPPER(?) AND u.hidden = 0"
      " AND u.code <> ''");
  if (!userCode.isEmpty())
    OpenRecordset(rs, users + QStringLiteral(" AND u.code = ?"), {id, CutAtNul(userCode)});
  else  // of two IDs differing only in case, the one typed exactly
    OpenRecordset(rs, users + QStringLiteral(" ORDER BY (u.loginid = ?) DESC LIMIT 1"), {id, id});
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
