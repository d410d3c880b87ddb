#pragma once

#include "reports/report_rows.h"

// The customer ledger ("매출처 원장" for the sale side, "매입처 원장" for the
// purchase side): per customer the balance carried into the period
// ("[전기이월]", as CarriedBalances in business/balances.h counts it), its
// ordinary slip lines (`tcode` 1) and its receipts or payments of the
// period, and the balance after every row. The slip lines come one by one
// ("상세"), summed per day and product, 규격 and unit price
// ("상품집계"), or summed per day ("일집계"); every receipt or payment is a
// row of its own, "입금(현금)" or "출금(통장)" after its settlement means,
// "입금(할인)" for a discount given without money. A slip row adds its total
// to the balance, a receipt or payment takes off its amount and discount,
// whatever their quantities. A customer with nothing in the period is left
// out, whatever it carries.
//
// The build fills `salerecv` of the report database in one transaction,
// with a fresh copy of the visible customers in `tmp_customer` (names,
// contacts and the order of their aliases as they stand); the listing reads
// them. `salerecv.rowkind` holds each row's RowKind: a customer's carry row
// comes first, then its rows by date and as inserted (the slip rows of a
// day before its receipts).
namespace Ledger {

// The window's controls the query reads.
inline const QString kCustomerBox = QStringLiteral("fbCust");
inline const QString kUserBox = QStringLiteral("fbUser");
inline const QString kSumType = QStringLiteral("optSUMType");  // 0 상세, 1 상품집계, 2 일집계
inline const QString kScratchTable = QStringLiteral("salerecv");
inline const QString kCustomerCopy = QStringLiteral("tmp_customer");

// The grid's columns.
enum Column {
  kColCode = 1,  // hidden
  kColDate = 2,
  kColItem = 3,  // the product, or the customer's name on its carry row
  kColNorm = 4,
  kColQnt = 5,
  kColPrice = 6,
  kColSupply = 7,
  kColVat = 8,
  kColDiscount = 9,
  kColTotal = 10,
  kColMoney = 11,  // "입금액" or "출금액"
  kColBalance = 12,
  kColCeo = 13,  // hidden: the info strip's
  kColTel = 14,
  kColAddress = 15,
  kColCustomer = 16,
  kColumns = 16
};

// `salerecv` built anew for the filter's side (busimode 1 sale, 0
// purchase), period (none: the whole history) and customers: with a
// customer in fbCust that one, whatever its place and side; otherwise the
// visible customers of the session's place on the side or on both sides;
// with a staff user in fbUser only those in that user's charge. Throws
// DbException; the tables are then as they were.
void Build(const ReportFilter& filter);
// The rows of the last build, customers by alias and code, each with its
// carry row first and its customer's details in the hidden columns (a
// receipt or payment of money in its own colour, its slip columns empty),
// then a row of kind Total with "이월: " and the carry total in kColItem
// and the closing balances' total in kColBalance. Throws DbException.
ReportRows List(const ReportFilter& filter);

}  // namespace Ledger
