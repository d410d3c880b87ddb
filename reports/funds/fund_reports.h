#pragma once

#include "reports/report_rows.h"

// The fund summary ("자금현황") and the fund detail by kind ("자금출납
// 상세내역") of the session's business place. Receipts and payments carry
// a settlement kind (1 cash, 2 bill, 3 current-account cheque, 4 household
// cheque, 5 card, 6 bank account); the cash book's means 1, 2 and 3 count
// as kinds 1, 6 and 5 with their card or bank-account code as sub-account.
namespace Funds {

inline const QString kByAccount = QStringLiteral("chkCashDetail");
// The named values the fund detail lists: the kind and the sub-account.
inline const QString kKindValue = QStringLiteral("iType");
inline const QString kSubValue = QStringLiteral("sSubCode");

enum SummaryColumn {
  kSumKind = 1,
  kSumSubName = 2,
  kSumAccount = 3,
  kSumIn = 4,
  kSumOut = 5,
  kSumNet = 6,
  kSumKindCode = 7,  // hidden
  kSumSubCode = 8,   // hidden: "1" below kind 5
};

// One row per kind, sub-account and (in the account view) account, by
// kind, sub-account and account: in the receipts and cash-book income,
// out the payments and cash-book outlay, the net. Sub-accounts compare as
// text, so one bank account used by receipts and the cash book makes one
// row. Receipts and payments of amount 0 still make their row; discounts
// never count.
ReportRows FundSummaryRows(const ReportFilter& filter);

enum DetailColumn {
  kDtlDate = 1,
  kDtlAccount = 2,
  kDtlDetail = 3,
  kDtlIn = 4,
  kDtlOut = 5,
};

// The cash-book means of a kind: 3 for cards, 2 for bank accounts, none
// (0) for the others.
int CashBookMeansOf(int kind);

// The receipts and payments of the kind (and sub-account) in the period,
// amount not 0, and for cards and bank accounts the cash-book entries of
// that means, by date, account and detail. A receipt whose customer is
// gone is listed with an empty name, as the summary counts it.
ReportRows FundDetailRows(const ReportFilter& filter);

}  // namespace Funds
