#pragma once

#include <QString>

#include "reports/report_rows.h"

// The production reports of the session's place: what a unit of each
// manufactured product costs in materials by its bill of material, and
// the production entries of a period with what each consumed.
namespace stock {
inline const QString kMadeBox = QStringLiteral("fbProd(0)");
inline const QString kMaterialBox = QStringLiteral("fbProd(1)");

enum CostCol {
  kColCostParent = 1,
  kColCostParentName,
  kColCostParentNorm,
  kColCostPart,
  kColCostPartName,
  kColCostPartNorm,
  kColCostQnt,
  kColCostPrice,
  kColCostAmount,
};

enum MadeCol {
  kColMadeDate = 1,
  kColMadeEntry,
  kColMadeName,
  kColMadeNorm,
  kColMadeQnt,
  kColMadePartName,
  kColMadePartNorm,
  kColMadePartQnt,
};

// One row per bill-of-material line whose component has a price row at
// the session's place (of the product in kProductBox, or of every parent):
// the component's quantity per unit, its unit cost (a raw material at its
// registered price, anything else rolled up through its own bill) and the
// line's amount. The roll-ups of one listing are one walk: each component
// is costed once and a loop in the bills is told once. Throws DbException.
ReportRows ProductionCostRows(const ReportFilter& f);

// One row per component consumed by each production entry of the period
// (an entry without one: one row with the component columns empty), in
// date and entry order; the Total row holds the quantity produced, each
// entry counted once. Throws DbException.
ReportRows ProductionListRows(const ReportFilter& f);
}  // namespace stock
