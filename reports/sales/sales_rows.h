#pragma once

#include <QVariantList>

#include "core/database.h"
#include "reports/sales/sales_query.h"

// What the queries of the sales reports share beyond their header.
namespace Sales {

// The columns the five sums of LineSums go to.
struct SumCols {
  int qnt, dc, tax, amount, total;
};

// A row of `count` empty cells.
QVariantList EmptyCells(int count);
// The five sums read from column `first` of the query on: quantity, VAT,
// supply amount and total with the listing's sign, the discount as stored.
void PutSums(QVariantList& cells, const DbQuery& q, int first, const SumCols& to, int sign);
// A breakdown under a report's own keys: the columns it adds to the
// grouping, and to the order after the report's own sort.
struct Breakdown {
  QString keys;
  QString order;
};
// Per customer (by alias and name), per product (by name and norm), per day
// and per month; none for a report's plain sums.
Breakdown PerCustomer();
Breakdown PerProduct();
Breakdown PerDay();
Breakdown PerMonth();

// " FROM " the side's table `s` with its product `p` and customer `c`,
// both required.
QString SideJoins(const ReportFilter& f);

}  // namespace Sales
