/*
 * Swaps which of the two name columns a grid shows.
 */
#include "masters/customers/ui/name_columns.h"

#include "platform/ui/SpreadGrid.h"

namespace {
constexpr int kCompanyName = 2;
constexpr int kShortName = 3;
}  // namespace

void ShowNameColumn(sheet::SpreadGrid& grid, bool companyName) {
  sheet::Sheet& s = grid.sheet();
  const int shown = companyName ? kCompanyName : kShortName;
  const int hidden = companyName ? kShortName : kCompanyName;
  // The swap happens only when the column to hide is visible and the other is hidden, and the
  // shown column takes over the hidden one's width; asking for the column already shown does
  // nothing.
  if (!s.isColumnHidden(hidden) && s.isColumnHidden(shown)) {
    s.setColumnWidth(shown, s.columnWidth(hidden));
    s.setColumnHidden(hidden, true);
    s.setColumnHidden(shown, false);
  }
}
