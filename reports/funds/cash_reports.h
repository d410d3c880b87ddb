#pragma once

#include "reports/report_rows.h"

// The cash reports of the session's business place: the cash book by
// account ("계정별 입출현황") and the cash journal ("현금 출납장"). The
// queries need no widgets and throw DbException on a database failure.
namespace Funds {

// ---- the cash book by account -------------------------------------------------

inline const QString kAccountText = QStringLiteral("cmbAcnt");     // typed: part of the name
inline const QString kDetailText = QStringLiteral("HCTxtDetail");  // part of the detail
inline const QString kInOut = QStringLiteral("optGubun");          // 0 income, 1 outlay, 2 both
inline const QString kMeans = QStringLiteral("cboType");           // 0 all, 1 cash, 2 bank, 3 card
inline const QString kMeansItem = QStringLiteral("cboSubcode");    // the bank book or card; 0 all

enum CashBookColumn {
  kBookAccount = 1,
  kBookDate = 2,
  kBookMeans = 3,
  kBookDetail = 4,
  kBookIncome = 5,
  kBookOutlay = 6,
};

// The entries of the period, by account, date and entry: a typed account
// or detail is a literal "contains" (bound, `%` and `_` taken as they are);
// the item counts only with a means. The means column names the bank book
// or card as they stand at this query; a hidden or missing one leaves it
// empty. Income and outlay of 0 stay empty.
ReportRows CashBookRows(const ReportFilter& filter);

// ---- the cash journal ---------------------------------------------------------

// The account choice: nothing (every cash movement), the customers'
// receipts and payments, the cash book alone, or one cash-book account
// (its name the choice's text).
inline const QString kJournalAccount = QStringLiteral("cmbAcnt");
inline const QString kJournalCustomers = QStringLiteral("1");
inline const QString kJournalCashBook = QStringLiteral("2");
inline const QString kJournalOneAccount = QStringLiteral("3");
inline const QString kCustomerMoney = QStringLiteral("매입/매출대금");
inline const QString kCashBookMoney = QStringLiteral("매입/매출대금외");

enum JournalColumn {
  kJournalDate = 1,
  kJournalAccountName = 2,
  kJournalDetail = 3,
  kJournalIn = 4,
  kJournalOut = 5,
  kJournalBalance = 6,
};

// The cash movements of the period in date, account and detail order: the
// customers' receipts and payments settled in cash (amount not 0) and the
// cash book's entries in cash, as the choice narrows them. With rows, a
// Carry row "[전기이월]" first with the cash before the period of the same
// choice, and the balance after every row; last a Total row with the
// final balance (the carry alone without rows: 0). A receipt or payment
// whose customer is gone counts and is listed with an empty name.
ReportRows CashJournalRows(const ReportFilter& filter);

// The cash of the choice before `date`: receipts less payments in cash,
// cash-book income less outlay in cash.
double CashBefore(const QString& date, const FilterChoice& account);

// The text as a bound LIKE pattern that finds it anywhere, `%`, `_` and
// the escape itself taken literally (with " ESCAPE '\\'").
QString ContainsPattern(const QString& text);

}  // namespace Funds
