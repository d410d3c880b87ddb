#pragma once

#include "reports/report_rows.h"

// What customers owe and are owed over a period ("미수금 현황" for the sale
// side, "미불금 현황" for the purchase side): per customer the balance
// carried into the period, the period's slips (supply amount, VAT,
// discount, total), the receipts or payments and the balance at its end.
//
// The balance is worked out from the stored movements, not from the running
// balances of `customer`: the balance carried into the period as
// CarriedBalances (business/balances.h) counts it, then the period's own
// slips and receipts or payments. A receipt's discount shows in the
// discount column and comes off the total. Only ordinary slip lines
// (`tcode` 1) count; receipts and payments count whatever their kind.
//
// The build fills the scratch table `balnlist` of the report database; the
// listing reads it, so that "잔액0포함" lists the same build again.
namespace Balances {

// The window's controls the query reads.
inline const QString kCustomerBox = QStringLiteral("fbCust");
inline const QString kUserBox = QStringLiteral("fbUser");
inline const QString kWithZero = QStringLiteral("chkAll");                // "잔액0포함"
inline const QString kWithoutBothSides = QStringLiteral("chkBothBHide");  // "동시거래처 제외"
inline const QString kScratchTable = QStringLiteral("balnlist");

// The grid's columns.
enum Column {
  kColCode = 1,
  kColName = 2,
  kColTel = 3,
  kColCarried = 4,
  kColSupply = 5,
  kColVat = 6,
  kColDiscount = 7,
  kColTotal = 8,
  kColMoney = 9,  // "입금액" or "출금액"
  kColBalance = 10,
  kColAddress = 11,  // hidden: the info strip's
  kColCeo = 12,
  kColRemark = 13,
  kColumns = 13
};

// `balnlist` built anew for the filter's side (busimode 1 receivables,
// 0 payables), period and customers: with a customer in fbCust only that
// one; otherwise the customers of the session's business place on the side
// or on both sides (only the side with chkBothBHide ticked); with a staff
// user in fbUser only the customers in that user's charge. Throws
// DbException; the table is then left empty.
void Build(const ReportFilter& filter);
// The customers of the last build by alias and code, those whose balance is
// 0 only with chkAll ticked. Throws DbException.
ReportRows List(const ReportFilter& filter);

}  // namespace Balances
