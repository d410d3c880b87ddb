#pragma once

#include <QString>
#include <vector>

class ProgressSink;

// The claim statements (청구서) a seller sends its customers for a period:
// what each customer owed when the period began, its sales lines (or one
// line per day) and its receipts in the period, with the balance after
// every line. Not to be confused with the bills of exchange (어음,
// `billnote`) of the finance code.
//
// The statements of a period are built into the report table `billlist`
// for the customers of the session's place on the sales side; the window
// lists them per customer, the user ticks customers (`tmp_customer.sel`),
// and the document "청구서" prints the ticked ones from the same table.

struct ClaimPeriod {
  QString from;  // "YYYY-MM-DD"
  QString to;
  // Only sales lines that carry a transaction-statement number.
  bool draftOnly = false;
  // One line per customer and day instead of one per sales line.
  bool daily = false;
};

// The date column of a customer's first line, what it owed when the period
// began: "[전기이월]".
QString ClaimCarriedDate();
// The order of a customer's lines in `billlist`: the carried-forward line
// first, by a key of its own (its bracket sorts after the digits of a date
// as text), then by date and as inserted. One parameter: ClaimCarriedDate().
QString ClaimLineOrder();

// The text the statements print for their period:
// "2024년 05월 01일 - 2024년 05월 31일".
QString ClaimPeriodText(const QString& from, const QString& to);

// Builds `billlist` for the period and unticks every customer. The build is
// one transaction on the report database: after a failure (one standard
// error box naming CreateReport of FrmPrn_bill) the table is empty, so that
// nothing of a half-built list can print. A period whose ends are no days
// of the calendar is refused with the message before anything is written.
// True when the list is complete.
bool CreateClaimList(const ClaimPeriod& period, ProgressSink* progress);

// One customer of the list built last, with its sums. Only visible
// customers appear (those copied into `tmp_customer`).
struct ClaimListRow {
  QString code;
  QString name;
  double carried = 0;    // 전미수: owed when the period began
  double sales = 0;      // 판매금액: sales before their discounts
  double discounts = 0;  // D/C금액: discounts of sales and receipts
  double receipts = 0;   // 입금액
};
// In the order of the customers' short names, then codes. False after a
// failure, which the data-access box has shown.
bool ReadClaimList(std::vector<ClaimListRow>& rows);

// Ticks or unticks a customer for printing. False after the data-access box.
bool SetClaimTicked(const QString& customer, bool ticked);

// The window's tables go when it closes: the list and the customers' copy.
void ClearClaimTables();

// Adds the document "청구서" to the report registry (report_registry.h),
// which does it before its first use: the statements of the customers
// ticked in the list built last, one per customer, in the list's order.
void RegisterClaimStatementReport();
