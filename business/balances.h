#pragma once

#include <QString>
#include <QVariantList>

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
// none. A failed read shows the standard error box and throws
// DbFailureShown: the caller's action ends without a second box.
QString GetLastMonBaseInvn(const QString& date);

// The balance a customer carries into a day, as the balance reports, the
// ledgers and `prevbaln` count it: the customer's latest balance row
// (`cust_base`) not later than the day's month ("000000" the opening row),
// plus its ordinary slip lines (`tcode` 1) and less its settlements with
// their discounts from that month's first day to the day before. A customer
// without such a row (imported, or a row lost) starts at 0 and counts every
// movement up to the day before. Lines of other kinds (samples) carry no
// money and count nowhere, so that a report's closing balance is the
// customer's running balance.

// The customers a balance is asked for: a condition on `customer AS c`
// and its bound values.
struct CustomerScope {
  QString where;
  QVariantList params;
};
// A statement of the main database with its bound values.
struct BoundSql {
  QString sql;
  QVariantList params;
};
// One row per customer of the scope: `ccode`, `compname`, `compalias`,
// `baln_buy`, `baln_sale` carried into `date` ("YYYY-MM-DD"; empty: before
// the first day, the opening rows alone). Side 0 or 1 counts the movements
// of that side alone (the other column holds the balance row), 2 both.
// Reads `cust_base` for its month, hence may throw DbException.
BoundSql CarriedBalances(const QString& date, int side, const CustomerScope& scope);

// Fills `prevbaln` of the report database with the balances carried into
// `date`: of one customer (`ccode`) or of every customer of the session's
// place, with `bothSidesOnly` those trading on both sides only; side 0 the
// payable, 1 the receivable, 2 both; with `totalOnly` one row "000000"
// with the sums. The table is emptied on its own first, so that a fill
// that fails leaves it empty. FillCustPrev throws DbException (for a
// caller that reports the failure itself); GetCustPrev shows the standard
// error box and answers false. `progress`, when given, shows
// "미수금 계산중...".
void FillCustPrev(const QString& date, const QString& ccode, int side, bool totalOnly,
                  ProgressSink* progress, bool bothSidesOnly);
bool GetCustPrev(const QString& date, const QString& ccode, int side, bool totalOnly,
                 ProgressSink* progress, bool bothSidesOnly);
