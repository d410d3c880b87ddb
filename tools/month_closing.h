#pragma once

#include <QDate>
#include <QString>

class ProgressSink;

// Month closing and reopening, widget-free: the closing window, the
// business generator of the benchmarks and the tests call them alike.
// Months are "yyyy-MM" as the window shows them; the stored closed month
// ("마감년월") and the month rows are yyyyMM, "000000" for none.
//
// A closing carries every customer's balances (CloseMonthCust) and every
// stock layer (CloseMonthInvn, business/costing/month_stock.h) of each
// month into the next month's rows and stores the last month as closed,
// all in one write: the first failure rolls everything back with one box.
// g_sLockMon takes the new month only after the commit; the other
// workstations' writes read the stored one (InClosedMonth).

// "yyyy-MM" of the year and month as typed (the month 1 or 01); empty when
// they make no real month.
QString MonthOfFields(const QString& year, const QString& month);

// The first month still open, "yyyy-MM": the month after the stored closed
// month, or with none closed the month of the earliest dated slip,
// settlement or adjustment; empty when nothing is dated. Throws.
QString FirstOpenMonth();

// Why closing the months from `from` up to `to` cannot start (the
// window's message), or the empty text. `today` gives the current month,
// which cannot be closed.
QString CloseMonthsRefusal(const QString& from, const QString& to, const QDate& today);

// Writes the customers' month rows of `yyyymm` from the rows of the
// latest earlier month plus the slips and minus the settlements dated from
// that month's first day to the end of the month before `yyyymm`. Inside
// the caller's write; throws.
void CloseMonthCust(const QString& yyyymm);

// Closes the months from `from` to `to` (the rows of the months after
// each) and stores `to` as the closed month; the progress per month and
// phase. Refuses (with the window's messages) what CloseMonthsRefusal
// refuses and a `from` already closed meanwhile. True when committed.
bool CloseMonths(const QString& from, const QString& to, ProgressSink* progress = nullptr);

// Reopens `month` and every later month: deletes the month rows from the
// month after it on and stores as closed the month before the newest month
// row left ("000000" when only the opening rows remain). Refused when the
// month after it has no row in cust_base or invn_base. True when
// committed; `closed` then holds the new closed month.
bool ReopenFrom(const QString& month, QString* closed = nullptr);

// The texts of the closing window and its functions.
QString ClosingBadDateText();    // on closing
QString ReopeningBadDateText();  // on reopening
QString AlreadyClosedText();
QString CurrentMonthText();
QString NothingToCloseText();
QString ClosingDoneText();
QString ReopenQuestionText(const QString& month);
QString NotClosedText();
QString ReopeningDoneText();
