#pragma once

#include "reports/report_rows.h"

// What was issued in a period and how much of it is left: per class,
// stock-kept product and warehouse of one place with sales lines in the
// period, the quantity issued and the warehouse's live stock. A warehouse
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
  kColTodayIssued,
  kColTodayLeft,
};

// The filter's controls are the stock status's (stock_status.h). Throws
// DbException.
ReportRows TodayIssueRows(const ReportFilter& f);
}  // namespace stock
