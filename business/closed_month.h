#pragma once

#include <QString>
#include <initializer_list>

// The closed-month guard of every window that writes or deletes a dated
// slip row: a date lies in a closed month when its month (yyyyMM) is at or
// before the session's last closed month g_sLockMon ("000000" when none is
// closed, so that no date is refused). An empty date (a record not stored
// yet) is never tested.

// True when the date ("YYYY-MM-DD") lies in a closed month. Inside a write's
// transaction on the main connection the stored closed month is read (and
// g_sLockMon set from it), so that a month closed on another workstation
// is refused without a restart; a read failure is thrown (DbException).
bool InClosedMonth(const QString& date);

// The stored closed month (yyyyMM, "000000" when none is closed), as the
// other workstations see it. A read failure is thrown (DbException).
QString StoredClosedMonth();

// Sets g_sLockMon from the stored closed month, for a check made outside a
// write that must not rely on the month the session read at its start (a
// card approved against a month another workstation has closed since).
// A read failure is thrown (DbException).
void FollowStoredClosedMonth();

// "마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다." CR LF
// "전표를 처리하실려면 마감을 풀어주세요."
QString ClosedMonthText();

// Tests the dates in the order given (a stored date before the entered one)
// and stops at the first in a closed month: then the message is shown
// (MsgInfo, the program's title) and the answer is false. Call it before any
// transaction opens; inside one, test with InClosedMonth and tell the user
// after it has ended.
bool PassClosedMonth(std::initializer_list<QString> dates);

// True when any month has been closed, at any place: the session's last
// closed month is past "000000", or the stock layers already hold a closed
// month's rows (another workstation may have closed one since the session
// began). What was counted from the opening stock on stays as it is then.
// A database error reaches the caller (DbException).
bool AnyMonthClosed();
