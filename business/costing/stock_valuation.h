#pragma once

#include <QString>

#include "business/costing/stock_walk.h"

class ProgressSink;

// The stock valuation by cost layers: `invnlist` of the report database
// emptied and filled with the layers each product and warehouse of the
// filter is left with at the period's end, walked as the cost of sales
// walks them, each row with its opening, received, taken out and remaining
// quantities and `amount` = curqnt × price. The report's own narrowing
// (one place, visible registered products, prices at the session's place)
// is the caller's, in `filter`; the period is from … to. The master copies
// the stock status joins (`tmp_product`, `tmp_shouse`) are made afresh with
// it, and everything is read from one state of the main database
// (DbReadSnapshot). One transaction on the report database: a database
// failure is thrown on (DbException) for the report frame's build to
// tell, the tables left as they were. True when built.
bool BuildStockValuation(costing::StockFilter filter, const QString& from, const QString& to,
                         ProgressSink* progress);
