/*
 * Reverses the tick column of the stored lines in a selected block, clamping the rows to between 1
 * and the grid's last row. Rows with an empty code are skipped and left uncounted.
 */
#include "slips/trade/slip_block.h"

#include <QtGlobal>

#include "platform/sheet.h"
#include "slips/trade/slip_state.h"

namespace slip {

int ReverseBlockTicks(sheet::Sheet& grid, int row1, int row2) {
  const int first = row1 < 0 ? 1 : qMax(1, row1);
  const int last = row1 < 0 ? grid.rows() : qMin(grid.rows(), row2);
  int changed = 0;
  for (int r = first; r <= last; ++r) {
    if (grid.text(r, kColCode).isEmpty()) continue;
    grid.setText(r, kColSel, grid.isChecked(r, kColSel) ? QString() : QStringLiteral("1"));
    ++changed;
  }
  return changed;
}

}  // namespace slip
