// The report frame's percentage column: the ratio its row formula gives,
// one decimal and "%". A formula that divides by 0 gives no value, so the
// cell stays blank (a profit rate on a sale of 0) rather than showing a
// rate no one could read.
#include "platform/sheet.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ui/ReportForm.h"

void ReportForm::typePercentColumn(int col) {
  sheet::Sheet& s = spList()->sheet();
  const sheet::Range column = sheet::Range::column(col);
  s.setKind(column, sheet::CellKind::Percent);
  s.setNumberFormat(column, sheet::NumberFormat{.decimals = 1, .grouping = false});
  s.setAlignment(column, Qt::AlignVCenter);
}
