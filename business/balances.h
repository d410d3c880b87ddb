#pragma once

#include <QString>

class ProgressSink;

// What a customer owed, or was owed, at a date: from the running balance,
// from the balance carried into the last closed month plus the trade since,
// as a sum of receipts, and for all customers of the place at once into the
// report table `prevbaln`. Side 0 is the purchase side (`buy`, `payment`,
// payable), 1 the sale side (`sale`, `receive`, receivable). Dates are
// "YYYY-MM-DD".

// The running balance: side 0 payable, 1 receivable, any other side
// receivable − payable; 0 for a customer that is not there. A database
// failure reaches the caller (DbException).
double GetCustBalanceNow(const QString& ccode, int side);

// The receipts (without their discounts) of one day (`date2` empty) or of the
// days from `date1` to `date2`, of one customer or, with `ccode` empty, of
// all. 0 after the standard error box.
double GetSumRecv(const QString& date1, const QString& date2, const QString& ccode);

// Without `fromDate`: the balance at the end of `toDate`, from the balance
// carried into the latest month closed by then ("000000" the opening row)
// plus the slips and minus the settlements (with their discounts) since that
// month's first day. With `fromDate`: the movement of the days from
// `fromDate` to `toDate` alone. Any other side gives 0. A database failure
// reaches the caller (DbException).
double GetCustBalance(const QString& ccode, int side, const QString& toDate,
                      const QString& fromDate = QString());

// The latest stock month (yyyyMM, "000000" the opening) not later than the
// date's month, or of all when `date` is empty; the empty text when there is
// none, or after the standard error box.
QString GetLastMonBaseInvn(const QString& date);

// Fills `prevbaln` of the report database with the balances before `date`:
// of one customer (`ccode`) or of every customer of the session's place,
// with `bothSidesOnly` those trading on both sides only; side 0 the payable,
// 1 the receivable, 2 both; with `totalOnly` one row "000000" with the sums.
// A customer without a balance row in the month it starts from gets no row.
// The table is filled completely or left empty; false after the standard
// error box. `progress`, when given, shows "미수금 계산중...".
bool GetCustPrev(const QString& date, const QString& ccode, int side, bool totalOnly,
                 ProgressSink* progress, bool bothSidesOnly);
