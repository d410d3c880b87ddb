#pragma once

#include <QString>

#include "reports/report_rows.h"

// The stock adjustments of the session's place in a period, narrowed by
// warehouse, product and direction ("전체", "입고", "출고"), in date order.
namespace stock {
inline const QString kDirectionCombo = QStringLiteral("cboFilter");

enum AdjustmentCol {
  kColAdjDate = 1,
  kColAdjProduct,
  kColAdjName,
  kColAdjNorm,
  kColAdjWarehouseCode,
  kColAdjWarehouse,
  kColAdjPrice,
  kColAdjQnt,
  kColAdjReason,
  kColAdjCode,
};

// Products and warehouses are joined: an adjustment whose product or
// warehouse row is gone is not listed; hidden products are. Throws
// DbException.
ReportRows AdjustmentRows(const ReportFilter& f);
}  // namespace stock
