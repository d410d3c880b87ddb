#pragma once

#include <QStringList>
#include <vector>

#include "reports/report_rows.h"

// The daily summary ("일계표") of the session's business place for one day:
// per supplier the purchases and payments, per customer the sales and
// receipts by settlement means, the cash book's income and outlay by means,
// and seven sums.
namespace Funds {

inline const QString kWithVat = QStringLiteral("chkAddVat");

// The columns of the purchase and sales grids.
enum DailyTradeColumn {
  kDayName = 1,
  kDaySlips = 2,  // with or without VAT as asked
  kDayDc = 3,     // slip and settlement discounts
  kDayGap = 4,    // an empty separator
  kDayCash = 5,
  kDayBank = 6,
  kDayCard = 7,
  kDayBill = 8,       // bills and cheques
  kDayPaid = 9,       // row formula: 5 to 8
  kDaySlipsVat = 10,  // hidden: the slips with VAT
  kDayMoney = 11,     // hidden: settled plus discount
};
// The columns of the cash-book grids.
enum DailyBookColumn {
  kBookName = 1,  // the account and (the detail)
  kBookCash = 2,
  kBookBankMeans = 3,
  kBookCardMeans = 4,
  kBookSum = 5,  // row formula: 2 to 4
};

// The payables and receivables of all customers of the place at the end
// of the day, as the balance reports count them. Throws DbException.
struct DayBalances {
  double payable = 0;
  double receivable = 0;
};
DayBalances BalancesAfter(const QString& day);

// The four grids' rows for the filter's day (startDate): purchases,
// sales, cash-book income, cash-book outlay. A settlement of an unknown
// kind is told once per customer and kind and counts as cash. The lines of
// a customer whose row is gone are listed under an empty name and count in
// the cash, not in the day's change of the balances. Throws DbException.
std::vector<ReportRows> DailyRows(const ReportFilter& filter);

// The seven sums as the window shows and the paper prints them ("#,##0 "):
// the day's payables, before it and at its end, the same of the
// receivables, and the day's cash balance.
QStringList DailySums(const std::vector<ReportRows>& rows, const DayBalances& balances);

}  // namespace Funds
