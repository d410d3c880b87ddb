#pragma once

#include "reports/report_rows.h"

// Purchases and sales side by side per customer of the session's place
// (or the one customer chosen, wherever it belongs): the summary
// ("거래처별 매입매출 집계") with one row per customer, and the book
// ("거래처별 매입매출장") with a customer's carry row "[전기이월]" and a row per
// day it traded, each with the running payable and receivable. The carries
// come from `prevbaln` (FillCustPrev, business/balances.h), built first;
// the movements of the period are summed in the main database: ordinary
// purchases and sales (`tcode` 1), with or without their VAT, and payments
// and receipts with their discounts. A customer that carries nothing and
// traded nothing is left out.
namespace SaleBuy {

// The windows' controls the queries read.
inline const QString kCustomerBox = QStringLiteral("fbCust");
inline const QString kWithVat = QStringLiteral("chkAddVat");           // "부가세포함(&V)"
inline const QString kBothSidesOnly = QStringLiteral("chkBothBOnly");  // "동시거래처만"
inline const QString kScratchTable = QStringLiteral("prevbaln");

// The summary's columns.
enum SummaryColumn {
  kSumCode = 1,
  kSumName = 2,
  kSumBuyCarried = 3,
  kSumBought = 4,
  kSumPaid = 5,
  kSumPayable = 6,  // RC3+RC4-RC5
  kSumSaleCarried = 7,
  kSumSold = 8,
  kSumReceived = 9,
  kSumReceivable = 10,  // RC7+RC8-RC9
  kSumOffset = 11,      // RC10-RC6
};
// The book's columns.
enum BookColumn {
  kBookCode = 1,
  kBookName = 2,
  kBookDate = 3,
  kBookBought = 4,
  kBookPaid = 5,
  kBookPayable = 6,
  kBookSold = 7,
  kBookReceived = 8,
  kBookReceivable = 9,
  kBookOffset = 10,  // RC9-RC6
};

// `prevbaln` for the period's start: the chosen customer, else the place's
// customers; with chkBothBOnly only those trading on both sides (the
// summary: only when no customer is chosen). Throw DbException.
void BuildSummary(const ReportFilter& filter);
void BuildBook(const ReportFilter& filter);
// The summary's customers in the order of their aliases, names and codes,
// then a row of kind Total with "이월상계액: " and the receivables less the
// payables carried, in kSumName. Throws DbException.
ReportRows Summary(const ReportFilter& filter);
// The book's customers in the same order, then a row of kind Total with
// "이월상계액: " in kBookName and the closing payables and receivables.
// Throws DbException.
ReportRows Book(const ReportFilter& filter);

}  // namespace SaleBuy
