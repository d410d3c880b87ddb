#pragma once

#include <QString>

#include "business/costing/stock_walk.h"
#include "reports/report_rows.h"

class ProgressSink;

// The stock status: per product and warehouse of one place, the quantity
// carried into the period, received, taken out and left, with the value of
// what is left by first in, first out. A query builds the cost layers into
// `invnlist` of the report database; the view boxes list them again,
// summed per product and warehouse or per unit cost, without a build.
//
// The controls both sides name (docs/report-windows.md).
namespace stock {
inline const QString kPlaceCombo = QStringLiteral("hcmbBPlace");
inline const QString kWarehouseCombo = QStringLiteral("hcmbSHouse");
inline const QString kClassCombo = QStringLiteral("cmbPCls");
inline const QString kProductBox = QStringLiteral("fbProd");
inline const QString kByPrice = QStringLiteral("chkPrice");
inline const QString kWithUnmanaged = QStringLiteral("chkViewNoP");
inline const QString kWithZero = QStringLiteral("chkViewZero");

// Columns of the listing.
enum StatusCol {
  kColClassCode = 1,
  kColClassName,
  kColCode,
  kColName,
  kColNorm,
  kColWarehouseCode,
  kColWarehouse,
  kColOpening,
  kColIn,
  kColOut,
  kColLeft,
  kColPrice,
  kColAmount,
};

// What the walk covers for the filter: the chosen place, warehouse,
// product (or else class), visible registered products, receipts at 0
// priced at the session's place.
costing::StockFilter StockStatusFilter(const ReportFilter& f);

// Empties `invnlist` and fills it with the layers of the filter, with
// fresh copies of the products and warehouses the listing names. A
// database failure is thrown (DbException), the tables left as they were.
void BuildStockStatus(const ReportFilter& f, ProgressSink* progress);

// The lines of the layers in `invnlist`, as the view boxes of the filter
// group them. Throws DbException.
ReportRows StockStatusRows(const ReportFilter& f);
}  // namespace stock
