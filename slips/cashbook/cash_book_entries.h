#pragma once

#include <QString>
#include <functional>
#include <vector>

// The entries of the cash book (`cashbook`): one income or outlay of the
// business that is no receipt or payment of a customer, booked on an
// account name and a settlement means, written by hand in the cash-book
// window one cell at a time.

struct CashBookEntry {
  qint64 code = 0;     // 0 until stored
  QString sdate;       // "YYYY-MM-DD"
  int ctype = 1;       // CashBookType: 1 cash, 2 bank account, 3 card
  qint64 subcode = 1;  // 1 for cash, the bank account's or card's code
  QString acntname;
  QString detail;
  double income = 0;
  double outlay = 0;
};

// What the cash book lists of the session's place.
struct CashBookFilter {
  QString startDate;  // both dates belong to the period
  QString endDate;
  int ctype = 0;       // 0 every means
  qint64 subcode = 0;  // with a means: 0 every detail of it
  QString account;     // text found in the account name; empty: any
  QString detail;      // text found in the description; empty: any
  enum class Side { Income, Outlay, All };
  Side side = Side::All;  // entries with an income, with an outlay, or all
};

// The entries of the filter in date order, entered order within a day.
// Throws DbException.
std::vector<CashBookEntry> ReadCashBook(const CashBookFilter& filter);
// The same entries handed to `each` one at a time as they are read, none
// of them kept: a window writes each into its grid at once. Throws
// DbException, after the entries read before the failure were handed over.
void ForEachCashBookEntry(const CashBookFilter& filter,
                          const std::function<void(const CashBookEntry&)>& each);

// The columns of a stored entry that the window changes one at a time.
enum class CashBookColumn { Date, Means, Account, Detail, Income, Outlay };

namespace CashBookStore {

// Stores a new entry of the session's place; its code, or 0 after the
// failure box (nothing written). An entry whose date is no date
// ("YYYY-MM-DD" of a day that exists) is refused with
// "수정된 내용이 없거나, 자료저장을 실패하였습니다.".
qint64 insert(const CashBookEntry& entry);

// Writes one column of the stored entry `code` from `entry` (the means
// writes ctype and subcode together). False when no entry changed, after
// "수정된 내용이 없거나, 자료저장을 실패하였습니다." (also for a date that is
// no date) or the failure box.
bool update(qint64 code, CashBookColumn column, const CashBookEntry& entry);

// Deletes the entry; false after "코드 정의 오류입니다." for a code below
// 1, after "자료를 삭제 할 수 없습니다. …" when no entry was deleted, or
// after the failure box.
bool remove(qint64 code);

}  // namespace CashBookStore
