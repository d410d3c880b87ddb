#pragma once

#include "reports/report_rows.h"

// What went out of stock in a period and how much of it is left: per class,
// stock-kept product and warehouse of one place with sales lines in the
// period, the quantity taken out and the warehouse's live stock. A warehouse
// without a live-stock row for the product gives no row.
namespace stock {
enum TodayCol {
  kColTodayClassCode = 1,
  kColTodayClassName,
  kColTodayCode,
  kColTodayName,
  kColTodayNorm,
  kColTodayWarehouseCode,
  kColTodayWarehouse,
  kColTodayOut,
  kColTodayLeft,
};

// The filter's controls are the stock status's (stock_status.h). Throws
// DbException.
ReportRows TodayOutgoingRows(const ReportFilter& f);
}  // namespace stock
