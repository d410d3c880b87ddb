// The report frame's percentage column: the ratio its row formula gives,
// one decimal and "%". A formula that divides by 0 gives no value, so the
// cell stays blank (a profit rate on a sale of 0) rather than showing a
// rate no one could read.
#include <algorithm>

#include "platform/sheet.h"
#include "platform/sheet_number.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ui/ReportForm.h"

void ReportForm::typePercentColumn(int col) {
  sheet::SpreadGrid& grid = *spList();
  sheet::Sheet& s = grid.sheet();
  const sheet::Range column = sheet::Range::column(col);
  const sheet::NumberFormat format{.decimals = 1, .grouping = false};
  s.setKind(column, sheet::CellKind::Percent);
  s.setNumberFormat(column, format);
  s.setAlignment(column, Qt::AlignVCenter);
  // A width in characters counts digits, but the column shows a sign, a
  // point, " %" and, on the total row, bold: a design width that holds
  // "58.3" cuts "100.0 %". The column is made as wide as any rate of up to
  // three whole digits (a sale all profit, a loss several times the sale)
  // shows in bold, whatever rows the listing brings.
  const double chars = grid.charsToShow(sheet::formatPercent(-9.999, format.decimals), true);
  s.setColumnWidth(col, std::max(s.columnWidth(col), chars));
}
