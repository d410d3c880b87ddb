#pragma once

#include "reports/report_rows.h"

// The stock of one warehouse of the session's place against each
// stock-kept product's safety stock, with the quantity to order where the
// stock is below it (the shortage list and its order sheet).
namespace stock {
inline const QString kModeCombo = QStringLiteral("cboMode");
inline const QString kSupplierBox = QStringLiteral("fbCust");
inline const QString kOrderDay = QStringLiteral("hcDate");

// Positions of kModeCombo.
enum ShortageMode { kModeAll = 0, kModeWithSafety = 1, kModeBelowSafety = 2 };

enum ShortageCol {
  kColShortCode = 1,
  kColShortName,
  kColShortNorm,
  kColShortPack,
  kColShortSafety,
  kColShortStock,
  kColShortOrder,
  kColShortPrice,
  kColShortAmount,
};

// Rows of products of the warehouse chosen in kWarehouseCombo at the
// session's place, narrowed by the class (kClassCombo), the mode and the
// main supplier (kSupplierBox); the order quantity is the safety stock less
// the stock where that is above 0 and left empty otherwise. The amount is
// the grid's own row formula. Throws DbException.
ReportRows ShortageRows(const ReportFilter& f);
}  // namespace stock
