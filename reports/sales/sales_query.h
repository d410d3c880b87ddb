#pragma once

#include <QString>
#include <QStringList>

#include "core/database.h"
#include "reports/report_rows.h"

// The sales and purchase analysis reports: one query per report, each a
// ReportFilter in and its rows out, widget-free. Each report reads the slip
// table of its side (`sale` for sales, `buy` for purchases) as `s`, and
// counts only ordinary lines (`tcode` 1) of the period, both of its days
// included. Codes and dates are always bound.
namespace Sales {

inline const QString kCustomerBox = QStringLiteral("fbCust");
inline const QString kUserBox = QStringLiteral("fbUser");
inline const QString kProductBox = QStringLiteral("fbProd");
inline const QString kClassCombo = QStringLiteral("cmbPCls");
inline const QString kSumType = QStringLiteral("optSUMType");
inline const QString kSort = QStringLiteral("optSort");        // 0 by name, 1 by code
inline const QString kFilter = QStringLiteral("optFilter");    // 0 all, 1 no returns, 2 returns
inline const QString kAmtType = QStringLiteral("optAmtType");  // 0 amounts, 1 quantities

// "전체": what a report shows for "no customer chosen".
QString AllText();
// "미지정": the person in charge of customers that have none.
QString UnassignedText();

// The slip table of the filter's side: "buy" for purchases (0), "sale"
// otherwise.
QString SlipTable(const ReportFilter& f);

// Whose business place limits the lines when no customer is chosen.
enum class PlaceOf { Customer, Line };

// The conditions after the joins, each value bound, from " WHERE ":
// ordinary lines of the period; the chosen customer wherever it belongs,
// or else the session's place (of the customer `c` or of the line); the
// chosen person in charge of the customer (`c.charge`); the chosen
// product unless `withProduct` is false.
QString LineConditions(const ReportFilter& f, PlaceOf place, SqlParams& params,
                       bool withProduct = true);

// The five sums every summing report reads, after its keys: quantity,
// discount, VAT, supply amount, total.
QString LineSums();

// A figure shown with the sign the listing gives it, never as -0.
double Signed(double value, int sign);

// ---- by date ("일자별 매출현황") -------------------------------------------
enum DateCol {
  kDateDay = 1,
  kDateCustCode,
  kDateCust,
  kDateName,
  kDateNorm,
  kDateUnit,
  kDateQnt,
  kDatePrice,
  kDateAmount,
  kDateTax,
  kDateDc,
  kDateTotal
};
// optSUMType: 0 lines, 1 per customer and day, 2 per recorded name, norm
// and unit and day; optFilter: 0 all, 1 no returns, 2 returns alone with
// their quantities and money turned positive (the discount as stored).
ReportRows ByDate(const ReportFilter& f);

// ---- by customer ("업체별 매출현황") ---------------------------------------
enum CustCol {
  kCustCode = 1,
  kCustName,
  kCustPCode,
  kCustPName,
  kCustPNorm,
  kCustUnit,
  kCustDate,
  kCustQnt,
  kCustAmount,
  kCustTax,
  kCustDc,
  kCustTotal
};
// optSUMType: 0 per customer, 1 and product, 2 and day, 3 and month;
// optSort: 0 by alias and name, 1 by code.
ReportRows ByCustomer(const ReportFilter& f);

// ---- by product ("상품별 매출현황") ----------------------------------------
enum ProdCol {
  kProdCode = 1,
  kProdName,
  kProdNorm,
  kProdCustCode,
  kProdCust,
  kProdDate,
  kProdUnit,
  kProdQnt,
  kProdAmount,
  kProdTax,
  kProdDc,
  kProdTotal
};
// optSUMType: 0 per product code, recorded name, norm and unit, 1 and
// customer, 2 and day, 3 and month; optSort: 0 by name, 1 by code.
ReportRows ByProduct(const ReportFilter& f);

// ---- by person in charge ("담당별 매출현황") --------------------------------
enum ChargeCol {
  kChrgCode = 1,
  kChrgName,
  kChrgCust,
  kChrgPCode,
  kChrgPName,
  kChrgPNorm,
  kChrgUnit,
  kChrgDate,
  kChrgQnt,
  kChrgAmount,
  kChrgTax,
  kChrgDc,
  kChrgTotal
};
// The person is the customer's (`customer.charge`); customers without a
// valid one are kept, under an empty code and "미지정". optSUMType: 0 per
// person, 1 and customer, 2 and product, 3 and day, 4 and month.
ReportRows ByCharge(const ReportFilter& f);

// ---- monthly ("월별 매출현황") ---------------------------------------------
enum MonthCol { kMonCode = 1, kMonName, kMonNorm, kMonTotal, kMonFirst };
// "YYYY-MM" of every month from the start's to the end's; none when the
// end comes before the start or a date is no date.
QStringList MonthHeaders(const ReportFilter& f);
// "날짜를 정확히 입력하세요." for a period that ends before it starts (or
// holds no date); empty otherwise.
QString MonthlyRefusal(const ReportFilter& f);
// One row per group (optSUMType: 0 the whole, 1 person in charge, 2
// customer, 3 product code, recorded name and norm), one cell per month
// from column kMonFirst on; optAmtType: 0 supply amounts, 1 quantities;
// optSort: 0 by name, 1 by code. Column kMonTotal is left to its formula.
ReportRows Monthly(const ReportFilter& f);

// ---- by product class ("대분류별 매출현황") ---------------------------------
enum ClassCol { kClsCode = 1, kClsName, kClsQnt, kClsAmount, kClsTax, kClsDc, kClsTotal };
// Lines of products with a class, by the line's own place; cmbPCls: one
// class or every one; optSort: 0 by name, 1 by code.
ReportRows ByClass(const ReportFilter& f);

}  // namespace Sales
