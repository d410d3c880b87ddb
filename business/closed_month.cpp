#include "business/closed_month.h"

#include "core/database.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/text.h"

namespace {

// The month of a date as yyyyMM; the empty text for no date.
QString monthOf(const QString& date) {
  const QString day = date.left(10);
  if (IsValidDate(day)) return day.left(4) + day.mid(5, 2);
  // A date the program stored in another form still has its year and month
  // in its first digits.
  QString digits;
  for (const QChar c : date)
    if (c.isDigit()) digits += c;
  return digits.size() >= 6 ? digits.left(6) : QString();
}

}  // namespace

bool InClosedMonth(const QString& date) {
  const QString month = monthOf(date);
  if (month.isEmpty()) return false;
  if (g_oMainConn && g_oMainConn->transactionLevel() > 0) {
    // Under the writers' lock the stored month is exact: a closing made on
    // another workstation has either ended, and is read here, or waits for
    // this write. The session follows it, so that later early checks agree.
    FollowStoredClosedMonth();
  }
  const QString closed = g_sLockMon.isEmpty() ? QStringLiteral("000000") : g_sLockMon;
  return month <= closed;
}

QString StoredClosedMonth() {
  const QString stored =
      NullToStr(GetSQLValue(QStringLiteral("SELECT optvalue FROM options WHERE optname = ?"),
                            {SettingKey(Setting::LockMon)}));
  return stored.isEmpty() ? QStringLiteral("000000") : stored;
}

void FollowStoredClosedMonth() { g_sLockMon = StoredClosedMonth(); }

QString ClosedMonthText() {
  return JoinLines({QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다."),
                    QStringLiteral("전표를 처리하실려면 마감을 풀어주세요.")});
}

bool PassClosedMonth(std::initializer_list<QString> dates) {
  for (const QString& date : dates) {
    if (!InClosedMonth(date)) continue;
    MsgInfo(ClosedMonthText());
    return false;
  }
  return true;
}

bool AnyMonthClosed() {
  if (!g_sLockMon.isEmpty() && g_sLockMon > QLatin1String("000000")) return true;
  return GetSQLValue(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM invn_base"
                                    " WHERE yyyymm > '000000') THEN 1 ELSE 0 END"))
             .toInt() != 0;
}
