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
// month into the next month's rows and stores that month as closed, month
// by month, each month in a write of its own: the writers' lock is free
// between two months, so that the other workstations' saves wait at most
// one month's closing, and a failure (or the program's end) keeps the
// months before it closed, each with its rows. g_sLockMon follows each
// month's commit; the other workstations' writes read the stored one
// (InClosedMonth). Whether a month is closed is the stored closed month's
// say, not the month rows': a month with nothing to carry has none.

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

// Closes the months from `from` to `to` one by one (the rows of the month
// after each), each month's write storing it as the closed month; the
// progress per month and phase. Refuses (with the window's messages) what
// CloseMonthsRefusal refuses and a `from` already closed meanwhile, and
// stops when another workstation changed the closed month between two
// months. A month that fails is told with its box, then, when months
// before it were closed, PartlyClosedText. True when every month is
// committed.
bool CloseMonths(const QString& from, const QString& to, ProgressSink* progress = nullptr);

// Reopens `month` and every later month: deletes the month rows from the
// month after it on and stores as closed the month before it, or "000000"
// when nothing before it was there to close (no month row left but the
// opening's, no dated row before it). Refused when the stored closed month
// is before `month`. True when committed; `closed` then holds the new
// closed month.
bool ReopenFrom(const QString& month, QString* closed = nullptr);

// Whether the stored closed month is `month` ("yyyy-MM") or later: what
// the closing window's "마감해제" asks. Throws.
bool IsMonthClosed(const QString& month);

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
// A later month of a closing found the closed month changed by another
// workstation since the month before.
QString ClosedElsewhereText();
// After a month that failed: the months from `from` to `last` that were
// closed, and that `stopped` was not (or, `unknown`, may have been).
QString PartlyClosedText(const QString& from, const QString& last, const QString& stopped,
                         bool unknown);
