#pragma once

#include <QString>

#include "reports/report_rows.h"

// The trade analysis chart ("거래 분석 그래프"): the ordinary sales or
// purchase lines of a period summed by one of eight groupings.
namespace Funds {

inline const QString kChartGrouping = QStringLiteral("optType");  // 0 일 … 7 담당
inline const QString kChartSide = QStringLiteral("optCustType");  // 0 purchases, 1 sales
inline const QString kChartMeasure = QStringLiteral("optData");   // 0 quantity, 1 amount
inline const QString kChartCustomer = QStringLiteral("fbCust");
inline const QString kChartPerson = QStringLiteral("fbUser");
inline const QString kChartProduct = QStringLiteral("fbProd");

enum ChartColumn { kChartLabel = 1, kChartLabel2 = 2, kChartSum = 3, kChartBar = 4 };

// The groups of the filter's lines (`tcode` 1): by day ("YYYY-MM", "dd
// (요일)"), month, year, day of the month ("매월", "dd"), weekday (from
// the dates, Sunday first), customer, product (name and spec) or the
// customer's person in charge (one "미지정" row, code empty, for every
// customer without a person or whose person has no staff row). A customer
// chosen counts its lines at any place; otherwise a person chosen counts
// the lines of the customers of the session's place in that person's
// charge; otherwise the lines written at the place. Throws DbException.
ReportRows ChartRows(const ReportFilter& filter);

// The largest positive sum of the rows, 0 when none: the bars' scale.
double ChartScale(const ReportRows& rows);

}  // namespace Funds
